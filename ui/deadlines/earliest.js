// The first few items by date of a long walk, without sorting the whole walk:
// most candidates are turned away by one comparison with the last one kept.
// Ties keep the walk's order, as a stable sort would.

/** A keeper of at most `limit` items { date, ... }, earliest first. */
export function earliest(limit) {
  const kept = [];
  return {
    /** Offers a date; `make()` builds the item (or null to leave it out) only when it would be kept. */
    offer(date, make) {
      if (kept.length === limit && date >= kept[limit - 1].date) return;
      const item = make();
      if (!item) return;
      let at = kept.length;
      while (at > 0 && kept[at - 1].date > date) at -= 1;
      kept.splice(at, 0, item);
      if (kept.length > limit) kept.pop();
    },
    kept,
  };
}
