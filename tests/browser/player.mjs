// A player's hands on the game page, frame by frame: the page steps 1/60 s a frame
// (step=fixed) and the game is held still while touches are sent, so each touch lands in the
// frame it is meant for and a run plays the same each time. Touches are real touch events.
import { Touch, waitFor } from './browser.mjs';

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
      return found ? window.spook.point.map((v) => v / devicePixelRatio) : null;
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
