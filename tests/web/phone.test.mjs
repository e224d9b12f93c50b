// The page in a phone user's hands, in Debian's chromium at 360 × 740 with touch: a composing
// keyboard (CDP's IME calls), the selector's list under a finger, other browser languages and
// a first visit whose script and module come late (held back by the test).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { errorMessage, launchChromium, moduleSettled, serve, siteDir, typeInto } from
  './support.mjs';

const cast = 'Döküm Dilimli Radyatör';
const panel = 'Panel Radyatör';

let server;
before(async () => {
  server = await serve();
});
after(() => server?.stop());

// A browser in `locale` with one page and a CDP session on it.
async function openBrowser(locale = 'tr-TR') {
  const browser = await launchChromium(locale);
  const { page } = browser;
  const cdp = await browser.context.newCDPSession(page);
  return { browser, page, cdp };
}

// Opens the site in a browser of its own for the tests of one group, and hands the browser's
// page (and its CDP session) to `use`; closes it after them.
function openForGroup(use) {
  let browser;
  before(async () => {
    const opened = await openBrowser();
    browser = opened.browser;
    await opened.page.goto(server.url);
    await moduleSettled(opened.page);
    use(opened);
  });
  after(() => browser?.close());
}

const value = (page, id) => page.inputValue(`#${id}`);
const selection = (page, id) => page.$eval(`#${id}`, (e) => [e.selectionStart, e.selectionEnd]);
// The selector's item, as its list marks it (-1: none).
const item = (page) => page.$$eval('#ComboBox1List [role="option"]',
  (options) => options.findIndex((option) => option.getAttribute('aria-selected') === 'true'));

// The height the element `id` adds to the box it is in: its own with its margins.
const roomTaken = (page, id) => page.$eval(`#${id}`, (element) => {
  const height = () => element.parentElement.getBoundingClientRect().height;
  const shown = height();
  element.style.display = 'none';
  const gone = height();
  element.style.display = '';
  return shown - gone;
});

async function selectAll(page, id) {
  await page.focus(`#${id}`);
  await page.keyboard.press('Control+A');
}

// Types `text` as an Android keyboard does: a composition growing one character at a time,
// then committed whole.
async function compose(cdp, text) {
  for (let i = 1; i <= text.length; i += 1) {
    await cdp.send('Input.imeSetComposition',
      { text: text.slice(0, i), selectionStart: i, selectionEnd: i });
  }
  await cdp.send('Input.insertText', { text });
}

describe('a composing keyboard', () => {
  let page;
  let cdp;
  openForGroup((opened) => ({ page, cdp } = opened));

  test('composed text obeys the field\'s rule as typed text does', async () => {
    const cases = [
      // field, composed over the whole text, kept
      ['Edit1', '12a', '12'],
      ['Edit1', '1.5', '1,5'],
      ['Edit2', '-3', '3'],
      ['Edit2', '2,75', '2,75'],
      ['Edit3', '1,5', '15'],
    ];
    for (const [id, composed, kept] of cases) {
      await selectAll(page, id);
      await compose(cdp, composed);
      assert.equal(await value(page, id), kept, `${id} ${composed}`);
      assert.deepEqual(await selection(page, id), [kept.length, kept.length], composed);
    }
  });

  test('a word that the rule refuses whole leaves the field as it was', async () => {
    for (const composed of ['yüz', '٣']) {
      await page.fill('#Edit1', '250');
      await page.$eval('#Edit1', (e) => e.setSelectionRange(1, 1));
      await compose(cdp, composed);
      assert.equal(await value(page, 'Edit1'), '250', composed);
      assert.deepEqual(await selection(page, 'Edit1'), [1, 1], composed);
    }
  });

  test('a composition in the middle keeps the rest and the caret after what it kept',
    async () => {
      await page.fill('#Edit1', '1009');
      await page.$eval('#Edit1', (e) => e.setSelectionRange(2, 2));
      await compose(cdp, '5x5');
      assert.equal(await value(page, 'Edit1'), '105509');
      assert.deepEqual(await selection(page, 'Edit1'), [4, 4]);
    });

  test('the selector completes a composed word, and "Hesapla" takes the item', async () => {
    for (const composed of ['dök', 'DÖKÜM Dİ']) {
      await selectAll(page, 'ComboBox1');
      await compose(cdp, composed);
      assert.equal(await value(page, 'ComboBox1'), composed + cast.slice(composed.length));
      assert.deepEqual(await selection(page, 'ComboBox1'), [composed.length, cast.length]);
      assert.equal(await item(page), 1, composed);
    }
    await page.fill('#Edit1', '100');
    await page.fill('#Edit2', '3');
    await page.fill('#Edit3', '5');
    await page.click('#Button1');
    assert.equal(await value(page, 'Edit4'), '141,12 lt');
    // A composed word that begins no item is kept as typed, naming none.
    await selectAll(page, 'ComboBox1');
    await compose(cdp, 'dokum');
    assert.equal(await value(page, 'ComboBox1'), 'dokum');
    assert.equal(await item(page), -1);
  });
});

