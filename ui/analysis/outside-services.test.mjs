import { test } from 'node:test';
import assert from 'node:assert/strict';
import { outsideServices, OUTSIDE_SERVICE_DEFAULTS, OUTSIDE_SERVICES_KEY } from './outside-services.js';
import { memoryStoreWith } from '../records/fakes.mjs';

const storeOf = (text) => memoryStoreWith({ [OUTSIDE_SERVICES_KEY]: text });

test('stored addresses replace the defaults one by one; unreadable or blank values keep them', () => {
  const cases = [
    [null, OUTSIDE_SERVICE_DEFAULTS],
    ['{not json', OUTSIDE_SERVICE_DEFAULTS],
    ['{"perplexityBase":" https://pplx.example ","copilotWebUrl":"  ","copilotAppUrl":7}',
      { ...OUTSIDE_SERVICE_DEFAULTS, perplexityBase: 'https://pplx.example' }],
  ];
  for (const [text, expected] of cases) assert.deepEqual(outsideServices(storeOf(text)), expected, String(text));
  assert.deepEqual(outsideServices(null), OUTSIDE_SERVICE_DEFAULTS);
});
