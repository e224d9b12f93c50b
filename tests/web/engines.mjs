// The page driven in the other engines people browse with, each from Debian's packages: Firefox
// ESR over WebDriver BiDi (puppeteer-core) and WebKitGTK's MiniBrowser through WebKitWebDriver
// under an Xvfb of its own (W3C WebDriver over fetch). One small interface over both, so that
// the same test runs in each: keys and pointers are the driver's real input actions, and the
// waits poll what the page shows.
//
// Run as a program (`node engines.mjs ENGINE`), it starts the engine and closes it again, and
// says in one line why when it cannot.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const firefoxPath = () => process.env.GENLESME_FIREFOX ?? '/usr/bin/firefox-esr';
const webkitDriverPath = () => process.env.GENLESME_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
// MiniBrowser is in the library folder of the machine's architecture (x86_64-linux-gnu, ...).
const miniBrowserPath = () => process.env.GENLESME_MINIBROWSER ?? readdirSync('/usr/lib')
  .map((folder) => `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`).find(existsSync) ??
  'MiniBrowser (not found in /usr/lib/*/webkit2gtk-4.1)';

// How long a wait on the page may take before it fails: the machine is shared and slow.
const patience = 60000;

// The keys the tests press, by the names they use (W3C WebDriver's code points; puppeteer
// takes the names themselves).
const webdriverKeys = {
  Alt: '\uE00A', ArrowDown: '\uE015', ArrowUp: '\uE013', Backspace: '\uE003',
  Control: '\uE009', Delete: '\uE017', End: '\uE010', Enter: '\uE007', Escape: '\uE00C',
  Home: '\uE011', Shift: '\uE008', Tab: '\uE004',
};

// Polls `check` until it gives something truthy, and gives that.
async function poll(check, what) {
  const end = Date.now() + patience;
  for (;;) {
    const value = await check();
    if (value) {
      return value;
    }
    if (Date.now() > end) {
      throw new Error(`waited ${patience / 1000} s for ${what}`);
    }
    await new Promise((resolve) => { setTimeout(resolve, 25); });
  }
}

// What both drivers give the tests, on top of the few calls each makes its own way.
function withCommon(driver) {
  return Object.assign(driver, {
    // Waits until `fn(...args)` in the page is truthy; gives its value.
    waitFor(fn, ...args) {
      return poll(() => driver.evaluate(fn, ...args), `${fn}`.slice(0, 120));
    },
    value(id) {
      return driver.evaluate((i) => document.getElementById(i).value, id);
    },
    text(id) {
      return driver.evaluate((i) => document.getElementById(i).textContent, id);
    },
    focused() {
      return driver.evaluate(() => document.activeElement?.id);
    },
    // Waits, after a navigation or a reload, until the page's module has resolved and the parts
    // of the page that come after it are in (the history read, which it marks by being no
    // longer busy), as support.mjs's moduleSettled does in chromium; gives "ready" or "failed".
    async moduleSettled() {
      const settled = await driver.waitFor(() => document.documentElement.dataset.module);
      await driver.waitFor(() => !document.getElementById('History').hasAttribute('aria-busy'));
      return settled;
    },
    // Replaces a field's text from the keyboard: focus, select all, then type (or, for no
    // text, Backspace).
    async typeInto(id, text) {
      await driver.evaluate((i) => document.getElementById(i).focus(), id);
      await driver.press('Control+A');
      await (text === '' ? driver.press('Backspace') : driver.type(text));
    },
  });
}

// Firefox ESR, headless, in a fresh profile of puppeteer's making, removed on close.
async function launchFirefox({ locale, width, height }) {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefoxPath(),
    headless: true,
    protocolTimeout: patience * 2,
    extraPrefsFirefox: {
      'intl.accept_languages': locale,
      'intl.locale.requested': locale,
      // A network that is not there makes these stall; none of them is the page's.
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
    },
  });
  try {
    const page = (await browser.pages())[0] ?? await browser.newPage();
    await page.setViewport({ width, height });
    page.setDefaultTimeout(patience);
    const keyName = (name) => (name.length === 1 ? name.toLowerCase() : name);
    return withCommon({
      name: 'firefox',
      page,
      goto: (url) => page.goto(url, { waitUntil: 'load' }),
      reload: () => page.reload({ waitUntil: 'load' }),
      url: () => page.url(),
      evaluate: (fn, ...args) => page.evaluate(fn, ...args),
      type: (text) => page.keyboard.type(text),
      // A key or a chord such as "Control+A".
      async press(chord) {
        const keys = chord.split('+').map(keyName);
        const key = keys.pop();
        for (const modifier of keys) {
          await page.keyboard.down(modifier);
        }
        await page.keyboard.press(key);
        for (const modifier of keys.reverse()) {
          await page.keyboard.up(modifier);
        }
      },
      click: (selector) => page.click(selector),
      close: () => browser.close(),
    });
  } catch (error) {
    await browser.close();
    throw error;
  }
}

// Starts `program` with `args`, its standard error shown only if it fails to start; gives
// the child.
function start(program, args, options = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, options);
    child.once('error', reject);
    child.once('spawn', () => resolve(child));
  });
}

