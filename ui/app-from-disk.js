// Run before the document's start module: a browser showing the document from disk
// (file://) refuses to fetch the module's parts, and the module fails. The whole
// document then runs as the one classic script shipped beside it.
const START_MODULE_ID = 'lx-app';
const SINGLE_FILE_APP = 'single-file-app.js';

document.addEventListener('error', (event) => {
  if (event.target?.id !== START_MODULE_ID || event.target.type !== 'module') return;
  const script = document.createElement('script');
  script.src = SINGLE_FILE_APP;
  document.body.append(script);
}, true);
