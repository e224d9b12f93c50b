// The page's behaviour, mirroring the window: every rule is calc/'s, through the WebAssembly
// module. This module keeps the page's state (state.js, drawn by view.js) and turns the use of
// the buttons into changes of it.
import createCalculator from './calculator.js';
import { historyCsv } from './csv.js';
import { History } from './history.js';
import { SelectorList } from './selector.js';
import { share } from './share.js';
import { drawHistorySheet } from './sheet.js';
import { decodeSizing, encodeSizing, TANK_DEFAULTS } from './sizing.js';
import { PageState } from './state.js';
import { Typing } from './typing.js';
import { takeKept, watchForUpdates } from './update.js';
import { PageView } from './view.js';

const $ = (id) => document.getElementById(id);
const items = [...$('ComboBox1List').children].map((option) => option.textContent);
// A label's caption, without the colon that is there for the eye.
const captions = [1, 2, 3, 4, 5].map((n) => $(`Label${n}`).firstChild.textContent.trim());
const fields = [$('Edit1'), $('Edit2'), $('Edit3')];
// The tank's options' fields (the sizes are tank.js's).
const optionFields = { staticHeight: $('StaticHeight'), margin: $('Margin'), valve: $('Valve'),
  temperature: $('FlowTemperature') };

const state = new PageState(items);
new PageView(state, {
  fields,
  selector: $('ComboBox1'),
  note: $('Note'),
  volume: $('Edit4'),
  announcement: $('ResultAnnouncement'),
  working: $('WorkingText'),
  tankLines: $('TankLines'),
  optionFields,
  check: $('Check'),
  tankWorking: $('TankWorking'),
  holding: $('Holding'),
  sheet: $('Record'),
  captions,
  list: $('HistoryList'),
  notes: $('HistoryNotes'),
  status: $('HistoryStatus'),
  historyButtons: [$('PrintHistoryButton'), $('CsvButton'), $('ClearHistoryButton')],
}, (entry, action) => useEntry(entry, action));
// What is typed before the module arrives is held and made once it is there: nothing is lost,
// nothing passes unfiltered.
const typing = new Typing({ state, fields, selector: $('ComboBox1') });
new SelectorList({ state, field: $('ComboBox1'), button: $('ComboBox1Open'),
  list: $('ComboBox1List') });
// The note has no rule of its own: what the browser puts in stands, even before this script ran.
$('Note').addEventListener('input', (event) => state.update({ note: event.target.value }));
if ($('Note').value !== '') {
  state.update({ note: $('Note').value });
}
const recent = new History(state);

// The tank's options, as their fields hold them and whether the check is open. Their rules are
// the module's: what is typed goes into the state as it is.
for (const [option, field] of Object.entries(optionFields)) {
  field.addEventListener('input', () => state.update({
    options: { ...state.options, [option]: field.value } }));
}
$('Check').addEventListener('toggle', () => {
  if (state.options.check !== $('Check').open) {
    state.update({ options: { ...state.options, check: $('Check').open } });
  }
});

// The tank sizes kept on the device ("" where none are: the default series).
const SIZES_KEY = 'genlesme-depo-boylari';
try {
  const kept = localStorage.getItem(SIZES_KEY);
  if (kept !== null) {
    state.update({ sizes: { text: kept, unreadable: false } });
  }
} catch {
  // No storage: the default series.
}

// What the update notice's reload kept: the inputs (the selector's text too, which may name no
// item) and the last result; null where nothing was.
function readKept(text) {
  try {
    const kept = JSON.parse(text);
    const inputs = decodeSizing(kept.inputs, { itemCount: items.length, longest: Infinity,
      noItem: true });
    const sizing = kept.result ? decodeSizing(kept.result.sizing,
      { itemCount: items.length, longest: Infinity }) : undefined;
    if (inputs === null || typeof kept.selector !== 'string' || sizing === null) {
      return null;
    }
    const result = kept.result && { sizing, text: String(kept.result.text),
      working: String(kept.result.working), at: Number(kept.result.at) };
    return { inputs, selector: kept.selector, result };
  } catch {
    return null;
  }
}
function keep() {
  const { result } = state;
  return JSON.stringify({
    inputs: encodeSizing(state.sizing()),
    selector: state.selector.text,
    result: result && { sizing: encodeSizing(result.sizing), text: result.text,
      working: result.working, at: result.at },
  });
}

