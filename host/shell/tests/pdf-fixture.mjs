// Valid one-page PDF files of an exact size: the page says `label`, and an unreferenced
// stream of random bytes pads the file (random so that no two files are alike).
import { randomBytes } from 'node:crypto';

function assemble(label, padding) {
  const objects = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>',
  ];
  const text = `BT /F1 28 Tf 72 760 Td (${label}) Tj ET`;
  objects.push(`<< /Length ${text.length} >>\nstream\n${text}\nendstream`);
  objects.push('<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>');
  const parts = [Buffer.from('%PDF-1.4\n%\xe2\xe3\xcf\xd3\n', 'latin1')];
  let offset = parts[0].length;
  const offsets = [];
  const add = (buffer) => { parts.push(buffer); offset += buffer.length; };
  objects.forEach((body, i) => {
    offsets.push(offset);
    add(Buffer.from(`${i + 1} 0 obj\n${body}\nendobj\n`, 'latin1'));
  });
  offsets.push(offset);
  add(Buffer.from(`6 0 obj\n<< /Length ${padding.length} >>\nstream\n`, 'latin1'));
  add(padding);
  add(Buffer.from('\nendstream\nendobj\n', 'latin1'));
  const xref = [`xref\n0 ${offsets.length + 1}\n0000000000 65535 f \n`,
    ...offsets.map((at) => `${String(at).padStart(10, '0')} 00000 n \n`),
    `trailer\n<< /Size ${offsets.length + 1} /Root 1 0 R >>\nstartxref\n${offset}\n%%EOF\n`].join('');
  add(Buffer.from(xref, 'latin1'));
  return Buffer.concat(parts);
}

export function makePdf(size, label) {
  const overhead = assemble(label, Buffer.alloc(0)).length;
  // The padding's length is written in the file, so its digits count too.
  let padding = size - overhead;
  while (assemble(label, Buffer.alloc(Math.max(padding, 0))).length > size) padding -= 1;
  if (padding < 0) throw new Error(`a PDF cannot be as small as ${size} bytes`);
  const pdf = assemble(label, randomBytes(padding));
  if (pdf.length !== size) throw new Error(`made ${pdf.length} bytes instead of ${size}`);
  return pdf;
}
