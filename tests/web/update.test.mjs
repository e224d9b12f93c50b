// New builds of the page in a browser that keeps the old one: two builds served in turn from
// the same address, as a deployment does it. The files of one build are only ever used
// together, a new build waits until the page reloads into it, the page says in Turkish that it
// is ready, and its reload keeps what was typed.
import assert from 'node:assert/strict';
import { cpSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { copySite, launchChromium, makeNextBuild, moduleSettled, serve } from './support.mjs';

// The served folder: build 1 (the site as built), replaced by build 2 in the test.
let served;
let second;
let browser;
let server;
let page;
before(async () => {
  served = copySite();
  second = makeNextBuild();
  server = await serve(served.dir);
  browser = await launchChromium();
  ({ page } = browser);
});
after(async () => {
  await browser?.close();
  server?.stop();
  served?.remove();
  second?.remove();
});

const builds = () => page.evaluate(() => [document.documentElement.dataset.mainBuild ?? '1',
  document.documentElement.dataset.calculatorBuild ?? '1']);
const cacheNames = () => page.evaluate(() => caches.keys());
const notice = () => page.locator('#UpdateNotice');

async function calculate(capacity, height, storeys) {
  for (const [id, text] of [['Edit1', capacity], ['Edit2', height], ['Edit3', storeys]]) {
    await page.fill(`#${id}`, text);
  }
  await page.click('#Button1');
  return page.inputValue('#Edit4');
}

test('a new build waits for the reload that the page offers, and nothing typed is lost',
  async () => {
    // Build 1, kept by its worker.
    await page.goto(server.url);
    assert.equal(await moduleSettled(page), 'ready');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const [first] = await cacheNames();
    assert.match(first, /^genlesme-[0-9a-f]{16}$/);
    assert.equal(await notice().count(), 0, 'a first visit announces nothing');

    // Build 2 deployed; the page looks for it as a phone does when the tab is shown again.
    cpSync(second.dir, served.dir, { recursive: true });
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
    // Reloaded at once, while the new worker may still be installing: build 1 whole.
    await page.reload();
    assert.equal(await moduleSettled(page), 'ready');
    assert.deepEqual(await builds(), ['1', '1']);
    assert.equal(await calculate('100', '3', '5'), '97,608 lt');

    // Once it has installed, the new build waits, and the page says so.
    await notice().waitFor();
    assert.equal(await page.textContent('#UpdateNotice p'), 'Sayfanın yeni bir sürümü hazır.');
    assert.equal(await page.textContent('#UpdateReload'), 'Şimdi yenile');
    assert.equal(await page.getAttribute('#UpdateNotice', 'role'), 'status');
    assert.equal((await cacheNames()).length, 2);
    // A plain reload keeps the running build, and the notice is there again.
    await page.reload();
    assert.equal(await moduleSettled(page), 'ready');
    assert.deepEqual(await builds(), ['1', '1']);
    await notice().waitFor();

    // What the user has on the page when choosing to reload: a result, then more typing.
    assert.equal(await calculate('250', '3', '5'), '244,02 lt');
    await page.fill('#Edit2', '2,75');
    // A selector that names no item: Backspace after the completed text.
    await page.fill('#ComboBox1', 'd');
    await page.focus('#ComboBox1');
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    await page.fill('#Note', 'B Blok <b>kazan</b> dairesi');
    // The sheet's date is written when the sheet is printed, if not before.
    const shown = () => page.evaluate(() => window.dispatchEvent(new Event('beforeprint')) && [
      Object.fromEntries([...document.querySelectorAll('input:not([type=checkbox])')]
        .map((e) => [e.id, e.value])),
      [...document.querySelectorAll('#ComboBox1List [role=option]')]
        .map((e) => e.getAttribute('aria-selected')),
      document.getElementById('WorkingText').textContent,
      document.getElementById('Record').textContent,
    ]);
    const before = await shown();
    assert.equal(before[0].ComboBox1, 'döküm Dilimli Radyatö');
    assert.deepEqual(before[1], ['false', 'false']);
    assert.match(before[3], /244,02 lt/);
    await Promise.all([page.waitForEvent('load'), page.click('#UpdateReload')]);
    assert.equal(await moduleSettled(page), 'ready');
    assert.deepEqual(await builds(), ['2', '2']);
    // What the screen showed, the printed sheet included.
    assert.deepEqual(await shown(), before);
    assert.equal(await notice().count(), 0);
    const names = await cacheNames();
    assert.equal(names.length, 1, 'the old build\'s cache is gone');
    assert.notEqual(names[0], first);
    // Build 2 computes, and a reload after this one shows what the address carries: the
    // inputs of the last result (the failure just now leaves the address as it was).
    await page.click('#Button1');
    await page.getByRole('alertdialog').waitFor();
    assert.equal(await page.textContent('#ErrorText'), 'Lütfen radyatör türünü seçin.');
    await page.reload();
    assert.equal(await moduleSettled(page), 'ready');
    assert.equal(await page.inputValue('#Edit1'), '250');
    assert.equal(await page.inputValue('#Edit2'), '3');
    assert.equal(await page.inputValue('#Edit4'), '244,02 lt');
  });
