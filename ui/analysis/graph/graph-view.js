// Zoom and pan of the graph, free of the page: the wheel step keeps the point
// under the pointer in place.

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 5;
const ZOOM_STEP = 0.1;

/** The view after one wheel step at pointer `p` (canvas units): a positive delta zooms out. */
export function wheelZoom(view, deltaY, p) {
  const zoom = Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, Math.round((view.zoom + (deltaY > 0 ? -ZOOM_STEP : ZOOM_STEP)) * 10) / 10));
  const k = zoom / view.zoom;
  return { zoom, panX: p.x - (p.x - view.panX) * k, panY: p.y - (p.y - view.panY) * k };
}

/** A canvas point in graph units. */
export const toGraph = (view, p) => ({ x: (p.x - view.panX) / view.zoom, y: (p.y - view.panY) / view.zoom });

/** The zoom label: "100%". */
export const zoomLabel = (view) => `${Math.round(view.zoom * 100)}%`;
