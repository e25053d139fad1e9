// The rows of search results, one builder per record kind, and the PDF hits:
// record text always goes in as text, the query marked around it.
import { h } from '../frame/dom.js';
import { icon } from '../frame/icons.js';
import { sb, rb } from '../frame/badges.js';
import { fmtDate } from '../frame/format.js';
import { daysUntil } from '../deadlines/days.js';
import { isState, parseAmount } from '../records/index.js';
import { highlightPieces } from './ranking.js';

const DEADLINE_DAYS = 7;

const text = (value) => (value === undefined || value === null ? '' : String(value));
const shown = (value) => (text(value) === '' ? '—' : text(value));
const amount = (value) => `${parseAmount(value).toLocaleString('fr-FR')} €`;

/** `value` with every occurrence of `q` in a mark element. */
export function marked(value, q) {
  return highlightPieces(value, q).map((piece) => (piece.mark ? h('mark', {}, piece.text) : piece.text));
}

function contractRow(r, q) {
  const sub = [text(r.type)];
  if (text(r.partie)) sub.push(text(r.partie));
  if (text(r.val)) sub.push(amount(r.val));
  const days = text(r.fin) ? daysUntil(r.fin) : null;
  return {
    title: `${text(r.ref)}  ${text(r.titre)}`,
    sub: sub.join(' · '),
    side: [sb(r.stat), days !== null && days <= DEADLINE_DAYS && h('span', { class: 'sr-due' }, icon('journal', 12), `${days}j`)],
  };
}

function disputeRow(r) {
  const serious = isState('niv', r.niv, 'Critique') || isState('niv', r.niv, 'Eleve');
  return {
    lead: serious ? h('span', { class: 'sr-dot' }) : null,
    title: `${text(r.ref)}  ${text(r.obj)}`,
    sub: `${shown(r.adv)} · ${shown(r.jur)} · ${amount(r.risque)}`,
    side: [rb(r.niv)],
  };
}

function companyRow(r) {
  return {
    lead: icon('building', 15),
    title: shown(r.nom),
    sub: `${shown(r.forme)}${text(r.siren) ? ` · SIREN: ${text(r.siren)}` : ''} · ${shown(r.pays)}`,
    side: [sb(r.stat)],
  };
}

function consultationRow(r) {
  return {
    lead: icon('chat', 15),
    title: `${text(r.ref)}  ${text(r.obj)}`,
    sub: `${shown(r.dem)} · ${fmtDate(r.date)}`,
    side: [sb(r.stat)],
  };
}

export const ROW_PARTS = { ctr: contractRow, lit: disputeRow, soc: companyRow, cons: consultationRow };

/** One result row: lead icon, marked title and subtitle, badges on the right. */
export function resultRow({ lead, title, sub, side }, q, onOpen) {
  const row = h('div', { class: 'sr-row', role: 'option', tabindex: '-1' },
    h('span', { class: 'sr-lead' }, lead),
    h('span', { class: 'sr-main' }, h('span', { class: 'sr-title' }, marked(title, q)), h('span', { class: 'sr-sub' }, marked(sub, q))),
    h('span', { class: 'sr-side' }, side));
  row.addEventListener('click', onOpen);
  return row;
}

/** A row for a PDF hit: file name, dispute, page and the words around the query. */
export function pdfHitRow(hit, lit, onOpen) {
  const where = `${text(lit?.ref)} — ${text(lit?.obj)}${hit.eventIndex >= 0 ? ' · événement' : ''} · page ${hit.page}`;
  const row = h('div', { class: 'sr-row sr-pdf', role: 'option', tabindex: '-1' },
    h('span', { class: 'sr-lead' }, icon('filePdf', 15)),
    h('span', { class: 'sr-main' },
      h('span', { class: 'sr-title' }, text(hit.item.name)),
      h('span', { class: 'sr-sub' }, where),
      h('span', { class: 'sr-snippet' }, hit.snippet.before, h('mark', {}, hit.snippet.match), hit.snippet.after)),
    h('span', { class: 'sr-side' }, h('span', { class: 'badge bx' }, 'PDF')));
  row.addEventListener('click', onOpen);
  return row;
}
