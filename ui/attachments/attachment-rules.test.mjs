import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  MAX_PDF_BYTES, fmtFileSize, checkPdfFiles, makeAttachmentItem,
  disputeAttachmentRows, attachmentIndex, attachmentCountText, attachmentDetailText, attachmentEventText,
  addedText, deleteConfirmText, deletedOwnText,
} from './attachment-rules.js';

test('size text', () => {
  for (const [bytes, text] of [
    [0, '0 o'], [900, '900 o'], [1023, '1023 o'], [1024, '1.0 Ko'], [2560, '2.5 Ko'],
    [1048575, '1024.0 Ko'], [1048576, '1.0 Mo'], [3145728, '3.0 Mo'], [MAX_PDF_BYTES, '10.0 Mo'],
  ]) assert.equal(fmtFileSize(bytes), text, String(bytes));
});

test('intake checks: type by media type or name, 10 485 760 bytes accepted and one more refused', () => {
  const file = (name, type, size = 100) => ({ name, type, size });
  const files = [
    file('Rapport.PDF', ''),
    file('notes.txt', 'text/plain'),
    file('scan', 'application/pdf'),
    file('limite.pdf', 'application/pdf', 10485760),
    file('trop.pdf', 'application/pdf', 10485761),
    file('image.pdf.png', 'image/png'),
  ];
  const { accepted, refusals } = checkPdfFiles(files);
  assert.deepEqual(accepted.map((f) => f.name), ['Rapport.PDF', 'scan', 'limite.pdf']);
  assert.deepEqual(refusals, ['Seuls les fichiers PDF sont acceptés', 'trop.pdf dépasse 10 Mo', 'Seuls les fichiers PDF sont acceptés']);
});

test('an attachment item carries the UTC date and a pj- identifier', () => {
  const now = new Date(Date.UTC(2025, 2, 9, 23, 30)); // 00:30 on the 10th in Paris
  const randoms = [0, 0.5, 0.999, 0.1, 0.2, 0.3];
  const item = makeAttachmentItem({ name: 'a.pdf', size: 12 }, 'data:application/pdf;base64,QUJD', now, () => randoms.shift());
  assert.deepEqual(item, {
    id: `pj-${now.getTime()}-0iz37a`, name: 'a.pdf', size: 12, data: 'data:application/pdf;base64,QUJD', date: '2025-03-09',
  });
});

test('panel rows: own attachments first, then events in stored order, with their texts', () => {
  const pj = (id, extra = {}) => ({ id, name: `${id}.pdf`, size: 2560, data: 'x', date: '2025-01-05', ...extra });
  const dispute = {
    attachments: [pj('own')],
    events: [
      { date: '2025-03-01', type: 'Jugement', attachments: [pj('j1'), pj('j2', { date: '' })] },
      { date: '', type: 'Audience' },
      { date: '2024-01-01', type: 'Assignation', attachments: [pj('a1')] },
    ],
  };
  const rows = disputeAttachmentRows(dispute);
  assert.deepEqual(rows.map((r) => [r.item.id, r.eventIndex]), [['own', -1], ['j1', 0], ['j2', 0], ['a1', 2]]);
  assert.equal(attachmentCountText(rows.length), '(4)');
  assert.equal(attachmentCountText(0), '');
  assert.equal(attachmentDetailText(rows[0].item), '2.5 Ko — ajouté le 2025-01-05');
  assert.equal(attachmentDetailText(rows[2].item), '2.5 Ko — ajouté le ?');
  assert.equal(attachmentEventText(rows[1].event), 'Événement : Jugement (01/03/2025)');
  assert.equal(attachmentEventText({ type: 'Audience', date: '' }), 'Événement : Audience');
  assert.deepEqual(disputeAttachmentRows({}), []);
});

test('rows of items without id are told apart by position; lists that are not lists have no rows', () => {
  const a = { name: 'a.pdf' };
  const b = { name: 'b.pdf' };
  const c = { name: 'c.pdf', id: 'pj-c' };
  const rows = disputeAttachmentRows({ attachments: [a, b, c], events: [{ attachments: 'pj.pdf' }, null, { attachments: [b] }] });
  assert.deepEqual(rows.map((r) => [r.item.name, r.position, r.eventIndex]), [['a.pdf', 0, -1], ['b.pdf', 1, -1], ['c.pdf', 2, -1], ['b.pdf', 0, 2]]);
  const list = [a, b, c];
  const cases = [[b, 1, 1], [a, 0, 0], [b, 0, -1], [{ name: 'b.pdf' }, 1, -1], [c, 0, 2], [{ id: 'pj-c' }, -1, 2], [{ id: 'x' }, 2, -1], [a, 9, -1]];
  for (const [item, position, at] of cases) assert.equal(attachmentIndex(list, item, position), at, `${item.name ?? item.id} @${position}`);
  assert.equal(attachmentIndex('a.pdf', a, 0), -1);
  for (const attachments of ['a.pdf', { 0: a }, 3, null]) assert.deepEqual(disputeAttachmentRows({ attachments }), [], JSON.stringify(attachments));
});

test('messages', () => {
  assert.equal(addedText(3), '3 pièce(s) jointe(s) ajoutée(s)');
  assert.equal(deleteConfirmText('a.pdf'), 'Supprimer « a.pdf » ?');
  assert.equal(deletedOwnText('a.pdf'), 'Pièce jointe supprimée : a.pdf');
});
