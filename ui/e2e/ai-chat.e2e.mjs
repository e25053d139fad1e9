// The Assistant IA page in Chromium (no host: keys in memory) against the stand-in services.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';
import { profileStorage, profileReady } from '../testing/seed.mjs';
import { HOSTILE, startStandIn } from '../testing/stand-ins/ai-stand-in.mjs';

const FAKE = {
  anthropic: 'sk-ant-FAKEKEY-ZZ9-plural-z-alpha',
  openai: 'sk-proj-FAKEKEY-ZZ9-plural-z-alpha',
  google: 'AIzaFAKEKEY-ZZ9-plural-z-alpha',
  mistral: 'FAKEKEY-ZZ9-plural-z-alpha-mistral',
};
const MODEL_OF = { anthropic: 'Claude Sonnet 4', openai: 'GPT-4o', google: 'Gemini Flash', mistral: 'Mistral Large' };

async function withChat(body, { storage = {}, seedEndpoints = true } = {}) {
  const standIn = await startStandIn({ key: (service) => FAKE[service] });
  const endpoints = seedEndpoints ? { lx_ai_endpoints: JSON.stringify(standIn.endpoints) } : {};
  const app = await openApp({ storage: { ...profileStorage({ name: 'Camille Martin' }), ...endpoints, ...storage } });
  try {
    await profileReady(app.page, 'Camille Martin');
    await app.page.click('.nav-item[data-page="ai"]');
    await app.page.waitForSelector('#ai-msgs');
    await body(app.page, standIn);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
    await standIn.close();
  }
}

const pickModel = (page, label) => page.click(`.ai-model-option:has(.ai-model-label:text-is("${label}"))`);
const bubbles = (page) => page.$$eval('#ai-msgs .ai-row', (rows) => rows.map((r) => ({
  from: r.classList.contains('ai-row-user') ? 'user' : 'assistant', text: r.querySelector('.ai-bubble').textContent,
  danger: r.querySelector('.ai-bubble').classList.contains('ai-danger'),
})));

async function send(page, text) {
  await page.fill('#ai-input-2', text);
  await page.press('#ai-input-2', 'Enter');
}

async function saveKey(page, service) {
  await page.fill(`#ai-apikey-${service}`, FAKE[service]);
  await page.click('#ai-save-key');
  await page.waitForFunction(() => document.getElementById('ai-save-key').textContent === 'Sauvegardée !');
}

const lastAnswer = (page, count) => page.waitForFunction((n) => document.querySelectorAll('#ai-msgs .ai-row').length >= n
  && !document.querySelector('.ai-typing'), count);

test('without a key: the explanation in red, Anthropic in bold, nothing sent; the page says keys stay in memory', () => withChat(async (page, standIn) => {
  assert.match(await page.textContent('.ai-key-note'), /mémoire pour cette session/);
  assert.equal(await page.textContent('#ai-apikey-status-anthropic'), '○ Aucune clé configurée');
  await send(page, 'Bonjour');
  const shown = await bubbles(page);
  assert.deepEqual(shown.map((b) => b.from), ['user', 'assistant']);
  assert.equal(shown[1].text, '⚠ Aucune clé API configurée pour Anthropic.\n\nAllez dans Apparence pour configurer votre clé API.');
  assert.equal(shown[1].danger, true);
  assert.deepEqual(await page.$$eval('.ai-danger strong', (s) => s.map((e) => e.textContent)), ['Anthropic', 'Apparence']);
  assert.equal(await page.inputValue('#ai-input-2'), '');
  assert.equal(standIn.requests.length, 0);
  // The history stayed empty: the first real request carries one turn.
  await saveKey(page, 'anthropic');
  await send(page, 'Question');
  await lastAnswer(page, 4);
  assert.deepEqual(standIn.requests[0].turns, [{ role: 'user', content: 'Question' }]);
}));

test('each service gets its own request and its answer is shown; the key never leaves its field', () => withChat(async (page, standIn) => {
  for (const service of Object.keys(FAKE)) {
    await pickModel(page, MODEL_OF[service]);
    await saveKey(page, service);
    assert.equal(await page.textContent(`#ai-apikey-status-${service}`), 'Format valide');
    await send(page, `Délai de prescription ? (${service})`);
    await page.waitForFunction((s) => document.querySelector('#ai-msgs .ai-row:last-child')?.textContent.includes(`Réponse ${s}`), service);
  }
  assert.deepEqual(standIn.requests.map((r) => [r.service, r.problem]), Object.keys(FAKE).map((s) => [s, null]));
  // The conversation goes on across services: Google gets the earlier answers as "model" turns.
  assert.deepEqual(standIn.requests[2].body.contents.map((c) => c.role), ['user', 'model', 'user', 'model', 'user']);
  assert.equal(await page.textContent('#ai-model-badge'), 'Mistral Large');
  const everywhere = await page.evaluate(() => JSON.stringify({ ...localStorage }) + document.body.innerText + document.getElementById('toast').textContent);
  for (const key of Object.values(FAKE)) assert.ok(!everywhere.includes('FAKEKEY'), key);
}));

