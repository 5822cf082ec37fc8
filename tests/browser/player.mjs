// A player's hands on the game page, frame by frame: the page steps 1/60 s a frame
// (step=fixed) and the game is held still while touches are sent, so each touch lands in the
// frame it is meant for and a run plays the same each time. Touches are real touch events.
import assert from 'node:assert/strict';
import { openPage, Touch, waitFor } from './browser.mjs';

export const stick = { x: 195, y: 650 };  // a finger on the floating joystick, low in the middle

export class Player {
  constructor(page) {
    this.page = page;
    this.touch = new Touch(page);
    this.seen = 0;  // events of spook.events already handed out
  }
  frames() { return this.page.evaluate(() => window.spook.frames || 0); }
  state() { return this.page.evaluate(() => window.spook.state); }
  // Runs the game to frame f and holds it there.
  async to(f) {
    await this.page.evaluate((f) => { window.spook.holdAt = f; }, f);
    await waitFor(this.page, (f) => (window.spook.frames || 0) >= f, `frame ${f}`, 120000, f);
    this.frame = f;
  }
  async wait(n) { await this.to((await this.frames()) + n); }
  release() { return this.page.evaluate(() => { window.spook.holdAt = null; }); }
  // The game's moments since the last call (hide, appear, slider, scare, state, save).
  async events() {
    const all = await this.page.evaluate(() => window.spook.events || []);
    const fresh = all.slice(this.seen);
    this.seen = all.length;
    return fresh;
  }
  // An active interface object's centre in CSS pixels, or null.
  point(name) {
    return this.page.evaluate((n) => {
      const found = window.spook.module.ccall('spook_screen_point', 'number', ['string'], [n]);
      // Drawable pixels over the ratio the page draws at (the device's, capped).
      const ratio = window.spook.pixelRatio ? window.spook.pixelRatio() : devicePixelRatio;
      return found ? window.spook.point.map((v) => v / ratio) : null;
    }, name);
  }
  // An object's world position [x, y, z], or null.
  position(name) {
    return this.page.evaluate((n) => {
      const found = window.spook.module.ccall('spook_world_point', 'number', ['string'], [n]);
      return found ? window.spook.point : null;
    }, name);
  }
  async tap(name) {
    const p = await this.point(name);
    if (!p) throw new Error(`no ${name} to tap at frame ${await this.frames()}`);
    await this.touch.send('touchStart', [{ x: p[0], y: p[1], id: 1 }]);
    await this.wait(3);
    await this.touch.send('touchEnd', []);
    await this.wait(1);
  }
  // The floating joystick: a finger down at from, slid towards (x, y) (y up, length 1 is
  // beyond the pad's reach) and held there for the frames, then lifted.
  async drag(from, x, y, frames) {
    await this.touch.send('touchStart', [{ ...from, id: 2 }]);
    await this.wait(2);
    await this.touch.send('touchMove', [{ x: from.x + x * 90, y: from.y - y * 90, id: 2 }]);
    await this.wait(frames);
    await this.touch.send('touchEnd', []);
    await this.wait(1);
  }
}

export async function waitForState(me, state, frames) {
  for (let f = 0; f < frames && (await me.state()) !== state; f += 10) await me.wait(10);
  assert.equal(await me.state(), state, `the game is not at ${state}`);
}

// The first level's tutorial: walk up into the wardrobe, take the frozen scare with a tap.
// during(me): called once on the way, in the middle of the guided play.
export async function playTutorial(me, during = async () => {}) {
  await me.to(30);
  await me.drag(stick, 0, 1, 46);
  await during(me);
  for (let i = 0; i < 100 && (await me.state()) !== 'Win'; ++i) {
    if (await me.point('TutorialEventButton')) await me.tap('TutorialEventButton');
    else await me.wait(10);
  }
  assert.equal(await me.state(), 'Win', 'the tutorial was not won');
}

// The game's page, stepped 1/60 s a frame, at its first frame.
export async function openGame(browser, server, log, query = '') {
  const page = await openPage(browser, server.url + '?step=fixed&seed=1' + query, { log });
  await waitFor(page, () => window.spook.firstFrame, 'the first frame', 60000);
  return { page, me: new Player(page) };
}

// A returning player: their record put into the page's storage and the page loaded again.
export async function returnAs(me, record) {
  const page = me.page;
  await me.release();
  // The game saves its own record when its page is hidden, as a reload hides it. Hidden first,
  // it saves now, before ours is written, and keeps quiet through the reload.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.evaluate((text) => new Promise((done, fail) => {
    const FS = window.spook.module.FS;
    FS.writeFile('/persist/prefs.json', text);
    FS.syncfs(false, (e) => (e ? fail(e) : done()));
  }), JSON.stringify({ saveKey: JSON.stringify(record) }));
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, () => window.spook.firstFrame, 'the first frame again', 60000);
  return new Player(page);
}

// In play: the pause screen opened, its sound and vibration switches each tapped, and closed.
export async function switchOffSoundAndVibration(me) {
  await me.tap('PauseButton');
  await me.wait(30);
  await me.tap('SoundButton');
  await me.tap('VibroButton');
  await me.tap('ClosePauseButton');
  await me.wait(30);
}

// Hidden: the next time the slider comes up with someone in reach, a tap at the top of its
// swing (70 frames on). Resolves to the scare's event.
export async function scareWhenInReach(me, frames = 3000) {
  let shownAt = null;
  const until = (await me.frames()) + frames;
  for (let f = await me.frames(); f < until; f = await me.frames()) {
    for (const e of await me.events()) {
      if (e.type === 'slider') shownAt = e.shown ? e.frame : null;
      if (e.type === 'scare') return e;
    }
    if (shownAt !== null && f >= shownAt + 70) {
      await me.tap('ScareButton');
      shownAt = null;
    } else {
      await me.to(Math.min(f + 10, shownAt !== null ? shownAt + 70 : Infinity));
    }
  }
  throw new Error(`no scare within ${frames} frames`);
}
