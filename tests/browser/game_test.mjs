// The game in Chromium on a phone-sized page, played by real touches: a new player's first
// visit with the tutorial played through; a returning player's visit (their record put into
// the page's storage) with the living room won by drags and taps, the next level's start,
// the sound and vibration switched off, the page hidden and the browser started again: the
// progress and the switches are still there. Pictures of the start screen,
// play with people and their cones, and the win screen go to OUT_DIR.
// Usage: node game_test.mjs SITE_DIR OUT_DIR
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, serveSite, waitFor } from './browser.mjs';
import { openGame, playTutorial, returnAs, stick, switchOffSoundAndVibration, waitForState } from './player.mjs';

const [site, out] = process.argv.slice(2);
if (!existsSync(join(site, 'spookhide.js'))) {
  console.log('the web build has no game module yet; skipped');
  process.exit(77);
}
const returning = { CurrentLevelIndex: 1, IsLevelRandom: false, WasTutorial: true, IsVibroOn: true, IsSoundOn: true };  // a finger on the floating joystick, low in the middle

const record = (page) => page.evaluate(() => {
  const FS = window.spook.module.FS;
  return JSON.parse(JSON.parse(new TextDecoder().decode(FS.readFile('/persist/prefs.json'))).saveKey);
});
// The best-stars record beside it: {Version, Stars}.
const bestStars = (page) => page.evaluate(() => {
  const FS = window.spook.module.FS;
  return JSON.parse(JSON.parse(new TextDecoder().decode(FS.readFile('/persist/stars.json'))).bestStars);
});

// The living room: into the sofa, and each time the slider comes up with someone in reach,
// a tap at the top of its swing; out again after each scare, so back in with a step down,
// the thumb put down where the scare button stood two frames after the monster came out
// (the fresh joystick takes it at once: the monster moves).
async function winLivingRoom(me, onPlay) {
  const start = await me.frames();
  await me.drag(stick, -0.29, 0.96, 58);
  await onPlay();
  let shownAt = null, appearAt = null, scares = 0, spot = null;
  for (let f = await me.frames(); f < start + 6000 && (await me.state()) !== 'Win'; f = await me.frames()) {
    for (const e of await me.events()) {
      if (e.type === 'slider') shownAt = e.shown ? e.frame : null;
      if (e.type === 'appear') appearAt = e.frame;
      if (e.type === 'hide') appearAt = null;
      if (e.type === 'scare' && e.green) ++scares;
    }
    if (shownAt !== null && f >= shownAt + 70) {
      const at = await me.point('ScareButton');
      if (at) {
        spot = { x: at[0], y: at[1] };
        await me.tap('ScareButton');
      }
      shownAt = null;
    } else if (appearAt !== null && f >= appearAt + 2) {
      const from = { x: spot?.x ?? stick.x, y: spot?.y ?? stick.y };
      const before = await me.position('Monster');
      await me.drag(from, 0, -1, 16);
      const after = await me.position('Monster');
      assert.ok(!after || after[2] !== before[2],
                `a drag from where the scare button stood (${from.x}, ${from.y}) right after ` +
                `coming out moved nothing: ${before} then ${after}`);
      appearAt = null;
    } else {
      // On to the next thing to do, looking again at least every 20 frames.
      await me.to(Math.min(f + 20, shownAt !== null ? shownAt + 70 : Infinity,
                           appearAt !== null ? appearAt + 2 : Infinity));
    }
  }
  assert.equal(await me.state(), 'Win', `the living room was not won (${scares} green scares)`);
  return scares;
}

const server = await serveSite([site]);
const profile = mkdtempSync(join(tmpdir(), 'spook-browser-'));
const log = [];
let browser = await launch({ userDataDir: profile });
try {
  let { page, me } = await openGame(browser, server, log);
  assert.equal(await page.evaluate(() => window.spook.storage), 'persistent');
  assert.equal(await me.state(), 'Tutorial', 'a new player starts in the tutorial');
  await playTutorial(me);
  await me.wait(60);
  await me.tap('NextLevelButton');
  await waitForState(me, 'Tutorial', 300);  // the next room, still guided, without a start screen
  assert.equal((await record(page)).CurrentLevelIndex, 1);

  // A returning player's record (the guided room done too, as the e2e rules run has it) put
  // into the page's storage, and the page loaded again: the living room's start screen.
  me = await returnAs(me, returning);
  await waitForState(me, 'TapToStart', 300);
  await me.wait(90);
  await page.screenshot({ path: join(out, 'start.png') });
  await me.tap('TapToStartButton');
  await waitForState(me, 'Game', 300);
  const scares = await winLivingRoom(me, async () => {
    await me.wait(60);
    await page.screenshot({ path: join(out, 'play.png') });
  });
  await me.wait(90);
  await page.screenshot({ path: join(out, 'win.png') });
  await me.tap('NextLevelButton');
  await waitForState(me, 'TapToStart', 300);
  const won = await record(page);
  assert.equal(won.CurrentLevelIndex, 2, JSON.stringify(won));
  assert.equal(won.WasTutorial, true, JSON.stringify(won));
  const stars = await bestStars(page);
  assert.ok(stars.Stars[1] >= 1, 'the win earned the living room its stars: ' + JSON.stringify(stars));
  await me.tap('TapToStartButton');
  await waitForState(me, 'Game', 300);
  await switchOffSoundAndVibration(me);
  // The player leaves: the page is hidden, which saves. (Headless Chromium has no other
  // window to hide it behind, so the page is told as a browser tells it.)
  const synced = await page.evaluate(() => window.spook.synced || 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await me.wait(2);
  await waitFor(page, (n) => (window.spook.synced || 0) > n, 'the save reaching the storage', 20000, synced);
  const kept = await record(page);
  assert.equal(kept.IsSoundOn, false, JSON.stringify(kept));
  assert.equal(kept.IsVibroOn, false, JSON.stringify(kept));

  // Another visit, the browser started again on the same profile.
  await browser.close();
  browser = await launch({ userDataDir: profile });
  ({ page, me } = await openGame(browser, server, log));
  const back = await record(page);
  assert.equal(back.CurrentLevelIndex, 2, 'the progress is kept: ' + JSON.stringify(back));
  assert.equal(back.IsSoundOn, false, 'the sound switch is kept');
  assert.equal(back.IsVibroOn, false, 'the vibration switch is kept');
  assert.deepEqual(await bestStars(page), stars, 'the best stars are kept');
  await me.wait(30);
  assert.equal(await me.state(), 'TapToStart', 'the returning player is at the start screen');
  await me.tap('LevelsButton');
  await me.wait(30);
  await page.screenshot({ path: join(out, 'level_map.png') });
  const errors = log.filter((l) => /error|Error/.test(l));
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log(`tutorial won, the living room won by ${scares} green scares, progress and switches ` +
              `kept across a restart; pictures in ${out}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
