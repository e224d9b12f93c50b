// How text reaches the fields and the selector: typed keys, a phone keyboard's composition,
// paste and drop, Backspace. Each decision is calc/'s, through the module: the fields' key
// rules, a paste keeping its first line, what Backspace and Delete remove, the selector's
// completion. Edits made before the module has arrived are held back, in order, and made
// through the same rules once it is there.

// The kinds of edit this page makes itself: typed text, a composed text (once composed),
// pasted or dropped text, Backspace and Delete. Any other change the browser makes on its own.
const editOf = (event) => {
  const text = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
  switch (event.inputType) {
    case 'insertText':
    case 'insertReplacementText':
      return { kind: 'type', text };
    case 'insertFromPaste':
    case 'insertFromDrop':
      return { kind: 'paste', text };
    case 'deleteContentBackward':
      return { kind: 'backspace' };
    case 'deleteContentForward':
      return { kind: 'delete' };
    default:
      return null;
  }
};

const stateOf = (field) => ({
  text: field.value,
  start: Math.min(field.selectionStart, field.selectionEnd),
  end: Math.max(field.selectionStart, field.selectionEnd),
});

// What a composition replaced and put in: the selection it started on, or, where the keyboard
// recomposed a word around it, the part that differs. Gives the replaced range of the text
// before ([start, end)) and the composed text.
function composed(before, after) {
  const prefix = before.text.slice(0, before.start);
  const suffix = before.text.slice(before.end);
  if (after.length >= prefix.length + suffix.length && after.startsWith(prefix) &&
    after.endsWith(suffix)) {
    return { start: before.start, end: before.end,
      text: after.slice(prefix.length, after.length - suffix.length) };
  }
  const old = before.text;
  let start = 0;
  while (start < old.length && start < after.length && old[start] === after[start]) {
    start += 1;
  }
  let tail = 0;
  while (tail < old.length - start && tail < after.length - start &&
    old[old.length - 1 - tail] === after[after.length - 1 - tail]) {
    tail += 1;
  }
  return { start, end: old.length - tail, text: after.slice(start, after.length - tail) };
}

export class Typing {
  // `fields`: the number fields; `selector`: the radiator selector, whose item the page keeps
  // in `data-index` (-1: none); `items`: its items; `onHeldBack`: told when an edit is held
  // back for want of the module.
  constructor({ fields, selector, items, onHeldBack }) {
    this.module = null;
    this.selector = selector;
    this.items = items;
    this.held = [];
    this.onHeldBack = onHeldBack;
    this.composing = new Map();
    for (const field of [...fields, selector]) {
      field.addEventListener('beforeinput', (event) => this.beforeInput(event));
      field.addEventListener('input', (event) => this.input(event));
      field.addEventListener('compositionstart', () => this.composing.set(field, stateOf(field)));
      field.addEventListener('compositionend', () => this.compositionEnd(field));
      // Text typed before this script ran went in unjudged: it is taken back and held, to be
      // judged as a composed text is once the module is there.
      if (field.value !== field.defaultValue) {
        const text = field.value;
        field.value = field.defaultValue;
        this.held.push({ field, edit: { kind: 'compose', text },
          at: { start: 0, end: field.value.length } });
        this.onHeldBack?.();
      }
    }
  }

  // The module is there: the held-back edits are made, in order, then edits go live.
  ready(module) {
    this.module = module;
    module.setSelectorItems(this.items);
    // A field's first held edit is made where the selection was; the field did not change
    // while its edits were held, so the next ones follow on from the edit before.
    const started = new Set();
    for (const { field, edit, at } of this.held.splice(0)) {
      if (!started.has(field)) {
        started.add(field);
        field.setSelectionRange(at.start, at.end);
      }
      this.make(field, edit);
    }
  }

  item() {
    return Number(this.selector.dataset.index);
  }

  setItem(index) {
    this.selector.dataset.index = String(index);
    this.selector.dispatchEvent(new CustomEvent('itemchange'));
  }

  // A selector state from calc/, written to the control.
  writeSelector({ text, selectionStart, selectionEnd, item }) {
    if (this.selector.value !== text) {
      this.selector.value = text;
    }
    this.selector.setSelectionRange(selectionStart, selectionEnd);
    this.setItem(item);
  }

  editSelector(before, kind, text = '', start = 0, end = 0) {
    return this.module.editSelector({
      text: before.text, selectionStart: before.start, selectionEnd: before.end, item: this.item(),
    }, kind, text, start, end);
  }

  // The selector after any other change to its text: the item that the whole text names.
  selectorChanged() {
    const now = stateOf(this.selector);
    this.writeSelector(this.editSelector(now, 'change', now.text, now.start, now.end).state);
  }

