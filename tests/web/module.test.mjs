// The module's interface as web/calculator.js gives it to the page, in node: what the site's
// calculator.wasm exports, and the calls that refuse what they cannot do.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { loadCalculator, siteDir, testModuleFile } from './support.mjs';

// What emscripten's standalone module may export of its own, whatever the calls (a build
// without exceptions keeps fewer).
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
    // The page's calls exactly; of emscripten's own, those its build keeps, and nothing else.
    assert.deepEqual(shipped.filter((name) => name.startsWith('genlesme_')), calls);
    assert.deepEqual(shipped.filter((name) => !name.startsWith('genlesme_') &&
      !runtime.includes(name)), []);

    const tests = exportsOf(testModuleFile());
    assert.deepEqual(tests, [...shipped, 'genlesme_shown_message'].sort());
  });

const items = ['Panel Radyatör', 'Döküm Dilimli Radyatör'];
const empty = { text: '', selectionStart: 0, selectionEnd: 0, item: -1 };

describe('a kind the module does not know is a RangeError naming it, not another kind', () => {
  // Near misses of the known names, what a field without data-keys passes, and a number.
  const unknown = ['', 'Decimal', 'INTEGER', 'decimal ', 'number', undefined, '2'];

  test('a field kind, for keptTyped and typedAs', async () => {
    const calculator = await loadCalculator();
    // An edit kind is not a field kind.
    for (const kind of [...unknown, 'type']) {
      const refused = { name: 'RangeError', message: new RegExp(`field kind "${kind}"`, 'u') };
      assert.throws(() => calculator.keptTyped(kind, '12'), refused, String(kind));
      assert.throws(() => calculator.typedAs(kind, '12'), refused, String(kind));
    }
    // The known kinds, each with its own keys, after the refusals as before them.
    assert.equal(calculator.keptTyped('decimal', '1a,5'), '1,5');
    assert.equal(calculator.keptTyped('integer', '1a,5'), '15');
    assert.equal(calculator.typedAs('integer', '1,'), null);
    assert.equal(calculator.typedAs('decimal', '1,5'), '1,5');
  });

  test('an edit kind, for editSelector', async () => {
    const calculator = await loadCalculator();
    calculator.setSelectorItems(items);
    // The page's other kinds of edit are not the selector's to know; nor is a field kind.
    for (const kind of [...unknown, 'delete', 'paste', 'compose', 'Backspace', 'decimal']) {
      assert.throws(() => calculator.editSelector(empty, kind, 'D'),
        { name: 'RangeError', message: new RegExp(`edit kind "${kind}"`, 'u') }, String(kind));
    }
    assert.deepEqual(calculator.editSelector(empty, 'type', 'D'), { completed: true,
      state: { text: items[1], selectionStart: 1, selectionEnd: items[1].length, item: 1 } });
  });
});

describe('the selector\'s items, given once', () => {
  test('an edit before them is an Error, not an edit among no items', async () => {
    const calculator = await loadCalculator();
    for (const kind of ['type', 'backspace', 'change']) {
      assert.throws(() => calculator.editSelector(empty, kind, 'P'),
        (error) => error.constructor === Error && /items/u.test(error.message), kind);
    }
    calculator.setSelectorItems(items);
    assert.equal(calculator.editSelector(empty, 'type', 'P').state.item, 0);
  });

  test('every edit after them uses them, until others are given; an empty list is a list',
    async () => {
      const calculator = await loadCalculator();
      calculator.setSelectorItems(items);
      let state = empty;
      for (const letter of 'Dök') {
        ({ state } = calculator.editSelector(state, 'type', letter));
      }
      assert.deepEqual(state,
        { text: items[1], selectionStart: 3, selectionEnd: items[1].length, item: 1 });
      assert.deepEqual(calculator.editSelector(state, 'backspace').state,
        { text: 'Dök', selectionStart: 3, selectionEnd: 3, item: -1 });

      calculator.setSelectorItems(['Alfa', 'Beta', '']);
      assert.deepEqual(calculator.editSelector(empty, 'type', 'b'), { completed: true,
        state: { text: 'beta', selectionStart: 1, selectionEnd: 4, item: 1 } });
      assert.equal(calculator.editSelector(empty, 'change', '', 0, 0).state.item, 2);

      calculator.setSelectorItems([]);
      assert.deepEqual(calculator.editSelector(empty, 'type', 'b'), { completed: false,
        state: { text: 'b', selectionStart: 1, selectionEnd: 1, item: -1 } });
    });

  test('an item of more than one line is a RangeError, and the items before it stand',
    async () => {
      const calculator = await loadCalculator();
      calculator.setSelectorItems(items);
      assert.throws(() => calculator.setSelectorItems(['Panel\nRadyatör']),
        { name: 'RangeError', message: /one line/u });
      assert.equal(calculator.editSelector(empty, 'type', 'D').state.item, 1);
    });
});
