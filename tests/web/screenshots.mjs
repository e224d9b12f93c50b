// Takes the README's pictures of the page in Debian's chromium: at phone width with a result,
// with the selector's list open, the tank with the standard's check and its chart, the printed
// sheet, the recent sizings and their printed list, at desktop width, the error dialog, and the notice that a new build is ready. Usage (tests/web/run.sh sets the variables):
//   node tests/web/screenshots.mjs OUTPUT_FOLDER
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { copySite, launchChromium, makeNextBuild, moduleSettled, serve, typeInto } from
  './support.mjs';

const output = path.resolve(process.argv[2] ?? 'docs');
// A copy of the site, so that a next build can be put in its place for the notice.
const served = copySite();
const server = await serve(served.dir);
const browser = await launchChromium();
try {
  const { page } = browser;
  await page.goto(server.url);
  await moduleSettled(page);
  await typeInto(page, 'Edit1', '100');
  await typeInto(page, 'Edit2', '3');
  await typeInto(page, 'Edit3', '5');
  await typeInto(page, 'ComboBox1', 'D');
  await page.fill('#Note', 'B Blok kazan dairesi');
  await page.click('#Button1');
  await page.waitForFunction(() => document.getElementById('Edit4').value.endsWith(' lt'));
  // The working opened, as an engineer checking the figure has it.
  await page.click('#Working summary');
  await page.focus('#Button1');
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: path.join(output, 'web-phone.png') });

  // The tank under the result, the standard's check opened and its chart, at phone width.
  await page.tap('#Working summary');
  await page.tap('#Check summary');
  await page.waitForSelector('#Chart svg');
  const top = await page.$eval('#Edit4', (field) => field.getBoundingClientRect().top + scrollY);
  const bottom = await page.$eval('#Check', (check) => check.getBoundingClientRect().bottom +
    scrollY);
  await page.screenshot({ path: path.join(output, 'web-tank.png'), fullPage: true,
    clip: { x: 0, y: top - 40, width: 360, height: bottom - top + 56 } });
  await page.tap('#Check summary');
  await page.tap('#Working summary');
  await page.evaluate(() => window.scrollTo(0, 0));

  // The selector's list, opened with a finger.
  await page.tap('#ComboBox1Open');
  await page.screenshot({ path: path.join(output, 'web-phone-list.png') });
  await page.tap('#ComboBox1Item1');

  // The printed sheets (A4), each as a picture of its first page.
  const sheet = mkdtempSync(path.join(tmpdir(), 'genlesme-print-'));
  const print = async (name) => {
    await page.emulateMedia({ media: 'print' });
    await page.pdf({ path: path.join(sheet, 'sheet.pdf'), format: 'A4' });
    await page.emulateMedia({ media: null });
    execFileSync('pdftoppm', ['-png', '-r', '60', '-singlefile', '-f', '1', '-l', '1',
      path.join(sheet, 'sheet.pdf'), path.join(output, name)]);
  };
  await print('web-print');

  // A project's sizings: a few more, then the list on the phone and printed.
  for (const [capacity, height, storeys, note] of [['24', '2,8', '3', 'A Blok, 1. kat daire'],
    ['850', '3,2', '12', 'C Blok kazan dairesi'], ['250', '3,05', '8', '']]) {
    await typeInto(page, 'Edit1', capacity);
    await typeInto(page, 'Edit2', height);
    await typeInto(page, 'Edit3', storeys);
    await page.fill('#Note', note);
    await page.click('#Button1');
  }
  await page.locator('#History').evaluate((history) => history.scrollIntoView());
  await page.screenshot({ path: path.join(output, 'web-history.png') });
  await page.evaluate(() => { window.print = () => {}; });
  await page.click('#PrintHistoryButton');
  await print('web-history-print');
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  rmSync(sheet, { recursive: true, force: true });
  await page.evaluate(() => window.scrollTo(0, 0));

  await page.setViewportSize({ width: 900, height: 680 });
  await page.screenshot({ path: path.join(output, 'web-desktop.png') });

  await typeInto(page, 'Edit1', '');
  await page.click('#Button1');
  await page.getByRole('alertdialog').waitFor();
  await page.screenshot({ path: path.join(output, 'web-error.png') });

  // A next build deployed while the page is open with work on it.
  await page.setViewportSize({ width: 360, height: 740 });
  await page.goto(server.url);
  await moduleSettled(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await typeInto(page, 'Edit1', '250');
  await typeInto(page, 'Edit2', '3');
  await typeInto(page, 'Edit3', '5');
  await page.click('#Button1');
  await page.waitForFunction(() => document.getElementById('Edit4').value.endsWith(' lt'));
  const next = makeNextBuild();
  cpSync(next.dir, served.dir, { recursive: true });
  next.remove();
  await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
  await page.locator('#UpdateNotice').waitFor();
  await page.screenshot({ path: path.join(output, 'web-update.png') });
  console.log(`screenshots written to ${output}`);
} finally {
  await browser.close();
  server.stop();
  served.remove();
}
