// The one text of a sizing (web/sizing.js), which the address, the reload after an update and
// the history keep: what it writes, that every sizing comes back whole, and that a text the page
// did not make comes back as nothing. Plain node, no browser: the module is imported from the
// source folder, which the site copies unchanged, so this runs before anything is built.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { LONGEST, NOTE_LONGEST, TANK_DEFAULTS, decodeSizing, encodeSizing } from
  '../../web/sizing.js';
import { workedRows } from './support.mjs';

const itemCount = 2;
const decode = (text, options = {}) => decodeSizing(text, { itemCount, ...options });

const notes = ['', 'B Blok kazan dairesi', 'a&b=c#d%e+f g', 'ı ş ğ ü ö ç İ Ğ Ş Ü Ö Ç',
  'kazan 🔥 dairesi', '<script>alert(1)</script>', '%E0%A4%A', ' boşlukla başlar ',
  '🔥'.repeat(NOTE_LONGEST), 'x'.repeat(NOTE_LONGEST)];

describe('a sizing written as text', () => {
  test('keeps the address\'s form: the keys in order, the note only when there is one', () => {
    for (const [sizing, text] of [
      [{ texts: ['12,5', '2,75', '4'], item: 0, note: '' },
        'kapasite=12%2C5&yukseklik=2%2C75&kat=4&radyator=0'],
      [{ texts: ['100', '3', '5'], item: 1, note: 'B Blok' },
        'kapasite=100&yukseklik=3&kat=5&radyator=1&not=B+Blok'],
      [{ texts: ['', '', ''], item: -1, note: '' }, 'kapasite=&yukseklik=&kat=&radyator=-1'],
      [{ texts: ['1+1', 'a b', '%'], item: 0, note: '=1+1' },
        'kapasite=1%2B1&yukseklik=a+b&kat=%25&radyator=0&not=%3D1%2B1'],
    ]) {
      assert.equal(encodeSizing(sizing), text);
    }
  });

  test('comes back whole: every worked row, with each note', () => {
    for (const row of workedRows()) {
      for (const note of notes) {
        const sizing = { texts: [row.capacity, row.height, row.storeys], item: row.radiator,
          note };
        const text = encodeSizing(sizing);
        assert.deepEqual(decode(text), sizing, text);
        // In the same form as URLSearchParams reads it, which is what an address gives.
        assert.deepEqual(Object.fromEntries(new URLSearchParams(text)), {
          kapasite: row.capacity, yukseklik: row.height, kat: row.storeys,
          radyator: String(row.radiator), ...(note === '' ? {} : { not: note }) });
      }
    }
  });

  test('keeps the inputs as typed, whatever they hold: the calculation judges them', () => {
    for (const texts of [
      ['<img src=x onerror=alert(1)>', '3', '5'],
      ['1\u001b', '\u0000', '\t3 '],
      ['100\r\n250', '3\n', '\r5'],
      ['ı', '🔥', '&=#%+'],
      ['', '', ''],
    ]) {
      const sizing = { texts, item: 1, note: 'not' };
      assert.deepEqual(decode(encodeSizing(sizing)), sizing, JSON.stringify(texts));
    }
    // A pasted address, escaped by hand or by another program.
    assert.deepEqual(decode('kapasite=100%0D%0A250&yukseklik=3&kat=5&radyator=1'),
      { texts: ['100\r\n250', '3', '5'], item: 1, note: '' });
    assert.deepEqual(decode('kapasite=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&yukseklik=3' +
      '&kat=5&radyator=0'),
    { texts: ['<img src=x onerror=alert(1)>', '3', '5'], item: 0, note: '' });
  });

  test('is read in any order of its keys', () => {
    assert.deepEqual(decode('not=x&radyator=1&kat=5&yukseklik=3&kapasite=100'),
      { texts: ['100', '3', '5'], item: 1, note: 'x' });
  });

  test('takes "no item" only where asked to', () => {
    const text = 'kapasite=1&yukseklik=2&kat=3&radyator=-1';
    assert.equal(decode(text), null);
    assert.deepEqual(decode(text, { noItem: true }),
      { texts: ['1', '2', '3'], item: -1, note: '' });
    assert.equal(decode('kapasite=1&yukseklik=2&kat=3&radyator=-2', { noItem: true }), null);
    assert.deepEqual(decode('kapasite=1&yukseklik=2&kat=3&radyator=1', { noItem: true }),
      { texts: ['1', '2', '3'], item: 1, note: '' });
  });

  test('carries the tank\'s options where they are not their defaults, and comes back whole',
    () => {
      const base = { texts: ['100', '3', '5'], item: 0, note: '' };
      for (const [options, tail] of [
        // The defaults add nothing: the address is the one the page wrote before the options.
        [{}, ''],
        [{ check: true }, '&karsilastir=1'],
        [{ check: true, valve: '4,5', temperature: '70' },
          '&karsilastir=1&ventil=4%2C5&sicaklik=70'],
        [{ staticHeight: '40', margin: '0,5' }, '&statik=40&pay=0%2C5'],
        // The valve and the temperature are kept with the check closed, as their fields are.
        [{ valve: '6' }, '&ventil=6'],
        [{ staticHeight: '<b>', margin: '' }, '&statik=%3Cb%3E&pay='],
      ]) {
        const sizing = { ...base, options: { ...TANK_DEFAULTS, ...options } };
        const text = encodeSizing(sizing);
        assert.equal(text, `kapasite=100&yukseklik=3&kat=5&radyator=0${tail}`);
        assert.deepEqual(decode(text), tail === '' ? base : sizing, text);
      }
      // With a note, the note stays last.
      assert.equal(encodeSizing({ ...base, note: 'B', options: { ...TANK_DEFAULTS, check: true } }),
        'kapasite=100&yukseklik=3&kat=5&radyator=0&karsilastir=1&not=B');
    });

  test('is as long as the page allows, and no longer', () => {
    const filled = (length) => {
      const start = 'kapasite=&yukseklik=3&kat=5&radyator=0';
      return start.replace('kapasite=', `kapasite=${'1'.repeat(length - start.length)}`);
    };
    assert.equal(filled(LONGEST).length, LONGEST);
    assert.notEqual(decode(filled(LONGEST)), null);
    assert.equal(decode(filled(LONGEST + 1)), null);
    assert.equal(decode(filled(101), { longest: 100 }), null);
    assert.notEqual(decode(filled(100), { longest: 100 }), null);
  });
});

