// A batch refused because the store already holds a newer save (a stale or second writer).
const CONFLICT = /^Conflict: stored copy is newer \(seq (\d+)\)/;

export class ConflictError extends Error {
  constructor(storedSeq) {
    super(`Conflict: stored copy is newer (seq ${storedSeq})`);
    this.name = 'ConflictError';
    this.storedSeq = storedSeq;
  }
}

/** True for the refusal of a batch, from either store (the host answers with text). */
export function isConflict(err) {
  return err instanceof ConflictError || CONFLICT.test(String(err?.message ?? err ?? ''));
}
