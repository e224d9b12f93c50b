// The page in Debian's chromium, headless, as a Turkish phone user has it: locale tr-TR, a
// 360 × 740 screen, served from 127.0.0.1. Keys are real key events unless a test says
// otherwise.
import assert from 'node:assert/strict';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, beforeEach, describe, test } from 'node:test';

import { axeSource, copySite, errorMessage, launchChromium, moduleSettled, repository, serve,
  typeInto, workedRows } from './support.mjs';

const cast = 'Döküm Dilimli Radyatör';
const panel = 'Panel Radyatör';
const fields = ['Edit1', 'Edit2', 'Edit3'];

// The first worked row's working, with the comma as separator, a line for each step.
const firstRowWorking = readFileSync(path.join(repository, 'tests/common/first_row_working.txt'),
  'utf8');

let browser;
let server;
let page;
// A copy of the site is served, which a test may change as a rebuild would.
let site;

before(async () => {
  site = copySite();
  server = await serve(site.dir);
  browser = await launchChromium();
  ({ page } = browser);
  // The clipboard, for the pastes.
  await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'],
    { origin: server.url });
});

after(async () => {
  await browser?.close();
  server?.stop();
  site?.remove();
});

// A fresh page in its start state, its module there, the caret in the first field.
async function open() {
  await page.goto(server.url);
  assert.equal(await moduleSettled(page), 'ready');
  await page.focus('#Edit1');
}

const value = (id) => page.inputValue(`#${id}`);
const values = () => Promise.all([...fields, 'ComboBox1', 'Edit4'].map(value));
// The selector's item, as its list marks it (-1: none).
const selectorIndex = () => page.$$eval('#ComboBox1List [role="option"]',
  (options) => options.findIndex((option) => option.getAttribute('aria-selected') === 'true'));

// Pastes a text with Ctrl+V, which the field takes unfiltered.
async function pasteInto(id, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.focus(`#${id}`);
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+V');
}

// Chooses the radiator item by typing its first letter over the selected text (completion).
async function chooseRadiator(index) {
  await typeInto(page, 'ComboBox1', index === 0 ? 'p' : 'd');
}

describe('the calculation', () => {
  beforeEach(open);

  test('opens as the window does, and Tab goes the window\'s way', async () => {
    await page.goto(server.url);
    await moduleSettled(page);
    await page.waitForFunction(() => document.activeElement?.id === 'Edit1');
    assert.deepEqual(await page.$eval('#Edit1', (e) => [e.selectionStart, e.selectionEnd]), [0, 1]);
    assert.equal(await page.title(), 'Kapalı Genleşme Deposu Hesabı');
    assert.equal(await page.textContent('h1'), 'Kapalı Genleşme Deposu Hesabı');
    assert.deepEqual(await values(), ['0', '0', '0', panel, '0']);
    assert.deepEqual(await page.$$eval('fieldset .buttons button, #ErrorDialog button',
      (b) => b.map((e) => e.textContent)),
      ['Hesapla', 'Temizle', 'Tamam']);
    const order = [];
    for (let i = 0; i < 6; i += 1) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['Edit2', 'Edit3', 'ComboBox1', 'Edit4', 'Button1', 'Button2']);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');
    await page.keyboard.press('Enter');
    assert.equal(await value('Edit4'), '0 lt');
  });

  test('shows the worked rows, typed with the keys', async () => {
    const rows = workedRows();
    assert.ok(rows.length >= 20, `only ${rows.length} worked rows read`);
    for (const row of rows) {
      for (const [id, text] of [['Edit1', row.capacity], ['Edit2', row.height],
        ['Edit3', row.storeys]]) {
        // A sign cannot be typed; such a text is pasted, as a user would bring it in.
        if (/^[0-9,]*$/.test(text)) {
          await typeInto(page, id, text);
        } else {
          await pasteInto(id, text);
        }
        assert.equal(await value(id), text);
      }
      await chooseRadiator(row.radiator);
      await page.click('#Button1');
      assert.equal(await value('Edit4'), row.volume, JSON.stringify(row).slice(0, 120));
      assert.equal(await page.textContent('#ResultAnnouncement'), row.volume);
    }
  });

  test('"Temizle" puts "0" into the fields and keeps the radiator', async () => {
    await typeInto(page, 'Edit1', '100');
    await typeInto(page, 'Edit2', '3');
    await typeInto(page, 'Edit3', '5');
    await chooseRadiator(1);
    await page.click('#Button1');
    assert.equal(await value('Edit4'), '141,12 lt');
    await page.click('#Button2');
    assert.deepEqual(await values(), ['0', '0', '0', `d${cast.slice(1)}`, '0']);
    await page.click('#Button1');
    assert.equal(await value('Edit4'), '0 lt');
  });
});

