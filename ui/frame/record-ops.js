// Operations the record pages lend to shared pieces (row buttons, detail
// dialog): edit(i), copy(i), timeline(i), keyed by record kind.

const ops = { soc: {}, ctr: {}, lit: {}, cons: {} };

/** Registers operations of a kind, e.g. setRecordOps('ctr', { edit: editCtr, copy: copyCtrSheet }). */
export function setRecordOps(kind, operations) {
  Object.assign(ops[kind], operations);
}

/** Runs operation `name` of `kind` on position `i`; false when the page has not registered it. */
export function runRecordOp(kind, name, i) {
  const fn = ops[kind]?.[name];
  if (!fn) return false;
  try {
    fn(i);
  } catch (err) {
    console.error(`[LX] ${name} ${kind}`, err);
  }
  return true;
}

export const hasRecordOp = (kind, name) => Boolean(ops[kind]?.[name]);
