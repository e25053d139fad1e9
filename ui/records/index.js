// The records layer as the pages use it.
export { KINDS, COLLECTIONS, makeRef, refNumber, takeRef, counterFloor, isCounter, tagList, parseAmount, normalizeTag, isEventValid, copyDatabase } from './model.js';
export { STATES, FORM_VALUES, DECIDED, SOC_FORMS, SOC_FILTER_FORMS, CTR_TYPES, EVENT_TYPES, PRESC_TYPES, isState, stateOf, isKnownState } from './vocabulary.js';
export { configureRecords, _pfActive, pfDataKey } from './env.js';
export { DB, CNT, setDB, setCNT, nextRef, pfLoadData, pfLoadLegacy, persist, onPersist, flushSaves, recordsBeingCompared, pinsRead, dataFolderReadOnly, READ_ONLY_NOTICE } from './storage.js';
export { hasLegacyData } from './store/migration.js';
export { ACT, logActivity } from './activity.js';
export { PF_COLORS, pfAll, pfSave, pfInit, pfActivate, pfOnActivate, pfOnRemove } from './profiles.js';
export {
  recordKey, keyAt, keyOfRef, recordOf, positionOf, onRecordsChanged, commitChange, addRecord, updateRecord, updateHeldRecord, removeRecord,
  appendRecords, replaceAllRecords, togglePinned, applyChangesFromElsewhere, assignFields, replaceFields, appendItems, removeItems, addHistLine, undoTogether,
} from './changes.js';
