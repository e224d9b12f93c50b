// Builds the web page's site from web/: the markup, its scripts bundled by esbuild, the
// stylesheet, the files the markup and the manifest name, the WebAssembly module and the
// service worker. The site is exactly what the page reaches, so no list of its files is kept by
// hand anywhere:
// - the scripts' entry points are the module scripts the markup names (main.js, and
//   calculator.js, which its head starts at once); everything else is found by following their
//   imports, a dynamic import() becoming a chunk of its own that loads when the page asks;
// - the markup's modulepreloads are written from the bundle: every file main.js imports
//   statically, so that the browser asks for all of them at once;
// - the service worker's list (service_worker.mjs) is what ends up in the folder.
// Scripts, stylesheet and markup are minified, comments included; the scripts' source maps go
// to a folder of their own beside the site, which no user downloads.
//
// Usage: node build.mjs WEB_SOURCES WASM_MODULE SITE_FOLDER SOURCE_MAP_FOLDER [DEPFILE]
//   DEPFILE: where to write, as make reads it, every file the site was made of, for the build
//   to know when to make it again.
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import * as esbuild from 'esbuild';
import { stampServiceWorker } from './service_worker.mjs';

const [sources, wasm, site, maps, depfile] = process.argv.slice(2)
  .map((arg) => path.resolve(arg));
if (maps === undefined) {
  throw new Error('usage: node build.mjs WEB_SOURCES WASM_MODULE SITE_FOLDER SOURCE_MAP_FOLDER');
}

// The engines the page is tested in, as they are now: nothing of the sources is rewritten for
// older ones.
const TARGET = ['chrome156', 'firefox153', 'safari26'];
// The module the head compiles while it streams, and the script that instantiates it: an entry
// point of its own, which main.js takes as the same file (the page has one calculator) and
// which the tests load in node.
const CALCULATOR = 'calculator.js';

