// The browser build against the native one, in one run: the engine step on the same level,
// script and seed (the mean simulated frame of --stats, native release against the page in
// headless Chromium, both writing the trace, as the page does with a script; best of three), the time from the page's start to its first frame (a phone-sized page,
// the median of five fresh loads), and the download (each file of the site gzipped).
// Targets: step within 2x native, first frame within 2 s, download under 8 MB gzipped.
// Usage: node bench/web/web_bench.mjs [NATIVE_SPOOKHIDE] [SITE_DIR]
//   (defaults build/release/spookhide, build/web/site; build both first)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openPage, phone, repo, serveSite, waitFor } from '../../tests/browser/browser.mjs';

const native = process.argv[2] ?? join(repo, 'build/release/spookhide');
const site = process.argv[3] ?? join(repo, 'build/web/site');
// A first run's tutorial room: walking, the pause screen, the sound switched (the README's
// example), from a fresh data folder on both sides.
const script = 'examples/walk-and-pause.jsonl';
const seconds = 20;
const meanOf = (text) => Number(/simulated frame median [\d.]+ ms.*mean ([\d.]+) ms/.exec(text)?.[1]);
// The run's mean frame by phase, as --stats prints it.
const phasesOf = (text) => /stats: mean a frame: (.*)/.exec(text)?.[1] ?? '';

function nativeMean() {
  const data = mkdtempSync(join(tmpdir(), 'spook-bench-'));
  try {
    const runs = [];
    for (let i = 0; i < 3; ++i)
      runs.push(execFileSync(native, ['--headless', '--assets', join(repo, 'assets'),
        '--data-dir', data, '--seed', '1', '--seconds', String(seconds), '--input', join(repo, script),
        '--trace', join(data, 'trace.jsonl'), '--stats'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }));
    return best(runs);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

// The run of the lowest mean: its mean and its phases.
function best(outputs) {
  const text = outputs.reduce((a, b) => (meanOf(b) < meanOf(a) ? b : a));
  return { mean: meanOf(text), phases: phasesOf(text) };
}

async function browserMean(browser, url) {
  const runs = [];
  for (let i = 0; i < 3; ++i) {
    const log = [];
    const page = await browser.newPage();
    page.on('console', (m) => log.push(m.text()));
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(url + '?' + new URLSearchParams({ input: script, seed: 1, seconds, stats: 1 }));
    await waitFor(page, () => window.spook.done !== null, 'the scripted run', 300000);
    runs.push(log.join('\n'));
    await page.close();
  }
  return best(runs);
}

async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();  // nothing cached, fresh storage
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(url, { waitUntil: 'load' });
    await waitFor(page, () => window.spook.firstFrame, 'the first frame');
    times.push(await page.evaluate(() => window.spook.firstFrame));
    await context.close();
  }
  return times.sort((a, b) => a - b)[2];
}

function download() {
  const files = ['index.html', 'page.js', 'phone.js', 'phone.css', 'manifest.webmanifest', 'sw.js',
                 'spookhide.js', 'spookhide.wasm', 'spookhide.data',
                 'recast-navigation.wasm.js', 'recast-navigation.wasm.wasm'];
  const sizes = {};
  for (const f of files) sizes[f] = gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  return sizes;
}

// Cross-origin isolated, so that the page's clock reads microseconds, not tenths of a
// millisecond (a step takes a few hundredths).
const server = await serveSite([site, repo], { isolated: true });
const browser = await launch();
try {
  const n = nativeMean(), b = await browserMean(browser, server.url);
  const first = await firstFrames(browser, server.url);
  const sizes = download();
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  console.log(`engine step, ${script}, seed 1, ${seconds} s: native ${n.mean.toFixed(3)} ms, ` +
              `browser ${b.mean.toFixed(3)} ms a frame: ${(b.mean / n.mean).toFixed(2)}x (target 2x)`);
  console.log(`  native by phase: ${n.phases}`);
  console.log(`  browser by phase: ${b.phases}`);
  console.log(`page start to first frame: ${first.toFixed(0)} ms, median of 5 (target 2000 ms)`);
  console.log(`download, gzipped: ${(total / 1e6).toFixed(2)} MB (target 8 MB): ` +
              Object.entries(sizes).map(([f, s]) => `${f} ${(s / 1e3).toFixed(0)} KB`).join(', '));
} finally {
  await browser.close();
  server.close();
}
