// Reading an import file: bytes to text (see text-bytes.js), text to
// column names and rows. Quoted values may hold the separator, double quotes and
// line breaks. Never throws: a file that cannot be read gives { error } in French.
// No DOM.

import { LIMIT_TEXTS } from '../import-limits.js';
import { decodeTextBytes } from '../text-bytes.js';

export const READ_TEXTS = Object.freeze({
  binary: "Ce fichier n'est pas un texte CSV (fichier binaire, par exemple un classeur .xlsx). Enregistrez-le au format CSV puis importez-le.",
  unterminated: (line) => `Guillemet non fermé à partir de la ligne ${line} : le fichier n'a pas été importé. Vérifiez les guillemets de cette ligne.`,
  failed: (message) => `Erreur : ${message}`,
});

/** The file's text and the encoding it was read in, or { error } for a binary file. */
export function decodeCsvBytes(bytes) {
  try {
    const decoded = decodeTextBytes(bytes);
    return decoded.text.includes('\0') ? { error: READ_TEXTS.binary } : decoded;
  } catch (err) {
    return { error: READ_TEXTS.failed(err?.message ?? String(err)) };
  }
}

/** The separator the header line names: tab, else ";", else ",". */
export function separatorOf(headerLine) {
  if (headerLine.includes('\t')) return '\t';
  if (headerLine.includes(';')) return ';';
  return ',';
}

const LF = 10;
const QUOTE = 34;
const isBlank = (code, sep) => code === 32 || code === 0xFEFF || code === 0xA0 || (code === 9 && sep !== 9);

// An unquoted value loses its surrounding white space, then one double quote at each end.
function plainValue(raw) {
  let v = raw.trim();
  if (v.startsWith('"')) v = v.slice(1);
  if (v.endsWith('"')) v = v.slice(0, -1);
  return v;
}

/**
 * The records of `text` (line breaks already LF), one at a time:
 * { cells, line, end } with the line number where the record starts and the offset after
 * it, or a last { error } for a quote that never closes.
 */
export function* csvRecords(text, sep) {
  const sepCode = sep.charCodeAt(0);
  const n = text.length;
  let i = 0;
  let line = 1;
  while (i < n) {
    const startLine = line;
    const cells = [];
    for (;;) {
      let j = i;
      while (j < n && isBlank(text.charCodeAt(j), sepCode)) j++;
      let value = '';
      let k = i;
      if (j < n && text.charCodeAt(j) === QUOTE) {
        k = j + 1;
        for (;;) {
          const q = text.indexOf('"', k);
          if (q < 0) {
            yield { error: READ_TEXTS.unterminated(startLine) };
            return;
          }
          const part = text.slice(k, q);
          for (let p = part.indexOf('\n'); p >= 0; p = part.indexOf('\n', p + 1)) line++;
          value += part;
          if (text.charCodeAt(q + 1) === QUOTE) {
            value += '"';
            k = q + 2;
          } else {
            k = q + 1;
            break;
          }
        }
      }
      // Up to the next separator or line end; after a closing quote, whatever follows is kept.
      let e = k;
      while (e < n) {
        const code = text.charCodeAt(e);
        if (code === sepCode || code === LF) break;
        e++;
      }
      cells.push(k === i ? plainValue(text.slice(i, e)) : (value + text.slice(k, e)).trim());
      i = e;
      if (i < n && text.charCodeAt(i) === sepCode) {
        i++;
        continue;
      }
      if (i < n) {
        i++;
        line++;
      }
      break;
    }
    if (cells.length > 1 || cells[0] !== '') yield { cells, line: startLine, end: i };
  }
}

const normalizeBreaks = (text) => String(text ?? '').replace(/\r\n?/g, '\n');

function firstLine(text) {
  const lines = text.split('\n', 64);
  return lines.find((l) => l.trim() !== '') ?? '';
}

const RECORDS_PER_STEP = 2000;

// Reads the whole text, yielding the share read so far every few thousand records;
// returns what parseCSV returns, or { error } past `maxRows` data lines.
function* reading(input, maxRows = Infinity) {
  const text = normalizeBreaks(input);
  const sep = separatorOf(firstLine(text));
  let names = null;
  const rows = [];
  const ragged = [];
  const lines = [];
  let count = 0;
  for (const record of csvRecords(text, sep)) {
    if (record.error) return { error: record.error };
    if (!names) {
      names = record.cells;
      continue;
    }
    if (rows.length >= maxRows) return { error: LIMIT_TEXTS.tooManyRows(maxRows) };
    if (record.cells.length !== names.length) ragged.push(record.line);
    rows.push(Object.fromEntries(names.map((name, c) => [name, record.cells[c] ?? ''])));
    lines.push(record.line);
    if (++count % RECORDS_PER_STEP === 0) yield record.end / text.length;
  }
  return names && rows.length ? { names, rows, lines, ragged, separator: sep } : null;
}

const failure = (err) => ({ error: READ_TEXTS.failed(err?.message ?? String(err)) });

/**
 * Column names and rows as name/value objects, `lines` the file line of each row; `ragged`
 * lists the lines whose number of values differs from the names'. null when fewer than two non-empty lines; { error }
 * when the text cannot be read.
 */
export function parseCSV(input) {
  try {
    const steps = reading(input);
    for (;;) {
      const step = steps.next();
      if (step.done) return step.value;
    }
  } catch (err) {
    return failure(err);
  }
}

const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));

/**
 * parseCSV in steps, giving the page its turn between them; `onProgress(share)` hears
 * the share of the text read so far (0 to 1). A file of more data lines than `maxRows`
 * gives { error }.
 */
export async function parseCsvInSteps(input, onProgress = () => {}, { maxRows = Infinity } = {}) {
  try {
    const steps = reading(input, maxRows);
    for (;;) {
      const step = steps.next();
      if (step.done) return step.value;
      onProgress(step.value);
      await nextTurn();
    }
  } catch (err) {
    return failure(err);
  }
}
