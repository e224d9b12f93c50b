// Writes a site's service worker (web/sw.js.in filled in): the list of the site's files to keep
// offline with the SHA-256 of each, and a cache name made of their contents, so that any change
// to the site makes browsers fetch it anew. The list is what the folder holds (sw.js aside):
// the build puts exactly the page's files there. Used by build.mjs, and by the page's tests for
// a next build made from a copy of the site.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const TEMPLATE = path.join(here, '..', '..', 'web', 'sw.js.in');

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Writes `site`/sw.js from `template`; gives the version it stamped.
export function stampServiceWorker(site, template = TEMPLATE) {
  const names = readdirSync(site).filter((name) => name !== 'sw.js').sort();
  const digests = names.map((name) => [name, sha256(readFileSync(path.join(site, name)))]);
  const version = sha256(digests.map(([name, digest]) => `${name} ${digest}\n`).join(''))
    .slice(0, 16);
  // The page is kept as its folder's address, which is how it is opened.
  const files = digests.map(([name, digest]) =>
    `  ['./${name === 'index.html' ? '' : name}', '${digest}'],\n`).join('');
  const worker = readFileSync(template, 'utf8')
    .replace('@GENLESME_SITE_VERSION@', version)
    .replace('@GENLESME_SITE_FILES@', () => files);
  writeFileSync(path.join(site, 'sw.js'), worker);
  return version;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  // node service_worker.mjs SITE: the worker of a site changed by hand, stamped anew.
  stampServiceWorker(path.resolve(process.argv[2]));
}
