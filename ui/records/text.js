// The text of a stored value as the pages, sheets and computations read it. An absent or
// empty value shows as its place's empty mark: nothing, a dash in registers and detail
// lines, a long dash in popovers and result rows.

/** True for a value that has text: neither absent nor ''. */
export const isGiven = (value) => value !== undefined && value !== null && String(value) !== '';

/** The value as text; `empty` for an absent or empty value. */
export const textOf = (value, empty = '') => (isGiven(value) ? String(value) : empty);

/** The value as text, or "–" when it has none. */
export const orDash = (value) => textOf(value, '–');

/** The value as text, or "—" when it has none. */
export const orLongDash = (value) => textOf(value, '—');

/** A yes/no field's text: "Oui", "Non", or '' when it was never answered. */
export const yesNoText = (value) => (value === true ? 'Oui' : value === false ? 'Non' : '');
