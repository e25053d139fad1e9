// Every date field of the document shows and takes JJ/MM/AAAA, whatever the system's
// language: the native date input follows the system locale (MM/DD/YYYY under en_US)
// or has no picker at all. Each one becomes a text field whose `value` still reads and
// writes the stored AAAA-MM-JJ form, so the pages' code is unchanged.
import { setupStep } from '../boot.js';
import { isoToFrench, typedDateChars, typedToIso } from './french-date.js';

const native = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
const HINT = 'Date attendue au format JJ/MM/AAAA';

function shownText(input) {
  return native.get.call(input);
}

function show(input, text) {
  native.set.call(input, text);
}

function checkTyped(input) {
  const typed = shownText(input);
  const cleaned = typedDateChars(typed);
  if (cleaned !== typed) show(input, cleaned);
  const iso = typedToIso(cleaned);
  input.classList.toggle('date-invalid', iso === null);
  input.setCustomValidity(iso === null ? HINT : '');
  return iso;
}

/** Turns one native date input into a French date field; its value stays AAAA-MM-JJ. */
export function frenchDateField(input) {
  if (input.dataset.frDate) return;
  const iso = input.value;
  input.type = 'text';
  // Code that reads a date field by its type (kept imported texts) still finds one.
  Object.defineProperty(input, 'type', { configurable: true, get: () => 'date' });
  input.dataset.frDate = '1';
  // A field showing a kept text as its example (an unreadable imported date) keeps it.
  if (!input.placeholder) input.placeholder = 'JJ/MM/AAAA';
  // Fields that restore their own example text after typing get this one.
  if (input.dataset.hint === '') input.dataset.hint = 'JJ/MM/AAAA';
  input.inputMode = 'numeric';
  input.autocomplete = 'off';
  input.maxLength = 10;
  // A field's own explanation stays; the format is said where there is none.
  if (!input.title) input.title = HINT;
  // As the native field does, "change" is told as soon as a whole date (or nothing) is
  // typed, once per new value: the blur's own "change" is dropped when it tells nothing new.
  let told = '';
  const tell = (value) => {
    if (value === null || value === told) return false;
    told = value;
    return true;
  };
  Object.defineProperty(input, 'value', {
    configurable: true,
    get() {
      return typedToIso(shownText(input)) ?? '';
    },
    // Like the native field: only a stored-form date is taken, anything else empties it.
    set(value) {
      show(input, isoToFrench(value));
      told = checkTyped(input) ?? '';
    },
  });
  input.value = iso;
  input.addEventListener('input', () => {
    if (tell(checkTyped(input))) input.dispatchEvent(new Event('change', { bubbles: true }));
  });
  input.addEventListener('change', (event) => {
    if (event.isTrusted && !tell(input.value)) event.stopImmediatePropagation();
  }, { capture: true });
  input.addEventListener('blur', () => {
    const typed = checkTyped(input);
    if (typed) show(input, isoToFrench(typed));
  });
}

function convertWithin(node) {
  if (!(node instanceof Element)) return;
  if (node.matches('input[type="date"]')) frenchDateField(node);
  for (const input of node.querySelectorAll('input[type="date"]')) frenchDateField(input);
}

setupStep('fields', 'French date fields', () => {
  convertWithin(document.body);
  new MutationObserver((changes) => {
    for (const change of changes) for (const node of change.addedNodes) convertWithin(node);
  }).observe(document.body, { childList: true, subtree: true });
});
