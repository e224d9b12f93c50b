// Draws the page from its state (state.js): fields, selector, result with working and
// announcement, printed record, address, status lines and recent sizings. It only draws: the
// module owning a control sends its changes to the state, and they come back here.
import { localTime } from './csv.js';
import { element, RecordSheet } from './sheet.js';
import { encodeSizing } from './sizing.js';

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

export class PageView {
  // `elements`: the page's elements by role (see main.js); `onEntry(entry, action)`: an
  // entry's button was used, `action` being "restore", "delete" or "tick".
  constructor(state, elements, onEntry) {
    this.state = state;
    this.elements = elements;
    this.onEntry = onEntry;
    this.record = new RecordSheet({ sheet: elements.sheet, captions: elements.captions });
    this.record.draw(null, state.items);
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
      this.drawTank(changed.has('result') || changed.has('tank'));
    }
    if (changed.has('held') || changed.has('module')) {
      elements.holding.textContent = state.held.length > 0 && state.module === 'loading'
        ? HOLDING : '';
    }
    if (changed.has('module') && state.module !== 'loading') {
      document.documentElement.dataset.module = state.module;
    }
    if (changed.has('history') || changed.has('ticked')) {
      this.drawHistory(how);
    }
  }

  drawResult() {
    const { result, items } = this.state;
    const text = result?.text ?? '0';
    writeInput(this.elements.volume, text);
    this.elements.announcement.textContent = text;
    // The working of the result shown.
    this.elements.working.textContent = result?.working ?? '';
  }

  // The tank beside the result: its line and notes under the result, its working after V's,
  // the printed record, and, where the result or its tank is new (`sized`), the address,
  // which carries the inputs and the options.
  drawTank(sized) {
    const { result, tank, sizes, items } = this.state;
    const answer = result === null ? null : tank?.answer;
    const lines = [];
    if (answer?.ok) {
      lines.push(answer.tankLine, ...answer.notes);
    } else if (answer?.ok === false) {
      lines.push(answer.message);
    }
    if (answer && sizes.unreadable) {
      lines.push(SIZES_UNREADABLE);
    }
    this.elements.tankLines.replaceChildren(...lines.map((line) =>
      element('li', { textContent: line })));
    this.elements.tankWorking.textContent = answer?.ok
      ? [...answer.assumptions, ...answer.tankWorking, ...answer.checkWorking].join('\n') : '';
    this.record.draw(result, items, answer ?? null);
    if (!sized) {
      return;
    }
    const sizing = tank?.sizing ?? result?.sizing;
    const address = result === null ? location.pathname + location.search
      : `#${encodeSizing(sizing)}`;
    if (result !== null || location.hash) {
      history.replaceState(history.state, '', address);
    }
  }

  drawHistory(how) {
    const { history: { entries, kept, dropped, unreadable }, ticked, items } = this.state;
    const { list, notes, status, historyButtons } = this.elements;
    const rows = entries.map((entry, i) => {
      const row = element('li');
      // Named by all it shows, result first, so that a screen reader keeps the texts apart.
      const shown = [entry.result, inputsLine(entry.sizing, items), entry.sizing.note,
        localTime(entry.at)].filter((text) => text !== '');
      const restore = element('button', { type: 'button', className: 'entry', id: `Entry${i}` });
      restore.setAttribute('aria-label', shown.join('; '));
      restore.append(
        element('span', { className: 'result', textContent: entry.result }),
        element('span', { className: 'inputs', textContent: inputsLine(entry.sizing, items) }),
      );
      if (entry.sizing.note !== '') {
        restore.append(element('span', { className: 'note', textContent: entry.sizing.note }));
      }
      restore.append(element('time', { dateTime: new Date(entry.at).toISOString(),
        textContent: localTime(entry.at) }));
      restore.addEventListener('click', () => this.onEntry(entry, 'restore'));
      // The tick and the delete button are named by their own text and the entry's.
      const tick = element('input', { type: 'checkbox', id: `Tick${i}`,
        checked: ticked.includes(entry.id) });
      const tickText = element('span', { id: `TickText${i}`, textContent: 'Seç' });
      tick.setAttribute('aria-labelledby', `TickText${i} Entry${i}`);
      tick.addEventListener('change', () => this.onEntry(entry, 'tick'));
      const tickLabel = element('label', { className: 'tick' });
      tickLabel.append(tick, tickText);
      const remove = element('button', { type: 'button', className: 'delete', id: `Delete${i}`,
        textContent: 'Sil' });
      remove.setAttribute('aria-labelledby', `Delete${i} Entry${i}`);
      remove.addEventListener('click', () => this.onEntry(entry, 'delete'));
      row.append(restore, tickLabel, remove);
      return row;
    });
    // The focus stays on the control it was on, where that is drawn again.
    const focused = list.contains(document.activeElement) ? document.activeElement.id : null;
    list.replaceChildren(...rows);
    if (focused !== null) {
      document.getElementById(focused)?.focus();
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
    if (how.added) {
      status.textContent = `Son hesaplara eklendi: ${how.added}.`;
    }
  }
}
