// The web front end alone on the demo room: the canvas at the device pixel ratio, several
// fingers as pointers of their own, the mouse, a key under its desktop name, a picture.
// Usage: node demo_test.mjs SITE_DIR OUT_DIR
import assert from 'node:assert/strict';
import { launch, openPage, serveSite, sleep, Touch, waitFor } from './browser.mjs';

const [site, out] = process.argv.slice(2);
const server = await serveSite([site]);
const browser = await launch();
try {
  const log = [];
  const page = await openPage(browser, server.url + '?module=web_demo', { log });
  await waitFor(page, () => !document.getElementById('canvas').classList.contains('hidden'),
                'the canvas');
  await sleep(500);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  // 390 x 844 CSS pixels at the page's pixel-ratio cap of 1.5 (the phone's ratio is 2).
  assert.deepEqual(size, [585, 1266], 'the canvas has the CSS size times the capped pixel ratio');

  const events = () => log.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
  const touch = new Touch(page);
  // Two fingers down together, the first moves, both lift.
  await touch.send('touchStart', [{ x: 195, y: 422, id: 7 }, { x: 300, y: 700, id: 8 }]);
  await touch.send('touchMove', [{ x: 205, y: 432, id: 7 }, { x: 300, y: 700, id: 8 }]);
  await touch.send('touchEnd', []);
  await page.mouse.click(97.5, 211);
  await page.keyboard.press('w');
  await page.keyboard.press('Enter');
  await sleep(300);
  const seen = events();
  const downs = seen.filter((e) => e.type === 'pointer_down');
  assert.equal(downs.length, 3, JSON.stringify(seen));
  assert.notEqual(downs[0].pointer, downs[1].pointer, 'each finger is a pointer of its own');
  assert.ok(downs[0].pointer >= 100 && downs[1].pointer >= 100, 'fingers are 100 and up');
  // The middle of a 390 x 844 page is the middle of the 1080 x 1920 canvas it fits.
  assert.ok(Math.abs(downs[0].x - 540) < 1 && Math.abs(downs[0].y - 960) < 1, JSON.stringify(downs[0]));
  const moves = seen.filter((e) => e.type === 'pointer_move' && e.pointer === downs[0].pointer);
  assert.equal(moves.length, 1, 'only the finger that moved moves');
  assert.equal(seen.filter((e) => e.type === 'pointer_up').length, 3);
  assert.equal(downs[2].pointer, 0, 'the mouse is pointer 0');
  const keys = seen.filter((e) => e.type === 'key_down').map((e) => e.key);
  assert.deepEqual(keys, ['W', 'Return']);
  await page.screenshot({ path: out + '/web_demo.png' });
  console.log('demo: canvas 585x1266, fingers, mouse and keys as on the desktop; picture in ' +
              out + '/web_demo.png');
} finally {
  await browser.close();
  server.close();
}

