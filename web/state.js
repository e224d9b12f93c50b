// The page's state, the one object the page is drawn from. It changes only through the
// operations below, each with its rules, and tells its subscribers what changed; modules never
// touch each other's elements. So a reload that keeps it, or a history entry put back into it,
// shows the same page.

import { TANK_DEFAULTS } from './sizing.js';

// After the next paint (the browser's frame, then a task of its own).
const afterPaint = (work) => requestAnimationFrame(() => setTimeout(work, 0));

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
    // The tank sizes kept on the device: their text ("" for the default series), whether a
    // stored text could not be read (the default is used, and the page says so), and whether
    // the device has been read yet (the tank waits for it; its reading comes after the first
    // result, with the tank's options).
    this.sizes = { text: '', unreadable: false, read: false };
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
    // The module: its status ("loading", "ready" or "failed") and, once ready, its calls.
    this.module = { status: 'loading', calculator: null };
    // A "Hesapla" asked for before the module was there: its options, made once it is.
    this.asked = null;
    // The history kept on the device (history.js): its entries, newest first, whether it is
    // kept at all, and what it has to say (that the oldest went, that some could not be read).
    // `read`: whether the device has been read yet (it is after the first result).
    this.history = { entries: [], kept: true, dropped: false, unreadable: 0, read: false };
    // The results to be added to the history, in order, until it takes them: those of a
    // "Hesapla" made before the history was read are added once it is.
    this.unrecorded = [];
    // The ids of the entries ticked for the printed list and the file.
    this.ticked = [];
    // The status lines: the result just added to the history (said once: any other change
    // takes it away), what "Paylaş" did, and the reload into a new build, where there is one.
    this.status = { added: '', shared: '', update: null };
    // The dialog open: null, { kind: "error", text, lang } or { kind: "clear", count }.
    this.dialog = null;
    // What a print holds: "record" (the last result) or "list" (the history's chosen entries).
    this.printing = 'record';
    this.listeners = [];
  }

  // The inputs as they stand: { texts, item, note, options }.
  sizing() {
    return { texts: [...this.fields], item: this.selector.item, note: this.note,
      options: { ...this.options } };
  }

  // The entries the list's print and file hold: the ticked ones, or all.
  chosen() {
    const { entries } = this.history;
    const ticked = entries.filter((entry) => this.ticked.includes(entry.id));
    return ticked.length > 0 ? ticked : entries;
  }

  // `listener(changed, how)` is called after each change with the set of keys that changed
  // and the change's `how` (who made it, whether a selection comes with it).
  subscribe(listener) {
    this.listeners.push(listener);
  }

  // A number field's text, as an edit left it (`how.selection`: the selection it leaves).
  fieldEdited(index, text, how = {}) {
    if (this.fields[index] === text && !how.selection) {
      return;
    }
    const fields = [...this.fields];
    fields[index] = text;
    this.#change({ fields }, { ...how, field: index });
  }

  // The selector's { text, selectionStart, selectionEnd, item } after an edit or a choice.
  selectorEdited(selector, how = {}) {
    this.#change({ selector }, how);
  }

  noteEdited(note) {
    if (note !== this.note) {
      this.#change({ note });
    }
  }

  // An edit kept until the module is there: { target, edit, at }.
  editHeld(edit) {
    this.#change({ held: [...this.held, edit] });
  }

  // The held edits, in order; none are held afterwards.
  takeHeld() {
    const { held } = this;
    if (held.length > 0) {
      this.#change({ held: [] });
    }
    return held;
  }

  // The module is there (`calculator`: its calls); a "Hesapla" asked for meanwhile is made. A
  // result kept across the update notice's reload gets its tank.
  moduleReady(calculator) {
    this.#change({ module: { status: 'ready', calculator } });
    this.#firstTank();
    if (this.asked !== null) {
      const asked = this.asked;
      this.asked = null;
      this.calculate(asked);
    }
  }

  // The module could not be had; a "Hesapla" asked for meanwhile says so.
  moduleFailed() {
    this.#change({ module: { status: 'failed', calculator: null } });
    if (this.asked !== null) {
      this.asked = null;
      this.#loadFailed();
    }
  }

  // "Hesapla": the result and its working, into the history unless `keep` is false, or the
  // error dialog (none where `quiet`). Answered at once, as the window does; asked before the
  // module is there, it is made once it is.
  calculate({ keep = true, quiet = false } = {}) {
    const { status, calculator } = this.module;
    if (status === 'loading') {
      this.asked = { keep, quiet };
      return;
    }
    if (status === 'failed') {
      this.#loadFailed();
      return;
    }
    const sizing = this.sizing();
    const outcome = calculator.calculate(...sizing.texts, sizing.item,
      calculator.typedSeparator());
    if (outcome.ok) {
      const result = { sizing, text: outcome.text, working: outcome.working, at: Date.now() };
      // V first, as the window shows it; the tank (whose code the browser compiles on its
      // first call) once V is on the screen, and the sizes kept on the device are read.
      const changes = { result, tank: null, chart: null };
      if (keep) {
        changes.unrecorded = [...this.unrecorded, result];
      }
      this.#change(changes, { keep });
      afterPaint(() => {
        if (this.result === result) {
          this.#firstTank();
        }
      });
    } else if (!quiet) {
      this.#change({ dialog: { kind: 'error', text: outcome.text, lang: outcome.lang } });
    }
  }

  // "Temizle": the fields back to "0", no result.
  cleared() {
    this.#change({ fields: ['0', '0', '0'], result: null, tank: null, chart: null });
  }

  // The tank's options as the user left them ({ staticHeight, margin, valve, temperature:
  // texts; check: whether the check is open }, any of them); the tank of the result shown is
  // sized again with them.
  optionsEdited(changes) {
    const options = { ...this.options, ...changes };
    if (JSON.stringify(options) !== JSON.stringify(this.options)) {
      this.#change({ options });
      this.#resized();
    }
  }

  // The tank sizes to use: `text` as the module reads it ("" for the default series), kept on
  // the device by the caller; the tank of the result shown is sized again with them.
  sizesChosen(text) {
    this.#change({ sizes: { text, unreadable: false, read: true } });
    this.#resized();
  }

  // The tank sizes as read from the device (`text`, "" for none kept): the result's tank,
  // which waited for them, follows. The user changed nothing: what was said stays said.
  sizesRead(text) {
    this.#change({ sizes: { text, unreadable: false, read: true } }, { follows: true });
    if (this.tank === null) {
      this.#firstTank();
    } else {
      this.#resized();
    }
  }

  // The chart of the result's tank, computed ({ sizing, rows, valveFailsFrom }), or none.
  chartComputed(chart) {
    if (chart !== this.chart) {
      this.#change({ chart }, { follows: true });
    }
  }

  // The tank beside the result of `sizing` with the sizes in use: { sizing, answer, sizes }
  // (calculator.js's sizeTank; null where V fails). Sizes kept that the module cannot read
  // give way to the default series, and the page says so.
  #tankOf(sizing) {
    const { calculator } = this.module;
    const size = (sizes) => calculator.sizeTank(...sizing.texts, sizing.item,
      calculator.typedSeparator(), { ...sizing.options, sizes });
    let answer = size(this.sizes.text);
    if (answer?.ok === false && answer.option === 'sizes') {
      this.sizes = { text: '', unreadable: true, read: true };
      answer = size('');
    }
    return { sizing, answer, sizes: this.sizes.text };
  }

  // The tank of the result shown, where it has none yet and can have one (the module there, the
  // sizes read); it follows the result, which the history keeps it with.
  #firstTank() {
    if (this.result !== null && this.tank === null && this.module.calculator !== null &&
      this.sizes.read) {
      this.#change({ tank: this.#tankOf(this.result.sizing), sizes: this.sizes },
        { follows: true, sized: this.result });
    }
  }

  // The result's tank again, with the options and sizes as they are now.
  #resized() {
    if (this.result !== null && this.module.calculator !== null && this.sizes.read) {
      const sizing = { ...this.result.sizing, options: { ...this.options } };
      this.#change({ tank: this.#tankOf(sizing), sizes: this.sizes });
    }
  }

  // A sizing's inputs back in the fields, the selector showing its item (or `selectorText`,
  // which may name none), and its tank's options (the defaults where it has none); `result`
  // with them where given. `how.restored`: an entry tapped.
  restored({ texts, item, note, options = TANK_DEFAULTS },
    { selectorText = this.items[item], result, how } = {}) {
    const changes = {
      fields: [...texts],
      selector: { text: selectorText, selectionStart: 0, selectionEnd: 0, item },
      note,
      options: { ...options },
    };
    if (result !== undefined) {
      changes.result = result;
    }
    this.#change(changes, how);
  }

  // An entry ticked for the list's print and file, or unticked.
  tickToggled(id) {
    const ticked = this.ticked.includes(id) ? this.ticked.filter((other) => other !== id)
      : [...this.ticked, id];
    this.#change({ ticked });
  }

  // The history as read from the device: { entries, kept, dropped, unreadable }; `added`: the
  // result of the entry just added. A tick goes with its entry.
  historyLoaded(history, { added = '' } = {}) {
    const ids = new Set(history.entries.map((entry) => entry.id));
    this.#change({ history: { ...history, read: true },
      ticked: this.ticked.filter((id) => ids.has(id)), status: { ...this.status, added } });
  }

  // The results the history is to add, in order; none are waiting afterwards.
  takeUnrecorded() {
    const { unrecorded } = this;
    if (unrecorded.length > 0) {
      this.#change({ unrecorded: [] }, { follows: true });
    }
    return unrecorded;
  }

  // One entry deleted, its tick with it.
  entryDeleted(id) {
    this.historyLoaded({ ...this.history,
      entries: this.history.entries.filter((entry) => entry.id !== id) });
  }

  // What "Paylaş" did, said in its status line ('' while it works).
  shared(text) {
    this.#change({ status: { ...this.status, shared: text } });
  }

  // A new build is ready: `reload` brings it in.
  updateReady(reload) {
    this.#change({ status: { ...this.status, update: reload } });
  }

  // "Tümünü sil" asks first.
  clearAsked() {
    this.#change({ dialog: { kind: 'clear', count: this.history.entries.length } });
  }

  dialogClosed() {
    if (this.dialog !== null) {
      this.#change({ dialog: null });
    }
  }

  // What the next print holds: "record" or "list".
  printed(what) {
    if (what !== this.printing) {
      this.#change({ printing: what });
    }
  }

  #loadFailed() {
    this.#change({ dialog: { kind: 'error', lang: 'tr',
      text: 'Hesap modülü yüklenemedi. Sayfayı ağa bağlıyken yeniden yükleyin.' } });
  }

  // Sets the keys an operation changes and tells the subscribers. The result just added is
  // said until the next change.
  // A change that `follows` from the one before (the tank, the chart) keeps it said.
  #change(changes, how = {}) {
    if (this.status.added !== '' && !('status' in changes) && !how.follows) {
      changes.status = { ...this.status, added: '' };
    }
    for (const [key, value] of Object.entries(changes)) {
      this[key] = value;
    }
    const changed = new Set(Object.keys(changes));
    for (const listener of this.listeners) {
      listener(changed, how);
    }
  }
}
