// The page, wired: its state (state.js), drawn by the view (view.js), and each control's use
// turned into one of the state's operations. Every rule is calc/'s, through the WebAssembly
// module, or the state's. This is what the first result needs: the fields, their key rules, the
// selector, "Hesapla" and the result; the rest of the page (later.js) is loaded once the module
// has settled and the browser is idle, or at the first use of one of its controls.
import createCalculator from './calculator.js';
import { takeKept } from './kept.js';
import { SelectorList } from './selector.js';
import { followAddress } from './sizing.js';
import { PageState } from './state.js';
import { Typing } from './typing.js';
import { PageView } from './view.js';

const $ = (id) => document.getElementById(id);
const items = [...$('ComboBox1List').children].map((option) => option.textContent);
// A label's caption, without the colon that is there for the eye.
const captions = [1, 2, 3, 4, 5].map((n) => $(`Label${n}`).firstChild.textContent.trim());
const fields = [$('Edit1'), $('Edit2'), $('Edit3')];

const state = new PageState(items);
new PageView(state, {
  fields,
  selector: $('ComboBox1'),
  note: $('Note'),
  inputs: $('GroupBox1'),
  volume: $('Edit4'),
  announcement: $('ResultAnnouncement'),
  working: $('WorkingText'),
  tankLines: $('TankLines'),
  tankWorking: $('TankWorking'),
  // The tank's options' fields (the sizes are tank.js's).
  optionFields: { staticHeight: $('StaticHeight'), margin: $('Margin'), valve: $('Valve'),
    temperature: $('FlowTemperature') },
  check: $('Check'),
  holding: $('Holding'),
  historyTitle: $('HistoryTitle'),
  error: $('ErrorDialog'),
  errorText: $('ErrorText'),
  errorOk: $('ErrorOk'),
  clear: $('ClearDialog'),
  clearText: $('ClearText'),
});
// What the update notice's reload kept is newer than the address, which is then not read.
const kept = takeKept(items);
followAddress(state, { read: kept === null });
// What is typed before the module arrives is held and made once it is there: nothing is lost,
// nothing passes unfiltered.
new Typing({ state, fields, selector: $('ComboBox1') });
new SelectorList({ state, field: $('ComboBox1'), button: $('ComboBox1Open'),
  list: $('ComboBox1List') });
// The note has no rule of its own: what the browser puts in stands, even before this script ran.
$('Note').addEventListener('input', (event) => state.noteEdited(event.target.value));
state.noteEdited($('Note').value);
if (kept !== null) {
  state.restored(kept.inputs, kept);
}

const loading = createCalculator().then((calculator) => state.moduleReady(calculator),
  (failure) => {
    console.error(failure);
    state.moduleFailed();
  });

$('Button1').addEventListener('click', () => state.calculate());
$('Button2').addEventListener('click', () => state.cleared());
$('ErrorOk').addEventListener('click', () => state.dialogClosed());
$('ClearCancel').addEventListener('click', () => state.dialogClosed());
// Escape closes a dialog by itself.
for (const dialog of [$('ErrorDialog'), $('ClearDialog')]) {
  dialog.addEventListener('close', () => state.dialogClosed());
}

// The rest of the page, asked for once: when the browser is idle after the module has settled
// (a result the address asks for is shown by then), or at once where a control of it is used.
let later = null;
const loadLater = () => {
  if (later === null) {
    later = import('./later.js').then(({ attachLater }) =>
      attachLater({ state, captions, settled: loading }));
    later.catch((failure) => console.error(failure)); // said once, however often it is asked for
  }
  return later;
};
loading.then(() => (window.requestIdleCallback
  ? requestIdleCallback(loadLater, { timeout: 500 }) : setTimeout(loadLater, 0)));
$('PrintButton').addEventListener('click', async () => (await loadLater()).print());
$('ShareButton').addEventListener('click', async () => (await loadLater()).share());
// Opening the tank's options or the check asks for their controls.
for (const area of [$('TankOptions'), $('Check')]) {
  area.addEventListener('toggle', loadLater);
}
