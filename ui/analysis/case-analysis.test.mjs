import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  analyseScore, scoreBand, detectGrounds, analyseText, missingSteps, attentionPoints,
  computeAnalyse, analyseTimestamp, openedText, analyseToast, scoreRingGeometry,
  perplexityQuestion, perplexitySearchUrl, copilotPrompt,
} from './case-analysis.js';
import { NOW, isoFromNow } from './dispute-context.fixture.mjs';

const ev = (type, date = '', desc = '', more = {}) => ({ type, date, desc, ...more });
// Adds nothing to the score: a lawyer, one event, a status worth no points.
const QUIET = { avocat: 'Me Durand', events: [ev('Autre')], stat: 'Expertise' };

test('score: each rule, the cap, and the examples', () => {
  for (const [name, dispute, expected] of [
    ['quiet dispute', QUIET, 0],
    ['Faible', { ...QUIET, niv: 'Faible' }, 10],
    ['Modere', { ...QUIET, niv: 'Modere' }, 25],
    ['Moyen counts as Modere', { ...QUIET, niv: 'Moyen' }, 25],
    ['Élevé counts as Eleve', { ...QUIET, niv: 'Élevé' }, 45],
    ['Critique', { ...QUIET, niv: 'Critique' }, 65],
    ['unknown level', { ...QUIET, niv: 'Grave' }, 0],
    ['risk 500 001', { ...QUIET, risque: '500001' }, 20],
    ['risk 500 000', { ...QUIET, risque: '500000' }, 13],
    ['risk 100 000', { ...QUIET, risque: '100000' }, 7],
    ['risk 10 000', { ...QUIET, risque: '10000' }, 0],
    ['Actif', { ...QUIET, stat: 'Actif' }, 5],
    ['En appel', { ...QUIET, stat: 'En appel' }, 8],
    ['blank lawyer', { ...QUIET, avocat: ' ' }, 5],
    ['no event', { ...QUIET, events: [] }, 5],
    ['opened 366 days ago', { ...QUIET, date: isoFromNow(-366) }, 7],
    ['opened 365 days ago', { ...QUIET, date: isoFromNow(-365) }, 4],
    ['opened 180 days ago', { ...QUIET, date: isoFromNow(-180) }, 0],
    ['107 capped to 100', { niv: 'Critique', stat: 'Actif', risque: '600000', date: isoFromNow(-400) }, 100],
    ['Faible, Transactionnel, lawyer, no amount, 10 days, no events', { niv: 'Faible', stat: 'Transactionnel', avocat: 'Me X', date: isoFromNow(-10) }, 15],
    ['empty record', {}, 10],
  ]) assert.equal(analyseScore(dispute, NOW), expected, name);
});

test('score bands', () => {
  for (const [score, label, color] of [
    [100, 'Risque eleve', '#fc8181'], [70, 'Risque eleve', '#fc8181'], [69, 'Risque modere', '#f6ad55'],
    [40, 'Risque modere', '#f6ad55'], [39, 'Risque faible', '#48bb78'], [15, 'Risque faible', '#48bb78'],
  ]) assert.deepEqual(scoreBand(score), { color, label }, String(score));
});

test('grounds: obj, notes and adversary, plain substrings, accents kept', () => {
  const labels = (d) => detectGrounds(analyseText(d)).map((g) => g.label);
  for (const [name, dispute, expected] of [
    ['adversary BTP Services ("vice" inside services)', { adv: 'BTP Services' }, ['Garanties / Vices', 'Responsabilite construction']],
    ['adversary Adolphe: "dol" inside a word', { adv: 'Adolphe' }, ['Dol / Fraude']],
    ['facture impayée: through "facture" only', { notes: 'facture impayée' }, ['Recouvrement / Impaye']],
    ['accented impayé alone', { obj: 'Loyer impayé' }, ['Bail commercial']],
    ['event descriptions are not read', { events: [ev('Autre', '', 'facture')] }, []],
    ['table order', { obj: 'Rupture du contrat et facture' }, ['Recouvrement / Impaye', 'Inexecution contractuelle']],
  ]) assert.deepEqual(labels(dispute), expected, name);
  assert.equal(detectGrounds('rgpd')[0].refs[4], 'RGPD Art. 83 (sanctions administratives)');
});

