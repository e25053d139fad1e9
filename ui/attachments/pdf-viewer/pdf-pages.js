// The pages of an open PDF, drawn by pdf.js into canvases: every page has its box
// at once, and only those in view (and a view's height around them) are drawn;
// canvases far from the view are let go, so a long file costs what is shown.
import { h } from '../../frame/kit.js';
import { currentPage, pageTops, pagesToDraw, pieceRect, matchPieces } from './viewer-logic.js';

const GAP = 16; // pixels between pages, and around them
const KEEP_PAGES = 4; // drawn pages kept beyond the margin before their canvas is let go

export class PdfPages {
  /** `scroller` scrolls, `doc` is pdf.js's document, `firstSize` page 1's size at scale 1. */
  constructor(scroller, doc, firstSize) {
    this.scroller = scroller;
    this.doc = doc;
    this.scale = 1;
    this.sizes = Array.from({ length: doc.numPages }, () => ({ ...firstSize, assumed: true }));
    this.sizes[0].assumed = false;
    this.proxies = new Map(); // page number -> pdf.js page
    this.drawn = new Map(); // page number -> { scale, task }
    this.marks = { matches: [], current: -1, textOf: () => null };
    this.boxes = this.sizes.map((_, i) => h('div', { class: 'pdf-page', dataset: { page: i + 1 } },
      h('canvas', { class: 'pdf-page-canvas' }), h('div', { class: 'pdf-page-marks' })));
    this.root = h('div', { class: 'pdf-pages', style: { gap: `${GAP}px`, padding: `${GAP}px` } }, this.boxes);
    this.scroller.append(this.root);
    this.frame = 0;
    this.onScroll = () => this.schedule();
    this.scroller.addEventListener('scroll', this.onScroll, { passive: true });
    this.onPageChange = () => {};
  }

  get count() { return this.sizes.length; }

  heights() { return this.sizes.map((size) => size.height * this.scale); }

  tops() { return pageTops(this.heights(), GAP); }

  /** The page at the middle of the view. */
  page() { return currentPage(this.tops(), this.scroller.scrollTop, this.scroller.clientHeight); }

  /** Page 1's width at scale 1 (what "fit to width" fits). */
  pageWidth() { return this.sizes[0].width; }

  /** The width left for a page in the view. */
  room() { return this.scroller.clientWidth - 2 * GAP; }

  layOut() {
    this.sizes.forEach((size, i) => {
      this.boxes[i].style.width = `${Math.floor(size.width * this.scale)}px`;
      this.boxes[i].style.height = `${Math.floor(size.height * this.scale)}px`;
    });
  }

  /** Draws at `scale`, keeping the page in view where it was. */
  setScale(scale) {
    const tops = this.tops();
    const page = this.page() || 1;
    const within = (this.scroller.scrollTop - tops[page - 1]) / this.scale;
    this.scale = scale;
    this.layOut();
    this.scroller.scrollTop = this.tops()[page - 1] + within * scale;
    this.schedule();
  }

  /** Brings page `n` to the top of the view, or the point `fraction` down the page to a third of it. */
  show(n, fraction = null) {
    const top = this.tops()[n - 1];
    const height = this.sizes[n - 1].height * this.scale;
    this.scroller.scrollTop = fraction === null ? top - GAP / 2 : top + fraction * height - this.scroller.clientHeight / 3;
    this.schedule();
  }

