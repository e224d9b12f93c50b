// Measures the web page's first result against its floor and against an earlier commit's page,
// all in one run on one server, and prints medians and ratios, each at CPU ×1 and ×4 (CDP
// Emulation.setCPUThrottlingRate), in headless chromium at 360 px with touch in tr-TR:
//   - the sites measured: the page; its floor, the page's own markup and stylesheet with every
//     script taken out and "Hesapla" answered by one inline line that puts the row's result in
//     its field (written from the page's index.html as the run starts, so it follows the page);
//     the earlier commit's page (bench/web/baseline_site.sh builds it) and its floor alike;
//   - the first result, cold (a new profile each time): the first worked row put into the fields
//     as a paste puts it (the text, then an input event) as soon as the document is parsed, and
//     "Hesapla" clicked until the row's result shows; then a second visit in the same profile,
//     with the service worker and the HTTP cache warm. Interleaved: each repeat measures every
//     site at both rates in turn, the sites' order turned and reversed from one round to the
//     next so that none always goes first;
//   - the sizes: each file of the page, each site gzipped, and the files a cold load asks for
//     before its first result (from the page's resource timing, in every cold load at ×1);
//   - the bytes on the wire of a first visit, the service worker's install included, from CDP
//     Network.loadingFinished (encodedDataLength), against the site gzipped;
//   - where the time goes: one Chromium trace of a cold load per site and rate, up to the first
//     result, summed by kind (trace_summary.mjs): script parse and compile, script evaluation,
//     the module graph, WebAssembly's compiling and instantiating, storage, style and layout;
//   - the time per calculation in the browser against the native tool's batch with --explain;
//   - one Lighthouse run's four scores of the page (mobile, its own simulated slow network and
//     CPU), with Debian's chromium. Lighthouse is the benchmark's own package (package.json and
//     its lock file, which run.sh installs with npm ci for "measure"), not one of the tests'.
// Usage: tests/web/run.sh SITE_FOLDER NATIVE_GENLESME_CLI measure [EARLIER_SITE_FOLDER]
//   GENLESME_WEB_REPEATS        how many times each site is measured (default 7)
//   GENLESME_WEB_BASELINE       the earlier commit, its name in the output (run.sh: 8a86009
//                               unless set; empty: none, unless its site is given)
//   GENLESME_WEB_BASELINE_SITE  its built site (run.sh builds it with baseline_site.sh, or
//                               takes EARLIER_SITE_FOLDER)
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
  writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { chromiumPath, launchChromium, nativeCli, repository, runProgram, serve, siteDir,
  workedRows } from '../../tests/web/support.mjs';
import { makeFloor } from './floor_page.mjs';
import { kindNames, otherKind, summariseTrace, traceCategories } from './trace_summary.mjs';

const repeats = Number(process.env.GENLESME_WEB_REPEATS ?? 7);
const rates = [1, 4];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(0)} ms`;
const started = Date.now();

console.log(`load average at the start: ${loadavg().map((l) => l.toFixed(2)).join(', ')}`);

// The row every site is measured with; its radiator is the page's first item, chosen as the
// page opens.
const [firstRow] = workedRows();

// The sites, each copied into a folder of its own under one root that one server serves.
const baselineName = process.env.GENLESME_WEB_BASELINE ?? '';
const baselineSite = process.env.GENLESME_WEB_BASELINE_SITE ?? '';
const sites = [{ key: 'page', label: 'the page', source: siteDir() },
  { key: 'floor', label: 'its floor', floorOf: 'page' }];
if (baselineSite !== '') {
  const [page, floor] = baselineName === '' ? ['the earlier page', 'the earlier page\'s floor']
    : [`${baselineName}'s page`, `${baselineName}'s floor`];
  sites.push({ key: 'base', label: page, source: path.resolve(baselineSite) },
    { key: 'base-floor', label: floor, floorOf: 'base' });
} else if (baselineName !== '') {
  console.log(`${baselineName}'s page: not measured, its site could not be built ` +
    '(baseline_site.sh said why); the page and its floor are measured without it');
} else {
  console.log('no earlier page asked for (GENLESME_WEB_BASELINE is empty): the page and its ' +
    'floor only');
}
const byKey = Object.fromEntries(sites.map((site) => [site.key, site]));
const root = mkdtempSync(path.join(tmpdir(), 'genlesme-measure-'));
for (const site of sites) {
  const source = site.source ?? byKey[site.floorOf].source;
  site.dir = path.join(root, site.key);
  cpSync(source, site.dir, { recursive: true });
  if (site.floorOf) {
    if (!makeFloor(site.dir, firstRow.volume)) {
      console.log(`${site.label}: its service worker names no digest of the page; if it ` +
        'checks one, it will not install, and the second visits go without it');
    }
  }
}
// The root's own page (the server asks for one) leads to the sites.
writeFileSync(path.join(root, 'index.html'), '<!DOCTYPE html><html lang="en"><meta ' +
  `charset="utf-8"><title>Sites</title>${sites.map((site) =>
  `<p><a href="${site.key}/">${site.label}</a></p>`).join('')}</html>`);
