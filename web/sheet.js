// The printed sheets: the last result's record (inputs, note, result and working, dated) and
// the history's list, a row a sizing. Every text goes in as text: markup is shown, never run.
import { element, formatDate, localTime } from './dom.js';

// After the next paint, when the browser is idle (or at the latest after a second).
const afterPaint = (work) => requestAnimationFrame(() => {
  if (window.requestIdleCallback) {
    requestIdleCallback(work, { timeout: 1000 });
  } else {
    setTimeout(work, 0);
  }
});

// A new element holding `content` as its text.
const text = (name, content) => element(name, { textContent: content });

export class RecordSheet {
  // `sheet`: the print form's element; `captions`: the names of the three inputs, the
  // selector and the result, as their labels give them.
  constructor({ sheet, captions }) {
    this.sheet = sheet;
    this.captions = captions;
    // The date of the result on the sheet, while it is not written yet: { element, at }.
    this.undated = null;
    window.addEventListener('beforeprint', () => this.writeDate());
  }

  writeDate() {
    if (this.undated !== null) {
      this.undated.element.textContent = `Hesap tarihi: ${formatDate(this.undated.at)}`;
      this.undated = null;
    }
  }

  // The sheet for `result` ({ sizing, text, working, at }, or null for none) among `items`,
  // with the tank beside it (calculator.js's sizeTank answer, or null).
  draw(result, items, tank = null) {
    if (result === null) {
      this.undated = null;
      this.sheet.replaceChildren(text('p',
        'Henüz hesaplanmış bir sonuç yok: önce "Hesapla" düğmesine basın.'));
      return;
    }
    const { sizing } = result;
    const rows = [
      ...sizing.texts.map((text, i) => [this.captions[i], text]),
      [this.captions[3], items[sizing.item]],
      [this.captions[4], result.text],
    ];
    if (sizing.note !== '') {
      rows.unshift(['Not', sizing.note]);
    }
    const working = [result.working];
    if (tank?.ok) {
      rows.push(...tankRows(tank));
      working.push([...tank.assumptions, ...tank.tankWorking, ...tank.checkWorking].join('\n'));
    } else if (tank?.ok === false) {
      rows.push(['Kurala göre depo', tank.message]);
    }
    const table = element('table');
    for (const [name, value] of rows) {
      const row = table.insertRow();
      const head = text('th', name);
      head.scope = 'row';
      row.append(head);
      row.insertCell().textContent = value;
    }
    const date = element('p');
    this.undated = { element: date, at: result.at };
    afterPaint(() => this.writeDate());
    this.sheet.replaceChildren(date, table, text('h2', 'Hesap adımları'),
      text('pre', working.join('\n')));
  }
}

// The rows of the tank: its size and p0, Hst where it was given, and the check's inputs and
// lines where it was opened.
function tankRows(tank) {
  // No tank: the line says why.
  const rows = tank.tankCell === '-' ? [['Kurala göre depo', tank.tankLine]]
    : [['Kurala göre depo', `${tank.tankCell} lt`], ['Ön basınç', `${tank.prechargeCell} bar`]];
  rows.push(['Ön basınç payı', `${tank.margin} bar`]);
  if (tank.staticGiven) {
    rows.push(['Statik yükseklik Hst', `${tank.staticHeight} m`]);
  }
  if (tank.check !== 'notAsked') {
    rows.push(['Emniyet ventili ayarı', `${tank.valve} bar`],
      ['En yüksek gidiş suyu sıcaklığı', `${tank.temperature} °C`],
      ['EN 12828', tank.checkLines.join('\n')]);
  }
  return rows;
}

// The history's sheet: a title, the date printed, and one row a sizing (date, note, the four
// inputs, the result, the tank by the rule), the header row repeated on each page by the print
// style.
export function drawHistorySheet(sheet, entries, { items, captions }) {
  const table = element('table');
  const columns = element('colgroup');
  columns.append(...Array.from({ length: 8 }, () => element('col')));
  table.append(columns);
  const head = table.createTHead().insertRow();
  for (const name of ['Tarih', 'Not', ...captions.slice(0, 4), captions[4], 'Depo (lt)']) {
    const cell = text('th', name);
    cell.scope = 'col';
    head.append(cell);
  }
  const body = table.createTBody();
  for (const { at, sizing, result, tank } of entries) {
    const row = body.insertRow();
    for (const value of [localTime(at), sizing.note, ...sizing.texts,
      items[sizing.item], result, tank?.[0] ?? '']) {
      row.insertCell().textContent = value;
    }
  }
  sheet.replaceChildren(text('h2', 'Son hesaplar'),
    text('p', `Yazdırma tarihi: ${formatDate(Date.now())}`), table);
}
