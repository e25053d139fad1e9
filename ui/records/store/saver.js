// Coalesced saves of one profile. A request is cheap: it notes the latest DB and
// counters and is answered by the next save, which stores only what changed, as one
// batch. One save at a time, so an older save never lands after a newer one; a
// request made while a save runs is answered by the save after it. Bookkeeping
// requests (`lazy`: journal lines, "consulted" history) wait a moment to ride on
// the next save instead of making one of their own.
// Comparing every record of a large profile with its stored text costs the page a walk
// over all of them (or their serialisation, until a load's records are bound to their
// texts, known-texts.js): a request naming the records its action changed (`changed`) lets
// the save take the others as last known, and walk only the records lists that no longer
// hold what the last save stored, writing the named ones of the others (stored-lists.js). A
// save that did so is checked by a full one a while later (`verify`, and before any flush),
// which writes whatever an action changed unnamed.
import { entryTexts, entryTextsOf, recordKey } from './entries.js';
import { savedRecord, settleMove } from './attachment-data.js';
import { changedEntries, diffEntries } from './diff.js';
import { changedLists, listsAsLoaded, listsStored, removedFrom, takeLists } from './stored-lists.js';
import { knownText, lastKnownText } from './known-texts.js';
import { isConflict } from './conflict.js';

const isRecordObject = (value) => typeof value === 'object' && value !== null;

export const LAZY_MS = 2000;
// The full check after saves that took records on trust waits for a quiet moment.
export const CHECK_MS = 10000;

// The last save's comparison and its round trip to the backend (written and synced), kept
// as the page's user timings for the benches; each replaces the one before.
function measured(name, start) {
  performance.clearMeasures(name);
  performance.measure(name, { start, end: performance.now() });
}

export const MSG_CONFLICT = "Enregistrement refusé : une copie plus récente de ce profil est déjà sur le disque (autre fenêtre ou restauration). Rechargez le profil ; vos derniers changements restent affichés mais ne sont pas sauvegardés.";
export const MSG_WRITE_FAILED = "Échec de l'enregistrement : le stockage a refusé l'écriture. Vos données restent affichées mais ne sont pas sauvegardées.";

/**
 * `stored`: `{ seq, texts, db }` as loaded (texts: key -> JSON text; db, when given, the
 * records assembled from them). `deps`: backend
 * (commit), notify(message, kind), now() for new attachment ids, and the diff
 * options (clock, pause, sliceMs) for tests. `refusal` is a message told instead
 * of saving (a profile whose stored copy could not be taken).
 */