test('service errors, a slow answer that blocks a second send, and hostile mark-up shown as text', () => withChat(async (page, standIn) => {
  await saveKey(page, 'anthropic');
  await send(page, 'Combien ? [json-error]');
  await lastAnswer(page, 2);
  await send(page, 'Encore ? [html-error]');
  await lastAnswer(page, 4);
  const errors = (await bubbles(page)).filter((b) => b.danger).map((b) => b.text);
  assert.deepEqual(errors, ['Erreur : Quota dépassé pour ce compte', 'Erreur : Erreur 502']);

  await send(page, 'Lentement [slow]');
  await page.waitForSelector('.ai-typing');
  assert.equal(await page.textContent('.ai-typing'), 'Réflexion en cours…');
  await send(page, 'Impatient');
  assert.equal(await page.inputValue('#ai-input-2'), 'Impatient');
  await page.waitForSelector('.ai-typing', { state: 'detached' });
  assert.equal(standIn.requests.length, 3);
  // Failed turns stay in the history without an answer.
  assert.deepEqual(standIn.requests[2].turns.map((t) => t.content), ['Combien ? [json-error]', 'Encore ? [html-error]', 'Lentement [slow]']);

  await page.fill('#ai-input-2', '');
  await send(page, 'Montre [hostile]');
  await page.waitForFunction(() => document.querySelector('#ai-msgs .ai-row:last-child')?.textContent.includes('article 2224'));
  const last = page.locator('#ai-msgs .ai-row:last-child .ai-bubble');
  assert.equal(await last.textContent(), HOSTILE.replace('**article 2224**', 'article 2224'));
  assert.deepEqual(await last.evaluate((el) => [...el.querySelectorAll('*')].map((e) => e.tagName)), ['STRONG']);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.equal(await page.locator('#ai-msgs img, #ai-msgs script').count(), 0);
}));

test('after 12 turns a request carries the last 10; "Effacer" empties the history and keeps model and key', () => withChat(async (page, standIn) => {
  await pickModel(page, 'GPT-4o Mini');
  await saveKey(page, 'openai');
  for (let i = 1; i <= 7; i++) {
    await send(page, `question ${i}`);
    await lastAnswer(page, 2 * i);
  }
  const turns = standIn.requests.at(-1).turns;
  assert.equal(turns.length, 10);
  assert.equal(turns[0].content, 'Réponse openai : question 2 (3 tours)');
  assert.equal(turns[1].content, 'question 3');
  assert.equal(turns.at(-1).content, 'question 7');
  assert.equal(standIn.requests.at(-1).body.model, 'gpt-4o-mini');

  await page.click('#ai-clear-btn');
  assert.equal(await page.textContent('#ai-msgs'), 'Assistant juridique IAConversation effacée. Posez une nouvelle question.');
  await send(page, 'question après effacement');
  await lastAnswer(page, 2);
  assert.deepEqual(standIn.requests.at(-1).turns, [{ role: 'user', content: 'question après effacement' }]);
}));

test('the model choice shows its key field at once and is the one selected after a restart', () => withChat(async (page) => {
  await pickModel(page, 'GPT-4o');
  const visibleGroups = () => page.$$eval('.ai-key-group', (gs) => gs.filter((g) => !g.hidden).map((g) => g.dataset.service));
  assert.deepEqual(await visibleGroups(), ['openai']);
  assert.equal(await page.textContent('#ai-key-service'), 'OpenAI');
  assert.equal(await page.textContent('#ai-model-badge'), 'GPT-4o');
  await page.fill('#ai-apikey-openai', 'pk-wrong');
  assert.equal(await page.textContent('#ai-apikey-status-openai'), 'Format incorrect');
  await page.click('.ai-key-eye:visible');
  assert.equal(await page.getAttribute('#ai-apikey-openai', 'type'), 'text');
  assert.equal(await page.evaluate(() => localStorage.getItem('lx_ai_model')), '{"model":"gpt-4o","provider":"openai"}');

  await page.reload();
  await page.click('.nav-item[data-page="ai"]');
  await page.waitForSelector('.ai-model-option.selected');
  assert.equal(await page.textContent('.ai-model-option.selected .ai-model-label'), 'GPT-4o');
  assert.deepEqual(await visibleGroups(), ['openai']);
}));

