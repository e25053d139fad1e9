// The panels other modules draw on the dispute page, gathered here so the page
// has one place that names them. Each fills its own container of the page.
export { renderAttachPanel, eventAttachmentsField } from '../attachments/attachments-panel.js';
export { drawRiskMap } from '../analysis/risk-map.js';
export { resetAnalysePanel } from '../analysis/analysis-panel.js';
export { renderChecklist, openProcedureTemplates } from '../analysis/checklist-panel.js';
