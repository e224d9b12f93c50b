// The tank beside the result on the page, in Debian's chromium at 360 × 740 with touch and
// tr-TR: the tank by the rule and its pre-charge under the result, the options (Hst, the
// margin, the sizes kept on the device), the standard's check opened with a finger, the chart,
// the printed sheets, the history and its file; and the addresses and stored entries of the
// page before the tank, which open as they did. The page has no rule of its own, so what it
// shows is held against the worked tank rows (checked by hand) and the module's own answers.
// Waits on what the page shows, never on time.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { historyCsv } from '../../web/csv.js';
import { decodeSizing } from '../../web/sizing.js';
import { axeSource, launchChromium, loadCalculator, moduleSettled, repository, serve,
  tankRows } from './support.mjs';

const items = ['Panel Radyatör', 'Döküm Dilimli Radyatör'];
const earlier = JSON.parse(readFileSync(path.join(repository, 'tests/web/earlier_page.json'),
  'utf8'));

let server;
let calculator;
before(async () => {
  server = await serve();
  calculator = await loadCalculator();
});
after(() => server?.stop());

// A browser of its own, its page open on the site (`address` after it, `init` before).
async function openPage({ address = '', init } = {}) {
  const browser = await launchChromium('tr-TR');
  const errors = [];
  if (init) {
    await browser.context.addInitScript(init);
  }
  browser.page.on('pageerror', (error) => errors.push(error.message));
  await browser.page.goto(`${server.url}${address}`);
  assert.equal(await moduleSettled(browser.page), 'ready');
  return { browser, page: browser.page, errors };
}

// The inputs as a user gives them, then "Hesapla"; the tank, which follows V once V is on the
// screen, waited for.
async function size(page, { capacity, height, storeys, radiator = 0 }) {
  for (const [id, text] of [['Edit1', capacity], ['Edit2', height], ['Edit3', storeys]]) {
    await page.fill(`#${id}`, text);
  }
  await page.tap('#ComboBox1Open');
  await page.getByRole('option', { name: items[radiator] }).tap();
  await page.tap('#Button1');
  await page.waitForFunction(() => document.querySelector('#TankLines li') !== null);
}

// Opens a folded part (its summary tapped) unless it is open.
async function unfold(page, id) {
  if (!await page.$eval(`#${id}`, (details) => details.open)) {
    await page.tap(`#${id} summary`);
  }
}

// The options' controls are in once the sizes' field shows the series in use.
const controlsIn = (page) => page.waitForFunction(() => document.getElementById('Sizes').value);

const lines = (page, id) => page.$$eval(`#${id} li`, (items) => items.map((li) => li.textContent));

// What the module says of the same sizing: the lines under the result and the check's.
function moduleTank({ capacity, height, storeys, radiator = 0 }, options) {
  return calculator.sizeTank(capacity, height, storeys, Number(radiator), ',', options);
}

