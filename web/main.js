// The page's behaviour, mirroring the window: every rule (what may be typed, how the selector
// completes, the calculation and its messages) is calc/'s, reached through the WebAssembly
// module; this module only wires the page's controls to it.
import createCalculator from './calculator.js';
import { restoreKept, watchForUpdates } from './update.js';

// The module, once loaded. Typing waits for nothing: a key's fate is decided while its event
// is dispatched, so until the module is there (a moment after the page shows) typing is held
// back rather than let through unfiltered.
let calculator = null;
const loading = createCalculator().then((module) => {
  calculator = module;
  return module;
});
// The page says on its root element when its module has resolved ("ready") or could not be
// had ("failed"), so that a script driving it (the tests) waits for that, not for time.
loading.then(() => 'ready', () => 'failed').then((state) => {
  document.documentElement.dataset.module = state;
});
const $ = (id) => document.getElementById(id);
const form = {
  capacity: $('Edit1'),
  height: $('Edit2'),
  storeys: $('Edit3'),
  radiator: $('ComboBox1'),
  volume: $('Edit4'),
  calculate: $('Button1'),
  clear: $('Button2'),
  announcement: $('ResultAnnouncement'),
  working: $('WorkingText'),
  dialog: $('ErrorDialog'),
  message: $('ErrorText'),
  ok: $('ErrorOk'),
};
const items = [...$('ComboBox1Items').options].map((option) => option.value);

// The decimal separator of the browser's preferred language, as the window takes it from the
// user's locale; calc/ falls back to the full stop where one code unit cannot hold it.
function decimalSeparator(module) {
  const parts = new Intl.NumberFormat(navigator.languages).formatToParts(1.5);
  const separator = parts.find((part) => part.type === 'decimal')?.value ?? '';
  return module.separatorFor([...separator].length === 1 ? separator.codePointAt(0) : 0);
}

function setText(field, text) {
  field.value = text;
  field.setSelectionRange(0, 0);
  field.scrollLeft = 0;
}

function showResult(text) {
  setText(form.volume, text);
  form.announcement.textContent = text;
}

// The selector's item, -1 for none; kept on the control, as the window's combo box keeps it.
const radiatorIndex = () => Number(form.radiator.dataset.index);
const selectRadiator = (index) => {
  form.radiator.dataset.index = String(index);
};

let returnFocusTo = null;
function showError(message) {
  returnFocusTo = document.activeElement;
  form.message.textContent = message;
  form.dialog.showModal();
  form.ok.focus();
}

async function calculate() {
  // Once the module is there the click is answered at once, within its own event, as the
  // window's is; only a click before that waits for it.
  let module = calculator;
  try {
    module ??= await loading;
  } catch (failure) {
    // The first visit broke off before the module arrived: say so rather than do nothing.
    console.error(failure);
    showError('Hesap modülü yüklenemedi. Sayfayı ağa bağlıyken yeniden yükleyin.');
    return;
  }
  const outcome = module.calculate(form.capacity.value, form.height.value, form.storeys.value,
    radiatorIndex(), decimalSeparator(module));
  if (outcome.ok) {
    showResult(outcome.text);
    // The working of the result shown; a failed calculation leaves both as they were.
    form.working.textContent = outcome.working;
  } else {
    showError(outcome.text);
  }
}

function clear() {
  for (const field of [form.capacity, form.height, form.storeys]) {
    setText(field, '0');
  }
  showResult('0');
  form.working.textContent = '';
}

// Typed text, from a hardware key or a phone's keyboard, passes the field's filter; what the
// browser does on its own (Backspace, Delete, cut, paste, drop, composition) is not filtered.
function filterTyping(event) {
  if (event.inputType !== 'insertText' || event.data === null) {
    return;
  }
  if (calculator === null || !calculator.acceptsTyped(event.target.dataset.keys, event.data)) {
    event.preventDefault();
  }
}

// A pasted or dropped text enters up to its first line break, as into the window's single-line
// fields (a copied spreadsheet cell ends with one); the browser would join the lines instead.
function keepFirstLine(event) {
  if (event.inputType !== 'insertFromPaste' && event.inputType !== 'insertFromDrop') {
    return;
  }
  const text = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
  const lineBreak = text.search(/[\r\n]/);
  if (lineBreak < 0) {
    return;
  }
  event.preventDefault();
  const field = event.target;
  field.setRangeText(text.slice(0, lineBreak), field.selectionStart, field.selectionEnd, 'end');
  field.dispatchEvent(new InputEvent('input', { inputType: event.inputType }));
}

// A typed text that makes the selector's text the beginning of an item selects that item: the
// typed characters stay as typed, and the rest of the item follows, selected.
function completeRadiator(event) {
  if (event.inputType !== 'insertText' || event.data === null || calculator === null) {
    return;
  }
  const field = form.radiator;
  const { value, selectionStart: start, selectionEnd: end } = field;
  const typed = value.slice(0, start) + event.data + value.slice(end);
  const index = calculator.findItem(items, typed, false);
  if (index < 0) {
    return;
  }
  event.preventDefault();
  field.value = typed + items[index].slice(typed.length);
  field.setSelectionRange(typed.length, field.value.length);
  selectRadiator(index);
}

// After Backspace no item is selected, even where the text still begins one; any other change
// selects the item the whole text names, if any.
function followRadiatorText(event) {
  const whole = calculator?.findItem(items, form.radiator.value, true) ?? -1;
  selectRadiator(event.inputType === 'deleteContentBackward' ? -1 : whole);
}

for (const field of [form.capacity, form.height, form.storeys]) {
  field.addEventListener('beforeinput', filterTyping);
}
for (const field of [form.capacity, form.height, form.storeys, form.radiator]) {
  field.addEventListener('beforeinput', keepFirstLine);
}
form.radiator.addEventListener('beforeinput', completeRadiator);
form.radiator.addEventListener('input', followRadiatorText);
form.calculate.addEventListener('click', calculate);
form.clear.addEventListener('click', clear);
form.ok.addEventListener('click', () => form.dialog.close());
form.dialog.addEventListener('close', () => {
  returnFocusTo?.focus();
  returnFocusTo = null;
});

// What the page showed before the update notice's reload, back as it was; then new builds are
// watched for.
const kept = [form.capacity, form.height, form.storeys, form.radiator, form.volume, form.working];
restoreKept(kept);
// As the window opens: the caret in the first field, its text selected. The field's autofocus
// focuses it when the page is first drawn, and takes this selection, without the forced
// layout that a focus() from here would cost.
form.capacity.setSelectionRange(0, form.capacity.value.length);
watchForUpdates(kept, loading.catch(() => {}), () => calculator !== null);
