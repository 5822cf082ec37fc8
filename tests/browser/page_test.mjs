// The page where the browser lacks what the game needs: a clear message in place of the game.
// Usage: node page_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { launch, openPage, serveSite, waitFor } from './browser.mjs';

const [site] = process.argv.slice(2);
const server = await serveSite([site]);
const cases = [
  { what: 'no WebGL', extra: ['--disable-3d-apis'], says: /needs WebGL2/ },
  // A browser without it, as the page sees one: no WebAssembly object at all.
  { what: 'no WebAssembly', before: () => { delete window.WebAssembly; }, says: /needs WebAssembly/ },
];
try {
  for (const c of cases) {
    const browser = await launch({ extra: c.extra ?? [] });
    try {
      const page = await openPage(browser, server.url + '?module=web_demo', { before: c.before });
      await waitFor(page, () => window.spook && window.spook.error, c.what + "'s message", 20000);
      const shown = await page.evaluate(() => ({
        text: document.getElementById('message').textContent,
        canvasHidden: document.getElementById('canvas').classList.contains('hidden'),
        barHidden: document.getElementById('bar').classList.contains('hidden'),
      }));
      assert.match(shown.text, c.says, c.what);
      assert.ok(shown.canvasHidden && shown.barHidden, c.what + ': only the message shows');
      console.log(`${c.what}: "${shown.text}"`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
