// The settings card of the service addresses: one field per service, saved together;
// a refused address is named in French and nothing is stored.
import { h, toast } from '../frame/kit.js';
import { SERVICES, SERVICE_IDS } from './catalogue.js';
import { DEFAULT_ENDPOINTS } from './endpoints.js';
import { aiEndpoints, refusalMessage, refusedService } from './endpoints-store.js';

const fieldId = (service) => `set-ai-endpoint-${service}`;

function fillFields(card, endpoints) {
  for (const service of SERVICE_IDS) card.querySelector(`#${fieldId(service)}`).value = endpoints[service];
}

function showProblem(card, message, service = null) {
  const line = card.querySelector('.set-ai-problem');
  line.textContent = message ?? '';
  line.hidden = !message;
  for (const field of card.querySelectorAll('.set-ai-address')) field.classList.toggle('set-ai-refused', field.id === (service && fieldId(service)));
}

async function saveAddresses(card, chosen, done) {
  const refused = refusedService(chosen);
  if (refused) {
    showProblem(card, refusalMessage(refused), refused);
    card.querySelector(`#${fieldId(refused)}`).focus();
    return;
  }
  showProblem(card, null);
  const buttons = card.querySelectorAll('button');
  for (const button of buttons) button.disabled = true;
  try {
    fillFields(card, await aiEndpoints().save(chosen));
    toast(done);
  } catch (err) {
    console.error('[LX] AI addresses not saved:', err?.message ?? err);
    showProblem(card, "Les adresses n'ont pas pu être enregistrées. Les précédentes restent en vigueur.");
  } finally {
    for (const button of buttons) button.disabled = false;
  }
}

/** The card's content; the settings page gives it its frame and title. */
export function endpointsCard() {
  const card = h('div', { class: 'set-ai' },
    h('p', { class: 'set-line' }, "L'assistant n'envoie vos questions et vos clés qu'à ces adresses : https, ou http sur cet ordinateur (127.0.0.1, localhost)."),
    h('div', { class: 'set-ai-addresses' }, SERVICE_IDS.map((service) => [
      h('label', { for: fieldId(service) }, SERVICES[service].name),
      h('input', {
        type: 'url', id: fieldId(service), class: 'inp set-ai-address', placeholder: DEFAULT_ENDPOINTS[service],
        spellcheck: 'false', autocomplete: 'off', value: aiEndpoints().get(service),
      }),
    ])),
    h('p', { class: 'set-ai-problem', role: 'alert', hidden: true }),
    h('div', { class: 'set-actions' },
      h('button', {
        type: 'button', id: 'set-ai-save', class: 'btn btn-g btn-sm',
        onclick: () => saveAddresses(card, Object.fromEntries(SERVICE_IDS.map((service) => [
          service, card.querySelector(`#${fieldId(service)}`).value.trim() || DEFAULT_ENDPOINTS[service]])), 'Adresses des services IA enregistrées'),
      }, 'Enregistrer les adresses'),
      h('button', {
        type: 'button', id: 'set-ai-reset', class: 'btn btn-o btn-sm',
        onclick: () => saveAddresses(card, { ...DEFAULT_ENDPOINTS }, 'Adresses par défaut rétablies'),
      }, 'Rétablir les adresses par défaut')));
  aiEndpoints().load().then((endpoints) => fillFields(card, endpoints), (err) => {
    console.error('[LX] AI addresses not read:', err?.message ?? err);
    showProblem(card, "Les adresses enregistrées n'ont pas pu être lues.");
  });
  return card;
}
