// Measures the web page against baselines taken in the same run, and prints ratios:
//   - the size of each file of the site, and the whole site gzipped;
//   - the time from navigation to the first result, cold (a new profile) and cached (the
//     service worker's second visit), against a bare page served alike;
//   - the time per calculation in the browser against the native tool's time per batch row.
// Usage: tests/web/run.sh SITE_FOLDER NATIVE_GENLESME_CLI measure
//   GENLESME_WEB_REPEATS  how many times each is measured (default 5; the medians are shown)
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from
  'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchChromium, nativeCli, repository, runProgram, serve, siteDir } from
  '../../tests/web/support.mjs';

const repeats = Number(process.env.GENLESME_WEB_REPEATS ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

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
const served = mkdtempSync(path.join(tmpdir(), 'genlesme-site-'));
cpSync(site, served, { recursive: true });
writeFileSync(path.join(served, 'bare.html'),
  '<!DOCTYPE html><html lang="tr"><meta charset="utf-8"><title>0</title><p>0 lt</p></html>');
const server = await serve(served);

// Milliseconds from the navigation's start to the first result: for the page, "Hesapla" is
// pressed as soon as its document is parsed and the result field is watched; for the bare page
// its load event stands for the result.
async function timeToResult(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  return page.evaluate(() => window.firstResult ?? performance.now());
}
const watchResult = () => {
  document.addEventListener('DOMContentLoaded', () => {
    const field = document.getElementById('Edit4');
    if (!field) {
      return;
    }
    document.getElementById('Button1').click();
    const check = () => {
      if (field.value.endsWith(' lt')) {
        window.firstResult = performance.now();
      } else {
        setTimeout(check, 1);
      }
    };
    check();
  });
};

async function loads(pagePath) {
  const cold = [];
  const cached = [];
  for (let i = 0; i < repeats; i += 1) {
    const browser = await launchChromium();
    try {
      await browser.context.addInitScript(watchResult);
      const page = browser.context.pages()[0] ?? await browser.context.newPage();
      const url = server.url + pagePath;
      cold.push(await timeToResult(page, url));
      await page.evaluate(async () => {
        if (navigator.serviceWorker && document.getElementById('Edit4')) {
          await navigator.serviceWorker.ready;
        }
      });
      await page.waitForFunction(() => window.firstResult !== undefined ||
        !document.getElementById('Edit4'));
      cached.push(await timeToResult(page, url));
    } finally {
      await browser.close();
    }
  }
  return { cold: median(cold), cached: median(cached) };
}

const bare = await loads('bare.html');
const pageTimes = await loads('');
console.log(`first result, median of ${repeats}:`);
for (const kind of ['cold', 'cached']) {
  console.log(`  ${kind.padEnd(6)} page ${pageTimes[kind].toFixed(1)} ms, bare page ` +
    `${bare[kind].toFixed(1)} ms: ratio ${(pageTimes[kind] / bare[kind]).toFixed(2)}`);
}

// Per call: the cross check's rows with the "," separator that the page can take (digits for
// the radiator), in the browser and through the native tool's batch.
const rowsText = execFileSync('python3', [path.join(repository, 'tools/gen_check_rows.py'),
  '1015', '20000', ','], { maxBuffer: 1 << 28 }).toString('utf8');
const rows = rowsText.split('\n').map((line) => line.replace(/\r$/, '').split('\t'))
  .filter((f) => f.length === 4 && (f[3] === '0' || f[3] === '1') && f.join('').length < 4096);
const batch = `${rows.map((f) => f.join('\t')).join('\n')}\n`;

// The tool's start and end, timed on an empty batch, are taken off its time.
const timeBatch = async (input) => {
  const start = process.hrtime.bigint();
  await runProgram(nativeCli(), ['--batch', '--separator', ','], input);
  return Number(process.hrtime.bigint() - start) / 1e6;
};
const nativeTimes = [];
for (let i = 0; i < repeats; i += 1) {
  const empty = await timeBatch('');
  nativeTimes.push((await timeBatch(batch) - empty) / rows.length);
}

const browser = await launchChromium();
let browserPerCall;
try {
  const page = browser.context.pages()[0] ?? await browser.context.newPage();
  await page.goto(server.url);
  browserPerCall = await page.evaluate(async ({ rows: all, repeat }) => {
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
    return times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
  }, { rows, repeat: repeats });
} finally {
  await browser.close();
  server.stop();
  rmSync(served, { recursive: true, force: true });
}
const nativePerRow = median(nativeTimes);
console.log(`per calculation over ${rows.length} rows, median of ${repeats}:`);
console.log(`  browser ${(browserPerCall * 1000).toFixed(2)} µs, native batch ` +
  `${(nativePerRow * 1000).toFixed(2)} µs per row (less its start): ratio ` +
  `${(browserPerCall / nativePerRow).toFixed(2)}`);
