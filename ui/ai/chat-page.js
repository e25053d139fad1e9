// The "Assistant IA" page: model choice, service keys and the chat. Built when first
// shown; the keys and the saved model are loaded once the document has loaded.
import { fill, h, icon, setDrawer, whenLoaded } from '../frame/kit.js';
import { DEFAULT_MODEL, MODELS, SERVICES, SERVICE_IDS, findModel, keyStatus } from './catalogue.js';
import { splitBold } from './bold.js';
import { askService, fetchTransport, turnsWindow } from './wire.js';
import { aiEndpoints } from './endpoints-store.js';
import { createKeyStore } from './key-store.js';
import { readPreference, savePreference } from '../frame/preferences.js';

const MODEL_KEY = 'lx_ai_model';
const INTRO = "Sélectionnez un modèle à gauche, entrez votre clé API, puis posez vos questions. L'assistant peut analyser vos litiges, rédiger des actes, calculer des délais de prescription et conseiller sur la stratégie procédurale.";
const SAVED_FEEDBACK_MS = 2000;
const INPUT_MAX_HEIGHT = 120;

let aiCurrentModel = { model: DEFAULT_MODEL.model, provider: DEFAULT_MODEL.provider };
const aiConversationHistory = [];
let sending = false;
let keyStore = createKeyStore({ vault: null, kv: null });
let keysLoaded = Promise.resolve({});

const $ = (id) => document.getElementById(id);
const currentRow = () => findModel(aiCurrentModel) ?? DEFAULT_MODEL;

// ---- messages

function richText(text) {
  return splitBold(text).map((part) => (part.bold ? h('strong', {}, part.text) : part.text));
}

function scrollToEnd() {
  const area = $('ai-msgs');
  if (area) area.scrollTop = area.scrollHeight;
}

/** One message row; `from` is "user" or "assistant", `content` nodes or text. */
function aiAddBubble(from, content, { kind = '' } = {}) {
  const user = from === 'user';
  const row = h('div', { class: `ai-row ${user ? 'ai-row-user' : 'ai-row-bot'}` },
    h('div', { class: 'ai-avatar' }, user ? 'Moi' : icon('sparkle', 14)),
    h('div', { class: `ai-bubble ${kind}` }, content));
  $('ai-msgs').append(row);
  scrollToEnd();
  return row;
}

function introBlock(text) {
  return h('div', { class: 'ai-intro' }, h('strong', {}, 'Assistant juridique IA'), h('p', {}, text));
}

function aiClear() {
  aiConversationHistory.length = 0;
  fill($('ai-msgs'), introBlock('Conversation effacée. Posez une nouvelle question.'));
}

// ---- sending

// In the application the host carries the request to the address it keeps, so the
// services' cross-origin rules never meet the app's own scheme; a browser fetches.
const transport = () => (globalThis.LX_AI?.available ? globalThis.LX_AI.request : fetchTransport((...args) => globalThis.fetch(...args)));

function resizeInput(input) {
  input.style.height = 'auto';
  input.style.height = `${Math.min(input.scrollHeight, INPUT_MAX_HEIGHT)}px`;
}

async function aiSendMsg() {
  if (sending) return;
  const input = $('ai-input-2');
  const text = input.value.trim();
  if (!text) return;
  input.value = '';
  input.style.height = '';
  const row = currentRow();
  const service = SERVICES[row.provider];
  const key = keyStore.get(row.provider);
  if (!key) {
    aiAddBubble('user', text, { kind: 'ai-plain' });
    aiAddBubble('assistant', richText(`⚠ Aucune clé API configurée pour **${service.name}**.\n\nAllez dans **Apparence** pour configurer votre clé API.`), { kind: 'ai-danger' });
    return;
  }
  aiAddBubble('user', text, { kind: 'ai-plain' });
  aiConversationHistory.push({ role: 'user', content: text });
  const typing = aiAddBubble('assistant', h('span', { class: 'ai-typing' }, 'Réflexion en cours…'));
  sending = true;
  document.getElementById('page-ai')?.classList.add('ai-sending');
  try {
    const endpoints = aiEndpoints();
    await endpoints.load();
    const answer = await askService({
      send: transport(),
      provider: row.provider,
      model: row.model,
      key,
      turns: turnsWindow(aiConversationHistory),
      base: endpoints.get(row.provider),
    });
    aiConversationHistory.push({ role: 'assistant', content: answer });
    typing.remove();
    aiAddBubble('assistant', richText(answer));
  } catch (err) {
    typing.remove();
    aiAddBubble('assistant', `Erreur : ${err.message}`, { kind: 'ai-danger' });
  } finally {
    sending = false;
    document.getElementById('page-ai')?.classList.remove('ai-sending');
    $('ai-model-badge').textContent = row.label;
  }
}

