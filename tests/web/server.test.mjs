// The local web server (tools/serve_web.py, what ./run.sh --web serves with): compression and
// validation as a user's server gives them, and one clear line or a proper HTTP status for
// each fault.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { gunzipSync } from 'node:zlib';

import { repository, serve, siteDir } from './support.mjs';

const script = path.join(repository, 'tools/serve_web.py');

// A request as a browser makes it; gives the status, the headers and the body's bytes.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({
        status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks),
      }));
    }).on('error', reject);
  });
}

describe('answers', () => {
  let server;
  before(async () => { server = await serve(); });
  after(() => server?.stop());

  test('text and the module go out gzipped with Vary, a content ETag and a charset on text',
    async () => {
      for (const [name, type] of [['index.html', 'text/html; charset=utf-8'],
        ['main.js', 'text/javascript; charset=utf-8'], ['style.css', 'text/css; charset=utf-8'],
        ['manifest.webmanifest', 'application/manifest+json; charset=utf-8'],
        ['calculator.wasm', 'application/wasm']]) {
        const bytes = readFileSync(path.join(siteDir(), name));
        const packed = await get(server.url + name, { 'Accept-Encoding': 'gzip, deflate, br' });
        assert.equal(packed.status, 200, name);
        assert.equal(packed.headers['content-type'], type, name);
        assert.equal(packed.headers['content-encoding'], 'gzip', name);
        assert.equal(packed.headers.vary, 'Accept-Encoding', name);
        assert.ok(packed.body.length < bytes.length, name);
        assert.deepEqual(gunzipSync(packed.body), bytes, name);
        // Without gzip asked for, the same bytes as they are, under another ETag.
        const plain = await get(server.url + name);
        assert.equal(plain.headers['content-encoding'], undefined, name);
        assert.equal(plain.headers.vary, 'Accept-Encoding', name);
        assert.deepEqual(plain.body, bytes, name);
        assert.notEqual(plain.headers.etag, packed.headers.etag, name);
        // Each ETag answers a revalidation of its own form with 304 and no body.
        for (const [answer, encoding] of [[packed, 'gzip'], [plain, 'identity']]) {
          const again = await get(server.url + name,
            { 'Accept-Encoding': encoding, 'If-None-Match': answer.headers.etag });
          assert.equal(again.status, 304, `${name} ${encoding}`);
          assert.equal(again.body.length, 0, `${name} ${encoding}`);
        }
      }
      // A picture, compressed already, goes as it is.
      const icon = await get(`${server.url}icon-192.png`, { 'Accept-Encoding': 'gzip' });
      assert.equal(icon.headers['content-type'], 'image/png');
      assert.equal(icon.headers['content-encoding'], undefined);
      assert.match(icon.headers.etag, /^"[0-9a-f]+"$/);
    });

  test('a NUL in the path is a bad request, a missing file a 404, the folder its page',
    async () => {
      const nul = await get(`${server.url}main%00.js`);
      assert.equal(nul.status, 400);
      assert.equal((await get(`${server.url}nothing.js`)).status, 404);
      const page = await get(server.url);
      assert.equal(page.status, 200);
      assert.deepEqual(page.body, readFileSync(path.join(siteDir(), 'index.html')));
      // The server is still there after the faults.
      assert.equal((await get(`${server.url}main.js`)).status, 200);
    });
});

