// Procedure checklist of a dispute (its `checklist` items {task, phase, done})
// and the ready-made sequences: five checklist templates and six procedure
// templates that add undated events. Pure data and list arithmetic.

/** Checklist templates, in dialog order: phases in order, each with its tasks. */
export const CHK_TPLS = [
  { name: 'Litige commercial', phases: [
    { phase: 'Pre-contentieux', tasks: ['Mise en demeure envoyee', 'Reponse adverse recue', 'Tentative de conciliation'] },
    { phase: 'Instance', tasks: ['Assignation redigee', 'Signification huissier', 'Conclusions notifiees', 'Pieces communiquees', 'Bordereau recapitulatif'] },
    { phase: 'Jugement', tasks: ['Audience plaidee', 'Jugement rendu', 'Signification du jugement', 'Delai d appel verifie'] },
  ] },
  { name: 'Procedure d appel', phases: [
    { phase: 'Declaration', tasks: ['Declaration d appel deposee', 'Constitution avocat', 'Signification adverse'] },
    { phase: 'Instruction', tasks: ['Conclusions appelant notifiees', 'Conclusions intime recues', 'Replique deposee', 'Cloture instruction'] },
    { phase: 'Arret', tasks: ['Audience plaidee', 'Arret rendu', 'Signification arret', 'Execution forcee si besoin'] },
  ] },
  { name: 'Expertise judiciaire', phases: [
    { phase: 'Saisine', tasks: ['Ordonnance de saisine', 'Consignation versee', 'Convocation parties recue'] },
    { phase: 'Operations', tasks: ['Reunion expertise', 'Dire depose', 'Rapport provisoire recu', 'Observations transmises'] },
    { phase: 'Rapport', tasks: ['Rapport definitif depose', 'Audience sur rapport', 'Jugement au fond'] },
  ] },
  { name: 'Recouvrement', phases: [
    { phase: 'Amiable', tasks: ['Relance amiable 1', 'Relance amiable 2', 'Mise en demeure formelle'] },
    { phase: 'Judiciaire', tasks: ['Injonction de payer deposee', 'Signification', 'Certificat de non-opposition', 'Saisie enclenchee'] },
  ] },
  { name: 'Prudhommes', phases: [
    { phase: 'Saisine', tasks: ['Requete deposee', 'Convocation recue', 'Pieces compilees'] },
    { phase: 'Bureau conciliation', tasks: ['Audience conciliation', 'PV de non-conciliation'] },
    { phase: 'Jugement', tasks: ['Conclusions deposees', 'Audience jugement', 'Jugement rendu', 'Execution'] },
  ] },
];

/** Procedure templates by card key, in card order; `withIcon` cards show a small icon before the title. */
export const TEMPLATES = {
  commercial: { title: 'Litige commercial', text: 'Mise en demeure → Assignation → Audience → Jugement', withIcon: false, steps: [
    { type: 'Mise en demeure', desc: 'Envoi mise en demeure recommandee' },
    { type: 'Assignation', desc: 'Assignation devant le Tribunal de commerce' },
    { type: 'Audience', desc: 'Audience de mise en etat' },
    { type: 'Audience', desc: 'Audience de plaidoiries' },
    { type: 'Jugement', desc: 'Rendu du jugement' },
  ] },
  appel: { title: "Procedure d'appel", text: "Declaration d'appel → Conclusions → Audience → Arret", withIcon: false, steps: [
    { type: 'Appel', desc: 'Declaration d appel' },
    { type: 'Audience', desc: 'Orientation - conseiller de la mise en etat' },
    { type: 'Audience', desc: 'Audience de plaidoiries' },
    { type: 'Jugement', desc: 'Arret de la Cour d appel' },
  ] },
  expertise: { title: 'Expertise judiciaire', text: 'Saisine → Reunion expertise → Rapport → Audience', withIcon: true, steps: [
    { type: 'Assignation', desc: 'Saisine du juge pour expertise' },
    { type: 'Expertise', desc: 'Premiere reunion d expertise' },
    { type: 'Expertise', desc: 'Depot du rapport d expertise' },
    { type: 'Audience', desc: 'Audience sur le fond' },
    { type: 'Jugement', desc: 'Jugement au fond' },
  ] },
  prud: { title: "Prud'hommes", text: 'Saisine → Bureau conciliation → Audience jugement', withIcon: true, steps: [
    { type: 'Assignation', desc: 'Saisine du Conseil de Prud hommes' },
    { type: 'Audience', desc: 'Bureau de conciliation et d orientation' },
    { type: 'Audience', desc: 'Audience de jugement' },
    { type: 'Jugement', desc: 'Rendu du jugement' },
  ] },
  recouvrement: { title: 'Recouvrement', text: 'Mise en demeure → Injonction de payer → Signification', withIcon: true, steps: [
    { type: 'Mise en demeure', desc: 'Mise en demeure de payer' },
    { type: 'Assignation', desc: 'Requete en injonction de payer' },
    { type: 'Jugement', desc: 'Ordonnance portant injonction de payer' },
    { type: 'Assignation', desc: 'Signification de l ordonnance' },
  ] },
  transaction: { title: 'Negociation', text: 'Mise en demeure → Negociation → Protocole transactionnel', withIcon: true, steps: [
    { type: 'Mise en demeure', desc: 'Mise en demeure amiable' },
    { type: 'Audience', desc: 'Negociation et echanges de propositions' },
    { type: 'Transaction', desc: 'Signature du protocole transactionnel' },
  ] },
};

