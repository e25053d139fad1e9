// The rows of search results, one builder per record kind, and the PDF hits:
// record text always goes in as text, the query marked around it.
import { h } from '../frame/dom.js';
import { icon } from '../frame/icons.js';
import { sb, rb } from '../frame/badges.js';
import { fmtDate, money } from '../frame/format.js';
import { daysUntil } from '../deadlines/days.js';
import { isState, parseAmount } from '../records/index.js';
import { highlightPieces } from './ranking.js';
import { orLongDash, textOf } from '../records/text.js';

const DEADLINE_DAYS = 7;

const amount = (value) => money(parseAmount(value));

/** `value` with every occurrence of `q` in a mark element. */
export function marked(value, q) {
  return highlightPieces(value, q).map((piece) => (piece.mark ? h('mark', {}, piece.text) : piece.text));
}

function contractRow(r, q) {
  const sub = [textOf(r.type)];
  if (textOf(r.partie)) sub.push(textOf(r.partie));
  if (textOf(r.val)) sub.push(amount(r.val));
  const days = textOf(r.fin) ? daysUntil(r.fin) : null;
  return {
    title: `${textOf(r.ref)}  ${textOf(r.titre)}`,
    sub: sub.join(' · '),
    side: [sb(r.stat), days !== null && days <= DEADLINE_DAYS && h('span', { class: 'sr-due' }, icon('journal', 12), `${days}j`)],
  };
}

function disputeRow(r) {
  const serious = isState('niv', r.niv, 'Critique') || isState('niv', r.niv, 'Eleve');
  return {
    lead: serious ? h('span', { class: 'sr-dot' }) : null,
    title: `${textOf(r.ref)}  ${textOf(r.obj)}`,
    sub: `${orLongDash(r.adv)} · ${orLongDash(r.jur)} · ${amount(r.risque)}`,
    side: [rb(r.niv)],
  };
}

function companyRow(r) {
  return {
    lead: icon('building', 15),
    title: orLongDash(r.nom),
    sub: `${orLongDash(r.forme)}${textOf(r.siren) ? ` · SIREN: ${textOf(r.siren)}` : ''} · ${orLongDash(r.pays)}`,
    side: [sb(r.stat)],
  };
}

function consultationRow(r) {
  return {
    lead: icon('chat', 15),
    title: `${textOf(r.ref)}  ${textOf(r.obj)}`,
    sub: `${orLongDash(r.dem)} · ${fmtDate(r.date)}`,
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
  const where = `${textOf(lit?.ref)} — ${textOf(lit?.obj)}${hit.eventIndex >= 0 ? ' · événement' : ''} · page ${hit.page}`;
  const row = h('div', { class: 'sr-row sr-pdf', role: 'option', tabindex: '-1' },
    h('span', { class: 'sr-lead' }, icon('filePdf', 15)),
    h('span', { class: 'sr-main' },
      h('span', { class: 'sr-title' }, textOf(hit.item.name)),
      h('span', { class: 'sr-sub' }, where),
      h('span', { class: 'sr-snippet' }, hit.snippet.before, h('mark', {}, hit.snippet.match), hit.snippet.after)),
    h('span', { class: 'sr-side' }, h('span', { class: 'badge bx' }, 'PDF')));
  row.addEventListener('click', onOpen);
  return row;
}