describe('the selector\'s list', () => {
  let page;
  openForGroup((opened) => ({ page } = opened));

  test('a finger reaches either item in two taps, from the start and after "Temizle"',
    async () => {
      const combobox = page.getByRole('combobox', { name: 'Radyatör türü' });
      for (const [name, index] of [[cast, 1], [panel, 0], [cast, 1]]) {
        await page.tap('#ComboBox1Open');
        assert.equal(await combobox.getAttribute('aria-expanded'), 'true');
        // Every item is offered, whatever the text says.
        assert.deepEqual(await page.getByRole('option').allTextContents(), [panel, cast]);
        await page.getByRole('option', { name }).tap();
        assert.equal(await value(page, 'ComboBox1'), name);
        assert.equal(await item(page), index);
        assert.equal(await combobox.getAttribute('aria-expanded'), 'false');
        assert.equal(await page.isVisible('#ComboBox1List'), false);
        await page.tap('#Button2');
      }
      // After Backspace has left no item, the list chooses one again.
      await typeInto(page, 'ComboBox1', 'd');
      await page.keyboard.press('Backspace');
      assert.equal(await item(page), -1);
      await page.tap('#ComboBox1Open');
      await page.getByRole('option', { name: panel }).tap();
      assert.equal(await item(page), 0);
    });

  test('the keyboard opens, moves in and chooses from the list', async () => {
    await page.focus('#ComboBox1');
    await page.keyboard.press('Alt+ArrowDown');
    const combobox = page.getByRole('combobox', { name: 'Radyatör türü' });
    assert.equal(await combobox.getAttribute('aria-expanded'), 'true');
    assert.equal(await combobox.getAttribute('aria-activedescendant'), 'ComboBox1Item0');
    await page.keyboard.press('ArrowDown');
    assert.equal(await combobox.getAttribute('aria-activedescendant'), 'ComboBox1Item1');
    await page.keyboard.press('Enter');
    assert.equal(await value(page, 'ComboBox1'), cast);
    assert.equal(await item(page), 1);
    assert.equal(await page.getAttribute('#ComboBox1Item1', 'aria-selected'), 'true');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Escape');
    assert.equal(await combobox.getAttribute('aria-expanded'), 'false');
    assert.equal(await value(page, 'ComboBox1'), cast);
    assert.equal(await combobox.getAttribute('aria-autocomplete'), 'inline');
  });
});

