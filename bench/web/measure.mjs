// Measures the web page against baselines taken in the same run, and prints ratios, each at
// CPU ×1 and ×4 (CDP Emulation.setCPUThrottlingRate):
//   - the size of each file of the site, and the whole site gzipped;
//   - the first result, cold (a new profile): the first worked row set into the fields as soon
//     as the document is parsed, "Hesapla" clicked until the row's result shows, against a bare
//     page (<p>0 lt</p>) served alike reaching DOMContentLoaded;
//   - the same on a second visit (the service worker's), against the bare page's second visit;
//   - for scale, both for a site whose page is the page's own markup and stylesheet without its
//     scripts;
//   - the bytes on the wire of a first visit, the service worker's install included, from CDP
//     Network.loadingFinished (encodedDataLength), against the site gzipped;
//   - the time per calculation in the browser (the result and its working) against the native
//     tool's time per batch row with --explain (the same work);
//   - one Lighthouse run's four scores (mobile, its own simulated slow network and CPU), with
//     Debian's chromium. Lighthouse is the benchmark's own package (bench/web/package.json and
//     its lock file, which run.sh installs with npm ci for "measure"), not one of the tests'.
// The page and the bare page are measured in turn, a fresh profile each time; medians shown.
// Usage: tests/web/run.sh SITE_FOLDER NATIVE_GENLESME_CLI measure
//   GENLESME_WEB_REPEATS  how many times each is measured (default 7)
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { chromiumPath, copySite, launchChromium, nativeCli, repository, runProgram, serve,
  siteDir, stampServiceWorker, workedRows } from '../../tests/web/support.mjs';

const repeats = Number(process.env.GENLESME_WEB_REPEATS ?? 7);
const rates = [1, 4];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(0)} ms`;

console.log(`load average at the start: ${loadavg().map((l) => l.toFixed(2)).join(', ')}`);

// Sizes.
const site = siteDir();
let total = 0;
let gzipped = 0;
console.log('site files:');
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(path.join(site, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  gzipped += packed;
  console.log(`  ${name.padEnd(22)} ${String(bytes.length).padStart(7)} B  gzip ${packed} B`);
}
console.log(`  total ${total} B, gzipped ${gzipped} B`);

// A copy of the site with a bare page beside it, served from the same server.
const served = copySite(site);
writeFileSync(path.join(served.dir, 'bare.html'),
  '<!DOCTYPE html><html lang="tr"><meta charset="utf-8"><title>0</title><p>0 lt</p></html>');
const server = await serve(served.dir);

// In every document: the page gets the first worked row as soon as it is parsed and "Hesapla"
// pressed until the row's result shows; the bare page's DOMContentLoaded stands for its result.
// The row's radiator is the page's first item, chosen as the page opens.
const [firstRow] = workedRows();
const watchResult = (row) => {
  document.addEventListener('DOMContentLoaded', () => {
    const field = document.getElementById('Edit4');
    if (!field) {
      window.firstResult = performance.now();
      return;
    }
    for (const [id, text] of [['Edit1', row.capacity], ['Edit2', row.height],
      ['Edit3', row.storeys]]) {
      // As a paste or an autofill puts it in: the text, then the input event.
      const input = document.getElementById(id);
      input.value = text;
      input.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste' }));
    }
    // The field is read right after each click: a click that the page answers within its own
    // event shows the result then, and a timer's wait (another task may hold it up by tens of
    // milliseconds) would be counted against the page.
    const check = () => {
      document.getElementById('Button1').click();
      if (field.value === row.volume) {
        window.firstResult = performance.now();
      } else {
        setTimeout(check, 1);
      }
    };
    check();
  });
};

// The floor under the page's first result: a site whose page is the page's markup and
// stylesheet alone, every script taken out (the module's compiling, the page's modules, the
// caret's placing) and "Hesapla" answered with the row's result by one line, kept offline by the
// same service worker. What the page takes beyond this is its scripts' and the module's share.
const floorSite = copySite(site);
const floorPage = readFileSync(path.join(floorSite.dir, 'index.html'), 'utf8')
  .replace(/<script\b[^>]*>[\s\S]*?<\/script>\n?/g, '')
  .replace(/<link rel="(?:preload|modulepreload)"[^>]*>\n?/g, '')
  .replace('</body>', `<script>
