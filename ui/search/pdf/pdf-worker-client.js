// Talks to the PDF-reading worker, whose code is loaded with the first file.
import { startPdfWorker } from './pdf-library.js';

const FILE_TIMEOUT_MS = 60000;

let worker = null; // Promise<Worker>
let sequence = 0;
const waiting = new Map(); // request id -> { resolve, reject, timer }

function failAll(reason) {
  for (const { reject, timer } of waiting.values()) {
    clearTimeout(timer);
    reject(new Error(reason));
  }
  waiting.clear();
}

async function startWorker() {
  const started = await startPdfWorker();
  started.addEventListener('message', (event) => {
    const { lxPdf, pages, error } = event.data ?? {};
    const pending = waiting.get(lxPdf);
    if (!pending) return;
    waiting.delete(lxPdf);
    clearTimeout(pending.timer);
    if (error !== undefined) pending.reject(new Error(error));
    else pending.resolve(pages);
  });
  started.addEventListener('error', (event) => {
    event.preventDefault();
    stopWorker(`PDF reader failed: ${event.message ?? ''}`);
  });
  return started;
}

function stopWorker(reason) {
  worker?.then((started) => started.terminate(), () => {});
  worker = null;
  failAll(reason);
}

/**
 * Text of each page of the PDF given as base64 pieces (an async iterable, see
 * attachmentBase64Pieces). The worker decodes them: turning a 10 Mo file into bytes here
 * would hold the page for a few hundred milliseconds, and handing it over whole, tens.
 */
export async function readPdfText(pieces) {
  worker ??= startWorker().catch((err) => {
    worker = null;
    throw err;
  });
  const reader = await worker;
  const id = ++sequence;
  const answer = new Promise((resolve, reject) => {
    // A file that hangs the reader costs the reader, not the index: it is restarted.
    const timer = setTimeout(() => stopWorker('PDF reader timed out'), FILE_TIMEOUT_MS);
    waiting.set(id, { resolve, reject, timer });
  });
  try {
    for await (const piece of pieces) reader.postMessage({ lxPdf: id, piece });
    reader.postMessage({ lxPdf: id, end: true });
  } catch (err) {
    reader.postMessage({ lxPdf: id, drop: true });
    const pending = waiting.get(id);
    waiting.delete(id);
    clearTimeout(pending?.timer);
    answer.catch(() => {});
    throw err;
  }
  return answer;
}