// The page reads and writes numbers with the comma whatever the browser's language, so that
// what can be typed is what is read.
for (const locale of ['en-US', 'ar-EG', 'tr-TR']) {
  test(`a browser in ${locale} types, reads and writes the comma`, async () => {
    const { browser, page } = await openBrowser(locale);
    try {
      await page.goto(server.url);
      await moduleSettled(page);
      await typeInto(page, 'Edit1', '12,5');
      // A phone's decimal key may be the full stop: typed, it is the comma.
      await typeInto(page, 'Edit2', '2.75');
      assert.equal(await value(page, 'Edit2'), '2,75', 'a full stop is typed as the comma');
      await typeInto(page, 'Edit3', '4.');
      assert.equal(await value(page, 'Edit3'), '4');
      await page.click('#Button1');
      assert.equal(await value(page, 'Edit4'), '10,8066 lt');
      assert.match(await page.textContent('#WorkingText'), /P = 12,5 kW\n/);
      // A full stop brought in otherwise (here set as a paste would) is no separator here.
      await page.$eval('#Edit2', (e) => {
        e.value = '2.75';
        e.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste' }));
      });
      await page.click('#Button1');
      assert.equal(await errorMessage(page), '\'2.75\' is not a valid floating point value.');
    } finally {
      await browser.close();
    }
  });
}

test('what is typed before the page\'s script and while the module loads is kept, in order',
  async () => {
    const { browser, page } = await openBrowser();
    try {
      // The page's script, then the module, held back until the typing before each is done.
      const release = {};
      for (const name of ['main.js', 'calculator.wasm']) {
        const released = new Promise((resolve) => { release[name] = resolve; });
        await page.route(`**/${name}`, async (route) => {
          await released;
          await route.continue();
        });
      }
      await page.goto(server.url, { waitUntil: 'commit' });
      // The page is up and the caret in the first field; its script is not there yet, and what
      // is typed goes in unjudged.
      await page.waitForFunction(() => document.activeElement?.id === 'Edit1');
      await page.keyboard.type('10x0');
      release['main.js']();
      // The script takes the text back, to be judged once the module is there, and says so.
      await page.waitForFunction(() =>
        document.getElementById('Holding').textContent.includes('yükleniyor'));
      await typeInto(page, 'Edit2', '3x');
      // An autofill: the browser's own change, with no beforeinput to hold it by.
      await page.$eval('#Edit3', (e) => {
        e.value = '5x';
        e.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));
      });
      await typeInto(page, 'ComboBox1', 'd');
      assert.equal(await page.getAttribute('html', 'data-module'), null);
      release['calculator.wasm']();
      assert.equal(await moduleSettled(page), 'ready');
      assert.deepEqual(await Promise.all(['Edit1', 'Edit2', 'Edit3', 'ComboBox1']
        .map((id) => value(page, id))), ['100', '3', '5', `d${cast.slice(1)}`]);
      assert.equal(await item(page), 1);
      assert.equal(await page.textContent('#Holding'), '');
      // Once it has nothing to say, the note takes no room under the title.
      assert.equal(await roomTaken(page, 'Holding'), 0);
      await page.click('#Button1');
      assert.equal(await value(page, 'Edit4'), '141,12 lt');
    } finally {
      await browser.close();
    }
  });

