// What the browser tests share: a static server for the built site, headless Chromium driven
// through its DevTools protocol (puppeteer-core), a phone-sized page with touch, and touch
// gestures sent as real touch events.
import { createRequire } from 'node:module';
import { serve } from '../../web/serve.mjs';

// The driver is web/package-lock.json's, installed by scripts/install-web-packages.
export const repo = new URL('../../', import.meta.url).pathname;
const puppeteer = createRequire(repo + 'web/package.json')('puppeteer-core');

// The site as ./play --web serves it, on 127.0.0.1 at a free port. isolated: the page
// cross-origin isolated, so that its clock reads microseconds (else a tenth of a millisecond).
export async function serveSite(roots, { isolated = false } = {}) {
  const headers = isolated ? { 'Cross-Origin-Opener-Policy': 'same-origin',
                               'Cross-Origin-Embedder-Policy': 'require-corp' } : {};
  const server = await serve(roots, { port: 0, headers });
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Debian's Chromium, headless, WebGL2 on its software rasteriser. As root it needs
// --no-sandbox, which is given only then. Its screen and window are made taller than any page
// a test emulates: headless, they are 800 x 600, and a finger that moves beyond them is not
// followed (the page gets its touchstart and touchend but no touchmove), so a drag low on a
// phone-sized page went nowhere.
// extra: more switches (to take WebGL or WebAssembly away); userDataDir: a profile that
// outlives the browser (the page's storage across a restart).
export async function launch({ extra = [], userDataDir } = {}) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--screen-info={1200x1200}', '--window-size=1200,1200'];
  args.push(...extra);
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    args, userDataDir, protocolTimeout: 120000,
  });
}

// A portrait phone: 390 x 844 CSS pixels at a pixel ratio of 2, touch, a mobile user agent.
export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// before: a function run in the page before its own scripts.
export async function openPage(browser, url, { log = [], before } = {}) {
  const page = await browser.newPage();
  if (before) await page.evaluateOnNewDocument(before);
  await page.setViewport(phone);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

export async function waitFor(page, test, what, timeout = 60000, ...args) {
  try {
    await page.waitForFunction(test, { timeout, polling: 50 }, ...args);
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify({ error: window.spook?.error }));
    throw new Error(`waiting for ${what}: ${e.message} (page: ${state})`);
  }
}

// Touch through the DevTools protocol: the page sees touchstart / touchmove / touchend.
// Points are CSS pixels; fingers are [{x, y}] lists, one entry a finger.
export class Touch {
  constructor(page) { this.page = page; }
  async send(type, points) {
    // One session for all: a touch begun in one is unknown to another.
    this.client ??= await this.page.createCDPSession();
    await this.client.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })),
    });
  }
  async tap(x, y, holdMs = 60) {
    await this.send('touchStart', [{ x, y }]);
    await sleep(holdMs);
    await this.send('touchEnd', []);
  }
  // One finger from a to b in steps, held at b for holdMs, then lifted.
  async drag(a, b, { steps = 8, stepMs = 30, holdMs = 0 } = {}) {
    await this.send('touchStart', [a]);
    for (let i = 1; i <= steps; ++i) {
      await sleep(stepMs);
      await this.send('touchMove', [{ x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps }]);
    }
    if (holdMs) await sleep(holdMs);
    await this.send('touchEnd', []);
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
