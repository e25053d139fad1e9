// What the dashboard's alert section says, computed from the records: the day's
// banner, the alert list, the counter and the two urgency cards. Every window
// is a day count of the one day counting.
import { isActiveLit, isRunningCtr, stateIn } from '../deadlines/states.js';
import { parseAmount } from '../records/model.js';
import { fmtDate, money } from '../frame/format.js';
import { URGENT_DAYS, dayCounter, urgencyOf } from '../deadlines/days.js';
import { dayWarning } from '../deadlines/holidays.js';
import { NOTICE_SOON_DAYS, noticeDate } from '../deadlines/notice.js';
import { orLongDash, textOf } from '../records/text.js';

const list = (value) => (Array.isArray(value) ? value : []);
const isCritical = (lit) => stateIn('niv', lit?.niv) === 'Critique' && isActiveLit(lit);
const inDays = (d) => (d === 0 ? "aujourd'hui" : `dans ${d} jour${d > 1 ? 's' : ''}`);

/**
 * The alert section of `db` on the day of `now`:
 *  banner: [{ icon, lead, strong, tail }]  (the strong part is shown in bold)
 *  list:   [{ tone: 'r'|'y', icon, lead, strong, tail, warning, target: { kind, index } }]
 *  count:  list rows plus banner items
 *  urgences: { hearing, contract }, each { index, record, days } or null
 */
export function dashAlerts(db, now = new Date()) {
  const days = dayCounter(now);
  const contracts = list(db?.ctr);
  const disputes = list(db?.lit);
  const soon = [];
  const week = [];
  const notices = [];
  const hearings = [];
  const critical = [];
  const criticalRows = [];
  const red = [];
  const yellow = [];
  let hearing = null;
  let contract = null;

  contracts.forEach((c, index) => {
    if (!isRunningCtr(c)) return;
    const d = days(c.fin);
    if (d === null || d < 0) return;
    if (!contract || d < contract.days) contract = { index, record: c, days: d };
    const named = { strong: textOf(c.ref), tail: ` — ${textOf(c.titre)} expire ${inDays(d)}` };
    if (d <= 3) soon.push({ icon: 'circle', lead: 'Contrat ', ...named });
    else if (d <= URGENT_DAYS) week.push({ icon: 'circle', lead: 'Contrat ', ...named });
    if (urgencyOf(d) === 'far') return;
    const row = { strong: textOf(c.titre), tail: ` — ${fmtDate(c.fin)}`, warning: dayWarning(c.fin), target: { kind: 'ctr', index } };
    if (urgencyOf(d) === 'urgent') red.push({ tone: 'r', icon: 'journal', lead: ' Expire dans 7 jours : ', ...row });
    else yellow.push({ tone: 'y', icon: 'alert', lead: ' A renouveler : ', ...row });
  });

  // Notice dates come before the end they guard: a contract may have one due while its end is months away.
  contracts.forEach((c, index) => {
    if (!isRunningCtr(c)) return;
    const date = noticeDate(c);
    const d = date ? days(date) : null;
    if (d === null || d < 0 || d > NOTICE_SOON_DAYS) return;
    const urgent = urgencyOf(d) === 'urgent';
    if (urgent) notices.push({ icon: 'circle', lead: 'Préavis ', strong: textOf(c.ref), tail: ` — ${textOf(c.titre)} : dénonciation ${inDays(d)}` });
    const row = { strong: textOf(c.titre), tail: ` — ${fmtDate(date)}`, warning: dayWarning(date), target: { kind: 'ctr', index } };
    (urgent ? red : yellow).push({ tone: urgent ? 'r' : 'y', icon: 'alert', lead: ' Date limite de dénonciation : ', ...row });
  });

  disputes.forEach((l, index) => {
    const d = days(l?.aud);
    if (d !== null && d >= 0) {
      if (d <= URGENT_DAYS) hearings.push({ icon: 'scales', lead: 'Audience ', strong: textOf(l.ref), tail: ` ${inDays(d)} — ${textOf(l.obj)}` });
      if (isActiveLit(l) && (!hearing || d < hearing.days)) hearing = { index, record: l, days: d };
    }
    if (isCritical(l)) {
      critical.push({ icon: 'alertCircle', lead: 'Litige critique ', strong: textOf(l.ref), tail: ` — ${textOf(l.obj)} (${textOf(l.adv)})` });
      criticalRows.push({ tone: 'r', icon: 'circle', lead: ' Litige critique : ', strong: textOf(l.obj), tail: ` — ${textOf(l.adv)}`, warning: null, target: { kind: 'lit', index } });
    }
  });

  const banner = [...soon, ...week, ...notices, ...hearings, ...critical];
  const rows = [...criticalRows, ...red, ...yellow];
  return { banner, list: rows, count: banner.length + rows.length, urgences: { hearing, contract } };
}

/** The popover of an alert row: { title, icon, rows, action: { label, icon } }, or null for a missing record. */
export function alertPopover(target, db, now = new Date()) {
  const record = list(target.kind === 'lit' ? db?.lit : db?.ctr)[target.index];
  if (!record) return null;
  if (target.kind === 'lit') {
    return {
      title: 'Litige critique', icon: 'alertCircle',
      rows: [
        ['Référence', orLongDash(record.ref), 'c-gold'], ['Objet', orLongDash(record.obj), ''], ['Adversaire', orLongDash(record.adv), ''],
        ['Juridiction', orLongDash(record.jur), ''], ['Niveau', orLongDash(record.niv), 'c-red'],
        ['Risque', money(parseAmount(record.risque)), 'c-red'],
        ['Audience', dayCounter(now)(record.aud) === null ? '—' : fmtDate(String(record.aud).trim()), ''],
      ],
      action: { label: 'Ouvrir le dossier', icon: 'folder' },
    };
  }
  const d = dayCounter(now)(record.fin);
  return {
    title: 'Échéance contrat', icon: 'journal',
    rows: [
      ['Référence', orLongDash(record.ref), 'c-gold'], ['Titre', orLongDash(record.titre), ''], ['Type', orLongDash(record.type), ''],
      ['Partie', orLongDash(record.partie), ''], ['Fin', d === null ? '—' : fmtDate(String(record.fin).trim()), 'c-red'],
      ['Jours restants', d === null ? '—' : `${d} j`, urgencyOf(d) === 'urgent' ? 'c-red' : 'c-warn'], ['Statut', orLongDash(record.stat), ''],
    ],
    action: { label: 'Voir le contrat' },
  };
}
