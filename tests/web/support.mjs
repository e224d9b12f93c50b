// What the web tests and the web benchmark share: where the site and the native tool are, the
// WebAssembly module loaded in node, the site served on 127.0.0.1 and Debian's chromium.
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { stampServiceWorker as stampWorker } from '../../tools/web/service_worker.mjs';

export const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

function required(name) {
  const value = process.env[name];
  if (!value) {
    throw new Error(`${name} is not set (tests/web/run.sh sets it)`);
  }
  return path.resolve(value);
}

// The built site (the build's wasm/web/site) and the native command-line tool.
export const siteDir = () => required('GENLESME_WEB_SITE');
export const nativeCli = () => required('GENLESME_CLI');

// The module as the page gets it. Its glue is built for the browser only, so node hands it the
// .wasm bytes instead of letting it fetch them.
export async function loadCalculator(site = siteDir()) {
  const { default: createCalculator } = await import(
    pathToFileURL(path.join(site, 'calculator.js')).href);
  return createCalculator({ wasmBinary: readFileSync(path.join(site, 'calculator.wasm')) });
}

// The tests' module: the page's calls and those only the tests make, built beside the site
// rather than into it (web/CMakeLists.txt); and its plain calls.
export const testModuleFile = (site = siteDir()) =>
  path.join(site, '..', 'test-only', 'calculator.wasm');
export async function loadTestCalls(site = siteDir()) {
  const { moduleCalls } = await import(pathToFileURL(path.join(site, 'calculator.js')).href);
  return moduleCalls(readFileSync(testModuleFile(site)));
}

// Runs a program with `input` on its standard input; gives its output bytes and exit status
// (its diagnostics are not wanted).
export function runProgram(program, args, input) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { stdio: ['pipe', 'pipe', 'ignore'] });
    const chunks = [];
    child.stdout.on('data', (chunk) => chunks.push(chunk));
    child.on('error', reject);
    child.on('close', (status) => resolve({ output: Buffer.concat(chunks), status }));
    child.stdin.end(input);
  });
}

// A copy of the site in a temporary folder, to be served and changed as a rebuild or a broken
// deployment would change it: its folder, and a function that removes it.
export function copySite(site = siteDir()) {
  const dir = mkdtempSync(path.join(tmpdir(), 'genlesme-site-'));
  cpSync(site, dir, { recursive: true });
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// Serves `site` with tools/serve_web.py (what ./run.sh --web uses) on `port` of 127.0.0.1 (a
// free one unless given); gives its address and a function that stops it. Its standard error
// shows as it comes, or with `keepErrors` is kept for `errors()` to give.
export function serve(site = siteDir(), { keepErrors = false, port = '0' } = {}) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(repository, 'tools/serve_web.py'), site, port],
      { stdio: ['ignore', 'pipe', keepErrors ? 'pipe' : 'inherit'] });
    let errors = '';
    server.stderr?.on('data', (chunk) => { errors += chunk; });
    let seen = '';
    server.on('error', reject);
    server.on('exit', (status) => reject(new Error(`the web server ended with ${status}`)));
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const address = seen.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (address) {
        server.removeAllListeners('exit');
        resolve({ url: address[0], stop: () => server.kill(), errors: () => errors });
      }
    });
  });
}

// The worked rows of tests/common/worked_rows.tsv, which every layer's tests and the benchmarks
// read: capacity, height, storeys, radiator item and the result field's text, tab-separated;
// # begins a note.
export function workedRows() {
  const source = readFileSync(path.join(repository, 'tests/common/worked_rows.tsv'), 'utf8');
  return source.split('\n').filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const [capacity, height, storeys, radiator, volume] = line.split('\t');
    return { capacity, height, storeys, radiator: Number(radiator), volume };
  });
}