test('keys left under lx_ai_keys by an earlier version fill their fields and, with nothing lasting to take them, stay after a reload', () => withChat(async (page) => {
  const legacy = JSON.stringify({ anthropic: FAKE.anthropic });
  for (const start of ['first', 'after a reload']) {
    await page.waitForFunction((key) => document.querySelector('#ai-apikey-anthropic')?.value === key, FAKE.anthropic);
    assert.equal(await page.textContent('#ai-apikey-status-anthropic'), 'Format valide', start);
    assert.equal(await page.evaluate(() => localStorage.getItem('lx_ai_keys')), legacy, start);
    assert.match(await page.textContent('.ai-key-note'), /en mémoire pour cette session\. Les clés d'une version précédente restent dans ce navigateur\./, start);
    await page.reload();
    await page.click('.nav-item[data-page="ai"]');
  }
}, { storage: { lx_ai_keys: JSON.stringify({ anthropic: FAKE.anthropic }) } }));

const PUBLIC = {
  anthropic: 'https://api.anthropic.com', openai: 'https://api.openai.com',
  google: 'https://generativelanguage.googleapis.com', mistral: 'https://api.mistral.ai',
};
const addressFields = (page) => page.$$eval('.set-ai-address', (fields) => Object.fromEntries(fields.map((f) => [f.id.replace('set-ai-endpoint-', ''), f.value])));
const storedAddresses = (page) => page.evaluate(() => localStorage.getItem('lx_ai_endpoints'));
const toastText = (page) => page.waitForFunction(() => document.querySelector('#toast.show .toast-msg')?.textContent).then((t) => t.jsonValue());

test('the service addresses card: a refused address changes nothing, a saved one carries the chat, the defaults come back', () => withChat(async (page, standIn) => {
  await page.click('.nav-item[data-page="settings"]');
  await page.waitForSelector('#set-ai-endpoint-anthropic');
  assert.deepEqual(await addressFields(page), PUBLIC);
  assert.equal(await storedAddresses(page), null);

  await page.fill('#set-ai-endpoint-anthropic', standIn.endpoints.anthropic);
  await page.fill('#set-ai-endpoint-openai', 'http://llm.example.com/v1');
  await page.click('#set-ai-save');
  assert.equal(await page.textContent('.set-ai-problem'),
    'Adresse refusée pour OpenAI : utilisez une adresse https://… (ou http:// sur cet ordinateur : 127.0.0.1, localhost), sans identifiant, paramètres (?) ni ancre (#).');
  assert.deepEqual(await page.$$eval('.set-ai-refused', (f) => f.map((e) => e.id)), ['set-ai-endpoint-openai']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'set-ai-endpoint-openai');
  assert.equal(await storedAddresses(page), null);
  assert.equal(await page.isVisible('#toast.show'), false);

  await page.fill('#set-ai-endpoint-openai', '');
  await page.click('#set-ai-save');
  assert.equal(await toastText(page), 'Adresses des services IA enregistrées');
  assert.equal(await page.isVisible('.set-ai-problem'), false);
  assert.deepEqual(JSON.parse(await storedAddresses(page)), { ...PUBLIC, anthropic: standIn.endpoints.anthropic });
  assert.equal(await page.inputValue('#set-ai-endpoint-openai'), PUBLIC.openai);

  // The chat sends to the saved address.
  await page.click('.nav-item[data-page="ai"]');
  await saveKey(page, 'anthropic');
  await send(page, 'Bonjour');
  await lastAnswer(page, 2);
  assert.deepEqual(standIn.requests.map((r) => [r.service, r.problem]), [['anthropic', null]]);

  await page.click('.nav-item[data-page="settings"]');
  await page.waitForSelector('#set-ai-endpoint-anthropic');
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  assert.deepEqual(await addressFields(page), { ...PUBLIC, anthropic: standIn.endpoints.anthropic });
  await page.click('#set-ai-reset');
  // the save's toast may still be shown
  await page.waitForFunction(() => document.querySelector('#toast.show .toast-msg')?.textContent === 'Adresses par défaut rétablies');
  assert.deepEqual(await addressFields(page), PUBLIC);
  assert.deepEqual(JSON.parse(await storedAddresses(page)), PUBLIC);
}, { seedEndpoints: false }));
