// The profile screen's drawing as the profile dialog and the deletion reach it: the
// screen hands it over when it loads, so neither imports the screen that opens them.
const drawing = { redraw: () => {}, show: () => {} };

export function setScreenDrawing(parts) {
  Object.assign(drawing, parts);
}

/** Redraws the cards of the profile screen. */
export const redrawProfileScreen = () => drawing.redraw();

/** Opens the profile screen, redrawn. */
export const showProfileScreen = () => drawing.show();
