// The page in the engine GENLESME_ENGINE names (firefox or webkit, see engines.mjs), as a
// Turkish user has it: the module's exactness, the worked rows and the key rules through the
// driver's real key events, the selector, the error dialog, the address, the recent sizings and
// a reload offline. What a driver cannot do is said where it would be done, with where it is
// checked instead.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { crossCheckRows, differences, separators } from './crosscheck.mjs';
import { launchEngine } from './engines.mjs';
import { copySite, loadCalculator, serve, workedRows } from './support.mjs';

const engineName = process.env.GENLESME_ENGINE;
const cast = 'Döküm Dilimli Radyatör';
const panel = 'Panel Radyatör';
const fields = ['Edit1', 'Edit2', 'Edit3'];

// What each driver cannot do, said in the tests that would do it.
const limits = {
  // WebDriver BiDi's key actions on a focused button: Firefox does not click it on Enter.
  enterOnButton: engineName === 'firefox' ? 'Firefox over WebDriver BiDi: Enter on a focused ' +
    'dialog button does not click it; "Tamam" is clicked with the pointer here, and Enter on ' +
    'it is checked in chromium (browser.test.mjs)' : null,
  // MiniBrowser's toolbar keeps its window at 447 px or wider.
  narrowWindow: engineName === 'webkit' ? 'MiniBrowser\'s window is at least 447 px wide; the ' +
    'page is checked at 360 px in a frame of that width instead' : null,
  print: engineName === 'webkit' ? 'WebKitWebDriver has no print command; the printed sheet ' +
    'is checked in chromium through emulateMedia and its PDF (phone.test.mjs)' : null,
};

let server;
let site;
let browser;

before(async () => {
  site = copySite();
  server = await serve(site.dir);
  browser = await launchEngine(engineName);
});

after(async () => {
  await browser?.close();
  server?.stop();
  site?.remove();
});

// The site opened anew (from another document, so that an address's fragment makes a load of
// its own), its module there.
async function open(fragment = '', on = browser, at = server) {
  await on.goto('about:blank');
  await on.goto(`${at.url}${fragment}`);
  assert.equal(await on.moduleSettled(), 'ready');
}

const values = () => Promise.all([...fields, 'ComboBox1', 'Edit4'].map((id) => browser.value(id)));
const selectorIndex = () => browser.evaluate(() => [...document.querySelectorAll(
  '#ComboBox1List [role="option"]')].findIndex((o) => o.getAttribute('aria-selected') === 'true'));
const dialogOpen = () => browser.evaluate(() => document.getElementById('ErrorDialog').open);
// The error dialog's message once "Hesapla" has opened it.
async function errorMessage() {
  await browser.waitFor(() => document.getElementById('ErrorDialog').open);
  return browser.text('ErrorText');
}
// The address's fragment for a sizing, as "Hesapla" writes it.
const address = (capacity, height, storeys, radiator) => `#kapasite=${
  encodeURIComponent(capacity)}&yukseklik=${encodeURIComponent(height)}&kat=${
  encodeURIComponent(storeys)}&radyator=${radiator}`;

test('the module gives the native tool\'s text for every row of the cross check', async (t) => {
  await open();
  for (const [offset, separator] of separators) {
    const { rows, total } = await crossCheckRows(offset, separator);
    // Served beside the page, which reads the rows itself: too many to hand over as arguments.
    const file = `crosscheck-${offset}.json`;
    writeFileSync(path.join(site.dir, file), JSON.stringify(rows.map(({ inputs }) => inputs)));
    const got = await browser.evaluate(async (name, sep) => {
      const { default: createCalculator } = await import(new URL('calculator.js', location.href));
      const calculator = await createCalculator();
      const given = await (await fetch(name, { cache: 'no-store' })).json();
      return given.map((inputs) => {
        const outcome = calculator.calculate(...inputs, sep);
        return outcome.ok ? outcome.text : `error\t${outcome.text}`;
      });
    }, file, separator);
    const mismatches = differences(rows, got);
    t.diagnostic(`${engineName}, separator '${separator}': ${rows.length} of ${total} rows ` +
      `compared, ${mismatches.length} differ`);
    assert.ok(rows.length > total * 0.9, `only ${rows.length} rows could be compared`);
    assert.deepEqual(mismatches.slice(0, 5), [], `${mismatches.length} rows differ`);
  }
});

