// Draws the parts of the page that come after its first result from its state (state.js): the
// recent sizings, the status lines (the entry just added, sharing, a new build), and the printed
// record and list. Like view.js it only draws; it is made once those parts are in (later.js),
// and draws what the state holds by then.
import { element, localTime } from './dom.js';
import { drawHistorySheet, RecordSheet } from './sheet.js';

// The inputs of a sizing in a line: "100 kW, 3 mt, 5 kat, Panel Radyatör".
export const inputsLine = ({ texts, item }, items) =>
  `${texts[0]} kW, ${texts[1]} mt, ${texts[2]} kat, ${items[item]}`;

// A history entry's row: its button (named by what it shows, result first, its parts kept
// apart for a screen reader by the stylesheet's separators), its tick and its delete button,
// each named by its own text and the entry's. `i` numbers the row's ids.
function entryRow(entry, i, ticked, items, onEntry) {
  const parts = [
    element('span', { className: 'result', textContent: entry.result }),
    element('span', { className: 'inputs', textContent: inputsLine(entry.sizing, items) }),
  ];
  if (entry.sizing.note !== '') {
    parts.push(element('span', { className: 'note', textContent: entry.sizing.note }));
  }
  parts.push(element('time', { dateTime: new Date(entry.at).toISOString(),
    textContent: localTime(entry.at) }));
  const restore = element('button', { type: 'button', className: 'entry', id: `Entry${i}` });
  restore.append(...parts);
  restore.addEventListener('click', () => onEntry(entry, 'restore'));
  const tick = element('input', { type: 'checkbox', id: `Tick${i}`,
    checked: ticked.includes(entry.id) });
  const tickText = element('span', { id: `TickText${i}`, textContent: 'Seç' });
  tick.setAttribute('aria-labelledby', `TickText${i} Entry${i}`);
  tick.addEventListener('change', () => onEntry(entry, 'tick'));
  const tickLabel = element('label', { className: 'tick' });
  tickLabel.append(tick, tickText);
  const remove = element('button', { type: 'button', className: 'delete', id: `Delete${i}`,
    textContent: 'Sil' });
  remove.setAttribute('aria-labelledby', `Delete${i} Entry${i}`);
  remove.addEventListener('click', () => onEntry(entry, 'delete'));
  const row = element('li');
  row.dataset.entry = entry.id;
  row.append(restore, tickLabel, remove);
  return row;
}

// The notice that a new build is ready, with the button that reloads into it.
function updateNotice(reload) {
  const notice = element('div', { id: 'UpdateNotice' });
  notice.setAttribute('role', 'status');
  const button = element('button', { type: 'button', id: 'UpdateReload',
    textContent: 'Şimdi yenile' });
  button.addEventListener('click', () => reload());
  notice.append(element('p', { textContent: 'Sayfanın yeni bir sürümü hazır.' }), button);
  return notice;
}

export class HistoryView {
  // `elements`: the page's elements by role (see later.js); `onEntry(entry, action)`: an
  // entry's button was used, `action` being "restore", "delete" or "tick".
  constructor(state, elements, onEntry) {
    this.state = state;
    this.elements = elements;
    this.onEntry = onEntry;
    this.record = new RecordSheet({ sheet: elements.sheet, captions: elements.captions });
    // What an empty history says, as the markup has it while the history is read.
    this.emptyText = elements.notes.textContent;
    this.draw(new Set(['result', 'history', 'status', 'printing']));
    state.subscribe((changed) => this.draw(changed));
  }

  draw(changed) {
    if (changed.has('result') || changed.has('tank')) {
      const { result, tank, items } = this.state;
      this.record.draw(result, items, result === null ? null : tank?.answer ?? null);
    }
    if (changed.has('history') || changed.has('ticked')) {
      this.drawHistory();
    }
    if (changed.has('status')) {
      this.drawStatus();
    }
    if (changed.has('printing')) {
      this.drawPrinting();
    }
  }

  drawHistory() {
    const { history: { entries, kept, dropped, unreadable, read }, ticked, items } = this.state;
    if (!read) {
      return;
    }
    const { list, notes, historyButtons } = this.elements;
    // The focus stays on the entry it was on, on the same control, however the list moved;
    // where its entry went, it goes to the one now in its place, or the list's title.
    const focusedRow = document.activeElement?.closest('#HistoryList li');
    const focused = focusedRow && list.contains(focusedRow) ? {
      entry: focusedRow.dataset.entry,
      control: document.activeElement.className || 'tick',
      at: [...list.children].indexOf(focusedRow),
    } : null;
    list.replaceChildren(...entries.map((entry, i) =>
      entryRow(entry, i, ticked, items, this.onEntry)));
    if (focused !== null) {
      const rows = [...list.children];
      const row = rows.find((candidate) => candidate.dataset.entry === focused.entry) ??
        rows[Math.min(focused.at, rows.length - 1)];
      const control = focused.control === 'tick' ? 'input' : `.${focused.control}`;
      (row?.querySelector(control) ?? this.elements.historyTitle).focus();
    }

    const said = [];
    if (entries.length === 0) {
      said.push(this.emptyText);
    }
    if (!kept) {
      said.push('Bu tarayıcı son hesapları cihazda saklamaya izin vermiyor; liste sayfa ' +
        'kapanınca silinecek.');
    }
    if (unreadable > 0) {
      said.push(`Cihazdaki ${unreadable} kayıt okunamadı (başka bir sürümün ya da bozuk); ` +
        'olduğu gibi bırakıldı.');
    }
    if (dropped) {
      said.push('Liste en çok 200 hesap tutar: en eski hesaplar silindi.');
    }
    if (ticked.length > 0) {
      said.push(`${ticked.length} hesap seçili: liste ve CSV yalnız onları içerir.`);
    }
    notes.replaceChildren(...said.map((text) => element('span', { textContent: text })));
    for (const button of historyButtons) {
      button.disabled = entries.length === 0;
    }
    this.elements.section.removeAttribute('aria-busy');
  }

  drawStatus() {
    const { added, shared, update } = this.state.status;
    const { status, shareStatus } = this.elements;
    const addedText = added === '' ? '' : `Son hesaplara eklendi: ${added}.`;
    if (status.textContent !== addedText) {
      status.textContent = addedText;
    }
    if (shareStatus.textContent !== shared) {
      shareStatus.textContent = shared;
    }
    const notice = document.getElementById('UpdateNotice');
    if (update === null) {
      notice?.remove();
    } else if (notice === null) {
      document.body.append(updateNotice(() => this.state.status.update()));
    }
  }

  // The list printed: its sheet drawn from the chosen entries, shown in place of the record.
  drawPrinting() {
    const { printing, items } = this.state;
    if (printing === 'list') {
      drawHistorySheet(this.elements.historySheet, this.state.chosen(),
        { items, captions: this.elements.captions });
    }
    document.documentElement.classList.toggle('printing-history', printing === 'list');
  }
}
