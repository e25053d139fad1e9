import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SYSTEM_PROMPT, NO_CONTACT, UNEXPECTED, askService, buildRequest, errorMessage, fetchTransport, readAnswer, turnsWindow } from './wire.js';
import { keyStatus } from './catalogue.js';
import { splitBold } from './bold.js';

const KEY = 'sk-FAKE-KEY-4b1d-never-shown';
const turns = [
  { role: 'user', content: 'Bonjour' },
  { role: 'assistant', content: 'Bonjour, que puis-je faire ?' },
  { role: 'user', content: 'Délai de prescription « vices cachés » ?' },
];
const chatBody = (model) => ({ model, max_tokens: 2048, messages: [{ role: 'system', content: SYSTEM_PROMPT }, ...turns] });

test('each service gets its path, headers and body', () => {
  const cases = [
    {
      provider: 'anthropic', model: 'claude-sonnet-4-20250514', base: 'https://api.anthropic.com',
      url: 'https://api.anthropic.com/v1/messages', path: '/v1/messages',
      headers: { 'Content-Type': 'application/json', 'x-api-key': KEY, 'anthropic-version': '2023-06-01', 'anthropic-dangerous-direct-browser-access': 'true' },
      body: { model: 'claude-sonnet-4-20250514', max_tokens: 2048, system: SYSTEM_PROMPT, messages: turns },
    },
    {
      provider: 'openai', model: 'gpt-4o', base: 'https://api.openai.com/',
      url: 'https://api.openai.com/v1/chat/completions', path: '/v1/chat/completions',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${KEY}` },
      body: chatBody('gpt-4o'),
    },
    {
      provider: 'google', model: 'gemini-2.0-flash', base: 'http://127.0.0.1:8123',
      url: `http://127.0.0.1:8123/v1beta/models/gemini-2.0-flash:generateContent?key=${KEY}`,
      path: `/v1beta/models/gemini-2.0-flash:generateContent?key=${KEY}`,
      headers: { 'Content-Type': 'application/json' },
      body: {
        system_instruction: { parts: [{ text: SYSTEM_PROMPT }] },
        contents: [
          { role: 'user', parts: [{ text: 'Bonjour' }] },
          { role: 'model', parts: [{ text: 'Bonjour, que puis-je faire ?' }] },
          { role: 'user', parts: [{ text: 'Délai de prescription « vices cachés » ?' }] },
        ],
        generationConfig: { maxOutputTokens: 2048 },
      },
    },
    {
      provider: 'mistral', model: 'mistral-large-latest', base: 'https://api.mistral.ai',
      url: 'https://api.mistral.ai/v1/chat/completions', path: '/v1/chat/completions',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${KEY}` },
      body: chatBody('mistral-large-latest'),
    },
  ];
  for (const c of cases) {
    const { url, path, headers, body } = buildRequest({ provider: c.provider, model: c.model, key: KEY, turns, base: c.base });
    assert.equal(url, c.url, c.provider);
    assert.equal(path, c.path, c.provider);
    assert.deepEqual(headers, c.headers, c.provider);
    assert.deepEqual(JSON.parse(body), c.body, c.provider);
  }
  assert.throws(() => buildRequest({ provider: 'cohere', model: 'x', key: KEY, turns, base: 'https://x' }), { message: 'Fournisseur non supporté: cohere' });
});

test('answers are read from each service\'s own member; other shapes are refused', () => {
  const cases = [
    ['anthropic', { content: [{ type: 'text', text: 'A' }] }, 'A'],
    ['openai', { choices: [{ message: { role: 'assistant', content: 'O' } }] }, 'O'],
    ['google', { candidates: [{ content: { parts: [{ text: 'G' }] } }] }, 'G'],
    ['mistral', { choices: [{ message: { content: 'M' } }] }, 'M'],
    ['anthropic', { choices: [{ message: { content: 'wrong service' } }] }, null],
    ['openai', { choices: [] }, null],
    ['google', { candidates: [{ content: { parts: [{ text: 42 }] } }] }, null],
    ['mistral', null, null],
  ];
  for (const [provider, data, expected] of cases) {
    if (expected === null) assert.throws(() => readAnswer(provider, data), { message: UNEXPECTED }, provider);
    else assert.equal(readAnswer(provider, data), expected);
  }
});

test('error answers give the service\'s message, else "Erreur " and the status', () => {
  assert.equal(errorMessage(401, '{"error":{"message":"invalid x-api-key"}}'), 'invalid x-api-key');
  assert.equal(errorMessage(400, '{"error":{"code":400,"message":"API key not valid","status":"INVALID_ARGUMENT"}}'), 'API key not valid');
  assert.equal(errorMessage(502, '<html>Bad Gateway</html>'), 'Erreur 502');
  assert.equal(errorMessage(500, '{"error":"plain"}'), 'Erreur 500');
  assert.equal(errorMessage(429, ''), 'Erreur 429');
});

// A transport answering `status` with `text`; "down" is a request that got no answer.
function fakeTransport(status, text) {
  const sent = [];
  const send = async (request) => {
    sent.push(request);
    if (status === 'down') throw new Error(`Could not connect to ${request.url}`);
    return { status, text };
  };
  return { send, sent };
}

test('askService: what each transport is given, the answer, refusals, no answer; the key is never in a message', async (t) => {
  const logged = t.mock.method(console, 'error', () => {});
  const ask = (send, extra = {}) => askService({ send, provider: 'openai', model: 'gpt-4o', key: KEY, turns, base: 'https://api.openai.com', ...extra });
  const ok = fakeTransport(200, '{"choices":[{"message":{"content":"**Oui**"}}]}');
  assert.equal(await ask(ok.send), '**Oui**');
  const { url, path, headers, body } = buildRequest({ provider: 'openai', model: 'gpt-4o', key: KEY, turns, base: 'https://api.openai.com' });
  assert.deepEqual(ok.sent, [{ service: 'openai', url, path, headers, body }]);
  const cases = [
    [fakeTransport(401, `{"error":{"message":"Incorrect API key provided: ${KEY}"}}`), 'Incorrect API key provided: ••••'],
    [fakeTransport(503, 'Service Unavailable'), 'Erreur 503'],
    [fakeTransport(307, ''), 'Erreur 307'],
    [fakeTransport(200, 'pas du JSON'), UNEXPECTED],
    [fakeTransport('down'), NO_CONTACT],
  ];
  for (const [{ send }, message] of cases) await assert.rejects(ask(send), { message });
  // No answer: the chat says so in French; the transport's text goes to the console, key masked.
  await assert.rejects(ask(fakeTransport('down').send, { provider: 'google', model: 'gemini-2.0-flash' }), { message: NO_CONTACT });
  const lastLog = logged.mock.calls.at(-1).arguments.join(' ');
  assert.ok(lastLog.includes('key=••••') && !lastLog.includes(KEY), lastLog);
  const none = fakeTransport(200, '{}');
  await assert.rejects(ask(none.send, { key: '', provider: 'anthropic' }), { message: 'Aucune clé API configurée pour Anthropic. Entrez votre clé dans le panneau de gauche.' });
  assert.equal(none.sent.length, 0);
});

test('the browser transport posts to the full address and reads the answer as text; its failure is no answer', async (t) => {
  t.mock.method(console, 'error', () => {});
  const calls = [];
  const fetch = async (url, init) => {
    calls.push([url, init]);
    return { status: 429, ok: false, text: async () => '{"error":{"message":"Quota"}}' };
  };
  const request = buildRequest({ provider: 'mistral', model: 'mistral-large-latest', key: KEY, turns, base: 'https://api.mistral.ai' });
  assert.deepEqual(await fetchTransport(fetch)({ service: 'mistral', ...request }), { status: 429, text: '{"error":{"message":"Quota"}}' });
  assert.deepEqual(calls, [[request.url, { method: 'POST', headers: request.headers, body: request.body }]]);
  const failing = fetchTransport(async () => { throw new TypeError('Failed to fetch'); });
  await assert.rejects(askService({ send: failing, provider: 'mistral', model: 'm', key: KEY, turns, base: 'https://api.mistral.ai' }), { message: NO_CONTACT });
});

test('only the last 10 turns are sent, oldest first', () => {
  const history = Array.from({ length: 12 }, (_, i) => ({ role: i % 2 ? 'assistant' : 'user', content: `tour ${i + 1}` }));
  const window = turnsWindow(history);
  assert.equal(window.length, 10);
  assert.equal(window[0].content, 'tour 3');
  assert.equal(window[9].content, 'tour 12');
  assert.deepEqual(turnsWindow(history.slice(0, 3)).map((t) => t.content), ['tour 1', 'tour 2', 'tour 3']);
});

test('key format checks follow each service\'s documented prefix', () => {
  const cases = [
    ['anthropic', 'sk-ant-api03-abc', 'valid'], ['anthropic', 'sk-proj-abc', 'invalid'],
    ['openai', 'sk-proj-abc', 'valid'], ['openai', 'pk-abc', 'invalid'],
    ['google', 'AIzaSyA-abc', 'valid'], ['google', 'aiza-lower', 'invalid'],
    ['mistral', 'x'.repeat(21), 'valid'], ['mistral', 'x'.repeat(20), 'invalid'],
    ['openai', '   ', 'empty'], ['google', '  AIzaSy  ', 'valid'],
  ];
  for (const [service, key, expected] of cases) assert.equal(keyStatus(service, key), expected, `${service} ${key}`);
});

test('only double-asterisk parts become bold; everything else stays text', () => {
  assert.deepEqual(splitBold('a **b** c <img src=x onerror=alert(1)> **d\ne**'), [
    { text: 'a ', bold: false }, { text: 'b', bold: true }, { text: ' c <img src=x onerror=alert(1)> ', bold: false }, { text: 'd\ne', bold: true },
  ]);
  assert.deepEqual(splitBold('**non fermé et # titre'), [{ text: '**non fermé et # titre', bold: false }]);
});
