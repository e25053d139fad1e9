// The attachments panel still asks for its icons under this name; they now
// live with the others in the frame's set.
export { icon as panelIcon } from '../frame/icons.js';
