// Scripts run in the real window by the storage benches: a profile written straight into
// the host's records store, the document's own activation, one edit in the contract dialog.

// Builds the profile in the page as the records store holds it (meta, one entry per record,
// the order of each collection, counters; PDF bytes as blobs) and commits it in one batch,
// the way the document's first save of a moved database lands. Resolves with sizes and time.
export const SEED = `
  const [pid, shape] = args;
  const words = 'assignation conclusions audience expertise médiation appel pourvoi transaction référé délibéré';
  const text = (n, i) => (words + ' ').repeat(n).slice(i % 40, i % 40 + n * 11);
  const day = (i) => '2026-' + String(1 + (i % 12)).padStart(2, '0') + '-' + String(1 + (i % 28)).padStart(2, '0');
  const db = { soc: [], ctr: [], lit: [], cons: [] };
  for (let i = 0; i < shape.soc; i++) db.soc.push({ ref: 'SOC-' + (i + 1), nom: 'Société n° ' + i + ' – Générale de Construction', siren: String(300000000 + i) });
  for (let i = 0; i < shape.ctr; i++) db.ctr.push({ ref: 'CTR-' + String(i + 1).padStart(4, '0'), obj: 'Contrat de prestation n° ' + i,
    soc: 'SOC-' + (1 + (i % 50)), stat: 'En cours', type: 'Prestation', echeance: day(i), montant: String(1000 * (i % 97)), notes: text(6, i) });
  for (let i = 0; i < shape.lit; i++) db.lit.push({ ref: 'LIT-' + String(i + 1).padStart(4, '0'), obj: 'Litige commercial n° ' + i,
    soc: 'SOC-' + (1 + (i % 50)), adv: 'Partie adverse ' + i, jur: 'Tribunal de commerce de Paris', stat: 'En cours', niv: 'Moyen',
    montant: String(5000 * (i % 31)), prochaine: day(i + 3),
    events: Array.from({ length: shape.events }, (_, k) => ({ id: 'ev-' + i + '-' + k, date: day(i + k), type: 'Audience', desc: text(7, i + k) })),
    hist: Array.from({ length: shape.hist }, (_, k) => ({ date: '15/12/2026 10:0' + k, txt: 'Statut modifié : ' + text(2, k), type: 'info' })) });
  const chunk = 'JVBERi0xLjQKJcOkw7zDtsOfCjIgMCBvYmoKPDwvTGVuZ3RoIDMgMCBSL0ZpbHRlci9GbGF0ZURlY29kZT4+Cg==';
  let pdfBytes = 0;
  for (let i = 0; i < shape.pdfs; i++) {
    const base64 = chunk.repeat(Math.ceil(13.9e6 / chunk.length));
    const id = 'pj-1765800000000-bench' + i;
    await window.__LX_HOST__.invoke('blob_put', { profileId: pid, id, dataBase64: base64 });
    const size = base64.length / 4 * 3;
    pdfBytes += size;
    db.lit[i].attachments = [{ id, name: 'Pièce ' + (i + 1) + '.pdf', size, date: '2026-12-15' }];
  }
  const put = { meta: Object.keys(db), cnt: { s: shape.soc + 1, c: shape.ctr + 1, l: shape.lit + 1, k: 1 } };
  for (const [name, list] of Object.entries(db)) {
    put['o:' + name] = list.map((_, i) => name + i);
    list.forEach((record, i) => { put['r:' + name + i] = record; });
  }
  const batchJson = JSON.stringify({ seq: 1, base: 0, put, del: [] });
  const start = performance.now();
  await window.__LX_HOST__.invoke('records_commit', { profileId: pid, batchJson });
  return { ms: performance.now() - start, size: batchJson.length, pdfBytes };`;

// Measured by the document itself, once its activation at start is over.
export const DOCUMENT_ACTIVATION = `const [entry] = performance.getEntriesByName('lx-activation');
  return entry ? { ms: entry.duration, end: entry.startTime + entry.duration } : null;`;

// One edit as a user makes it, in the document's own contract dialog: its status changed,
// "Enregistrer" clicked, timed until the success toast, which comes once the host has the
// batch written and synced and the register is drawn again. A ticker every millisecond
// measures the longest gap meanwhile. The journal line that rides on a later save is
// flushed before the next step, so no save of the document lands among the next ones.
// `compare` is the save's comparison of the records with their stored texts, `leaves` when
// the batch left for the host, `host` the time until the host answered that it is written
// and synced (null when the records layer did not measure them).
export const DIALOG_EDIT = `const [i] = args;
  if (!window.__toasts) {
    window.__toasts = [];
    onToast((message) => window.__toasts.push({ message, at: performance.now() }));
  }
  editCtr(i);
  const title = document.getElementById('c-titre');
  if (!title.value) title.value = 'Contrat de prestation n° ' + i;
  const status = document.getElementById('c-statut');
  status.value = status.value === 'Résilié' ? 'En cours' : 'Résilié';
  // the dialog drawn and its opening fade over, as the user sees it before clicking
  await new Promise((resolve) => setTimeout(resolve, 500));
  const seen = window.__toasts.length;
  let last = performance.now();
  let longest = 0;
  const tick = () => { const now = performance.now(); longest = Math.max(longest, now - last); last = now; };
  const ticker = setInterval(tick, 1);
  const start = performance.now();
  last = start;
  document.getElementById('btn-ctr-save').click();
  while (window.__toasts.length === seen) await new Promise((resolve) => setTimeout(resolve, 1));
  tick();
  clearInterval(ticker);
  const { message, at } = window.__toasts[seen];
  // the save's steps, as the records layer measured them
  const step = (name) => performance.getEntriesByName(name).find((entry) => entry.startTime >= start);
  const compare = step('lx-save-compare');
  const commit = step('lx-save-commit');
  await window.__LX_FLUSH__();
  return { message, done: at - start, blocked: longest, compare: compare?.duration ?? null,
    leaves: commit ? commit.startTime - start : null, host: commit?.duration ?? null };`;
