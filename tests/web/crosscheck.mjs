// The cross check's seeded rows (tools/gen_check_rows.py, as tools/cross_check.sh draws them)
// with `genlesme-cli --batch`'s text for each, as the page's module is compared with them: in
// node (exactness.test.mjs) and in each browser engine (engines.test.mjs).
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import {
  loadTestCalls, nativeCli, repository, runProgram, siteDir, testModuleFile,
} from './support.mjs';

export const rowCount = Number(process.env.GENLESME_CROSS_ROWS ?? 20000);
const seed = Number(process.env.GENLESME_CROSS_SEED ?? 1015);

// The separators, each with its own seed.
export const separators = [[0, ','], [1, '.']];

// The tool's reasons for a line it cannot take apart at all (one too long among them); the page
// has no such lines.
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

// The tool's own rules, from its code built beside the tests' module (web/wasm/tool_rules.cpp):
// its reading of a radiator field (the selector's item, -1 for none) and its printing of a
// message (control characters escaped, where the page shows them as they are). And the tool's
// output line as the page shows it (a failure's message as in the error dialog).
let toolRules = null;
let testCalls = null;
async function loadToolRules() {
  const { moduleCalls } = await import(pathToFileURL(path.join(siteDir(), 'calculator.js')).href);
  return moduleCalls(readFileSync(path.join(path.dirname(testModuleFile()), 'tool_rules.wasm')));
}
const radiatorIndex = (field) => toolRules.call('radiator_index', field ?? '');
function printed(message) {
  toolRules.call('printed', message);
  return toolRules.text(0);
}
function shown(native) {
  if (!native.startsWith('error\t')) {
    return native;
  }
  testCalls.call('shown_message', native);
  return testCalls.text(0);
}

// The rows for `separator` that the page can be given, each as { line (its number),
// inputs: [capacity, height, storeys, radiator index], shown (the tool's output line as the
// page shows it) }, and how many rows there were in all. `options`: more of the tool's options
// (--tank, --standard), whose columns follow the result.
export async function crossCheckRows(offset, separator, options = []) {
  testCalls ??= await loadTestCalls();
  toolRules ??= await loadToolRules();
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
    if (lineLevelErrors.some((e) => want.startsWith(e))) {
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
