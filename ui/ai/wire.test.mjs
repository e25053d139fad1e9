import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SYSTEM_PROMPT, NO_CONTACT, UNEXPECTED, askService, buildRequest, errorMessage, readAnswer, turnsWindow } from './wire.js';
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
      url: 'https://api.anthropic.com/v1/messages',
      headers: { 'Content-Type': 'application/json', 'x-api-key': KEY, 'anthropic-version': '2023-06-01', 'anthropic-dangerous-direct-browser-access': 'true' },
      body: { model: 'claude-sonnet-4-20250514', max_tokens: 2048, system: SYSTEM_PROMPT, messages: turns },
    },
    {
      provider: 'openai', model: 'gpt-4o', base: 'https://api.openai.com/',
      url: 'https://api.openai.com/v1/chat/completions',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${KEY}` },
      body: chatBody('gpt-4o'),
    },
    {
      provider: 'google', model: 'gemini-2.0-flash', base: 'http://127.0.0.1:8123',
      url: `http://127.0.0.1:8123/v1beta/models/gemini-2.0-flash:generateContent?key=${KEY}`,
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
      url: 'https://api.mistral.ai/v1/chat/completions',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${KEY}` },
      body: chatBody('mistral-large-latest'),
    },
  ];
  for (const c of cases) {
    const { url, init } = buildRequest({ provider: c.provider, model: c.model, key: KEY, turns, base: c.base });
    assert.equal(url, c.url, c.provider);
    assert.equal(init.method, 'POST');
    assert.deepEqual(init.headers, c.headers, c.provider);
    assert.deepEqual(JSON.parse(init.body), c.body, c.provider);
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

function fakeFetch(status, text) {
  const calls = [];
  const fetch = async (url, init) => {
    calls.push({ url, init });
    if (status === 'down') throw new TypeError('Load failed');
    if (status === 'echo') throw new TypeError(`Could not connect to ${url}`);
    return { ok: status < 400, status, text: async () => text };
  };
  return { fetch, calls };
}

test('askService: success, refusals, network failures; the key is never in a message', async () => {
  const ask = (fetch, extra = {}) => askService({ fetch, provider: 'openai', model: 'gpt-4o', key: KEY, turns, base: 'https://api.openai.com', ...extra });
  assert.equal(await ask(fakeFetch(200, '{"choices":[{"message":{"content":"**Oui**"}}]}').fetch), '**Oui**');
  const cases = [
    [fakeFetch(401, `{"error":{"message":"Incorrect API key provided: ${KEY}"}}`), 'Incorrect API key provided: ••••'],
    [fakeFetch(503, 'Service Unavailable'), 'Erreur 503'],
    [fakeFetch(200, 'pas du JSON'), UNEXPECTED],
    [fakeFetch('down'), 'Load failed'],
    [fakeFetch('echo'), 'Could not connect to https://api.openai.com/v1/chat/completions'],
  ];
  for (const [{ fetch }, message] of cases) await assert.rejects(ask(fetch), { message });
  const google = fakeFetch('echo');
  await assert.rejects(ask(google.fetch, { provider: 'google', model: 'gemini-2.0-flash' }), (err) => !err.message.includes(KEY) && err.message.includes('key=••••'));
  const silent = async () => { throw new Error(''); };
  await assert.rejects(ask(silent), { message: NO_CONTACT });
  const none = fakeFetch(200, '{}');
  await assert.rejects(ask(none.fetch, { key: '', provider: 'anthropic' }), { message: 'Aucune clé API configurée pour Anthropic. Entrez votre clé dans le panneau de gauche.' });
  assert.equal(none.calls.length, 0);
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