test('"Hesap adımları" shows the working of the last result, cleared by "Temizle"', async () => {
  await open();
  const working = () => page.textContent('#WorkingText');
  const summary = page.locator('#Working summary');
  assert.equal(await summary.textContent(), 'Hesap adımları');
  assert.equal(await page.$eval('#Working', (e) => e.open), false, 'folded at first');
  await typeInto(page, 'Edit1', '100');
  await typeInto(page, 'Edit2', '3');
  await typeInto(page, 'Edit3', '5');
  await chooseRadiator(0);
  await page.click('#Button1');
  assert.equal(await working(), firstRowWorking);
  // Opened from the keyboard, it shows the lines without making the phone's page scroll sideways.
  await summary.focus();
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#Working', (e) => e.open), true);
  assert.ok(await page.locator('#WorkingText').isVisible());
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true);
  // A failure keeps the working of the result still shown.
  await typeInto(page, 'Edit1', '');
  await page.click('#Button1');
  await page.keyboard.press('Escape');
  assert.equal(await working(), firstRowWorking);
  await page.click('#Button2');
  assert.equal(await working(), '');
});

describe('the key rules', () => {
  beforeEach(open);

  test('each field lets through what the window lets through, a "." as the comma', async () => {
    // Typed one key at a time; "Ğ" and "٣" (Arabic-Indic three) come as text without a key.
    // A phone in an English region shows "." as its only decimal key: the page takes it as
    // its comma.
    const typed = '7,.-+e 9Ğ٣';
    for (const [id, kept] of [['Edit1', '7,,9'], ['Edit2', '7,,9'], ['Edit3', '79'],
      ['Edit4', '0']]) {
      await page.focus(`#${id}`);
      await page.keyboard.press('Control+A');
      await page.keyboard.type(typed);
      assert.equal(await value(id), kept, id);
    }
  });

  test('text inserted as a phone keyboard does it, without key events, is filtered alike',
    async () => {
      await page.evaluate(() => {
        document.addEventListener('keydown', () => { window.keyEvents += 1; }, true);
      });
      const noKeys = () => page.evaluate(() => { window.keyEvents = 0; });
      for (const [id, kept] of [['Edit1', '12,5,'], ['Edit3', '125']]) {
        await page.fill(`#${id}`, '');
        await noKeys();
        for (const text of ['1', '2', ',', '5', '.', 'x', ' ']) {
          await page.keyboard.insertText(text);
        }
        assert.equal(await value(id), kept, id);
      }
      // A whole word at once, as a keyboard's suggestion inserts it: one bad character holds
      // back the insertion.
      await page.fill('#Edit2', '3');
      await noKeys();
      await page.keyboard.insertText('4a');
      assert.equal(await value('Edit2'), '3');
      assert.equal(await page.evaluate(() => window.keyEvents), 0);
    });

  test('Backspace, Delete and paste work as the browser\'s own', async () => {
    await typeInto(page, 'Edit1', '1234');
    await page.keyboard.press('Backspace');
    assert.equal(await value('Edit1'), '123');
    await page.keyboard.press('Home');
    await page.keyboard.press('Delete');
    assert.equal(await value('Edit1'), '23');
    await pasteInto('Edit3', '-1e3');
    assert.equal(await value('Edit3'), '-1e3');
    // A pasted text enters up to its first line break, as a copied spreadsheet cell.
    await pasteInto('Edit2', '2,75\r\n3,5\n');
    assert.equal(await value('Edit2'), '2,75');
    await pasteInto('ComboBox1', 'panel radyatör\n');
    assert.equal(await value('ComboBox1'), 'panel radyatör');
    assert.equal(await selectorIndex(), 0);
  });

  test('one Backspace or Delete removes what the window\'s rule says, not the browser\'s',
    async () => {
      // A thumb with a skin tone is one character to the browser and two to the window: a
      // Backspace takes the tone, a Delete before the thumb takes the thumb, each whole.
      await pasteInto('Edit1', '1\u{1F44D}\u{1F3FD}');
      await page.keyboard.press('Backspace');
      assert.equal(await value('Edit1'), '1\u{1F44D}');
      await pasteInto('Edit2', '\u{1F44D}\u{1F3FD}2');
      await page.keyboard.press('Home');
      await page.keyboard.press('Delete');
      assert.equal(await value('Edit2'), '\u{1F3FD}2');
    });
});

