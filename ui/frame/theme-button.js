// The sidebar's theme button: toggles the light theme and shows a moon in the
// dark theme, a sun in the light one, whatever changed the theme.
import { icon } from './icons.js';
import { isLight, setLight } from './theme.js';

function showThemeIcon(btn) {
  const wanted = isLight() ? 'sun' : 'moon';
  if (!btn.querySelector(`.ic-${wanted}`)) btn.replaceChildren(icon(wanted, 15));
}

export function wireThemeButton() {
  const btn = document.getElementById('theme-btn');
  if (!btn) return;
  btn.addEventListener('click', () => setLight(!isLight()));
  new MutationObserver(() => showThemeIcon(btn)).observe(document.body, { attributes: true, attributeFilter: ['class'] });
  showThemeIcon(btn);
}
