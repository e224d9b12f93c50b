// The page's behaviour, mirroring the window: every rule (what may be typed, how the selector
// completes, the calculation and its messages) is calc/'s, reached through the WebAssembly
// module; this module only wires the page's controls to it.
import createCalculator from './calculator.js';
import { Record, share } from './record.js';
import { SelectorList } from './selector.js';
import { Typing } from './typing.js';
import { restoreKept, watchForUpdates } from './update.js';

const $ = (id) => document.getElementById(id);
const items = [...$('ComboBox1List').children].map((option) => option.textContent);

// What is typed before the module has arrived is held back and made once it is there (the
// status says so meanwhile), so nothing typed is lost and nothing passes unfiltered.
const typing = new Typing({
  fields: [$('Edit1'), $('Edit2'), $('Edit3')],
  selector: $('ComboBox1'),
  items,
  onHeldBack: () => {
    $('Holding').textContent = 'Hesap modülü yükleniyor; yazdıklarınız birazdan alanlara girecek.';
  },
});
new SelectorList({ field: $('ComboBox1'), button: $('ComboBox1Open'), list: $('ComboBox1List'),
  typing });

// The module, once loaded, and the separator it reads and writes numbers with; the edits held
// meanwhile are made before anything else.
let calculator = null;
let separator = null;
const loading = createCalculator().then((module) => {
  calculator = module;
  separator = module.typedSeparator();
  // An address that carries a sizing's inputs (a shared link, a tab the phone discarded): they
  // go into the fields as pasted text, and "Hesapla" answers as for a click.
  // What the update notice's reload kept stands: it is newer than the address.
  const shared = restored ? null : Record.fromAddress(items.length);
  if (shared !== null) {
    shared.texts.forEach((text, i) => {
      setText(inputs[i], module.singleLineText(text, text.length).text);
    });
    const radiator = items[shared.item];
    typing.writeSelector({ text: radiator, selectionStart: radiator.length,
      selectionEnd: radiator.length, item: shared.item });
    calculate();
  }
  typing.ready(module);
  $('Holding').textContent = '';
  return module;
});
// The page says on its root element when its module has resolved ("ready") or could not be
// had ("failed"), so that a script driving it (the tests) waits for that, not for time.
loading.then(() => 'ready', () => 'failed').then((state) => {
  document.documentElement.dataset.module = state;
});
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
const inputs = [form.capacity, form.height, form.storeys];
const record = new Record({ items, labels: [1, 2, 3, 4, 5].map((n) => $(`Label${n}`)),
  sheet: $('Record') });

function setText(field, text) {
  field.value = text;
  field.setSelectionRange(0, 0);
  field.scrollLeft = 0;
}

function showResult(text) {
  setText(form.volume, text);
  form.announcement.textContent = text;
}

let returnFocusTo = null;
function showError(message, lang = 'tr') {
  returnFocusTo = document.activeElement;
  form.message.textContent = message;
  form.message.lang = lang;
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
  const texts = inputs.map((field) => field.value);
  const item = typing.item();
  const outcome = module.calculate(...texts, item, separator);
  if (outcome.ok) {
    showResult(outcome.text);
    // The working of the result shown; a failed calculation leaves both as they were.
    form.working.textContent = outcome.working;
    record.computed({ texts, item }, outcome.text, outcome.working);
  } else {
    showError(outcome.text, outcome.lang);
  }
}

function clear() {
  for (const field of inputs) {
    setText(field, '0');
  }
  showResult('0');
  form.working.textContent = '';
  record.clear();
}

form.calculate.addEventListener('click', calculate);
$('PrintButton').addEventListener('click', () => window.print());
$('ShareButton').addEventListener('click', () => share($('ShareStatus')));
form.clear.addEventListener('click', clear);
form.ok.addEventListener('click', () => form.dialog.close());
// The focus goes back where it was when the dialog opened, unless the user has put it elsewhere
// already: the close event comes in a task of its own, and a tap on a field may come first.
form.dialog.addEventListener('close', () => {
  const focused = document.activeElement;
  if (focused === null || focused === document.body || form.dialog.contains(focused)) {
    returnFocusTo?.focus();
  }
  returnFocusTo = null;
});

// What the page showed before the update notice's reload, back as it was; then new builds are
// watched for.
const kept = [...inputs, form.radiator, form.volume, form.working];
const restored = restoreKept(kept);
typing.setItem(typing.item());
watchForUpdates(kept, loading.catch(() => {}), () => calculator !== null);
