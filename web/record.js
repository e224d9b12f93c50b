// What a sizing leaves behind: the record that the page prints (an A4 sheet of the inputs the
// last result was computed from, the result and its working, dated) and the address that
// carries those inputs, to be sent ("Paylaş") or to survive a reload. Nothing here decides
// anything about the calculation: the inputs from an address go into the fields as pasted
// text and through "Hesapla" like any other.

// The address's fragment: each input under its key, e.g. #kapasite=100&yukseklik=3&kat=5&radyator=1.
const KEYS = ['kapasite', 'yukseklik', 'kat', 'radyator'];
// An address longer than this was not made by the page: its fragment is left alone.
const LONGEST = 2048;

// The sheet's date. A browser's first date format loads its locale's calendar data, which takes
// tens of milliseconds: it is made only once a result is on the screen (or when the sheet is
// printed, whichever comes first), not while the page starts or answers its first "Hesapla".
let dateFormat = null;
const formatDate = (date) => {
  dateFormat ??= new Intl.DateTimeFormat('tr-TR', { dateStyle: 'long', timeStyle: 'short' });
  return dateFormat.format(date);
};
// After the next paint, when the browser is idle (or at the latest after a second).
const afterPaint = (work) => requestAnimationFrame(() => {
  if (window.requestIdleCallback) {
    requestIdleCallback(work, { timeout: 1000 });
  } else {
    setTimeout(work, 0);
  }
});

// A label's caption, without the colon that is there for the eye.
const caption = (label) => label.firstChild.textContent.trim();

export class Record {
  // `items`: the selector's items, `labels`: the labels of the three inputs, the selector and
  // the result; `sheet`: the print form's element.
  constructor({ items, labels, sheet }) {
    this.items = items;
    this.labels = labels;
    this.sheet = sheet;
    // The date of the result on the sheet, while it is not written yet: { element, at }.
    this.undated = null;
    this.showNone();
    window.addEventListener('beforeprint', () => this.writeDate());
  }

  writeDate() {
    if (this.undated !== null) {
      this.undated.element.textContent = `Hesap tarihi: ${formatDate(this.undated.at)}`;
      this.undated = null;
    }
  }

  // A result computed from `inputs` (the three texts and the item): the sheet shows it, and
  // the address carries the inputs.
  computed(inputs, result, working) {
    const rows = [
      ...inputs.texts.map((text, i) => [caption(this.labels[i]), text]),
      [caption(this.labels[3]), this.items[inputs.item]],
      [caption(this.labels[4]), result],
    ];
    const table = document.createElement('table');
    for (const [name, value] of rows) {
      const row = table.insertRow();
      const head = document.createElement('th');
      head.scope = 'row';
      head.textContent = name;
      row.append(head);
      row.insertCell().textContent = value;
    }
    const date = document.createElement('p');
    this.undated = { element: date, at: new Date() };
    afterPaint(() => this.writeDate());
    const steps = document.createElement('h2');
    steps.textContent = 'Hesap adımları';
    const lines = document.createElement('pre');
    lines.textContent = working;
    this.sheet.replaceChildren(date, table, steps, lines);

    const fragment = new URLSearchParams();
    inputs.texts.forEach((text, i) => fragment.set(KEYS[i], text));
    fragment.set(KEYS[3], String(inputs.item));
    history.replaceState(history.state, '', `#${fragment}`);
  }

  showNone() {
    this.undated = null;
    const none = document.createElement('p');
    none.textContent = 'Henüz hesaplanmış bir sonuç yok: önce "Hesapla" düğmesine basın.';
    this.sheet.replaceChildren(none);
  }

  // No result ("Temizle"): nothing to print but the fact, and an address without inputs.
  clear() {
    this.showNone();
    if (location.hash) {
      history.replaceState(history.state, '', location.pathname + location.search);
    }
  }

  // The inputs that the address carries: { texts, item }, or null where it carries none or
  // was not made by the page (too long, a key unknown, missing or twice, an item out of range).
  static fromAddress(itemCount) {
    const hash = location.hash.slice(1);
    if (hash === '' || hash.length > LONGEST) {
      return null;
    }
    let entries;
    try {
      entries = [...new URLSearchParams(hash)];
    } catch {
      return null;
    }
    const found = new Map(entries);
    if (entries.length !== KEYS.length || found.size !== KEYS.length ||
      !KEYS.every((key) => found.has(key))) {
      return null;
    }
    const item = Number(found.get('radyator'));
    if (!/^[0-9]$/.test(found.get('radyator')) || item >= itemCount) {
      return null;
    }
    return { texts: KEYS.slice(0, 3).map((key) => found.get(key)), item };
  }
}

// "Paylaş": the address through the system's share sheet where the browser has one, otherwise
// copied; `status` says what became of it.
export async function share(status) {
  const url = location.href;
  status.textContent = '';
  if (navigator.share) {
    try {
      await navigator.share({ title: document.title, url });
      return;
    } catch (failure) {
      if (failure.name === 'AbortError') {
        return; // the user closed the share sheet
      }
    }
  }
  try {
    await navigator.clipboard.writeText(url);
    status.textContent = 'Adres panoya kopyalandı.';
  } catch {
    status.textContent = `Adres kopyalanamadı; elle kopyalayın: ${url}`;
  }
}
