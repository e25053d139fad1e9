// "Aide à l'import avec l'IA": three tiles of ready-written prompts for an outside chat
// assistant, each with its tabs, its prompt box and a copy button.
import { h, icon, toast } from '../../frame/kit.js';
import { dataSection } from '../data-cards.js';
import { copyText } from '../../frame/clipboard.js';
import { JSON_PROMPTS } from './json-prompts.js';
import { CSV_PROMPTS, EXCEL_PROMPTS } from './csv-prompts.js';

const COPIED_SHOWN_MS = 2000;
const COPIED = 'Prompt copié dans le presse-papiers';
const COPY_REFUSED = 'Copie refusée par le système : le prompt est sélectionné, copiez-le avec Ctrl+C.';

const TABS = [['soc', 'Sociétés'], ['ctr', 'Contrats'], ['lit', 'Litiges']];

const TILES = [
  { id: 'ai-prompt', tabClass: 'ai-prompt-tab', tone: 'gold', title: 'Convertir Excel → JSON', prompts: JSON_PROMPTS, tabs: [...TABS, ['all', 'Tout en un']],
    text: 'Copiez le prompt, collez-le dans ChatGPT ou Claude avec votre fichier Excel, récupérez un JSON et importez-le ci-dessus.' },
  { id: 'ai-csv-prompt', tabClass: 'ai-csv-tab', tone: 'info', title: 'Reformater un CSV', prompts: CSV_PROMPTS, tabs: TABS,
    text: "Votre CSV n'est pas au bon format ? L'IA le transforme en CSV importable directement." },
  { id: 'ai-xls-prompt', tabClass: 'ai-xls-tab', tone: 'success', title: 'Convertir Excel → CSV', prompts: EXCEL_PROMPTS, tabs: TABS,
    text: 'Vous avez un fichier .xlsx ? L\'IA extrait les données et génère un CSV prêt à importer.' },
];

const HOW_TO = ['1. Copiez le prompt adapté (JSON ou CSV)', '2. Ouvrez ChatGPT ou Claude', '3. Collez le prompt et uploadez votre fichier',
  '4. Récupérez les données converties', '5. Importez-les ici'];

function selectContents(node) {
  node.focus();
  const range = document.createRange();
  range.selectNodeContents(node);
  const selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}

function promptTile(tile) {
  let active = tile.tabs[0][0];
  const box = h('pre', { id: `${tile.id}-box`, class: 'ai-prompt-text', tabIndex: 0 }, tile.prompts[active]);
  const copied = h('span', { id: `${tile.id}-copied`, class: 'ai-copied', 'aria-live': 'polite' }, icon('check', 14), 'Copié !');
  let hideTimer = null;
  const tabs = tile.tabs.map(([key, label]) => h('button', {
    type: 'button', class: `ai-tab ${tile.tabClass}${key === active ? ' active' : ''}`, 'data-prompt': key,
    onclick: (e) => {
      active = key;
      for (const tab of tabs) tab.classList.toggle('active', tab === e.currentTarget);
      box.textContent = tile.prompts[key];
      box.scrollTop = 0;
    },
  }, label));
  async function copy() {
    if (!(await copyText(tile.prompts[active]))) {
      selectContents(box);
      toast(COPY_REFUSED, 'err');
      return;
    }
    copied.classList.add('show');
    clearTimeout(hideTimer);
    hideTimer = setTimeout(() => copied.classList.remove('show'), COPIED_SHOWN_MS);
    toast(COPIED);
  }
  return h('div', { class: `card ai-tile ai-tile-${tile.tone}` },
    h('h4', { class: 'ai-tile-title' }, icon('sparkle', 16), tile.title),
    h('p', { class: 'ai-tile-text' }, tile.text),
    h('div', { class: 'ai-tabs', role: 'tablist' }, tabs),
    box,
    h('div', { class: 'ai-copy-row' },
      h('button', { type: 'button', id: `${tile.id}-copy`, class: 'btn btn-sm btn-o', onclick: copy }, icon('copy', 14), 'Copier le prompt'),
      copied));
}

export function promptSection() {
  const section = dataSection('donnees-ai', "Aide à l'import avec l'IA", []);
  const grid = section.querySelector('.dx-grid');
  grid.className = 'ai-tiles';
  grid.append(...TILES.map(promptTile));
  section.append(h('div', { class: 'ai-howto' }, h('span', { class: 'ai-howto-lead' }, "Mode d'emploi :"), HOW_TO.join(' · ')));
  return section;
}