document.getElementById('Button1').addEventListener('click', () => {
  document.getElementById('Edit4').value = ${JSON.stringify(firstRow.volume)};
});
window.addEventListener('load', () => navigator.serviceWorker?.register('sw.js'));
</script>
</body>`);
writeFileSync(path.join(floorSite.dir, 'index.html'), floorPage);
stampServiceWorker(floorSite.dir);
const floorServer = await serve(floorSite.dir);

// Milliseconds from the navigation's start to the first result.
async function timeToResult(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.firstResult !== undefined, null, { polling: 5 });
  return page.evaluate(() => window.firstResult);
}

// Chromium in a fresh profile with its page and a CDP session on it, the CPU slowed `rate`
// times.
async function throttledBrowser(rate) {
  const browser = await launchChromium();
  const { page } = browser;
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return { browser, page, cdp };
}

// One visit and a second one in a fresh profile at a CPU rate, to `site` (the page's server
// unless told): the times to the result and, for the page, the bytes on the wire of the first
// visit with the service worker's install.
async function visits(pagePath, rate, site = server) {
  const { browser, page, cdp } = await throttledBrowser(rate);
  try {
    await browser.context.addInitScript(watchResult, firstRow);
    // The bytes of the page's requests, and of its workers' (the service worker, attached as
    // it starts; it may have ended before it is asked).
    let bytes = 0;
    let workerLoads = 0;
    const serviceWorkers = new Set();
    cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    cdp.on('Target.attachedToTarget', async ({ sessionId, targetInfo }) => {
      if (targetInfo.type === 'service_worker') {
        serviceWorkers.add(sessionId);
      }
      const send = (id, method) => cdp.send('Target.sendMessageToTarget',
        { sessionId, message: JSON.stringify({ id, method }) });
      try {
        await send(1, 'Network.enable');
        await send(2, 'Runtime.runIfWaitingForDebugger');
      } catch {
        // The worker has ended already.
      }
    });
    cdp.on('Target.receivedMessageFromTarget', ({ sessionId, message }) => {
      const { method, params } = JSON.parse(message);
      if (method === 'Network.loadingFinished') {
        bytes += params.encodedDataLength;
        workerLoads += serviceWorkers.has(sessionId) ? 1 : 0;
      }
    });
    await cdp.send('Network.enable');
    await cdp.send('Target.setAutoAttach',
      { autoAttach: true, waitForDebuggerOnStart: true, flatten: false });
    const url = site.url + pagePath;
    const cold = await timeToResult(page, url);
    // The install done: the worker is active once all its files are kept, and the ends of
    // its requests have reached this side too (polled: this is a benchmark, with a bound).
    const kept = await page.evaluate(async () => {
      if (!document.getElementById('Edit4') || !navigator.serviceWorker) {
        return 0;
      }
      await navigator.serviceWorker.ready;
      return (await (await caches.open((await caches.keys())[0])).keys()).length;
    });
    for (const deadline = Date.now() + 2000; workerLoads < kept && Date.now() < deadline;) {
      await new Promise((resolve) => { setTimeout(resolve, 10); });
    }
    const firstBytes = bytes;
    const second = await timeToResult(page, url);
    return { cold, second, bytes: firstBytes };
  } finally {
    await browser.close();
  }
}

const results = {};
for (const rate of rates) {
  const runs = { bare: [], page: [], floor: [] };
  for (let i = 0; i < repeats; i += 1) {
    runs.bare.push(await visits('bare.html', rate));
    runs.page.push(await visits('', rate));
    runs.floor.push(await visits('', rate, floorServer));
  }
  results[rate] = runs;
}
const pick = (runs, key) => median(runs.map((run) => run[key]));

console.log(`first result, median of ${repeats}:`);
for (const [kind, label] of [['cold', 'cold / the bare page\'s DOMContentLoaded'],
  ['second', 'second visit / the bare page\'s second visit']]) {
  for (const rate of rates) {
    const page = pick(results[rate].page, kind);
    const bare = pick(results[rate].bare, kind);
    console.log(`  ${label}, CPU ×${rate}: ${(page / bare).toFixed(2)} ` +
      `(${ms(page)} vs ${ms(bare)})`);
  }
}
for (const [kind, label] of [['cold', 'cold / the bare page\'s DOMContentLoaded'],
  ['second', 'second visit / the bare page\'s second visit']]) {
  for (const rate of rates) {
    const floor = pick(results[rate].floor, kind);
    const bare = pick(results[rate].bare, kind);
    console.log(`  for scale, the page's markup and stylesheet without its scripts, ${label}, ` +
      `CPU ×${rate}: ${(floor / bare).toFixed(2)} (${ms(floor)} vs ${ms(bare)})`);
  }
}
const wire = pick(results[1].page, 'bytes');
console.log(`bytes on the wire, first visit with the worker's install / the site gzipped: ` +
  `${(wire / gzipped).toFixed(2)} (${wire} vs ${gzipped} B)`);