describe('the radiator selector', () => {
  beforeEach(open);

  test('completes a typed beginning and keeps what was typed', async () => {
    await typeInto(page, 'ComboBox1', 'd');
    assert.equal(await value('ComboBox1'), `d${cast.slice(1)}`);
    assert.deepEqual(await page.$eval('#ComboBox1', (e) => [e.selectionStart, e.selectionEnd]),
      [1, cast.length]);
    assert.equal(await selectorIndex(), 1);
    // The next letters replace the completed rest; Turkish capitals, dotted İ included.
    await page.keyboard.type('ÖKÜM Dİ');
    assert.equal(await value('ComboBox1'), `dÖKÜM Dİ${cast.slice(8)}`);
    assert.equal(await selectorIndex(), 1);
    await typeInto(page, 'ComboBox1', 'P');
    assert.equal(await value('ComboBox1'), `P${panel.slice(1)}`);
    assert.equal(await selectorIndex(), 0);
  });

  test('after Backspace no item is chosen, and "Hesapla" says so', async () => {
    await typeInto(page, 'ComboBox1', 'd');
    await page.keyboard.press('Backspace');
    assert.equal(await value('ComboBox1'), 'd');
    assert.equal(await selectorIndex(), -1);
    await page.click('#Button1');
    assert.equal(await errorMessage(page), 'Lütfen radyatör türünü seçin.');
    await page.keyboard.press('Escape');
    // A text that names an item whole, typed or pasted, chooses it again.
    await pasteInto('ComboBox1', 'PANEL RADYATÖR');
    assert.equal(await selectorIndex(), 0);
    await typeInto(page, 'ComboBox1', 'x');
    assert.equal(await selectorIndex(), -1);
  });
});

describe('the error dialog', () => {
  beforeEach(open);

  test('names the fault, takes the focus, closes with Escape or "Tamam", keeps the fields',
    async () => {
      await typeInto(page, 'Edit1', '');
      await typeInto(page, 'Edit2', '3');
      const before = await values();
      for (const close of ['Escape', 'Tamam']) {
        await page.click('#Button1');
        assert.equal(await errorMessage(page), '\'\' is not a valid floating point value.');
        const dialog = page.getByRole('alertdialog');
        assert.ok(await dialog.isVisible());
        assert.equal(await page.evaluate(() => document.activeElement.id), 'ErrorOk');
        assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Tamam');
        if (close === 'Escape') {
          await page.keyboard.press('Escape');
        } else {
          await page.keyboard.press('Enter');
        }
        assert.equal(await dialog.isVisible(), false, close);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1', close);
        assert.deepEqual(await values(), before, close);
      }
    });

  test('leaves the focus in a field chosen before the dialog has finished closing', async () => {
    await typeInto(page, 'Edit1', '');
    await page.click('#Button1');
    await errorMessage(page);
    // The close event comes after the field has been chosen, as after a quick tap.
    const focused = await page.evaluate(async () => {
      const dialog = document.getElementById('ErrorDialog');
      const closed = new Promise((resolve) => {
        dialog.addEventListener('close', resolve, { once: true });
      });
      dialog.close();
      document.getElementById('Edit2').focus();
      await closed;
      return document.activeElement.id;
    });
    assert.equal(focused, 'Edit2');
  });

  test('shows the overflow and the unreadable storeys as the window does', async () => {
    await typeInto(page, 'Edit1', '1');
    await typeInto(page, 'Edit2', `1${'0'.repeat(309)}`);
    await typeInto(page, 'Edit3', '5');
    await page.click('#Button1');
    assert.equal(await errorMessage(page), 'Floating point overflow.');
    // The dialog fits the phone's screen even so.
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
      true);
    await page.keyboard.press('Escape');
    await typeInto(page, 'Edit2', '3');
    await pasteInto('Edit3', '5,5');
    await page.click('#Button1');
    assert.equal(await errorMessage(page), '\'\'5,5\'\' is not a valid integer value.');
    await page.keyboard.press('Escape');
  });
});

