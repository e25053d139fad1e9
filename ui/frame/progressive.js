// Long lists drawn as they are scrolled: the first items at once, the next ones
// when the end of the list comes near, so a drawing never waits for thousands
// of items to be laid out.

/**
 * Draws `items` into `target` through `build`, `first` at once and `more` at a time
 * as `endMarker` nears the window. The observer watching the marker is added to
 * `observers`, which the caller disconnects before its next drawing.
 */
export function drawProgressively(target, items, build, endMarker, observers, { first = 30, more = 60 } = {}) {
  let at = Math.min(first, items.length);
  const firstPart = items.slice(0, at).map(build);
  if (at >= items.length) {
    placeChildren(target, firstPart);
    return;
  }
  placeChildren(target, [...firstPart, endMarker]);
  const next = () => {
    const part = items.slice(at, at + more).map(build);
    at += part.length;
    endMarker.before(...part);
    return at < items.length;
  };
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

// Makes `nodes` the children of `target`, touching only what differs: nodes a
// previous drawing left in place are neither moved nor laid out again.
function placeChildren(target, nodes) {
  nodes.forEach((node, k) => {
    const present = target.childNodes[k];
    if (present !== node) target.insertBefore(node, present ?? null);
  });
  while (target.childNodes.length > nodes.length) target.lastChild.remove();
}

/**
 * Builds the items of one drawing through `build`, handing back the node the
 * previous drawing built for the same key when `reuse` says nothing but the
 * filter changed since: a keystroke then leaves the rows already shown in place.
 */
export function reusingNodes(keyOf) {
  let drawn = new Map();
  return (build, reuse) => {
    const previous = reuse ? drawn : new Map();
    drawn = new Map();
    return (item) => {
      const key = keyOf(item);
      const node = previous.get(key) ?? build(item);
      drawn.set(key, node);
      return node;
    };
  };
}

/** Stops every observer of a previous drawing. */
export function stopProgressive(observers) {
  for (const observer of observers) observer.disconnect();
  observers.clear();
}
