// The history's spreadsheet file read back by a real spreadsheet program in a Turkish locale:
// Debian's LibreOffice Calc, headless, turns the file of every worked row into an OpenDocument
// sheet, and each cell of it is checked: the figures are numbers with their exact value, the
// dates dates, the notes and names the texts that went in, and nothing is a formula.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { historyCsv } from '../../web/csv.js';
import { tankRows, workedRows } from './support.mjs';

// The device's time zone, fixed before any date is made, so that the rows' times are known.
process.env.TZ = 'Europe/Istanbul';

const items = ['Panel Radyatör', 'Döküm Dilimli Radyatör'];
const header = ['Tarih', 'Not', 'Kazan Kapasitesi (kW)', 'Kat Yüksekliği (mt)', 'Kat Adedi',
  'Radyatör türü', 'Hacim (lt)', 'Kurala göre depo (lt)', 'Ön basınç (bar)', 'EN 12828 (lt)',
  'EN 12828 depo (lt)'];

// Each note, and the text its cell must hold: as typed, or behind the apostrophe where the
// spreadsheet would otherwise run it as a formula or read it as a number, date or truth value.
const notes = [
  ['', ''],
  ['B Blok kazan dairesi', 'B Blok kazan dairesi'],
  ['=1+1', '\'=1+1'],
  ['+1', '\'+1'],
  ['-1', '\'-1'],
  ['@SUM(A1)', '\'@SUM(A1)'],
  ['\t=1+1', '\'\t=1+1'],
  ['a;b', 'a;b'],
  ['say "x"', 'say "x"'],
  ['iki\nsatır', 'iki\nsatır'],
  ['<b>kalın</b>', '<b>kalın</b>'],
  ['ı ş ğ ü ö ç İ Ğ Ş 🔥', 'ı ş ğ ü ö ç İ Ğ Ş 🔥'],
  ['12.5', '\'12.5'],
  ['Ocak 5', '\'Ocak 5'],
  ['DOĞRU', '\'DOĞRU'],
  ['-10', '\'-10'],
];

// A number as the page writes it, with no more significant digits than a spreadsheet keeps,
// away from the ends of a double's range; anything else an input holds must open as text, as
// typed, behind the apostrophe where it holds a digit (12.5 would open as a date, 1.000 as a
// thousand, 20 digits as 15, 10^308 written out as text).
const isNumber = (text) => {
  const size = Math.abs(Number(text.replace(',', '.')));
  return /^-?[0-9]+(,[0-9]+)?(E[-+]?[0-9]+)?$/.test(text) &&
    text.replace(/E.*/, '').replace(/[^0-9]/g, '').replace(/^0+|0+$/g, '').length <= 15 &&
    (size === 0 || (size >= 1e-300 && size <= 1e300));
};
const asText = (typed) => (/[0-9]/.test(typed) ? `'${typed}` : typed);

// The worked rows as typed with the comma, and again with the full stop, which the page takes
// as well but a Turkish spreadsheet reads as a thousands separator or a date.
function sizings() {
  const rows = workedRows().map((row) => ({ texts: [row.capacity, row.height, row.storeys],
    item: row.radiator, result: row.volume }));
  const stopped = rows.filter((row) => row.texts.some((text) => text.includes(',')))
    .map((row) => ({ ...row, texts: row.texts.map((text) => text.replaceAll(',', '.')) }));
  return [...rows, ...stopped];
}

// The tank's cells an entry may keep: those of the worked tank rows, with the check and without
// it (its cells empty), and none at all (an entry of the page before the tank).
const tanks = [...tankRows().flatMap(({ tank, precharge, vessel, vesselTank }) => [
  [tank, precharge, vessel, vesselTank], [tank, precharge, '', '']]), null];

// One entry a sizing, a day and 37 minutes apart, each with a note and a tank in turn.
function entries() {
  const all = sizings();
  const start = Date.UTC(2025, 11, 31, 20, 58);
  return Array.from({ length: Math.max(all.length, notes.length, tanks.length) }, (_, i) => {
    const { texts, item, result } = all[i % all.length];
    return { at: start + i * (24 * 60 + 37) * 60000, sizing: { texts, item,
      note: notes[i % notes.length][0] }, result, tank: tanks[i % tanks.length] };
  });
}

// The date and time that a row's cell holds, as OpenDocument writes it, in Istanbul's time.
const istanbul = new Intl.DateTimeFormat('sv-SE', { timeZone: 'Europe/Istanbul',
  year: 'numeric', month: '2-digit', day: '2-digit', hour: '2-digit', minute: '2-digit' });
const dateValue = (at) => `${istanbul.format(at).replace(' ', 'T')}:00`;

// The file read as a double click in a Turkish office reads it: by the byte-order mark as
// UTF-8, and without one in the Windows code page of a Turkish desktop (1254), which is what
// Excel then takes; ';' between fields, '"' around them, the Turkish language for numbers and
// dates, special numbers (dates, times) detected, and formulas evaluated, as a user who has
// them on would have it. Gives the sheet's content.xml.
function readBack(file, folder) {
  const csv = path.join(folder, 'gecmis.csv');
  writeFileSync(csv, file);
  const bytes = readFileSync(csv);
  const charset = bytes[0] === 0xEF && bytes[1] === 0xBB && bytes[2] === 0xBF ? 76 : 36;
  // Separator, quote, character set, first line, column formats (the usual ones), language
  // (1055: Turkish), quoted fields as text, special numbers, three export-only options, the
  // sheet, formulas, one more export-only option, numbers in scientific notation.
  const options = `59,34,${charset},1,,1055,false,true,false,false,false,-1,true,false,true`;
  // Its language from the environment (shown digits with the decimal comma), a profile of its
  // own, and a generous time: its first start on a new profile takes a while.
  const env = Object.fromEntries(Object.entries(process.env)
    .filter(([name]) => !name.startsWith('LC_')));
  execFileSync('soffice', [
    `-env:UserInstallation=${pathToFileURL(path.join(folder, 'profile')).href}`,
    '--headless', '--norestore', `--infilter=Text - txt - csv (StarCalc):${options}`,
    '--convert-to', 'ods', '--outdir', folder, csv,
  ], { env: { ...env, LANG: 'tr_TR.UTF-8' }, stdio: 'ignore', timeout: 300000 });
  const sheet = path.join(folder, 'gecmis.ods');
  assert.ok(existsSync(sheet), 'LibreOffice wrote no sheet');
  return execFileSync('unzip', ['-p', sheet, 'content.xml'], { encoding: 'utf8' });
}