// ---- models and keys

function showKeyStatus(service) {
  const field = $(`ai-apikey-${service}`);
  const status = $(`ai-apikey-status-${service}`);
  if (!field || !status) return;
  const state = keyStatus(service, field.value);
  status.className = `ai-key-status ai-key-${state}`;
  if (state === 'empty') fill(status, '○ Aucune clé configurée');
  else if (state === 'valid') fill(status, icon('check', 13), 'Format valide');
  else fill(status, icon('close', 13), 'Format incorrect');
}

function aiSelectModel(row) {
  aiCurrentModel = { model: row.model, provider: row.provider };
  for (const option of document.querySelectorAll('.ai-model-option')) {
    const chosen = option.dataset.model === row.model && option.dataset.provider === row.provider;
    option.classList.toggle('selected', chosen);
    option.querySelector('.ai-model-check').replaceChildren(...(chosen ? [icon('check', 14)] : []));
  }
  for (const group of document.querySelectorAll('.ai-key-group')) group.hidden = group.dataset.service !== row.provider;
  $('ai-key-service').textContent = SERVICES[row.provider].name;
  $('ai-model-badge').textContent = row.label;
  savePreference(MODEL_KEY, JSON.stringify(aiCurrentModel));
}

function aiToggleKey(service, button) {
  const field = $(`ai-apikey-${service}`);
  const visible = field.type === 'password';
  field.type = visible ? 'text' : 'password';
  fill(button, icon(visible ? 'eyeOff' : 'eye', 15));
  button.title = visible ? 'Masquer la clé' : 'Afficher la clé';
}

// One feedback at a time: a second save restarts the delay instead of being cut short by the first's.
let feedbackTimer = null;

function showSaveFeedback(button, text, cls) {
  clearTimeout(feedbackTimer);
  button.classList.remove('ai-saved', 'ai-save-failed');
  button.textContent = text;
  button.classList.add(cls);
  feedbackTimer = setTimeout(() => {
    button.textContent = 'Sauvegarder la clé';
    button.classList.remove(cls);
  }, SAVED_FEEDBACK_MS);
}

async function aiSaveKey(button) {
  const service = currentRow().provider;
  try {
    await keyStore.save(service, $(`ai-apikey-${service}`).value);
  } catch (err) {
    console.error('[LX] AI key not saved:', err?.message ?? err);
    showSaveFeedback(button, 'Échec de la sauvegarde', 'ai-save-failed');
    return;
  }
  showSaveFeedback(button, 'Sauvegardée !', 'ai-saved');
}

function keyGroup(service) {
  const toggle = h('button', { type: 'button', class: 'ai-key-eye', title: 'Afficher la clé', onclick: () => aiToggleKey(service, toggle) }, icon('eye', 15));
  return h('div', { class: 'ai-key-group', dataset: { service }, hidden: true },
    h('div', { class: 'ai-key-line' },
      h('input', {
        type: 'password', id: `ai-apikey-${service}`, class: 'inp ai-key-input', placeholder: SERVICES[service].placeholder,
        autocomplete: 'off', spellcheck: 'false', oninput: () => showKeyStatus(service),
      }),
      toggle),
    h('div', { id: `ai-apikey-status-${service}`, class: 'ai-key-status' }));
}

function modelRow(row) {
  return h('button', { type: 'button', class: 'ai-model-option', dataset: { model: row.model, provider: row.provider }, onclick: () => aiSelectModel(row) },
    h('span', { class: `ai-model-badge-letter ai-letter-${row.badge}` }, row.badge),
    h('span', { class: 'ai-model-label' }, row.label),
    h('span', { class: 'ai-model-check' }));
}

