// The history as a file that LibreOffice Calc and Excel in a Turkish locale open by a double
// click: UTF-8 with a byte-order mark (which tells them the encoding), ';' between fields (','
// is the decimal comma), CR LF after every row, RFC 4180 quoting. historyCsv is pure, so that node
// makes the very file the page downloads.
import { download, localTime } from './dom.js';

const BOM = '\uFEFF';
const HEADER = ['Tarih', 'Not', 'Kazan Kapasitesi (kW)', 'Kat Yüksekliği (mt)', 'Kat Adedi',
  'Radyatör türü', 'Hacim (lt)', 'Kurala göre depo (lt)', 'Ön basınç (bar)', 'EN 12828 (lt)',
  'EN 12828 depo (lt)'];
// The result field's unit, which the header carries instead of the cell.
const UNIT = ' lt';

// A number as the page writes it that a Turkish spreadsheet reads as the same number: at most
// 15 significant digits (past them Excel writes zeros), and zero or between 1E-300 and 1E300
// (LibreOffice takes 10^308 written out as text, 1,8E308 as the largest double, 1E-320 as 0).
const NUMBER = /^-?([0-9]+)(?:,([0-9]+))?(?:E[-+]?[0-9]+)?$/;
const isNumber = (text) => {
  const parts = NUMBER.exec(text);
  const significant = `${parts?.[1]}${parts?.[2] ?? ''}`.replace(/^0+/, '').replace(/0+$/, '');
  const size = Math.abs(Number(text.replace(',', '.')));
  return parts !== null && significant.length <= 15 &&
    (size === 0 || (size >= 1e-300 && size <= 1e300));
};

// A text a spreadsheet would not keep as it is: a formula's start (=, +, -, @, a tab or line
// break), a digit (1.000 may read as a thousand, 12.5 as 12 May, "Ocak 5" as 5 January), a
// truth value's or an error's word. It is written behind an apostrophe, so that it opens as
// text, apostrophe included: never as a formula or a figure other than the one typed.
const FORMULA_START = /^[=+\-@\t\r\n]/;
const TRUTH = new Set(['DOĞRU', 'YANLIŞ', 'TRUE', 'FALSE']);
const needsGuard = (text) => FORMULA_START.test(text) || /[0-9]/.test(text) ||
  text.startsWith('#') || TRUTH.has(text.trim().toLocaleUpperCase('tr-TR'));

// A text quoted where it holds a separator, a quote or a line break.
const quoted = (value) => (/[;"\r\n]/.test(value) ? `"${value.replaceAll('"', '""')}"` : value);
// A text as written: guarded where it needs it, then quoted.
const text = (value) => quoted(needsGuard(value) ? `'${value}` : value);
// An input or the result: a plain number as it is, so that it opens as a number; anything else
// as text.
const figure = (value) => (isNumber(value) ? value : text(value));
// A tank's cell: a number, or the module's own words, which no spreadsheet takes for anything
// else: n tanks of a size ("2×1000"), none ("-"), the valve too low ("yetersiz").
const TANK_WORD = /^(?:[0-9]+×[0-9]+|-|yetersiz)$/;
const tankCell = (value) => (TANK_WORD.test(value) ? value : figure(value));

const row = (fields) => `${fields.join(';')}\r\n`;

// The whole file for `entries` ({ at, sizing: { texts, item, note }, result, tank }, in the
// order given; `at` in ms since the epoch, `result` the result field's text, `tank` the cells of
// the tank, p0, Vn and Vn's tank as the module writes them, or null where the entry has none),
// `items` the radiator names by item. The check's cells are empty where it was not opened.
export function historyCsv(entries, { items }) {
  // The date is the file's own text, to be read as a date: it is the one field not guarded.
  const rows = entries.map(({ at, sizing, result, tank = null }) => row([
    localTime(at),
    text(sizing.note),
    ...sizing.texts.map(figure),
    text(items[sizing.item] ?? ''),
    figure(result.endsWith(UNIT) ? result.slice(0, -UNIT.length) : result),
    ...(tank ?? ['', '', '', '']).map((cell) => (cell === '' ? '' : tankCell(cell))),
  ]));
  // The header is the file's own words, which no spreadsheet takes for a figure (the
  // standard's number among them): written as they are.
  return BOM + row(HEADER.map(quoted)) + rows.join('');
}

// The file of `entries` downloaded, named by today's date.
export const downloadHistoryCsv = (entries, { items }) => download(
  `genlesme-son-hesaplar-${new Date().toISOString().slice(0, 10)}.csv`,
  historyCsv(entries, { items }), 'text/csv;charset=utf-8');