test('missing procedural steps', () => {
  const M = 'Mise en demeure non enregistree';
  const A = 'Assignation non enregistree';
  const J = 'Jugement definitif non enregistre';
  for (const [name, dispute, expected] of [
    ['no events, active', { stat: 'Actif' }, [M, A]],
    ['Transactionnel never lacks the assignation', { stat: 'Transactionnel' }, [M]],
    ['won without judgment', { stat: 'Clôturé – gagné', events: [ev('Mise en demeure'), ev('Assignation')] }, [J]],
    ['lost (kanban spelling) without judgment', { stat: 'Cloture - perdu' }, [M, A, J]],
    ['won with judgment', { stat: 'Cloture - gagne', events: [ev('Jugement'), ev('Mise en demeure'), ev('Assignation')] }, []],
  ]) assert.deepEqual(missingSteps(dispute), expected, name);
});

test('points of attention, in order, with their kinds', () => {
  const WELL_KEPT = {
    avocat: 'Me X', rg: '24/00001', honoraires: '5000', risque: '80000', niv: 'Critique',
    date: isoFromNow(-30), events: [ev('Audience', isoFromNow(-10), '', { docs: [{ nom: 'Conclusions', url: '' }] })],
  };
  const points = (d) => attentionPoints(d, NOW).map((p) => `${p.kind}: ${p.text}`);
  for (const [name, dispute, expected] of [
    ['well kept', WELL_KEPT, ['ok: Aucun point de vigilance detecte — dossier bien renseigne']],
    ['everything wrong', { niv: 'Élevé', risque: '60000', date: isoFromNow(-400) }, [
      'danger: Aucun avocat renseigne pour un litige de niveau Élevé',
      'danger: Risque financier important sans aucune etape de procedure enregistree',
      'warn: Honoraires non saisis — suivi budgetaire incomplet',
      'warn: Litige ouvert depuis plus d un an — verifier l etat de la procedure',
      'info: Numero RG non renseigne',
    ]],
    ['latest dated step 91 days ago; undated steps ignored', {
      ...WELL_KEPT, events: [ev('Audience', isoFromNow(-200), '', { docs: [{ nom: 'a' }] }), ev('Jugement', isoFromNow(-91)), ev('Audience')],
    }, ['warn: Derniere etape il y a 91 jours — verifier si procedure toujours active']],
    ['latest dated step 90 days ago', { ...WELL_KEPT, events: [ev('Jugement', isoFromNow(-90), '', { doc: 'X' })] },
      ['ok: Aucun point de vigilance detecte — dossier bien renseigne']],
    ['only undated steps (procedure template)', { ...WELL_KEPT, events: [ev('Audience', '', 'a'), ev('Jugement', '', 'b')] },
      ['info: Aucun document lie aux etapes de procedure']],
    ['an older event citing its document in `doc`', { ...WELL_KEPT, events: [ev('Jugement', isoFromNow(-1), '', { doc: 'Jugement TGI Paris n°2024-1234' })] },
      ['ok: Aucun point de vigilance detecte — dossier bien renseigne']],
  ]) assert.deepEqual(points(dispute), expected, name);
});

test('recommendation: base text by band, then the actions in order', () => {
  const low = computeAnalyse({ niv: 'Faible', stat: 'Transactionnel', avocat: 'Me X', rg: '1', events: [ev('Autre')] }, NOW);
  assert.equal(low.reco, 'Risque contenu. Maintenir le suivi regulier des etapes, conserver les documents a jour et anticiper les echeances contractuelles.');

  const high = computeAnalyse({
    niv: 'Critique', stat: 'Actif', date: isoFromNow(-400), obj: 'Facture', notes: 'rupture du contrat, licenciement',
  }, NOW);
  assert.equal(high.reco, 'Dossier a risque eleve. Priorite absolue : constituer le dossier de preuves complet, '
    + 'identifier les voies de recours disponibles et verifier imperatibvement les delais de prescription. '
    + 'Actions recommandees : mandater un avocat specialise en urgence ; '
    + 'verifier la prescription (art. 2224 C.civ : 5 ans civil ; L.110-4 C.com : 5 ans commercial) ; '
    + 'enregistrer les premieres etapes procedurales (mise en demeure, assignation) ; '
    + 'renseigner le numero RG pour un suivi judiciaire precis ; '
    + 'consolider les fondements : Recouvrement / Impaye, Inexecution contractuelle.');

  const moderate = computeAnalyse({ niv: 'Eleve', avocat: 'Me X', rg: '1', events: [ev('Autre')] }, NOW);
  assert.equal(moderate.reco, 'Risque modere. Surveiller les echeances procedurales, documenter toutes les etapes et maintenir un dialogue regulier avec le conseil juridique.');
});

