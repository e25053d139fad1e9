// What a record kind is made of, once: its stored fields (label, type, options) and the
// lines some views compute from them, and for each view the entries it shows, in order.
// The views keep how a value looks (dates, amounts, dashes, badges); which values
// they show, under which title and in which order comes from here. No DOM.

/**
 * Field types: 'ref', 'text', 'longText', 'date', 'money', 'choice' (with `options`),
 * 'status', 'level' (a dispute's risk) and 'priority' (with `options`), 'tags', 'yesNo',
 * 'noticePeriod' ({ value, unit }). Amounts ('money') sort as numbers. A new record's
 * level or priority keeps the one last shown, or the first option when that was blank.
 */
export const FIELD_TYPES = Object.freeze(['ref', 'text', 'longText', 'date', 'money', 'choice', 'status', 'level', 'priority', 'tags', 'yesNo', 'noticePeriod']);

/**
 * A kind's schema. `fields`: [{ name, label, type, labels?: { <view>: title }, ...options }]
 * in the order a saved form writes them; options: `required` (the message when left empty),
 * `options`, `initial` (a new record's value), `emptyAs` (what an empty
 * imported value, or a form's text left blank, becomes),
 * `placeholder`, `hint` (the control's tooltip), `rows`, `dialogId` (the control's name when not the field's),
 * `flagsMissing` (the control is marked required and outlined when left empty), `sortEmptyAs`.
 * `lines`: computed entries { name: { label, labels? } } that only
 * views know how to fill; `views`: view → entry names in the order shown (the dialog's
 * entries may be groups, drawn side by side in one row); `sortable`: register columns the user can sort;
 * `importFixed`: fields every imported record gets whatever the file holds ('' or []).
 */
export function recordSchema({ kind, fields, lines = {}, views, sortable = [], importFixed = {} }) {
  const byName = new Map(fields.map((field) => [field.name, Object.freeze({ ...field, stored: true })]));
  for (const [name, line] of Object.entries(lines)) byName.set(name, Object.freeze({ name, ...line, stored: false }));
  for (const field of fields) {
    if (!FIELD_TYPES.includes(field.type)) throw new Error(`${kind}.${field.name}: unknown type ${field.type}`);
  }
  for (const [view, names] of Object.entries(views)) {
    for (const name of names.flat()) if (!byName.has(name)) throw new Error(`${kind}: view ${view} names ${name}, which is neither a field nor a line`);
  }
  for (const name of sortable) if (!views.register?.includes(name)) throw new Error(`${kind}: sortable ${name} is no register column`);
  return Object.freeze({ kind, entries: byName, fields: Object.freeze(fields.map((f) => byName.get(f.name))), views, sortable: Object.freeze([...sortable]), importFixed: Object.freeze({ ...importFixed }) });
}

/** The entry `name` of a schema (a field or a computed line). */
export const entryOf = (schema, name) => schema.entries.get(name);

/** The title of an entry in `view`: its own title for that view, else its label. */
export const titleIn = (entry, view) => entry.labels?.[view] ?? entry.label;

/** The entries `view` shows, in order (the dialog's pairs flattened). */
export const viewEntries = (schema, view) => (schema.views[view] ?? []).flat().map((name) => schema.entries.get(name));

/** The names `view` shows, in order. */
export const viewNames = (schema, view) => (schema.views[view] ?? []).flat();
