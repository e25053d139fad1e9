// Look settings shared by every profile: accent hue, dark palette, light theme.
import { readPreference, savePreference } from './preferences.js';

export const ACCENTS = [
  { name: 'Or (défaut)', hue: 43, swatch: '#c9a84c' },
  { name: 'Indigo', hue: 230, swatch: '#5b6abf' },
  { name: 'Émeraude', hue: 160, swatch: '#34a07e' },
  { name: 'Rose', hue: 340, swatch: '#c44466' },
  { name: 'Cyan', hue: 190, swatch: '#2098a8' },
  { name: 'Violet', hue: 270, swatch: '#8844cc' },
  { name: 'Corail', hue: 15, swatch: '#d05540' },
  { name: 'Forêt', hue: 145, swatch: '#2e8b57' },
];

export const PALETTES = {
  blue: { '--navy': '#08111F', '--navy2': '#0C1A2E', '--card': '#0F2040', '--card2': '#132847', '--border': '#1D3557', '--border2': '#2A4A72', '--text2': '#8CA9CB', '--text3': '#7493B6' },
  grey: { '--navy': '#1a1a1a', '--navy2': '#242424', '--card': '#2e2e2e', '--card2': '#383838', '--border': '#3a3a3a', '--border2': '#484848', '--text2': '#c1c1c1', '--text3': '#a3a3a3' },
};

export const DEFAULT_HUE = 43;
let hue = DEFAULT_HUE;


/** Sets the accent from a hue (dark theme only: the light theme keeps its own accent) and saves it. */
export function applyHue(value) {
  hue = Number(value);
  const root = document.documentElement.style;
  root.setProperty('--gold', `hsl(${hue}, 55%, 54%)`);
  root.setProperty('--gold2', `hsl(${hue}, 60%, 65%)`);
  savePreference('lx-hue', hue);
}

export const currentHue = () => hue;

/** Writes the tokens of a dark palette ("blue", or "grey" for any other name) and saves the choice. */
export function applyPalette(name) {
  const chosen = name === 'blue' ? 'blue' : 'grey';
  for (const [token, value] of Object.entries(PALETTES[chosen])) document.documentElement.style.setProperty(token, value);
  savePreference('lx-palette', chosen);
}

export const isLight = () => document.body.classList.contains('light');

/** Puts the light theme on or off; the saved `lx-theme` is the settings page's business. */
export function setLight(on) {
  document.body.classList.toggle('light', on);
}

/** Saved hue, read while the script runs (43 when missing or unreadable). */
export function applySavedHue() {
  const stored = Number.parseInt(readPreference('lx-hue') ?? '', 10);
  applyHue(Number.isFinite(stored) && stored >= 0 && stored <= 360 ? stored : DEFAULT_HUE);
}

/** Saved palette and theme, applied once the page has fully loaded. */
export function applySavedLook() {
  applyPalette(readPreference('lx-palette') || 'blue');
  if (readPreference('lx-theme') === 'light') setLight(true);
}