// The server and the copies go however the run ends (a failure included).
let server = null;
process.on('exit', () => {
  server?.stop();
  rmSync(root, { recursive: true, force: true });
});
server = await serve(root);
for (const site of sites) {
  site.url = `${server.url}${site.key}/`;
}

// Each site's files (its subfolders' too), their sizes and gzipped sizes, by path in the site.
function siteFiles(dir, under = '') {
  const files = new Map();
  for (const name of readdirSync(path.join(dir, under)).sort()) {
    const relative = under === '' ? name : `${under}/${name}`;
    if (statSync(path.join(dir, relative)).isDirectory()) {
      for (const [inner, sizes] of siteFiles(dir, relative)) {
        files.set(inner, sizes);
      }
    } else {
      const bytes = readFileSync(path.join(dir, relative));
      files.set(relative, { bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
    }
  }
  return files;
}
for (const site of sites) {
  site.files = siteFiles(site.dir);
  site.total = [...site.files.values()].reduce((sum, file) => sum + file.bytes, 0);
  site.gzip = [...site.files.values()].reduce((sum, file) => sum + file.gzip, 0);
}
console.log('the page\'s files:');
for (const [name, { bytes, gzip }] of byKey.page.files) {
  console.log(`  ${name.padEnd(22)} ${String(bytes).padStart(7)} B  gzip ${gzip} B`);
}
console.log(`  total ${byKey.page.total} B, gzipped ${byKey.page.gzip} B`);

// In every document: the fields get the row as soon as it is parsed and "Hesapla" is pressed
// until the row's result shows, when window.firstResult takes the time since the navigation
// began and a user timing mark is set for the trace.
const resultMark = 'genlesme-first-result';
const watchResult = ({ row, mark }) => {
  document.addEventListener('DOMContentLoaded', () => {
    const field = document.getElementById('Edit4');
    if (!field) {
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
        performance.mark(mark);
      } else {
        setTimeout(check, 1);
      }
    };
    check();
  });
};
const watched = { row: firstRow, mark: resultMark };

// Milliseconds from the navigation's start to the first result.
async function timeToResult(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.firstResult !== undefined, null, { polling: 5 });
  return page.evaluate(() => window.firstResult);
}

// Chromium in a fresh profile (360 × 740, touch, tr-TR) with its page and a CDP session on it,
// the CPU slowed `rate` times.
async function throttledBrowser(rate) {
  const browser = await launchChromium();
  const { page } = browser;
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return { browser, page, cdp };
}

// A cold visit to `site` in a fresh profile at a CPU rate, and a second one once its service
// worker is installed: the times to the result, the bytes on the wire of the first visit with
// the worker's install, the files the page asked for before its first result, and whether the
// second visit had a worker.
async function visits(site, rate) {
  const { browser, page, cdp } = await throttledBrowser(rate);
  try {
    await browser.context.addInitScript(watchResult, watched);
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
    const cold = await timeToResult(page, site.url);
    // The files asked for before the result, and the install done: the worker is active once
    // all its files are kept (bounded: a page whose worker never comes is measured without
    // it), and the ends of its requests have reached this side too (polled: this is a
    // benchmark, with a bound).
    const { early, kept } = await page.evaluate(async () => {
      const asked = performance.getEntriesByType('resource')
        .filter((entry) => entry.startTime <= window.firstResult).map((entry) => entry.name);
      if (!navigator.serviceWorker) {
        return { early: asked, kept: 0 };
      }
      const ready = await Promise.race([navigator.serviceWorker.ready,
        new Promise((resolve) => { setTimeout(resolve, 10000); })]);
      const names = await caches.keys();
      const count = ready && names.length > 0 ? (await (await caches.open(names[0])).keys()).length
        : 0;
      return { early: asked, kept: count };
    });
    for (const deadline = Date.now() + 2000; workerLoads < kept && Date.now() < deadline;) {
      await new Promise((resolve) => { setTimeout(resolve, 10); });
    }
    const firstBytes = bytes;
    const second = await timeToResult(page, site.url);
    const paths = early.map((url) => decodeURIComponent(new URL(url).pathname)
      .slice(new URL(site.url).pathname.length));
    return { cold, second, bytes: firstBytes, early: ['index.html', ...paths], worker: kept > 0 };
  } finally {
    await browser.close();
  }
}

