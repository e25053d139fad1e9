// Why a text is not JSON, in French and with the line and column where it goes wrong:
// engines word (and place) their own messages differently, so the fault is found again
// with a tolerant scanner once JSON.parse has refused the text. No DOM.
import { visit, ParseErrorCode } from 'jsonc-parser';

const FAULTS = Object.freeze({
  [ParseErrorCode.InvalidSymbol]: 'caractère inattendu',
  [ParseErrorCode.InvalidNumberFormat]: 'nombre mal formé',
  [ParseErrorCode.PropertyNameExpected]: 'nom de champ attendu (entre guillemets)',
  [ParseErrorCode.ValueExpected]: 'valeur attendue',
  [ParseErrorCode.ColonExpected]: '« : » attendu',
  [ParseErrorCode.CommaExpected]: '« , » attendue',
  [ParseErrorCode.CloseBraceExpected]: '« } » attendue',
  [ParseErrorCode.CloseBracketExpected]: '« ] » attendu',
  [ParseErrorCode.EndOfFileExpected]: 'texte en trop après la fin des données',
  [ParseErrorCode.InvalidCommentToken]: 'commentaire non permis',
  [ParseErrorCode.UnexpectedEndOfComment]: 'commentaire non terminé',
  [ParseErrorCode.UnexpectedEndOfString]: 'texte entre guillemets non terminé',
  [ParseErrorCode.UnexpectedEndOfNumber]: 'nombre incomplet',
  [ParseErrorCode.InvalidUnicode]: 'séquence \\u invalide',
  [ParseErrorCode.InvalidEscapeCharacter]: 'séquence d’échappement invalide',
  [ParseErrorCode.InvalidCharacter]: 'caractère de contrôle dans un texte',
});

const STRICT = Object.freeze({ disallowComments: true, allowTrailingComma: false, allowEmptyContent: false });

/** The French account of the first fault of `text` ("… à la ligne 3, colonne 14"). */
export function jsonFault(text) {
  let first = null;
  visit(text, {
    onError: (code, offset, length, line, character) => { first ??= { code, line: line + 1, column: character + 1 }; },
  }, STRICT);
  if (!first) return "le texte n'est pas du JSON";
  return `${FAULTS[first.code] ?? 'erreur de syntaxe'} à la ligne ${first.line}, colonne ${first.column}`;
}

/** JSON.parse of `text`; a text that is not JSON throws a SyntaxError whose message is jsonFault's. */
export function parseJson(text) {
  try {
    return JSON.parse(text);
  } catch (err) {
    if (!(err instanceof SyntaxError)) throw err;
    throw new SyntaxError(jsonFault(text));
  }
}
