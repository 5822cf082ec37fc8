// Writes the site's service worker: web/sw.js with, in front of it, the list of files a player
// needs offline (the page, its scripts and styles, the manifest and its icons, each module's
// script, WebAssembly and data) with their SHA-256, and a version made of them all.
// Usage: node web/precache.mjs SITE_DIR MODULE...
import { createHash } from 'node:crypto';
import { readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const page = ['index.html', 'page.js', 'phone.js', 'phone.css', 'manifest.webmanifest',
              'icons/spookhide-180.png'];

export async function precacheList(site, modules) {
  const manifest = JSON.parse(await readFile(join(site, 'manifest.webmanifest'), 'utf8'));
  const paths = [...page, ...manifest.icons.map((i) => i.src)];
  for (const m of modules) paths.push(`${m}.js`, `${m}.wasm`, `${m}.data`);
  // The game's navigation module, which it loads from beside the page.
  if (modules.includes('spookhide')) paths.push('recast-navigation.wasm.js', 'recast-navigation.wasm.wasm');
  const files = {};
  for (const p of [...new Set(paths)]) {
    let bytes;
    try {
      bytes = await readFile(join(site, p));
    } catch (e) {
      throw new Error(`precache: ${p} is missing from ${site} (${e.code})`);
    }
    files[p] = createHash('sha256').update(bytes).digest('hex');
  }
  const all = createHash('sha256');
  for (const [p, h] of Object.entries(files).sort()) all.update(`${p} ${h}\n`);
  return { version: all.digest('hex').slice(0, 16), files };
}

export async function writeServiceWorker(site, modules) {
  const list = await precacheList(site, modules);
  const worker = await readFile(new URL('sw.js', import.meta.url), 'utf8');
  await writeFile(join(site, 'sw.js'), `const precache = ${JSON.stringify(list, null, 1)};\n${worker}`);
  return list;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [site, ...modules] = process.argv.slice(2);
  if (!site || modules.length === 0) {
    console.error('usage: node web/precache.mjs SITE_DIR MODULE...');
    process.exit(2);
  }
  try {
    const list = await writeServiceWorker(site, modules);
    console.log(`precache: version ${list.version}, ${Object.keys(list.files).length} files`);
  } catch (e) {
    console.error(e.message);
    process.exit(1);
  }
}
