// What a JSON import may hold before anything is replaced: limits far beyond what a
// legal department keeps, so that a file that could stop the page or fill its memory
// is refused with a French message instead. The text is looked over without recursion,
// in steps a page can pause between, before JSON.parse ever sees it. No DOM.

export const IMPORT_LIMITS = Object.freeze({
  /** Records of one kind (companies, contracts, disputes, consultations). */
  recordsPerKind: 100_000,
  /** Elements of any one list or members of any one object in the file. */
  listItems: 1_000_000,
  /** Lists and objects inside one another. */
  depth: 64,
  /** Characters of one text (an attachment's data URL aside). */
  fieldChars: 1_000_000,
  /** Bytes of the file's text, the attachments' bytes read apart by the host aside. */
  textBytes: 200 * 1024 * 1024,
});

const KIND_NAMES = Object.freeze({ soc: 'sociétés', ctr: 'contrats', lit: 'litiges', cons: 'consultations' });
const number = (n) => n.toLocaleString('fr-FR').replace(/\u202f|\u00a0/g, ' ');
const REFUSED = " : fichier refusé, vos données sont inchangées.";
const at = ({ line, column }) => `à la ligne ${number(line)}, colonne ${number(column)}`;

export const LIMIT_TEXTS = Object.freeze({
  tooLarge: (bytes) => `Fichier trop volumineux (plus de ${number(Math.round(bytes / 1024 / 1024))} Mo hors pièces jointes)${REFUSED}`,
  tooDeep: (depth, where) => `Imbrication trop profonde (plus de ${number(depth)} niveaux) ${at(where)}${REFUSED}`,
  tooManyItems: (items, where) => `Liste trop longue (plus de ${number(items)} éléments) ${at(where)}${REFUSED}`,
  tooLong: (chars, where) => `Texte trop long (plus de ${number(chars)} caractères) ${at(where)}${REFUSED}`,
  tooManyRows: (limit) => `Trop de lignes (plus de ${number(limit)})${REFUSED}`,
  tooManyRecords: (kind, count, limit) => `Trop de ${KIND_NAMES[kind]} : ${number(count)} (au plus ${number(limit)})${REFUSED}`,
});

/** An import refused before anything changed; its message is the French text to show. */
export class ImportRefused extends Error {}

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const DATA_URL = 'data:';
const STEP_CHARS = 2 * 1024 * 1024;

/**
 * Looks `text` over for the limits; yields the share looked at so far (0 to 1) every few
 * megabytes and returns the French message of the first limit passed, or null. Anything
 * that is not JSON is left to JSON.parse: this only counts what it could hold.
 */
export function* shapeProblem(text, limits = IMPORT_LIMITS) {
  const itemsAt = [];
  let depth = 0;
  let line = 1;
  let lineStart = 0;
  let inText = false;
  let textStart = 0;
  const where = (i) => ({ line, column: i - lineStart + 1 });
  let i = 0;
  while (i < text.length) {
    // one plain loop over each step's characters: the walk is the cost of an import's check
    for (const end = Math.min(text.length, i + STEP_CHARS); i < end; i++) {
      const code = text.charCodeAt(i);
      if (inText) {
        if (code === BACKSLASH) {
          i++;
        } else if (code === QUOTE) {
          inText = false;
          if (i - textStart - 1 > limits.fieldChars && !text.startsWith(DATA_URL, textStart + 1)) {
            return LIMIT_TEXTS.tooLong(limits.fieldChars, where(textStart));
          }
        }
        continue;
      }
      switch (code) {
        case QUOTE:
          inText = true;
          textStart = i;
          break;
        case 0x5b: // [
        case 0x7b: // {
          depth += 1;
          if (depth > limits.depth) return LIMIT_TEXTS.tooDeep(limits.depth, where(i));
          itemsAt[depth] = 1;
          break;
        case 0x5d: // ]
        case 0x7d: // }
          depth -= 1;
          break;
        case 0x2c: // ,
          itemsAt[depth] += 1;
          if (itemsAt[depth] > limits.listItems) return LIMIT_TEXTS.tooManyItems(limits.listItems, where(i));
          break;
        case 0x0a: // line feed
          line += 1;
          lineStart = i + 1;
          break;
        default:
      }
    }
    if (i < text.length) yield i / text.length;
  }
  return null;
}

/** The message for `count` records of `kind` ("soc", "ctr", "lit", "cons") past the limit, or null. */
export const recordLimitProblem = (kind, count, limits = IMPORT_LIMITS) => (
  count > limits.recordsPerKind ? LIMIT_TEXTS.tooManyRecords(kind, count, limits.recordsPerKind) : null);

/** The message for a backup holding more records of a kind than the limit, or null. */
export function recordCountProblem(db, limits = IMPORT_LIMITS) {
  for (const kind of Object.keys(KIND_NAMES)) {
    const problem = recordLimitProblem(kind, Array.isArray(db?.[kind]) ? db[kind].length : 0, limits);
    if (problem) return problem;
  }
  return null;
}
