// Element building without mark-up strings: text always goes in as text.

// Custom properties ("--kc") are set through setProperty: assigning them as fields does nothing.
function setStyle(el, style) {
  for (const [key, value] of Object.entries(style)) {
    if (key.startsWith('--')) el.style.setProperty(key, value);
    else el.style[key] = value;
  }
}

/**
 * h('td', { class: 'ref', colSpan: 3, dataset: { i: 2 }, onclick: fn }, 'texte', childNode)
 * Strings and numbers become text nodes; null, undefined and false are skipped.
 */
export function h(tag, props = {}, ...children) {
  const el = document.createElement(tag);
  for (const [name, value] of Object.entries(props ?? {})) {
    if (value === undefined || value === null || value === false) continue;
    if (name === 'class') el.className = value;
    else if (name === 'dataset') Object.assign(el.dataset, value);
    else if (name === 'style' && typeof value === 'object') setStyle(el, value);
    else if (name.startsWith('on') && typeof value === 'function') el.addEventListener(name.slice(2), value);
    else if (name in el && typeof value !== 'string') el[name] = value;
    else el.setAttribute(name, value === true ? '' : value);
  }
  append(el, children);
  return el;
}

/** Appends children (nodes, text, nested arrays) to `parent`. */
export function append(parent, children) {
  for (const child of [children].flat(Infinity)) {
    if (child === undefined || child === null || child === false) continue;
    parent.append(child instanceof Node ? child : document.createTextNode(String(child)));
  }
  return parent;
}

/** Replaces the content of `parent` by `children`. */
export function fill(parent, ...children) {
  parent.replaceChildren();
  return append(parent, children);
}
