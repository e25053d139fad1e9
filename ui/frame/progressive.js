// Long lists drawn as they are scrolled: the first items at once, the next ones
// when the end of the list comes near, so a drawing never waits for thousands
// of items to be laid out.

/**
 * Draws `items` into `target` through `build`, `first` at once and `more` at a time
 * as `endMarker` nears the window. The observer watching the marker is added to
 * `observers`, which the caller disconnects before its next drawing.
 */
export function drawProgressively(target, items, build, endMarker, observers, { first = 30, more = 60 } = {}) {
  let at = 0;
  const next = () => {
    const part = items.slice(at, at + (at ? more : first)).map(build);
    at += part.length;
    endMarker.before(...part);
    return at < items.length;
  };
  target.append(endMarker);
  if (!next()) {
    endMarker.remove();
    return;
  }
  const observer = new IntersectionObserver((entries) => {
    if (!entries.some((e) => e.isIntersecting)) return;
    if (next()) {
      // observing again reports at once whether the marker is still near
      observer.unobserve(endMarker);
      observer.observe(endMarker);
    } else {
      observer.disconnect();
      endMarker.remove();
    }
  }, { rootMargin: '600px 0px' });
  observer.observe(endMarker);
  observers.add(observer);
}

/** Stops every observer of a previous drawing. */
export function stopProgressive(observers) {
  for (const observer of observers) observer.disconnect();
  observers.clear();
}
