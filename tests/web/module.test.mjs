// The module's interface as web/calculator.js gives it to the page, in node: what the site's
// calculator.wasm exports, and the calls that refuse what they cannot do.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { siteDir, testModuleFile } from './support.mjs';

// What emscripten's standalone module exports of its own, whatever the calls.
const runtime = ['__errno_location', '__indirect_function_table', '_initialize', 'free', 'malloc',
  'memory', 'setThrew', 'stackAlloc', 'stackRestore', 'stackSave'];

const exportsOf = (file) => WebAssembly.Module.exports(new WebAssembly.Module(readFileSync(file)))
  .map((entry) => entry.name).sort();

test('the site\'s module exports exactly the calls calculator.js makes; the tests\' module more',
  () => {
    const source = readFileSync(path.join(siteDir(), 'calculator.js'), 'utf8');
    const made = [...source.matchAll(/\bcall\('(\w+)'/g), ...source.matchAll(/\.genlesme_(\w+)/g)]
      .map(([, name]) => `genlesme_${name}`);
    const calls = [...new Set(made)].sort();
    assert.ok(calls.includes('genlesme_calculate') && calls.includes('genlesme_input'), calls);
    const shipped = exportsOf(path.join(siteDir(), 'calculator.wasm'));
    assert.deepEqual(shipped, [...calls, ...runtime].sort());

    const tests = exportsOf(testModuleFile());
    assert.deepEqual(tests, [...shipped, 'genlesme_shown_message'].sort());
  });
