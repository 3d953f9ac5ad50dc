// Starts the game on the page: checks for WebGL 2, keeps the settings folder on IndexedDB,
// hands the automation driver to the page (sternhalma.drive) and loads sternhalma.js.
'use strict';

(function () {
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const show = (text) => { message.textContent = text; message.hidden = false; };

  const probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    show('This browser cannot draw the game: it needs WebGL 2, which is missing or turned off. ' +
         'Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.');
    window.sternhalma = { ready: Promise.reject(new Error('no WebGL 2')) };
    window.sternhalma.ready.catch(() => {});
    return;
  }

  // A browser drawing on the CPU (SwiftShader, llvmpipe) keeps its frame rate better without
  // multisampling; the game asks before it makes its context.
  const debugInfo = probe.getExtension('WEBGL_debug_renderer_info');
  const renderer = debugInfo ? String(probe.getParameter(debugInfo.UNMASKED_RENDERER_WEBGL)) : '';
  probe.getExtension('WEBGL_lose_context')?.loseContext();

  // The folder where SDL keeps the user's data (the settings store) lives on IndexedDB.
  const kDataFolder = '/libsdl';

  // Saves the folder to IndexedDB, one save at a time; a save asked for during one follows it.
  let saving = false;
  let saveAgain = false;
  function persistStore() {
    if (saving) { saveAgain = true; return; }
    saving = true;
    Module.FS.syncfs(false, (error) => {
      saving = false;
      if (error) console.error('sternhalma: the settings could not be saved', error);
      if (saveAgain) { saveAgain = false; persistStore(); }
    });
  }

  // Driver lines waiting for their answers, by id.
  const waiting = new Map();
  let nextLine = 0;
  let firstFrame;
  const firstFrameShown = new Promise((resolve) => { firstFrame = resolve; });

  // Arguments of the program from the page's address: ?seed=5&scene=GameScene -> --seed 5 --scene GameScene.
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }

  window.Module = {
    canvas,
    arguments: args,
    softwareRenderer: /SwiftShader|llvmpipe|softpipe|Software/i.test(renderer),
    preRun: [() => {
      Module.FS.mkdir(kDataFolder);
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, kDataFolder);
      Module.addRunDependency('settings');
      Module.FS.syncfs(true, (error) => {
        if (error) console.error('sternhalma: the saved settings could not be read', error);
        Module.removeRunDependency('settings');
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    persistStore,
    firstFrameShown: () => { message.hidden = true; firstFrame(performance.now()); },
    gameEnded: () => show('The game has ended. Reload the page to play again.'),
    driverAnswered: (id, state, code, error) => {
      const line = waiting.get(id);
      waiting.delete(id);
      if (!line) return;
      if (code === 0) line.resolve(state ? JSON.parse(state) : null);
      else line.reject(new Error(error.trim() || 'driver line failed with status ' + code));
    },
    onAbort: (what) => show('The game stopped: ' + what),
  };

  window.sternhalma = {
    // Runs one automation driver line ("tap room 0 board", "press Start", "state", ...) between
    // frames and resolves with the scene's state once the line is done.
    drive(line) {
      return new Promise((resolve, reject) => {
        const id = ++nextLine;
        waiting.set(id, { resolve, reject });
        Module.ccall('sternhalma_drive', null, ['number', 'string'], [id, String(line)]);
      });
    },
    // Where a tap line ("press Start", "tap ball 4,3", ...) would touch, in the page's CSS
    // pixels from the canvas's top-left corner; throws when it names nothing on show.
    locate(line) {
      const at = JSON.parse(Module.ccall('sternhalma_locate', 'string', ['string'], [String(line)]));
      if (at.error) throw new Error(at.error);
      const box = canvas.getBoundingClientRect();
      const scale = canvas.width / box.width;
      return { x: box.left + at.x / scale, y: box.top + (canvas.height - at.y) / scale };
    },
    // Resolves with the page's clock (ms) at the first frame drawn.
    ready: firstFrameShown,
    // Frames the game has run so far.
    frames: () => Module.ccall('sternhalma_frame_count', 'number', [], []),
  };

  // Offline play once loaded.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('sternhalma: no offline copy', error));
  }

  const script = document.createElement('script');
  script.src = 'sternhalma.js';
  script.onerror = () => show('The game could not be loaded.');
  document.body.appendChild(script);
})();