// The sites in turn, at both rates, `repeats` times. At each rate the order is turned by one
// site a repeat, so that each goes first in turn, and reversed every other time round, so that
// none always follows the same one; the two rates start with different sites and take turns
// to go first.
const results = Object.fromEntries(sites.map((site) => [site.key,
  Object.fromEntries(rates.map((rate) => [rate, []]))]));
for (let repeat = 0; repeat < repeats; repeat += 1) {
  for (const rate of repeat % 2 === 0 ? rates : [...rates].reverse()) {
    const turn = (repeat + rates.indexOf(rate)) % sites.length;
    const order = [...sites.slice(turn), ...sites.slice(0, turn)];
    if (Math.floor(repeat / sites.length) % 2 === 1) {
      order.reverse();
    }
    for (const site of order) {
      results[site.key][rate].push(await visits(site, rate));
    }
  }
  process.stderr.write(`measured ${repeat + 1} of ${repeats} ` +
    `(${((Date.now() - started) / 1000).toFixed(0)} s)\n`);
}

const figure = (key, rate, kind) => results[key][rate].map((visit) => visit[kind]);
const columns = rates.flatMap((rate) => ['cold', 'second'].map((kind) => ({ rate, kind })))
  .sort((a, b) => (a.kind === b.kind ? a.rate - b.rate : a.kind === 'cold' ? -1 : 1));
const columnName = ({ rate, kind }) => `${kind === 'cold' ? 'cold' : 'second visit'} ×${rate}`;
const labelWidth = Math.max(...sites.map((site) => site.label.length)) + 2;

console.log(`first result, median (min–max) of ${repeats}, interleaved:`);
console.log(`  ${''.padEnd(labelWidth)}${columns.map((c) => columnName(c).padEnd(22)).join('')}`);
for (const site of sites) {
  console.log(`  ${site.label.padEnd(labelWidth)}${columns.map(({ rate, kind }) => {
    const values = figure(site.key, rate, kind);
    return `${ms(median(values))} (${Math.min(...values).toFixed(0)}–${
      Math.max(...values).toFixed(0)})`.padEnd(22);
  }).join('')}`);
  const withoutWorker = rates.reduce((count, rate) =>
    count + results[site.key][rate].filter((visit) => !visit.worker).length, 0);
  if (withoutWorker > 0) {
    console.log(`    (${withoutWorker} of its second visits came without a service worker)`);
  }
}
const ratios = [['page', 'floor']];
if (byKey.base) {
  ratios.push(['page', 'base'], ['base', 'base-floor']);
}
console.log('ratios of the medians:');
console.log(`  ${''.padEnd(labelWidth * 2 + 1)}${columns.map((c) => columnName(c).padEnd(17))
  .join('')}`);
for (const [over, under] of ratios) {
  const label = `${byKey[over].label} / ${byKey[under].label}`;
  console.log(`  ${label.padEnd(labelWidth * 2 + 1)}${columns.map(({ rate, kind }) =>
    (median(figure(over, rate, kind)) / median(figure(under, rate, kind))).toFixed(2)
      .padEnd(17)).join('')}`);
}

// What each site asks for before its first result: the files in every cold load at ×1, gzipped
// (the scripts and all), and those asked for in some loads only.
console.log('sizes, gzipped: the files a cold load asks for before its first result, and the ' +
  'whole site');
for (const site of sites) {
  const loads = results[site.key][1].map((visit) => new Set(visit.early));
  const always = [...loads[0]].filter((name) => loads.every((load) => load.has(name)));
  const sometimes = [...new Set(loads.flatMap((load) => [...load]))]
    .filter((name) => !always.includes(name));
  const gz = (names) => names.reduce((sum, name) => sum + (site.files.get(name)?.gzip ?? 0), 0);
  const scripts = always.filter((name) => /\.m?js$/.test(name));
  const whole = site.floorOf ? '(its folder is its page\'s)'
    : `the site ${site.files.size} files, ${site.gzip} B`;
  console.log(`  ${site.label}: scripts ${gz(scripts)} B (${scripts.length} files), everything ` +
    `${gz(always)} B (${always.length} files); ${whole}`);
  console.log(`    ${always.join(' ')}`);
  if (sometimes.length > 0) {
    console.log(`    in some loads only: ${sometimes.join(' ')}`);
  }
}
console.log('bytes on the wire, a first visit with the worker\'s install (median at ×1) / the ' +
  'site gzipped:');
for (const site of sites.filter((s) => !s.floorOf)) {
  const wire = median(figure(site.key, 1, 'bytes'));
  console.log(`  ${site.label}: ${(wire / site.gzip).toFixed(2)} (${wire} vs ${site.gzip} B)`);
}

