// Document links of an event ({nom, url}): the address a link may open.
// Only web and mail addresses are opened; anything else (a script address,
// a local path) stays plain text, since the link runs inside the application.

const SAFE_SCHEME = /^(https?:|mailto:)/i;
const ANY_SCHEME = /^[a-z][a-z0-9+.-]*:/i;

/** The address to open for a stored URL, or '' when it is empty or not a web or mail address. */
export function docHref(url) {
  const text = String(url ?? '').trim();
  if (text === '') return '';
  if (SAFE_SCHEME.test(text)) return text;
  if (ANY_SCHEME.test(text) || text.startsWith('/') || text.startsWith('\\')) return '';
  // "www.exemple.fr/acte.pdf": a web address typed without its scheme
  return /^[\w-]+(\.[\w-]+)+([/?#].*)?$/.test(text) ? `https://${text}` : '';
}

/** The event's document links that carry a name, in stored order. */
export function eventDocs(event) {
  return (Array.isArray(event?.docs) ? event.docs : [])
    .filter((d) => String(d?.nom ?? '').trim() !== '')
    .map((d) => ({ nom: String(d.nom), url: String(d?.url ?? '') }));
}