test('shows the worked rows, typed with the keys', async (t) => {
  const rows = workedRows();
  assert.ok(rows.length >= 20, `only ${rows.length} worked rows read`);
  let opened = 0;
  await open();
  for (const row of rows) {
    const texts = [row.capacity, row.height, row.storeys];
    if (texts.every((text) => /^[0-9,]*$/.test(text))) {
      for (const [i, id] of fields.entries()) {
        await browser.typeInto(id, texts[i]);
        assert.equal(await browser.value(id), texts[i]);
      }
      // The item by its first letter, typed over the selected text (completion).
      await browser.typeInto('ComboBox1', row.radiator === 0 ? 'p' : 'd');
      await browser.click('#Button1');
      assert.equal(await browser.value('Edit4'), row.volume, JSON.stringify(row).slice(0, 120));
      assert.equal(await browser.text('ResultAnnouncement'), row.volume);
    } else {
      // A sign cannot be typed, and a driver's WebDriver has no clipboard to paste with: such
      // a row comes in through the address, which the page reads as pasted text.
      await open(address(...texts, row.radiator));
      assert.deepEqual(await values(), [...texts, [panel, cast][row.radiator], row.volume]);
      opened += 1;
      await open();
    }
  }
  t.diagnostic(`${rows.length - opened} rows typed, ${opened} opened through the address ` +
    '(their sign cannot be typed; pasting them is checked in chromium)');
});

describe('the key rules', () => {
  test('each field lets through what the window lets through', async () => {
    await open();
    // Typed one key at a time, "Ğ" and "٣" (Arabic-Indic three) among them.
    const typed = '7,.-+e 9Ğ٣';
    for (const [id, kept] of [['Edit1', '7,,9'], ['Edit2', '7,,9'], ['Edit3', '79'],
      ['Edit4', '0']]) {
      await browser.evaluate((i) => document.getElementById(i).focus(), id);
      await browser.press('Control+A');
      await browser.type(typed);
      assert.equal(await browser.value(id), kept, id);
    }
  });

  test('Backspace and Delete work as the browser\'s own', async () => {
    await open();
    await browser.typeInto('Edit1', '1234');
    await browser.press('Backspace');
    assert.equal(await browser.value('Edit1'), '123');
    await browser.press('Home');
    await browser.press('Delete');
    assert.equal(await browser.value('Edit1'), '23');
  });
});

// A phone whose region writes "." has no "," on its decimal keypad: the page takes the "." as
// its own separator in a decimal field.
test('a "." typed into a decimal field appears as ","', async () => {
    await open();
    for (const [id, typed, kept] of [['Edit1', '12.5', '12,5'], ['Edit2', '2.75', '2,75'],
      ['Edit3', '4.', '4']]) {
      await browser.typeInto(id, typed);
      assert.equal(await browser.value(id), kept, id);
    }
    await browser.click('#Button1');
    assert.equal(await browser.value('Edit4'), '10,8066 lt');
  });

describe('the radiator selector', () => {
  test('completes a typed beginning and keeps what was typed', async () => {
    await open();
    await browser.typeInto('ComboBox1', 'd');
    assert.equal(await browser.value('ComboBox1'), `d${cast.slice(1)}`);
    assert.deepEqual(await browser.evaluate(() => {
      const e = document.getElementById('ComboBox1');
      return [e.selectionStart, e.selectionEnd];
    }), [1, cast.length]);
    assert.equal(await selectorIndex(), 1);
    // The next letters replace the completed rest; Turkish capitals, dotted İ included.
    await browser.type('ÖKÜM Dİ');
    assert.equal(await browser.value('ComboBox1'), `dÖKÜM Dİ${cast.slice(8)}`);
    await browser.typeInto('ComboBox1', 'P');
    assert.equal(await browser.value('ComboBox1'), `P${panel.slice(1)}`);
    assert.equal(await selectorIndex(), 0);
  });

  test('the list chooses either item by pointer', async () => {
    await open();
    const expanded = () => browser.evaluate(
      () => document.getElementById('ComboBox1').getAttribute('aria-expanded'));
    for (const [option, name, index] of [['#ComboBox1Item1', cast, 1],
      ['#ComboBox1Item0', panel, 0]]) {
      await browser.click('#ComboBox1Open');
      assert.equal(await expanded(), 'true');
      await browser.click(option);
      assert.equal(await browser.value('ComboBox1'), name);
      assert.equal(await selectorIndex(), index);
      assert.equal(await expanded(), 'false');
      assert.equal(await browser.evaluate(() => document.getElementById('ComboBox1List').hidden),
        true);
    }
  });

  test('after Backspace no item is chosen, and "Hesapla" says so', async () => {
    await open();
    await browser.typeInto('ComboBox1', 'd');
    await browser.press('Backspace');
    assert.equal(await browser.value('ComboBox1'), 'd');
    assert.equal(await selectorIndex(), -1);
    await browser.click('#Button1');
    assert.equal(await errorMessage(), 'Lütfen radyatör türünü seçin.');
    await browser.press('Escape');
    // The list chooses an item again.
    await browser.click('#ComboBox1Open');
    await browser.click('#ComboBox1Item0');
    assert.equal(await selectorIndex(), 0);
  });
});

