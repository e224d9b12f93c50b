// The page's state, the one object the page is drawn from: modules send their edits here
// (`update`) and are told what changed, never touching another's elements. So a reload that
// keeps it, or a history entry put back into it, shows the same page.

import { TANK_DEFAULTS } from './sizing.js';

export class PageState {
  // `items`: the radiator selector's items, in order.
  constructor(items) {
    this.items = items;
    // The three number fields' texts, as typed: capacity, storey height, storeys.
    this.fields = ['0', '0', '0'];
    // The selector's text, its selection and the item its text names (-1: none).
    this.selector = { text: items[0], selectionStart: 0, selectionEnd: 0, item: 0 };
    // The one-line note that goes with a sizing ("Not").
    this.note = '';
    // The tank's options as their fields hold them (sizing.js's TANK_DEFAULTS until changed).
    this.options = { ...TANK_DEFAULTS };
    // The tank sizes kept on the device: their text ("" for the default series), and whether
    // a stored text could not be read (the default is used, and the page says so).
    this.sizes = { text: '', unreadable: false };
    // The last result: { sizing, text, working, at, tank } (at: milliseconds since the epoch),
    // the sizing being the inputs it was computed from and `tank` the module's tank beside it
    // (calculator.js's sizeTank); null before one, and after "Temizle".
    this.result = null;
    // The tank beside the result, { sizing, answer } (calculator.js's sizeTank): the sizing is
    // the result's with the options it was computed with; null while there is no result.
    this.tank = null;
    // The chart of the result against the storeys (calculator.js's tankChart, with the sizing it
    // is of), drawn once the result is on the screen; null while there is none.
    this.chart = null;
    // Edits made before the module arrived, in order, to be made once it is there.
    this.held = [];
    // The module: "loading", "ready" or "failed".
    this.module = 'loading';
    // The history kept on the device (history.js): its entries, newest first, whether it is
    // kept at all, and what it has to say (that the oldest went, that some could not be read).
    this.history = { entries: [], kept: true, dropped: false, unreadable: 0 };
    // The ids of the entries ticked for the printed list and the file.
    this.ticked = [];
    this.listeners = [];
  }

  // The inputs as they stand: { texts, item, note, options }.
  sizing() {
    return { texts: [...this.fields], item: this.selector.item, note: this.note,
      options: { ...this.options } };
  }

  // `listener(changed, how)` is called after each update with the set of keys that changed
  // and the update's `how` (who made it, whether a selection comes with it).
  subscribe(listener) {
    this.listeners.push(listener);
  }

  // Sets the given keys (a field's text: `{ fields: [...] }`) and tells the listeners.
  update(changes, how = {}) {
    Object.assign(this, changes);
    const changed = new Set(Object.keys(changes));
    for (const listener of this.listeners) {
      listener(changed, how);
    }
  }

  setField(index, text, how = {}) {
    if (this.fields[index] === text && !how.selection) {
      return;
    }
    const fields = [...this.fields];
    fields[index] = text;
    this.update({ fields }, { ...how, field: index });
  }
}