// The inputs of a sizing into the fields, the selector showing its item.
function putBack({ texts, item, note, options = TANK_DEFAULTS }, selectorText = items[item]) {
  state.update({
    fields: [...texts],
    selector: { text: selectorText, selectionStart: 0, selectionEnd: 0, item },
    note,
    options: { ...options },
  });
}

// What the page showed before the update notice's reload, back: it is newer than the address.
const kept = readKept(takeKept());
if (kept !== null) {
  putBack(kept.inputs, kept.selector);
  state.update({ result: kept.result });
}

// The module once loaded and its separator; the edits held meanwhile are made first.
let calculator = null;
let separator = null;
const loading = createCalculator().then((module) => {
  calculator = module;
  separator = module.typedSeparator();
  // An address carrying a sizing (a shared link, a tab the phone discarded) fills the fields as
  // pasted text and shows its result; a failure's message waits for the user's "Hesapla".
  const shared = kept === null
    ? decodeSizing(location.hash.slice(1), { itemCount: items.length }) : null;
  if (shared !== null) {
    putBack({ ...shared,
      texts: shared.texts.map((text) => module.singleLineText(text, text.length).text) });
    calculate({ kept: false, quiet: true });
  }
  typing.ready(module);
  state.update({ module: 'ready' });
  // A result kept across the update notice's reload gets its tank again.
  if (state.result !== null && state.tank === null) {
    state.update({ tank: tankOf(state.result.sizing) });
  }
  return module;
});
loading.catch(() => state.update({ module: 'failed' }));

const dialog = $('ErrorDialog');
let returnFocusTo = null;
function showError(message, lang = 'tr') {
  returnFocusTo = document.activeElement;
  $('ErrorText').textContent = message;
  $('ErrorText').lang = lang;
  dialog.showModal();
  $('ErrorOk').focus();
}

// The tank beside the result of `sizing` with the sizes kept on the device: { sizing, answer }
// (calculator.js's sizeTank; null where V fails). Sizes kept that the module cannot read give way to the default
// series, and the page says so.
function tankOf(sizing) {
  const size = (sizes) => calculator.sizeTank(...sizing.texts, sizing.item, separator,
    { ...sizing.options, sizes });
  let answer = size(state.sizes.text);
  if (answer?.ok === false && answer.option === 'sizes') {
    state.update({ sizes: { text: '', unreadable: true } });
    answer = size('');
  }
  return { sizing, answer, sizes: state.sizes.text };
}

// The cells the history keeps of a tank: its size, p0, Vn and Vn's tank, as tables write them.
const tankCells = ({ answer }) => (answer?.ok
  ? ['tankCell', 'prechargeCell', 'vesselCell', 'vesselTankCell'].map((key) => answer[key])
  : null);

// "Hesapla": the result and its working, or the error dialog (none where `quiet`); a result
// goes into the history unless it is one from there (`kept`: false).
async function calculate({ kept: keepIt = true, quiet = false } = {}) {
  // Answered within the click's own event, as the window does; only an early click waits.
  let module = calculator;
  try {
    module ??= await loading;
  } catch (failure) {
    // The first visit broke off before the module arrived: say so rather than do nothing.
    console.error(failure);
    showError('Hesap modülü yüklenemedi. Sayfayı ağa bağlıyken yeniden yükleyin.');
    return;
  }
  const sizing = state.sizing();
  const outcome = module.calculate(...sizing.texts, sizing.item, separator);
  if (!outcome.ok) {
    if (!quiet) {
      showError(outcome.text, outcome.lang);
    }
    return;
  }
  const result = { sizing, text: outcome.text, working: outcome.working, at: Date.now() };
  const tank = tankOf(sizing);
  state.update({ result, tank });
  if (keepIt) {
    recent.add({ sizing, result: outcome.text, at: result.at, tank: tankCells(tank) });
  }
  loadTankControls();
}

