// Where the information popover goes, as plain arithmetic on rectangles.

const MARGIN = 12;
const GAP = 8;
const FALLBACK = { width: 320, height: 260 };

/**
 * anchor: { left, top, bottom } of the clicked element (viewport coordinates);
 * box: measured { width, height } of the popover (0 when it could not be measured);
 * view: { width, height } of the window. Returns { left, top }.
 */
export function popoverPosition(anchor, box, view) {
  const width = box.width || FALLBACK.width;
  const height = box.height || FALLBACK.height;
  let left = anchor.left;
  if (left + width > view.width - MARGIN) left = view.width - MARGIN - width;
  left = Math.max(MARGIN, left);

  const below = anchor.bottom + GAP;
  const above = anchor.top - GAP - height;
  let top;
  if (below + height <= view.height - MARGIN) top = below;
  else if (above >= MARGIN) top = above;
  else top = Math.max(MARGIN, Math.min((view.height - height) / 2, view.height - MARGIN - height));
  return { left, top };
}
