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
