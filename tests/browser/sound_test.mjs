// Sound and vibration in the page, listened for where the page hands them to the browser: every
// Web Audio source started (its buffer, and the gain on its way to the speakers: its own and
// the listener's, as the audio graph holds them then), what reaches the speakers (an analyser
// on the output), and every navigator.vibrate call. A scare in the living room plays its scream
// audibly and vibrates; with sound and vibration switched off on the pause screen the next
// scare plays no scream, nothing is heard at all, and nothing vibrates.
// Usage: node sound_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, repo, serveSite } from './browser.mjs';
import { openGame, returnAs, scareWhenInReach, stick, switchOffSoundAndVibration, waitForState } from './player.mjs';

const [site] = process.argv.slice(2);
if (!existsSync(join(site, 'spookhide.js'))) {
  console.log('the web build has no game module yet; skipped');
  process.exit(77);
}

// The scare's clip, as the page gets it: its frames and rate, read from the WAV file.
function wavShape(path) {
  const d = readFileSync(path);
  let rate = 0, channels = 0, bits = 0;
  for (let at = 12; at + 8 <= d.length;) {
    const id = d.toString('latin1', at, at + 4), size = d.readUInt32LE(at + 4);
    if (id === 'fmt ') [channels, rate, bits] = [d.readUInt16LE(at + 10), d.readUInt32LE(at + 12), d.readUInt16LE(at + 22)];
    if (id === 'data') return { frames: size / (channels * bits / 8), rate };
    at += 8 + size + (size & 1);
  }
  throw new Error(`${path}: no data chunk`);
}
const scream = wavShape(join(repo, 'assets/sounds/scream.wav'));

// Before the page's own scripts: the hooks.
function listen() {
  const outputs = new WeakMap();
  const connect = AudioNode.prototype.connect, disconnect = AudioNode.prototype.disconnect;
  const analysers = new WeakMap();
  window.spookHeard = { sounds: [], vibrations: [], peak: 0 };
  const heard = window.spookHeard;
  AudioNode.prototype.connect = function (to, ...rest) {
    if (to instanceof AudioNode) {
      if (!outputs.has(this)) outputs.set(this, new Set());
      outputs.get(this).add(to);
      // What reaches the speakers goes through an analyser too.
      if (to instanceof AudioDestinationNode && !analysers.has(this)) {
        const analyser = this.context.createAnalyser();
        analyser.fftSize = 2048;
        analysers.set(this, analyser);
        connect.call(this, analyser);
        const samples = new Float32Array(analyser.fftSize);
        setInterval(() => {
          analyser.getFloatTimeDomainData(samples);
          for (const v of samples) heard.peak = Math.max(heard.peak, Math.abs(v));
        }, 20);
      }
    }
    return connect.call(this, to, ...rest);
  };
  AudioNode.prototype.disconnect = function (to, ...rest) {
    if (to === undefined) outputs.delete(this);
    else outputs.get(this)?.delete(to);
    return disconnect.call(this, to, ...rest);
  };
  // The loudest way to the speakers: the product of the gains along it.
  const gainOut = (node, depth) => {
    if (node instanceof AudioDestinationNode) return 1;
    if (depth > 12) return 0;
    let best = 0;
    for (const next of outputs.get(node) ?? []) best = Math.max(best, gainOut(next, depth + 1));
    return (node instanceof GainNode ? node.gain.value : 1) * best;
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    heard.sounds.push({ frame: window.spook?.frames ?? 0, frames: this.buffer?.length ?? 0,
                        rate: this.buffer?.sampleRate ?? 0, gain: gainOut(this, 0) });
    return start.apply(this, args);
  };
  Navigator.prototype.vibrate = function (pattern) {
    heard.vibrations.push({ frame: window.spook?.frames ?? 0, pattern });
    return true;
  };
}

const heardSince = async (page, frame) => page.evaluate((f) => {
  const h = window.spookHeard;
  return { sounds: h.sounds.filter((s) => s.frame >= f), peak: h.peak,
           vibrations: h.vibrations.filter((v) => v.frame >= f) };
}, frame);
const isScream = (s) => s.frames === scream.frames && s.rate === scream.rate;
const buzzes = (v) => [].concat(v.pattern).some((ms) => ms > 0);

const server = await serveSite([site]);
const browser = await launch();
const log = [];
try {
  let { page, me } = await openGame(browser, server, log);
  await page.evaluateOnNewDocument(listen);
  me = await returnAs(me, { CurrentLevelIndex: 1, IsLevelRandom: false, WasTutorial: true,
                            IsVibroOn: true, IsSoundOn: true });
  await waitForState(me, 'TapToStart', 300);
  await me.tap('TapToStartButton');  // the first touch: the page starts its sound
  await waitForState(me, 'Game', 300);
  await me.drag(stick, -0.29, 0.96, 58);  // into the sofa

  const first = await scareWhenInReach(me);
  assert.equal(first.green, true, 'the first scare is in the green');
  await me.wait(30);
  // The page counts a frame once it has run (the events name the engine's frame, one more).
  const on = await heardSince(page, first.frame - 1);
  assert.ok(on.sounds.some((s) => isScream(s) && s.gain > 0),
            `the scare's scream plays audibly: ${JSON.stringify(on.sounds)}`);
  assert.ok(on.vibrations.some(buzzes), `the scare vibrates: ${JSON.stringify(on.vibrations)}`);
  assert.ok(on.peak > 0.01, `something reaches the speakers (peak ${on.peak})`);

  // Out again; both switches off on the pause screen.
  for (let i = 0; i < 300 && !(await me.events()).some((e) => e.type === 'appear'); i += 10) await me.wait(10);
  await switchOffSoundAndVibration(me);
  const off = await me.frames();
  await page.evaluate(() => { window.spookHeard.peak = 0; });

  await me.drag(stick, 0, -1, 16);  // back into the sofa with a step down
  const second = await scareWhenInReach(me);
  await me.wait(30);
  const quiet = await heardSince(page, off);
  assert.ok(!quiet.sounds.some(isScream), `no scream with the sound off: ${JSON.stringify(quiet.sounds)}`);
  assert.ok(quiet.sounds.every((s) => s.gain === 0), `nothing plays audibly: ${JSON.stringify(quiet.sounds)}`);
  assert.ok(quiet.peak < 1e-4, `nothing reaches the speakers (peak ${quiet.peak})`);
  assert.ok(!quiet.vibrations.some(buzzes), `nothing vibrates: ${JSON.stringify(quiet.vibrations)}`);
  const errors = log.filter((l) => /error|Error/.test(l));
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log(`a scare heard (scream at gain ${on.sounds.find(isScream).gain}, peak ${on.peak.toFixed(3)}) ` +
              `and felt (${JSON.stringify(on.vibrations[0].pattern)}); after the switches, scare ` +
              `${second.green ? 'green' : 'missed'}: ${quiet.sounds.length} silent starts, peak ${quiet.peak}`);
} finally {
  await browser.close();
  server.close();
}
