// Draws the page's first part from its state (state.js): fields, selector, result with working,
// tank lines and announcement, the holding note and the dialogs. The rest (the history, the
// status lines, the printed sheets) comes after the first result (history_view.js). It only
// draws: the module owning a control sends its changes to the state, and they come back here.
import { element } from './dom.js';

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

export class PageView {
  // `elements`: the page's elements by role (see main.js).
  constructor(state, elements) {
    this.state = state;
    this.elements = elements;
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
    if (changed.has('dialog')) {
      this.drawDialog();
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
  // and its working after V's.
  drawTank() {
    const { result, tank, sizes } = this.state;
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
}
