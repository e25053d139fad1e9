// The interface kit and frame services as the pages use them.
export { h, append, fill } from './dom.js';
export { icon, iconCopy } from './icons.js';
export { badge, sb, rb, pb, countdownBadge } from './badges.js';
export { openM, closeM } from './dialogs.js';
export { layerOpened, layerClosed, closeOnBackdrop } from './layers.js';
export { toast, onToast } from './toast.js';
export { tags, setupTagInput, setTags, renderTagInput, renderTagBadges } from './tags.js';
export { emptyRow, skeletonTable } from './tables.js';
export { fmtDate, fmtEur, money } from './format.js';
export { fmPopShow, fmPopClose } from './popover.js';
export { showDetailModal, closeDetailModal } from './detail.js';
export { setRecordOps } from './record-ops.js';
export { attachTableActions, togglePin, pinFromPopover, rowActionButtons } from './row-actions.js';
export { goPage, activatePage, layOutHidden, markNav, currentPageKey } from './router.js';
export { openRecord } from './open-record.js';
export { setDrawer, drawPage } from './drawers.js';
export { setupStep, whenComplete, whenLoaded } from './boot.js';
