// Draws the page from its state (state.js): fields, selector, result with working and
// announcement, printed record and list, status lines, dialogs and recent sizings. It only
// draws: the module owning a control sends its changes to the state, and they come back here.
import { element, localTime } from './dom.js';
import { drawHistorySheet, RecordSheet } from './sheet.js';

const HOLDING = 'Hesap modülü yükleniyor; yazdıklarınız birazdan alanlara girecek.';
const SIZES_UNREADABLE = 'Cihazda saklanan depo boyları okunamadı; varsayılan boylar kullanıldı.';

// An input's text written where it differs: a field written anew shows its start; a selection
// the edit gives is set.
function writeInput(input, text, selection) {
  if (input.value !== text) {
    input.value = text;
    if (selection === undefined) {
      input.setSelectionRange(0, 0);
      input.scrollLeft = 0;
    }
  }
  if (selection !== undefined) {
    input.setSelectionRange(...selection);
  }
}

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

export class PageView {
  // `elements`: the page's elements by role (see main.js); `onEntry(entry, action)`: an
  // entry's button was used, `action` being "restore", "delete" or "tick".
  constructor(state, elements, onEntry) {
    this.state = state;
    this.elements = elements;
    this.onEntry = onEntry;
    this.record = new RecordSheet({ sheet: elements.sheet, captions: elements.captions });
    this.record.draw(null, state.items);
    // Where the focus goes back to when the dialog open now closes.
    this.returnFocusTo = null;
    state.subscribe((changed, how) => this.draw(changed, how));
  }

  draw(changed, how) {
    const { state, elements } = this;
    if (changed.has('fields')) {
      // An edit of one field draws that field alone: another may hold text the state has not
      // taken yet (typed before the page's script ran).
      state.fields.forEach((text, i) => {
        if (how.field === undefined || how.field === i) {
          writeInput(elements.fields[i], text, how.selection);
        }
      });
    }
    if (changed.has('selector')) {
      const { text, selectionStart, selectionEnd } = state.selector;
      writeInput(elements.selector, text,
        how.selection ? [selectionStart, selectionEnd] : undefined);
    }
    if (changed.has('note')) {
      writeInput(elements.note, state.note);
    }
    if (changed.has('options')) {
      for (const [option, field] of Object.entries(elements.optionFields)) {
        writeInput(field, state.options[option]);
      }
      elements.check.open = state.options.check;
    }
    if (changed.has('result')) {
      this.drawResult();
    }
    if (changed.has('result') || changed.has('tank') || changed.has('sizes')) {
      this.drawTank();
    }
    if (how.restored) {
      elements.inputs.scrollIntoView({ block: 'start' });
    }
    if (changed.has('held') || changed.has('module')) {
      elements.holding.textContent = state.held.length > 0 && state.module.status === 'loading'
        ? HOLDING : '';
    }
    if (changed.has('module') && state.module.status !== 'loading') {
      document.documentElement.dataset.module = state.module.status;
    }
    if (changed.has('history') || changed.has('ticked')) {
      this.drawHistory();
    }
    if (changed.has('status')) {
      this.drawStatus();
    }
    if (changed.has('dialog')) {
      this.drawDialog();
    }
    if (changed.has('printing')) {
      this.drawPrinting();
    }
  }

  drawResult() {
    const { result } = this.state;
    const text = result?.text ?? '0';
    writeInput(this.elements.volume, text);
    this.elements.announcement.textContent = text;
    // The working of the result shown.
    this.elements.working.textContent = result?.working ?? '';
  }

  // The tank beside the result: its line and notes under the result (or why there is none),
  // its working after V's, and the printed record with it.
  drawTank() {
    const { result, tank, sizes, items } = this.state;
    const answer = result === null ? null : tank?.answer ?? null;
    const lines = [];
    if (answer?.ok) {
      lines.push(answer.tankLine, ...answer.notes);
    } else if (answer?.ok === false) {
      lines.push(answer.message);
    }
    if (answer !== null && sizes.unreadable) {
      lines.push(SIZES_UNREADABLE);
    }
    this.elements.tankLines.replaceChildren(...lines.map((line) =>
      element('li', { textContent: line })));
    this.elements.tankWorking.textContent = answer?.ok
      ? [...answer.assumptions, ...answer.tankWorking, ...answer.checkWorking].join('\n') : '';
    this.record.draw(result, items, answer);
  }

  drawHistory() {
    const { history: { entries, kept, dropped, unreadable }, ticked, items } = this.state;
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
      said.push('Henüz kaydedilmiş bir hesap yok: her "Hesapla" buraya eklenir.');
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

  // The dialog the state has open, shown modal with the focus in it; once closed, the focus
  // goes back where it was, unless the user has moved it (the close event comes in a task of
  // its own, and a tap on a field may come first), or to the list's title where "Tümünü sil"
  // emptied the list.
  drawDialog() {
    const { dialog } = this.state;
    const { error, errorText, errorOk, clear, clearText, historyTitle } = this.elements;
    if (dialog === null) {
      const open = [error, clear].find((box) => box.open);
      open?.close();
      const focused = document.activeElement;
      if (open === clear && this.state.history.entries.length === 0) {
        historyTitle.focus();
      } else if (focused === null || focused === document.body || error.contains(focused) ||
        clear.contains(focused)) {
        this.returnFocusTo?.focus();
      }
      this.returnFocusTo = null;
      return;
    }
    this.returnFocusTo ??= document.activeElement;
    if (dialog.kind === 'error') {
      errorText.textContent = dialog.text;
      errorText.lang = dialog.lang;
      error.showModal();
      errorOk.focus();
    } else {
      clearText.textContent =
        `Listedeki ${dialog.count} hesap bu cihazdan silinecek; bu geri alınamaz.`;
      clear.showModal();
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
