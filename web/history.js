// The sizings kept on the device ("Son hesaplar"): each successful "Hesapla" a local storage
// entry of its own, so that two tabs adding at once never overwrite each other's (each hears of
// the other's through the storage event). Where storage is refused, they live in the page. An
// unreadable entry (another build's, edited, cut short) is counted and left; it never stops the
// page.
import { decodeSizing, encodeSizing } from './sizing.js';

// Every entry's key begins with this; the rest makes it unique: its time and a random part.
const PREFIX = 'genlesme-hesap-';
// The most entries kept; past that, the oldest goes.
export const MOST = 200;
// The longest stored value a build of the page writes (the inputs are as long as typed).
const LONGEST = 1 << 20;

// The browser's local storage, or null where it is refused (a privacy setting, a sandbox).
function localStore() {
  try {
    const store = window.localStorage;
    store.getItem(PREFIX);
    return store;
  } catch {
    return null;
  }
}

// The tank's cells an entry keeps (its size, p0, Vn and Vn's tank, as tables write them), or
// null where it keeps none (an entry of a build before the tank, or a sizing without one).
const isCells = (cells) => Array.isArray(cells) && cells.length === 4 &&
  cells.every((cell) => typeof cell === 'string');

// The entry a stored value holds, { id, at, sizing, result, tank }, or null.
function readEntry(id, value, itemCount) {
  if (typeof value !== 'string' || value.length > LONGEST) {
    return null;
  }
  let stored;
  try {
    stored = JSON.parse(value);
  } catch {
    return null;
  }
  if (stored === null || typeof stored !== 'object' || !Number.isFinite(stored.at) ||
    typeof stored.sizing !== 'string' || typeof stored.result !== 'string' ||
    !(stored.tank === undefined || isCells(stored.tank))) {
    return null;
  }
  const sizing = decodeSizing(stored.sizing, { itemCount, longest: LONGEST });
  return sizing === null ? null
    : { id, at: stored.at, sizing, result: stored.result, tank: stored.tank ?? null };
}

// The cells an entry keeps of a tank (calculator.js's sizeTank answer), or null for none.
const cellsOf = (answer) => (answer?.ok
  ? [answer.tankCell, answer.prechargeCell, answer.vesselCell, answer.vesselTankCell] : null);

const newestFirst = (a, b) => b.at - a.at || (a.id < b.id ? 1 : -1);

export class History {
  // `state`: the page's state, whose `history` this keeps: { entries (newest first), kept,
  // dropped (the oldest went for a new one), unreadable (how many stored entries could not be
  // read) }. A result the state keeps is added, those kept before the history was read too.
  constructor(state) {
    this.state = state;
    this.store = localStore();
    this.memory = [];
    this.dropped = false;
    // The time of the entry just added, until its tank comes.
    this.awaitingTank = null;
    this.load();
    this.record();
    state.subscribe((changed, how) => {
      if (changed.has('unrecorded')) {
        this.record();
      }
      // The tank comes once the result is on the screen: the entry just added keeps it.
      if (changed.has('tank') && how.sized?.at === this.awaitingTank && state.tank !== null) {
        this.awaitingTank = null;
        this.keepTank(how.sized.at, cellsOf(state.tank.answer));
      }
    });
    if (this.store !== null) {
      window.addEventListener('storage', (event) => {
        if (event.key === null || event.key.startsWith(PREFIX)) {
          this.load();
        }
      });
    }
  }

  // The results the state keeps that are not in the history yet added, each with its tank
  // where it has one already, else when it comes.
  record() {
    for (const result of this.state.takeUnrecorded()) {
      const { sizing, text, at } = result;
      const tank = this.state.result === result ? cellsOf(this.state.tank?.answer) : null;
      this.add({ sizing, result: text, at, tank });
      this.awaitingTank = tank === null ? at : null;
    }
  }

  // The stored entries read anew into the state.
  load() {
    let entries = this.memory;
    let unreadable = 0;
    if (this.store !== null) {
      entries = [];
      try {
        for (let i = 0; i < this.store.length; i += 1) {
          const id = this.store.key(i);
          if (id?.startsWith(PREFIX)) {
            const entry = readEntry(id, this.store.getItem(id), this.state.items.length);
            if (entry === null) {
              unreadable += 1;
            } else {
              entries.push(entry);
            }
          }
        }
      } catch {
        this.refuse();
        entries = this.memory;
      }
    }
    this.show(entries.sort(newestFirst), unreadable);
  }

  // `entries`, newest first, into the state; `added`: the result of an entry just added.
  show(entries, unreadable = this.state.history.unreadable, added = '') {
    this.state.historyLoaded({ entries, kept: this.store !== null, dropped: this.dropped,
      unreadable }, { added });
  }

  // Storage has failed (refused, or full): the entries live in the page, those read so far
  // among them.
  refuse() {
    this.memory = [...this.state.history.entries];
    this.store = null;
  }

  // A successful sizing: { sizing, result, at, tank } (`tank` its cells, or null). The list
  // shown gains it without reading the storage again (another tab's entries come with the
  // storage event).
  add({ sizing, result, at, tank = null }) {
    const id = `${PREFIX}${at.toString(36)}-${Math.random().toString(36).slice(2, 10)}`;
    const entry = { id, at, sizing, result, tank };
    if (this.store !== null) {
      try {
        this.store.setItem(id, JSON.stringify({ at, sizing: encodeSizing(sizing), result,
          ...(tank === null ? {} : { tank }) }));
      } catch {
        this.refuse();
      }
    }
    let entries = [entry, ...this.state.history.entries].sort(newestFirst);
    if (entries.length > MOST) {
      for (const old of entries.slice(MOST)) {
        this.forget(old.id);
      }
      entries = entries.slice(0, MOST);
      this.dropped = true;
    }
    if (this.store === null) {
      this.memory = entries;
    }
    this.show(entries, undefined, result);
  }

  // The tank's cells (or null) for the entry added at `at`, kept with it.
  keepTank(at, tank) {
    const entry = this.state.history.entries.find((one) => one.at === at && one.tank === null);
    if (entry === undefined || tank === null) {
      return;
    }
    const kept = { ...entry, tank };
    if (this.store !== null) {
      try {
        this.store.setItem(entry.id, JSON.stringify({ at, sizing: encodeSizing(entry.sizing),
          result: entry.result, tank }));
      } catch {
        this.refuse();
      }
    }
    const entries = this.state.history.entries.map((one) => (one === entry ? kept : one));
    if (this.store === null) {
      this.memory = entries;
    }
    this.show(entries, undefined, this.state.status.added);
  }

  // Deletes one entry; where the storage keeps it after all, the list shows what is stored.
  remove(id) {
    if (this.forget(id)) {
      this.state.entryDeleted(id);
    } else {
      this.load();
    }
  }

  // Deletes every entry the list shows; stored entries that could not be read are left alone.
  clear() {
    for (const { id } of this.state.history.entries) {
      this.forget(id);
    }
    this.load();
  }

  // Whether the entry went.
  forget(id) {
    this.memory = this.memory.filter((entry) => entry.id !== id);
    try {
      this.store?.removeItem(id);
      return true;
    } catch {
      return false;
    }
  }
}
