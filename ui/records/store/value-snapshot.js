// Records are edited in place. A flat copy of every value, key and object met in
// a record tells, without writing any text, whether the record is still exactly
// what it was: unchanged values are the very same strings and objects.
//
// Layout: each value in walk order; after an array its length, then its items;
// after a plain object its key count, then each key followed by its value.

/**
 * The flat copy of `value`, or null when a part of it is serialised by a rule of
 * its own (an object with `toJSON`, such as a Date, can change unseen).
 */
export function takeSnapshot(value) {
  const flat = [];
  return copyInto(value, flat) ? flat : null;
}

const hasOwn = Object.prototype.hasOwnProperty;

// for...in rather than Object.keys: JavaScriptCore walks a parsed object's keys several
// times faster without making a list of them.
function copyInto(value, flat) {
  flat.push(value);
  if (value === null || typeof value !== 'object') return true;
  if (typeof value.toJSON === 'function') return false;
  if (Array.isArray(value)) {
    flat.push(value.length);
    for (let i = 0; i < value.length; i++) if (!copyInto(value[i], flat)) return false;
    return true;
  }
  const countAt = flat.length;
  flat.push(0);
  let count = 0;
  for (const key in value) {
    if (!hasOwn.call(value, key)) continue;
    count += 1;
    flat.push(key);
    if (!copyInto(value[key], flat)) return false;
  }
  flat[countAt] = count;
  return true;
}

let cursor = 0;

/** True when `value` holds exactly what the flat copy `flat` was taken of. */
export function matchesSnapshot(value, flat) {
  cursor = 0;
  return sameValue(value, flat) && cursor === flat.length;
}

function sameValue(value, flat) {
  const seen = flat[cursor++];
  if (seen !== value && !(seen !== seen && value !== value)) return false; // NaN equals itself here
  if (value === null || typeof value !== 'object') return true;
  if (Array.isArray(value)) {
    if (flat[cursor++] !== value.length) return false;
    for (let i = 0; i < value.length; i++) if (!sameValue(value[i], flat)) return false;
    return true;
  }
  const countAt = cursor++;
  let count = 0;
  for (const key in value) {
    if (!hasOwn.call(value, key)) continue;
    count += 1;
    if (flat[cursor++] !== key || !sameValue(value[key], flat)) return false;
  }
  return flat[countAt] === count;
}
