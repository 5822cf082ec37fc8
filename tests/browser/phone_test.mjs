// The game on a phone: a 390 x 844 screen at pixel ratio 3 with touch and a 4x slower
// processor (DevTools protocol), the browser's safe area set as a notched phone's. The
// tutorial is played by touch; the interface moves clear of the notch and the home
// indicator (its buttons lie exactly the insets further in than without them), in portrait
// and in landscape, which still plays; hiding the page mid-level stops the game, saves the
// record and silences the sound, and showing it again shows the pause screen. Pictures of
// portrait and landscape with the notch go to OUT_DIR.
// Usage: node phone_test.mjs SITE_DIR OUT_DIR
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { launch, serveSite, sleep, waitFor } from './browser.mjs';
import { Player, playTutorial } from './player.mjs';

const [site, out] = process.argv.slice(2);
if (!existsSync(join(site, 'spookhide.js'))) {
  console.log('the web build has no game module yet; skipped');
  process.exit(77);
}
const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const landscape = { ...portrait, width: 844, height: 390, isLandscape: true };
const notch = { top: 47, right: 0, bottom: 34, left: 0 };
const sideNotch = { top: 0, right: 47, bottom: 21, left: 47 };

const server = await serveSite([site]);
const browser = await launch();
try {
  const log = [];
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.setViewport(portrait);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const inset = (insets) => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.goto(server.url + '?step=fixed&seed=1', { waitUntil: 'load' });
  await waitFor(page, () => window.spook.firstFrame, 'the first frame', 60000);
  const me = new Player(page);
  assert.equal(await me.state(), 'Tutorial', 'a new player starts in the tutorial');

  // Where the pause button and the level timer are, without insets and with them.
  const where = async () => ({ pause: await me.point('PauseButton'), timer: await me.point('TimerPanel') });
  const moved = (from, to, dx, dy, what) => {
    assert.ok(from && to, what + ': shown');
    assert.ok(Math.abs(to[0] - from[0] - dx) < 1.5 && Math.abs(to[1] - from[1] - dy) < 1.5,
              `${what} moved by ${to[0] - from[0]}, ${to[1] - from[1]}, not ${dx}, ${dy}`);
  };
  await playTutorial(me, async () => {
    const bare = await where();
    await inset(notch);
    await sleep(400);  // the page looks at its safe area four times a second
    await me.wait(2);
    const notched = await where();
    moved(bare.pause, notched.pause, 0, notch.top, 'the pause button');
    moved(bare.timer, notched.timer, 0, notch.top, 'the timer');
    await page.screenshot({ path: join(out, 'phone_portrait_notch.png') });

    // Landscape: the same screen turned, the notch at a side; play goes on.
    await inset({ top: 0, right: 0, bottom: 0, left: 0 });
    await page.setViewport(landscape);
    await sleep(400);
    await me.wait(2);
    const flat = await where();
    await inset(sideNotch);
    await sleep(400);
    await me.wait(2);
    const turned = await where();
    moved(flat.pause, turned.pause, -sideNotch.right, 0, 'the pause button in landscape');
    const before = await me.frames();
    await me.wait(10);
    assert.ok((await me.frames()) >= before + 10, 'landscape plays');
    await page.screenshot({ path: join(out, 'phone_landscape_notch.png') });
    await page.setViewport(portrait);
    await inset(notch);
    await sleep(400);
    await me.wait(2);
  });

  // Hidden mid-level (the window minimised, so the page is hidden as a phone hides it).
  await me.wait(60);
  await me.tap('NextLevelButton');
  for (let i = 0; i < 60 && !(await me.point('PauseButton')); ++i) await me.wait(10);
  assert.ok(await me.point('PauseButton'), 'the next level plays');
  await me.release();
  await me.wait(30);
  // The first tap asked for full screen, which this browser allows.
  assert.equal(await page.evaluate(() => window.spook.fullscreen), true, 'full screen on the first tap');
  const { windowId } = await cdp.send('Browser.getWindowForTarget');
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
  const saves = (await page.evaluate(() => window.spook.events || [])).filter((e) => e.type === 'save').length;
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'minimized' } });
  await waitFor(page, () => document.hidden, 'the page hidden');
  const hidden = await page.evaluate(() => ({
    frames: window.spook.frames, silenced: window.spook.silenced, playing: window.spook.playing,
    audio: (window.spook.audioContexts || []).map((c) => c.state),
    saves: (window.spook.events || []).filter((e) => e.type === 'save').length,
  }));
  assert.ok(hidden.saves > saves, 'hiding saves the record at once');
  assert.equal(hidden.silenced, true, 'hidden, the sound is silenced');
  assert.ok(hidden.audio.every((s) => s !== 'running'), 'no audio runs: ' + hidden.audio);
  assert.equal(hidden.playing, false, 'hidden, the game is not playing (no wake lock)');
  await sleep(500);
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
  await waitFor(page, () => !document.hidden, 'the page shown');
  await me.wait(5);
  assert.ok(await me.point('ClosePauseButton'), 'shown again, the pause screen is open');
  assert.equal(await me.point('PauseButton'), null, 'the pause button is hidden while paused');
  const frozen = await page.evaluate(() => window.spook.events.filter((e) => e.type === 'state').length);
  await me.wait(30);
  assert.equal(await page.evaluate(() => window.spook.playing), false, 'paused, not playing');
  await page.screenshot({ path: join(out, 'phone_back_paused.png') });
  await me.tap('ClosePauseButton');
  await me.wait(20);
  assert.ok(await me.point('PauseButton'), 'closing the pause screen plays on');
  assert.equal(await page.evaluate(() => window.spook.playing), true, 'playing again');
  assert.equal(await page.evaluate(() => window.spook.events.filter((e) => e.type === 'state').length),
               frozen, 'no state changed while paused');
  const errors = log.filter((l) => /error|Error/.test(l) && !/wake lock/.test(l));
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log('phone: tutorial played by touch under 4x throttling; HUD clear of the insets in ' +
              'portrait and landscape; hidden mid-level saved, silenced, came back paused');
} finally {
  await browser.close();
  server.close();
}
