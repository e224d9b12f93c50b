// The page's module computes the same text as the native tool, byte for byte: the cross
// check's seeded rows through the WebAssembly module in node and through
// `genlesme-cli --batch`, with either separator.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { crossCheckRows, differences, separators } from './crosscheck.mjs';
import { loadCalculator } from './support.mjs';

const calculator = await loadCalculator();

for (const [offset, separator] of separators) {
  test(`the module gives the native tool's text for every row, separator '${separator}'`,
    async () => {
      const { rows, total } = await crossCheckRows(offset, separator);
      const got = rows.map(({ inputs }) => {
        const outcome = calculator.calculate(...inputs, separator);
        return outcome.ok ? outcome.text : `error\t${outcome.text}`;
      });
      const mismatches = differences(rows, got);
      console.log(`separator '${separator}': ${rows.length} of ${total} rows compared, ` +
        `${mismatches.length} differ`);
      assert.ok(rows.length > total * 0.9, `only ${rows.length} rows could be compared`);
      assert.deepEqual(mismatches.slice(0, 5), [], `${mismatches.length} rows differ`);
    });
}

test('the module gives the native tool\'s tank, pre-charge and check for every row', async () => {
  const separator = ',';
  const { rows, total } = await crossCheckRows(0, separator, ['--tank', '--standard', '4,5:70',
    '--margin', '0,3']);
  const options = { valve: '4,5', temperature: '70', margin: '0,3', check: true };
  const got = rows.map(({ inputs }) => {
    const outcome = calculator.calculate(...inputs, separator);
    if (!outcome.ok) {
      return `error\t${outcome.text}`;
    }
    const sizing = calculator.sizeTank(...inputs, separator, options);
    return [outcome.text, sizing.tankCell, sizing.prechargeCell, sizing.vesselCell,
      sizing.vesselTankCell].join('\t');
  });
  const mismatches = differences(rows, got);
  console.log(`tank: ${rows.length} of ${total} rows compared, ${mismatches.length} differ`);
  assert.ok(rows.length > total * 0.9, `only ${rows.length} rows could be compared`);
  assert.deepEqual(mismatches.slice(0, 5), [], `${mismatches.length} rows differ`);
});
