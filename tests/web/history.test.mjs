// A project's sizings on the page, in Debian's chromium at 360 × 740 with touch and tr-TR: the
// recent sizings kept on the device ("Son hesaplar"), the note that goes with a sizing, the
// list printed on A4 and downloaded as a spreadsheet file. Waits on what the page shows, never
// on time.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { historyCsv } from '../../web/csv.js';
import { decodeSizing, encodeSizing } from '../../web/sizing.js';
import { axeSource, errorMessage, launchChromium, moduleSettled, serve, workedRows } from
  './support.mjs';

const items = ['Panel Radyatör', 'Döküm Dilimli Radyatör'];
// The rows a user types with the keys (a sign cannot be typed).
const rows = workedRows().filter((row) => [row.capacity, row.height, row.storeys]
  .every((text) => /^[0-9,]+$/.test(text)) && row.capacity.length < 20 && row.height.length < 20);

let server;
before(async () => {
  server = await serve();
});
after(() => server?.stop());

// A browser of its own (on `profile` where given), its page open on the site.
async function openPage({ profile, width, init } = {}) {
  const browser = await launchChromium('tr-TR', { profile, width });
  const errors = [];
  if (init) {
    await browser.context.addInitScript(init);
  }
  browser.page.on('pageerror', (error) => errors.push(error.message));
  await browser.page.goto(server.url);
  assert.equal(await moduleSettled(browser.page), 'ready');
  return { browser, page: browser.page, errors };
}

// Fills the inputs and the note as a user does, and presses "Hesapla".
async function size(page, { capacity, height, storeys, radiator }, note = '') {
  for (const [id, text] of [['Edit1', capacity], ['Edit2', height], ['Edit3', storeys]]) {
    await page.fill(`#${id}`, text);
  }
  await page.tap('#ComboBox1Open');
  await page.getByRole('option', { name: items[radiator] }).tap();
  await page.fill('#Note', note);
  await page.tap('#Button1');
  // The tank follows V once V is on the screen, and goes with the entry.
  await page.waitForFunction(() => document.querySelector('#TankLines li') !== null);
}

// The list as shown: each entry's accessible name, its parts' texts with a separator between.
const entryNames = (page) => page.$$eval('#HistoryList .entry', (buttons) => buttons
  .map((button) => [...button.children].map((part) => part.textContent).join('; ')));
const inputsOf = (page) => Promise.all(['Edit1', 'Edit2', 'Edit3', 'ComboBox1', 'Note', 'Edit4']
  .map((id) => page.inputValue(`#${id}`)));
const stored = (page) => page.evaluate(() => Object.keys(localStorage)
  .filter((key) => key.startsWith('genlesme-hesap-')).length);

// Entries stored as the page stores them, written straight into the storage: the newest `at`
// first in the page's order.
function storedEntries(count, from = Date.UTC(2026, 0, 5, 9, 0)) {
  return Array.from({ length: count }, (_, i) => {
    const row = rows[i % rows.length];
    const sizing = { texts: [row.capacity, row.height, row.storeys], item: row.radiator,
      note: `Kayıt-${String(i + 1).padStart(3, '0')}` };
    const at = from + i * 60000;
    return { key: `genlesme-hesap-${at.toString(36)}-t${i}`, at, sizing, result: row.volume,
      value: JSON.stringify({ at, sizing: encodeSizing(sizing), result: row.volume }) };
  });
}
async function seed(page, entries, extra = []) {
  await page.evaluate((pairs) => {
    for (const [key, value] of pairs) {
      localStorage.setItem(key, value);
    }
  }, [...entries.map(({ key, value }) => [key, value]), ...extra]);
  await page.reload();
  await moduleSettled(page);
}

