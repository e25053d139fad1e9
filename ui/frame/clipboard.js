// Putting a text on the clipboard: the clipboard interface when there is one, else the
// document's copy command through a text area out of sight. Resolves with whether it worked.

function copyThroughTextArea(text) {
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.style.cssText = 'position:fixed;left:-9999px;top:0;opacity:0';
  document.body.append(area);
  area.select();
  let copied = false;
  try {
    copied = document.execCommand('copy');
  } catch {
    copied = false;
  }
  area.remove();
  return copied;
}

/** Puts `text` on the clipboard; resolves with whether it is there. */
export async function copyText(text) {
  if (navigator.clipboard?.writeText) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch {
      // refused (no permission, window not focused): the copy command may still work
    }
  }
  return copyThroughTextArea(text);
}
