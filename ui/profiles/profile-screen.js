// The profile screen (one card per profile, "Nouveau" under the limit) and the
// sidebar profile block that leads to it.
import { h, fill, setupStep, whenComplete } from '../frame/kit.js';
import { _pfActive } from '../records/env.js';
import { PF_MAX, pfActivate, pfAll, pfOnActivate, pfOnChoose } from '../records/profiles.js';
import { pfInitials } from '../records/pin.js';
import { pinOpen } from './pin-pad.js';
import { pfModalOpen } from './profile-dialog.js';
import { pfDeleteFromScreen } from './profile-delete.js';
import { setScreenDrawing } from './screen-drawing.js';

const el = (id) => document.getElementById(id);

function build() {
  if (el('pf-screen')) return;
  document.body.append(h('div', { id: 'pf-screen', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'pf-screen-title' },
    h('div', { class: 'pf-screen-inner' },
      h('h1', { id: 'pf-screen-title', class: 'pf-screen-title' }, '⚖ Lexivo'),
      h('p', { class: 'pf-screen-sub' }, 'Sélectionnez votre profil'),
      h('div', { id: 'pf-cards', class: 'pf-cards' }))));
}

function choose(profile) {
  if (profile.pin) pinOpen(profile);
  else pfActivate(profile.id);
}

function profileCard(profile, deletable) {
  const card = h('div', {
    class: `pf-card${profile.id === _pfActive ? ' current' : ''}`, role: 'button', tabIndex: 0,
    dataset: { id: profile.id }, title: profile.name ?? '',
  },
  deletable && h('button', {
    type: 'button', class: 'pf-card-del', title: 'Supprimer ce profil', 'aria-label': 'Supprimer ce profil',
    onclick: (e) => { e.stopPropagation(); pfDeleteFromScreen(profile); },
  }, '×'),
  profile.pin && h('span', { class: 'pf-card-lock', title: 'Protégé par un code PIN' }),
  h('div', { class: 'pf-card-av', style: { background: profile.color ?? '' } }, pfInitials(profile.name)),
  h('div', { class: 'pf-card-name' }, profile.name ?? ''),
  h('div', { class: 'pf-card-role' }, profile.role ?? ''),
  profile.shared && h('div', { class: 'pf-card-shared', title: 'Dossiers communs au service, sur son serveur' }, 'Partagé'));
  card.addEventListener('click', () => choose(profile));
  card.addEventListener('keydown', (e) => {
    if (e.target === card && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      choose(profile);
    }
  });
  return card;
}

function newCard() {
  const card = h('button', { type: 'button', id: 'pf-card-new', class: 'pf-card pf-card-new' },
    h('div', { class: 'pf-card-av pf-card-plus' }, '+'),
    h('div', { class: 'pf-card-name' }, 'Nouveau'));
  card.addEventListener('click', () => pfModalOpen(null));
  return card;
}

/** Redraws the cards of the profile screen. */
export function pfRenderScreen() {
  build();
  const list = pfAll();
  fill(el('pf-cards'),
    list.map((p) => profileCard(p, list.length > 1)),
    list.length < PF_MAX && newCard());
}

export function pfShowScreen() {
  pfRenderScreen();
  el('pf-screen').classList.add('open');
}

export function pfHideScreen() {
  el('pf-screen')?.classList.remove('open');
}

setScreenDrawing({ redraw: pfRenderScreen, show: pfShowScreen });

function wireSidebarBlock() {
  const block = el('sb-pf-btn');
  if (!block) return;
  block.addEventListener('click', pfShowScreen);
  block.addEventListener('contextmenu', (e) => {
    e.preventDefault();
    const active = pfAll().find((p) => p.id === _pfActive);
    if (active) pfModalOpen(active);
  });
}

setupStep('records', 'profile screen', () => {
  build();
  pfOnChoose(pfShowScreen);
  pfOnActivate(pfHideScreen);
});
whenComplete('sidebar profile block', wireSidebarBlock);
