// The "Apparence" page: theme, dark palette, accent hue, dashboard indicators, the
// desktop reminders, the shortcuts list and the assistant's service addresses. Every look choice is applied at
// once and saved by the theme module; the addresses are saved with their own button.
import { ACCENTS, DEFAULT_HUE, applyHue, applyPalette, currentHue, isLight, setLight } from '../frame/theme.js';
import { KPI_DEFS, readKpiSettings, saveKpiSettings } from '../dashboard/dashboard-indicators.js';
import { fill, h } from '../frame/dom.js';
import { icon } from '../frame/icons.js';
import { setDrawer, drawPage } from '../frame/drawers.js';
import { endpointsCard } from '../ai/endpoints-card.js';
import { remindersSection } from './reminders-section.js';
import { readPreference, savePreference } from '../frame/preferences.js';

const saveTheme = (value) => savePreference('lx-theme', value);

function goDark(palette) {
  setLight(false);
  saveTheme('dark');
  applyPalette(palette);
}

const THEMES = [
  { label: 'Sombre', icon: 'moon', choose: () => goDark(readPreference('lx-palette') || 'blue'), isOn: () => !isLight() },
  { label: 'Clair', icon: 'sun', choose: () => { setLight(true); saveTheme('light'); }, isOn: () => isLight() },
  { label: 'Bleu Marine', swatch: '#0C1A2E', choose: () => goDark('blue'), isOn: () => !isLight() && readPreference('lx-palette') !== 'grey' },
  { label: 'Anthracite', swatch: '#2e2e2e', choose: () => goDark('grey'), isOn: () => !isLight() && readPreference('lx-palette') === 'grey' },
];

const section = (title, ...content) => h('section', { class: 'set-section card' }, h('h3', { class: 'set-title' }, title), content);

function themeSection() {
  return section('Thème', h('div', { class: 'set-themes' }, THEMES.map((theme) => h('button', {
    type: 'button', class: `set-theme-btn${theme.isOn() ? ' on' : ''}`,
    onclick: () => { theme.choose(); renderSettings(); },
  }, theme.icon ? icon(theme.icon, 16) : h('span', { class: 'set-theme-swatch', style: { background: theme.swatch } }), theme.label))));
}

function markSwatches(hue) {
  for (const swatch of document.querySelectorAll('.set-swatch')) {
    const on = Number(swatch.dataset.hue) === hue;
    swatch.classList.toggle('on', on);
    swatch.replaceChildren(...(on ? [icon('check', 16)] : []));
  }
}

function accentSection() {
  const hue = Math.round(currentHue());
  const value = h('span', { class: 'set-hue-value' }, `${hue}°`);
  const slider = h('input', {
    type: 'range', id: 'set-hue', min: 0, max: 360, step: 1, value: String(hue),
    oninput: () => {
      const chosen = Number(slider.value);
      applyHue(chosen);
      value.textContent = `${chosen}°`;
      markSwatches(chosen);
    },
  });
  const swatches = h('div', { class: 'set-swatches' }, ACCENTS.map((accent) => h('button', {
    type: 'button', class: 'set-swatch', title: accent.name, 'aria-label': accent.name, dataset: { hue: accent.hue },
    style: { background: accent.swatch }, onclick: () => { applyHue(accent.hue); renderSettings(); },
  })));
  const node = section("Couleur d'accent", swatches,
    h('div', { class: 'set-hue' }, h('label', { for: 'set-hue' }, 'Teinte personnalisée :'), slider, value),
    h('button', { type: 'button', class: 'btn btn-o btn-sm', onclick: () => { applyHue(DEFAULT_HUE); renderSettings(); } }, 'Réinitialiser (Or par défaut)'));
  queueMicrotask(() => markSwatches(hue));
  return node;
}

function toggleIndicator(id) {
  const { visible, order } = readKpiSettings();
  const next = visible.includes(id) ? visible.filter((v) => v !== id) : [...visible, id];
  saveKpiSettings({ visible: next, order });
  drawPage('dashboard');
  renderSettings();
}

function indicatorsSection() {
  const { visible } = readKpiSettings();
  return section('Widgets du Dashboard',
    h('p', { class: 'set-line' }, 'Activez/désactivez les KPI affichés. Glissez-les sur le dashboard pour les réorganiser.'),
    h('div', { class: 'set-chips' }, KPI_DEFS.map((def) => h('button', {
      type: 'button', class: `kpi-toggle-chip${visible.includes(def.id) ? ' on' : ''}`, dataset: { kpi: def.id },
      'aria-pressed': String(visible.includes(def.id)), onclick: () => toggleIndicator(def.id),
    }, def.label))));
}

// The three main shortcuts the page lists; the keyboard help ("?") shows them all.
const MAIN_SHORTCUTS = [
  { label: 'Palette de commandes', keys: 'Ctrl/⌘ + K' },
  { label: 'Fermer les modales', keys: 'Echap' },
  { label: 'Aide raccourcis', keys: '?' },
];

function shortcutsSection() {
  return section('Raccourcis clavier', h('div', { class: 'set-shortcuts' }, MAIN_SHORTCUTS.map((s) => h('div', { class: 'set-shortcut' },
    h('span', {}, s.label), h('kbd', {}, s.keys)))));
}

export function renderSettings() {
  const body = document.querySelector('#page-settings .page-body');
  if (!body) return;
  fill(body, h('div', { class: 'set-grid' }, themeSection(), accentSection(), indicatorsSection(), remindersSection(section), shortcutsSection(),
    section('Adresses des services IA', endpointsCard())));
}

setDrawer('renderSettings', renderSettings);
