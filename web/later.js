// The page's parts that its first result does not need, loaded once the module has settled and
// the browser is idle, or at the first use of one of them: the recent sizings (their reading of
// the device's storage included), the printed sheets, the CSV file, sharing, the update notice
// and the tank's options. Each takes the page's state as it finds it: results computed before
// are added to the history, options typed before are taken.
import { downloadHistoryCsv } from './csv.js';
import { History } from './history.js';
import { HistoryView } from './history_view.js';
import { attachTankOptions } from './options.js';
import { share } from './share.js';
import { watchForUpdates } from './update.js';

// `state`: the page's state; `captions`: the labels' captions; `settled`: the module's loading,
// settled. Gives what the page's controls ask for at their first use: { print, share }.
export function attachLater({ state, captions, settled }) {
  const $ = (id) => document.getElementById(id);
  let recent = null;
  new HistoryView(state, {
    sheet: $('Record'),
    historySheet: $('HistorySheet'),
    captions,
    list: $('HistoryList'),
    section: $('History'),
    historyTitle: $('HistoryTitle'),
    notes: $('HistoryNotes'),
    status: $('HistoryStatus'),
    shareStatus: $('ShareStatus'),
    historyButtons: [$('PrintHistoryButton'), $('CsvButton'), $('ClearHistoryButton')],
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
  recent = new History(state);
  attachTankOptions({ state,
    fields: { staticHeight: $('StaticHeight'), margin: $('Margin'), valve: $('Valve'),
      temperature: $('FlowTemperature') },
    check: $('Check'), areas: [$('TankOptions'), $('Check')] });

  $('PrintHistoryButton').addEventListener('click', () => {
    state.printed('list');
    window.print();
  });
  window.addEventListener('afterprint', () => state.printed('record'));
  $('CsvButton').addEventListener('click', () =>
    downloadHistoryCsv(state.chosen(), { items: state.items }));
  $('ClearHistoryButton').addEventListener('click', () => state.clearAsked());
  $('ClearConfirm').addEventListener('click', () => {
    recent.clear();
    state.dialogClosed();
  });
  watchForUpdates({ state, settled });
  return { print: () => window.print(), share: () => share(state) };
}
