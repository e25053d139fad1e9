// Two line icons the disputes page needs beyond the kit's set, drawn the
// kit's way (same grid, stroke and classes).
import { icon } from '../frame/kit.js';

const PATHS = {
  link: '<path d="M10 13a5 5 0 0 0 7.5.5l3-3a5 5 0 0 0-7-7l-1.7 1.7"/><path d="M14 11a5 5 0 0 0-7.5-.5l-3 3a5 5 0 0 0 7 7l1.7-1.7"/>',
  mapPin: '<path d="M20 10c0 6-8 12-8 12s-8-6-8-12a8 8 0 0 1 16 0z"/><circle cx="12" cy="10" r="3"/>',
};

export function litIcon(name, size = 14) {
  const svg = icon('pin', size);
  svg.innerHTML = PATHS[name];
  svg.classList.replace('ic-pin', `ic-${name}`);
  return svg;
}
