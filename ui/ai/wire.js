// What goes over the wire to each service and how its answer is read. No DOM:
// node tests drive these with a table of cases.
import { SERVICES } from './catalogue.js';

export const SYSTEM_PROMPT = "Vous êtes un assistant juridique expert en droit français. Aidez les juristes avec l'analyse de litiges, rédaction d'actes, délais de prescription et stratégie procédurale. Réponses précises et professionnelles en markdown.";
export const MAX_TURNS = 10;
const MAX_TOKENS = 2048;
export const NO_CONTACT = "Impossible de contacter l'API.";
export const UNEXPECTED = "Réponse inattendue de l'API.";

/** The turns sent with a request: the last MAX_TURNS of the history, oldest first. */
export const turnsWindow = (history) => history.slice(-MAX_TURNS).map(({ role, content }) => ({ role, content }));

const json = (body) => JSON.stringify(body);
const chatCompletions = {
  path: () => '/v1/chat/completions',
  headers: (key) => ({ 'Content-Type': 'application/json', Authorization: `Bearer ${key}` }),
  body: (model, turns) => json({ model, max_tokens: MAX_TOKENS, messages: [{ role: 'system', content: SYSTEM_PROMPT }, ...turns] }),
  answer: (data) => data.choices[0].message.content,
};

const FAMILIES = {
  anthropic: {
    path: () => '/v1/messages',
    headers: (key) => ({
      'Content-Type': 'application/json',
      'x-api-key': key,
      'anthropic-version': '2023-06-01',
      'anthropic-dangerous-direct-browser-access': 'true',
    }),
    body: (model, turns) => json({ model, max_tokens: MAX_TOKENS, system: SYSTEM_PROMPT, messages: turns }),
    answer: (data) => data.content[0].text,
  },
  openai: chatCompletions,
  google: {
    path: (model, key) => `/v1beta/models/${encodeURIComponent(model)}:generateContent?key=${encodeURIComponent(key)}`,
    headers: () => ({ 'Content-Type': 'application/json' }),
    body: (model, turns) => json({
      system_instruction: { parts: [{ text: SYSTEM_PROMPT }] },
      contents: turns.map((t) => ({ role: t.role === 'assistant' ? 'model' : 'user', parts: [{ text: t.content }] })),
      generationConfig: { maxOutputTokens: MAX_TOKENS },
    }),
    answer: (data) => data.candidates[0].content.parts[0].text,
  },
  mistral: chatCompletions,
};

function familyOf(provider) {
  const family = FAMILIES[provider];
  if (!family) throw new Error(`Fournisseur non supporté: ${provider}`);
  return family;
}

/**
 * The request for `provider`: { url, path, headers, body }, all POST. `base` is the
 * service's address setting; `path` is what follows it (the host puts it after its own).
 */
export function buildRequest({ provider, model, key, turns, base }) {
  const family = familyOf(provider);
  const path = family.path(model, key);
  return { url: base.replace(/\/+$/, '') + path, path, headers: family.headers(key), body: family.body(model, turns) };
}

/** The browser's transport: the document's own fetch, to the full address. */
export const fetchTransport = (fetch) => async ({ url, headers, body }) => {
  const response = await fetch(url, { method: 'POST', headers, body });
  return { status: response.status, text: await response.text() };
};

/** The answer text of a successful response body; throws when the body has another shape. */
export function readAnswer(provider, data) {
  const family = familyOf(provider);
  let text;
  try {
    text = family.answer(data);
  } catch {
    text = undefined;
  }
  if (typeof text !== 'string') throw new Error(UNEXPECTED);
  return text;
}

/** The message of an error response: the service's own `error.message`, else "Erreur " + status. */
export function errorMessage(status, bodyText) {
  try {
    const message = JSON.parse(bodyText)?.error?.message;
    if (typeof message === 'string' && message) return message;
  } catch {
    // not JSON: the status says enough
  }
  return `Erreur ${status}`;
}

const hideKey = (message, key) => message.split(key).join('••••');

function parseAnswer(text) {
  try {
    return JSON.parse(text);
  } catch {
    throw new Error(UNEXPECTED);
  }
}

/**
 * Sends the turns through `send({ service, url, path, headers, body }) → { status, text }`
 * (fetch in a browser, the host in the application) and resolves with the answer text;
 * rejects with an Error whose message is what the chat shows after "Erreur : ". A request
 * that got no answer gives NO_CONTACT: the transport's own text is English and says no
 * more. The key never reaches a message: a service text quoting it is masked.
 */
export async function askService({ send, provider, model, key, turns, base }) {
  if (!key) throw new Error(`Aucune clé API configurée pour ${SERVICES[provider]?.name ?? provider}. Entrez votre clé dans le panneau de gauche.`);
  const request = buildRequest({ provider, model, key, turns, base });
  let response;
  try {
    response = await send({ service: provider, ...request });
  } catch (err) {
    console.error('[LX] AI request got no answer:', hideKey(String(err?.message ?? err), key));
    throw new Error(NO_CONTACT);
  }
  const ok = response.status >= 200 && response.status < 300;
  if (!ok) throw new Error(hideKey(errorMessage(response.status, response.text), key));
  return readAnswer(provider, parseAnswer(response.text));
}
