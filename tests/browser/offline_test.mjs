// The offline copy: a first visit fills it, a reload with the server stopped plays from it; a
// server half way through an update is refused (the old version goes on); a whole new build
// is served only after the player takes the update, and then wholly: every file the page is
// served belongs to one version, and only that version's cache is left. A file that does not
// arrive shows a friendly error whose button tries again.
// Usage: node offline_test.mjs SITE_DIR OUT_DIR
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, unlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { precacheList, writeServiceWorker } from '../../web/precache.mjs';
import { serve } from '../../web/serve.mjs';
import { launch, phone, waitFor } from './browser.mjs';

const [site, out] = process.argv.slice(2);
const work = await mkdtemp(join(tmpdir(), 'spookhide-offline-'));
const modules = (await readFile(join(site, 'sw.js'), 'utf8')).includes('"spookhide.wasm"')
  ? ['spookhide'] : ['web_demo'];
const query = modules[0] === 'web_demo' ? '?module=web_demo' : '';

// Version B: the same build with a changed page script and module script.
async function copySite(name) {
  const dir = join(work, name);
  await cp(site, dir, { recursive: true });
  return dir;
}
const siteA = await copySite('a');
const siteB = await copySite('b');
for (const f of ['page.js', `${modules[0]}.js`])
  await writeFile(join(siteB, f), (await readFile(join(siteB, f), 'utf8')) + '\n// build B\n');
const a = await precacheList(siteA, modules);
const b = await writeServiceWorker(siteB, modules);
assert.notEqual(a.version, b.version);
// Half way through an update: B's worker and page script, A's module script.
const mixed = await copySite('mixed');
await cp(join(siteB, 'sw.js'), join(mixed, 'sw.js'));
await cp(join(siteB, 'page.js'), join(mixed, 'page.js'));

const roots = [siteA];
let server = await serve(roots, { port: 0 });
const port = server.address().port;
const url = `http://127.0.0.1:${port}/${query}`;
async function stopServer() {
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
}

const browser = await launch();
try {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const started = () => waitFor(page, () => !document.getElementById('canvas').classList.contains('hidden'),
                                'the game to start');

  // Which version each precached file the page is served belongs to, and the caches kept.
  const served = () => page.evaluate(async (paths) => {
    const hex = (buf) => Array.from(new Uint8Array(buf), (x) => x.toString(16).padStart(2, '0')).join('');
    const hashes = {};
    for (const p of paths) {
      const r = await fetch(p);
      hashes[p] = r.ok ? hex(await crypto.subtle.digest('SHA-256', await r.arrayBuffer())) : String(r.status);
    }
    return { hashes, caches: (await caches.keys()).filter((k) => k.startsWith('spookhide-')) };
  }, Object.keys(a.files));
  // kept: the versions whose caches are there (the served one, and one waiting to take over).
  const assertVersion = (got, want, when, kept = [want]) => {
    for (const [p, h] of Object.entries(want.files)) assert.equal(got.hashes[p], h, `${when}: ${p}`);
    assert.deepEqual(got.caches.sort(), kept.map((v) => 'spookhide-' + v.version).sort(),
                     when + ': the caches');
  };

  await page.goto(url, { waitUntil: 'load' });
  await started();
  await waitFor(page, () => navigator.serviceWorker.controller !== null, 'the offline copy');
  assertVersion(await served(), a, 'first visit');

  // Offline: the server stopped, a reload plays from the offline copy alone.
  await stopServer();
  await page.reload({ waitUntil: 'load' });
  await started();
  assert.equal(await page.evaluate(() => window.spook.error), null, 'no error offline');
  await page.screenshot({ path: out + '/offline_reload.png' });

  // A server half way through an update: the new worker refuses it, A goes on.
  server = await serve(roots, { port });
  roots[0] = mixed;
  const refused = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    try { await registration.update(); } catch (e) { return 'update: ' + e.message; }
    const worker = registration.installing || registration.waiting;
    if (!worker) return 'no new worker';
    if (worker.state === 'installed') return 'installed';
    return new Promise((done) => worker.addEventListener('statechange', () => {
      if (worker.state === 'redundant' || worker.state === 'installed') done(worker.state);
    }));
  });
  assert.ok(refused === 'redundant' || refused.startsWith('update:'), 'a mixed server is refused: ' + refused);
  assert.equal(await page.evaluate(() => window.spook.updateReady ?? false), false, 'no update offered');
  assertVersion(await served(), a, 'after the refused update');

  // The whole of B served: offered, not served until taken, then served wholly.
  roots[0] = siteB;
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await waitFor(page, () => window.spook.updateReady === true, 'the update banner');
  assertVersion(await served(), a, 'with the update waiting', [a, b]);
  await page.reload({ waitUntil: 'load' });
  await started();
  await waitFor(page, () => window.spook.updateReady === true, 'the update banner after a reload');
  assertVersion(await served(), a, 'reloaded with the update waiting', [a, b]);
  await page.screenshot({ path: out + '/update_ready.png' });
  const reloaded = page.waitForNavigation({ waitUntil: 'load' });
  await page.click('#update button');
  await reloaded;
  await started();
  assertVersion(await served(), b, 'after the update');
  await context.close();

  // A file that does not arrive: the friendly error and its retry.
  const broken = await copySite('broken');
  await unlink(join(broken, `${modules[0]}.wasm`));
  roots[0] = broken;
  const fresh = await browser.createBrowserContext();
  const second = await fresh.newPage();
  await second.setViewport(phone);
  await second.goto(url, { waitUntil: 'load' });
  await waitFor(second, () => window.spook.error !== null, 'the loading error');
  const shown = await second.evaluate(() => ({
    message: document.getElementById('message').textContent,
    retry: !document.getElementById('retry').classList.contains('hidden'),
  }));
  assert.match(shown.message, /did not arrive.*try again/i);
  assert.ok(shown.retry, 'the retry button is shown');
  await second.screenshot({ path: out + '/loading_error.png' });
  roots[0] = siteA;
  const retried = second.waitForNavigation({ waitUntil: 'load' });
  await second.click('#retry');
  await retried;
  await waitFor(second, () => !document.getElementById('canvas').classList.contains('hidden'),
                'the game after the retry');
  await fresh.close();
  console.log(`offline: version ${a.version} played with the server stopped; a half-updated ` +
              `server refused; ${b.version} served wholly once taken; a missing file retried`);
} finally {
  await browser.close();
  await stopServer().catch(() => {});
  await rm(work, { recursive: true, force: true });
}