const unescape = (xml) => xml.replace(/&(apos|quot|lt|gt|amp|#x?[0-9a-fA-F]+);/g, (_, name) => ({
  apos: '\'', quot: '"', lt: '<', gt: '>', amp: '&' })[name] ??
  String.fromCodePoint(Number(name.startsWith('#x') ? `0${name.slice(1)}` : name.slice(1))));

// A paragraph's text: its spaces, tabs and line breaks as elements, any spans around it.
const paragraph = (xml) => unescape(xml
  .replace(/<text:s text:c="(\d+)"\/>/g, (_, count) => ' '.repeat(Number(count)))
  .replace(/<text:s\/>/g, ' ').replace(/<text:tab\/>/g, '\t')
  .replace(/<text:line-break\/>/g, '\n').replace(/<[^>]*>/g, ''));

// The sheet's rows that hold something, each a list of its cells: { attributes, text } with
// the attributes by name; an empty cell is {}.
function rows(content) {
  const found = [];
  for (const [, row] of content.matchAll(/<table:table-row[^>]*>(.*?)<\/table:table-row>/gs)) {
    const cells = [];
    const cellPattern = /<table:table-cell((?:\s[^>]*?)?)(?:\/>|>(.*?)<\/table:table-cell>)/gs;
    for (const [, attributeText, inner] of row.matchAll(cellPattern)) {
      const attributes = Object.fromEntries([...attributeText.matchAll(/([\w:-]+)="([^"]*)"/g)]
        .map(([, name, value]) => [name, unescape(value)]));
      const paragraphs = [...(inner ?? '').matchAll(/<text:p>(.*?)<\/text:p>|<text:p\/>/gs)]
        .map(([, text]) => paragraph(text ?? ''));
      const cell = inner === undefined && !attributes['office:value-type'] ? {} :
        { attributes, text: paragraphs.join('\n') };
      cells.push(...Array(Number(attributes['table:number-columns-repeated'] ?? 1)).fill(cell));
    }
    if (cells.some((cell) => cell.attributes)) {
      found.push(cells);
    }
  }
  return found;
}

const isString = (cell, expected, where) => {
  assert.equal(cell.attributes?.['office:value-type'], 'string', where);
  assert.equal(cell.text, expected, where);
};
const isEmpty = (cell, where) => assert.deepEqual(cell ?? {}, {}, where);

// A figure's cell: a number with the exact value the text means (and, in the usual format, the
// digits as typed), or, where the text is not a number in the page's form, that text.
function isFigure(cell, typed, where) {
  if (!isNumber(typed)) {
    isString(cell, asText(typed), where);
    return;
  }
  assert.equal(cell.attributes?.['office:value-type'], 'float', where);
  assert.equal(Number(cell.attributes['office:value']), Number(typed.replace(',', '.')), where);
  if (!cell.attributes['table:style-name']) {
    assert.equal(cell.text, typed, where);
  }
}

test('a Turkish LibreOffice opens the history\'s file with every cell as it went in', () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'genlesme-csv-'));
  try {
    const written = entries();
    const content = readBack(historyCsv(written, { items }), folder);
    assert.ok(!content.includes('table:formula'), 'a cell became a formula');
    const sheet = rows(content);
    assert.equal(sheet.length, 1 + written.length, 'rows');
    sheet[0].forEach((cell, i) => isString(cell, header[i], `header ${i + 1}`));
    assert.equal(sheet[0].length, header.length, 'header');
    written.forEach(({ at, sizing, result, tank }, i) => {
      const cells = sheet[i + 1];
      const where = (column) => `row ${i + 2}, ${header[column]}: ${JSON.stringify(sizing)}`;
      assert.ok(cells.length <= header.length, where(header.length - 1));
      assert.equal(cells[0].attributes?.['office:value-type'], 'date', where(0));
      assert.equal(cells[0].attributes['office:date-value'], dateValue(at), where(0));
      const shown = notes.find(([note]) => note === sizing.note)[1];
      if (shown === '') {
        isEmpty(cells[1], where(1));
      } else {
        isString(cells[1], shown, where(1));
      }
      sizing.texts.forEach((typed, column) =>
        isFigure(cells[2 + column], typed, where(2 + column)));
      isString(cells[5], items[sizing.item], where(5));
      isFigure(cells[6], result.replace(/ lt$/, ''), where(6));
      // The tank's cells: a figure a number, the module's words ("3×1000", "-", "yetersiz")
      // as they are, nothing where the entry has none.
      (tank ?? ['', '', '', '']).forEach((value, column) => {
        if (value === '') {
          isEmpty(cells[7 + column], where(7 + column));
        } else if (isNumber(value)) {
          isFigure(cells[7 + column], value, where(7 + column));
        } else {
          isString(cells[7 + column], value, where(7 + column));
        }
      });
    });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
