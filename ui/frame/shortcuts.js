// The main keyboard shortcuts, as the settings page lists them.
export const SHORTCUTS = [
  { label: 'Palette de commandes', keys: 'Ctrl/⌘ + K' },
  { label: 'Fermer les modales', keys: 'Echap' },
  { label: 'Aide raccourcis', keys: '?' },
];
