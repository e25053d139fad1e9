// The one piece of markdown the chat reads: parts between double asterisks are bold.

/** Splits `text` into [{ text, bold }]; an unpaired "**" stays as written. */
export function splitBold(text) {
  const parts = [];
  const pattern = /\*\*([\s\S]+?)\*\*/g;
  let from = 0;
  for (const match of String(text).matchAll(pattern)) {
    if (match.index > from) parts.push({ text: text.slice(from, match.index), bold: false });
    parts.push({ text: match[1], bold: true });
    from = match.index + match[0].length;
  }
  if (from < text.length) parts.push({ text: text.slice(from), bold: false });
  return parts;
}
