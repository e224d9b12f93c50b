// The cross check's seeded rows (tools/gen_check_rows.py, as tools/cross_check.sh draws them)
// with `genlesme-cli --batch`'s text for each, as the page's module is compared with them: in
// node (exactness.test.mjs) and in each browser engine (engines.test.mjs).
import { execFileSync } from 'node:child_process';
import path from 'node:path';

import { loadTestCalls, nativeCli, repository, runProgram } from './support.mjs';

export const rowCount = Number(process.env.GENLESME_CROSS_ROWS ?? 20000);
const seed = Number(process.env.GENLESME_CROSS_SEED ?? 1015);
const maxLineBytes = 1 << 20; // cli/line_reader.h

// The separators, each with its own seed.
export const separators = [[0, ','], [1, '.']];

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

// The tool's output line as the page would show it: a failure's message as in the error
// dialog (a call of the tests' own module).
async function shownByPage() {
  const testCalls = await loadTestCalls();
  return (native) => {
    if (!native.startsWith('error\t')) {
      return native;
    }
    testCalls.call('shown_message', native);
    return testCalls.text(0);
  };
}

// The rows for `separator` that the page can be given, each as { line (its number),
// inputs: [capacity, height, storeys, radiator index], shown (the tool's output line as the
// page shows it) }, and how many rows there were in all. `options`: more of the tool's options
// (--tank, --standard), whose columns follow the result.
export async function crossCheckRows(offset, separator, options = []) {
  const shown = await shownByPage();
  const input = execFileSync('python3', [path.join(repository, 'tools/gen_check_rows.py'),
    String(seed + offset), String(rowCount), separator], { maxBuffer: 1 << 28 });
  const native = await runProgram(nativeCli(), ['--batch', '--separator', separator, ...options],
    input);
  const expected = native.output.toString('utf8').split('\n');
  if (expected.pop() !== '') {
    throw new Error('the tool did not end its output with a line feed');
  }
  const lines = splitLines(input);
  if (expected.length !== lines.length) {
    throw new Error(`${expected.length} output lines for ${lines.length} rows`);
  }
  const decoder = new TextDecoder('utf-8', { fatal: true });
  const rows = [];
  lines.forEach((line, i) => {
    const want = expected[i];
    if (line.length > maxLineBytes || lineLevelErrors.some((e) => want.startsWith(e))) {
      return;
    }
    const fields = decoder.decode(line).split('\t');
    const radiator = radiatorIndex(fields[3]);
    if (fields.length === 4 && radiator >= 0) {
      rows.push({ line: i + 1, inputs: [...fields.slice(0, 3), radiator], shown: shown(want) });
    }
  });
  return { rows, total: lines.length };
}

// The rows whose module text (`got`, a failure as `error\t` and its message as the page shows
// it) differs from the tool's, described.
export function differences(rows, got) {
  const mismatches = [];
  rows.forEach((row, i) => {
    const module = got[i].startsWith('error\t') ? `error\t${printed(got[i].slice(6))}` : got[i];
    if (module !== row.shown) {
      mismatches.push(`row ${row.line}: ${JSON.stringify(row.inputs).slice(0, 160)}\n` +
        `  native: ${JSON.stringify(row.shown).slice(0, 200)}\n` +
        `  module: ${JSON.stringify(module).slice(0, 200)}`);
    }
  });
  return mismatches;
}
