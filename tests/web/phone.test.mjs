// The page in a phone user's hands, in Debian's chromium at 360 × 740 with touch: a composing
// keyboard (CDP's IME calls), the selector's list under a finger, other browser languages and
// a slow first visit (CDP's network throttling).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchChromium, serve } from './support.mjs';

const cast = 'Döküm Dilimli Radyatör';
const panel = 'Panel Radyatör';

let server;
before(async () => {
  server = await serve();
});
after(() => server?.stop());

// A browser in `locale` with one page, opened on the site and waited for until its module is
// there. `prepare` runs on the page before it is opened (throttling, say).
async function openBrowser(locale = 'tr-TR') {
  const browser = await launchChromium(locale);
  const page = browser.context.pages()[0] ?? await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  return { browser, page, cdp };
}

const ready = (page) => page.waitForSelector('html[data-module]', { state: 'attached' });
const value = (page, id) => page.inputValue(`#${id}`);
const selection = (page, id) => page.$eval(`#${id}`, (e) => [e.selectionStart, e.selectionEnd]);
const item = (page) => page.$eval('#ComboBox1', (e) => Number(e.dataset.index));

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

async function errorText(page) {
  await page.waitForFunction(() => document.getElementById('ErrorDialog').open);
  return page.textContent('#ErrorText');
}

describe('a composing keyboard', () => {
  let browser;
  let page;
  let cdp;
  before(async () => {
    ({ browser, page, cdp } = await openBrowser());
    await page.goto(server.url);
    await ready(page);
  });
  after(() => browser?.close());

  test('composed text obeys the field\'s rule as typed text does', async () => {
    const cases = [
      // field, composed over the whole text, kept
      ['Edit1', '12a', '12'],
      ['Edit1', '1.5', '15'],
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
  let browser;
  let page;
  before(async () => {
    ({ browser, page } = await openBrowser());
    await page.goto(server.url);
    await ready(page);
  });
  after(() => browser?.close());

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
      await selectAll(page, 'ComboBox1');
      await page.keyboard.type('d');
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
      await ready(page);
      const type = async (id, text) => {
        await selectAll(page, id);
        await page.keyboard.type(text);
      };
      await type('Edit1', '12,5');
      await type('Edit2', '2.75');
      assert.equal(await value(page, 'Edit2'), '275', 'a full stop is not typed');
      await type('Edit2', '2,75');
      await type('Edit3', '4');
      await page.click('#Button1');
      assert.equal(await value(page, 'Edit4'), '10,8066 lt');
      assert.match(await page.textContent('#WorkingText'), /P = 12,5 kW\n/);
      // A full stop brought in otherwise (here set as a paste would) is no separator here.
      await page.$eval('#Edit2', (e) => { e.value = '2.75'; });
      await page.click('#Button1');
      assert.equal(await errorText(page), '\'2.75\' is not a valid floating point value.');
    } finally {
      await browser.close();
    }
  });
}

test('what is typed while the module loads over a slow network is kept, in order',
  async () => {
    const { browser, page, cdp } = await openBrowser();
    try {
      await cdp.send('Network.enable');
      // A slow 2G connection: 1 s round trips, 16 KB/s down.
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 1000, downloadThroughput: 16 * 1024,
        uploadThroughput: 8 * 1024,
      });
      await page.addInitScript(() => {
        window.seen = { keys: [], notes: [] };
        document.addEventListener('keydown', () => {
          window.seen.keys.push(document.documentElement.dataset.module ?? 'loading');
        }, true);
        new MutationObserver(() => {
          const note = document.getElementById('Holding');
          if (note) {
            window.seen.notes.push(note.textContent);
          }
        }).observe(document, { subtree: true, childList: true, characterData: true });
      });
      await page.goto(server.url, { waitUntil: 'commit' });
      // The page is up and the caret in the first field; its script and module are on the way.
      await page.waitForFunction(() => document.activeElement?.id === 'Edit1');
      await page.keyboard.type('100');
      await page.focus('#Edit2');
      await page.keyboard.press('Control+A');
      await page.keyboard.type('3x');
      await page.focus('#Edit3');
      await page.keyboard.press('Control+A');
      await page.keyboard.type('5');
      await selectAll(page, 'ComboBox1');
      await page.keyboard.type('d');
      await ready(page);
      // Every key went in before the module was there, and the page said it held them.
      const seen = await page.evaluate(() => window.seen);
      assert.ok(seen.keys.length >= 8 && seen.keys.every((state) => state === 'loading'),
        `the module came before the typing was done: ${seen.keys}`);
      assert.ok(seen.notes.some((note) => note.includes('yükleniyor')), String(seen.notes));
      assert.equal(await page.getAttribute('html', 'data-module'), 'ready');
      assert.deepEqual(await Promise.all(['Edit1', 'Edit2', 'Edit3', 'ComboBox1']
        .map((id) => value(page, id))), ['100', '3', '5', `d${cast.slice(1)}`]);
      assert.equal(await item(page), 1);
      assert.equal(await page.textContent('#Holding'), '');
      await page.click('#Button1');
      assert.equal(await value(page, 'Edit4'), '141,12 lt');
    } finally {
      await browser.close();
    }
  });
