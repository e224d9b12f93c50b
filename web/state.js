// The page's state, the one object the page is drawn from: modules send their edits here
// (`update`) and are told what changed, never touching another's elements. So a reload that
// keeps it, or a history entry put back into it, shows the same page.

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
    // The last result: { sizing, text, working, at } (at: milliseconds since the epoch), the
    // sizing being the inputs it was computed from; null before one, and after "Temizle".
    this.result = null;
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

  // The inputs as they stand: { texts, item, note }.
  sizing() {
    return { texts: [...this.fields], item: this.selector.item, note: this.note };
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
