// One input script and seed, played by the native headless runner and by the page in
// Chromium: the two traces, line by line. The page is 540 x 960 at a pixel ratio of 2, so its
// canvas is the headless screen (1080 x 1920).
// Usage: node trace_test.mjs SITE_DIR SPOOKHIDE OUT_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, repo, serveSite, waitFor } from './browser.mjs';

const [site, native, out] = process.argv.slice(2);
if (!existsSync(join(site, 'spookhide.js'))) {
  console.log('the web build has no game module yet; skipped');
  process.exit(77);
}
const runs = [
  { script: 'examples/walk-and-pause.jsonl', seed: 1, seconds: 20 },
  { script: 'tests/e2e/tutorial_script.jsonl', seed: 7, seconds: 10, debugKeys: true },
];

function nativeTrace(run) {
  const data = mkdtempSync(join(tmpdir(), 'spook-trace-'));
  const file = join(data, 'trace.jsonl');
  try {
    execFileSync(native, ['--headless', '--assets', join(repo, 'assets'), '--data-dir', join(data, 'd'),
                          '--seed', String(run.seed), '--seconds', String(run.seconds),
                          '--input', join(repo, run.script), '--trace', file,
                          ...(run.debugKeys ? ['--debug-keys'] : [])], { stdio: 'pipe' });
    return readFileSync(file, 'utf8');
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

async function browserTrace(browser, url, run) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  // ratio=2: the whole pixel ratio, above the page's usual cap.
  const query = new URLSearchParams({ input: run.script, seed: run.seed, seconds: run.seconds, ratio: 2 });
  if (run.debugKeys) query.set('debug-keys', '1');
  await page.goto(url + '?' + query, { waitUntil: 'load' });
  await waitFor(page, () => window.spook && window.spook.done !== null, 'the scripted run', 300000);
  const result = await page.evaluate(() => ({
    code: window.spook.done,
    trace: new TextDecoder().decode(window.spook.module.FS.readFile('/run/trace.jsonl')),
    size: [document.getElementById('canvas').width, document.getElementById('canvas').height],
  }));
  await page.close();
  assert.deepEqual(result.size, [1080, 1920], 'the page draws at the headless size');
  assert.equal(result.code, 0, 'the page run ends with exit code 0');
  return result.trace;
}

const server = await serveSite([site, repo]);
const browser = await launch();
let differ = 0;
try {
  for (const run of runs) {
    const a = nativeTrace(run), b = await browserTrace(browser, server.url, run);
    const name = run.script.replace(/.*\//, '').replace('.jsonl', '') + '-seed' + run.seed;
    writeFileSync(join(out, name + '.native.jsonl'), a);
    writeFileSync(join(out, name + '.browser.jsonl'), b);
    const x = a.split('\n'), y = b.split('\n');
    const lines = [];
    for (let i = 0; i < Math.max(x.length, y.length); ++i)
      if (x[i] !== y[i]) lines.push(`  line ${i + 1}\n    native:  ${x[i]}\n    browser: ${y[i]}`);
    if (lines.length) {
      differ += 1;
      console.log(`${name}: ${lines.length} of ${x.length} lines differ; the first:\n` + lines.slice(0, 5).join('\n'));
    } else {
      console.log(`${name}: ${x.length - 1} lines, byte for byte the same`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
assert.equal(differ, 0, 'the traces differ (both are in ' + out + ')');