// One traced cold load per site and rate, after the timed ones so that tracing slows none of
// them.
async function tracedLoad(site, rate) {
  const { browser, page, cdp } = await throttledBrowser(rate);
  try {
    await browser.context.addInitScript(watchResult, watched);
    const events = [];
    cdp.on('Tracing.dataCollected', ({ value }) => {
      for (const event of value) {
        events.push(event);
      }
    });
    await cdp.send('Tracing.start', { transferMode: 'ReportEvents',
      traceConfig: { includedCategories: traceCategories } });
    await timeToResult(page, site.url);
    const complete = new Promise((resolve) => { cdp.once('Tracing.tracingComplete', resolve); });
    await cdp.send('Tracing.end');
    await complete;
    const { product } = await cdp.send('Browser.getVersion');
    const summary = summariseTrace(events, site.url, resultMark);
    return summary && { ...summary, product };
  } finally {
    await browser.close();
  }
}
const traces = {};
for (const rate of rates) {
  for (const site of rate === 1 ? sites : [...sites].reverse()) {
    traces[`${site.key} ${rate}`] = await tracedLoad(site, rate);
  }
}
const version = Object.values(traces).find(Boolean)?.product ?? 'chromium';
console.log(`where the time goes up to the first result: one traced cold load a site and rate ` +
  `(${version}), ms; each event's own time by kind, on the page's main thread and on its ` +
  'renderer\'s other threads (background parsing and compiling; not the service worker\'s). ' +
  'Tracing slows a load, at ×4 most: its time to the result is not the one timed above');
const cell = (value) => (value === undefined ? '–' : value.toFixed(1)).padStart(9);
const traceColumns = rates.flatMap((rate) => [['main', rate], ['others', rate]]);
for (const site of sites) {
  console.log(`  ${site.label}${''.padEnd(42 - site.label.length)}` +
    `${traceColumns.map(([where, rate]) => `${where === 'main' ? 'main' : 'other'} ×${rate}`
      .padStart(9)).join(' ')}`);
  const rows = [['to the result', (t) => [t.wall, undefined]],
    ['busy', (t) => [t.mainBusy, t.othersBusy]],
    ...kindNames.map((kind) => [`  ${kind}`, (t) => [t.main[kind], t.others[kind]]])];
  for (const [label, pick] of rows) {
    console.log(`    ${label.padEnd(40)}${rates.map((rate) => {
      const trace = traces[`${site.key} ${rate}`];
      return trace ? pick(trace).map(cell).join(' ') : `${cell()} ${cell()}`;
    }).join(' ')}`);
  }
  if (rates.some((rate) => !traces[`${site.key} ${rate}`])) {
    console.log('    (a trace without the page\'s navigation or its first result is left out)');
  }
}
// Which events each kind found, over every trace (main thread), the longest first: what this
// chromium shows, and so what the table above can and cannot tell.
console.log('the events found, main thread, all traces (own ms, how many):');
const found = new Map(kindNames.map((kind) => [kind, new Map()]));
for (const trace of Object.values(traces).filter(Boolean)) {
  for (const [key, { kind, ms: time, count }] of trace.names) {
    const [where, , name] = key.split('\t');
    if (where === 'main') {
      const named = found.get(kind).get(name) ?? { time: 0, count: 0 };
      named.time += time;
      named.count += count;
      found.get(kind).set(name, named);
    }
  }
}
for (const [kind, names] of found) {
  const longest = [...names].sort((a, b) => b[1].time - a[1].time)
    .slice(0, kind === otherKind ? 8 : 6);
  console.log(`  ${kind}: ${longest.length === 0 ? 'none in these traces'
    : longest.map(([name, { time, count }]) => `${name} ${time.toFixed(1)} (${count})`)
      .join(', ')}${names.size > longest.length ? ', …' : ''}`);
}

// Per call: the cross check's rows with the "," separator that the page can take (digits for
// the radiator), in the browser and through the native tool's batch with --explain.
const calculatorScript = path.join(byKey.page.dir, 'calculator.js');
if (!existsSync(calculatorScript)) {
  console.log('per calculation: not measured (the site has no calculator.js to load the module ' +
    'with)');
} else {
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
      await page.goto(byKey.page.url);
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
    const { lhr } = await lighthouse(byKey.page.url, { port: chrome.port, output: 'json' });
    const scores = ['performance', 'accessibility', 'best-practices', 'seo']
      .map((id) => `${id} ${Math.round(lhr.categories[id].score * 100)}`);
    console.log(`Lighthouse ${lhr.lighthouseVersion}, mobile: ${scores.join(', ')}`);
  } finally {
    await chrome.kill();
  }
}
server.stop();
console.log(`load average at the end: ${loadavg().map((l) => l.toFixed(2)).join(', ')}; ` +
  `${((Date.now() - started) / 1000).toFixed(0)} s in all`);
