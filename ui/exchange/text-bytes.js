// The text of an imported file, whatever program saved it: UTF-8, UTF-16 (with or
// without a byte-order mark) or, failing those, the Windows code page that spreadsheet
// and text editors on Windows still write. No DOM.

const UTF16_PROBE_BYTES = 400;

// Without a byte-order mark, UTF-16 text shows as a zero byte in every other place.
function utf16WithoutMark(bytes) {
  const probe = bytes.subarray(0, Math.min(bytes.length, UTF16_PROBE_BYTES));
  let evenZeros = 0;
  let oddZeros = 0;
  for (let i = 0; i < probe.length; i++) if (probe[i] === 0) (i % 2 ? oddZeros++ : evenZeros++);
  const half = probe.length / 2;
  if (oddZeros > half * 0.4 && evenZeros === 0) return 'utf-16le';
  if (evenZeros > half * 0.4 && oddZeros === 0) return 'utf-16be';
  return null;
}

// The Windows code page differs from Latin-1 only in 0x80-0x9F; decoded by hand, since
// not every engine's decoder tells the two apart.
const CP1252_HIGH = '€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ';

function decodeWindows1252(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    const chunk = bytes.subarray(i, i + 8192);
    text += String.fromCharCode(...chunk.map((b) => b)).replace(/[\x80-\x9F]/g, (c) => CP1252_HIGH[c.charCodeAt(0) - 0x80]);
  }
  return text;
}

// The encoding a byte-order mark or the pattern of zero bytes names, or null.
function markedEncoding(bytes) {
  if (bytes[0] === 0xFF && bytes[1] === 0xFE) return 'utf-16le';
  if (bytes[0] === 0xFE && bytes[1] === 0xFF) return 'utf-16be';
  return utf16WithoutMark(bytes);
}

/** `{ text, encoding }` of a file's bytes (a UTF-8 byte-order mark is dropped). */
export function decodeTextBytes(bytes) {
  const marked = markedEncoding(bytes);
  if (marked) return { text: new TextDecoder(marked).decode(bytes), encoding: marked };
  try {
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), encoding: 'utf-8' };
  } catch {
    return { text: decodeWindows1252(bytes), encoding: 'windows-1252' };
  }
}
