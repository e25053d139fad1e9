// What Chromium's print puts on paper: the page printed to an A4 PDF, read back as
// text (pdftotext, poppler-utils) with its page count, and its first page as a picture.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

/** { text, pages, corner } of the page printed on A4 with background graphics; `corner` is the RGB of the first page's top-left pixel. */
export async function printedPdf(page) {
  const dir = await mkdtemp(join(tmpdir(), 'lx-print-'));
  try {
    const file = join(dir, 'printed.pdf');
    await writeFile(file, await page.pdf({ format: 'A4', printBackground: true, preferCSSPageSize: true }));
    const text = (await run('pdftotext', ['-layout', file, '-'])).stdout;
    const info = (await run('pdfinfo', [file])).stdout;
    await run('pdftoppm', ['-r', '20', '-singlefile', '-f', '1', '-l', '1', file, join(dir, 'first')]);
    const ppm = await readFile(join(dir, 'first.ppm'));
    return { text, pages: Number(/^Pages:\s+(\d+)/m.exec(info)[1]), corner: [...pixelAt(ppm, 2, 2)] };
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// A binary PPM (P6): header "P6 w h 255" then RGB triples.
function pixelAt(ppm, x, y) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(ppm.subarray(0, 40).toString('latin1'));
  const width = Number(header[1]);
  const start = header[0].length + (y * width + x) * 3;
  return ppm.subarray(start, start + 3);
}
