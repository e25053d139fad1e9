// The four language-model services and the six models offered, with the key
// format each service documents for its keys.

export const SERVICES = {
  anthropic: { name: 'Anthropic', placeholder: 'sk-ant-...', keyLooksRight: (key) => key.startsWith('sk-ant-') },
  openai: { name: 'OpenAI', placeholder: 'sk-...', keyLooksRight: (key) => key.startsWith('sk-') },
  google: { name: 'Google AI', placeholder: 'AIza...', keyLooksRight: (key) => key.startsWith('AIza') },
  mistral: { name: 'Mistral AI', placeholder: '...', keyLooksRight: (key) => key.length > 20 },
};

export const SERVICE_IDS = Object.keys(SERVICES);

export const MODELS = [
  { badge: 'A', label: 'Claude Sonnet 4', model: 'claude-sonnet-4-20250514', provider: 'anthropic' },
  { badge: 'A', label: 'Claude Haiku 4.5', model: 'claude-haiku-4-5-20251001', provider: 'anthropic' },
  { badge: 'G', label: 'GPT-4o', model: 'gpt-4o', provider: 'openai' },
  { badge: 'G', label: 'GPT-4o Mini', model: 'gpt-4o-mini', provider: 'openai' },
  { badge: 'G', label: 'Gemini Flash', model: 'gemini-2.0-flash', provider: 'google' },
  { badge: 'M', label: 'Mistral Large', model: 'mistral-large-latest', provider: 'mistral' },
];

export const DEFAULT_MODEL = MODELS[0];

/** The model row matching a saved {model, provider}, or null. */
export function findModel(saved) {
  return MODELS.find((m) => m.model === saved?.model && m.provider === saved?.provider) ?? null;
}

/** "empty", "valid" or "invalid": the format check only informs, any key can be used. */
export function keyStatus(service, value) {
  const key = String(value ?? '').trim();
  if (!key) return 'empty';
  return SERVICES[service]?.keyLooksRight(key) ? 'valid' : 'invalid';
}
