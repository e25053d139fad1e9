// The letters in the graph's dots and the captions under them, painted on a canvas
// laid over the SVG with the same view (viewBox fit, pan and zoom), each at its
// node's opacity. Repaints are gathered into one per frame.
import { KIND_LETTER } from './graph-model.js';

const CAPTION_GAP = 14;
const MARGIN = 120; // graph units kept beyond the visible box: captions wider than their dot

// The four text looks, each painted in one pass: letters and captions, of companies and of the rest.
const PASSES = [
  { company: true, letter: true, weight: 700, size: 12 },
  { company: false, letter: true, weight: 700, size: 9 },
  { company: true, letter: false, weight: 700, size: 11 },
  { company: false, letter: false, weight: 400, size: 9 },
];

/**
 * The label layer of `canvas` over `wrap`: show(graph) paints a new graph,
 * redraw() asks for a repaint at the next frame (view, opacity or position changed).
 */
export function createLabelLayer(canvas, wrap) {
  let graph = null;
  let frame = 0;

  function paint() {
    frame = 0;
    const width = wrap.clientWidth;
    const height = wrap.clientHeight;
    const ratio = window.devicePixelRatio || 1;
    const pixelsW = Math.round(width * ratio);
    const pixelsH = Math.round(height * ratio);
    if (canvas.width !== pixelsW || canvas.height !== pixelsH) {
      canvas.width = pixelsW;
      canvas.height = pixelsH;
    }
    const ctx = canvas.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, pixelsW, pixelsH);
    if (!graph || !width || !height) return;
    // the SVG's viewBox is fitted and centred (xMidYMid meet), then the view's pan and zoom
    const fit = Math.min(width / graph.width, height / graph.height);
    const offsetX = (width - fit * graph.width) / 2;
    const offsetY = (height - fit * graph.height) / 2;
    const { zoom, panX, panY } = graph.view;
    ctx.setTransform(ratio * fit * zoom, 0, 0, ratio * fit * zoom, ratio * (offsetX + fit * panX), ratio * (offsetY + fit * panY));
    const left = (-offsetX / fit - panX) / zoom - MARGIN;
    const right = ((width - offsetX) / fit - panX) / zoom + MARGIN;
    const top = (-offsetY / fit - panY) / zoom - MARGIN;
    const bottom = ((height - offsetY) / fit - panY) / zoom + MARGIN;
    const seen = graph.nodes.filter((n) => n.x >= left && n.x <= right && n.y >= top && n.y <= bottom && n.opacity > 0);
    const style = getComputedStyle(canvas);
    ctx.textAlign = 'center';
    for (const pass of PASSES) {
      ctx.font = `${pass.weight} ${pass.size}px ${style.fontFamily}`;
      ctx.fillStyle = pass.letter ? '#fff' : style.color;
      ctx.textBaseline = pass.letter ? 'middle' : 'alphabetic';
      for (const node of seen) {
        if ((node.type === 'soc') !== pass.company) continue;
        ctx.globalAlpha = node.opacity;
        if (pass.letter) ctx.fillText(KIND_LETTER[node.type], node.x, node.y + 1);
        else ctx.fillText(node.label, node.x, node.y + node.r + CAPTION_GAP);
      }
    }
    ctx.globalAlpha = 1;
  }

  const redraw = () => { frame ||= requestAnimationFrame(paint); };
  new ResizeObserver(redraw).observe(wrap);
  // the caption colour follows the look
  new MutationObserver(redraw).observe(document.body, { attributes: true, attributeFilter: ['class'] });
  return {
    show(next) {
      graph = next;
      redraw();
    },
    redraw,
  };
}
