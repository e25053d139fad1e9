// The pieces the "Données & Export" page is made of: a labelled section with its grid
// of cards, and a card. Other exchanges (CSV, HTML export) add their cards to the
// sections by id: donnees-export-cards, donnees-import-cards.
import { h } from '../frame/kit.js';

export function dataSection(id, label, cards, { danger = false, labelIcon = null } = {}) {
  return h('section', { id, class: danger ? 'dx-section dx-danger' : 'dx-section' },
    h('h3', { class: 'dx-label' }, labelIcon, label),
    h('div', { id: `${id}-cards`, class: 'dx-grid' }, cards));
}

export function dataCard(title, text, ...content) {
  return h('div', { class: 'card dx-card' },
    h('h4', { class: 'dx-card-title' }, title),
    h('p', { class: 'dx-card-text' }, text),
    content);
}
