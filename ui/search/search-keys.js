// The search's part in the keyboard: the frame's key listener opens and closes the
// palette and focuses the search field through what is handed over here. The search's
// modules load first, so their start-up steps keep their place before the keys' own.
import { buildPalette, closeCmd, isCmdOpen, openCmd } from './palette.js';
import { focusSearch } from './search-page.js';
import { setSearchKeys } from '../frame/shortcut-keys.js';

setSearchKeys({ buildPalette, openCmd, closeCmd, isCmdOpen, focusSearch });
