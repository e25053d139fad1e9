// The attachment viewer: the file's pages drawn by pdf.js under controls of our own
// (pages, zoom, search in the text), in a layer over the window with "Télécharger"
// and "✕ Fermer". pdf.js is loaded when the first file is shown.
import { h, icon, layerClosed, layerOpened } from '../../frame/kit.js';
import { pdfDisplay, startPdfWorker } from '../../search/pdf/pdf-library.js';
import { ATTACHMENT_TEXTS } from '../attachment-rules.js';
import {
  VIEWER_TEXTS, clampPage, findMatches, firstMatchFrom, fitWidthScale, joinItems, matchLabel, parseZoom,
  stepMatch, unreadableText, zoomIn, zoomLabel, zoomOut,
} from './viewer-logic.js';
import { PdfPages } from './pdf-pages.js';

const MAX_OPENING_SCALE = 1.5; // a wide window does not open a page at twice its size
const SEARCH_PAUSE_MS = 250;

const button = (cls, label, text, onclick) =>
  h('button', { type: 'button', class: `btn btn-sm btn-o ${cls}`, title: label, 'aria-label': label, onclick }, text);

// The controls, idle until the file is open: { bar, parts }.
function controls(actions) {
  const pageInput = h('input', { class: 'inp pdf-viewer-page', type: 'text', inputmode: 'numeric', 'aria-label': VIEWER_TEXTS.page, value: '1' });
  const pageCount = h('span', { class: 'pdf-viewer-count' });
  const zoomInput = h('input', { class: 'inp pdf-viewer-zoom', type: 'text', 'aria-label': VIEWER_TEXTS.zoom, value: zoomLabel(1) });
  const searchInput = h('input', { class: 'inp pdf-viewer-search', type: 'search', placeholder: VIEWER_TEXTS.search, 'aria-label': VIEWER_TEXTS.search });
  const matchText = h('span', { class: 'pdf-viewer-matches', role: 'status' });
  const bar = h('div', { class: 'pdf-viewer-tools', hidden: true },
    h('div', { class: 'pdf-viewer-group' },
      button('pdf-viewer-prev', VIEWER_TEXTS.previous, '‹', actions.previousPage),
      h('label', { class: 'pdf-viewer-pageof' }, VIEWER_TEXTS.page, pageInput, pageCount),
      button('pdf-viewer-next', VIEWER_TEXTS.next, '›', actions.nextPage)),
    h('div', { class: 'pdf-viewer-group' },
      button('pdf-viewer-zoom-out', VIEWER_TEXTS.zoomOut, '−', actions.zoomOut),
      zoomInput,
      button('pdf-viewer-zoom-in', VIEWER_TEXTS.zoomIn, '+', actions.zoomIn),
      button('pdf-viewer-fit', VIEWER_TEXTS.fitWidth, VIEWER_TEXTS.fitWidth, actions.fitWidth)),
    h('div', { class: 'pdf-viewer-group pdf-viewer-find' },
      icon('search', 14), searchInput,
      button('pdf-viewer-match-prev', VIEWER_TEXTS.previousMatch, '‹', () => actions.stepMatch(-1)),
      button('pdf-viewer-match-next', VIEWER_TEXTS.nextMatch, '›', () => actions.stepMatch(1)),
      matchText));
  return { bar, pageInput, pageCount, zoomInput, searchInput, matchText };
}