function storageNote() {
  if (keyStore.persistent) return h('p', { class: 'ai-key-note' }, icon('lock', 12), 'Stockée localement uniquement.');
  return h('p', { id: 'ai-key-note-session', class: 'ai-key-note ai-key-note-session' }, icon('alert', 12),
    "Sans l'application : clé en mémoire pour cette session.");
}

// Keys an earlier version left in this browser's storage stay there while nothing lasting can take them.
function noteKeptLegacyKeys() {
  const note = $('ai-key-note-session');
  if (note && keyStore.keepsLegacyKeys()) note.append(' Les clés d\'une version précédente restent dans ce navigateur.');
}

function leftPanel() {
  const save = h('button', { type: 'button', id: 'ai-save-key', class: 'btn btn-g ai-save-btn', onclick: () => aiSaveKey(save) }, 'Sauvegarder la clé');
  return h('aside', { class: 'ai-side card' },
    h('div', { class: 'ai-side-label' }, 'Modèle IA'),
    h('div', { class: 'ai-models' }, MODELS.map(modelRow)),
    h('div', { class: 'ai-side-label' }, 'Clé API ', h('span', { id: 'ai-key-service' })),
    SERVICE_IDS.map(keyGroup),
    save,
    storageNote());
}

function chatPanel() {
  const input = h('textarea', {
    id: 'ai-input-2', class: 'inp', rows: 1, placeholder: 'Posez votre question juridique...',
    oninput: () => resizeInput(input),
    onkeydown: (e) => {
      if (e.key === 'Enter' && !e.shiftKey && !e.isComposing) {
        e.preventDefault();
        aiSendMsg();
      }
    },
  });
  return h('section', { class: 'ai-chat card' },
    h('header', { class: 'ai-chat-head' },
      h('div', { class: 'ai-chat-star' }, icon('sparkle', 16)),
      h('div', { class: 'ai-chat-id' },
        h('div', { class: 'ai-chat-name' }, 'VO Zuvidudovida', h('span', { id: 'ai-model-badge', class: 'ai-model-badge' })),
        h('div', { class: 'ai-chat-status' }, h('span', { class: 'ai-dot' }), 'Connecté via API')),
      h('button', { type: 'button', id: 'ai-clear-btn', class: 'btn btn-o btn-sm', onclick: aiClear }, icon('trash', 13), 'Effacer')),
    h('div', { id: 'ai-msgs', class: 'ai-msgs' }, introBlock(INTRO)),
    h('div', { class: 'ai-input-bar' },
      h('div', { class: 'ai-input-line' }, input,
        h('button', { type: 'button', id: 'ai-send-btn', class: 'ai-send', title: 'Envoyer', onclick: aiSendMsg }, icon('send', 16))),
      h('div', { class: 'ai-input-hint' }, 'Entrée pour envoyer · Shift+Entrée pour nouvelle ligne')));
}

function fillKeys(keys) {
  for (const service of SERVICE_IDS) {
    const field = $(`ai-apikey-${service}`);
    if (!field) continue;
    field.value = keys[service] ?? '';
    showKeyStatus(service);
  }
}

function renderAi() {
  const body = document.querySelector('#page-ai .page-body');
  if (!body || $('ai-msgs')) return;
  fill(body, h('div', { class: 'ai-layout' }, leftPanel(), chatPanel()));
  aiSelectModel(currentRow());
  fillKeys({});
  keysLoaded.then((keys) => {
    fillKeys(keys);
    noteKeptLegacyKeys();
  });
}

setDrawer('renderAi', renderAi);

whenLoaded('AI keys and model', () => {
  keyStore = createKeyStore({ vault: globalThis.LX_Keys ?? null, kv: localStorage });
  let saved = null;
  try {
    saved = JSON.parse(readPreference(MODEL_KEY) ?? 'null');
  } catch {
    saved = null;
  }
  const row = findModel(saved);
  if (row) aiCurrentModel = { model: row.model, provider: row.provider };
  keysLoaded = keyStore.loadAll();
  return Promise.all([keysLoaded, aiEndpoints().load()]);
});
