// The three looks a user can choose (local-storage keys of the settings page) and the pages to look at.
export const LOOKS = {
  navy: { 'lx-palette': 'blue', 'lx-theme': 'dark' },
  anthracite: { 'lx-palette': 'grey', 'lx-theme': 'dark' },
  light: { 'lx-palette': 'blue', 'lx-theme': 'light' },
};

export const PAGES = ['dashboard', 'societes', 'contrats', 'litiges', 'fiche', 'consultations', 'kanban', 'calendrier',
  'previsionnel', 'prescription', 'stats', 'graphe', 'vue360', 'recherche', 'ai', 'donnees', 'journal', 'settings'];