  schedule() {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.update();
    });
  }

  update() {
    const view = this.scroller.clientHeight;
    const range = pagesToDraw(this.tops(), this.heights(), this.scroller.scrollTop, view, view);
    if (!range) return;
    for (let n = range.first; n <= range.last; n++) {
      if (this.drawn.get(n)?.scale !== this.scale) this.draw(n);
    }
    for (const n of [...this.drawn.keys()]) {
      if (n < range.first - KEEP_PAGES || n > range.last + KEEP_PAGES) this.release(n);
    }
    this.onPageChange(this.page());
  }

  async proxy(n) {
    if (!this.proxies.has(n)) this.proxies.set(n, this.doc.getPage(n));
    return this.proxies.get(n);
  }

  async draw(n) {
    const previous = this.drawn.get(n);
    previous?.task?.cancel();
    const entry = { scale: this.scale, task: null };
    this.drawn.set(n, entry);
    try {
      const page = await this.proxy(n);
      if (this.drawn.get(n) !== entry) return;
      this.learnSize(n, page);
      const ratio = window.devicePixelRatio || 1;
      const viewport = page.getViewport({ scale: entry.scale * ratio });
      const canvas = this.boxes[n - 1].querySelector('canvas');
      const fresh = document.createElement('canvas');
      fresh.className = canvas.className;
      fresh.width = Math.floor(viewport.width);
      fresh.height = Math.floor(viewport.height);
      entry.task = page.render({ canvasContext: fresh.getContext('2d'), canvas: fresh, viewport });
      await entry.task.promise;
      // the new drawing replaces the old one only once complete, so a zoom never shows a blank page
      if (this.drawn.get(n) === entry) {
        canvas.replaceWith(fresh);
        this.boxes[n - 1].dataset.drawn = 'true';
        this.drawMarks(n);
      }
    } catch (err) {
      if (err?.name !== 'RenderingCancelledException') console.error('[LX] page PDF', n, err);
      if (this.drawn.get(n) === entry) this.drawn.delete(n);
    }
  }

  // Pages are assumed to be the size of the first until drawn.
  learnSize(n, page) {
    const size = this.sizes[n - 1];
    if (!size.assumed) return;
    const { width, height } = page.getViewport({ scale: 1 });
    size.assumed = false;
    if (width === size.width && height === size.height) return;
    const before = this.tops()[n - 1];
    size.width = width;
    size.height = height;
    this.layOut();
    if (before < this.scroller.scrollTop) this.scroller.scrollTop += this.tops()[n - 1] - before;
  }

  release(n) {
    this.drawn.get(n)?.task?.cancel();
    this.drawn.delete(n);
    const box = this.boxes[n - 1];
    const canvas = box.querySelector('canvas');
    canvas.width = 0;
    canvas.height = 0;
    delete box.dataset.drawn;
    this.proxies.get(n)?.then((page) => page.cleanup(), () => {});
  }

  /** Shows `matches` ([{ page, start, length }]) with `current` apart; `textOf(n)` gives a page's read text. */
  setMarks(matches, current, textOf) {
    const touched = new Set([...this.marks.matches, ...matches].map((match) => match.page));
    this.marks = { matches, current, textOf };
    for (const n of touched) this.drawMarks(n);
  }

  // The boxes of `match` on its page, as fractions of the page: [{ left, top, width, height }].
  async matchBoxes(match) {
    const text = this.marks.textOf(match.page);
    if (!text) return [];
    const viewport = (await this.proxy(match.page)).getViewport({ scale: 1 });
    return matchPieces(match, text.starts, text.items).map((piece) => {
      const [px1, py1, px2, py2] = pieceRect(text.items[piece.item], piece.from, piece.to);
      const [x1, y1] = viewport.convertToViewportPoint(px1, py1);
      const [x2, y2] = viewport.convertToViewportPoint(px2, py2);
      return {
        left: Math.min(x1, x2) / viewport.width,
        top: Math.min(y1, y2) / viewport.height,
        width: Math.abs(x2 - x1) / viewport.width,
        height: Math.abs(y2 - y1) / viewport.height,
      };
    });
  }

  async drawMarks(n) {
    const layer = this.boxes[n - 1].querySelector('.pdf-page-marks');
    const marks = [];
    for (const [i, match] of this.marks.matches.entries()) {
      if (match.page !== n) continue;
      for (const box of await this.matchBoxes(match)) {
        const style = Object.fromEntries(Object.entries(box).map(([key, value]) => [key, `${value * 100}%`]));
        marks.push(h('div', { class: i === this.marks.current ? 'pdf-mark pdf-mark-on' : 'pdf-mark', style }));
      }
    }
    layer.replaceChildren(...marks);
  }

  /** Scrolls to `match`, its line a third down the view. */
  async showMatch(match) {
    const [box] = await this.matchBoxes(match);
    this.show(match.page, box ? box.top : null);
  }

  destroy() {
    cancelAnimationFrame(this.frame);
    this.scroller.removeEventListener('scroll', this.onScroll);
    for (const n of [...this.drawn.keys()]) this.drawn.get(n)?.task?.cancel();
    this.drawn.clear();
  }
}