test('stored summary, timestamp, toast and the opened line', () => {
  const r = computeAnalyse({ niv: 'Faible', stat: 'Transactionnel', avocat: 'Me X', date: isoFromNow(-10) }, NOW);
  assert.deepEqual(r.summary, { score: 15, ts: '15/06/2025 a 14:07', reco: r.reco });
  assert.equal(analyseTimestamp(new Date(2025, 0, 5, 9, 3)), '05/01/2025 a 09:03');
  assert.equal(analyseToast(15), 'Analyse terminee — score : 15/100');
  for (const [date, expected] of [
    [isoFromNow(-10), 'Ouvert il y a 10 jours'],
    [isoFromNow(0), 'Ouvert il y a date inconnue'],
    ['', 'Ouvert il y a date inconnue'],
  ]) assert.equal(openedText({ date }, NOW), expected);
});

test('score ring: arc of score/100 of the circumference, starting at the bottom', () => {
  assert.equal(scoreRingGeometry(50).dashArray, '125.7 251.3');
  assert.equal(scoreRingGeometry(0).dashArray, '0.0 251.3');
  assert.equal(scoreRingGeometry(100).transform, 'rotate(90 50 50)');
});

test('Perplexity question and search address', () => {
  const q = perplexityQuestion({
    obj: 'Facture impayee', adv: 'Acme', jur: 'TC Paris', niv: 'Eleve', risque: '8500.50', notes: 'Relances sans effet',
    events: [ev('Mise en demeure', '2025-01-10', 'LRAR'), ev('Audience'), ev('Autre', '', 'Appel tel')],
  });
  assert.equal(q, 'Je suis juriste et j analyse le litige suivant. Objet : Facture impayee. Adversaire : Acme. '
    + 'Juridiction : TC Paris. Niveau de risque : Eleve. Risque financier : 8500.50 EUR. '
    + 'Etapes de procedure : Mise en demeure (2025-01-10): LRAR, Audience, Autre: Appel tel. '
    + 'Notes : Relances sans effet. '
    + 'Quels sont les fondements juridiques applicables en droit francais, les risques principaux, '
    + 'la strategie recommandee et la jurisprudence pertinente ?');
  assert.equal(perplexityQuestion({ obj: 'X' }), 'Je suis juriste et j analyse le litige suivant. Objet : X. '
    + 'Adversaire : N/A. Juridiction : N/A. Niveau de risque : N/A. Risque financier : N/A. '
    + 'Quels sont les fondements juridiques applicables en droit francais, les risques principaux, '
    + 'la strategie recommandee et la jurisprudence pertinente ?');
  assert.equal(perplexitySearchUrl('https://www.perplexity.ai/', 'a b&c ?'),
    'https://www.perplexity.ai/search?q=a%20b%26c%20%3F');
});

test('Copilot prompt: risk-map scores and grounds, last five events, cut notes', () => {
  const p = copilotPrompt({
    ref: 'LIT-0007', obj: 'Facture impayee', adv: 'Acme', risque: '150000', niv: 'Eleve', stat: 'Actif',
    events: [ev('Mise en demeure', '2025-03-01', 'x'.repeat(90))], notes: 'n'.repeat(310),
  }, NOW);
  assert.equal(p, 'Analyse juridique - LIT-0007 --- Objet: Facture impayee | Adversaire: Acme | Juridiction: N/A | '
    + 'Risque: 150\u202f000 EUR | Niveau: Eleve --- '
    + 'Scores: Risque financier: 60% | Complexite: 11% | Urgence: 20% | Prob. de gain: 50% | Anciennete: 0% --- '
    + 'Fondements: Art. L.441-10 C.com (Delais de paiement inter-entreprises) --- '
    + `Evenements: Mise en demeure (01/03/2025): ${'x'.repeat(80)} --- `
    + `Notes: ${'n'.repeat(300)} --- `
    + 'Question: Quels sont les fondements juridiques applicables, les risques principaux et la strategie recommandee en droit francais ?');

  const six = ['A', 'B', 'C', 'D', 'E', 'F'].map((t) => ev(t));
  const bare = copilotPrompt({ events: six }, NOW);
  assert.match(bare, /Risque: N\/A \| Niveau: N\/A --- /);
  assert.match(bare, / --- Evenements: B \| C \| D \| E \| F --- Question: /);
});
