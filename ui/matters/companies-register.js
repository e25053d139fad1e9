// Register-page pieces first drawn on the companies page and reused by the
// contracts page: filter selects, tag chips, the list/cards switch, and dialog
// controls that keep a stored value they cannot show.
import { h, fill } from '../frame/kit.js';

/** A select whose first option (empty value) means "no filter", then one option per value. */
export function filterSelect(id, allLabel, values, onChange) {
  const select = h('select', { id, class: 'inp reg-sel' },
    h('option', { value: '' }, allLabel), values.map((v) => h('option', { value: v }, v)));
  select.addEventListener('change', onChange);
  return select;
}

/** Puts every select back on its first entry. */
export function resetSelects(...selects) {
  for (const select of selects) if (select) select.selectedIndex = 0;
}

/** The tag chips of a register: every tag of `allTags`, those in `selected` highlighted; a click calls `onToggle(tag)`. */
export function drawTagChips(container, allTags, selected, onToggle) {
  fill(container, allTags.map((tag) => {
    const on = selected.includes(tag);
    const chip = h('button', { type: 'button', class: `tag-chip reg-chip${on ? ' on' : ''}`, 'aria-pressed': String(on) }, tag);
    chip.addEventListener('click', () => onToggle(tag));
    return chip;
  }));
}

/**
 * The "Liste" / "▦ Cartes" switch. `show(view)` shows one wrapper and marks its
 * button; switching to the cards redraws, as the cards are only drawn when shown.
 */
export function viewSwitch(prefix, redraw) {
  const tbl = h('button', { type: 'button', id: `${prefix}-v-tbl`, class: 'btn btn-sm btn-o active' }, 'Liste');
  const crd = h('button', { type: 'button', id: `${prefix}-v-crd`, class: 'btn btn-sm btn-o' }, '▦ Cartes');
  const show = (view) => {
    document.getElementById(`${prefix}-tbl-wrap`)?.classList.toggle('reg-hidden', view !== 'list');
    document.getElementById(`${prefix}-crd-wrap`)?.classList.toggle('reg-hidden', view !== 'cards');
    tbl.classList.toggle('active', view === 'list');
    crd.classList.toggle('active', view === 'cards');
  };
  tbl.addEventListener('click', () => show('list'));
  crd.addEventListener('click', () => { show('cards'); redraw(); });
  return h('div', { class: 'reg-views', role: 'group', 'aria-label': 'Affichage' }, tbl, crd);
}

/** Makes a card open `open()` on a click, or on Enter or Space once focused. */
export function openingCard(card, open) {
  card.tabIndex = 0;
  card.addEventListener('click', open);
  card.addEventListener('keydown', (e) => {
    if (e.target !== card || (e.key !== 'Enter' && e.key !== ' ')) return;
    e.preventDefault();
    open();
  });
  return card;
}

/** A labelled field group of a dialog. */
export function field(label, control) {
  return h('div', { class: 'fg' }, h('label', { for: control.id }, label), control);
}

/**
 * Selects `value` in a dialog select; a value outside its options is shown as
 * one extra option, selected, so that saving untouched keeps it.
 */
export function selectKeeping(select, value) {
  for (const extra of select.querySelectorAll('option[data-extra]')) extra.remove();
  const text = String(value ?? '');
  if (![...select.options].some((o) => o.value === text)) {
    select.append(h('option', { value: text, dataset: { extra: '1' } }, text));
  }
  select.value = text;
}

/** A number or date input for `fillKeeping`: once the user types, the kept text is dropped. */
export function keepingInput(id, type, props = {}) {
  const input = h('input', { id, type, ...props, dataset: { hint: props.placeholder ?? '' } });
  input.addEventListener('input', () => {
    delete input.dataset.kept;
    input.placeholder = input.dataset.hint;
  });
  return input;
}

/**
 * Fills a number or date input. Such an input refuses text it cannot hold (an
 * imported "1 000 000 €" or "31/12/2025"); that text is then shown as the
 * placeholder and kept on save unless the user types a value.
 */
export function fillKeeping(input, value) {
  const text = String(value ?? '');
  input.value = text;
  if (input.value === text) {
    delete input.dataset.kept;
    input.placeholder = input.dataset.hint ?? '';
  } else {
    input.dataset.kept = text;
    input.placeholder = text;
  }
}

/** The value to save from an input filled by `fillKeeping`. */
export function readKeeping(input) {
  return input.value === '' && input.dataset.kept !== undefined ? input.dataset.kept : input.value;
}