export const DEFAULT_PHASE = 'Général';

/** Fixed texts of the checklist panel and of both template dialogs. */
export const CHECKLIST_TEXTS = {
  panelTitle: 'Checklist de procédure',
  empty: 'Aucune tâche — ajoutez-en ou choisissez un modèle.',
  phasePlaceholder: '— Phase —',
  taskPlaceholder: 'Nouvelle tâche...',
  clearConfirm: 'Vider toute la checklist de ce litige ?',
  chkDialogTitle: 'Modèles de checklist',
  chkDialogText: 'Choisissez un modèle pour pré-remplir la checklist avec les étapes classiques. Les tâches existantes seront conservées.',
  chkApplyConfirm: 'Appliquer ce modele ? Les taches existantes sont conservees.',
  tplDialogTitle: 'Modeles de procedure',
  tplDialogText: 'Choisissez un modele pour pre-remplir la timeline du litige avec les etapes classiques.',
};

/** Toast after a checklist template is applied. */
export const chkAppliedToast = (name) => `Modèle appliqué : ${name}`;
/** Confirmation before a procedure template adds n events. */
export const tplConfirm = (n) => `Ajouter ${n} etapes de procedure a ce litige ? Les etapes existantes seront conservees.`;
/** Toast after a procedure template added n events. */
export const tplAppliedToast = (n) => `Modele applique : ${n} etapes ajoutees`;

/** Progress of a checklist: {done, total, pct (rounded, 0 when empty), summary}. */
export function checklistProgress(items) {
  const total = items.length;
  const done = items.filter((it) => it?.done === true).length;
  const pct = total ? Math.round((done / total) * 100) : 0;
  const summary = total
    ? `${done} / ${total} tâche${total > 1 ? 's' : ''} complétée${done > 1 ? 's' : ''}`
    : CHECKLIST_TEXTS.empty;
  return { done, total, pct, summary };
}

/** Phases in order of first appearance. */
export function phaseNames(items) {
  return [...new Set(items.map((it) => String(it?.phase ?? '')))];
}

/**
 * Items grouped by phase, phases in order of first appearance:
 * [{phase, heading, items: [{item, index}]}], index being the position in the list.
 */
export function checklistGroups(items) {
  return phaseNames(items).map((phase) => {
    const members = items.map((item, index) => ({ item, index })).filter(({ item }) => String(item?.phase ?? '') === phase);
    const done = members.filter(({ item }) => item?.done === true).length;
    return { phase, heading: `${phase}  ${done}/${members.length}`, items: members };
  });
}

/** Phase selector: '' (shown as "— Phase —") then the phases; the previous choice kept when still offered. */
export function phaseOptions(items, previous = '') {
  const options = ['', ...phaseNames(items)];
  return { options, selected: options.includes(previous) ? previous : '' };
}

/** A new task from the add form, or null when the text is empty after trimming. */
export function newChecklistTask(text, phase) {
  const task = String(text ?? '').trim();
  if (!task) return null;
  return { task, phase: phase || DEFAULT_PHASE, done: false };
}

/** The items a checklist template appends, phase by phase, not done. */
export function templateTasks(template) {
  return template.phases.flatMap(({ phase, tasks }) => tasks.map((task) => ({ task, phase, done: false })));
}

/** Card text of a checklist template, e.g. "3 phases · 12 tâches". */
export function templateCardText(template) {
  const tasks = template.phases.reduce((n, p) => n + p.tasks.length, 0);
  return `${template.phases.length} phases · ${tasks} tâches`;
}

/** The undated events a procedure template appends. */
export function templateEvents(key) {
  return TEMPLATES[key].steps.map(({ type, desc }) => ({ date: '', type, desc, doc: '', url: '' }));
}