describe('on a phone', () => {
  beforeEach(open);

  test('nothing scrolls sideways at 360 × 740, and the touch targets are 44 px', async () => {
    await typeInto(page, 'Edit2', `1${'0'.repeat(26)}`);
    await page.click('#Button1');
    const layout = await page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth,
      width: document.documentElement.clientWidth,
      // A tick's target is its label, which a tap on any part of it ticks.
      small: [...document.querySelectorAll('input, button')].filter((e) => e.checkVisibility())
        .map((e) => [e.id, (e.type === 'checkbox' ? e.labels[0] : e).getBoundingClientRect()])
        .filter(([, r]) => r.height < 44 || r.width < 44).map(([id]) => id),
    }));
    assert.equal(layout.width, 360);
    assert.ok(layout.scrollWidth <= layout.width, `${layout.scrollWidth} px wide`);
    assert.deepEqual(layout.small, []);
  });

  test('the keypads asked for are decimal and numeric', async () => {
    const modes = await page.$$eval('input:not([type=checkbox])',
      (inputs) => inputs.map((e) => e.inputMode));
    // The three inputs, the selector, the result, the note; then the tank's static height,
    // margin and sizes (a list, commas and all), the valve and the flow temperature.
    assert.deepEqual(modes, ['decimal', 'decimal', 'numeric', '', '', '', 'decimal', 'decimal', '',
      'decimal', 'decimal']);
  });

  test('every control is named by its label and axe-core finds no WCAG 2.1 AA violation',
    async () => {
      // By the caption alone, as the window names them; the colon is for the eye only.
      const names = [];
      for (const [role, name] of [['textbox', 'Kazan Kapasitesi (kW)'],
        ['textbox', 'Kat Yüksekliği (mt)'], ['textbox', 'Kat Adedi'],
        ['combobox', 'Radyatör türü'], ['textbox', 'Hacim (lt)']]) {
        names.push(await page.getByRole(role, { name, exact: true }).getAttribute('id'));
      }
      assert.deepEqual(names, [...fields, 'ComboBox1', 'Edit4']);
      await page.addScriptTag({ content: axeSource() });
      const audit = () => page.evaluate(async () => {
        const result = await window.axe.run(document, {
          runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
        });
        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
      });
      assert.deepEqual(await audit(), []);
      // And with the error dialog open.
      await typeInto(page, 'Edit1', '');
      await page.click('#Button1');
      assert.deepEqual(await audit(), []);
      await page.keyboard.press('Escape');
    });
});

describe('offline', () => {
  // The page open, and the service worker that keeps the site in charge of it.
  async function openControlled() {
    await open();
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => {
          navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
        });
      }
    });
  }

  test('after one visit a reload with the network off still computes', async () => {
    await openControlled();
    await browser.context.setOffline(true);
    try {
      await page.reload();
      assert.equal(await moduleSettled(page), 'ready');
      await typeInto(page, 'Edit1', '100');
      await typeInto(page, 'Edit2', '3');
      await typeInto(page, 'Edit3', '5');
      await page.click('#Button1');
      assert.equal(await value('Edit4'), '97,608 lt');
    } finally {
      await browser.context.setOffline(false);
    }
  });

  test('a new build replaces what was kept', async () => {
    await openControlled();
    const cacheNames = () => page.evaluate(() => caches.keys());
    const [old] = await cacheNames();
    assert.match(old, /^genlesme-[0-9a-f]{16}$/);
    // What a rebuild with a changed file does to the service worker: a new version.
    const worker = path.join(site.dir, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(old, 'genlesme-0000000000000000'));
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
    // It waits for the page to reload into it, which the page offers.
    await Promise.all([page.waitForEvent('load'), page.click('#UpdateReload')]);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'genlesme-0000000000000000';
    });
  });
});

test('a first visit that lost the module says so on "Hesapla"', async () => {
  const broken = copySite();
  rmSync(path.join(broken.dir, 'calculator.wasm'));
  const brokenServer = await serve(broken.dir);
  const other = await launchChromium();
  try {
    const tab = other.page;
    await tab.goto(brokenServer.url);
    await tab.click('#Button1');
    await tab.getByRole('alertdialog').waitFor();
    assert.equal(await tab.textContent('#ErrorText'),
      'Hesap modülü yüklenemedi. Sayfayı ağa bağlıyken yeniden yükleyin.');
    assert.equal(await moduleSettled(tab), 'failed');
  } finally {
    await other.close();
    brokenServer.stop();
    broken.remove();
  }
});
