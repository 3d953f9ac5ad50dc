// Starts the game on the page: checks for WebGL 2, keeps the settings folder on IndexedDB,
// brings the game back after the browser took its WebGL context, hands the automation driver
// to the page (sternhalma.drive) and loads sternhalma.js.
'use strict';

(function () {
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const reloadButton = document.getElementById('reload');
  const canvas = document.getElementById('canvas');
  // A notice over the canvas in a language (a tag); with a button label, also the button that
  // reloads the page.
  const show = (text, buttonLabel = '', language = 'en') => {
    message.lang = language;
    messageText.textContent = text;
    reloadButton.textContent = buttonLabel;
    reloadButton.hidden = !buttonLabel;
    message.hidden = false;
  };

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

  // A save that IndexedDB has not answered after this long counts as failed, so that the saves
  // after it are still made: IDBFS never calls back when the browser aborts its transaction
  // (storage full, say). A late answer of a save given up is ignored.
  const kSaveGivenUpMs = 10000;

  // A folder of the page's file system kept in IndexedDB: read back before the game starts
  // (`open`, in preRun), saved when the game asks (`persist`), one save at a time; a save asked
  // for during one follows it. `unsaved` holds from the ask until a save after it has worked (a
  // failed one leaves it set). Each folder is its own database, saved on its own, so that one
  // folder's saves never wait for or fail with the other's.
  function keptFolder(path, problems) {
    let mount = null;
    let saving = false;
    let saveAgain = false;
    let unsaved = false;
    const waiting = [];
    // IDBFS's own sync of this one mount (the whole file system's FS.syncfs would sync both).
    const sync = (populate, done) => {
      try {
        Module.FS.filesystems.IDBFS.syncfs(mount, populate, done);
      } catch (error) {
        setTimeout(() => done(error), 0);
      }
    };
    function persist() {
      unsaved = true;
      if (saving) { saveAgain = true; return; }
      saving = true;
      let answered = false;
      const givingUp = setTimeout(() => finish(new Error('IndexedDB did not answer the save')), kSaveGivenUpMs);
      function finish(error) {
        if (answered) return;
        answered = true;
        clearTimeout(givingUp);
        saving = false;
        if (error) problems.save(error);
        if (saveAgain) { saveAgain = false; persist(); return; }
        unsaved = Boolean(error);
        for (const done of waiting.splice(0)) done(!unsaved);
      }
      sync(false, finish);
    }
    // Resolves once no save is under way: true when all that was asked to be saved is in IndexedDB.
    const saved = () => (saving ? new Promise((done) => waiting.push(done)) : Promise.resolve(!unsaved));
    return {
      open() {
        Module.FS.mkdirTree(path);
        mount = Module.FS.mount(Module.FS.filesystems.IDBFS, {}, path).mount;
        Module.addRunDependency(path);
        sync(true, (error) => {
          if (error) problems.read(error);
          Module.removeRunDependency(path);
        });
      },
      persist,
      // Tries a save that failed once more; resolves as `saved` does.
      saveAll: () => { if (unsaved && !saving) persist(); return saved(); },
    };
  }

  // The folder where SDL keeps the user's data (the settings store): a failure is the player's
  // loss, and said as an error.
  const store = keptFolder('/libsdl', {
    read: (error) => console.error('sternhalma: the saved settings could not be read', error),
    save: (error) => console.error('sternhalma: the settings could not be saved', error),
  });
  // The pictures the program painted, stamped with its build, in its cache folder
  // ($XDG_CACHE_HOME/sternhalma/pictures, XDG_CACHE_HOME being /cache in the browser): without
  // them the next visit only paints them again, so a failure is said once, as a warning. The
  // rest of the cache (the renderer's note) is the visit's own: the browser tells
  // anew at each visit how it draws.
  let cacheWarned = false;
  const cacheProblem = (error) => {
    if (!cacheWarned) console.warn('sternhalma: the painted pictures are not kept for the next visit', error);
    cacheWarned = true;
  };
  const cache = keptFolder('/cache/sternhalma/pictures', { read: cacheProblem, save: cacheProblem });
  const saveAll = store.saveAll;

  // Phones end pages in the background without warning: what is left unsaved goes as the page hides.
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') saveAll(); });
  window.addEventListener('pagehide', saveAll);

  // Set once the game has ended or stopped: nothing is brought back after that.
  let ended = false;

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
    preRun: [() => { store.open(); cache.open(); }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    persistStore: store.persist,
    persistCache: cache.persist,
    firstFrameShown: () => { message.hidden = true; firstFrame(performance.now()); },
    gameEnded: () => { ended = true; show('The game has ended. Reload the page to play again.'); },
    driverAnswered: (id, state, code, error) => {
      const line = waiting.get(id);
      waiting.delete(id);
      if (!line) return;
      if (code === 0) line.resolve(state ? JSON.parse(state) : null);
      else line.reject(new Error(error.trim() || 'driver line failed with status ' + code));
    },
    onAbort: (what) => { ended = true; show('The game stopped: ' + what); },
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

  // A lost WebGL context (a phone's browser taking the GPU from a page in the background, a GPU
  // reset) takes every GPU object the game made with it. The game's frames stop and the store is
  // saved; once the browser gives a context back and the page is on show, the page loads again,
  // as a returning visit to the main menu, whose Continue takes the match up at the turn it was
  // at. A second loss soon after such a reload, a context that does not come back, or a store
  // that cannot be saved gets a notice with a reload button instead, so the page never loops.
  const kReloadedAt = 'sternhalma-context-reloaded-at';  // in sessionStorage: this tab's last reload
  const kQuietMs = 60 * 1000;  // no second reload of its own within this time
  const kRestoreWaitMs = 10 * 1000;  // on show this long without a context: offer the button
  const loss = { lost: false, back: false, reloading: false, timer: 0 };
  const visible = () => document.visibilityState === 'visible';
  // The game's own notices, in the language the player chose.
  const text = (key) => Module.ccall('sternhalma_text', 'string', ['string'], [key]);
  const notice = (key, buttonKey) => show(text(key), buttonKey ? text(buttonKey) : '',
                                          Module.ccall('sternhalma_language_tag', 'string', [], []));
  const offerReload = () => notice('k_pictureNotBack', 'k_reload');

  // Notes this reload in the tab; false when it came too soon after the last or cannot be noted.
  function mayReload() {
    try {
      if (Date.now() - Number(sessionStorage.getItem(kReloadedAt)) < kQuietMs) return false;
      sessionStorage.setItem(kReloadedAt, String(Date.now()));
      return true;
    } catch {
      return false;
    }
  }

  // Loads the page again into the main menu: an address that names a scene would start a fresh
  // match over the interrupted one.
  function reloadIntoMenu() {
    const address = new URL(location.href);
    address.searchParams.delete('scene');
    address.hash = '';
    location.replace(address.href);
  }

  async function comeBack() {
    if (!loss.back || loss.reloading || !visible()) return;
    loss.reloading = true;
    clearTimeout(loss.timer);
    if ((await saveAll()) && mayReload()) reloadIntoMenu();
    else offerReload();
  }

  // (Re)starts the wait for the browser to give the context back while the page is on show.
  function awaitContext() {
    clearTimeout(loss.timer);
    loss.timer = setTimeout(() => { if (!loss.back && visible()) offerReload(); }, kRestoreWaitMs);
  }

  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();  // without it the browser never gives the context back
    if (ended || loss.lost) return;
    loss.lost = true;
    Module.pauseMainLoop();  // no GL calls on a lost context
    canvas.style.visibility = 'hidden';  // a context given back shows black until the reload
    Module.SDL2?.audioContext?.suspend();  // the music stops with the picture
    console.warn('sternhalma: the browser took the WebGL context away; the game waits for it to come back');
    saveAll();
    notice('k_pictureLost');
    awaitContext();
  });
  canvas.addEventListener('webglcontextrestored', () => { loss.back = true; comeBack(); });
  document.addEventListener('visibilitychange', () => {
    if (!loss.lost || !visible()) return;
    if (!loss.back) awaitContext();
    comeBack();
  });
  // The player's own reload needs no pause, and goes even when the store could not be saved.
  reloadButton.addEventListener('click', async () => {
    reloadButton.disabled = true;
    await saveAll();
    reloadIntoMenu();
  });

  // Offline play once loaded.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('sternhalma: no offline copy', error));
  }

  const script = document.createElement('script');
  script.src = 'sternhalma.js';
  script.onerror = () => show('The game could not be loaded.');
  document.body.appendChild(script);
})();
