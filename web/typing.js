// How typed keys, a phone keyboard's composition, paste and drop, Backspace and Delete reach
// the fields and the selector: each decision is calc/'s, through the module, and its outcome
// goes to the page's state. Edits made before the module arrives are held, in order, and made
// through the same rules once it is there.

// The kinds of edit this page makes itself; any other change the browser makes on its own.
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

// A field's text and selection: { text, start, end }.
const stateOf = (field) => ({
  text: field.value,
  start: Math.min(field.selectionStart, field.selectionEnd),
  end: Math.max(field.selectionStart, field.selectionEnd),
});

// What a composition replaced ([start, end) of the text before) and put in: the selection it
// started on, or, where the keyboard recomposed a word around it, the part that differs.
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

// `text` with [start, end) replaced by `insert`, the caret after it.
const replaced = ({ text, start, end }, insert) => ({
  text: text.slice(0, start) + insert + text.slice(end),
  start: start + insert.length,
  end: start + insert.length,
});

export class Typing {
  // `state`: the page's state; `fields`: the three number fields, each naming its kind of key
  // rule in `data-keys`; `selector`: the radiator selector's text field.
  constructor({ state, fields, selector }) {
    this.state = state;
    this.fields = fields;
    this.selector = selector;
    // Each field's text and selection as a composition started on it.
    this.composing = new Map();
    for (const field of [...fields, selector]) {
      field.addEventListener('beforeinput', (event) => this.beforeInput(event));
      field.addEventListener('input', (event) => this.input(event));
      field.addEventListener('compositionstart', () => this.composing.set(field, stateOf(field)));
      field.addEventListener('compositionend', () => this.compositionEnd(field));
      // Text typed before this script ran went in unjudged.
      this.takeBack(field);
    }
    state.subscribe((changed) => {
      if (changed.has('module') && this.module !== null) {
        this.ready();
      }
    });
  }

  // The module's calls, once it is there (the page's state holds them); null before.
  get module() {
    return this.state.module.calculator;
  }

  // A change the browser made while the module is not there (text typed before this script
  // ran, an autofill) is taken back and held, to be judged as a text composed over the whole.
  takeBack(field) {
    const target = this.targetOf(field);
    const { text } = this.textOf(target);
    if (field.value !== text) {
      const whole = { text, start: 0, end: text.length };
      const edit = { kind: 'compose', text: field.value };
      this.redraw(target, whole);
      this.state.editHeld({ target, edit, at: whole });
    }
  }

  // The module is there: the held-back edits are made, in order, then edits go live. Each held
  // edit has its field and where the selection was; the field does not change meanwhile, so
  // each follows on from the one before.
  ready() {
    this.module.setSelectorItems(this.state.items);
    const current = new Map();
    for (const { target, edit, at } of this.state.takeHeld()) {
      const before = current.get(target) ?? { ...this.textOf(target), ...at };
      current.set(target, this.make(target, before, edit));
    }
  }

  // 0, 1, 2 for the number fields, 3 for the selector.
  targetOf(element) {
    const index = this.fields.indexOf(element);
    return index >= 0 ? index : 3;
  }

  textOf(target) {
    return { text: target === 3 ? this.state.selector.text : this.state.fields[target] };
  }

  // Makes one edit on a target's text and selection (`before`) through the rules and sends
  // the outcome to the state; gives the target's new text and selection.
  make(target, before, edit, caretIn = null) {
    if (target === 3) {
      const after = this.editedSelector(before, edit);
      this.writeSelector(after);
      return { text: after.text, start: after.selectionStart, end: after.selectionEnd };
    }
    const after = this.editedField(this.fields[target].dataset.keys, before, edit, caretIn);
    this.state.fieldEdited(target, after.text, { selection: [after.start, after.end] });
    return after;
  }

  // A number field's text and selection after an edit. `caretIn`: where in a composed text
  // the caret was left.
  editedField(keys, before, edit, caretIn) {
    switch (edit.kind) {
      case 'type': {
        const typed = this.module.typedAs(keys, edit.text);
        return typed === null ? before : replaced(before, typed);
      }
      case 'compose': {
        const after = replaced(before, edit.kept ?? this.module.keptTyped(keys, edit.text));
        if (caretIn !== null) {
          const caret = before.start +
            this.module.keptTyped(keys, edit.text.slice(0, caretIn)).length;
          return { ...after, start: caret, end: caret };
        }
        return after;
      }
      case 'paste':
        return this.firstLine(replaced(before, edit.text));
      default:
        return this.deleted(before, edit.kind === 'delete');
    }
  }

