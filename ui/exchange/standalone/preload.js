// The standalone copy of the application: the document's text with the active profile's
// records put into its two preload statements. No DOM.
import { localIso } from '../../records/date-text.js';

export const PRELOAD_DB = 'var _PRELOAD_DB  = ';
export const PRELOAD_CNT = 'var _PRELOAD_CNT = ';

/** Compact JSON in which no "<" can close the script element around it. */
export const scriptSafeJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');

const isSpace = (c) => c === ' ' || c === '\t' || c === '\n' || c === '\r';

// Offset just after the JSON value starting at `from`; string contents (semicolons,
// brackets, escaped quotes) do not end it.
function jsonValueEnd(text, from) {
  let i = from;
  let depth = 0;
  let inString = false;
  for (; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      if (c === '\\') i++;
      else if (c === '"') inString = false;
      if (!inString && depth === 0) return i + 1;
      continue;
    }
    if (c === '"') inString = true;
    else if (c === '{' || c === '[') depth++;
    else if (c === '}' || c === ']') {
      depth--;
      if (depth === 0) return i + 1;
    } else if (depth === 0 && (c === ';' || isSpace(c))) return i;
  }
  return i;
}

function replaceStatement(html, statement, value) {
  const at = html.indexOf(statement);
  if (at < 0) throw new Error(`preload statement missing: ${statement.trim()}`);
  const start = at + statement.length;
  let end = jsonValueEnd(html, start);
  while (end < html.length && isSpace(html[end])) end++;
  if (html[end] !== ';') throw new Error(`preload statement unterminated: ${statement.trim()}`);
  return html.slice(0, start) + scriptSafeJson(value) + ';' + html.slice(end + 1);
}

/** `html` with `db` and `cnt` as the values of the two preload statements. */
export function withPreloads(html, db, cnt) {
  return replaceStatement(replaceStatement(html, PRELOAD_DB, db), PRELOAD_CNT, cnt);
}

/** "lx-" + the local date + "-autonome.html". */
export function standaloneFileName(now) {
  return `lx-${localIso(now)}-autonome.html`;
}