describe('the recent sizings', () => {
  test('each "Hesapla" adds one, newest first, kept across closing the browser and offline; ' +
    'a failure and "Temizle" change nothing', async () => {
    const profile = mkdtempSync(path.join(tmpdir(), 'genlesme-profile-'));
    try {
      let { browser, page } = await openPage({ profile });
      assert.deepEqual(await entryNames(page), []);
      assert.match(await page.textContent('#HistoryNotes'), /Henüz kaydedilmiş bir hesap yok/);
      await size(page, rows[0], 'B Blok kazan dairesi');
      assert.equal(await page.textContent('#HistoryStatus'), 'Son hesaplara eklendi: 97,608 lt.');
      await size(page, rows[1]);
      const names = await entryNames(page);
      assert.equal(names.length, 2);
      assert.match(names[0], /^141,12 lt; 100 kW, 3 mt, 5 kat, Döküm Dilimli Radyatör; \d\d\.\d\d\.\d{4} \d\d:\d\d$/);
      assert.match(names[1], /^97,608 lt; 100 kW, 3 mt, 5 kat, Panel Radyatör; B Blok kazan dairesi; /);
      // A failed calculation adds nothing; "Temizle" takes nothing away.
      await page.fill('#Edit2', ',,');
      await page.tap('#Button1');
      await errorMessage(page);
      await page.keyboard.press('Escape');
      await page.tap('#Button2');
      assert.deepEqual(await entryNames(page), names);
      // The browser closed and opened again, then offline.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await browser.close();
      ({ browser, page } = await openPage({ profile }));
      assert.deepEqual(await entryNames(page), names);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await browser.context.setOffline(true);
      await page.reload();
      assert.equal(await moduleSettled(page), 'ready');
      assert.deepEqual(await entryNames(page), names);
      await browser.close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });

  // The history comes after the first result, in a file of its own: held back at its request,
  // it delays no result; once it is in, it shows every stored entry and the result made
  // meanwhile, with its tank (which waits for the sizes kept on the device, read with it). Its
  // coming moves nothing on the screen, even where the page shows it: its first line's place
  // is kept.
  test('the history held back at its request delays no result; once in, it shows every stored ' +
    'entry and the result made meanwhile, and moves nothing', async () => {
    for (const { stored: count, calculate } of [{ stored: 5, calculate: true },
      { stored: 0, calculate: false }]) {
      // A fresh browser, its storage holding the entries before the page opens (a request the
      // service worker serves is not seen by the route).
      const browser = await launchChromium();
      const { page } = browser;
      const entries = storedEntries(count);
      await browser.context.addInitScript((pairs) => {
        pairs.forEach(([key, value]) => localStorage.setItem(key, value));
        window.shifts = [];
        new PerformanceObserver((list) => window.shifts.push(...list.getEntries()
          .map((shift) => ({ value: shift.value, at: shift.startTime }))))
          .observe({ type: 'layout-shift', buffered: true });
      }, entries.map(({ key, value }) => [key, value]));
      try {
        let release;
        let asked;
        const released = new Promise((resolve) => { release = resolve; });
        const askedFor = new Promise((resolve) => { asked = resolve; });
        await page.route(/\/later-[^/]*\.js$/, async (route) => {
          asked();
          await released;
          await route.continue();
        });
        await page.goto(server.url);
        await page.waitForSelector('html[data-module="ready"]', { state: 'attached' });
        if (calculate) {
          for (const [id, text] of [['Edit1', '100'], ['Edit2', '3'], ['Edit3', '5']]) {
            await page.fill(`#${id}`, text);
          }
          await page.tap('#Button1');
          await page.waitForFunction(() => document.getElementById('Edit4').value === '97,608 lt');
        } else {
          await page.$eval('#History', (section) => section.scrollIntoView());
        }
        // Asked for once the module is there, and still held.
        await askedFor;
        assert.equal(await page.getAttribute('#History', 'aria-busy'), 'true');
        assert.deepEqual(await entryNames(page), []);
        const before = await page.evaluate(() => performance.now());
        release();
        await page.waitForSelector('#History:not([aria-busy])', { state: 'attached' });
        const names = await entryNames(page);
        const notes = names.slice(calculate ? 1 : 0).map((name) => name.match(/Kayıt-\d{3}/)?.[0]);
        assert.deepEqual(notes, entries.map(({ sizing }) => sizing.note).reverse());
        if (calculate) {
          await page.waitForFunction(() => document.querySelector('#TankLines li') !== null);
          assert.match(names[0], /^97,608 lt; 100 kW, 3 mt, 5 kat, Panel Radyatör; /);
          assert.equal(await page.textContent('#HistoryStatus'),
            'Son hesaplara eklendi: 97,608 lt.');
          // The result made while the history was held is stored with its tank.
          const added = await page.evaluate((seeded) => Object.keys(localStorage)
            .filter((key) => key.startsWith('genlesme-hesap-') && !seeded.includes(key))
            .map((key) => JSON.parse(localStorage.getItem(key))), entries.map(({ key }) => key));
          assert.equal(added.length, 1);
          assert.equal(added[0].result, '97,608 lt');
          assert.equal(added[0].tank?.[0], '100');
        } else {
          assert.match(await page.textContent('#HistoryNotes'), /Henüz kaydedilmiş bir hesap yok/);
          // The next frames drawn after the history came, and nothing moved.
          await page.evaluate(() => new Promise((resolve) =>
            requestAnimationFrame(() => requestAnimationFrame(resolve))));
          assert.deepEqual(await page.evaluate((from) => window.shifts
            .filter((shift) => shift.at >= from), before), []);
        }
      } finally {
        await browser.close();
      }
    }
  });

  test('an entry tapped puts its sizing back and computes the result it stored', async () => {
    const { browser, page } = await openPage();
    try {
      for (const row of rows) {
        await size(page, row, `not ${row.volume}`);
      }
      await page.tap('#Button2');
      const names = await entryNames(page);
      for (const [i, row] of [...rows].reverse().entries()) {
        await page.tap(`#Entry${i}`);
        assert.deepEqual(await inputsOf(page),
          [row.capacity, row.height, row.storeys, items[row.radiator], `not ${row.volume}`,
            row.volume]);
        assert.match(await page.textContent('#WorkingText'), /V = /);
      }
      // Putting a sizing back adds no entry of its own.
      assert.deepEqual(await entryNames(page), names);
    } finally {
      await browser.close();
    }
  });

  test('an entry is deleted alone; "Tümünü sil" asks first; nothing else is lost', async () => {
    const { browser, page } = await openPage();
    try {
      for (const row of rows.slice(0, 3)) {
        await size(page, row);
      }
      const before = await inputsOf(page);
      const names = await entryNames(page);
      await page.getByRole('button', { name: `Sil ${names[1]}` }).tap();
      assert.deepEqual(await entryNames(page), [names[0], names[2]]);
      assert.equal(await stored(page), 2);
      await page.tap('#ClearHistoryButton');
      const ask = page.locator('#ClearDialog');
      assert.equal(await ask.isVisible(), true);
      assert.equal(await page.textContent('#ClearTitle'), 'Son hesaplar silinsin mi?');
      assert.match(await page.textContent('#ClearText'), /2 hesap/);
      await page.tap('#ClearCancel');
      assert.deepEqual(await entryNames(page), [names[0], names[2]]);
      await page.tap('#ClearHistoryButton');
      await page.tap('#ClearConfirm');
      assert.deepEqual(await entryNames(page), []);
      assert.equal(await stored(page), 0);
      assert.deepEqual(await inputsOf(page), before);
      assert.equal(await page.isDisabled('#ClearHistoryButton'), true);
    } finally {
      await browser.close();
    }
  });

  test('past 200 entries the oldest goes, and the list says so once', async () => {
    const { browser, page } = await openPage();
    try {
      const entries = storedEntries(199);
      await seed(page, entries);
      assert.equal((await entryNames(page)).length, 199);
      assert.match((await entryNames(page))[0], /Kayıt-199/);
      await size(page, rows[0]);
      assert.equal(await stored(page), 200);
      assert.doesNotMatch(await page.textContent('#HistoryNotes'), /200/);
      await size(page, rows[1]);
      await size(page, rows[2]);
      const names = await entryNames(page);
      assert.equal(names.length, 200);
      assert.equal(await stored(page), 200);
      assert.match(names[199], /Kayıt-003/, 'the two oldest went');
      const notes = await page.$$eval('#HistoryNotes span', (spans) => spans.map((s) => s.textContent));
      assert.deepEqual(notes.filter((text) => text.includes('200')),
        ['Liste en çok 200 hesap tutar: en eski hesaplar silindi.']);
    } finally {
      await browser.close();
    }
  });

  test('two tabs keep one history, and neither overwrites the other\'s entries', async () => {
    const { browser, page } = await openPage();
    try {
      const other = await browser.context.newPage();
      await other.goto(server.url);
      await moduleSettled(other);
      await size(page, rows[0]);
      await other.waitForFunction(() => document.querySelectorAll('#HistoryList li').length === 1);
      // Both at once.
      await Promise.all([size(page, rows[1], 'birinci sekme'), size(other, rows[2], 'ikinci sekme')]);
      for (const tab of [page, other]) {
        await tab.waitForFunction(() => document.querySelectorAll('#HistoryList li').length === 3);
        const names = (await entryNames(tab)).join('\n');
        assert.match(names, /birinci sekme/);
        assert.match(names, /ikinci sekme/);
      }
      assert.equal(await stored(page), 3);
    } finally {
      await browser.close();
    }
  });

  test('the focus stays on its entry when another tab adds one, and Enter deletes that entry',
    async () => {
      const { browser, page } = await openPage();
      try {
        const other = await browser.context.newPage();
        await other.goto(server.url);
        await moduleSettled(other);
        for (const row of rows.slice(0, 3)) {
          await size(page, row);
        }
        const names = await entryNames(page);
        // The oldest entry's "Sil" has the focus when the other tab's sizing comes in.
        await page.getByRole('button', { name: `Sil ${names[2]}`, exact: true }).focus();
        await size(other, rows[3], 'ikinci sekme');
        await page.waitForFunction(() => document.querySelectorAll('#HistoryList li').length === 4);
        assert.equal(await page.getByRole('button', { name: `Sil ${names[2]}`, exact: true })
          .evaluate((button) => button === document.activeElement), true);
        await page.keyboard.press('Enter');
        const left = await entryNames(page);
        assert.equal(left.length, 3);
        assert.deepEqual(left.slice(1), names.slice(0, 2));
      } finally {
        await browser.close();
      }
    });

  test('a tick goes with its entry, deleted here or in another tab', async () => {
    const { browser, page } = await openPage();
    try {
      for (const row of rows.slice(0, 3)) {
        await size(page, row);
      }
      const names = await entryNames(page);
      const tick = (name) => page.getByRole('checkbox', { name: `Seç ${name}`, exact: true });
      const remove = (tab, name) => tab.getByRole('button', { name: `Sil ${name}`, exact: true })
        .tap();
      const notes = () => page.textContent('#HistoryNotes');
      // Ticked and deleted here: no tick is left, and the file holds every entry.
      await tick(names[0]).check();
      assert.match(await notes(), /1 hesap seçili/);
      await remove(page, names[0]);
      assert.doesNotMatch(await notes(), /seçili/);
      const [file] = await Promise.all([page.waitForEvent('download'), page.tap('#CsvButton')]);
      assert.equal(readFileSync(await file.path(), 'utf8').split('\r\n').length - 2, 2);
      // Two ticked, one deleted in another tab: one is left ticked.
      await tick(names[1]).check();
      await tick(names[2]).check();
      const other = await browser.context.newPage();
      await other.goto(server.url);
      await moduleSettled(other);
      await remove(other, names[1]);
      await page.waitForFunction(() => document.querySelectorAll('#HistoryList li').length === 1);
      assert.match(await notes(), /^[^0-9]*1 hesap seçili/);
      assert.equal(await tick(names[2]).isChecked(), true);
    } finally {
      await browser.close();
    }
  });

  test('"Son hesaplara eklendi" is said once, and goes with the next change', async () => {
    const { browser, page } = await openPage();
    try {
      const status = () => page.textContent('#HistoryStatus');
      const changes = [
        ['a field typed in', () => page.fill('#Edit1', '250')],
        ['the note', () => page.fill('#Note', 'kazan dairesi')],
        ['"Temizle"', () => page.tap('#Button2')],
        ['an entry ticked', () => page.getByRole('checkbox', { name: /^Seç / }).first().check()],
        ['an entry put back', () => page.tap('#HistoryList .entry')],
      ];
      for (const [name, change] of changes) {
        await size(page, rows[0]);
        assert.equal(await status(), 'Son hesaplara eklendi: 97,608 lt.', name);
        await change();
        assert.equal(await status(), '', name);
      }
    } finally {
      await browser.close();
    }
  });

  // A browser that refuses the storage outright, and one whose storage is full.
  for (const [name, init] of [
    ['refused', () => Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('refused', 'SecurityError'); } })],
    ['full', () => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    }],
  ]) {
    test(`storage ${name}: the page computes, says once that the list is not kept, throws nothing`,
      async () => {
        const { browser, page, errors } = await openPage({ init });
        try {
          await size(page, rows[0]);
          await size(page, rows[1]);
          assert.equal(await page.inputValue('#Edit4'), '141,12 lt');
          assert.equal((await entryNames(page)).length, 2);
          const notes = await page.$$eval('#HistoryNotes span', (s) => s.map((e) => e.textContent));
          assert.equal(notes.filter((text) => /saklamaya izin vermiyor/.test(text)).length, 1,
            notes.join('\n'));
          assert.deepEqual(errors, []);
        } finally {
          await browser.close();
        }
      });
  }

  test('a stored history partly unreadable: the rest is shown, the others named and left alone',
    async () => {
      const { browser, page, errors } = await openPage();
      try {
        const good = storedEntries(3);
        const bad = [
          ['genlesme-hesap-x1', '{"at":1,"sizing":"kapasite=1&yukseklik=1&kat=1&radyator=0","res'],
          ['genlesme-hesap-x2', '{"v":2,"when":"dün","inputs":[1,2,3]}'],
          ['genlesme-hesap-x3', '{"at":1,"sizing":"kapasite=1&radyator=9","result":"1 lt"}'],
          ['genlesme-hesap-x4', 'null'],
        ];
        await seed(page, good, bad);
        assert.equal((await entryNames(page)).length, 3);
        assert.match(await page.textContent('#HistoryNotes'), /Cihazdaki 4 kayıt okunamadı/);
        await size(page, rows[3]);
        await page.tap('#ClearHistoryButton');
        await page.tap('#ClearConfirm');
        const left = await page.evaluate((keys) => keys.map((key) => localStorage.getItem(key)),
          bad.map(([key]) => key));
        assert.deepEqual(left, bad.map(([, value]) => value));
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });

  for (const width of [360, 180]) {
    test(`at ${width} CSS px by finger, and by a screen reader`, async () => {
      const { browser, page } = await openPage({ width });
      try {
        await size(page, rows[0], 'B Blok kazan dairesi, bodrum katı, kuzey cephesindeki oda');
        await size(page, rows[1]);
        const list = page.getByRole('list', { name: 'Son hesaplar' });
        assert.equal(await list.getByRole('listitem').count(), 2);
        const names = await entryNames(page);
        for (const name of names) {
          await list.getByRole('button', { name, exact: true }).waitFor();
          await list.getByRole('button', { name: `Sil ${name}`, exact: true }).waitFor();
          await list.getByRole('checkbox', { name: `Seç ${name}`, exact: true }).waitFor();
        }
        assert.equal(await page.getAttribute('#HistoryStatus', 'role'), 'status');
        const layout = await page.evaluate(() => ({
          scrollWidth: document.documentElement.scrollWidth,
          width: document.documentElement.clientWidth,
          small: [...document.querySelectorAll('#History input, #History button')]
            .map((e) => [e.id || e.textContent,
              (e.type === 'checkbox' ? e.labels[0] : e).getBoundingClientRect()])
            .filter(([, r]) => r.height < 44 || r.width < 44).map(([id]) => id),
          // Text cut off by its box.
          clipped: [...document.querySelectorAll('#History span, #History time')]
            .filter((e) => e.scrollWidth > e.clientWidth + 1).map((e) => e.textContent),
        }));
        assert.equal(layout.width, width);
        assert.ok(layout.scrollWidth <= width, `${layout.scrollWidth} px wide`);
        assert.deepEqual(layout.small, []);
        assert.deepEqual(layout.clipped, []);
        await page.addScriptTag({ content: axeSource() });
        // With the rule that a control's name holds its visible text, which axe keeps off by
        // default.
        const found = await page.evaluate(async () => (await window.axe.run(document, {
          runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'],
          rules: { 'label-content-name-mismatch': { enabled: true } } })).violations
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
        assert.deepEqual(found, []);
      } finally {
        await browser.close();
      }
    });
  }
});

