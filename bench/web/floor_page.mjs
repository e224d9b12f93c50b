// The floor under a page's first result: the page's own markup and stylesheet with every script
// taken out, and "Hesapla" answered by one inline line, so that what the page takes beyond it
// is its scripts' and its module's share. Written from the page's index.html each time, so that
// it follows the page whatever its build names its scripts.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

// The floor's markup, from the page's `html`: every script taken out (inline, classic and
// module scripts, and the links that fetch scripts or the module ahead: modulepreload, and
// preload as a fetch or a script), and "Hesapla" answered by one line that puts the row's
// result, `volume`, in its field. It keeps the page's service worker, registered once the
// page has loaded (`worker`, its file; null for none), so that its second visit is measured
// alike. The markup's comments go first, so that none hides a tag from the rest or is taken for
// one.
export function floorPage(html, volume, worker) {
  const attribute = (tag, name) => {
    const found = tag.match(new RegExp(`\\s${name}\\s*=\\s*(?:"([^"]*)"|'([^']*)'|([^\\s"'>]+))`,
      'i'));
    return found ? (found[1] ?? found[2] ?? found[3]).toLowerCase() : '';
  };
  const fetchesScript = (tag) => {
    const rel = attribute(tag, 'rel').split(/\s+/);
    return rel.includes('modulepreload') ||
      (rel.includes('preload') && ['fetch', 'script'].includes(attribute(tag, 'as')));
  };
  const stripped = html.replace(/<!--[\s\S]*?-->/g, '')
    .replace(/<script\b[^>]*>[\s\S]*?<\/script\s*>/gi, '')
    .replace(/<link\b[^>]*>/gi, (tag) => (fetchesScript(tag) ? '' : tag))
    .replace(/\n[ \t]*(?=\n)/g, '');
  for (const id of ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Button1']) {
    if (!new RegExp(`\\sid=["']?${id}["'\\s>]`).test(stripped)) {
      throw new Error(`the page's markup has no element ${id}; its floor cannot be written`);
    }
  }
  const answer = '<script>\n' +
    "document.getElementById('Button1').addEventListener('click', () => { " +
    `document.getElementById('Edit4').value = ${JSON.stringify(volume)}; });\n` +
    (worker ? "window.addEventListener('load', () => navigator.serviceWorker?.register(" +
      `${JSON.stringify(worker)}));\n` : '') +
    '</script>\n';
  return /<\/body>/i.test(stripped) ? stripped.replace(/<\/body>/i, `${answer}</body>`)
    : `${stripped}${answer}`;
}

// Makes the copy of a site in `dir` its floor, for the row's result `volume`: its index.html
// becomes floorPage's, and its service worker (sw.js, where there is one), which keeps a build's
// files only when each has the digest it was built with, gets the floor's digest in place of the
// page's (the SHA-256, in hex or base64, wherever it is written). Gives false when the worker
// names no digest of the page (then, if it checks one, it will not install).
export function makeFloor(dir, volume) {
  const index = path.join(dir, 'index.html');
  const worker = path.join(dir, 'sw.js');
  const page = readFileSync(index);
  const floor = floorPage(page.toString('utf8'), volume, existsSync(worker) ? 'sw.js' : null);
  writeFileSync(index, floor);
  if (!existsSync(worker)) {
    return true;
  }
  const digests = (bytes) => ['hex', 'base64'].map((encoding) =>
    createHash('sha256').update(bytes).digest(encoding));
  const [before, after] = [digests(page), digests(floor)];
  let code = readFileSync(worker, 'utf8');
  const named = before.some((digest) => code.includes(digest));
  before.forEach((digest, i) => { code = code.replaceAll(digest, after[i]); });
  writeFileSync(worker, code);
  return named;
}