describe('a text the page did not make gives nothing', () => {
  const good = 'kapasite=1&yukseklik=3&kat=5&radyator=0';
  const cases = [
    ['empty', ''],
    ['a key unknown', `${good}&x=1`],
    ['a key unknown in place of the note', 'kapasite=1&yukseklik=3&kat=5&radyator=0&Not=a'],
    ['a key missing', 'kapasite=1&yukseklik=3&kat=5'],
    ['the item missing', 'kapasite=1&yukseklik=3&kat=5&not=a'],
    ['a key repeated', `kapasite=2&${good}`],
    ['the note repeated', `${good}&not=a&not=a`],
    ['a piece without a value', `${good}&not`],
    ['an empty piece', `${good}&`],
    ['the item out of range', 'kapasite=1&yukseklik=3&kat=5&radyator=7'],
    ['the item just out of range', 'kapasite=1&yukseklik=3&kat=5&radyator=2'],
    ['the item with a space', 'kapasite=1&yukseklik=3&kat=5&radyator=+1'],
    ['the item with an escaped space', 'kapasite=1&yukseklik=3&kat=5&radyator=%201'],
    // The page writes the item as String(item): a leading zero, a sign, a fraction or an
    // exponent is another text for the same item, so not the page's.
    ['the item with a leading zero', 'kapasite=1&yukseklik=3&kat=5&radyator=01'],
    ['the item signed', 'kapasite=1&yukseklik=3&kat=5&radyator=%2B1'],
    ['the item a fraction', 'kapasite=1&yukseklik=3&kat=5&radyator=1.0'],
    ['the item with an exponent', 'kapasite=1&yukseklik=3&kat=5&radyator=0e0'],
    ['the item empty', 'kapasite=1&yukseklik=3&kat=5&radyator='],
    ['the item huge', `kapasite=1&yukseklik=3&kat=5&radyator=1${'0'.repeat(400)}`],
    ['the item not ASCII', 'kapasite=1&yukseklik=3&kat=5&radyator=%D9%A1'],
    ['too long', `kapasite=${'1'.repeat(100000)}&yukseklik=3&kat=5&radyator=0`],
    ['the note empty', `${good}&not=`],
    ['the note too long', `${good}&not=${'x'.repeat(NOTE_LONGEST + 1)}`],
    ['the note too long in code points',
      `${good}&not=${encodeURIComponent('🔥'.repeat(NOTE_LONGEST + 1))}`],
    ['the note with a line feed', `${good}&not=a%0Ab`],
    ['the note with a carriage return', `${good}&not=a%0Db`],
    ['a broken escape', '%E0%A4%A'],
    ['a broken escape in a value', 'kapasite=%E0%A4%A&yukseklik=3&kat=5&radyator=0'],
    ['a lone percent sign', 'kapasite=1%&yukseklik=3&kat=5&radyator=0'],
    ['bytes that are not UTF-8', 'kapasite=%FF&yukseklik=3&kat=5&radyator=0'],
    ['an escaped surrogate', 'kapasite=%ED%A0%80&yukseklik=3&kat=5&radyator=0'],
    ['the address\'s own #', `#${good}`],
    ['the check other than "1"', `${good}&karsilastir=0`],
    ['the check empty', `${good}&karsilastir=`],
    ['an option repeated', `${good}&ventil=3&ventil=4`],
    ['an option unknown', `${good}&basinc=3`],
  ];
  for (const [name, text] of cases) {
    test(name, () => {
      assert.equal(decode(text), null, text.slice(0, 80));
      assert.equal(decode(text, { noItem: true }), null, text.slice(0, 80));
    });
  }

  test('nor does a value that is not text', () => {
    for (const text of [undefined, null, 12, {}, ['kapasite=1']]) {
      assert.equal(decode(text), null, String(text));
    }
  });
});
