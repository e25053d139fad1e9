// A dispute's history is about half of a large profile's text, and a page needs it only
// when one dispute is shown. The host sends each history apart from its record, which
// then holds it as text: the member is parsed the first time it is read, and becomes a
// plain member again, at its place among the others, once read or set. Everything else
// (pages, saves, backups, JSON.stringify) sees the same record as if it had been parsed.
//
// While `withHistoriesHeld` runs, an unread history reads as 0, the placeholder of the
// record's text as sent: a record is then compared with that text without parsing it.

const PLACEHOLDER = 0;
const MEMBER = 'hist';
const cutTexts = new WeakMap(); // record -> its text with the placeholder, while its history is unread
let holding = 0;
let materialised = () => {};

function becomePlain(record, value) {
  Object.defineProperty(record, MEMBER, { value, writable: true, enumerable: true, configurable: true });
  cutTexts.delete(record);
  materialised(record);
  return value;
}

/**
 * Makes `record.hist` (which holds the placeholder) read as the JSON text `historyText`
 * parsed. `cutText` is the record's text with the placeholder in the history's place.
 */
export function holdHistory(record, historyText, cutText) {
  Object.defineProperty(record, MEMBER, {
    configurable: true,
    enumerable: true,
    get() {
      return holding ? PLACEHOLDER : becomePlain(record, JSON.parse(historyText));
    },
    set(value) {
      becomePlain(record, value);
    },
  });
  cutTexts.set(record, cutText);
}

/** The record's text with the placeholder, while its history is still unread; else undefined. */
export const cutTextOf = (record) => cutTexts.get(record);

/** `read()`, with every unread history reading as the placeholder. */
export function withHistoriesHeld(read) {
  holding += 1;
  try {
    return read();
  } finally {
    holding -= 1;
  }
}

/** `listener(record)` is told each time a held history is read or replaced. */
export function onHistoryMaterialised(listener) {
  materialised = listener;
}
