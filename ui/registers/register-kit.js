// Pieces shared by the register pages: the new-record button and the search box,
// filter selects, tag chips, the list/cards switch and cards that open from the keyboard.
import { h, fill, emptyRow, toast, fmtDate, fmtEur, renderTagBadges, sb, rb, pb, currentPageKey } from '../frame/kit.js';
import { drawProgressively, reusingNodes, stopProgressive } from '../frame/progressive.js';
import { onPersist } from '../records/index.js';
import { unreadableCount } from './register-filters.js';

const LIST_NAMES = Object.freeze({ soc: 'sociétés', ctr: 'contrats', lit: 'litiges', cons: 'consultations' });
// The lists already reported, with the number of entries told: told once, again only when it changes.
const reported = new WeakMap();

/**
 * Tells once that entries of a register's list are not records (null, a text...), so
 * they are left out of the drawing; the other records are drawn as usual.
 */
export function reportUnreadable(kind, records) {
  const count = unreadableCount(records);
  if (!count || reported.get(records) === count) return;
  reported.set(records, count);
  const which = count === 1 ? '1 fiche illisible ignorée' : `${count} fiches illisibles ignorées`;
  toast(`${which} dans la liste des ${LIST_NAMES[kind]} : ${count === 1 ? "ce n'est pas une fiche" : 'ce ne sont pas des fiches'} (valeur vide ou texte seul). Les autres fiches sont affichées.`, 'err');
}

// A field's register cell by its type: badges for states and tags, French forms of dates and amounts, else the text.
const CELL_CONTENT = {
  date: (v) => fmtDate(v),
  money: (v) => fmtEur(v),
  tags: (v) => renderTagBadges(v),
  status: (v) => sb(v),
  level: (v) => rb(v),
  priority: (v) => pb(v),
};

/** The register cell of schema field `entry` for `record`. */
function fieldCell(entry, record) {
  const value = record[entry.name];
  return h('td', {}, CELL_CONTENT[entry.type]?.(value) ?? String(value ?? ''));
}

/** A register row's cells: a column drawn its own way by `cells[name](r, i, ...extra)`, any other as its field. */
export const rowCells = (columns, cells, r, i, ...extra) => columns.map((entry) => cells[entry.name]?.(r, i, ...extra) ?? fieldCell(entry, r));

/** A register row that opens the record's popover when clicked (`showPopover(row, i)`). */
export function popoverRow(columns, cells, r, i, showPopover) {
  const row = h('tr', { class: 'reg-row', dataset: { i }, tabIndex: 0 }, rowCells(columns, cells, r, i));
  row.addEventListener('click', () => showPopover(row, i));
  return row;
}

/** Puts the page's "+ Nouveau…" button (`btn-new-<kind>`) among its header's actions. */
export function addNewButton(page, kind, label, onClick) {
  const button = h('button', { type: 'button', id: `btn-new-${kind}`, class: 'btn btn-g' }, label);
  button.addEventListener('click', onClick);
  page.querySelector('.ph-actions').append(button);
}

/** The register's search box (`search-<kind>`); each keystroke goes to `onInput`. */
export function searchBox(kind, placeholder, onInput) {
  const input = h('input', { id: `search-${kind}`, type: 'search', class: 'inp reg-search', placeholder, autocomplete: 'off' });
  input.addEventListener('input', onInput);
  return input;
}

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

/**
 * Rows, headers or cards of `container` matching `selector` answer Enter and Space
 * once focused as they answer a click (keys typed in a control inside them are left alone).
 */
export function clickOnEnter(container, selector) {
  container.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' && e.key !== ' ') return;
    const target = e.target;
    if (!(target instanceof Element) || !target.matches(selector)) return;
    e.preventDefault();
    target.click();
  });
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

/**
 * One register's rows and cards, from one drawing to the next. Rows are drawn as the
 * list is scrolled, so thousands of records never hold the page, and cards only
 * while they are shown (the view switch redraws); a register without cards names none.
 *
 * A keystroke in the search box changes no record: when the previous drawing ran on
 * the page on display, on the same records, with no save since, what it took from the
 * records still holds. The page then skips what depends on the records alone (chips,
 * choices, the search's change check) and the rows and cards still shown stay in place,
 * so a keystroke builds and lays out only those it drops or brings in. Every other
 * redraw starts afresh.
 *
 * `page`: the page key; `sources()`: the record arrays the rows are drawn from; `body`,
 * `cards`: element ids; `row(item)`, `card(item)` build one; `keyOf(item)`: the record
 * an item stands for (the item itself by default).
 */
export function registerDrawing({ page, sources, body, cards, row, card, keyOf = (item) => item, columns, empty, emptyCards = empty }) {
  const observers = new Set();
  const rowNodes = reusingNodes(keyOf);
  const cardNodes = reusingNodes(keyOf);
  let searchKey = false;
  let drawnFrom = null; // the sources of the last drawing made on display, until a save
  onPersist(() => { drawnFrom = null; });
  const sameSources = () => drawnFrom !== null && sources().every((records, n) => records === drawnFrom[n]);
  return {
    /** The search box's input listener: `redraw` runs knowing that only the search text changed. */
    searchInput: (redraw) => () => {
      searchKey = true;
      redraw();
    },
    /** At the start of a drawing: true when only the search text changed since the previous one. */
    keeps() {
      const keep = searchKey && sameSources();
      searchKey = false;
      return keep;
    },
    /** Draws the `items` (in drawing order), keeping the rows and cards still shown when `keep`. */
    draw(items, keep) {
      stopProgressive(observers);
      const list = document.getElementById(body);
      const buildRow = rowNodes(row, keep);
      if (items.length) drawProgressively(list, items, buildRow, h('tr', { class: 'reg-more', 'aria-hidden': 'true' }, h('td', { colSpan: columns })), observers);
      else list.replaceChildren(emptyRow(columns, empty));
      const cardList = cards ? document.getElementById(cards) : null;
      const cardsShown = cardList !== null && !cardList.classList.contains('reg-hidden');
      const buildCard = cardNodes(card, keep && cardsShown);
      if (!cardsShown) cardList?.replaceChildren();
      else if (items.length) drawProgressively(cardList, items, buildCard, h('div', { class: 'reg-more', 'aria-hidden': 'true' }), observers);
      else cardList.replaceChildren(h('p', { class: 'reg-none' }, emptyCards));
      drawnFrom = currentPageKey() === page ? sources() : null;
    },
  };
}