  // The selector after an edit: typed or composed text completes, Backspace leaves no item,
  // a paste or Delete names the item by the whole text.
  editedSelector(before, edit) {
    switch (edit.kind) {
      case 'type':
      case 'compose':
        return this.editSelector(before, 'type', edit.text);
      case 'backspace':
        return this.editSelector(before, 'backspace');
      default: {
        const after = edit.kind === 'paste' ? this.firstLine(replaced(before, edit.text))
          : this.deleted(before, true);
        return this.editSelector(after, 'change', after.text, after.start, after.end);
      }
    }
  }

  editSelector(before, kind, editText = '', editStart = 0, editEnd = 0) {
    return this.completeSelector(before, kind, editText, editStart, editEnd).state;
  }

  // The selector's state after an edit, and whether the module completed a typed text.
  completeSelector({ text, start, end }, kind, editText = '', editStart = 0, editEnd = 0) {
    return this.module.editSelector({
      text, selectionStart: start, selectionEnd: end, item: this.state.selector.item,
    }, kind, editText, editStart, editEnd);
  }

  writeSelector(selector) {
    this.state.selectorEdited(selector, { selection: true });
  }

  // A single-line text after an insertion that ends at its caret: the inserted text up to its
  // first line break, as a paste keeps it.
  firstLine({ text, end }) {
    const kept = this.module.singleLineText(text, end);
    return { text: kept.text, start: kept.caret, end: kept.caret };
  }

  // The text after one Backspace, or Delete (`forward`), as the module says what it removes.
  deleted({ text, start, end }, forward) {
    const [from, to] = this.module.deletedRange(text, start, end, forward);
    return { text: text.slice(0, from) + text.slice(to), start: from, end: from };
  }

  beforeInput(event) {
    const field = event.target;
    if (event.isComposing || event.inputType === 'insertCompositionText') {
      return; // judged once composed
    }
    const edit = editOf(event);
    if (this.module === null) {
      // Held, where the browser lets it be; other edits (undo, deleting a word) are refused
      // too, as they would come out of order with the held ones.
      if (event.cancelable) {
        event.preventDefault();
        if (edit !== null) {
          this.state.editHeld({ target: this.targetOf(field), edit, at: stateOf(field) });
        }
      }
      return;
    }
    if (edit === null || !event.cancelable) {
      return; // the browser's own change, which input() follows
    }
    const target = this.targetOf(field);
    const before = stateOf(field);
    if (edit.kind === 'type' && target !== 3) {
      // Typed text passes the filter whole or not at all, as a key does; what passes unchanged
      // the browser puts in, with its own undo.
      const typed = this.module.typedAs(field.dataset.keys, edit.text);
      if (typed !== edit.text) {
        event.preventDefault();
        if (typed !== null) {
          this.make(target, before, edit);
        }
      }
      return;
    }
    if (edit.kind === 'type') {
      // A completed text is the module's; any other is the browser's to put in.
      const edited = this.completeSelector(before, 'type', edit.text);
      if (edited.completed) {
        event.preventDefault();
        this.writeSelector(edited.state);
      }
      return;
    }
    if (edit.kind === 'paste') {
      // A paste that keeps its text whole is the browser's to make.
      const after = this.firstLine(replaced(before, edit.text));
      if (after.text === replaced(before, edit.text).text && target !== 3) {
        return;
      }
    }
    event.preventDefault();
    this.make(target, before, edit);
  }

  // The field's text after a change the browser made itself, told to the state; a change of
  // the selector's text names its item by the whole text.
  input(event) {
    const field = event.target;
    if (event.isComposing || this.composing.has(field)) {
      return;
    }
    if (this.module === null) {
      this.takeBack(field);
      return;
    }
    const now = stateOf(field);
    const target = this.targetOf(field);
    if (target === 3) {
      this.writeSelector(this.editSelector(now, 'change', now.text, now.start, now.end));
    } else {
      this.state.fieldEdited(target, now.text);
    }
  }

  // A target drawn again as it was (`before`) after the browser changed it by itself.
  redraw(target, { text, start, end }) {
    if (target === 3) {
      this.writeSelector({ ...this.state.selector, text, selectionStart: start,
        selectionEnd: end });
    } else {
      this.state.fieldEdited(target, text, { selection: [start, end] });
    }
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
    const target = this.targetOf(field);
    if (this.module === null) {
      // The field as it was, until the module judges the composed text.
      this.redraw(target, before);
      this.state.editHeld({ target, edit: { kind: 'compose', text }, at: { start, end } });
      return;
    }
    // Where none of it passes, the field stays as it was, selection and all, as after refused
    // keys.
    const kept = target === 3 ? null : this.module.keptTyped(field.dataset.keys, text);
    if (kept === '') {
      this.redraw(target, before);
      return;
    }
    const offset = caret - start;
    this.make(target, { text: before.text, start, end }, { kind: 'compose', text, kept },
      offset >= 0 && offset <= text.length ? offset : null);
  }
}