function clear() {
  state.update({ fields: ['0', '0', '0'], result: null, tank: null, chart: null });
}

// The check's and the options' controls and the chart: not needed for the first result, so
// asked for once it is on the screen (or as soon as the user reaches for them).
let tankControls = null;
function loadTankControls() {
  tankControls ??= new Promise((resolve) => {
    const load = () => resolve(import('./tank.js').then(({ TankControls }) => new TankControls({
      state, tankOf, store: (text) => {
        try {
          if (text === '') {
            localStorage.removeItem(SIZES_KEY);
          } else {
            localStorage.setItem(SIZES_KEY, text);
          }
        } catch {
          // Not kept on the device: the page uses it until it closes.
        }
      }, module: calculator, separator })));
    if (window.requestIdleCallback) {
      requestIdleCallback(load, { timeout: 500 });
    } else {
      setTimeout(load, 0);
    }
  });
  tankControls.catch((failure) => console.error(failure));
}
for (const area of [$('TankOptions'), $('Check')]) {
  area.addEventListener('toggle', () => loading.then(loadTankControls), { once: true });
}

// A recent sizing's buttons: put back and computed again, deleted, or ticked for the list.
function useEntry(entry, action) {
  if (action === 'restore') {
    putBack(entry.sizing);
    calculate({ kept: false });
    $('GroupBox1').scrollIntoView({ block: 'start' });
  } else if (action === 'delete') {
    recent.remove(entry.id);
  } else {
    const ticked = state.ticked.includes(entry.id)
      ? state.ticked.filter((id) => id !== entry.id) : [...state.ticked, entry.id];
    state.update({ ticked });
  }
}

// The entries the list's print and file hold: the ticked ones, or all.
function chosenEntries() {
  const { entries } = state.history;
  const ticked = entries.filter((entry) => state.ticked.includes(entry.id));
  return ticked.length > 0 ? ticked : entries;
}

function printHistory() {
  drawHistorySheet($('HistorySheet'), chosenEntries(), { items, captions });
  document.documentElement.classList.add('printing-history');
  window.print();
}
window.addEventListener('afterprint', () => {
  document.documentElement.classList.remove('printing-history');
});

function downloadCsv() {
  const file = new Blob([historyCsv(chosenEntries(), { items })],
    { type: 'text/csv;charset=utf-8' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = `genlesme-son-hesaplar-${new Date().toISOString().slice(0, 10)}.csv`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

const clearDialog = $('ClearDialog');
function askToClear() {
  const count = state.history.entries.length;
  $('ClearText').textContent = `Listedeki ${count} hesap bu cihazdan silinecek; bu geri alınamaz.`;
  clearDialog.showModal();
}

$('Button1').addEventListener('click', () => calculate());
$('Button2').addEventListener('click', clear);
$('PrintButton').addEventListener('click', () => window.print());
$('ShareButton').addEventListener('click', () => share($('ShareStatus')));
$('PrintHistoryButton').addEventListener('click', printHistory);
$('CsvButton').addEventListener('click', downloadCsv);
$('ClearHistoryButton').addEventListener('click', askToClear);
$('ClearCancel').addEventListener('click', () => clearDialog.close());
$('ClearConfirm').addEventListener('click', () => {
  recent.clear();
  state.update({ ticked: [] });
  clearDialog.close();
  $('HistoryTitle').focus();
});
$('ErrorOk').addEventListener('click', () => dialog.close());
// The focus goes back where it was, unless the user has moved it: the close event comes in a
// task of its own, and a tap on a field may come first.
dialog.addEventListener('close', () => {
  const focused = document.activeElement;
  if (focused === null || focused === document.body || dialog.contains(focused)) {
    returnFocusTo?.focus();
  }
  returnFocusTo = null;
});

watchForUpdates({ kept: keep, settled: loading.catch(() => {}),
  moduleReady: () => calculator !== null });