/** Reads and draws the file `bytes` in `body`; the controls in `ui` drive it. Returns close(). */
function openDocument(bytes, body, ui) {
  let closed = false;
  let worker = null;
  let task = null;
  let pages = null;
  let fitting = true;
  let texts = null; // Promise<[{ items, text, starts }]>, read on the first search
  let read = [];
  let matches = [];
  let current = -1;
  let searchTimer = 0;
  const resize = new ResizeObserver(() => {
    if (pages && fitting) pages.setScale(openingScale(Infinity));
    else pages?.schedule();
  });

  const openingScale = (cap) => Math.min(cap, fitWidthScale(pages.pageWidth(), pages.room()));
  const setScale = (scale, fit = false) => {
    fitting = fit;
    pages.setScale(scale);
    ui.zoomInput.value = zoomLabel(scale);
  };
  const goTo = (n) => {
    const page = clampPage(n, pages.count);
    if (page) pages.show(page);
    ui.pageInput.value = String(page ?? pages.page());
  };

  async function pageTexts() {
    texts ??= (async () => {
      const all = [];
      for (let n = 1; n <= pages.count && !closed; n++) {
        const content = await (await pages.proxy(n)).getTextContent();
        all.push({ items: content.items, ...joinItems(content.items) });
      }
      return all;
    })();
    return texts;
  }

  async function showCurrent() {
    ui.matchText.textContent = matchLabel(current, matches.length);
    pages.setMarks(matches, current, (n) => read[n - 1] ?? null);
    if (current >= 0) await pages.showMatch(matches[current]);
  }

  async function search() {
    const query = ui.searchInput.value;
    if (!query.trim()) {
      matches = [];
      current = -1;
      ui.matchText.textContent = '';
      pages.setMarks([], -1, () => null);
      return;
    }
    ui.matchText.textContent = VIEWER_TEXTS.searching;
    read = await pageTexts();
    if (closed || query !== ui.searchInput.value) return;
    matches = findMatches(read.map((page) => page.text), query);
    current = matches.length ? firstMatchFrom(matches, pages.page()) : -1;
    await showCurrent();
  }

  const actions = {
    previousPage: () => goTo(pages.page() - 1),
    nextPage: () => goTo(pages.page() + 1),
    zoomIn: () => setScale(zoomIn(pages.scale)),
    zoomOut: () => setScale(zoomOut(pages.scale)),
    fitWidth: () => setScale(openingScale(Infinity), true),
    stepMatch: (step) => {
      if (!matches.length) return;
      current = stepMatch(current, matches.length, step);
      showCurrent();
    },
  };

  ui.pageInput.addEventListener('change', () => goTo(ui.pageInput.value));
  ui.zoomInput.addEventListener('change', () => {
    const scale = parseZoom(ui.zoomInput.value);
    if (scale) setScale(scale);
    else ui.zoomInput.value = zoomLabel(pages.scale);
  });
  ui.searchInput.addEventListener('input', () => {
    clearTimeout(searchTimer);
    searchTimer = setTimeout(search, SEARCH_PAUSE_MS);
  });
  ui.searchInput.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    clearTimeout(searchTimer);
    if (matches.length && ui.matchText.textContent !== VIEWER_TEXTS.searching) actions.stepMatch(e.shiftKey ? -1 : 1);
    else search();
  });

  (async () => {
    body.append(h('div', { class: 'pdf-viewer-note' }, VIEWER_TEXTS.loading));
    try {
      const library = await pdfDisplay();
      worker = await startPdfWorker();
      if (closed) return;
      task = library.getDocument({
        data: bytes,
        worker: new library.PDFWorker({ port: worker }),
        isEvalSupported: false, // never compile code found in a file
        verbosity: 0,
      });
      const doc = await task.promise;
      if (closed) return;
      const first = (await doc.getPage(1)).getViewport({ scale: 1 });
      body.replaceChildren();
      pages = new PdfPages(body, doc, { width: first.width, height: first.height });
      pages.onPageChange = (n) => {
        if (document.activeElement !== ui.pageInput) ui.pageInput.value = String(n);
      };
      ui.pageCount.textContent = `sur ${pages.count}`;
      ui.bar.hidden = false;
      const scale = openingScale(MAX_OPENING_SCALE);
      fitting = scale < MAX_OPENING_SCALE;
      pages.scale = scale;
      ui.zoomInput.value = zoomLabel(scale);
      pages.layOut();
      pages.schedule();
      resize.observe(body);
    } catch (err) {
      if (closed) return;
      console.error('[LX] lecture PDF', err);
      body.replaceChildren(h('div', { class: 'pdf-viewer-note pdf-viewer-error', role: 'alert' }, unreadableText(err)));
    }
  })();

  return {
    actions,
    get ready() { return pages !== null; },
    close() {
      closed = true;
      clearTimeout(searchTimer);
      resize.disconnect();
      pages?.destroy();
      task?.destroy().catch(() => {});
      worker?.terminate();
    },
  };
}

/** Shows the viewer for `item` ({ name }) whose bytes are `bytes`; `download()` saves the file. */
export function showPdfViewer(item, bytes, download) {
  const name = item.name || ATTACHMENT_TEXTS.defaultFileName;
  const body = h('div', { class: 'pdf-viewer-body', tabindex: '-1' });
  let view = null;
  const ui = controls({
    previousPage: () => view?.ready && view.actions.previousPage(),
    nextPage: () => view?.ready && view.actions.nextPage(),
    zoomIn: () => view?.ready && view.actions.zoomIn(),
    zoomOut: () => view?.ready && view.actions.zoomOut(),
    fitWidth: () => view?.ready && view.actions.fitWidth(),
    stepMatch: (step) => view?.ready && view.actions.stepMatch(step),
  });
  const dl = h('button', { type: 'button', class: 'btn btn-sm btn-o pdf-viewer-dl', onclick: download }, icon('download', 14), ATTACHMENT_TEXTS.download);
  const close = h('button', { type: 'button', class: 'btn btn-sm btn-g pdf-viewer-close' }, ATTACHMENT_TEXTS.close);
  const layer = h('div', { class: 'pdf-viewer', role: 'dialog', 'aria-modal': 'true', 'aria-label': name },
    h('div', { class: 'pdf-viewer-bar' },
      h('div', { class: 'pdf-viewer-name', title: name }, icon('filePdf', 18), h('span', {}, name)),
      ui.bar,
      h('div', { class: 'pdf-viewer-acts' }, dl, close)),
    body);
  const closeViewer = () => {
    view?.close();
    layer.remove();
    layerClosed(layer);
  };
  layer.addEventListener('keydown', (e) => {
    if ((e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === 'f') {
      e.preventDefault();
      if (!ui.bar.hidden) ui.searchInput.select();
      ui.searchInput.focus();
    } else if ((e.key === 'PageDown' || e.key === 'PageUp') && view?.ready) {
      e.preventDefault();
      if (e.key === 'PageDown') view.actions.nextPage();
      else view.actions.previousPage();
    }
  });
  close.addEventListener('click', closeViewer);
  document.body.append(layer);
  close.focus();
  layerOpened(layer, closeViewer);
  view = openDocument(bytes, body, ui);
}
