// The module's interface as web/calculator.js gives it to the page, in node: what the site's
// calculator.wasm exports, and the calls that refuse what they cannot do.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { loadCalculator, repository, siteDir, tankRows, testModuleFile } from './support.mjs';

// What emscripten's standalone module may export of its own, whatever the calls (a build
// without exceptions keeps fewer).
const runtime = ['__errno_location', '__indirect_function_table', '_initialize', 'free', 'malloc',
  'memory', 'setThrew', 'stackAlloc', 'stackRestore', 'stackSave'];

const exportsOf = (file) => WebAssembly.Module.exports(new WebAssembly.Module(readFileSync(file)))
  .map((entry) => entry.name).sort();

test('the site\'s module exports exactly the calls calculator.js makes; the tests\' module more',
  () => {
    // The calls as the page's source makes them (the site's copy is minified).
    const source = readFileSync(path.join(repository, 'web/calculator.js'), 'utf8');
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

describe('the tank and the standard\'s check', () => {
  // A worked row's options as the page passes them.
  const optionsOf = (row) => {
    const given = (value) => (value === '-' ? '' : value);
    const [valve, temperature] = row.standard === '-' ? ['', ''] : row.standard.split(':');
    return { staticHeight: given(row.staticHeight), margin: given(row.margin),
      sizes: given(row.sizes), valve, temperature, check: row.standard !== '-' };
  };

  test('the worked rows give the tank, p0, e, Vn and Vn\'s tank as the core and the tool do',
    async () => {
      const calculator = await loadCalculator();
      for (const row of tankRows()) {
        const name = `${row.capacity} kW, ${row.storeys} × ${row.height} m, ${row.standard}`;
        const sizing = calculator.sizeTank(row.capacity, row.height, row.storeys,
          Number(row.radiator), ',', optionsOf(row));
        assert.equal(`${sizing.volume} lt`, row.volume, name);
        assert.equal(sizing.tankCell, row.tank, name);
        assert.equal(sizing.prechargeCell, row.precharge, name);
        assert.equal(sizing.expansion ?? '-', row.expansion, name);
        assert.equal(sizing.vesselCell, row.vessel, name);
        assert.equal(sizing.vesselTankCell, row.vesselTank, name);
      }
    });

  test('the first example, whole: values, lines and working', async () => {
    const calculator = await loadCalculator();
    const sizing = calculator.sizeTank('100', '3', '5', 0, ',', { check: true });
    assert.equal(sizing.ok, true);
    assert.equal(sizing.tank, '100');
    assert.equal(sizing.precharge, '1,7');
    assert.equal(sizing.floorApplies, false);
    assert.equal(sizing.check, 'sized');
    assert.equal(sizing.vessel, '147,481751750218');
    assert.equal(sizing.vesselTank, '150');
    assert.equal(sizing.ruleValve, '3');
    assert.equal(sizing.narrow, false);
    assert.equal(sizing.tankLine, 'Kurala göre depo: 100 lt, ön basınç 1,7 bar');
    assert.deepEqual(sizing.checkLines, ['EN 12828 (3 bar, 90 °C): Vn = 147,481751750218 lt, '
      + 'önerilen depo 150 lt, V/Vn = 0,661831032257559']);
    assert.equal(sizing.notes.length, 1);
    assert.deepEqual(sizing.assumptions.map((line) => line.slice(0, 18)), ['Statik yükseklik  ',
      'Statik basınç     ', 'Kuralın p0 ve pe  ', 'Kuralın ventili   ']);
    assert.equal(sizing.tankWorking.length, 2);
    assert.equal(sizing.checkWorking.at(-1),
      'EN 12828 depo     Vn = 147,481751750218 lt → 150 lt; V / Vn = 0,661831032257559');
    // Unopened, the check leaves its cells empty; a failing V gives nothing.
    const closed = calculator.sizeTank('100', '3', '5', 0, ',');
    assert.equal(closed.check, 'notAsked');
    assert.equal(closed.vesselCell, '');
    assert.deepEqual(closed.checkWorking, []);
    assert.equal(calculator.sizeTank('100', 'x', '5', 0, ','), null);
  });

  test('an option that cannot be read is named, with a Turkish message', async () => {
    const calculator = await loadCalculator();
    for (const [options, option, message] of [
      // As the error dialog shows a message: a full stop after a letter, none after a quote.
      [{ valve: '12' }, 'valve',
        'Emniyet ventili ayarı \'12\': değer 1 ile 10 bar arasında olmalı.'],
      [{ temperature: '20' }, 'temperature',
        'Gidiş suyu sıcaklığı \'20\': değer 30 ile 100 °C arasında olmalı.'],
      [{ margin: '-0,1' }, 'margin', 'Ön basınç payı \'-0,1\': değer 0 ile 1 bar arasında olmalı.'],
      [{ sizes: '8,8' }, 'sizes',
        'Depo boyları küçükten büyüğe ve tekrarsız olmalı: 8 ardından \'8\''],
      [{ staticHeight: 'yok' }, 'staticHeight',
        'Statik yükseklik \'yok\': bir sayı değil; değer 0 ile 1000 m arasında olmalı.'],
    ]) {
      const refused = calculator.sizeTank('100', '3', '5', 0, ',', { ...options, check: true });
      assert.deepEqual(refused, { ok: false, option, message, lang: 'tr' });
      assert.deepEqual(calculator.tankChart('100', '3', '5', 0, ',', options), refused);
    }
  });

  test('the chart runs from 1 to twice the storeys, at most 100, and marks where the valve '
    + 'stops serving', async () => {
    const calculator = await loadCalculator();
    // 250 kW cast iron, 3 m storeys: p0 = 0,3 × n + 0,2 passes pe = 2,5 from n = 8 (2,6).
    const chart = calculator.tankChart('250', '3', '10', 1, ',');
    assert.equal(chart.rows.length, 20);
    assert.equal(chart.valveFailsFrom, 8);
    assert.deepEqual(chart.rows[9], { storeys: 10, volume: '504', tank: '600', vessel: 'yetersiz',
      vesselTank: 'yetersiz', volumeValue: 504, vesselValue: null });
    assert.equal(chart.rows[0].volume, '231,84'); // 0,0336 × 3000 × (0,3 + 2)
    assert.ok(chart.rows[6].vesselValue > chart.rows[5].vesselValue);
    // A 6 bar valve (pe = 5,4) serves up to 17 storeys (p0 = 5,3), not 18 (5,6); 10 bar all 20.
    assert.equal(calculator.tankChart('250', '3', '10', 1, ',', { valve: '6' }).valveFailsFrom,
      18);
    assert.equal(calculator.tankChart('250', '3', '10', 1, ',', { valve: '10' }).valveFailsFrom,
      null);
    assert.equal(calculator.tankChart('250', '3', '80', 1, ',').rows.length, 100);
    assert.deepEqual(calculator.tankChart('250', '3', '0', 1, ',').rows, []);
    assert.equal(calculator.tankChart('250', '3', 'x', 1, ','), null);
  });
});