test('the error dialog names the fault, takes the focus, closes and gives it back', async (t) => {
  await open();
  await browser.typeInto('Edit1', '');
  await browser.typeInto('Edit2', '3');
  const shown = await values();
  const closings = ['Escape', 'Tamam clicked'];
  if (limits.enterOnButton) {
    t.diagnostic(limits.enterOnButton);
  } else {
    closings.push('Enter');
  }
  for (const close of closings) {
    await browser.click('#Button1');
    assert.equal(await errorMessage(), '\'\' is not a valid floating point value.');
    assert.equal(await browser.focused(), 'ErrorOk', close);
    if (close === 'Tamam clicked') {
      await browser.click('#ErrorOk');
    } else {
      await browser.press(close);
    }
    await browser.waitFor(() => !document.getElementById('ErrorDialog').open);
    assert.equal(await browser.focused(), 'Button1', close);
    assert.deepEqual(await values(), shown, close);
  }
});

describe('an address', () => {
  test('a fresh profile opening a shared address shows its sizing and result', async () => {
    // This profile keeps a sizing, which a fresh one must not show.
    await open(address('12,5', '2,75', '4', 0));
    await browser.click('#Button1');
    await browser.waitFor(() => document.querySelectorAll('#HistoryList li').length > 0);
    const other = await launchEngine(engineName);
    try {
      await open(address('12,5', '2,75', '4', 0), other);
      assert.deepEqual(await Promise.all([...fields, 'ComboBox1', 'Edit4'].map(other.value)),
        ['12,5', '2,75', '4', panel, '10,8066 lt']);
      assert.match(await other.text('WorkingText'), /P = 12,5 kW/);
      assert.equal(await other.evaluate(() => document.querySelectorAll('#HistoryList li')
        .length), 0);
    } finally {
      await other.close();
    }
  });

  // An address fills the page; its message waits for the user's own "Hesapla". Markup and
  // control characters stay text, with the usual message.
  const failing = [
    ['a failing', address('', '3', '5', 0), '', '\'\' is not a valid floating point value.'],
    ['a hostile', address('<img src=x onerror=alert(1)>', '3', '5', 0),
      '<img src=x onerror=alert(1)>',
      '\'<img src=x onerror=alert(1)>\' is not a valid floating point value.'],
  ];
  for (const [name, fragment, field, message] of failing) {
    test(`${name} address fills the fields as text and opens no dialog by itself`, async () => {
      await open(fragment);
      assert.equal(await browser.value('Edit1'), field);
      assert.equal(await dialogOpen(), false);
      await browser.click('#Button1');
      assert.equal(await errorMessage(), message);
      assert.equal(await browser.evaluate(() => document.querySelectorAll('img').length), 0);
      await browser.press('Escape');
      assert.equal(await dialogOpen(), false);
    });
  }
});

test('a "Hesapla" adds a recent sizing, and tapping it puts the sizing back', async () => {
  await open();
  await browser.typeInto('Edit1', '100');
  await browser.typeInto('Edit2', '3');
  await browser.typeInto('Edit3', '5');
  await browser.click('#Button1');
  assert.equal(await browser.text('HistoryStatus'), 'Son hesaplara eklendi: 97,608 lt.');
  await browser.click('#Button2');
  assert.deepEqual(await values(), ['0', '0', '0', panel, '0']);
  await browser.click('#Entry0');
  assert.deepEqual(await values(), ['100', '3', '5', panel, '97,608 lt']);
});

test('the tank under the result, and the standard\'s check opened by the user: Vn, its tank ' +
  'and the chart as the module gives them, the valve typed with the keys', async () => {
  const calculator = await loadCalculator();
  await open();
  await browser.typeInto('Edit1', '100');
  await browser.typeInto('Edit2', '3');
  await browser.typeInto('Edit3', '5');
  await browser.click('#Button1');
  await browser.waitFor(() => document.querySelector('#TankLines li') !== null);
  assert.equal(await browser.evaluate(() => document.querySelector('#TankLines li').textContent),
    'Kurala göre depo: 100 lt, ön basınç 1,7 bar');
  await browser.click('#Check summary');
  const checkLine = () => browser.evaluate(() =>
    document.querySelector('#CheckLines li')?.textContent ?? '');
  await browser.waitFor(() => document.querySelector('#CheckLines li') !== null);
  assert.match(await checkLine(),
    /^EN 12828 \(3 bar, 90 °C\): Vn = 147,481751750218 lt, önerilen depo 150 lt, /u);
  await browser.waitFor(() => document.querySelectorAll('#Chart tbody tr').length === 10);
  await browser.typeInto('Valve', '6');
  const expected = calculator.sizeTank('100', '3', '5', 0, ',', { valve: '6', check: true });
  await browser.waitFor((line) => document.querySelector('#CheckLines li')?.textContent === line,
    expected.checkLines[0]);
  assert.equal(await browser.evaluate(() => location.hash),
    '#kapasite=100&yukseklik=3&kat=5&radyator=0&karsilastir=1&ventil=6');
  const chart = calculator.tankChart('100', '3', '5', 0, ',', { valve: '6' });
  await browser.waitFor((last) => document.querySelector('#Chart tbody tr:last-child td')
    ?.textContent === last, chart.rows[9].volume);
  assert.deepEqual(await browser.evaluate(() => [...document.querySelectorAll('#Chart tbody tr')]
    .map((row) => [...row.cells].map((cell) => cell.textContent))),
  chart.rows.map((row) => [row.storeys === 5 ? '5 (bugün)' : String(row.storeys), row.volume,
    row.tank, row.vessel, row.vesselTank]));
});

