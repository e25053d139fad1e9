import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withProfile } from '../testing/seed.mjs';
import { STAT_CONTRACTS as CTR, STAT_DISPUTES as LIT } from '../analysis/stats/stats.fixture.mjs';

const NOW = '2026-03-10T09:00:00Z';
const euros = (n) => n.toLocaleString('fr-FR');
const showStats = async (page) => {
  await page.evaluate(() => goPage('stats'));
  await page.waitForSelector('#st-budget-list > *');
};
const legend = (page, id) => page.$$eval(`#${id} .st-legend li`, (lis) => lis.map((li) => li.textContent));
const popRows = (page) => page.$$eval('.fm-pop-row', (rows) => rows.map((r) => `${r.firstChild.textContent}=${r.lastChild.textContent}`));

test('rings, budget and risk panel from the records; unreadable amounts count as zero', () => withProfile({ now: NOW, name: 'Camille Martin', db: { ctr: CTR, lit: LIT } }, async (page) => {
  await showStats(page);
  assert.deepEqual(await legend(page, 'st-ctr-statut'), ['En cours(1)', 'Expiré(2)', 'Suspendu(1)', 'En négociation(1)', '—(1)']);
  assert.deepEqual(await legend(page, 'st-lit-niv'), ['Faible(2)', 'Modere(1)', 'Eleve(1)', 'Critique(1)']);
  assert.deepEqual(await legend(page, 'st-lit-result'), ['Gagne(1)', 'Perdu(1)', 'En cours(3)', 'Transaction(1)']);
  assert.deepEqual(await legend(page, 'st-ctr-type'), ['NDA(2)', 'Cession(2)']);
  assert.equal(await page.textContent('#st-lit-result .st-donut-total'), '6');
  // each arc ends up with its share of the circumference, clockwise from the top
  await page.waitForFunction(() => [...document.querySelectorAll('#st-lit-result .st-donut-arc')].every((c) => !c.style.strokeDasharray.startsWith('0 ')
    && Math.abs(parseFloat(getComputedStyle(c).strokeDasharray) - parseFloat(c.style.strokeDasharray)) < 0.01));
  const arcs = await page.$$eval('#st-lit-result .st-donut-arc', (cs) => cs.map((c) => [c.getAttribute('stroke'), Math.round(parseFloat(getComputedStyle(c).strokeDasharray))]));
  const c = 2 * Math.PI * 35;
  assert.deepEqual(arcs, [['#48bb78', Math.round(c / 6)], ['#fc8181', Math.round(c / 6)], ['#63b3ed', Math.round(c / 2)], ['#f6ad55', Math.round(c / 6)]]);

  assert.equal(await page.textContent('#st-budget-total'), `${euros(950)} EUR`, 'a negative fee counts in the total');
  assert.deepEqual(await page.$$eval('#st-budget-list .st-row', (rows) => rows.map((r) => `${r.firstChild.textContent}|${r.querySelector('.st-fill').style.width}|${r.lastChild.textContent}`)),
    [`LIT-0003|74%|${euros(700)} €`, `LIT-0001|32%|${euros(300)} €`]);

  assert.deepEqual(await page.$$eval('#risk-dashboard .st-fig strong', (els) => els.map((e) => e.textContent)), [`${euros(10000)} EUR`, '3', 'LIT-0003']);
  assert.deepEqual(await page.$$eval('#st-risque-gauge-track .st-seg', (segs) => segs.map((s) => [s.style.width, s.textContent, s.title])), [
    ['50%', 'LIT-0003', `LIT-0003 — ${euros(5000)}\u00a0EUR (50%) | Niveau: Moyen`],
    ['25%', 'LIT-0004', `LIT-0004 — ${euros(2500)}\u00a0EUR (25%) | Niveau: Majeur`],
    ['25%', 'LIT-0006', `LIT-0006 — ${euros(2500)}\u00a0EUR (25%) | Niveau: Faible`],
  ]);
  assert.deepEqual(await page.$$eval('#st-risque-list .st-row', (rows) => rows.map((r) => `${r.firstChild.textContent}|${r.querySelector('.st-fill').style.width}`)),
    ['LIT-0003|100%', 'LIT-0004|50%', 'LIT-0006|50%']);
  assert.doesNotMatch(await page.textContent('#page-stats'), /NaN|undefined/);

  // popovers are computed at the click
  await page.click('#st-card-lit-result');
  assert.equal(await page.textContent('.fm-pop-title'), ' Résultats litiges');
  assert.deepEqual(await popRows(page), ['Gagnés=1', 'Perdus=1', 'Transactionnels=1', 'En cours=3', 'Taux de succès=33%']);
  await page.click('.fm-pop-x');
  await page.click('#st-card-ctr-type');
  assert.deepEqual(await popRows(page), ['NDA=2', 'Cession=2', 'Maintenance=1', '—=1', 'Total=6']);
  await page.click('.fm-pop-x');
  await page.click('#st-card-lit-niv');
  assert.deepEqual(await popRows(page), [`Critique (1)=${euros(1000)} €`, `Élevé (1)=${euros(0)} €`, `Moyen (1)=${euros(5000)} €`, `Faible (2)=${euros(2500)} €`,
    `Risque total=${euros(11000)} €`]);
  await page.click('.fm-pop-x');
  await page.click('#risk-dashboard');
  assert.equal(await page.textContent('.fm-pop-title'), ' Top risques');
  assert.deepEqual(await popRows(page), [`LIT-0004 — Appel=${euros(2500)} €`, `LIT-0005 — Actif sans montant=${euros(0)} €`, `Risque total=${euros(2500)} €`]);
  assert.deepEqual(await page.$$eval('.fm-pop-foot button', (b) => b.map((e) => e.textContent)), ['Voir litiges', ' Stats complètes']);
  await page.click('.fm-pop-foot button:first-child');
  await page.waitForSelector('#page-litiges.active');
}));

test('an empty profile shows the empty texts, never a broken figure', () => withProfile({ now: NOW, name: 'Camille Martin', db: { lit: [{ ref: 'LIT-0001', obj: 'Sans montant', stat: 'Gagné', risque: 'abc' }] } }, async (page) => {
  await showStats(page);
  assert.equal(await page.textContent('#st-ctr-statut'), 'Aucune donnee');
  assert.equal(await page.textContent('#st-ctr-type'), 'Aucune donnee');
  assert.equal(await page.textContent('#st-budget-total'), '0 EUR');
  assert.equal(await page.textContent('#st-budget-list'), 'Aucun honoraire saisi');
  assert.deepEqual(await page.$$eval('#risk-dashboard .st-fig strong', (els) => els.map((e) => e.textContent)), ['—', '0', '—']);
  assert.equal(await page.textContent('#st-risque-list'), 'Aucun litige actif avec montant de risque saisi');
  assert.equal(await page.$eval('#st-risque-gauge-track', (t) => [t.className, t.childElementCount, Math.round(t.getBoundingClientRect().height)].join()), 'st-gauge st-gauge-empty,0,22');
  await page.click('#st-card-budget');
  assert.deepEqual(await popRows(page), ['Aucun honoraire enregistré=—', `Total=${euros(0)} €`]);
  await page.click('.fm-pop-x');
  await page.click('#risk-dashboard');
  assert.deepEqual(await popRows(page), ['Aucun litige actif=—', `Risque total=${euros(0)} €`]);
  assert.doesNotMatch(await page.textContent('#page-stats'), /NaN|undefined/);
}));
