// The status line under an import's drop area: a result (ok, warn, err) or a progress
// bar while a file is read, one at a time.
import { h } from '../frame/kit.js';

export const resultArea = (id) => h('div', { id, class: 'dx-result', role: 'status', 'aria-live': 'polite', hidden: true });

export function showResult(id, kind, ...content) {
  const area = document.getElementById(id);
  if (!area) return;
  area.className = `dx-result dx-result-${kind}`;
  area.hidden = false;
  area.replaceChildren(...content);
}

/** `text` with a bar filled to `share` (0 to 1), or moving while the share is not known. */
export function showProgress(id, text, share) {
  showResult(id, 'busy', h('span', {}, text), h('progress', { class: 'dx-progress', max: 1, value: share ?? null }));
}

export function hideResult(id) {
  const area = document.getElementById(id);
  if (area) area.hidden = true;
}