test('nothing scrolls sideways at 360 px', async (t) => {
  if (limits.narrowWindow) {
    t.diagnostic(limits.narrowWindow);
  } else {
    await open();
    assert.equal(await browser.evaluate(() => innerWidth), 360);
    assert.equal(await browser.evaluate(() => document.documentElement.scrollWidth <=
      document.documentElement.clientWidth), true);
  }
  // The page in a frame 360 px wide, with a long result and the error dialog open.
  await open();
  const frameFits = () => browser.evaluate(() => {
    const frame = document.getElementById('Narrow').contentWindow;
    const page = frame.document.documentElement;
    return [frame.innerWidth, page.scrollWidth <= page.clientWidth];
  });
  await browser.evaluate((url) => {
    const frame = document.createElement('iframe');
    frame.id = 'Narrow';
    frame.style.cssText = 'width: 360px; height: 740px; border: 0';
    frame.src = url;
    document.body.prepend(frame);
  }, server.url);
  // While the frame loads, its document may be a blank one without an element yet.
  await browser.waitFor(() => document.getElementById('Narrow').contentDocument
    ?.documentElement?.dataset.module === 'ready');
  await browser.evaluate(() => {
    const page = document.getElementById('Narrow').contentDocument;
    page.getElementById('Edit2').value = `1${'0'.repeat(26)}`;
    page.getElementById('Edit2').dispatchEvent(new InputEvent('input', { bubbles: true }));
    page.getElementById('Button1').click();
  });
  await browser.waitFor(() => document.getElementById('Narrow').contentDocument
    .getElementById('Edit4').value !== '0');
  assert.deepEqual(await frameFits(), [360, true]);
  await browser.evaluate(() => {
    const page = document.getElementById('Narrow').contentDocument;
    page.getElementById('Edit1').value = '';
    page.getElementById('Edit1').dispatchEvent(new InputEvent('input', { bubbles: true }));
    page.getElementById('Button1').click();
  });
  await browser.waitFor(() => document.getElementById('Narrow').contentDocument
    .getElementById('ErrorDialog').open);
  assert.deepEqual(await frameFits(), [360, true]);
});

test('the printed sheet holds the sizing and no controls', { skip: limits.print ?? false }, async () => {
  await open(address('100', '3', '5', 1));
  assert.equal(await browser.value('Edit4'), '141,12 lt');
  // Firefox prints through WebDriver BiDi's own command.
  const pdf = Buffer.from(await browser.page.pdf({ format: 'A4', printBackground: true }));
  const text = execFileSync('pdftotext', ['-layout', '-', '-'], { input: pdf, encoding: 'utf8' });
  for (const wanted of ['Kazan Kapasitesi (kW)', cast, '141,12 lt', 'Hesap adımları']) {
    assert.ok(text.includes(wanted), `${wanted} missing from:\n${text}`);
  }
  for (const unwanted of ['Hesapla', 'Temizle', 'Yazdır']) {
    assert.ok(!text.includes(unwanted), `${unwanted} on the sheet:\n${text}`);
  }
});

test('after one visit a reload with the server gone still computes', async () => {
  // A server of its own, stopped as a lost network would leave the page.
  const gone = await serve(site.dir);
  try {
    await open('', browser, gone);
    await browser.waitFor(() => navigator.serviceWorker.controller !== null);
    gone.stop();
    await browser.reload();
    assert.equal(await browser.moduleSettled(), 'ready');
    await browser.typeInto('Edit1', '100');
    await browser.typeInto('Edit2', '3');
    await browser.typeInto('Edit3', '5');
    await browser.click('#Button1');
    assert.equal(await browser.value('Edit4'), '97,608 lt');
  } finally {
    gone.stop();
  }
});
