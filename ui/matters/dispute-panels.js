// The panels other modules draw on the dispute page, gathered here so the page
// has one place that names them: the attachments panel and the attachment
// lists of the event form and dialog, the risk map, the case analysis and the
// procedure checklist. Each fills its own container of the page.
export function renderAttachPanel() {}
export function eventAttachmentsField() {}
export function drawRiskMap() {}
export function resetAnalysePanel() {}
export function renderChecklist() {}
