// Loads the game into the page: checks WebGL2 and WebAssembly, fetches the module and its
// data with a loading bar, mounts the persistent storage, passes the URL's script and seed
// on, starts the sound on the first touch, and tells the tests how the run goes
// (window.spook).
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const message = document.getElementById('message');
  const bar = document.getElementById('bar');
  const fill = document.getElementById('fill');
  const canvas = document.getElementById('canvas');
  const spook = window.spook = {
    loadStart: performance.now(), firstFrame: null, error: null, done: null, storage: null,
  };

  // retry: the fault may pass (a file that did not arrive), so the page offers to try again.
  function fail(text, retry = false) {
    spook.error = text;
    message.textContent = text;
    bar.classList.add('hidden');
    document.getElementById('retry').classList.toggle('hidden', !retry);
    loading.classList.remove('hidden');
    canvas.classList.add('hidden');
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Spookhide needs WebAssembly, which this browser does not have or has turned off.');
    return;
  }
  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('Spookhide needs WebGL2, which this browser does not have or has turned off. ' +
         'Try another browser, or turn on its hardware acceleration.');
    return;
  }

  const params = new URLSearchParams(location.search);
  const moduleName = params.get('module') === 'web_demo' ? 'web_demo' : 'spookhide';
  // step=fixed: 1/60 s a frame whatever the clock says, as a scripted run steps, so that a
  // test's touches, sent while the game is held (spook.holdAt), make the same run each time.
  spook.fixedStep = params.get('step') === 'fixed';
  // Fixed steps start held after the first frame: the test says when the game goes on.
  spook.holdAt = spook.fixedStep ? 1 : null;

  // Browsers start sound only after a touch, a click or a key: every audio context the
  // module makes is resumed at the first one.
  const contexts = spook.audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Recorded = function (...args) {
      const context = new NativeAudioContext(...args);
      contexts.push(context);
      return context;
    };
    Recorded.prototype = NativeAudioContext.prototype;
    window.AudioContext = window.webkitAudioContext = Recorded;
    const resume = () => {
      for (const c of contexts) if (c.state !== 'running') c.resume();
      if (contexts.length) {
        for (const type of ['pointerdown', 'touchend', 'keydown'])
          window.removeEventListener(type, resume, true);
      }
    };
    for (const type of ['pointerdown', 'touchend', 'keydown'])
      window.addEventListener(type, resume, true);
  }

  // One bar for all the bytes that have to arrive.
  const parts = {};
  function progress(name, got, total) {
    parts[name] = { got, total };
    let all = 0, done = 0;
    for (const p of Object.values(parts)) { all += p.total; done += p.got; }
    fill.style.width = (all ? 100 * done / all : 0) + '%';
  }
  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      progress(url, bytes.length, bytes.length);
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    progress(url, 0, total);
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      progress(url, got, Math.max(total, got));
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  // A scripted run: the same script and seed as the native headless runner takes, its trace
  // written to /run/trace.jsonl. Only a path on this site names the script.
  const scriptPath = params.get('input');
  const seed = params.get('seed');
  const frames = params.get('frames');
  const seconds = params.get('seconds');
  function sitePath(path) {
    return !/^[a-z][a-z0-9+.-]*:|^\/\/|\\/i.test(path);
  }

  async function start() {
    const args = [];
    let script = null;
    if (scriptPath !== null) {
      if (!sitePath(scriptPath)) {
        fail('input: ' + scriptPath + ' is not a path on this site');
        return;
      }
      script = await fetchBytes(scriptPath);
      args.push('--input', '/run/input.jsonl', '--trace', '/run/trace.jsonl');
    }
    if (seed !== null) args.push('--seed', seed);
    if (frames !== null) args.push('--frames', frames);
    if (seconds !== null) args.push('--seconds', seconds);
    if (params.get('debug-keys') === '1') args.push('--debug-keys');
    if (params.get('stats') === '1') args.push('--stats');
    const [wasm, data] = await Promise.all([fetchBytes(moduleName + '.wasm'),
                                            fetchBytes(moduleName + '.data')]);
    const Module = window.Module = {
      arguments: args,
      canvas,
      wasmBinary: wasm,
      getPreloadedPackage: () => data.buffer,
      // The navigation module, beside the page (it fetches its own .wasm from there).
      recastNavigationUrl: './recast-navigation.wasm.js',
      print: (text) => console.log(text),
      // The game's log goes to stderr; only its errors are the console's errors.
      printErr: (text) => (/^\[info\]/.test(text) ? console.info : console.error)(text),
      preRun: [() => {
        const FS = Module.FS;
        FS.mkdir('/run');
        if (script) FS.writeFile('/run/input.jsonl', script);
        mountPersistent(Module);
      }],
      onRuntimeInitialized: () => {
        loading.classList.add('hidden');
        canvas.classList.remove('hidden');
        canvas.focus();
      },
      onAbort: (what) => fail('Spookhide stopped: ' + what),
    };
    spook.module = Module;
    const tag = document.createElement('script');
    tag.src = moduleName + '.js';
    tag.onerror = () => fail('Part of Spookhide (' + moduleName + '.js) did not arrive. ' +
                             'Check the connection and try again.', true);
    document.body.appendChild(tag);
  }

  // The player's record, settings and analytics log live in /persist, kept in the browser's
  // IndexedDB. Every file written there is written new and renamed into place, and each
  // finished write is copied to IndexedDB in one transaction, so a closed tab leaves the old
  // file or the new one, never half of one.
  function mountPersistent(Module) {
    const FS = Module.FS;
    FS.mkdir('/persist');
    FS.mount(FS.filesystems.IDBFS, {}, "/persist");
    Module.addRunDependency('persist');
    FS.syncfs(true, (err) => {
      spook.storage = err ? 'memory' : 'persistent';
      if (err) console.error('persistent storage: cannot read it (' + err + '); this visit is not kept');
      Module.removeRunDependency('persist');
    });
    let running = false, again = false;
    const sync = () => {
      if (running) { again = true; return; }
      running = true;
      FS.syncfs(false, (err) => {
        running = false;
        if (err) console.error('persistent storage: cannot write it (' + err + ')');
        spook.synced = (spook.synced || 0) + 1;
        if (again) { again = false; sync(); }
      });
    };
    // After the task that wrote: the module writes a file new and renames it into place in
    // one go, and one sync then takes the finished file.
    let scheduled = false;
    const schedule = () => {
      if (scheduled) return;
      scheduled = true;
      setTimeout(() => { scheduled = false; sync(); }, 0);
    };
    const persistent = (path) => typeof path === 'string' && path.startsWith('/persist/');
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      const result = close.apply(this, arguments);
      if (stream && persistent(stream.path) && (stream.flags & 3) !== 0) schedule();
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (persistent(to)) schedule();
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (persistent(path)) schedule();
      return result;
    };
  }

  start().catch((e) => fail('Part of Spookhide did not arrive (' + e.message + '). ' +
                            'Check the connection and try again.', true));
})();