// An Xvfb of its own, on the display it chose itself (-displayfd), so that runs beside each
// other never race for one; gives the child and its display.
async function startXvfb() {
  const xvfb = await start('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24',
    '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let errors = '';
  xvfb.stderr.on('data', (chunk) => { errors += chunk; });
  const display = await new Promise((resolve, reject) => {
    let seen = '';
    xvfb.stdio[3].on('data', (chunk) => {
      seen += chunk;
      if (seen.includes('\n')) {
        resolve(`:${seen.trim()}`);
      }
    });
    xvfb.once('exit', (status) => reject(new Error(
      `Xvfb ended with ${status}: ${errors.trim().split('\n').pop()}`)));
  });
  xvfb.removeAllListeners('exit');
  return { xvfb, display };
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, each in its own session (an automation
// session keeps nothing from the one before: a fresh profile), under an Xvfb of its own.
async function launchWebKit({ locale, width, height }) {
  const { xvfb, display } = await startXvfb();
  const stops = [() => xvfb.kill()];
  const stopAll = () => stops.reverse().forEach((stop) => stop());
  try {
    // A port of the kernel's choosing would need the driver to say it; a random one in the
    // upper range is retried when taken.
    let base;
    let driver;
    for (let attempt = 0; !base; attempt += 1) {
      const port = 20000 + Math.floor(Math.random() * 30000);
      let driverErrors = '';
      driver = await start(webkitDriverPath(), [`--port=${port}`, '--host=127.0.0.1'], {
        stdio: ['ignore', 'ignore', 'pipe'],
        env: { ...process.env, DISPLAY: display, LANG: `${locale.replace('-', '_')}.UTF-8`,
          LANGUAGE: locale.replace('-', '_') },
      });
      driver.stderr.on('data', (chunk) => { driverErrors += chunk; });
      let ended = null;
      driver.once('exit', (status) => { ended = status; });
      const address = `http://127.0.0.1:${port}`;
      const up = await poll(async () => {
        if (ended !== null) {
          return 'ended';
        }
        try {
          return (await fetch(`${address}/status`)).ok && 'ready';
        } catch {
          return false;
        }
      }, 'WebKitWebDriver to answer');
      if (up === 'ready') {
        base = address;
      } else if (attempt === 3) {
        throw new Error(`WebKitWebDriver ended with ${ended}: ${driverErrors.trim()}`);
      }
    }
    stops.push(() => driver.kill());
    const send = async (method, where, body) => {
      const response = await fetch(`${base}${where}`, {
        method,
        headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const answer = await response.json();
      if (!response.ok) {
        throw new Error(`WebKitWebDriver: ${where.replace(/^\/session\/[^/]+/, '')}: ` +
          `${answer.value?.error}: ${answer.value?.message}`);
      }
      return answer.value;
    };
    const session = await send('POST', '/session', { capabilities: { alwaysMatch: {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowserPath(), args: ['--automation'] },
      timeouts: { script: patience * 2, pageLoad: patience * 2 },
    } } });
    const prefix = `/session/${session.sessionId}`;
    stops.push(() => { send('DELETE', prefix).catch(() => {}); });
    // The window is made as narrow as asked; MiniBrowser's toolbar keeps it wider.
    await send('POST', `${prefix}/window/rect`, { width, height });
    const keyActions = (actions) => send('POST', `${prefix}/actions`,
      { actions: [{ type: 'key', id: 'keyboard', actions }] });
    const evaluate = (fn, ...args) => send('POST', `${prefix}/execute/sync`,
      { script: `return (${fn}).apply(null, arguments);`, args });
    const code = (name) => webdriverKeys[name] ?? name;
    return withCommon({
      name: 'webkit',
      goto: (url) => send('POST', `${prefix}/url`, { url }),
      reload: () => send('POST', `${prefix}/refresh`, {}),
      url: () => send('GET', `${prefix}/url`),
      evaluate,
      type: (text) => keyActions([...text].flatMap((c) => [{ type: 'keyDown', value: c },
        { type: 'keyUp', value: c }])),
      press(chord) {
        const keys = chord.split('+').map((name) => code(name.length === 1
          ? name.toLowerCase() : name));
        return keyActions([...keys.map((value) => ({ type: 'keyDown', value })),
          ...keys.reverse().map((value) => ({ type: 'keyUp', value }))]);
      },
      // A mouse's press and release in the middle of the element, brought into view first.
      async click(selector) {
        const element = await send('POST', `${prefix}/element`,
          { using: 'css selector', value: selector });
        await evaluate((e) => e.scrollIntoView({ block: 'center' }), element);
        await send('POST', `${prefix}/actions`, { actions: [{
          type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
          actions: [{ type: 'pointerMove', origin: element, x: 0, y: 0 },
            { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
        }] });
        await send('DELETE', `${prefix}/actions`);
      },
      close: async () => {
        await send('DELETE', prefix).catch(() => {});
        stops.pop();
        stopAll();
      },
    });
  } catch (error) {
    stopAll();
    throw error;
  }
}

const launchers = { firefox: launchFirefox, webkit: launchWebKit };

// What each engine is called in a failure's line.
export const engineTitles = {
  firefox: `Firefox ESR (${firefoxPath()})`,
  webkit: `WebKitGTK MiniBrowser (${webkitDriverPath()} driving ${miniBrowserPath()})`,
};

// Starts `name`'s browser in a fresh profile with one page of `width` × `height` CSS px (as
// far as the engine's window allows); an engine that cannot start throws an error that names
// it and says why.
export async function launchEngine(name, { locale = 'tr-TR', width = 360, height = 740 } = {}) {
  const launch = launchers[name];
  if (!launch) {
    throw new Error(`no engine "${name}" (${Object.keys(launchers).join(', ')})`);
  }
  try {
    return await launch({ locale, width, height });
  } catch (error) {
    throw new Error(`${engineTitles[name]} cannot start: ` +
      `${String(error.message ?? error).split('\n')[0]}`);
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const name = process.argv[2];
  try {
    const engine = await launchEngine(name);
    await engine.goto('about:blank');
    await engine.close();
  } catch (error) {
    console.error(`web.${name}: ${error.message}`);
    process.exit(1);
  }
}
