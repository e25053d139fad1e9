// Registers in a narrow window: the columns a lawyer needs at a glance stay (reference,
// title, end date or risk, status, row buttons); the others fold away, named in a line
// above the table, and come back as soon as the table is wide enough. Columns are
// named, not numbered, so a column added to a register keeps the right ones folded.
import { h } from './dom.js';

/** List body id → the header names that fold away in a narrow window. */
export const FOLDED_WHEN_NARROW = {
  'list-ctr': ['Type', 'Partie', 'Tags', 'Litiges'],
  'list-lit': ['Adversaire', 'Juridiction', 'Contrat', 'Tags'],
};

// below this table width the folded columns leave
const NARROW_PX = 900;

/** 1-based positions of `names` among `cols`. */
export function foldedPositions(cols, names) {
  return names.map((name) => cols.indexOf(name) + 1).filter((n) => n > 0);
}

const joinFrench = (names) => (names.length > 1 ? `${names.slice(0, -1).join(', ')} et ${names.at(-1)}` : names[0]);

/** The fold's style rules and its notice (the table's caption) for a register table in `#wrapId`; null for other lists. */
export function foldParts(list, wrapId) {
  const names = FOLDED_WHEN_NARROW[list.body] ?? [];
  const positions = foldedPositions(list.cols, names);
  if (!positions.length) return null;
  const cells = positions.map((n) => `#${wrapId} :is(th, td):nth-child(${n})`).join(',\n');
  const rules = `@container register (max-width: ${NARROW_PX}px) {\n${cells} { display: none; }\n#${wrapId} .tbl-folded { display: table-caption; }\n}`;
  const notice = `Fenêtre étroite : ${joinFrench(positions.map((n) => list.cols[n - 1]))} masqués — ouvrez une ligne ou élargissez la fenêtre pour les voir.`;
  return { style: h('style', {}, rules), notice: h('caption', { class: 'tbl-folded' }, notice) };
}