describe('the note', () => {
  test('goes with the sizing into the sheet, the address, the history and the file, as text',
    async () => {
      const { browser, page } = await openPage();
      try {
        const note = '<img src=x onerror="document.title=1"> B&C #2';
        await size(page, rows[0], note);
        assert.equal(await page.$$eval('img', (images) => images.length), 0);
        assert.match(await page.textContent('#Record'), /Not<img src=x onerror="document\.title=1"> B&C #2/);
        assert.match((await entryNames(page))[0], /; <img src=x onerror="document\.title=1"> B&C #2; /);
        assert.match(page.url(), /&not=%3Cimg\+src%3Dx/);
        // Opened on another page, the address brings the note back.
        const other = await browser.context.newPage();
        await other.goto(page.url());
        await moduleSettled(other);
        assert.equal(await other.inputValue('#Note'), note);
        assert.equal(await other.inputValue('#Edit4'), '97,608 lt');
        assert.equal(await other.title(), 'Kapalı Genleşme Deposu Hesabı');
        // At most 120 characters.
        await page.fill('#Note', 'x'.repeat(130));
        assert.equal((await page.inputValue('#Note')).length, 120);
      } finally {
        await browser.close();
      }
    });
});

describe('the list printed and as a file', () => {
  test('200 entries print on A4, the header on every page, no row split, black on white',
    async () => {
      const { browser, page } = await openPage();
      const folder = mkdtempSync(path.join(tmpdir(), 'genlesme-list-'));
      try {
        const entries = storedEntries(200);
        await seed(page, entries);
        await page.evaluate(() => {
          window.printed = 0;
          window.print = () => { window.printed += 1; };
        });
        await page.tap('#PrintHistoryButton');
        assert.equal(await page.evaluate(() => window.printed), 1);
        await page.emulateMedia({ media: 'print' });
        const pdf = path.join(folder, 'list.pdf');
        await page.pdf({ path: pdf, format: 'A4' });
        const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
        const pages = text.split('\f').filter((sheet) => sheet.trim());
        assert.ok(pages.length >= 3, `${pages.length} pages`);
        assert.match(pages[0], /Son hesaplar/);
        assert.match(pages[0], /Yazdırma tarihi: \d{1,2} \S+ \d{4} \d\d:\d\d/u);
        for (const sheet of pages) {
          assert.match(sheet, /Tarih +Not +Kazan +Kat +Kat +Radyatör türü +Hacim \(lt\) +Depo \(lt\)/,
            'the header row on each page');
        }
        // Each row whole on one page: its note there once, with its time and its result.
        for (const { sizing, result, at } of entries) {
          const on = pages.filter((sheet) => sheet.includes(sizing.note));
          assert.equal(on.length, 1, sizing.note);
          const time = new Date(at).toTimeString().slice(0, 5);
          const line = on[0].split('\n').find((text) => text.includes(sizing.note));
          assert.ok(line.includes(time) && line.includes(result.slice(0, -3)), line);
        }
        assert.doesNotMatch(text, /Hesapla|Temizle|Tümünü sil|Hesap adımları/);
        // Legible: the words at least 8 points high.
        const boxes = execFileSync('pdftotext', ['-bbox', '-f', '1', '-l', '1', pdf, '-'],
          { encoding: 'utf8' });
        const heights = [...boxes.matchAll(/yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">Kayıt/g)]
          .map(([, top, bottom]) => bottom - top);
        assert.ok(heights.length > 10 && Math.min(...heights) >= 8, heights.join(' '));
        // Black on white.
        execFileSync('pdftoppm', ['-gray', '-r', '50', '-f', '1', '-l', '1', '-singlefile', pdf,
          path.join(folder, 'list')]);
        const pgm = readFileSync(path.join(folder, 'list.pgm'));
        const header = pgm.toString('latin1', 0, 20).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
        const pixels = pgm.subarray(header[0].length);
        assert.ok(pixels.filter((p) => p === 255).length / pixels.length > 0.7);
        assert.ok(pixels.some((p) => p < 40));
        // The last result's sheet prints as before once the list is printed.
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        assert.equal(await page.isVisible('#HistorySheet'), false);
        assert.equal(await page.isVisible('#Record'), true);
      } finally {
        await page.emulateMedia({ media: null });
        await browser.close();
        rmSync(folder, { recursive: true, force: true });
      }
    });

  test('"CSV indir" downloads the file of the ticked entries, or of all', async () => {
    const { browser, page } = await openPage();
    try {
      for (const [i, row] of rows.slice(0, 4).entries()) {
        await size(page, row, i === 1 ? '=1+1' : `Blok ${i}`);
      }
      const shown = await page.evaluate(() => Object.keys(localStorage)
        .filter((key) => key.startsWith('genlesme-hesap-'))
        .map((key) => JSON.parse(localStorage.getItem(key))).sort((a, b) => b.at - a.at));
      const entries = shown.map(({ at, sizing, result, tank }) => ({ at, result, tank,
        sizing: decodeSizing(sizing, { itemCount: items.length }) }));
      const download = async () => {
        const [file] = await Promise.all([page.waitForEvent('download'), page.tap('#CsvButton')]);
        assert.match(file.suggestedFilename(), /^genlesme-son-hesaplar-\d{4}-\d\d-\d\d\.csv$/);
        return readFileSync(await file.path());
      };
      const expected = (chosen) => Buffer.from(historyCsv(chosen, { items }), 'utf8');
      const all = await download();
      assert.deepEqual(all.subarray(0, 3), Buffer.from([0xef, 0xbb, 0xbf]));
      assert.equal(all.toString('utf8'), expected(entries).toString('utf8'));
      assert.match(all.toString('utf8'), /;'=1\+1;/);
      await page.getByRole('checkbox', { name: /^Seç / }).nth(1).check();
      await page.getByRole('checkbox', { name: /^Seç / }).nth(3).check();
      assert.match(await page.textContent('#HistoryNotes'), /2 hesap seçili/);
      const ticked = await download();
      assert.equal(ticked.toString('utf8'), expected([entries[1], entries[3]]).toString('utf8'));
    } finally {
      await browser.close();
    }
  });
});