// The worked tank rows of tests/common/tank_rows.tsv, which the core's, the tool's and the
// module's tests read (the file says what each field holds); "-" is an option not given or a
// value that is not there.
export function tankRows() {
  const source = readFileSync(path.join(repository, 'tests/common/tank_rows.tsv'), 'utf8');
  const names = ['capacity', 'height', 'storeys', 'radiator', 'staticHeight', 'margin', 'sizes',
    'standard', 'volume', 'tank', 'precharge', 'expansion', 'vessel', 'vesselTank'];
  return source.split('\n').filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const fields = line.split('\t');
    if (fields.length !== names.length) {
      throw new Error(`tank_rows.tsv: not ${names.length} fields: ${line}`);
    }
    return Object.fromEntries(names.map((name, i) => [name, fields[i]]));
  });
}

const require = createRequire(import.meta.url);
export const axeSource = () => readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// Where Debian's chromium is (GENLESME_CHROMIUM names another).
export const chromiumPath = () => process.env.GENLESME_CHROMIUM ?? '/usr/bin/chromium';

// Debian's chromium, headless, through Playwright. As root it needs --no-sandbox; the other
// switches keep it from reaching out to a network that is not there, which otherwise makes it
// stall. A fresh profile each time, removed on close, unless a `profile` folder is given (to
// start the browser again on what it kept), which is then the caller's to remove. The
// language is Turkish unless asked. Gives the browser's context, its one page and a function
// that closes it.
export async function launchChromium(locale = 'tr-TR', { profile: given = null,
  width = 360 } = {}) {
  const { chromium } = await import('playwright-core');
  const profile = given ?? await mkdtemp(path.join(tmpdir(), 'genlesme-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    locale,
    viewport: { width, height: 740 },
    hasTouch: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--lang=${locale}`],
  });
  return {
    context,
    page: context.pages()[0] ?? await context.newPage(),
    close: async () => {
      await context.close();
      if (given === null) {
        await rm(profile, { recursive: true, force: true });
      }
    },
  };
}

// Waits, after a navigation or a reload, until the page's module has resolved and the parts of
// the page that come after it are in (the history read, which it marks by being no longer
// busy); gives "ready", or "failed" where the module could not be had. The page marks it on its
// root element.
export async function moduleSettled(page) {
  await page.waitForSelector('html[data-module]', { state: 'attached' });
  await historyRead(page);
  return page.getAttribute('html', 'data-module');
}

// Waits until the page has read the history from the device (after its first result).
export const historyRead = (page) =>
  page.waitForSelector('#History:not([aria-busy])', { state: 'attached' });

// Replaces a field's text the way a user does it from the keyboard: select all, then type (or,
// for no text, Backspace).
export async function typeInto(page, id, text) {
  await page.focus(`#${id}`);
  await page.keyboard.press('Control+A');
  if (text === '') {
    await page.keyboard.press('Backspace');
  } else {
    await page.keyboard.type(text);
  }
}

// The error dialog's message once "Hesapla" has opened it: the calculation runs after the
// click's event, when the module is there, so the dialog is waited for rather than read at once.
export async function errorMessage(page) {
  await page.waitForFunction(() => document.getElementById('ErrorDialog').open);
  return page.textContent('#ErrorText');
}

// A next build of the site, in a temporary copy (as copySite gives it): the same files with its
// two scripts changed, each marking on the page that it ran (data-main-build and
// data-calculator-build on the root element, "2"), and its service worker stamped anew by the
// build's own script.
export function makeNextBuild(site = siteDir()) {
  const next = copySite(site);
  const folder = next.dir;
  const mark = (name, line) => writeFileSync(path.join(folder, name),
    `${readFileSync(path.join(folder, name), 'utf8')}\n${line}\n`);
  mark('main.js', "document.documentElement.dataset.mainBuild = '2';");
  mark('calculator.js', "document.documentElement.dataset.calculatorBuild = '2';");
  stampServiceWorker(folder);
  return next;
}

// Writes a changed site's service worker anew with the build's own code, for the files that
// are in the folder now.
export const stampServiceWorker = (folder) => stampWorker(folder);