// The folder emptied first, so that a file dropped from the page goes from the site too.
rmSync(site, { recursive: true, force: true });
rmSync(maps, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
mkdirSync(maps, { recursive: true });

const source = (name) => path.join(sources, name);
const markup = readFileSync(source('index.html'), 'utf8')
  .replace(/<!--[\s\S]*?-->\n?/g, '');

// What the markup names: its module scripts (src, and the imports of an inline one) and every
// other local file (stylesheet, manifest, icons, the module).
const moduleScripts = [...markup.matchAll(/<script type="module"[^>]*\ssrc="([^"]+)"/g)]
  .map((match) => match[1]);
const inlineImports = [...markup.matchAll(/<script type="module"[^>]*>([\s\S]*?)<\/script>/g)]
  .flatMap((match) => [...match[1].matchAll(/from '\.\/([^']+)'/g)].map((found) => found[1]));
const entries = [...new Set([...moduleScripts, ...inlineImports])];
if (!entries.includes('main.js') || !entries.includes(CALCULATOR)) {
  throw new Error(`index.html names no main.js or ${CALCULATOR} as a module script`);
}
const linked = [...markup.matchAll(/<link [^>]*href="([^":]+)"/g)].map((match) => match[1]);

// The scripts: each entry keeps its name, chunks are named by their content. An import of
// another entry point stays an import of that file, so that its code is in the site once.
const separateEntries = {
  name: 'entries',
  setup(build) {
    build.onResolve({ filter: /^\.\/[^/]+\.js$/ }, (args) => {
      const name = args.path.slice(2);
      return args.kind !== 'entry-point' && entries.includes(name)
        ? { path: `./${name}`, external: true } : undefined;
    });
  },
};
const scripts = await esbuild.build({
  entryPoints: entries.map(source),
  bundle: true,
  format: 'esm',
  splitting: true,
  minify: true,
  target: TARGET,
  outdir: site,
  entryNames: '[name]',
  chunkNames: '[name]-[hash]',
  sourcemap: 'external',
  sourcesContent: true,
  legalComments: 'none',
  metafile: true,
  write: false,
  plugins: [separateEntries],
  logLevel: 'warning',
});
// The stylesheet, and the files the markup links to as they are.
const sheets = linked.filter((name) => name.endsWith('.css'));
const styles = await esbuild.build({
  entryPoints: sheets.map(source),
  bundle: true,
  minify: true,
  target: TARGET,
  outdir: site,
  metafile: true,
  write: false,
  logLevel: 'warning',
});
for (const file of [...scripts.outputFiles, ...styles.outputFiles]) {
  const name = path.basename(file.path);
  writeFileSync(path.join(name.endsWith('.map') ? maps : site, name), file.contents);
}

// Every file main.js imports statically, the calculator's first, which the head's preloads ask
// for at once instead of when the file importing it is in.
const outputs = scripts.metafile.outputs;
const outputName = (output) => path.basename(output);
const staticImports = (name, seen = new Set()) => {
  const [, output] = Object.entries(outputs).find(([file]) => outputName(file) === name);
  for (const imported of output.imports) {
    const file = imported.external ? imported.path.replace(/^\.\//, '') : outputName(imported.path);
    if (imported.kind === 'import-statement' && !seen.has(file)) {
      seen.add(file);
      if (!imported.external) {
        staticImports(file, seen);
      }
    }
  }
  return seen;
};
const preloaded = [...staticImports('main.js')]
  .sort((a, b) => (b === CALCULATOR) - (a === CALCULATOR));
const preloads = preloaded.map((name) => `<link rel="modulepreload" href="${name}">\n`).join('');

// The markup: its inline scripts minified (the head's starts the module, the body's focuses the
// first field), the preloads before its first module script.
let page = markup;
for (const [whole, attributes, code] of [...markup.matchAll(/<script([^>]*)>([\s\S]*?)<\/script>/g)]
  .filter(([, , code]) => code.trim() !== '')) {
  const minified = await esbuild.transform(code, { minify: true, target: TARGET,
    format: attributes.includes('type="module"') ? 'esm' : undefined, loader: 'js' });
  page = page.replace(whole, () => `<script${attributes}>${minified.code.trim()}</script>`);
}
const firstModule = page.indexOf('<script type="module"');
page = page.slice(0, firstModule) + preloads + page.slice(firstModule);
writeFileSync(path.join(site, 'index.html'), page);

// The other files the markup links to, and those the manifest names.
const copied = linked.filter((name) => !name.endsWith('.css') && !name.endsWith('.js'));
const manifests = copied.filter((name) => name.endsWith('.webmanifest'));
for (const manifest of manifests) {
  const icons = JSON.parse(readFileSync(source(manifest), 'utf8')).icons ?? [];
  copied.push(...icons.map((icon) => icon.src));
}
const copiedFrom = [...new Set(copied)].map((name) =>
  [name, name === path.basename(wasm) ? wasm : source(name)]);
for (const [name, from] of copiedFrom) {
  copyFileSync(from, path.join(site, name));
}

// The service worker last, over exactly what the folder holds, minified.
stampServiceWorker(site);
const worker = path.join(site, 'sw.js');
const minifiedWorker = await esbuild.transform(readFileSync(worker, 'utf8'),
  { minify: true, target: TARGET, loader: 'js' });
writeFileSync(worker, minifiedWorker.code);

if (depfile !== undefined) {
  const made = [source('index.html'), ...copiedFrom.map(([, from]) => from),
    ...[scripts, styles].flatMap(({ metafile }) => Object.keys(metafile.inputs))
      .map((input) => path.resolve(input))];
  const escaped = (file) => file.replace(/([ #])/g, '\\$1').replaceAll('$', '$$$$');
  writeFileSync(depfile,
    `${escaped(worker)}: ${[...new Set(made)].map(escaped).join(' \\\n  ')}\n`);
}