export function createSaver(pid, stored, deps, refusal = null) {
  const { backend, notify, now, lazyMs = LAZY_MS, checkMs = CHECK_MS, diff = {} } = deps;
  let seq = stored.seq;
  const texts = stored.texts;
  let latest = null;
  let waiters = [];
  let running = false;
  let cancelled = false;
  let flushing = 0;
  let timer = null;
  let lazyDue = false;
  let idle = [];
  let comparing = false;
  let unverified = false; // a save took records as last known
  let checkTimer = null;
  let walkAll = false; // the last save was refused: the next one takes nothing on trust
  // member -> its records, as the load or the last save that walked them stored them
  let storedLists = stored.db ? listsAsLoaded(stored.db, texts) : null;

  const onlyLazy = () => waiters.every((w) => w.lazy);
  // The records the group's actions changed, or null when one of them did not say.
  const changedBy = (group) => (group.every((w) => w.changed) ? new Set(group.flatMap((w) => w.changed)) : null);

  // A save starts in a task of its own: the action that asked for it finishes first,
  // and every request of that action joins the same save.
  let soon = null;

  function kick() {
    if (running || cancelled || !waiters.length) return;
    if (!onlyLazy() || flushing) {
      soon ??= setTimeout(() => {
        soon = null;
        start();
      }, 0);
      return;
    }
    timer ??= setTimeout(() => {
      timer = null;
      lazyDue = true;
      start();
    }, lazyMs);
  }

  function start() {
    if (running || cancelled || !waiters.length) return;
    clearTimeout(timer);
    timer = null;
    clearTimeout(soon);
    soon = null;
    running = true;
    run().finally(() => {
      running = false;
      if (waiters.length && !cancelled) kick();
      if (!running && (!waiters.length || cancelled) && !timer) for (const done of idle.splice(0)) done();
    });
  }

  async function run() {
    while (waiters.length && !cancelled && (flushing || lazyDue || !onlyLazy())) {
      const group = waiters;
      waiters = [];
      lazyDue = false;
      // A save that throws (records too large to serialise) is a failed save: its
      // requests are answered, and the ones after it still run.
      const ok = await saveOnce(walkAll ? null : changedBy(group)).catch((err) => {
        console.error('[LX] enregistrement', err);
        notify(MSG_WRITE_FAILED, 'err');
        return false;
      });
      // a refused change is taken back before the next save looks at the records; the texts
      // the refused save made of them no longer tell what they hold, so that save walks them all
      if (!ok) undoAll(group);
      walkAll = !ok;
      for (const w of group) w.resolve(ok);
    }
  }

  // Latest first, so each undo finds the records as its change left them.
  function undoAll(group) {
    for (const w of [...group].reverse()) {
      try { w.undo?.(); } catch (err) { console.error('[LX] annulation', err); }
    }
  }

  // A save under way may be one that takes records as loaded: it is checked too.
  function verify() {
    if (cancelled || (!unverified && !running)) return;
    waiters.push({ resolve: () => {}, lazy: false, changed: null, undo: null });
    kick();
  }

  async function saveOnce(named) {
    if (refusal) {
      notify(refusal, 'err');
      return false;
    }
    const { db, cnt } = latest;
    const taken = new Map();
    const moves = [];
    let tookOnTrust = false;
    const textOf = (record) => {
      if (named && !named.has(record)) {
        const trusted = lastKnownText(record);
        if (trusted !== undefined) {
          tookOnTrust = true;
          return trusted;
        }
      }
      const saved = knownText(record, (changed) => savedRecord(changed, taken, now()));
      moves.push(...saved.moves);
      return saved.text;
    };
    const compared = performance.now();
    // Of the lists still holding what the last save stored, only the named records can have
    // changed (the others taken on trust, as above): only the other lists are walked.
    const moved = named && storedLists ? changedLists(db, storedLists, texts) : null;
    const walked = takeLists(db, moved);
    let put;
    let del;
    comparing = true;
    try {
      if (moved) {
        tookOnTrust = true;
        del = removedFrom(db, storedLists, moved);
        const skipped = new Set([...del, ...[...walked.values()].flat().map(recordKey)]);
        const records = [...named].filter((record) => isRecordObject(record)
          && texts.has(recordKey(record)) && !skipped.has(recordKey(record)));
        put = await changedEntries(entryTextsOf(db, cnt, { lists: storedLists, walked: moved, records }, textOf), texts, diff);
      } else {
        ({ put, del } = await diffEntries(entryTexts(db, cnt, textOf), texts, diff));
      }
    } finally {
      comparing = false;
    }
    measured('lx-save-compare', compared);
    if (cancelled) return false;
    // a save that took nothing on trust compared every record: it is the check
    const checked = () => {
      unverified = tookOnTrust;
      if (!unverified || checkTimer) return;
      checkTimer = setTimeout(() => { checkTimer = null; verify(); }, checkMs);
      // a check still waiting does not keep a node process (the unit tests) alive
      checkTimer.unref?.();
    };
    // the lists walked are the stored ones once the texts hold them in that order
    const stored = () => {
      if (!listsStored(walked, texts)) storedLists = null;
      else storedLists = moved ? new Map([...storedLists, ...walked]) : walked;
      checked();
      return true;
    };
    if (!put.size && !del.length) return stored();
    const blobs = [...new Map(moves.map((m) => [m.id, { id: m.id, base64: m.base64 }])).values()];
    const sent = performance.now();
    try {
      await backend.commit(pid, { seq: seq + 1, base: seq, put, del, blobs });
      measured('lx-save-commit', sent);
    } catch (err) {
      console.error('[LX] enregistrement', err);
      storedLists = null;
      if (isConflict(err)) refusal = MSG_CONFLICT;
      if (!cancelled) notify(refusal ?? MSG_WRITE_FAILED, 'err');
      return false;
    }
    seq += 1;
    for (const [key, text] of put) texts.set(key, text);
    for (const key of del) texts.delete(key);
    for (const move of moves) settleMove(move);
    return stored();
  }

  return {
    pid,
    /**
     * Asks for a save of `db` and `cnt`; resolves true once everything is stored, false
     * after telling why. `changed`: the records the action changed in place, when it knows.
     * `undo`: takes the action back when its save is refused, before any later save starts.
     */
    request(db, cnt, { lazy = false, changed = null, undo = null } = {}) {
      if (cancelled) return Promise.resolve(false);
      latest = { db, cnt };
      return new Promise((resolve) => {
        waiters.push({ resolve, lazy, changed, undo });
        kick();
      });
    },
    /** A full save after saves that took records as loaded (once they are bound, it is cheap). */
    verify,
    /**
     * Resolves once no save is pending or running (lazy ones are made now), and nothing
     * is left taken on trust (closing, another load): then one full save is made.
     */
    flush() {
      flushing += 1;
      const done = () => {
        start();
        return new Promise((resolve) => {
          if (!running && !waiters.length) resolve();
          else idle.push(resolve);
        });
      };
      return done()
        .then(() => {
          if (!unverified) return undefined;
          verify();
          return done();
        })
        .finally(() => { flushing -= 1; });
    },
    /** No further write: pending requests are answered false; resolves once a save under way is over. */
    cancel() {
      cancelled = true;
      clearTimeout(timer);
      clearTimeout(checkTimer);
      clearTimeout(soon);
      timer = null;
      soon = null;
      for (const w of waiters.splice(0)) w.resolve(false);
      return running ? new Promise((resolve) => idle.push(resolve)) : Promise.resolve();
    },
    /** The record's text in the store, as this saver last stored or loaded it (undefined when none). */
    storedText: (record) => texts.get(recordKey(record)),
    get seq() { return seq; },
    /** True while a save compares the records with their stored texts (the part that takes the page). */
    get comparing() { return comparing; },
  };
}
