// The page's life on a phone, beside the game (page.js loads the game itself):
// - the offline copy: registers the service worker (sw.js) and, when a new version is
//   ready, says so with a button that restarts into it;
// - full screen on the first tap where the browser allows it, and the browser's storage
//   asked to be kept (persistent) then too;
// - the screen kept awake while the game plays (spook.setPlaying, called by the game),
//   let go when it pauses or the page is hidden;
// - the sound silenced while the page is hidden (the game pauses and saves itself then);
// - no long-press menu, text selection or double-tap zoom;
// - the safe area (spook.safeArea) for the game's layout, and the pixel ratio to draw at
//   (spook.pixelRatio).
'use strict';
(function () {
  const spook = window.spook = window.spook || {};

  // Never shown; its padding is the safe area in CSS pixels.
  const probe = document.createElement('div');
  probe.id = 'safe-area';
  probe.setAttribute('aria-hidden', 'true');
  document.body.appendChild(probe);
  // Asked every frame: looked up again at most four times a second.
  let insets = null, insetsAt = -Infinity;
  spook.safeArea = () => {
    const now = performance.now();
    if (now - insetsAt > 250) {
      const style = getComputedStyle(probe);
      const px = (v) => Math.max(0, parseFloat(v) || 0);
      insets = { top: px(style.paddingTop), right: px(style.paddingRight),
                 bottom: px(style.paddingBottom), left: px(style.paddingLeft) };
      insetsAt = now;
    }
    return insets;
  };

  // The canvas is drawn at the device's pixel ratio up to a cap, above which a phone's
  // processor cannot hold the frame (docs/performance.md); ?ratio=N sets another cap.
  const maxRatio = Number(new URLSearchParams(location.search).get('ratio')) || 1.5;
  spook.pixelRatio = () => Math.min(window.devicePixelRatio || 1, maxRatio);

  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // The first tap: a user activation, which full screen and sound need.
  const standalone = () => matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
  let tapped = false;
  function firstTap() {
    if (tapped) return;
    tapped = true;
    const root = document.documentElement;
    if (document.fullscreenEnabled && !document.fullscreenElement && !standalone() &&
        root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(
        () => { spook.fullscreen = true; },
        (e) => { spook.fullscreen = false; console.log('full screen: not allowed here (' + e.message + ')'); });
    }
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(
        (kept) => {
          spook.persisted = kept;
          if (!kept) console.log('storage: the browser may clear it when short of room');
        },
        (e) => console.error('storage: cannot ask to keep it (' + e.message + ')'));
    }
  }
  for (const type of ['touchend', 'click', 'keydown'])
    window.addEventListener(type, firstTap, { capture: true, passive: true });

  // The screen stays awake while the game plays and the page is shown.
  let lock = null, asking = false;
  spook.wakeLock = false;
  async function keepAwake() {
    const want = spook.playing === true && !document.hidden;
    if (want && !lock && !asking && navigator.wakeLock) {
      asking = true;
      try {
        lock = await navigator.wakeLock.request('screen');
        lock.addEventListener('release', () => { lock = null; spook.wakeLock = false; });
        spook.wakeLock = true;
      } catch (e) {
        console.log('wake lock: not given (' + e.message + ')');
      }
      asking = false;
      if (spook.playing !== true || document.hidden) keepAwake();
    } else if (!want && lock) {
      const held = lock;
      lock = null;
      spook.wakeLock = false;
      await held.release().catch(() => {});
    }
  }
  spook.setPlaying = (playing) => {
    if (spook.playing === playing) return;
    spook.playing = playing;
    keepAwake();
  };

  // Hidden, nothing plays; shown, what played plays on (contexts the first tap has not
  // started yet stay for it to start).
  let silenced = [];
  document.addEventListener('visibilitychange', () => {
    const contexts = spook.audioContexts || [];
    if (document.hidden) {
      silenced = contexts.filter((c) => c.state === 'running');
      for (const c of silenced) c.suspend();
    } else {
      for (const c of silenced) c.resume();
      silenced = [];
    }
    spook.silenced = document.hidden;
    keepAwake();
  });

  // The offline copy, and the banner that says a new version is ready.
  function showUpdate(worker) {
    if (document.getElementById('update')) return;
    const banner = document.createElement('div');
    banner.id = 'update';
    banner.setAttribute('role', 'status');
    const text = document.createElement('span');
    text.textContent = 'A new version of Spookhide is ready.';
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Restart';
    button.addEventListener('click', () => {
      spook.updating = true;
      if (spook.save) spook.save();
      worker.postMessage({ type: 'take-over' });
    });
    const later = document.createElement('button');
    later.type = 'button';
    later.className = 'later';
    later.textContent = 'Later';
    later.addEventListener('click', () => banner.remove());
    banner.append(text, button, later);
    document.body.appendChild(banner);
    spook.updateReady = true;
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    const workers = navigator.serviceWorker;
    workers.addEventListener('controllerchange', () => {
      if (spook.updating) location.reload();
    });
    workers.register('sw.js').then((registration) => {
      const offer = () => {
        if (registration.waiting && workers.controller) showUpdate(registration.waiting);
      };
      offer();
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        if (!worker) return;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed') offer();
          if (worker.state === 'activated') spook.offline = true;
        });
      });
      if (registration.active) spook.offline = true;
    }, (e) => console.error('offline copy: cannot register the service worker (' + e.message + ')'));
  }
})();