// A connection to the server on `port` that has had one whole answer, so that the server waits
// on it for the next request, as on a browser's kept-alive connection.
async function keptAlive(port) {
  const socket = net.connect(Number(port), '127.0.0.1');
  socket.write('GET /icon.svg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
  await new Promise((resolve) => {
    let answer = '';
    socket.on('data', (chunk) => {
      answer += chunk;
      if (answer.includes('</svg>')) {
        resolve();
      }
    });
  });
  return socket;
}

// A browser drops kept-alive connections as it likes (a closed tab, a reload): that is no fault
// to report, and the server goes on answering.
test('a connection the browser resets leaves no traceback', async () => {
  const server = await serve(siteDir(), { keepErrors: true });
  try {
    const socket = await keptAlive(new URL(server.url).port);
    socket.resetAndDestroy();
    await new Promise((resolve) => { socket.on('close', resolve); });
    for (let i = 0; i < 3; i += 1) {
      assert.equal((await get(`${server.url}main.js`)).status, 200);
    }
    assert.equal(server.errors(), '');
  } finally {
    server.stop();
  }
});

// Stopped and started again on the same port, as ./run.sh --web is, the server listens at once,
// although the connections of the one before still hold the port (TIME_WAIT, about a minute).
test('started again on the port it was stopped on, it listens at once', async () => {
  const first = await serve();
  const { port } = new URL(first.url);
  // A kept-alive connection, which the server's end closes first as it stops.
  const socket = await keptAlive(port);
  const closed = new Promise((resolve) => { socket.on('close', resolve); });
  socket.on('end', () => socket.end());
  first.stop();
  await closed;
  const again = await serve(siteDir(), { port });
  try {
    assert.equal(new URL(again.url).port, port);
    assert.equal((await get(`${again.url}icon.svg`)).status, 200);
  } finally {
    again.stop();
  }
});

// The server's faults at its start: one line on the standard error, status 1, no traceback.
test('a port in use or out of range and a missing site are said in one line', async () => {
  const taken = net.createServer();
  await new Promise((resolve) => { taken.listen(0, '127.0.0.1', resolve); });
  const busy = String(taken.address().port);
  try {
    for (const [args, message] of [
      [[siteDir(), busy], `Cannot listen on 127.0.0.1:${busy}: Address already in use.`],
      [['--check-port', busy], `Cannot listen on 127.0.0.1:${busy}: Address already in use.`],
      [[siteDir(), '65536'], 'The port must be a number from 0 to 65535, not 65536.'],
      [['--check-port', '-1'], 'The port must be a number from 0 to 65535, not -1.'],
      [[siteDir(), 'http'], 'The port must be a number from 0 to 65535, not \'http\'.'],
      [[path.join(siteDir(), 'missing'), '0'],
        `No web site to serve in ${path.join(siteDir(), 'missing')} (its index.html is ` +
        'missing); build it first.'],
    ]) {
      const run = spawnSync('python3', [script, ...args], { encoding: 'utf8', timeout: 60000 });
      assert.equal(run.status, 1, args.join(' '));
      assert.equal(run.stderr, `${message}\n`, args.join(' '));
      assert.equal(run.stdout, '', args.join(' '));
    }
    const free = spawnSync('python3', [script, '--check-port', '0'], { encoding: 'utf8' });
    assert.equal(free.status, 0);
  } finally {
    taken.close();
  }
});

// The site as built: exactly the page's files, each one reached from the page (its document,
// manifest or scripts), and the service worker keeps that same list with each file's SHA-256.
test('the site holds the page\'s files only, and the worker keeps exactly those', () => {
  const site = siteDir();
  const names = readdirSync(site).sort();
  const worker = readFileSync(path.join(site, 'sw.js'), 'utf8');
  const listed = [...worker.matchAll(/\[["']\.\/([^"']*)["'], ?["']([0-9a-f]{64})["']\]/g)];
  const expected = names.filter((name) => name !== 'sw.js')
    .map((name) => (name === 'index.html' ? '' : name)).sort();
  assert.deepEqual(listed.map(([, name]) => name).sort(), expected);
  for (const [, name, digest] of listed) {
    const bytes = readFileSync(path.join(site, name || 'index.html'));
    assert.equal(createHash('sha256').update(bytes).digest('hex'), digest, name);
  }
  const referring = names.filter((name) => /\.(html|js|webmanifest)$/.test(name))
    .map((name) => readFileSync(path.join(site, name), 'utf8')).join('\n');
  for (const name of names.filter((n) => n !== 'index.html')) {
    assert.ok(referring.includes(name),
      `${name} is in the site, yet nothing of the page refers to it`);
  }
});
