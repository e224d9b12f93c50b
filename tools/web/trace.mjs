// Where a cold load of the page spends its time: Debian's chromium (fresh profile, 360 px,
// touch, tr-TR) traced through CDP while it opens the site, the fields are filled as a paste
// fills them (the value, then an input event) as soon as they are there, and "Hesapla" is
// pressed; then until the page's later parts are in (the history read). Prints, per site, the
// median of each figure over the runs: the first result's time, and the renderer's main thread
// time in script parse and compile, module evaluation, WebAssembly compilation and
// instantiation, style and layout, and the time from the first module request to main.js's
// evaluation (the module graph). Uses tests/web's packages (playwright-core).
//
// Usage: node tools/web/trace.mjs [--cpu N] [--runs N] SITE... (sites traced in turn, run by run)
import { createRequire } from 'node:module';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', '..', 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');
const { serve } = await import('../../tests/web/support.mjs');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at < 0 ? fallback : Number(args.splice(at, 2)[1]);
};
const cpu = option('--cpu', 1);
const runs = option('--runs', 5);
const sites = args.map((site) => path.resolve(site));

// The trace's events of the page's renderer, by name, in milliseconds: on its main thread,
// and (compilation the browser does while the files stream) on its other threads.
const GROUPS = {
  'script compile': ['v8.compile', 'v8.compileModule', 'V8.CompileCode'],
  'script compile, off the main thread': ['BackgroundCompileTask::Run'],
  'module evaluation': ['v8.evaluateModule', 'EvaluateScript'],
  'callbacks (events, idle, promises)': ['FunctionCall', 'V8.RunMicrotasks', 'RunMicrotasks'],
  'wasm compile': ['wasm.CompileLazy', 'v8.wasm.compileConsume', 'wasm.FinishStreaming',
    'wasm.OnBytesReceived', 'wasm.SyncCompile'],
  'wasm compile, off the main thread': ['wasm.BaselineFinished', 'wasm.ExecuteCompilationUnits',
    'wasm.CompileFunctions'],
  'wasm instantiate': ['wasm.AsyncInstantiate', 'wasm.SyncInstantiate'],
  'style': ['UpdateLayoutTree', 'ParseAuthorStyleSheet'],
  'layout': ['Layout'],
  'html parse': ['ParseHTML'],
};
const OFF_MAIN = new Set(['script compile, off the main thread',
  'wasm compile, off the main thread']);

async function traceOnce(url) {
  const profile = await mkdtemp(path.join(tmpdir(), 'genlesme-trace-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.GENLESME_CHROMIUM ?? '/usr/bin/chromium',
    headless: true, locale: 'tr-TR', viewport: { width: 360, height: 740 }, hasTouch: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--lang=tr-TR'],
  });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    const events = [];
    cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
    const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
    await cdp.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: {
      includedCategories: ['devtools.timeline', 'v8', 'v8.execute', 'v8.wasm', 'loading',
        'disabled-by-default-devtools.timeline'],
    } });
    // The fields filled and "Hesapla" pressed as soon as they are parsed; the first result's
    // time, then the history's entry. (The driver's own scripts are left out of the figures:
    // they are not the site's.)
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForSelector('#Button1', { state: 'attached' });
    const firstResult = await page.evaluate(async () => {
      const $ = (id) => document.getElementById(id);
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      for (const [id, text] of [['Edit1', '100'], ['Edit2', '3'], ['Edit3', '5']]) {
        $(id).value = text;
        $(id).dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste' }));
      }
      $('Button1').click();
      while ($('Edit4').value === '0') {
        await frame();
      }
      return performance.now();
    });
    await page.waitForSelector('#History:not([aria-busy]) #HistoryList li', { state: 'attached' });
    await cdp.send('Tracing.end');
    await complete;
    if (process.env.GENLESME_TRACE_FILE) {
      const { writeFileSync } = await import('node:fs');
      writeFileSync(process.env.GENLESME_TRACE_FILE, JSON.stringify({ traceEvents: events }));
    }
    return { 'first result': firstResult, ...figures(events, url) };
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
}

function figures(events, origin) {
  // The page's renderer: the process that parsed the site's document.
  const parse = events.find((event) => event.name === 'ParseHTML' &&
    (event.args?.beginData?.url ?? '').startsWith(origin));
  const renderer = events.filter((event) => event.pid === parse.pid);
  const url = (event) => event.args?.data?.url ?? event.args?.fileName ?? '';
  const sums = Object.fromEntries(Object.keys(GROUPS).map((group) => [group, 0]));
  const open = new Map();
  for (const event of renderer) {
    const group = Object.keys(GROUPS).find((name) => GROUPS[name].includes(event.name));
    if (group === undefined || (OFF_MAIN.has(group) !== (event.tid !== parse.tid)) ||
      (url(event) !== '' && !url(event).startsWith(origin))) {
      continue;
    }
    if (event.ph === 'X') {
      sums[group] += (event.dur ?? 0) / 1000;
    } else if (event.ph === 'B') {
      open.set(event.name, event.ts);
    } else if (event.ph === 'E' && open.has(event.name)) {
      sums[group] += (event.ts - open.get(event.name)) / 1000;
      open.delete(event.name);
    }
  }
  // The module graph: from the request of the first module to the start of main.js's
  // evaluation.
  const requests = events.filter((event) => event.name === 'ResourceSendRequest' &&
    url(event).startsWith(origin) && /\.js$/.test(url(event)));
  const mainCompiled = renderer.find((event) => event.name === 'v8.compileModule' &&
    url(event) === `${origin}main.js`);
  const mainEvaluated = renderer.find((event) => event.name === 'v8.evaluateModule' &&
    event.tid === parse.tid && event.ts > (mainCompiled?.ts ?? Infinity));
  const start = Math.min(...requests.map((event) => event.ts));
  sums['module graph'] = mainEvaluated ? (mainEvaluated.ts - start) / 1000 : NaN;
  return sums;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const servers = await Promise.all(sites.map((site) => serve(site)));
try {
  const results = sites.map(() => []);
  for (let run = 0; run < runs; run += 1) {
    for (const [i, server] of servers.entries()) {
      results[i].push(await traceOnce(server.url));
    }
  }
  console.log(`CPU ×${cpu}, medians of ${runs} cold loads, ms`);
  const names = Object.keys(results[0][0]);
  console.log(['figure', ...sites.map((site) => path.basename(path.dirname(site)) + '/' +
    path.basename(site))].join('\t'));
  for (const name of names) {
    console.log([name, ...results.map((runsOf) =>
      median(runsOf.map((one) => one[name])).toFixed(1))].join('\t'));
  }
} finally {
  for (const server of servers) {
    server.stop();
  }
}
