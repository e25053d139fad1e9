// Tag editor of the record dialogs and tag chips of tables and cards.
import { normalizeTag, tagList } from '../records/model.js';
import { h } from './dom.js';

/** Tags being edited, per dialog: "s" company, "c" contract, "l" dispute, "k" consultation. */
export const tags = { s: [], c: [], l: [], k: [] };

/** Redraws the chips of `tags[key]` in front of the text input. */
export function renderTagInput(key, wrapId, inputId) {
  const wrap = document.getElementById(wrapId);
  const input = document.getElementById(inputId);
  if (!wrap || !input) return;
  for (const chip of wrap.querySelectorAll('.tag-item')) chip.remove();
  const list = tags[key] ?? [];
  list.forEach((tag, i) => {
    const remove = h('button', { type: 'button', class: 'tag-x', title: 'Retirer', 'aria-label': `Retirer ${tag}` }, '×');
    remove.addEventListener('click', (e) => {
      e.stopPropagation();
      list.splice(i, 1);
      renderTagInput(key, wrapId, inputId);
    });
    wrap.insertBefore(h('span', { class: 'tag-item' }, h('span', {}, tag), remove), input);
  });
}

/** Replaces the tags being edited by a copy of `list` (a stored list or text; none when missing) and redraws. */
export function setTags(key, wrapId, inputId, list) {
  tags[key] = [...tagList(list)];
  renderTagInput(key, wrapId, inputId);
}

function commit(key, wrapId, input) {
  const tag = normalizeTag(input.value, tags[key]);
  input.value = '';
  if (tag === null) return;
  tags[key].push(tag);
  renderTagInput(key, wrapId, input.id);
}

/** Wires the text input of a tag box (once, however often called): Enter or a comma commits what was typed. */
export function setupTagInput(key, inputId, wrapId) {
  const input = document.getElementById(inputId);
  if (!input || input.dataset.tagWired) return;
  input.dataset.tagWired = '1';
  tags[key] ??= [];
  input.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    commit(key, wrapId, input);
  });
  input.addEventListener('input', () => {
    if (input.value.includes(',')) commit(key, wrapId, input);
  });
  document.getElementById(wrapId)?.addEventListener('click', (e) => {
    if (e.target === e.currentTarget) input.focus();
  });
}

/** The tags of a record for a table cell or card: an en dash when there are none. */
export function renderTagBadges(stored) {
  const list = tagList(stored);
  if (list.length === 0) return h('span', { class: 'no-val' }, '–');
  return h('div', { class: 'td-tags' }, list.map((tag) => h('span', { class: 'tag-chip' }, String(tag))));
}
