// Taking PDF files in: the drop areas (with their hidden file input) and the
// reading of accepted files into attachment items.
import { toast } from '../frame/kit.js';
import { env } from '../records/env.js';
import { checkPdfFiles, makeAttachmentItem, readErrorText } from './attachment-rules.js';

function readAsDataUrl(file) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

/**
 * Checks the files in the order given (refusals toasted one by one), reads the
 * accepted ones all at once and calls `callback` once with the items, in the
 * order the reads finished, when at least one was read.
 */
export function processPdfFiles(files, callback) {
  const { accepted, refusals } = checkPdfFiles([...files]);
  for (const message of refusals) toast(message, 'err');
  if (!accepted.length) return Promise.resolve();
  const items = [];
  return Promise.all(accepted.map((file) => readAsDataUrl(file).then(
    (dataUrl) => { items.push(makeAttachmentItem(file, dataUrl, new Date(env.now()))); },
    (err) => {
      console.error('[LX] lecture PDF', file.name, err);
      toast(readErrorText(file.name), 'err');
    },
  ))).then(() => {
    if (items.length) callback(items);
  });
}

/**
 * Wires a drop area and the invisible file input covering it: dragging over
 * highlights it, a drop or a choice hands the files on; the input is emptied
 * after a choice so the same file can be chosen again.
 */
export function setupDropzone(zone, input, onFiles) {
  zone.addEventListener('dragover', (e) => {
    e.preventDefault();
    zone.classList.add('dragover');
  });
  zone.addEventListener('dragleave', () => zone.classList.remove('dragover'));
  zone.addEventListener('drop', (e) => {
    e.preventDefault();
    zone.classList.remove('dragover');
    const files = e.dataTransfer?.files;
    if (files?.length) onFiles(files);
  });
  input.addEventListener('change', () => {
    const files = [...(input.files ?? [])];
    input.value = '';
    if (files.length) onFiles(files);
  });
}
