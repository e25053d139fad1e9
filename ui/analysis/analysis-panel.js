// "Analyse du dossier" of the dispute page: the invitation, the run with its
// visible pause, the result, and the hand-over to Perplexity and Copilot.
import { h, fill, icon, toast } from '../frame/kit.js';
import { copyText } from '../frame/clipboard.js';
import { keyAt, recordKey, recordOf, updateRecord } from '../records/index.js';
import { env } from '../records/env.js';
import {
  ANALYSE_TEXTS as T, ANALYSE_DELAY_MS, COPILOT_TOASTS, COPILOT_WEB_FALLBACK_MS,
  analyseToast, computeAnalyse, copilotPrompt, perplexityQuestion, perplexitySearchUrl, scoreRingGeometry,
} from './case-analysis.js';
import { outsideServices } from './outside-services.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const el = (id) => document.getElementById(id);

// The dispute on display, by its stored identity, set each time its page opens.
let shownLitKey = null;
const shownLit = () => recordOf('lit', shownLitKey);

/** An SVG element; a string content becomes its text, nodes become its children. */
function svg(tag, attrs = {}, ...content) {
  const node = document.createElementNS(SVG_NS, tag);
  for (const [name, value] of Object.entries(attrs)) node.setAttribute(name, String(value));
  node.append(...content);
  return node;
}

function scoreRing(score, band) {
  const g = scoreRingGeometry(score);
  const arc = svg('circle', {
    class: 'an-ring-arc', cx: g.cx, cy: g.cy, r: g.r, fill: 'none', stroke: band.color,
    'stroke-width': g.strokeWidth, 'stroke-dasharray': `0 ${g.dashArray.split(' ')[1]}`, transform: g.transform,
  });
  // the arc grows to its length once drawn
  requestAnimationFrame(() => requestAnimationFrame(() => arc.setAttribute('stroke-dasharray', g.dashArray)));
  return svg('svg', { class: 'an-ring', width: g.size, height: g.size, viewBox: `0 0 ${g.size} ${g.size}` },
    svg('circle', { class: 'an-ring-bg', cx: g.cx, cy: g.cy, r: g.r, fill: 'none', 'stroke-width': g.strokeWidth }),
    arc,
    svg('text', { x: g.cx, y: g.scoreY, 'text-anchor': 'middle', 'font-size': 18, 'font-weight': 900, fill: band.color }, String(score)),
    svg('text', { class: 'an-ring-total', x: g.cx, y: g.totalY, 'text-anchor': 'middle', 'font-size': 8 }, '/100'));
}

const ITEM_MARKS = { ok: '✓', warn: '⚠', danger: '●', info: 'ℹ' };

function item(kind, text) {
  return h('div', { class: `analyse-item ${kind}` }, h('span', { class: 'analyse-mark' }, ITEM_MARKS[kind]), h('span', {}, text));
}

const heading = (text) => h('h4', { class: 'analyse-h' }, text);

function resultView(r) {
  return [
    h('div', { class: 'score-ring-wrap' },
      scoreRing(r.score, r.band),
      h('div', { class: 'an-score-side' },
        h('div', { class: 'an-score-title' }, T.scoreTitle),
        h('div', { class: 'an-score-band', style: { color: r.band.color } }, r.band.label),
        h('div', { class: 'an-score-open' }, r.opened))),
    r.grounds.length
      ? [heading(T.groundsHeading), r.grounds.map((g) => h('div', { class: 'an-ground' },
        h('div', { class: 'an-ground-label' }, g.label),
        h('div', { class: 'an-ground-refs' }, g.refs.map((ref) => h('span', { class: 'fondement-tag' }, ref)))))]
      : [heading(T.noGroundsHeading), h('p', { class: 'an-none' }, T.noGrounds)],
    r.missing.length > 0 && [heading(T.missingHeading), r.missing.map((m) => item('warn', m))],
    heading(T.pointsHeading), r.points.map((p) => item(p.kind, p.text)),
    heading(T.recoHeading), item('info', r.reco),
    h('div', { class: 'analyse-ts' }, `${T.generatedPrefix}${r.ts}`),
  ];
}

/** Runs the analysis of the dispute on display after a visible pause; the last run wins. */
export function runAnalyse() {
  const lit = shownLit();
  const body = el('analyse-body');
  if (!lit || !body) return;
  fill(body, h('div', { class: 'an-progress' }, h('span', { class: 'an-spinner' }), T.inProgress));
  setTimeout(() => {
    const result = computeAnalyse(lit, new Date(env.now()));
    // the page may show another dispute by now: the result still belongs to this one
    if (shownLit() === lit) fill(body, resultView(result));
    // the score is announced once stored; a refused save keeps the former summary
    updateRecord('lit', recordKey(lit), { lastAnalyse: { ...result.summary } }).then((stored) => {
      if (stored) toast(analyseToast(result.score));
    });
  }, ANALYSE_DELAY_MS);
}

/** Opens an outside address; the host hands new-window requests to the system. */
function openOutside(url) {
  window.open(url, '_blank', 'noopener');
}

export function askPerplexity() {
  const lit = shownLit();
  if (!lit) return;
  openOutside(perplexitySearchUrl(outsideServices().perplexityBase, perplexityQuestion(lit)));
}

export async function askCopilot() {
  const lit = shownLit();
  if (!lit) return;
  const prompt = copilotPrompt(lit, new Date(env.now()));
  const copied = await copyText(prompt);
  if (!copied) console.error('[LX] copie prompt Copilot refusée');
  toast(copied ? COPILOT_TOASTS.copied : COPILOT_TOASTS.notCopied);
  const { copilotAppUrl, copilotWebUrl } = outsideServices();
  const appLink = h('a', { href: copilotAppUrl, hidden: true });
  document.body.append(appLink);
  appLink.click();
  appLink.remove();
  setTimeout(() => {
    if (document.visibilityState === 'visible') openOutside(copilotWebUrl);
  }, COPILOT_WEB_FALLBACK_MS);
}

// Controls bound once each, whether this module built them or the page did.
const bound = new WeakSet();
function bindOnce(id, handler) {
  const button = el(id);
  if (!button || bound.has(button)) return;
  bound.add(button);
  button.addEventListener('click', handler);
}

function buildPanel(container) {
  const button = (id, cls, ...content) => h('button', { type: 'button', id, class: `btn btn-sm ${cls}` }, content);
  fill(container,
    h('div', { class: 'an-head' },
      h('h3', { class: 'an-title' }, icon('brain', 16), h('span', {}, 'Analyse du dossier')),
      h('div', { class: 'an-acts' },
        button('btn-run-analyse', 'btn-g', 'Analyser le dossier'),
        button('btn-pplx', 'btn-o', icon('bolt', 13), 'Perplexity'),
        button('btn-copilot', 'btn-o', 'Copilot'))),
    h('div', { id: 'analyse-body', class: 'analyse-body' }));
  container.classList.add('card', 'an-panel');
}

/** Shows the invitation for dispute `i` (the panel `analyse-panel`, or the page's own `analyse-body`). */
export function resetAnalysePanel(i) {
  shownLitKey = keyAt('lit', i);
  const container = el('analyse-panel');
  if (!el('analyse-body') && container) buildPanel(container);
  const body = el('analyse-body');
  if (!body) return;
  bindOnce('btn-run-analyse', runAnalyse);
  bindOnce('btn-pplx', askPerplexity);
  bindOnce('btn-copilot', askCopilot);
  fill(body, h('p', { class: 'an-invite' }, T.invitation));
}
