// A record dialog's fields drawn from its kind's schema: one control per field type,
// and how each type is emptied for a new record, filled from a stored one and read back.
// Controls are named `<prefix>-<dialogId or field name>`; the tag box is `<prefix>-ti` in `<prefix>-tw`.
import { h, setTags, tags } from '../frame/kit.js';
import { viewEntries, titleIn } from '../records/schema/index.js';
import { field, fillKeeping, keepingInput, readKeeping, selectKeeping, tagsField } from './record-dialog.js';

const options = (values) => values.map((v) => h('option', { value: v }, v));
const keepingControl = (type, props = {}) => ({
  control: (id, entry) => keepingInput(id, type, { ...props, placeholder: entry.placeholder, title: entry.hint }),
  empty: (input) => fillKeeping(input, ''),
  fill: (input, value) => fillKeeping(input, value),
  read: (input) => readKeeping(input),
});
const textControl = (make) => ({
  control: make,
  empty: (input, entry) => { input.value = entry.initial ?? ''; },
  fill: (input, value) => { input.value = value ?? ''; },
  read: (input, entry) => {
    if (entry.required) return input.value.trim();
    return entry.emptyAs !== undefined && !input.value.trim() ? entry.emptyAs : input.value;
  },
});
// a choice keeps the value last shown when the dialog opens on a new record, unless it has an initial one
const selectControl = (whenBlank = () => {}) => ({
  control: (id, entry) => h('select', { id }, options(entry.options)),
  empty: (select, entry) => {
    if (entry.initial !== undefined) selectKeeping(select, entry.initial);
    else if (select.value === '') whenBlank(select, entry);
  },
  fill: (select, value) => selectKeeping(select, value),
  read: (select) => select.value,
});
const firstOption = (select, entry) => selectKeeping(select, entry.options[0]);

/** Per field type: control(id, entry), empty(control, entry), fill(control, value), read(control, entry). */
const TYPES = {
  text: textControl((id, entry) => h('input', { id, type: 'text', placeholder: entry.placeholder, title: entry.hint, required: entry.flagsMissing })),
  longText: textControl((id, entry) => h('textarea', { id, rows: entry.rows ?? 3, placeholder: entry.placeholder })),
  date: keepingControl('date'),
  money: keepingControl('number', { step: 'any' }),
  choice: selectControl(),
  level: selectControl(firstOption),
  priority: selectControl(firstOption),
  status: selectControl(),
};

/**
 * The dialog of `schema` with its field controls under `prefix`. `own` holds, per entry
 * name, what the page draws its own way: either the whole entry { group(label), empty(),
 * fill(record), read() → { value } or { error } }, or only its control { control(id, entry) },
 * which the field's type then empties, fills and reads.
 */
export function schemaDialog(schema, prefix, own = {}) {
  const el = (id) => document.getElementById(id);
  const idOf = (entry) => `${prefix}-${entry.dialogId ?? entry.name}`;
  const entries = viewEntries(schema, 'dialog');
  const tagBox = [`${prefix}-tw`, `${prefix}-ti`];
  const whole = (entry) => (own[entry.name]?.group ? own[entry.name] : null);
  const unflag = (entry) => { if (entry.flagsMissing) el(idOf(entry)).classList.remove('invalid'); };

  const group = (entry) => {
    const label = titleIn(entry, 'dialog');
    if (whole(entry)) return whole(entry).group(label);
    if (entry.type === 'tags') return tagsField(prefix, label, entry.placeholder);
    return field(label, (own[entry.name]?.control ?? TYPES[entry.type].control)(idOf(entry), entry));
  };

  return {
    /** The dialog's rows: groups side by side in a row, single entries on their own line. */
    rows: () => schema.views.dialog.map((item) => (Array.isArray(item) ? h('div', { class: 'fr' }, item.map((name) => group(schema.entries.get(name)))) : group(schema.entries.get(item)))),

    /** Empties the form for a new record. */
    empty() {
      for (const entry of entries) {
        if (whole(entry)) whole(entry).empty();
        else if (entry.type === 'tags') setTags(prefix, ...tagBox, []);
        else TYPES[entry.type].empty(el(idOf(entry)), entry);
        unflag(entry);
      }
    },

    /** Fills the form from record `r`. */
    fill(r) {
      for (const entry of entries) {
        if (whole(entry)) whole(entry).fill(r);
        else if (entry.type === 'tags') setTags(prefix, ...tagBox, r[entry.name]);
        else TYPES[entry.type].fill(el(idOf(entry)), r[entry.name]);
        unflag(entry);
      }
    },

    /**
     * The form's fields in the schema's field order, or { error, focus } for the first
     * field that cannot be saved (a required one left empty first).
     */
    read() {
      const values = {};
      const errors = [];
      for (const entry of entries) {
        if (!entry.stored) continue;
        if (whole(entry)) {
          const { value, error } = whole(entry).read();
          if (error) errors.push({ error, focus: idOf(entry) });
          values[entry.name] = value;
        } else if (entry.type === 'tags') {
          values[entry.name] = [...tags[prefix]];
        } else {
          values[entry.name] = TYPES[entry.type].read(el(idOf(entry)), entry);
          if (entry.required && !values[entry.name]) {
            errors.unshift({ error: entry.required, required: true });
            if (entry.flagsMissing) el(idOf(entry)).classList.add('invalid');
          }
        }
      }
      if (errors.length) return errors[0];
      return { fields: Object.fromEntries(schema.fields.filter((f) => f.name in values).map((f) => [f.name, values[f.name]])) };
    },

    /** The id of the control of field `name`. */
    idOf: (name) => idOf(schema.entries.get(name)),
  };
}
