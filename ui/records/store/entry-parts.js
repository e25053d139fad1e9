// The records as the host sends them: parts, each a JSON object of entries separated by
// ",\n" (a stored text holds no raw line break). Each entry's stored text is taken from
// the part as it is, so loading never serialises every record again.
// A record's history may come apart: after the object, a line "<index> <offset> <text>"
// per such record (its index in the part, where the placeholder 0 stands in its text,
// and the history's own text), read only when a page asks for it.
import { entryText } from './entries.js';
import { holdHistory } from './lazy-history.js';

const SEPARATOR = ',\n';
const OBJECT_END = '}\n'; // never inside the object: entries are separated by ",\n"

// [key, text] of one `"key":text` fragment; the key is read as JSON, escapes and all.
function entryOfFragment(fragment) {
  let end = 1;
  while (end < fragment.length && fragment[end] !== '"') end += fragment[end] === '\\' ? 2 : 1;
  return [JSON.parse(fragment.slice(0, end + 1)), fragment.slice(end + 2)];
}

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// Gives each record its history, held as text where the record's own text is known.
// `taken` holds the part's [key, text] pairs in the host's order, when its layout is the expected one.
function attachHistories(lines, keys, parsed, texts, taken) {
  for (const line of lines) {
    const indexEnd = line.indexOf(' ');
    const offsetEnd = line.indexOf(' ', indexEnd + 1);
    const index = Number(line.slice(0, indexEnd));
    const key = taken.length ? taken[index]?.[0] : keys[index];
    const offset = Number(line.slice(indexEnd + 1, offsetEnd));
    const history = line.slice(offsetEnd + 1);
    const record = parsed[key];
    if (!isRecord(record) || record.hist !== 0) throw new Error(`Historique sans fiche dans les données reçues (${key})`);
    const cut = taken[index]?.[1];
    if (cut !== undefined && cut.charCodeAt(offset) === 48 && cut.startsWith('"hist":', offset - 7)) {
      holdHistory(record, history, cut);
      texts.set(key, cut.slice(0, offset) + history + cut.slice(offset + 1));
    } else {
      record.hist = JSON.parse(history);
      texts.set(key, entryText(record));
    }
  }
}

/**
 * Adds the entries of one part to `values` (key -> value) and `texts` (key -> stored text).
 * Where the part's layout is not the one expected, a text is made from the value instead.
 * Returns the part's keys.
 */
export function readEntryPart(part, values, texts) {
  const end = part.indexOf(OBJECT_END);
  const object = end < 0 ? part : part.slice(0, end + 1);
  const parsed = JSON.parse(object);
  const keys = Object.keys(parsed);
  const body = object.slice(1, -1);
  const fragments = body ? body.split(SEPARATOR) : [];
  const taken = fragments.length === keys.length ? fragments.map(entryOfFragment) : [];
  keys.forEach((key, i) => {
    values[key] = parsed[key];
    texts.set(key, taken[i]?.[0] === key ? taken[i][1] : entryText(parsed[key]));
  });
  if (end >= 0) attachHistories(part.slice(end + 2).split('\n'), keys, parsed, texts, taken);
  return keys;
}
