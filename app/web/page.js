// The page around the game: refuses browsers without WebGL 2, shows the download, sizes the
// canvas, mounts the player's data folder in the browser's storage before the game starts, and
// keeps that storage in step with the game's saves.
//
// Query parameters, for the browser tests and for trying the game, honoured only on a page
// opened from this machine (they can name a scores server, and a link from elsewhere must not
// point a player's game at one):
//   ?args=--seed%201%20--developer   more command-line arguments, split on spaces
//   ?script=TEXT                     a scenario script, played as --script plays it
//   ?storage=off                     behave as a browser that refuses storage
(function () {
  'use strict';

  // Pixels the canvas may have: about a 1080 x 1920 phone screen. A phone with a device pixel
  // ratio of 3 would ask for four times that, more than its GPU fills at 60 fps for this scene.
  const MAX_PIXELS = 1080 * 1920;
  const MAX_RATIO = 2;
  const ASPECT = 9 / 16;  // width over height of the game's portrait reference
  const DATA_ROOT = '/data';

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const LOCAL_HOSTS = ['127.0.0.1', 'localhost', '[::1]'];
  const params = new URLSearchParams(LOCAL_HOSTS.includes(location.hostname) ? location.search : '');

  // The page's state the game and the tests read.
  const page = (window.towlinePage = {
    storagePersistent: false,
    exitCode: null,        // set when a scripted run ends
    startTime: null,       // ms after navigation when the game's code began to run
    endTime: null,         // ms after navigation when a scripted run ended
    firstFrameTime: null,  // ms after navigation when the first game frame was drawn
    syncs: 0,              // storage syncs finished
  });

  function show(id) {
    for (const overlay of document.querySelectorAll('.overlay')) overlay.hidden = overlay.id !== id;
  }

  function fail(text) {
    document.getElementById('failed-text').textContent = text;
    show('failed');
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  // On a screen taller than 9:16 the canvas fills it; on a wider one (a desktop) it is the
  // largest 9:16 box that fits, so the game's layout is the one it was made for.
  function wantedSize() {
    const w = window.innerWidth, h = window.innerHeight;
    const portrait = w / h <= ASPECT * 1.15;
    const cssW = portrait ? w : Math.floor(h * ASPECT);
    const cssH = h;
    let ratio = Math.min(window.devicePixelRatio || 1, MAX_RATIO);
    ratio = Math.min(ratio, Math.sqrt(MAX_PIXELS / (cssW * cssH)));
    ratio = Math.max(ratio, 0.5);
    return { cssW, cssH, w: Math.round(cssW * ratio), h: Math.round(cssH * ratio) };
  }

  // Checked every frame rather than on resize alone: the window library sets the canvas size
  // itself when the game opens its window, and this puts it back.
  function fitCanvas() {
    const s = wantedSize();
    if (canvas.style.width !== s.cssW + 'px' || canvas.style.height !== s.cssH + 'px') {
      canvas.style.width = s.cssW + 'px';
      canvas.style.height = s.cssH + 'px';
    }
    if (canvas.width !== s.w || canvas.height !== s.h) {
      canvas.width = s.w;
      canvas.height = s.h;
    }
  }

  function watchCanvas() {
    fitCanvas();
    requestAnimationFrame(watchCanvas);
  }

  function setProgress(fraction, text) {
    loadingFill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) loadingText.textContent = text;
  }

  function arguments_() {
    const args = (params.get('args') || '').split(' ').filter((a) => a.length > 0);
    if (params.has('script')) args.push('--script', '/tmp/towline.script');
    return args;
  }

  // Mounts the data folder on IndexedDB and reads what an earlier visit left there; where the
  // browser refuses (private mode, storage blocked) the folder stays in memory for this visit.
  function mountData(Module) {
    const FS = Module.FS;
    FS.mkdir(DATA_ROOT);
    const refuse = (reason) => {
      page.storagePersistent = false;
      Module.storageProblem = reason;
      document.getElementById('storage-note').hidden = false;
    };
    let idb = null;
    try {
      idb = params.get('storage') === 'off' ? null : window.indexedDB;
    } catch (e) {
      idb = null;
    }
    if (!idb) {
      refuse('the browser offers no storage');
      return;
    }
    Module.addRunDependency('data-folder');
    try {
      FS.mount(Module.IDBFS, {}, DATA_ROOT);
    } catch (e) {
      refuse('the browser storage cannot be mounted: ' + e);
      Module.removeRunDependency('data-folder');
      return;
    }
    FS.syncfs(true, (error) => {
      if (error) {
        try {
          FS.unmount(DATA_ROOT);
        } catch (e) {
          // Left mounted, it still works as memory; only its sync would fail again.
        }
        refuse('the browser storage refused access: ' + error);
      } else {
        page.storagePersistent = true;
      }
      Module.removeRunDependency('data-folder');
    });
  }

  // One sync at a time: a save during a sync asks for one more after it, so the last save always
  // reaches the storage and overlapping syncs never race.
  let syncing = false, syncAgain = false;
  page.syncing = () => syncing || syncAgain;
  page.persist = function () {
    if (!page.storagePersistent) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    window.Module.FS.syncfs(false, (error) => {
      syncing = false;
      page.syncs++;
      if (error) console.warn('[warning] The browser storage did not take the save: ' + error);
      if (syncAgain) {
        syncAgain = false;
        page.persist();
      }
    });
  };

  // The test hook: the state as --dump-state writes it, the files a script dumped, and the
  // sound: its audio context's state ('none' before the device opens) and the loudest sample
  // of the last block the game mixed for the browser.
  window.towline = {
    ready: () => !!(window.Module && window.Module.calledRun && window.Module._towline_state_json),
    state: () => window.Module.UTF8ToString(window.Module._towline_state_json()),
    readFile: (name) => window.Module.FS.readFile(name, { encoding: 'utf8' }),
    audio: () => {
      const sdl = window.Module && window.Module.SDL2;
      if (!sdl || !sdl.audioContext) return { state: 'none', peak: 0 };
      const block = sdl.audio && sdl.audio.currentOutputBuffer;
      let peak = 0;
      if (block) for (const sample of block.getChannelData(0)) peak = Math.max(peak, Math.abs(sample));
      return { state: sdl.audioContext.state, peak };
    },
  };

  function logLine(text) {
    if (text.startsWith('[error]')) console.error(text);
    else if (text.startsWith('[warning]')) console.warn(text);
    else console.log(text);
  }

  function start() {
    if (!hasWebGl2()) {
      show('no-webgl');
      return;
    }
    watchCanvas();
    const Module = (window.Module = {
      canvas,
      arguments: arguments_(),
      print: logLine,
      printErr: logLine,
      preRun: [
        () => {
          const ENV = Module.ENV;
          ENV.XDG_DATA_HOME = DATA_ROOT;
          if (params.has('script')) {
            Module.FS.mkdirTree('/tmp');
            Module.FS.writeFile('/tmp/towline.script', params.get('script'));
          }
          mountData(Module);
        },
      ],
      setStatus(text) {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
        if (m) setProgress(Number(m[1]) / Number(m[2]), 'Loading… ' + Math.round(Number(m[2]) / 1e6 * 10) / 10 + ' MB');
        else if (text) loadingText.textContent = text;
      },
      onAbort(what) {
        fail('The game stopped: ' + what);
      },
      // Called by the game once its first frame is on the canvas.
      onFirstFrame() {
        page.firstFrameTime = performance.now();
        loading.hidden = true;
      },
      onRuntimeInitialized() {
        page.startTime = performance.now();
      },
      onScriptEnd(code) {
        page.endTime = performance.now();
        page.exitCode = code;
      },
    });
    const script = document.createElement('script');
    script.src = 'towline.js';
    script.async = true;
    script.onerror = () => fail('The game could not be downloaded.');
    document.body.appendChild(script);
  }

  // No context menu, no text selection and no page gestures over the game.
  for (const type of ['contextmenu', 'selectstart', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  canvas.addEventListener('pointerdown', () => canvas.focus());

  start();
})();
