import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  CHK_TPLS, TEMPLATES, checklistProgress, checklistGroups, phaseOptions, newChecklistTask,
  templateTasks, templateCardText, templateEvents, tplConfirm, tplAppliedToast, chkAppliedToast,
} from './checklist-templates.js';

const item = (task, phase, done = false) => ({ task, phase, done });

test('progress: percentage and summary wording', () => {
  for (const [items, pct, summary] of [
    [[], 0, 'Aucune tâche — ajoutez-en ou choisissez un modèle.'],
    [[item('a', 'P'), item('b', 'P'), item('c', 'P')], 0, '0 / 3 tâches complétée'],
    [[item('a', 'P', true), item('b', 'P', true), item('c', 'P')], 67, '2 / 3 tâches complétées'],
    [[item('a', 'P', true)], 100, '1 / 1 tâche complétée'],
    [[item('a', 'P', true), item('b', 'P')], 50, '1 / 2 tâches complétée'],
  ]) {
    const p = checklistProgress(items);
    assert.equal(p.pct, pct, summary);
    assert.equal(p.summary, summary);
  }
});

test('groups follow the first appearance of each phase and keep list positions', () => {
  const items = [item('a', 'Instance', true), item('b', 'Général'), item('c', 'Instance'), item('d', 'Général', true)];
  assert.deepEqual(checklistGroups(items).map((g) => [g.heading, g.items.map((m) => m.index)]), [
    ['Instance  1/2', [0, 2]],
    ['Général  1/2', [1, 3]],
  ]);
});

test('phase selector and hand-added tasks', () => {
  assert.deepEqual(phaseOptions([], 'Instance'), { options: [''], selected: '' });
  const items = templateTasks(CHK_TPLS[0]);
  assert.deepEqual(phaseOptions(items, 'Instance'), { options: ['', 'Pre-contentieux', 'Instance', 'Jugement'], selected: 'Instance' });
  assert.deepEqual(newChecklistTask('  Relancer  ', ''), { task: 'Relancer', phase: 'Général', done: false });
  assert.deepEqual(newChecklistTask('Relancer', 'Instance'), { task: 'Relancer', phase: 'Instance', done: false });
  assert.equal(newChecklistTask('   ', 'Instance'), null);
});

test('checklist templates: card texts, tasks phase by phase, applied twice appends twice', () => {
  assert.deepEqual(CHK_TPLS.map((t) => [t.name, templateCardText(t)]), [
    ['Litige commercial', '3 phases · 12 tâches'],
    ['Procedure d appel', '3 phases · 11 tâches'],
    ['Expertise judiciaire', '3 phases · 10 tâches'],
    ['Recouvrement', '2 phases · 7 tâches'],
    ['Prudhommes', '3 phases · 9 tâches'],
  ]);
  const tasks = templateTasks(CHK_TPLS[3]);
  assert.deepEqual(tasks.slice(2, 4), [item('Mise en demeure formelle', 'Amiable'), item('Injonction de payer deposee', 'Judiciaire')]);
  const twice = [...tasks, ...templateTasks(CHK_TPLS[3])];
  assert.equal(checklistProgress(twice).summary, '0 / 14 tâches complétée');
  assert.equal(chkAppliedToast('Recouvrement'), 'Modèle appliqué : Recouvrement');
});

test('procedure templates add undated events and announce their number', () => {
  assert.deepEqual(Object.entries(TEMPLATES).map(([k, t]) => [k, t.steps.length]), [
    ['commercial', 5], ['appel', 4], ['expertise', 5], ['prud', 4], ['recouvrement', 4], ['transaction', 3],
  ]);
  assert.deepEqual(templateEvents('transaction'), [
    { date: '', type: 'Mise en demeure', desc: 'Mise en demeure amiable', doc: '', url: '' },
    { date: '', type: 'Audience', desc: 'Negociation et echanges de propositions', doc: '', url: '' },
    { date: '', type: 'Transaction', desc: 'Signature du protocole transactionnel', doc: '', url: '' },
  ]);
  assert.equal(tplConfirm(5), 'Ajouter 5 etapes de procedure a ce litige ? Les etapes existantes seront conservees.');
  assert.equal(tplAppliedToast(5), 'Modele applique : 5 etapes ajoutees');
});