// Per call: the cross check's rows with the "," separator that the page can take (digits for
// the radiator), in the browser and through the native tool's batch with --explain.
const rowsText = execFileSync('python3', [path.join(repository, 'tools/gen_check_rows.py'),
  '1015', '20000', ','], { maxBuffer: 1 << 28 }).toString('utf8');
const rows = rowsText.split('\n').map((line) => line.replace(/\r$/, '').split('\t'))
  .filter((f) => f.length === 4 && (f[3] === '0' || f[3] === '1') && f.join('').length < 4096);
const batch = `${rows.map((f) => f.join('\t')).join('\n')}\n`;

// The tool's start and end, timed on an empty batch, are taken off its time.
const timeBatch = async (input) => {
  const start = process.hrtime.bigint();
  await runProgram(nativeCli(), ['--batch', '--explain', '--separator', ','], input);
  return Number(process.hrtime.bigint() - start) / 1e6;
};
const nativeTimes = [];
for (let i = 0; i < repeats; i += 1) {
  const empty = await timeBatch('');
  nativeTimes.push((await timeBatch(batch) - empty) / rows.length);
}
const nativePerRow = median(nativeTimes);

console.log(`per calculation over ${rows.length} rows, median of ${repeats}, against the ` +
  `native batch with --explain (${(nativePerRow * 1000).toFixed(2)} µs a row, less its start):`);
for (const rate of rates) {
  const { browser, page } = await throttledBrowser(rate);
  try {
    await page.goto(server.url);
    const perCall = median(await page.evaluate(async ({ rows: all, repeat }) => {
      const { default: create } = await import('./calculator.js');
      const module = await create();
      const times = [];
      for (let r = 0; r < repeat; r += 1) {
        const start = performance.now();
        for (const [capacity, height, storeys, radiator] of all) {
          module.calculate(capacity, height, storeys, Number(radiator), ',');
        }
        times.push((performance.now() - start) / all.length);
      }
      return times;
    }, { rows, repeat: repeats }));
    console.log(`  CPU ×${rate}: ${(perCall / nativePerRow).toFixed(2)} ` +
      `(${(perCall * 1000).toFixed(2)} µs a call)`);
  } finally {
    await browser.close();
  }
}

// Lighthouse, where it is installed: one mobile run of the page.
let lighthouse = null;
try {
  ({ default: lighthouse } = await import('lighthouse'));
} catch {
  console.log('Lighthouse: not installed (npm ci in bench/web), not run');
}
if (lighthouse) {
  const { launch } = await import('chrome-launcher');
  const chrome = await launch({ chromePath: chromiumPath(),
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'] });
  try {
    const { lhr } = await lighthouse(server.url, { port: chrome.port, output: 'json' });
    const scores = ['performance', 'accessibility', 'best-practices', 'seo']
      .map((id) => `${id} ${Math.round(lhr.categories[id].score * 100)}`);
    console.log(`Lighthouse ${lhr.lighthouseVersion}, mobile: ${scores.join(', ')}`);
  } finally {
    await chrome.kill();
  }
}
server.stop();
served.remove();
floorServer.stop();
floorSite.remove();
console.log(`load average at the end: ${loadavg().map((l) => l.toFixed(2)).join(', ')}`);
