// The page table: navigation sections, page keys, the record kind each register
// holds, labels, headings and the name of each page's drawing function (looked up
// when the page is shown), and of the drawing run at once as it shows (`shown`),
// before the delayed one.
// The dispute page is drawn by openTimeline(i), which needs its dispute, so
// the router only shows it. A register's column titles are its record kind's.
import { viewTitles } from '../records/schema/index.js';

export const NAV_SECTIONS = ['Principal', 'Gestion', 'Analyse', 'Outils'];

export const PAGES = [
  { key: 'dashboard', section: 'Principal', label: 'Dashboard', title: 'Dashboard', sub: "Vue d'ensemble juridique", icon: 'dashboard', draw: 'renderDash', shown: 'renderDashTables' },
  { key: 'societes', kind: 'soc', section: 'Principal', label: 'Sociétés', title: 'Sociétés', sub: 'Entités juridiques', icon: 'building', draw: 'renderSoc', list: { body: 'list-soc', cols: viewTitles('soc', 'register') } },
  { key: 'contrats', kind: 'ctr', section: 'Principal', label: 'Contrats', title: 'Contrats', sub: 'Suivi des contrats', icon: 'contract', draw: 'renderCtr', list: { body: 'list-ctr', cols: viewTitles('ctr', 'register') } },
  { key: 'litiges', kind: 'lit', section: 'Principal', label: 'Litiges', title: 'Litiges', sub: 'Cliquer sur une ligne pour voir la timeline', icon: 'scales', draw: 'renderLit', list: { body: 'list-lit', cols: viewTitles('lit', 'register') } },
  { key: 'consultations', kind: 'cons', section: 'Principal', label: 'Consultations', title: 'Consultations', sub: 'Demandes de conseil', icon: 'chat', draw: 'renderCons', list: { body: 'list-cons', cols: viewTitles('cons', 'register') } },
  { key: 'kanban', section: 'Gestion', label: 'Pipeline Litiges', title: 'Pipeline Litiges', sub: "Vue d'ensemble par statut — glisser pour changer", icon: 'kanban', draw: 'renderKanban' },
  { key: 'calendrier', section: 'Gestion', label: 'Calendrier', title: 'Calendrier', sub: 'Echéances contrats et audiences litiges', icon: 'calendar', draw: 'renderCal' },
  { key: 'previsionnel', section: 'Gestion', label: 'Prévisionnel', title: 'Échéances & Prévisionnel', sub: 'Vue consolidée des échéances contrats et audiences à venir', icon: 'forecast', draw: 'renderForecast' },
  { key: 'prescription', section: 'Gestion', label: 'Prescription', title: 'Calcul de prescription', sub: "Délais calculés depuis la date de découverte ou d'ouverture — types fournisseur/négoce inclus", icon: 'hourglass', draw: 'renderPrescription' },
  { key: 'stats', section: 'Analyse', label: 'Statistiques', title: 'Statistiques', sub: 'Analyse de l activite juridique', icon: 'chart', draw: 'renderStats' },
  { key: 'graphe', section: 'Analyse', label: 'Graphe Relations', title: 'Graphe de relations', sub: 'Réseau interactif — Molette = zoom, Glissez les nœuds, Double-clic = détails', icon: 'graph', draw: 'renderGraph' },
  { key: 'vue360', section: 'Analyse', label: 'Vue 360°', title: 'Vue 360° Client', sub: "Toute l'activité d'une société en un coup d'œil", icon: 'target', draw: 'renderV360Sel', shown: 'renderV360Sel' },
  { key: 'recherche', section: 'Analyse', label: 'Recherche', title: 'Recherche globale', sub: 'Contrats, litiges, sociétés et consultations', icon: 'search', draw: null },
  { key: 'ai', section: 'Outils', label: 'Assistant IA', title: 'Assistant IA', sub: "Posez vos questions juridiques via l'API de votre choix", icon: 'sparkle', draw: 'renderAi' },
  { key: 'donnees', section: 'Outils', label: 'Données & Export', title: 'Données & Export', sub: 'Sauvegarde, restauration et exports', icon: 'database', draw: 'renderDonnees' },
  { key: 'journal', section: 'Outils', label: 'Journal', title: "Journal d'activité", sub: 'Historique de toutes les actions et notes', icon: 'journal', draw: 'renderJournal' },
  { key: 'settings', section: 'Outils', label: 'Apparence', title: 'Apparence & Configuration', sub: 'Personnalisez le thème, les couleurs et le tableau de bord', icon: 'palette', draw: 'renderSettings' },
  { key: 'timeline', section: null, label: null, title: 'Timeline — ', sub: '', icon: null, draw: null },
];

export const pageByKey = (key) => PAGES.find((p) => p.key === key);

/** The register page of a record kind ('soc', 'ctr', 'lit', 'cons'). */
export const pageOfKind = (kind) => PAGES.find((p) => p.kind === kind);