describe('a record and a link', () => {
  let browser;
  let page;
  before(async () => {
    ({ browser, page } = await openBrowser());
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'],
      { origin: server.url });
  });
  after(() => browser?.close());

  // Opens the site at `fragment` and waits for its module.
  async function openAt(fragment = '') {
    // From another document, so that a fragment alone makes a new load, as a link does.
    await page.goto('about:blank');
    await page.goto(`${server.url}${fragment}`);
    await moduleSettled(page);
  }

  async function typeInputs(capacity, height, storeys, radiator) {
    for (const [id, text] of [['Edit1', capacity], ['Edit2', height], ['Edit3', storeys]]) {
      await typeInto(page, id, text);
    }
    await page.tap('#ComboBox1Open');
    await page.getByRole('option', { name: radiator }).tap();
  }

  const fields = () => Promise.all(['Edit1', 'Edit2', 'Edit3', 'ComboBox1', 'Edit4']
    .map((id) => value(page, id)));

  test('the printed sheet holds what the result came from, black on white, without controls',
    async () => {
      await openAt();
      await typeInputs('100', '3', '5', cast);
      await page.click('#Button1');
      assert.equal(await value(page, 'Edit4'), '141,12 lt');
      // Typed after "Hesapla": not on the sheet.
      await typeInto(page, 'Edit1', '250');
      await page.emulateMedia({ media: 'print' });
      try {
        for (const id of ['Button1', 'Button2', 'PrintButton', 'ShareButton', 'Edit1']) {
          assert.equal(await page.isVisible(`#${id}`), false, id);
        }
        const folder = mkdtempSync(path.join(tmpdir(), 'genlesme-print-'));
        try {
          const pdf = path.join(folder, 'sheet.pdf');
          await page.pdf({ path: pdf, format: 'A4', printBackground: true });
          const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
          assert.equal(text.split('\f').filter((sheet) => sheet.trim()).length, 1, 'one page');
          for (const wanted of ['Kapalı Genleşme Deposu Hesabı', 'Kazan Kapasitesi (kW)',
            'Kat Yüksekliği (mt)', 'Kat Adedi', 'Radyatör türü', cast, 'Hacim (lt)',
            '141,12 lt', 'Hesap adımları', 'P = 100 kW',
            'V = 0,0336 × W × (h + 2)']) {
            assert.ok(text.includes(wanted), `${wanted} missing from:\n${text}`);
          }
          assert.match(text, /Hesap tarihi: \d{1,2} (Ocak|Şubat|Mart|Nisan|Mayıs|Haziran|Temmuz|Ağustos|Eylül|Ekim|Kasım|Aralık) \d{4} \d{2}:\d{2}/u);
          for (const unwanted of ['250', 'Hesapla', 'Temizle', 'Yazdır', 'Paylaş']) {
            assert.ok(!text.includes(unwanted), `${unwanted} on the sheet:\n${text}`);
          }
          // Black on white: the page's grey is all white, its ink black.
          execFileSync('pdftoppm', ['-gray', '-r', '50', '-singlefile', pdf,
            path.join(folder, 'sheet')]);
          const pgm = readFileSync(path.join(folder, 'sheet.pgm'));
          const header = pgm.toString('latin1', 0, 20).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
          const pixels = pgm.subarray(header[0].length);
          const white = pixels.filter((p) => p === 255).length / pixels.length;
          assert.ok(white > 0.9, `only ${white} of the sheet is white`);
          assert.ok(pixels.some((p) => p < 40), 'no black ink on the sheet');
        } finally {
          rmSync(folder, { recursive: true, force: true });
        }
      } finally {
        await page.emulateMedia({ media: null });
      }
    });

  test('"Yazdır" opens the browser\'s print', async () => {
    await openAt();
    await page.evaluate(() => {
      window.printed = 0;
      window.print = () => { window.printed += 1; };
    });
    await page.tap('#PrintButton');
    assert.equal(await page.evaluate(() => window.printed), 1);
  });

  test('after "Hesapla" the address carries the inputs; opened again, it shows the result',
    async () => {
      await openAt();
      await typeInputs('12,5', '2,75', '4', panel);
      await page.click('#Button1');
      const shown = await fields();
      assert.deepEqual(shown, ['12,5', '2,75', '4', panel, '10,8066 lt']);
      const address = page.url();
      assert.equal(new URL(address).hash,
        '#kapasite=12%2C5&yukseklik=2%2C75&kat=4&radyator=0');
      // A tab the phone discarded comes back by reloading.
      await page.reload();
      await moduleSettled(page);
      assert.deepEqual(await fields(), shown);
      assert.match(await page.textContent('#WorkingText'), /P = 12,5 kW/);
      // Sent to another device.
      const other = await browser.context.newPage();
      await other.goto(address);
      await moduleSettled(other);
      assert.equal(await other.inputValue('#Edit4'), '10,8066 lt');
      await other.close();
      // "Temizle" takes the inputs out of the address.
      await page.click('#Button2');
      assert.equal(new URL(page.url()).hash, '');
    });

  test('an address\'s inputs are read as pasted text; a strange one gives the start state',
    async () => {
      const alerts = [];
      page.on('dialog', (dialog) => {
        alerts.push(dialog.message());
        dialog.dismiss();
      });
      const start = ['0', '0', '0', panel, '0'];
      const cases = [
        ['#kapasite=1&yukseklik=3&kat=5&radyator=0&x=1', start],
        ['#kapasite=1&yukseklik=3&kat=5', start],
        ['#kapasite=1&kapasite=2&yukseklik=3&kat=5&radyator=0', start],
        ['#kapasite=1&yukseklik=3&kat=5&radyator=7', start],
        [`#kapasite=${'1'.repeat(100000)}&yukseklik=3&kat=5&radyator=0`, start],
        ['#%E0%A4%A', start],
        // A pasted text keeps its first line.
        ['#kapasite=100%0D%0A250&yukseklik=3&kat=5&radyator=1', ['100', '3', '5', cast,
          '141,12 lt']],
      ];
      for (const [fragment, expected] of cases) {
        await openAt(fragment);
        assert.deepEqual(await fields(), expected, fragment.slice(0, 60));
      }
      // Markup and control characters stay text; an address opens no dialog by itself, and the
      // usual message waits for the user's own "Hesapla".
      for (const [fragment, text] of [
        ['#kapasite=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&yukseklik=3&kat=5&radyator=0',
          '<img src=x onerror=alert(1)>'],
        ['#kapasite=1%1B&yukseklik=3&kat=5&radyator=0', '1\u001b'],
        ['#kapasite=100&yukseklik=3&kat=5&radyator=0&not=' +
          encodeURIComponent('Lütfen bu adresi açın; kazanınız tehlikede!'), '100'],
      ]) {
        await openAt(fragment);
        assert.equal(await page.$eval('#ErrorDialog', (dialog) => dialog.open), false, fragment);
        assert.equal(await value(page, 'Edit1'), text);
        if (text !== '100') {
          assert.equal(await value(page, 'Edit4'), '0');
          await page.tap('#Button1');
          assert.equal(await errorMessage(page), `'${text}' is not a valid floating point value.`);
          await page.keyboard.press('Escape');
        }
      }
      assert.equal(await page.$$eval('img', (images) => images.length), 0);
      assert.deepEqual(alerts, []);
    });

  test('"Paylaş" hands the address to the share sheet, or copies it', async () => {
    await openAt('#kapasite=100&yukseklik=3&kat=5&radyator=1');
    assert.equal(await roomTaken(page, 'ShareStatus'), 0);
    await page.tap('#ShareButton');
    await page.waitForFunction(() => document.getElementById('ShareStatus').textContent !== '');
    assert.equal(await page.textContent('#ShareStatus'), 'Adres panoya kopyalandı.');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), page.url());
    await page.evaluate(() => {
      window.shared = [];
      navigator.share = async (data) => { window.shared.push(data); };
    });
    await page.tap('#ShareButton');
    assert.deepEqual(await page.evaluate(() => window.shared),
      [{ title: 'Kapalı Genleşme Deposu Hesabı', url: page.url() }]);
  });

  test('English messages are marked English, Turkish ones Turkish', async () => {
    await openAt();
    await typeInto(page, 'Edit1', '');
    await page.click('#Button1');
    await errorMessage(page);
    assert.equal(await page.getAttribute('#ErrorText', 'lang'), 'en');
    await page.keyboard.press('Escape');
    await typeInto(page, 'Edit1', '100');
    await typeInto(page, 'ComboBox1', 'x');
    await page.click('#Button1');
    assert.equal(await errorMessage(page), 'Lütfen radyatör türünü seçin.');
    assert.equal(await page.getAttribute('#ErrorText', 'lang'), 'tr');
    await page.keyboard.press('Escape');
  });
});

