// The history's spreadsheet file (web/csv.js) byte for byte: the byte-order mark, the Turkish
// header, ';' between fields, CR LF after each row, quoting, and the apostrophe in front of what
// a spreadsheet would otherwise run or turn into another figure. Plain node, no browser; the
// module comes from the source folder, which the site copies unchanged.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { historyCsv } from '../../web/csv.js';

// The device's time zone, fixed before any date is made, so that the local times below are
// known.
process.env.TZ = 'Europe/Istanbul';

const items = ['Panel Radyatör', 'Döküm Dilimli Radyatör'];
const header = 'Tarih;Not;Kazan Kapasitesi (kW);Kat Yüksekliği (mt);Kat Adedi;Radyatör türü;' +
  'Hacim (lt);Kurala göre depo (lt);Ön basınç (bar);EN 12828 (lt);EN 12828 depo (lt)';
// 5 March 2026, 06:07 in Istanbul (UTC+3), and a minute later each time.
const at = (minutes = 0) => Date.UTC(2026, 2, 5, 3, 7 + minutes);
const entry = (note, texts, result, item = 0, minutes = 0, tank = null) => ({ at: at(minutes),
  sizing: { texts, item, note }, result, tank });

describe('the history as a spreadsheet file', () => {
  test('is exactly these bytes', () => {
    const entries = [
      entry('', ['100', '3', '5'], '97,608 lt'),
      entry('a;b', ['12,5', '2,75', '-10'], '-27,888 lt', 1, 1),
      entry('say "x"', ['0,0001', '0', '0'], '5,5776E-5 lt', 0, 60 * 24 * 300),
      entry('iki\nsatır', ['100\r\n250', ',', '1'], '1,29024E15 lt', 1),
      entry('=1+1', ['1.000', '12.5', ' 5'], '0 lt'),
      entry('+1', ['1e5', '1234567890123456', '(5)'], '0 lt'),
      entry('-1', ['x', '', '-'], 'x lt'),
      entry('@SUM(A1)', ['0', '0', '0'], '0'),
      entry('\t=1', ['0', '0', '0'], '0 lt'),
      entry('\r=1', ['0', '0', '0'], '0 lt'),
      entry('B Blok kazan dairesi', ['0', '0', '0'], '0 lt'),
      entry('<b>kalın</b> ı ş ğ ü ö ç İ 🔥', ['0', '0', '0'], '0 lt'),
      entry('doğru', ['0', '0', '0'], '0 lt'),
      entry('#YOK', ['0', '0', '0'], '0 lt'),
      entry('12,5', ['0', '0', '0'], '0 lt'),
      entry('Ocak 5', ['0', '0', '0'], '0 lt'),
      entry('', ['100', '3', '5'], '97,608 lt', 0, 0, ['100', '1,7', '147,481751750218', '150']),
      entry('', ['1000', '3', '10'], '2016 lt', 1, 0, ['3×1000', '3,2', 'yetersiz', 'yetersiz']),
      entry('', ['100', '3', '-10'], '-27,888 lt', 0, 0, ['-', '-', '-', '-']),
      entry('', ['24', '2,8', '1'], '15,2603136 lt', 0, 0, ['18', '0,5', '', '']),
      entry('', ['0', '0', '0'], '0 lt', 0, 0, ['=1+1', '2 x 1000', '-1', '12.5']),
    ];
    const expected = [
      header,
      '05.03.2026 06:07;;100;3;5;Panel Radyatör;97,608;;;;',
      '05.03.2026 06:08;"a;b";12,5;2,75;-10;Döküm Dilimli Radyatör;-27,888;;;;',
      '30.12.2026 06:07;"say ""x""";0,0001;0;0;Panel Radyatör;5,5776E-5;;;;',
      '05.03.2026 06:07;"iki\nsatır";"\'100\r\n250";,;1;Döküm Dilimli Radyatör;1,29024E15;;;;',
      '05.03.2026 06:07;\'=1+1;\'1.000;\'12.5;\' 5;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;\'+1;\'1e5;\'1234567890123456;\'(5);Panel Radyatör;0;;;;',
      '05.03.2026 06:07;\'-1;x;;\'-;Panel Radyatör;x;;;;',
      '05.03.2026 06:07;\'@SUM(A1);0;0;0;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;\'\t=1;0;0;0;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;"\'\r=1";0;0;0;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;B Blok kazan dairesi;0;0;0;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;<b>kalın</b> ı ş ğ ü ö ç İ 🔥;0;0;0;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;\'doğru;0;0;0;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;\'#YOK;0;0;0;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;\'12,5;0;0;0;Panel Radyatör;0;;;;',
      '05.03.2026 06:07;\'Ocak 5;0;0;0;Panel Radyatör;0;;;;',
      // The tank's cells: numbers as numbers, the module's words as they are, an entry's cell
      // edited by hand as text like any other.
      '05.03.2026 06:07;;100;3;5;Panel Radyatör;97,608;100;1,7;147,481751750218;150',
      '05.03.2026 06:07;;1000;3;10;Döküm Dilimli Radyatör;2016;3×1000;3,2;yetersiz;yetersiz',
      '05.03.2026 06:07;;100;3;-10;Panel Radyatör;-27,888;-;-;-;-',
      '05.03.2026 06:07;;24;2,8;1;Panel Radyatör;15,2603136;18;0,5;;',
      '05.03.2026 06:07;;0;0;0;Panel Radyatör;0;\'=1+1;\'2 x 1000;-1;\'12.5',
    ];
    const file = historyCsv(entries, { items });
    assert.equal(file, `\uFEFF${expected.join('\r\n')}\r\n`);
    // As UTF-8, the mark is the file's first three bytes.
    assert.deepEqual([...Buffer.from(file, 'utf8').subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
  });

  test('with no entries is the header alone', () => {
    assert.equal(historyCsv([], { items }), `\uFEFF${header}\r\n`);
  });

  test('writes a plain number as a number, and anything else as text that stays as typed',
    () => {
      const written = (text) => historyCsv([entry('', [text, '0', '0'], '0 lt')], { items })
        .split('\r\n')[1].split(';')[2];
      for (const [text, expected] of [
        ['0', '0'],
        ['-10', '-10'],
        ['97,608', '97,608'],
        ['000123', '000123'],
        ['5,5776E-5', '5,5776E-5'],
        ['1,29024E+15', '1,29024E+15'],
        ['123456789012345', '123456789012345'],
        ['123456789012345000000', '123456789012345000000'],
        ['0,00000000000000123456789012345', '0,00000000000000123456789012345'],
        // More digits than a spreadsheet keeps, or more than a double holds.
        ['1234567890123456', '\'1234567890123456'],
        ['1,234567890123456', '\'1,234567890123456'],
        ['1E400', '\'1E400'],
        ['1,8E308', '\'1,8E308'],
        ['1E301', '\'1E301'],
        ['1E-301', '\'1E-301'],
        ['1E300', '1E300'],
        ['-1E-300', '-1E-300'],
        // Forms a Turkish spreadsheet reads as another figure, or as a date or a time.
        ['1.000', '\'1.000'],
        ['12.5', '\'12.5'],
        ['1/2', '\'1/2'],
        ['3:15', '\'3:15'],
        ['12-5', '\'12-5'],
        ['%50', '\'%50'],
        ['5 ₺', '\'5 ₺'],
        [',5', '\',5'],
        ['5,', '\'5,'],
        ['1e5', '\'1e5'],
        ['+5', '\'+5'],
        ['- 5', '\'- 5'],
        // Text without a digit opens as the same text.
        [',', ','],
        ['abc', 'abc'],
        ['', ''],
      ]) {
        assert.equal(written(text), expected, text);
      }
    });

  test('dates each row in the device\'s local time', () => {
    try {
      for (const [zone, expected] of [
        ['Europe/Istanbul', '05.03.2026 06:07'],
        ['UTC', '05.03.2026 03:07'],
        ['Pacific/Kiritimati', '05.03.2026 17:07'],
        ['America/Los_Angeles', '04.03.2026 19:07'],
      ]) {
        process.env.TZ = zone;
        const file = historyCsv([entry('', ['0', '0', '0'], '0 lt')], { items });
        assert.equal(file.split('\r\n')[1].split(';')[0], expected, zone);
      }
    } finally {
      process.env.TZ = 'Europe/Istanbul';
    }
  });

  test('leaves the name empty for an item it does not know', () => {
    assert.equal(historyCsv([entry('', ['0', '0', '0'], '0 lt', 5)], { items }),
      `\uFEFF${header}\r\n05.03.2026 06:07;;0;0;0;;0;;;;\r\n`);
  });
});
