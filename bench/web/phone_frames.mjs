// The frame on a phone-class processor: the built page in headless Chromium as a 390 x 844
// phone at pixel ratio 3 with touch, its processor slowed 4x through the DevTools protocol,
// drawn at each pixel-ratio cap in turn. For each: the time between frames (the frame rate
// the player sees), the page's work inside a frame (the animation-frame callback: the
// engine's step, the interface and the draw calls) and the engine step alone, as medians and
// 95th percentiles over a few seconds of play standing still.
// Usage: node bench/web/phone_frames.mjs SITE_DIR [RATIO...]   (default ratios 1 1.5 2 3)
import { launch, serveSite, sleep, waitFor } from '../../tests/browser/browser.mjs';

const [site, ...given] = process.argv.slice(2);
const ratios = given.length ? given.map(Number) : [1, 1.5, 2, 3];
const server = await serveSite([site]);
const game = (await fetch(server.url + 'spookhide.wasm', { method: 'HEAD' })).ok;
const query = game ? '' : 'module=web_demo&';
const browser = await launch();
const percentile = (xs, p) => {
  const s = [...xs].sort((x, y) => x - y);
  return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : NaN;
};
try {
  console.log(`${game ? 'the game' : 'the demo room'}, 390x844 at pixel ratio 3, processor 4x slower`);
  console.log('| cap | canvas | frame interval median / p95 (ms) | work in a frame median / p95 (ms) | engine step median (ms) |');
  console.log('|---|---|---|---|---|');
  for (const ratio of ratios) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    // Each animation-frame callback timed, and the engine step as the game reports it.
    await page.evaluateOnNewDocument(() => {
      const work = window.__work = [], beats = window.__beats = [], steps = window.__steps = [];
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (cb) => raf((t) => {
        beats.push(t);
        const start = performance.now();
        cb(t);
        work.push(performance.now() - start);
        if (window.spook && typeof window.spook.stepMs === 'number') steps.push(window.spook.stepMs);
      });
    });
    await page.goto(`${server.url}?${query}ratio=${ratio}`, { waitUntil: 'load' });
    await waitFor(page, () => !document.getElementById('canvas').classList.contains('hidden'), 'the page');
    await sleep(1500);
    await page.evaluate(() => { window.__work.length = 0; window.__beats.length = 0; window.__steps.length = 0; });
    await sleep(4000);
    const m = await page.evaluate(() => ({
      work: window.__work, beats: window.__beats, steps: window.__steps,
      size: [canvas.width, canvas.height],
    }));
    const gaps = m.beats.slice(1).map((t, i) => t - m.beats[i]);
    const f = (x) => x.toFixed(1);
    console.log(`| ${ratio} | ${m.size.join('x')} | ${f(percentile(gaps, 0.5))} / ${f(percentile(gaps, 0.95))} | ` +
                `${f(percentile(m.work, 0.5))} / ${f(percentile(m.work, 0.95))} | ` +
                `${m.steps.length ? f(percentile(m.steps, 0.5)) : '-'} |`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
