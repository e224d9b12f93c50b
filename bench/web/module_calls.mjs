// The time of one call of the page's module in node, with no page around it: "Hesapla" over the
// worked rows, the selector's edits as a user makes them (typing an item's name a letter at a
// time with its completion, then Backspace), and a field's filter over typed keys. Prints the
// median of several runs, in µs a call; a benchmark, not a test.
// Pin it to one processor for steadier figures:
//   GENLESME_WEB_SITE=build/.../web/site taskset -c 0 node bench/web/module_calls.mjs
//   GENLESME_WEB_REPEATS  how many runs (default 9); GENLESME_WEB_ROUNDS  passes a run (200)
import { loadCalculator, workedRows } from '../../tests/web/support.mjs';

const repeats = Number(process.env.GENLESME_WEB_REPEATS ?? 9);
const rounds = Number(process.env.GENLESME_WEB_ROUNDS ?? 200);
const items = ['Panel Radyatör', 'Döküm Dilimli Radyatör'];

const calculator = await loadCalculator();
calculator.setSelectorItems(items);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// µs a call of `pass`, which makes `calls` calls, over `rounds` passes; the median of the runs.
function perCall(pass, calls) {
  pass(); // the first calls compile the module's functions
  const times = [];
  for (let r = 0; r < repeats; r += 1) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < rounds; i += 1) {
      pass();
    }
    times.push(Number(process.hrtime.bigint() - start) / 1000 / rounds / calls);
  }
  return median(times);
}

const rows = workedRows();
const calculate = perCall(() => {
  for (const { capacity, height, storeys, radiator } of rows) {
    calculator.calculate(capacity, height, storeys, radiator, ',');
  }
}, rows.length);

// Each item's name typed from an empty selector, then taken back with Backspace.
const edits = items.flatMap((item) => [...item].map((letter) => ['type', letter]).concat(
  [...item].map(() => ['backspace', ''])));
const editSelector = perCall(() => {
  let state = { text: '', selectionStart: 0, selectionEnd: 0, item: -1 };
  for (const [kind, text] of edits) {
    ({ state } = calculator.editSelector(state, kind, text));
  }
}, edits.length);

// Keys typed into a number field, each asked of the field's filter as typed text is.
const keys = [...'12,5a-3.0 7'];
const keptTyped = perCall(() => {
  for (const key of keys) {
    calculator.keptTyped('decimal', key);
  }
}, keys.length);

console.log(`median of ${repeats} runs of ${rounds} passes, µs a call:`);
console.log(`  calculate     ${calculate.toFixed(2)} (${rows.length} worked rows)`);
console.log(`  editSelector  ${editSelector.toFixed(2)} (${edits.length} edits)`);
console.log(`  keptTyped     ${keptTyped.toFixed(2)} (${keys.length} keys)`);