  beforeInput(event) {
    const field = event.target;
    if (event.isComposing || event.inputType === 'insertCompositionText') {
      return; // judged once composed
    }
    const edit = editOf(event);
    if (this.module === null) {
      // Held back, where the browser lets it be, with where the selection was. The field does
      // not change meanwhile: other edits (undo, deleting a word) are not made either, as they
      // would be made out of order with the held ones.
      if (event.cancelable) {
        event.preventDefault();
        if (edit !== null) {
          this.held.push({ field, edit, at: stateOf(field) });
          this.onHeldBack?.();
        }
      }
      return;
    }
    if (edit === null) {
      return;
    }
    if (field === this.selector) {
      this.beforeSelectorInput(event, edit);
    } else if (edit.kind === 'type') {
      // Typed text passes the field's filter whole, or not at all, as a key does.
      if (!this.module.acceptsTyped(field.dataset.keys, edit.text)) {
        event.preventDefault();
      }
    } else if (edit.kind === 'paste') {
      this.paste(event, field, edit.text);
    }
  }

  beforeSelectorInput(event, edit) {
    const before = stateOf(this.selector);
    if (edit.kind === 'type') {
      const edited = this.editSelector(before, 'type', edit.text);
      if (edited.completed) {
        event.preventDefault();
        this.writeSelector(edited.state);
      }
    } else if (edit.kind === 'backspace') {
      this.backspaceFrom = before;
    } else if (edit.kind === 'paste') {
      this.paste(event, this.selector, edit.text);
    }
  }

  // A pasted or dropped text, into a single-line field: the browser would join its lines.
  paste(event, field, text) {
    const { text: old, start, end } = stateOf(field);
    const whole = old.slice(0, start) + text + old.slice(end);
    const kept = this.module.singleLineText(whole, start + text.length);
    if (kept.text === whole) {
      return;
    }
    event?.preventDefault();
    field.value = kept.text;
    field.setSelectionRange(kept.caret, kept.caret);
    field.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste' }));
  }

  // The selector follows what the browser did: Backspace leaves no item, any other change
  // names one by the whole text.
  input(event) {
    if (event.target !== this.selector || this.module === null || event.isComposing) {
      return;
    }
    if (event.inputType === 'deleteContentBackward' && this.backspaceFrom) {
      const edited = this.editSelector(this.backspaceFrom, 'backspace');
      this.backspaceFrom = null;
      this.writeSelector(edited.state);
      return;
    }
    this.selectorChanged();
  }

  // A composition puts its text in without asking; once it ends, the text is judged as typed
  // text is: the refused characters go, the caret stays where the user left it.
  compositionEnd(field) {
    const before = this.composing.get(field);
    this.composing.delete(field);
    if (!before) {
      return;
    }
    const caret = field.selectionEnd;
    const { start, end, text } = composed(before, field.value);
    // The field as it was, with the replaced part selected; the composed text goes in again
    // through the rules (or is held back with the other edits).
    field.value = before.text;
    field.setSelectionRange(start, end);
    if (this.module === null) {
      this.held.push({ field, edit: { kind: 'compose', text }, at: { start, end } });
      this.onHeldBack?.();
      return;
    }
    // Where none of it is let through, the field stays as it was, selection and all, as
    // after refused keys.
    const kept = field === this.selector ? null : this.module.keptTyped(field.dataset.keys, text);
    if (kept === '') {
      field.setSelectionRange(before.start, before.end);
      return;
    }
    const offset = caret - start;
    this.make(field, { kind: 'compose', text, kept },
      offset >= 0 && offset <= text.length ? offset : null);
  }

  // Makes one edit at the field's selection, through the rules. `caretIn`: where in a
  // composed text the caret was left. A composed text's edit may carry what of it the field
  // lets through (`kept`), where that has been asked already.
  make(field, edit, caretIn = null) {
    const before = stateOf(field);
    if (field === this.selector) {
      this.makeInSelector(edit, before);
      return;
    }
    const { start, end } = before;
    switch (edit.kind) {
      case 'type':
        if (this.module.acceptsTyped(field.dataset.keys, edit.text)) {
          field.setRangeText(edit.text, start, end, 'end');
        }
        break;
      case 'compose': {
        const kept = edit.kept ?? this.module.keptTyped(field.dataset.keys, edit.text);
        field.setRangeText(kept, start, end, 'end');
        if (caretIn !== null) {
          const caret = start + this.module.keptTyped(field.dataset.keys,
            edit.text.slice(0, caretIn)).length;
          field.setSelectionRange(caret, caret);
        }
        break;
      }
      default:
        this.makeInText(field, edit, before);
    }
  }

  // A paste, Backspace or Delete made in the field's text as the browser makes it, but for the
  // rules: a paste keeps its first line, and the module says what a deletion removes.
  makeInText(field, edit, { text, start, end }) {
    if (edit.kind === 'paste') {
      field.setRangeText(edit.text, start, end, 'end');
      this.paste(null, field, '');
    } else {
      const [from, to] = this.module.deletedRange(text, start, end, edit.kind === 'delete');
      field.setRangeText('', from, to, 'end');
    }
  }

  makeInSelector(edit, before) {
    switch (edit.kind) {
      case 'type':
      case 'compose':
        this.writeSelector(this.editSelector(before, 'type', edit.text).state);
        break;
      case 'backspace':
        this.writeSelector(this.editSelector(before, 'backspace').state);
        break;
      default:
        this.makeInText(this.selector, edit, before);
        this.selectorChanged();
    }
  }
}
