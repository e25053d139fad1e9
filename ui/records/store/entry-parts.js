// The records as the host sends them: parts, each a JSON object of entries separated by
// ",\n" (a stored text holds no raw line break). Each entry's stored text is taken from
// the part as it is, so loading never serialises every record again.
import { entryText } from './entries.js';

const SEPARATOR = ',\n';

// [key, text] of one `"key":text` fragment; the key is read as JSON, escapes and all.
function entryOfFragment(fragment) {
  let end = 1;
  while (end < fragment.length && fragment[end] !== '"') end += fragment[end] === '\\' ? 2 : 1;
  return [JSON.parse(fragment.slice(0, end + 1)), fragment.slice(end + 2)];
}

/**
 * Adds the entries of one part to `values` (key -> value) and `texts` (key -> stored text).
 * Where the part's layout is not the one expected, a text is made from the value instead.
 * Returns the part's keys.
 */
export function readEntryPart(part, values, texts) {
  const parsed = JSON.parse(part);
  const keys = Object.keys(parsed);
  const body = part.slice(1, -1);
  const fragments = body ? body.split(SEPARATOR) : [];
  const taken = fragments.length === keys.length ? fragments.map(entryOfFragment) : [];
  keys.forEach((key, i) => {
    values[key] = parsed[key];
    texts.set(key, taken[i]?.[0] === key ? taken[i][1] : entryText(parsed[key]));
  });
  return keys;
}
