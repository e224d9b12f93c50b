// The page's module computes the same text as the native tool, byte for byte: the cross
// check's seeded rows (tools/gen_check_rows.py, as tools/cross_check.sh draws them) through
// the WebAssembly module in node and through `genlesme-cli --batch`, with either separator.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';

import { loadCalculator, loadTestCalls, nativeCli, repository, runProgram } from './support.mjs';

const rows = Number(process.env.GENLESME_CROSS_ROWS ?? 20000);
const seed = Number(process.env.GENLESME_CROSS_SEED ?? 1015);
const maxLineBytes = 1 << 20; // cli/line_reader.h

// The tool's reasons for a line it cannot take apart at all; the page has no such lines.
const lineLevelErrors = ['error\tthe line is not valid UTF-8', 'error\texpected 4 tab-separated',
  'error\tunknown radiator type', 'error\tthe line is longer than'];

// The rows as the tool's batch reads them: split at line feeds, one carriage return dropped.
function splitLines(bytes) {
  const lines = [];
  let start = 0;
  while (start < bytes.length) {
    let end = bytes.indexOf(0x0a, start);
    if (end < 0) {
      end = bytes.length;
    }
    let line = bytes.subarray(start, end);
    if (line.length > 0 && line.at(-1) === 0x0d) {
      line = line.subarray(0, -1);
    }
    lines.push(line);
    start = end + 1;
  }
  return lines;
}

// The selector's item for the radiator as the tool's rows give it (a digit or a name in any
// case); the tool has taken the row, so the name is one of these.
function radiatorIndex(field) {
  const name = field?.toLowerCase();
  if (name === '0' || name === 'panel') {
    return 0;
  }
  return name === '1' || name === 'dokum' || name === 'döküm' ? 1 : -1;
}

// A message as the tool prints it: the control characters that the input brought into it
// escaped ("\x1B", C1 as "\u009B"), where the page shows them as they are.
const hex = (code, digits) => code.toString(16).toUpperCase().padStart(digits, '0');
const printed = (message) => message.replace(/[\u0000-\u001f\u007f-\u009f]/gu, (c) => {
  const code = c.codePointAt(0);
  return code >= 0x80 ? `\\u${hex(code, 4)}` : `\\x${hex(code, 2)}`;
});

const calculator = await loadCalculator();
// The tool's message as the page's error dialog would show it.
const testCalls = await loadTestCalls();
const shownMessage = (message) => {
  testCalls.call('shown_message', message);
  return testCalls.text(0);
};

for (const [offset, separator] of [[0, ','], [1, '.']]) {
  test(`the module gives the native tool's text for every row, separator '${separator}'`,
    async () => {
      const input = execFileSync('python3', [path.join(repository, 'tools/gen_check_rows.py'),
        String(seed + offset), String(rows), separator], { maxBuffer: 1 << 28 });
      const native = await runProgram(nativeCli(), ['--batch', '--separator', separator], input);
      const expected = native.output.toString('utf8').split('\n');
      assert.equal(expected.pop(), '', 'the tool ends its output with a line feed');
      const lines = splitLines(input);
      assert.equal(expected.length, lines.length, 'one output line per row');

      const decoder = new TextDecoder('utf-8', { fatal: true });
      const mismatches = [];
      let compared = 0;
      lines.forEach((line, i) => {
        const want = expected[i];
        if (line.length > maxLineBytes || lineLevelErrors.some((e) => want.startsWith(e))) {
          return;
        }
        const fields = decoder.decode(line).split('\t');
        const radiator = radiatorIndex(fields[3]);
        if (fields.length !== 4 || radiator < 0) {
          return;
        }
        const [capacity, height, storeys] = fields;
        const outcome = calculator.calculate(capacity, height, storeys, radiator, separator);
        const got = outcome.ok ? outcome.text : `error\t${printed(outcome.text)}`;
        const expectedHere = want.startsWith('error\t') ? shownMessage(want) : want;
        compared += 1;
        if (got !== expectedHere) {
          mismatches.push(`row ${i + 1}: ${JSON.stringify(fields).slice(0, 160)}\n` +
            `  native: ${JSON.stringify(expectedHere).slice(0, 200)}\n` +
            `  module: ${JSON.stringify(got).slice(0, 200)}`);
        }
      });
      console.log(`separator '${separator}': ${compared} of ${lines.length} rows compared, ` +
        `${mismatches.length} differ`);
      assert.ok(compared > lines.length * 0.9, `only ${compared} rows could be compared`);
      assert.deepEqual(mismatches.slice(0, 5), [], `${mismatches.length} rows differ`);
    });
}