describe('the tank and the check', () => {
  test('the worked tank rows: the tank, p0, Vn and its tank shown as checked by hand', async () => {
    const { browser, page, errors } = await openPage();
    try {
      // Rows with the default sizes, a check, and inputs a user can type.
      const rows = tankRows().filter((row) => row.sizes === '-' && row.standard !== '-' &&
        !row.storeys.startsWith('-'));
      assert.ok(rows.length >= 8);
      let first = true;
      for (const row of rows) {
        const [valve, temperature] = row.standard.split(':');
        await size(page, row);
        if (first) {
          await unfold(page, 'TankOptions');
          await unfold(page, 'Check');
          await controlsIn(page);
          first = false;
        }
        await page.fill('#StaticHeight', row.staticHeight === '-' ? '' : row.staticHeight);
        await page.fill('#Margin', row.margin === '-' ? '0,2' : row.margin);
        await page.fill('#Valve', valve);
        await page.fill('#FlowTemperature', temperature);
        const name = Object.values(row).join(' ');
        assert.equal(await page.inputValue('#Edit4'), row.volume, name);
        const [tankLine] = await lines(page, 'TankLines');
        if (row.tank === '-') {
          assert.match(tankLine, /^Kurala göre depo: yok, /u, name);
        } else {
          assert.equal(tankLine, `Kurala göre depo: ${row.tank} lt, ön basınç ${row.precharge} bar`,
            name);
        }
        const [checkLine] = await lines(page, 'CheckLines');
        if (row.vessel === 'yetersiz') {
          assert.match(checkLine, /: yetersiz; /u, name);
        } else if (row.vessel !== '-') {
          assert.match(checkLine, new RegExp(`Vn = ${row.vessel} lt, önerilen depo ` +
            `${row.vesselTank} lt, V/Vn = `, 'u'), name);
        }
        // Every line is the module's, word for word.
        const expected = moduleTank(row, { staticHeight: row.staticHeight === '-' ? ''
          : row.staticHeight, margin: row.margin === '-' ? '' : row.margin, valve, temperature,
        check: true });
        assert.deepEqual(await lines(page, 'TankLines'), [expected.tankLine, ...expected.notes]);
        assert.deepEqual(await lines(page, 'CheckLines'), expected.checkLines);
        assert.equal(await page.textContent('#TankWorking'),
          [...expected.assumptions, ...expected.tankWorking, ...expected.checkWorking].join('\n'));
      }
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });

  test('the check is the user\'s to open and close; its inputs and the options go into the ' +
    'address only where they are not the defaults, and the address brings them back', async () => {
    const { browser, page } = await openPage();
    try {
      await size(page, { capacity: '100', height: '3', storeys: '5' });
      assert.equal(new URL(page.url()).hash, '#kapasite=100&yukseklik=3&kat=5&radyator=0');
      assert.deepEqual(await lines(page, 'CheckLines'), []);
      await page.tap('#Check summary');
      await page.waitForFunction(() => document.querySelector('#CheckLines li'));
      assert.match((await lines(page, 'CheckLines'))[0],
        /^EN 12828 \(3 bar, 90 °C\): Vn = 147,481751750218 lt, önerilen depo 150 lt, /u);
      assert.equal(new URL(page.url()).hash,
        '#kapasite=100&yukseklik=3&kat=5&radyator=0&karsilastir=1');
      // A rooftop boiler room: the pressures change, V does not.
      await unfold(page, 'TankOptions');
      await page.fill('#StaticHeight', '4');
      // A full stop is the comma here too, as in the other decimal fields.
      await page.fill('#Valve', '4.5');
      assert.equal(await page.inputValue('#Valve'), '4,5');
      assert.equal(await page.inputValue('#Edit4'), '97,608 lt');
      assert.match(await page.textContent('#TankWorking'), /Hst = 4 m \(girilen\)/u);
      assert.match((await lines(page, 'TankLines'))[0], /ön basınç 0,6 bar$/u);
      const address = new URL(page.url()).hash;
      assert.equal(address,
        '#kapasite=100&yukseklik=3&kat=5&radyator=0&statik=4&karsilastir=1&ventil=4%2C5');
      const shown = [await lines(page, 'TankLines'), await lines(page, 'CheckLines')];
      // Opened elsewhere, the address shows the same, the check open.
      const other = await browser.context.newPage();
      await other.goto(`${server.url}${address}`);
      await moduleSettled(other);
      await other.waitForFunction(() => document.querySelector('#CheckLines li'));
      assert.equal(await other.$eval('#Check', (details) => details.open), true);
      assert.equal(await other.inputValue('#StaticHeight'), '4');
      assert.equal(await other.inputValue('#Valve'), '4,5');
      assert.deepEqual([await lines(other, 'TankLines'), await lines(other, 'CheckLines')], shown);
      // Closed again: no check, and the address says so.
      await page.tap('#Check summary');
      await page.waitForFunction(() => !document.querySelector('#CheckLines li'));
      assert.equal(new URL(page.url()).hash,
        '#kapasite=100&yukseklik=3&kat=5&radyator=0&statik=4&ventil=4%2C5');
    } finally {
      await browser.close();
    }
  });

  test('an option the module refuses is named beside its field, and nothing is clamped',
    async () => {
      const { browser, page, errors } = await openPage();
      try {
        await size(page, { capacity: '100', height: '3', storeys: '5' });
        await unfold(page, 'TankOptions');
        await unfold(page, 'Check');
        await controlsIn(page);
        for (const [id, text, option] of [['Margin', '1,5', 'margin'],
          ['StaticHeight', '1001', 'staticHeight'], ['Valve', '12', 'valve'],
          ['FlowTemperature', '120', 'temperature']]) {
          const before = await page.inputValue(`#${id}`);
          await page.fill(`#${id}`, text);
          const refusal = moduleTank({ capacity: '100', height: '3', storeys: '5' },
            { [option]: text, check: true });
          assert.equal(refusal.ok, false);
          assert.equal(await page.textContent(`#${id}Error`), refusal.message, id);
          assert.equal(await page.getAttribute(`#${id}`, 'aria-invalid'), '', id);
          assert.equal(await page.inputValue(`#${id}`), text, 'as typed, not clamped');
          assert.equal(await page.inputValue('#Edit4'), '97,608 lt');
          // The field's message is read with it.
          const described = await page.getAttribute(`#${id}`, 'aria-describedby');
          assert.ok(described.split(' ').includes(`${id}Error`));
          await page.fill(`#${id}`, before);
          assert.equal(await page.textContent(`#${id}Error`), '', id);
          assert.equal(await page.getAttribute(`#${id}`, 'aria-invalid'), null, id);
        }
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });

  test('the sizes are kept on the device, refused ones are named and not kept, and ' +
    '"Varsayılan boylar" brings the default back', async () => {
    const profile = mkdtempSync(path.join(tmpdir(), 'genlesme-profile-'));
    try {
      let browser = await launchChromium('tr-TR', { profile });
      let { page } = browser;
      await page.goto(server.url);
      await moduleSettled(page);
      await size(page, { capacity: '250', height: '3', storeys: '10', radiator: 1 });
      await unfold(page, 'TankOptions');
      await controlsIn(page);
      const defaults = await page.inputValue('#Sizes');
      assert.equal(defaults, '8,12,18,24,35,50,80,100,150,200,250,300,400,500,600,800,1000');
      assert.match((await lines(page, 'TankLines'))[0], /: 600 lt,/u);
      await page.fill('#Sizes', '300,504,750');
      assert.match((await lines(page, 'TankLines'))[0], /: 504 lt,/u, 'a V equal to a size');
      await page.fill('#Sizes', '300,200');
      assert.match(await page.textContent('#SizesError'), /\S/u);
      assert.match((await lines(page, 'TankLines'))[0], /: 504 lt,/u, 'the series kept stands');
      await browser.close();

      // Opened again: the series kept, the next result sized with it.
      browser = await launchChromium('tr-TR', { profile });
      ({ page } = browser);
      await page.goto(server.url);
      await moduleSettled(page);
      await size(page, { capacity: '250', height: '3', storeys: '10', radiator: 1 });
      assert.match((await lines(page, 'TankLines'))[0], /: 504 lt,/u);
      await unfold(page, 'TankOptions');
      await page.waitForFunction(() => document.getElementById('Sizes').value === '300,504,750');
      await page.tap('#SizesDefault');
      assert.equal(await page.inputValue('#Sizes'), defaults);
      assert.match((await lines(page, 'TankLines'))[0], /: 600 lt,/u);
      assert.equal(await page.evaluate(() => localStorage.getItem('genlesme-depo-boylari')), null);
      await browser.close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test('a stored series that cannot be read gives the default, and the page says so once',
    async () => {
      const { browser, page, errors } = await openPage({
        init: () => localStorage.setItem('genlesme-depo-boylari', '8,abc') });
      try {
        for (const row of [{ capacity: '100', height: '3', storeys: '5' },
          { capacity: '250', height: '3', storeys: '10', radiator: 1 }]) {
          await size(page, row);
          const shown = await lines(page, 'TankLines');
          assert.equal(shown.filter((line) => /depo boyları okunamadı/u.test(line)).length, 1,
            shown.join('\n'));
        }
        assert.match((await lines(page, 'TankLines'))[0], /: 600 lt,/u);
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
});

describe('the chart', () => {
  test('drawn after the result, never before it: V and Vn for 1 up to twice N, today\'s N ' +
    'and the valve\'s limit marked, as a table for a screen reader; none under 1 storey',
    async () => {
      const { browser, page, errors } = await openPage();
      try {
        await size(page, { capacity: '100', height: '3', storeys: '5' });
        await page.tap('#Check summary');
        await page.waitForSelector('#Chart svg');
        // Computed again for a new result, the result first: in the click's own task there
        // is the result, and neither its tank nor its chart yet.
        await page.fill('#Edit3', '12');
        const atClick = await page.evaluate(() => {
          document.getElementById('Button1').click();
          return { volume: document.getElementById('Edit4').value,
            tankLines: document.querySelectorAll('#TankLines li').length,
            chartRows: document.querySelectorAll('#Chart tbody tr').length };
        });
        assert.deepEqual(atClick, { volume: '156,1728 lt', tankLines: 0, chartRows: 0 });
        await page.waitForFunction(() => document.querySelectorAll('#Chart tbody tr').length === 24);
        const chart = calculator.tankChart('100', '3', '12', 0, ',', { check: true });
        const table = await page.$$eval('#Chart tbody tr', (rows) => rows.map((row) =>
          [...row.cells].map((cell) => cell.textContent)));
        assert.deepEqual(table, chart.rows.map((row) => [
          row.storeys === 12 ? '12 (bugün)' : String(row.storeys), row.volume, row.tank,
          row.vessel, row.vesselTank]));
        assert.ok(chart.valveFailsFrom !== null && chart.valveFailsFrom <= 12);
        assert.match(await page.textContent('#Chart .chart-legend'),
          new RegExp(`${chart.valveFailsFrom} kattan itibaren 3 bar ventil yetmez`, 'u'));
        assert.equal(await page.$$eval('#Chart svg .today', (marks) => marks.length), 1);
        assert.equal(await page.$$eval('#Chart svg .fails', (marks) => marks.length), 1);
        // The table for a screen reader, named by its caption; the picture hidden from it.
        await page.getByRole('table', { name: /Kat adedine göre V ve Vn/u }).waitFor();
        assert.equal(await page.getAttribute('#Chart svg', 'aria-hidden'), 'true');
        // Readable at 360 px: within the column, its text at least 12 px high.
        const layout = await page.evaluate(() => {
          const svg = document.querySelector('#Chart svg').getBoundingClientRect();
          return { right: svg.right, width: document.documentElement.clientWidth,
            scroll: document.documentElement.scrollWidth,
            smallest: Math.min(...[...document.querySelectorAll('#Chart svg text')]
              .map((text) => text.getBoundingClientRect().height)) };
        });
        assert.ok(layout.right <= layout.width && layout.scroll <= layout.width,
          JSON.stringify(layout));
        assert.ok(layout.smallest >= 12, JSON.stringify(layout));

        // At most 100 storeys.
        await page.fill('#Edit3', '60');
        await page.tap('#Button1');
        await page.waitForFunction(() => document.querySelectorAll('#Chart tbody tr').length === 100);
        // None under 1 storey: the check says why, and no chart.
        await page.fill('#Edit3', '0');
        await page.tap('#Button1');
        await page.waitForFunction(() => document.getElementById('Chart').hidden);
        assert.match((await lines(page, 'CheckLines'))[0], /karşılaştırma yapılamaz/u);
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });

  test('with the check open and the chart shown, axe-core finds no WCAG 2.1 AA violation, ' +
    'nothing sticks out at 360 px, and the record prints the tank, the check and the chart',
    async () => {
      const { browser, page } = await openPage();
      const folder = mkdtempSync(path.join(tmpdir(), 'genlesme-tank-'));
      try {
        await size(page, { capacity: '100', height: '3', storeys: '5' });
        await page.fill('#Note', 'B Blok kazan dairesi');
        await unfold(page, 'TankOptions');
        await unfold(page, 'Check');
        await page.waitForSelector('#Chart svg');
        await page.fill('#Margin', '3');
        await page.waitForFunction(() => document.getElementById('MarginError').textContent);
        const layout = await page.evaluate(() => ({
          scroll: document.documentElement.scrollWidth,
          width: document.documentElement.clientWidth,
          clipped: [...document.querySelectorAll('#TankLines li, #CheckLines li, .hint, ' +
            '.field-error, #Chart li, label, summary')]
            .filter((e) => e.scrollWidth > e.clientWidth + 1).map((e) => e.textContent),
          small: [...document.querySelectorAll('#TankOptions input, #TankOptions button, ' +
            '#Check input, #Check summary, #TankOptions summary')]
            .filter((e) => e.getBoundingClientRect().height < 44).map((e) => e.id || e.textContent),
        }));
        assert.equal(layout.scroll, layout.width);
        assert.deepEqual(layout.clipped, []);
        assert.deepEqual(layout.small, []);
        await page.addScriptTag({ content: axeSource() });
        const found = await page.evaluate(async () => (await window.axe.run(document, {
          runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] })).violations
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
        assert.deepEqual(found, []);
        const picture = path.join(tmpdir(), 'genlesme-tank-360.png');
        await page.screenshot({ path: picture, fullPage: true });
        console.log(`the page at 360 px: ${picture}`);

        await page.fill('#Margin', '0,2');
        await page.waitForSelector('#RecordChart svg', { state: 'attached' });
        await page.emulateMedia({ media: 'print' });
        const pdf = path.join(folder, 'record.pdf');
        await page.pdf({ path: pdf, format: 'A4' });
        const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
        assert.match(text, /Kurala göre depo +100 lt\n/u);
        assert.match(text, /Ön basınç +1,7 bar\n/u);
        assert.match(text, /Emniyet ventili ayarı +3 bar/u);
        assert.match(text, /EN 12828 +EN 12828 \(3 bar, 90 °C\): Vn = 147,481751750218 lt/u);
        assert.match(text, /EN 12828 hacmi/u, 'the check\'s working');
        assert.match(text, /Kat adedine göre V ve Vn \(3 bar ventil\)/u);
        assert.match(text, /kat adedi/u, 'the chart\'s axis');
        assert.doesNotMatch(text, /Hesapla|Depo ayarları|Varsayılan boylar/u);
      } finally {
        await page.emulateMedia({ media: null });
        await browser.close();
        rmSync(folder, { recursive: true, force: true });
      }
    });
});

describe('the history, its file and its list', () => {
  test('each entry keeps its tank; the file\'s tank cells are the module\'s, empty where the ' +
    'check was not opened; the list sheet holds the tank within A4\'s margins', async () => {
    const { browser, page } = await openPage();
    const folder = mkdtempSync(path.join(tmpdir(), 'genlesme-list-'));
    try {
      // The check opened before "Hesapla": each result then has it.
      await page.tap('#Check summary');
      await size(page, { capacity: '100', height: '3', storeys: '5' });
      await page.waitForFunction(() => document.querySelector('#CheckLines li'));
      await size(page, { capacity: '250', height: '3', storeys: '10', radiator: 1 });
      await size(page, { capacity: '1000', height: '3', storeys: '10', radiator: 1 });
      await page.tap('#Check summary');
      await page.waitForFunction(() => !document.querySelector('#CheckLines li'));
      await page.fill('#Note', 'C Blok kazan dairesi, bodrum katı');
      await size(page, { capacity: '24', height: '2,8', storeys: '1' });
      const stored = await page.evaluate(() => Object.keys(localStorage)
        .filter((key) => key.startsWith('genlesme-hesap-'))
        .map((key) => JSON.parse(localStorage.getItem(key))).sort((a, b) => b.at - a.at));
      assert.deepEqual(stored.map((entry) => entry.tank), [
        ['18', '0,5', '', ''],
        ['3×1000', '3,2', 'yetersiz', 'yetersiz'],
        ['600', '3,2', 'yetersiz', 'yetersiz'],
        ['100', '1,7', '147,481751750218', '150'],
      ]);
      const [file] = await Promise.all([page.waitForEvent('download'), page.tap('#CsvButton')]);
      const csv = readFileSync(await file.path(), 'utf8');
      const entries = stored.map(({ at, sizing, result, tank }) => ({ at, result, tank,
        sizing: decodeSizing(sizing, { itemCount: items.length }) }));
      assert.equal(csv, historyCsv(entries, { items }));
      const rows = csv.split('\r\n');
      assert.match(rows[0], /;Hacim \(lt\);Kurala göre depo \(lt\);Ön basınç \(bar\);EN 12828 \(lt\);EN 12828 depo \(lt\)$/u);
      assert.match(rows[1], /;15,2603136;18;0,5;;$/u);
      assert.match(rows[2], /;2016;3×1000;3,2;yetersiz;yetersiz$/u);

      // The list sheet on A4: the tank's column there, no word past the right margin, the
      // table's right border as whole as its left.
      await page.evaluate(() => { window.print = () => {}; });
      await page.tap('#PrintHistoryButton');
      await page.emulateMedia({ media: 'print' });
      const pdf = path.join(folder, 'list.pdf');
      await page.pdf({ path: pdf, format: 'A4' });
      const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
      assert.match(text, /Hacim \(lt\) +Depo \(lt\)/u);
      assert.match(text, /2016 lt +3×1000/u);
      const boxes = execFileSync('pdftotext', ['-bbox', pdf, '-'], { encoding: 'utf8' });
      const [, pageWidth] = boxes.match(/<page width="([\d.]+)"/u);
      const margin = (15 / 25.4) * 72;
      const rights = [...boxes.matchAll(/xMax="([\d.]+)"/gu)].map(([, x]) => Number(x));
      assert.ok(Math.max(...rights) <= pageWidth - margin, `${Math.max(...rights)} pt`);
      execFileSync('pdftoppm', ['-gray', '-r', '300', '-f', '1', '-l', '1', '-singlefile', pdf,
        path.join(folder, 'list')]);
      const pgm = readFileSync(path.join(folder, 'list.pgm'));
      const header = pgm.toString('latin1', 0, 20).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/u);
      const [width, height] = [Number(header[1]), Number(header[2])];
      const pixels = pgm.subarray(header[0].length);
      // The columns of pixels dark over a tall stretch: the table's vertical rules.
      const rules = [];
      for (let x = 0; x < width; x += 1) {
        let dark = 0;
        for (let y = 0; y < height; y += 1) {
          dark += pixels[y * width + x] < 128 ? 1 : 0;
        }
        if (dark > 200) {
          rules.push(x);
        }
      }
      const edge = (at) => rules.filter((x) => Math.abs(x - at) <= 4).length;
      const [left, right] = [rules[0], rules[rules.length - 1]];
      assert.ok(right <= width - (15 / 25.4) * 300, `${right} of ${width}`);
      assert.ok(edge(right) >= edge(left), `left ${edge(left)} px, right ${edge(right)} px`);
    } finally {
      await page.emulateMedia({ media: null });
      await browser.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('the addresses and stored entries of the page before the tank open as they did',
    async () => {
      const { browser, page, errors } = await openPage();
      try {
        for (const { address, volume } of earlier.addresses) {
          await page.goto('about:blank');
          await page.goto(`${server.url}${address}`);
          await moduleSettled(page);
          await page.waitForFunction((text) => document.getElementById('Edit4').value === text,
            volume);
          const sizing = decodeSizing(address.slice(1), { itemCount: items.length });
          assert.deepEqual(await Promise.all(['Edit1', 'Edit2', 'Edit3', 'Note']
            .map((id) => page.inputValue(`#${id}`))), [...sizing.texts, sizing.note]);
          assert.equal(new URL(page.url()).hash, address, 'the address as it was');
          assert.equal(await page.$eval('#Check', (details) => details.open), false);
          assert.match((await lines(page, 'TankLines'))[0], /^Kurala göre depo: /u);
        }
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
      // The stored entries: listed with their results, put back as they were, and in the file
      // with empty tank cells.
      const seeded = await openPage();
      try {
        await seeded.page.evaluate((stored) => {
          for (const [key, value] of stored) {
            localStorage.setItem(key, value);
          }
        }, earlier.stored);
        await seeded.page.reload();
        await moduleSettled(seeded.page);
        const names = await seeded.page.$$eval('#HistoryList .result',
          (results) => results.map((result) => result.textContent));
        assert.deepEqual(names, earlier.stored.map(([, value]) => JSON.parse(value))
          .sort((a, b) => b.at - a.at).map((entry) => entry.result));
        assert.equal(await seeded.page.textContent('#HistoryNotes'), '');
        const [file] = await Promise.all([seeded.page.waitForEvent('download'),
          seeded.page.tap('#CsvButton')]);
        const csv = readFileSync(await file.path(), 'utf8').split('\r\n').slice(1, -1);
        assert.equal(csv.length, earlier.stored.length);
        for (const line of csv) {
          assert.match(line, /;;;;$/u);
        }
        await seeded.page.tap('#Entry3');
        await seeded.page.waitForFunction(() => document.getElementById('Edit4').value === '504 lt');
        assert.equal(new URL(seeded.page.url()).hash,
          '#kapasite=250&yukseklik=3&kat=10&radyator=1&not=B+Blok+kazan+dairesi');
        assert.deepEqual(seeded.errors, []);
      } finally {
        await seeded.browser.close();
      }
    });
});
