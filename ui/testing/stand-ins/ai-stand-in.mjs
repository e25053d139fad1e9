// A stand-in for the four language-model services on 127.0.0.1, for the page and
// window tests. Service S lives under "/S" (the address setting is http://127.0.0.1:port/S).
// Each request is checked (path, headers, body); a fault is answered with a 400 whose
// JSON message says what was wrong, so a test sees it as the chat's error line.
// What the last user turn asks decides the answer:
//   "[json-error]" → 429 {"error":{"message":"Quota dépassé pour ce compte"}}
//   "[html-error]" → 502 with an HTML page
//   "[slow]"       → the normal answer after 4 s
//   "[hang]"       → no answer at all (until the stand-in closes)
//   "[hostile]"    → an answer holding mark-up and a bold part
//   otherwise      → "Réponse <service> : <question> (<n> tours)"
import { createServer } from 'node:http';

export const SYSTEM_PROMPT = "Vous êtes un assistant juridique expert en droit français. Aidez les juristes avec l'analyse de litiges, rédaction d'actes, délais de prescription et stratégie procédurale. Réponses précises et professionnelles en markdown.";
export const HOSTILE = 'Attention <img src=x onerror="window.__pwned=1"> et <script>window.__pwned=2</script> : **article 2224** du Code civil < 5 ans.';
const SLOW_MS = 4000;

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// [problem or null, turns as {role, content}]
function check(service, path, query, headers, body, key) {
  const json = headers['content-type'] === 'application/json';
  if (!json) return ['Content-Type manquant'];
  if (service === 'anthropic') {
    if (path !== '/v1/messages') return [`chemin ${path}`];
    if (headers['x-api-key'] !== key) return ['x-api-key'];
    if (headers['anthropic-version'] !== '2023-06-01' || headers['anthropic-dangerous-direct-browser-access'] !== 'true') return ['en-têtes anthropic'];
    if (body.max_tokens !== 2048 || body.system !== SYSTEM_PROMPT || !body.model) return ['corps anthropic'];
    return [null, body.messages];
  }
  if (service === 'openai' || service === 'mistral') {
    if (path !== '/v1/chat/completions') return [`chemin ${path}`];
    if (headers.authorization !== `Bearer ${key}`) return ['Authorization'];
    const [first, ...turns] = body.messages ?? [];
    if (body.max_tokens !== 2048 || !same(first, { role: 'system', content: SYSTEM_PROMPT }) || !body.model) return ['corps chat'];
    return [null, turns];
  }
  if (service === 'google') {
    const model = /^\/v1beta\/models\/([^/:]+):generateContent$/.exec(path)?.[1];
    if (!model) return [`chemin ${path}`];
    if (query.get('key') !== key) return ['key'];
    if (!same(body.system_instruction, { parts: [{ text: SYSTEM_PROMPT }] }) || !same(body.generationConfig, { maxOutputTokens: 2048 })) return ['corps google'];
    const turns = (body.contents ?? []).map((c) => ({ role: c.role === 'model' ? 'assistant' : c.role, content: c.parts?.[0]?.text }));
    return [null, turns];
  }
  return [`service ${service}`];
}

function answerBody(service, text) {
  if (service === 'anthropic') return { content: [{ type: 'text', text }] };
  if (service === 'google') return { candidates: [{ content: { role: 'model', parts: [{ text }] } }] };
  return { choices: [{ message: { role: 'assistant', content: text } }] };
}

/**
 * Starts the stand-in; `key(service)` gives the key each service expects. Without `cors`
 * it answers as a service that refuses pages of other origins: no cross-origin headers,
 * preflights refused, so only a request carried outside the page gets through.
 */
export async function startStandIn({ key, cors = true }) {
  const requests = [];
  const server = createServer((req, res) => {
    if (cors) {
      res.setHeader('Access-Control-Allow-Origin', '*');
      res.setHeader('Access-Control-Allow-Headers', 'content-type, authorization, x-api-key, anthropic-version, anthropic-dangerous-direct-browser-access');
      res.setHeader('Access-Control-Allow-Methods', 'POST');
    }
    if (req.method === 'OPTIONS') return res.writeHead(cors ? 204 : 405).end();
    let raw = '';
    req.setEncoding('utf8');
    req.on('data', (chunk) => { raw += chunk; });
    req.on('end', () => {
      const url = new URL(req.url, 'http://stand-in');
      const [, service, ...rest] = url.pathname.split('/');
      const path = `/${rest.join('/')}`;
      let body = null;
      try { body = JSON.parse(raw); } catch { body = null; }
      const [problem, turns] = body ? check(service, path, url.searchParams, req.headers, body, key(service)) : ['corps non JSON'];
      requests.push({ service, path, search: url.search, headers: req.headers, body, turns, problem });
      const send = (status, payload, type = 'application/json') => {
        res.writeHead(status, { 'content-type': type });
        res.end(type === 'application/json' ? JSON.stringify(payload) : payload);
      };
      if (problem) return send(400, { error: { message: `stand-in: ${problem}` } });
      const question = turns.at(-1)?.content ?? '';
      if (question.includes('[json-error]')) return send(429, { error: { message: 'Quota dépassé pour ce compte' } });
      if (question.includes('[html-error]')) return send(502, '<html><body>Bad Gateway</body></html>', 'text/html');
      const text = question.includes('[hostile]') ? HOSTILE : `Réponse ${service} : ${question} (${turns.length} tours)`;
      if (question.includes('[slow]')) return setTimeout(() => send(200, answerBody(service, text)), SLOW_MS);
      if (question.includes('[hang]')) return undefined;
      return send(200, answerBody(service, text));
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  return {
    requests,
    endpoints: Object.fromEntries(['anthropic', 'openai', 'google', 'mistral'].map((s) => [s, `${base}/${s}`])),
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
