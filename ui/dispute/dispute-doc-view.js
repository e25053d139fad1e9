// How a document link of an event is shown: a clip mark and the name, a link
// opening its address in a new window when it has a usable one.
import { h, icon } from '../frame/kit.js';
import { docHref } from './doc-links.js';

export function docLinkNode(doc) {
  const href = docHref(doc.url);
  const name = href
    ? h('a', { class: 'tl-doc-name', href, target: '_blank', rel: 'noopener noreferrer', title: doc.url }, doc.nom)
    : h('span', { class: 'tl-doc-name', title: doc.url || null }, doc.nom);
  return h('span', { class: 'tl-doc' }, icon('clip', 12), name);
}
