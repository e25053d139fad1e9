// A drop area for one file: a click (or Enter/Space) opens the chooser of its hidden
// input, dragging over it highlights it, dropping or choosing hands over the first file.
import { h, icon } from '../frame/kit.js';

/**
 * `onFile(file, how)` hears the first file dropped (how "drop") or chosen ("choice").
 * With `emptyAfterChoice` the input is emptied, so the same file can be chosen again.
 */
export function dropArea({ id, inputId, accept, text, ariaLabel, onFile, emptyAfterChoice }) {
  const input = h('input', { type: 'file', id: inputId, accept, class: 'dx-file-input', tabIndex: -1, 'aria-hidden': 'true' });
  const zone = h('div', { id, class: 'drop-area dx-drop', role: 'button', tabIndex: 0, 'aria-label': ariaLabel },
    h('span', { class: 'dx-drop-ic' }, icon('folder', 30)),
    h('div', { class: 'dx-drop-text' }, text),
    h('div', { class: 'dx-drop-hint' }, 'ou cliquez pour parcourir'),
    input);
  zone.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' && e.key !== ' ') return;
    e.preventDefault();
    input.click();
  });
  // Entering and leaving nested elements are counted, so the highlight stays until
  // the pointer leaves the area itself.
  let depth = 0;
  zone.addEventListener('click', (e) => { if (e.target !== input) input.click(); });
  zone.addEventListener('dragenter', (e) => {
    e.preventDefault();
    depth += 1;
    zone.classList.add('drag-active');
  });
  zone.addEventListener('dragover', (e) => e.preventDefault());
  zone.addEventListener('dragleave', () => {
    depth = Math.max(0, depth - 1);
    if (!depth) zone.classList.remove('drag-active');
  });
  zone.addEventListener('drop', (e) => {
    e.preventDefault();
    depth = 0;
    zone.classList.remove('drag-active');
    const file = e.dataTransfer?.files?.[0];
    if (file) onFile(file, 'drop');
  });
  input.addEventListener('change', () => {
    const file = input.files?.[0];
    if (emptyAfterChoice) input.value = '';
    if (file) onFile(file, 'choice');
  });
  return zone;
}
