// The page, wired: its state (state.js), drawn by the view (view.js), and each control's use
// turned into one of the state's operations. Every rule is calc/'s, through the WebAssembly
// module, or the state's.
import createCalculator from './calculator.js';
import { downloadHistoryCsv } from './csv.js';
import { History } from './history.js';
import { attachTankOptions } from './options.js';
import { SelectorList } from './selector.js';
import { share } from './share.js';
import { followAddress } from './sizing.js';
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
let recent = null;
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
  optionFields,
  check: $('Check'),
  holding: $('Holding'),
  sheet: $('Record'),
  historySheet: $('HistorySheet'),
  captions,
  list: $('HistoryList'),
  historyTitle: $('HistoryTitle'),
  notes: $('HistoryNotes'),
  status: $('HistoryStatus'),
  shareStatus: $('ShareStatus'),
  historyButtons: [$('PrintHistoryButton'), $('CsvButton'), $('ClearHistoryButton')],
  error: $('ErrorDialog'),
  errorText: $('ErrorText'),
  errorOk: $('ErrorOk'),
  clear: $('ClearDialog'),
  clearText: $('ClearText'),
}, (entry, action) => {
  // A recent sizing's buttons: put back and computed again, deleted, or ticked for the list.
  if (action === 'restore') {
    state.restored(entry.sizing, { how: { restored: true } });
    state.calculate({ keep: false });
  } else if (action === 'delete') {
    recent.remove(entry.id);
  } else {
    state.tickToggled(entry.id);
  }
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
recent = new History(state);

attachTankOptions({ state, fields: optionFields, check: $('Check'),
  areas: [$('TankOptions'), $('Check')] });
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
$('PrintButton').addEventListener('click', () => window.print());
$('ShareButton').addEventListener('click', () => share(state));
$('PrintHistoryButton').addEventListener('click', () => {
  state.printed('list');
  window.print();
});
window.addEventListener('afterprint', () => state.printed('record'));
$('CsvButton').addEventListener('click', () => downloadHistoryCsv(state.chosen(), { items }));
$('ClearHistoryButton').addEventListener('click', () => state.clearAsked());
$('ClearCancel').addEventListener('click', () => state.dialogClosed());
$('ClearConfirm').addEventListener('click', () => {
  recent.clear();
  state.dialogClosed();
});
$('ErrorOk').addEventListener('click', () => state.dialogClosed());
// Escape closes a dialog by itself.
for (const dialog of [$('ErrorDialog'), $('ClearDialog')]) {
  dialog.addEventListener('close', () => state.dialogClosed());
}

watchForUpdates({ state, settled: loading });