describe('accessibility and polish', () => {
  let page;
  openForGroup((opened) => ({ page } = opened));

  // Whether the page scrolls sideways, and the controls whose text overflows their box.
  const overflow = () => page.evaluate(() => ({
    sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
    clipped: [...document.querySelectorAll('button, label, legend, summary, h1')]
      .filter((e) => e.checkVisibility() && e.scrollWidth > e.clientWidth + 1).map((e) => e.id
        || e.textContent),
  }));

  test('reflows at 200 % zoom on a phone and with 200 % text, without sideways scrolling',
    async () => {
      try {
        // 200 % zoom on a 360 px phone leaves 180 CSS px.
        await page.setViewportSize({ width: 180, height: 370 });
        assert.deepEqual(await overflow(), { sideways: false, clipped: [] }, 'zoom');
        await page.tap('#ComboBox1Open');
        assert.deepEqual(await overflow(), { sideways: false, clipped: [] }, 'list open');
        await page.tap('#ComboBox1Open');
        // A phone's largest text setting.
        await page.setViewportSize({ width: 360, height: 740 });
        await page.evaluate(() => { document.documentElement.style.fontSize = '200%'; });
        assert.deepEqual(await overflow(), { sideways: false, clipped: [] }, 'text size');
      } finally {
        await page.evaluate(() => { document.documentElement.style.fontSize = ''; });
        await page.setViewportSize({ width: 360, height: 740 });
      }
    });

  test('the fields\' borders stand out from the page at 3:1 at least', async () => {
    const ratios = await page.evaluate(() => {
      const rgb = (color) => color.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
      const luminance = (color) => {
        const [r, g, b] = rgb(color).map((c) => {
          const v = c / 255;
          return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const contrast = (a, b) => {
        const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (high + 0.05) / (low + 0.05);
      };
      const page = getComputedStyle(document.querySelector('fieldset')).backgroundColor;
      const behind = page === 'rgba(0, 0, 0, 0)' ? getComputedStyle(document.body).backgroundColor
        : page;
      return [...document.querySelectorAll('input')].map((e) => [e.id,
        contrast(getComputedStyle(e).borderTopColor, behind)]);
    });
    for (const [id, ratio] of ratios) {
      assert.ok(ratio >= 3, `${id}: ${ratio.toFixed(2)}:1`);
    }
  });

  test('the maskable icon is separate and keeps its drawing inside the central 80 %',
    async () => {
      const manifest = JSON.parse(readFileSync(path.join(siteDir(), 'manifest.webmanifest'),
        'utf8'));
      const purposes = manifest.icons.map((icon) => icon.purpose ?? 'any');
      assert.ok(purposes.every((purpose) => purpose === 'any' || purpose === 'maskable'),
        purposes.join());
      const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable');
      assert.ok(maskable.length > 0, 'no maskable icon');
      for (const icon of maskable) {
        const outside = await page.evaluate(async (src) => {
          const image = new Image();
          image.src = src;
          await image.decode();
          const { width, height } = image;
          const canvas = new OffscreenCanvas(width, height);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          const { data } = context.getImageData(0, 0, width, height);
          const [r0, g0, b0] = data;
          let differing = 0;
          let inside = 0;
          for (let y = 0; y < height; y += 1) {
            for (let x = 0; x < width; x += 1) {
              const i = 4 * (y * width + x);
              const other = Math.abs(data[i] - r0) + Math.abs(data[i + 1] - g0) +
                Math.abs(data[i + 2] - b0) > 12;
              const far = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width;
              differing += far && other ? 1 : 0;
              inside += !far && other ? 1 : 0;
            }
          }
          return { differing, inside, width, height };
        }, `${server.url}${icon.src}`);
        assert.equal(`${outside.width}x${outside.height}`, icon.sizes);
        assert.equal(outside.differing, 0, `${icon.src}: drawn outside the safe circle`);
        assert.ok(outside.inside > 0, `${icon.src}: nothing drawn`);
      }
    });

  // What a screen reader is told of the selector, from the browser's accessibility tree (the
  // fields' names without the colon and the result field's refusal of keys are tested with
  // the labels and the key rules).
  test('a screen reader hears that the selector completes inline', async () => {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const combobox = nodes.find((node) => node.role?.value === 'combobox');
    assert.equal(combobox.name.value, 'Radyatör türü');
    assert.equal(combobox.properties.find((p) => p.name === 'autocomplete')?.value.value,
      'inline');
    await cdp.detach();
  });
});
