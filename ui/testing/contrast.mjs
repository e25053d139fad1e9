// Contrast of text against what lies behind it, as WCAG 2.1 defines it, from CSS colour
// strings (computed styles give rgb(), rgba(), color(srgb …), oklab(…) …). No DOM: the
// page sweep hands in the colours it reads.
import Color from 'colorjs.io';

/** { r, g, b, alpha } in sRGB, 0–1; null for a colour that cannot be read. */
export function readColor(css) {
  try {
    const c = new Color(css).to('srgb');
    const [r, g, b] = c.coords.map((v) => Math.min(1, Math.max(0, Number.isNaN(v) ? 0 : v)));
    return { r, g, b, alpha: c.alpha ?? 1 };
  } catch {
    return null;
  }
}

/** `top` painted over the opaque `bottom`, `top`'s alpha scaled by `opacity`. */
export function over(top, bottom, opacity = 1) {
  const a = top.alpha * opacity;
  const mix = (k) => top[k] * a + bottom[k] * (1 - a);
  return { r: mix('r'), g: mix('g'), b: mix('b'), alpha: 1 };
}

/**
 * The opaque colour seen behind an element: `layers` are background colours from the
 * element outwards (transparent ones included), `canvas` the page's own colour.
 */
export function backdrop(layers, canvas) {
  let seen = canvas;
  for (const layer of [...layers].reverse()) seen = over(layer, seen);
  return seen;
}

const channel = (v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
const luminance = ({ r, g, b }) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);

/** Contrast ratio (1 to 21) of two opaque colours. */
export function contrastRatio(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

/** The ratio text must reach: 3 for large text (24 px, or 18.66 px bold), 4.5 otherwise. */
export function requiredRatio(fontSizePx, fontWeight) {
  const large = fontSizePx >= 24 || (fontSizePx >= 18.66 && Number(fontWeight) >= 700);
  return large ? 3 : 4.5;
}
