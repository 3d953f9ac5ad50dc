// The web build in a real browser: Debian's headless Chromium on a 390x844 phone viewport, played
// with the browser's own touch events from the main menu into a room and a match, a ball
// lifted and moved, Done pressed; then the page is reloaded and the room's seating is still
// the one chosen by touch (the settings store on IndexedDB), whose saving the page is asked
// for after the changes only. A lost WebGL context (a phone's browser taking the GPU back) brings
// the game back by a reload into the main menu, whose Continue takes the match up; a page in the
// background saves what is unsaved. A browser without WebGL 2 gets a message instead.
//   node --test web/test/browser.test.mjs   (the site built by scripts/web)
// SCREENSHOTS=DIR keeps a picture of each step.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve, launch, openPage, drive, until, tap, gesture, settled, atRest, sleep, drawnShare, kFirstFrame } from './page.mjs';

const site = resolve(new URL('../../build-web/game/site', import.meta.url).pathname);
const shots = process.env.SCREENSHOTS;
if (shots) mkdirSync(shots, { recursive: true });
const picture = async (page, name) => { if (shots) await page.screenshot({ path: join(shots, name + '.png') }); };

const kStrong = 2;  // the seat code of a strong computer player
const kFirstBall = 'tap ball 6,3';

// The built site served on 127.0.0.1 and a browser, both closed when the test `t` ends.
async function siteInBrowser(t, browserArgs = []) {
  const server = await serve(site);
  const { browser, close } = await launch(browserArgs);
  t.after(async () => { await close(); server.close(); });
  return { server, browser };
}
// Loses the page's WebGL context as a phone's browser does; restoreContext gives it back.
const loseContext = (page) => page.evaluate(() => {
  window.contextLoss = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
  window.contextLoss.loseContext();
});
const restoreContext = (page) => page.evaluate(() => window.contextLoss.restoreContext());
// Runs `action`, then waits for the page it loads to draw its first frame.
async function reloadedBy(page, action) {
  const navigation = page.waitForNavigation({ timeout: 20000 });
  await action();
  await navigation;
  await page.evaluate(() => window.sternhalma.ready);
}
// The page's own notice over the canvas.
const notice = (page) => page.evaluate(() => ({
  shown: !document.getElementById('message').hidden,
  text: document.getElementById('message-text').textContent,
  button: !document.getElementById('reload').hidden,
  label: document.getElementById('reload').textContent,
  language: document.getElementById('message').lang,
}));
// Marks the document, so that a test can tell it was not loaded again.
const markDocument = (page) => page.evaluate(() => { window.sameDocument = true; });
const sameDocument = (page) => page.evaluate(() => window.sameDocument === true);
// Opens room 0 of the main menu's rooms panel; the first touch starts the sound.
async function openRoom(page, touch) {
  await tap(page, touch, 'press Start');
  await until(page, 'the rooms', (s) => s.panel === 'rooms');
  // The rooms slide in: a tap before they stand misses, and is made again.
  for (let tries = 1; ; ++tries) {
    await drive(page, 'tap room 0 board');
    try {
      return await until(page, 'room 0 open', (s) => s.panel === 'room' && s.openRoom === 0, 3);
    } catch (error) {
      if (tries === 5 || (await drive(page, 'state')).panel !== 'rooms') throw error;
    }
  }
}

test('a phone plays the web build by touch and keeps its settings', async (t) => {
  const { server, browser } = await siteInBrowser(t);
  let { page, errors, warnings, firstFrame, touch } = await openPage(browser, server.url, 390, 844);
  t.diagnostic(`first frame ${Math.round(firstFrame)} ms after the page started`);

  await t.test('the canvas fills the viewport at the pixel ratio', async () => {
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight] };
    });
    assert.deepEqual(size, { width: 780, height: 1688, css: [390, 844] });
  });

  await t.test('main menu to a room by touch, a seat changed there', async () => {
    let state = await drive(page, 'state');
    assert.equal(state.scene, 'MainMenu');
    assert.equal(state.panel, 'main');
    await picture(page, 'portrait-menu');
    await tap(page, touch, 'press Start');
    await until(page, 'the rooms', (s) => s.panel === 'rooms');
    await sleep(800);
    await picture(page, 'portrait-rooms');
    await tap(page, touch, 'tap room 0 board');
    state = await until(page, 'room 0 open', (s) => s.panel === 'room' && s.openRoom === 0);
    const before = state.rooms[0][3];
    // The page is asked to save the settings folder after the frames that stored a change only.
    await page.evaluate(() => {
      const save = Module.persistStore;
      window.saveRequests = 0;
      Module.persistStore = () => { window.saveRequests += 1; save(); };
    });
    await sleep(1000);
    assert.equal(await page.evaluate(() => window.saveRequests), 0, 'a save asked for while nothing was stored');
    // A tap on a corner moves its seat on to the next kind of player.
    while ((await drive(page, 'state')).rooms[0][3] !== kStrong) {
      await tap(page, touch, 'tap room 0 corner 3');
      await sleep(300);
    }
    assert.notEqual(before, kStrong, 'the seat began as another kind of player');
  });

  await t.test('a match: a ball lifted, moved and the move done', async () => {
    await tap(page, touch, 'press Play');
    let state = await until(page, 'the human seat to move', (s) => s.scene === 'GameScene' && s.current === 0
      && s.message === 'k_playerSelecting');
    // Play stores the room's seating.
    assert.ok(await page.evaluate(() => window.saveRequests) > 0, 'the stored seating was not saved');
    await settled(page);
    await tap(page, touch, kFirstBall);
    await until(page, 'the ball lifted', (s) => s.selected === '6,3' && s.marked.length > 0);
    state = await settled(page);
    await picture(page, 'portrait-lifted');
    const target = state.marked[0];
    await tap(page, touch, `tap hole ${target}`);
    state = await until(page, 'the ball moved', (s) => s.seats[0].balls.includes(target) && !s.ballMoving);
    assert.ok(!state.seats[0].balls.includes('6,3'));
    assert.equal(state.seats[0].balls.length, 10);
    await until(page, 'Done on show after the move', (s) => s.buttons.Finish);
    await settled(page);
    await sleep(500);  // the bar's buttons come in with a short animation
    await tap(page, touch, 'press Finish');
    // Done ends the turn; the computer seat answers with a move of its own.
    const computerBalls = state.seats[1].balls.join(' ');
    await until(page, 'the turn to end', (s) => !s.buttons.Finish && s.selected === null);
    await until(page, 'the computer seat to answer', (s) => s.seats[1].balls.join(' ') !== computerBalls);
  });

  await t.test('two fingers pinch and twist the camera', async () => {
    const box = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const c = { x: box.w / 2, y: box.h / 2 };
    const before = (await drive(page, 'state')).camera;
    await gesture(touch, [{ x: c.x - 40, y: c.y }, { x: c.x + 40, y: c.y }],
                  [{ x: c.x - 120, y: c.y }, { x: c.x + 120, y: c.y }]);
    await gesture(touch, [{ x: c.x - 80, y: c.y }, { x: c.x + 80, y: c.y }],
                  [{ x: c.x, y: c.y - 80 }, { x: c.x, y: c.y + 80 }]);
    const after = await until(page, 'the camera moved', (s) => s.camera.zoom !== before.zoom || s.camera.angle !== before.angle, 30);
    assert.notDeepEqual(after.camera, before);
  });

  await t.test('after a reload the chosen seating is still there', async () => {
    await page.reload();
    await page.evaluate(() => window.sternhalma.ready);
    const state = await drive(page, 'state');
    assert.equal(state.scene, 'MainMenu');
    assert.equal(state.rooms[0][3], kStrong);
  });

  await t.test('once loaded it plays offline', async () => {
    // The service worker keeps every file of the game once it is installed.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (;;) {
        const cache = await caches.open('sternhalma-v1');
        if ((await cache.keys()).length >= 9) return;
        await new Promise((done) => setTimeout(done, 200));
      }
    });
    // With the server gone only the kept copy can answer.
    server.close();
    await page.reload();
    await page.evaluate(() => window.sternhalma.ready);
    const state = await drive(page, 'state');
    assert.equal(state.scene, 'MainMenu');
    assert.equal(state.rooms[0][3], kStrong);
  });

  assert.deepEqual(errors, []);
  assert.deepEqual(warnings, []);
});

test('a lost WebGL context brings the game back with its settings and its match', async (t) => {
  const { server, browser } = await siteInBrowser(t);
  const { page, errors, touch } = await openPage(browser, server.url, 390, 844);
  const sound = () => page.evaluate(() => Module.SDL2.audioContext.state);

  await t.test('lost in a match: frames stop, and once given back the menu offers the match again', async () => {
    await openRoom(page, touch);
    while ((await drive(page, 'state')).rooms[0][3] !== kStrong) {
      await drive(page, 'tap room 0 corner 3');
      await sleep(300);
    }
    await drive(page, 'press Play');
    let state = await until(page, 'the human seat to move', (s) => s.scene === 'GameScene' && s.current === 0
      && s.message === 'k_playerSelecting');
    // One round played, so that the match kept is past its opening.
    state = await drive(page, kFirstBall);
    await drive(page, `tap hole ${state.marked[0]}`);
    await until(page, 'Done after the move', (s) => s.buttons.Finish && !s.ballMoving);
    await drive(page, 'press Finish');
    await until(page, 'the computer seats to move', (s) => s.current !== 0);
    await until(page, 'the human seat to move again', (s) => s.current === 0 && s.message === 'k_playerSelecting');
    const before = await settled(page);
    assert.ok(await drawnShare(page) > 0.9, 'the match is drawn before the loss');
    assert.equal(await sound(), 'running');

    await loseContext(page);
    await sleep(300);
    const frames = await page.evaluate(() => window.sternhalma.frames());
    await sleep(500);
    assert.equal(await page.evaluate(() => window.sternhalma.frames()), frames, 'frames ran on a lost context');
    const lost = await notice(page);
    assert.ok(lost.shown && !lost.button, 'a notice without a button while the context is away');
    assert.match(lost.text, /comes back by itself/);
    assert.equal(await sound(), 'suspended', 'the music plays on without the picture');
    await picture(page, 'context-lost');

    await reloadedBy(page, () => restoreContext(page));
    state = await drive(page, 'state');
    assert.equal(state.scene, 'MainMenu');
    assert.equal(state.rooms[0][3], kStrong, 'the seating chosen before the loss');
    assert.ok(state.continue, 'Continue is offered');
    await sleep(500);
    assert.ok(await drawnShare(page) > 0.9, 'the menu is drawn after the context came back');
    await picture(page, 'context-back');

    await drive(page, 'press Continue');
    state = await until(page, 'the match taken up', (s) => s.scene === 'GameScene' && s.current === 0
      && s.message === 'k_playerSelecting');
    assert.deepEqual(state.seats.map((seat) => seat.balls), before.seats.map((seat) => seat.balls));
  });

  await t.test('lost again soon after: a notice and a reload button instead of a loop', async () => {
    await markDocument(page);
    await loseContext(page);
    await restoreContext(page);
    await sleep(1500);
    assert.ok(await sameDocument(page), 'the page loaded again by itself');
    const again = await notice(page);
    assert.ok(again.shown && again.button, 'the reload button is offered');
    assert.match(again.text, /Reload the page/);
    await picture(page, 'context-lost-again');
    // The player's tap on the button reloads.
    await reloadedBy(page, () => page.tap('#reload'));
    const state = await drive(page, 'state');
    assert.equal(state.scene, 'MainMenu');
    assert.ok(state.continue, 'Continue is offered');
  });

  await t.test('a context that does not come back: the reload button after a while, in the game\'s language', async () => {
    await drive(page, 'press Language');
    await until(page, 'the language panel', (s) => s.panel === 'language');
    await atRest(page, 'press ChineseT');
    await drive(page, 'press ChineseT');
    await until(page, 'the game in Traditional Chinese', (s) => s.language === 'Chinese-T');
    await markDocument(page);
    await loseContext(page);
    await page.waitForFunction(() => !document.getElementById('reload').hidden, { timeout: 20000 });
    assert.ok(await sameDocument(page), 'the page loaded again by itself');
    const shown = await notice(page);
    assert.deepEqual([shown.label, shown.language], ['重新載入', 'zh-Hant']);
    assert.match(shown.text, /重新載入頁面/);
    await picture(page, 'context-not-back');
    await reloadedBy(page, () => page.tap('#reload'));
    assert.equal((await drive(page, 'state')).scene, 'MainMenu');
  });

  await t.test('a page opened on a match comes back to the menu, not to a fresh match', async () => {
    const opened = await openPage(browser, server.url + '?scene=GameScene&seats=human,weak,none,none,none,none', 390, 844);
    await until(opened.page, 'the human seat to move', (s) => s.scene === 'GameScene' && s.current === 0
      && s.message === 'k_playerSelecting');
    await loseContext(opened.page);
    await reloadedBy(opened.page, () => restoreContext(opened.page));
    assert.equal(new URL(opened.page.url()).search, '?seats=human%2Cweak%2Cnone%2Cnone%2Cnone%2Cnone');
    const state = await drive(opened.page, 'state');
    assert.equal(state.scene, 'MainMenu');
    assert.ok(state.continue, 'Continue is offered');
    assert.deepEqual(opened.errors, []);
    await opened.page.close();
  });

  assert.deepEqual(errors, []);
});

test('a page in the background keeps what it has not saved, and comes back from a context lost there', async (t) => {
  const { server, browser } = await siteInBrowser(t);
  let { page, errors, touch } = await openPage(browser, server.url, 390, 844);
  const otherTab = await browser.newPage();
  await page.bringToFront();
  let changed;

  await t.test('a save that failed is made again when the page goes to the background', async () => {
    const seat = (await openRoom(page, touch)).rooms[0][3];
    while ((changed = (await drive(page, 'state')).rooms[0][3]) === seat) {
      await drive(page, 'tap room 0 corner 3');
      await sleep(300);
    }
    // IndexedDB refuses the settings folder's saves for a while: those of the seating and of
    // the match Play starts.
    await page.evaluate(() => {
      const idbfs = Module.FS.filesystems.IDBFS;
      const syncfs = idbfs.syncfs;
      window.savesRefused = 0;
      window.refuseSaves = true;
      idbfs.syncfs = (mount, populate, done) => {
        if (!window.refuseSaves || mount.mountpoint !== '/libsdl') return syncfs(mount, populate, done);
        window.savesRefused += 1;
        return setTimeout(() => done(new Error('refused by the test')), 0);
      };
    });
    await drive(page, 'press Play');
    await until(page, 'the human seat to move', (s) => s.scene === 'GameScene' && s.current === 0
      && s.message === 'k_playerSelecting');
    await page.waitForFunction(() => window.savesRefused > 0, { timeout: 10000 });
    await page.evaluate(() => { window.refuseSaves = false; });
    await otherTab.bringToFront();
    await sleep(1000);
    // The phone ends the page in the background without warning.
    const session = await page.target().createCDPSession();
    const crashed = new Promise((done) => page.once('error', done));
    session.send('Page.crash').catch(() => {});  // answered by no one: the page is gone
    await crashed;
    await page.close();
    assert.ok(errors.length > 0 && errors.every((e) => /the settings could not be saved/.test(e)), errors.join('\n'));
    ({ page, errors } = await openPage(browser, server.url, 390, 844));
    const state = await drive(page, 'state');
    assert.equal(state.rooms[0][3], changed, 'the seating stored as the match began');
    assert.ok(state.continue, 'the match is offered again');
  });

  await t.test('a context lost and given back in the background comes back once the page is on show', async () => {
    await otherTab.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    await markDocument(page);
    await loseContext(page);
    await restoreContext(page);
    await sleep(1500);
    assert.ok(await sameDocument(page), 'the page loaded again while hidden');
    await reloadedBy(page, () => page.bringToFront());
    assert.equal((await drive(page, 'state')).rooms[0][3], changed);
    await sleep(500);
    assert.ok(await drawnShare(page) > 0.9, 'the menu is drawn');
  });

  assert.deepEqual(errors, []);
});

test('a save that IndexedDB never answers holds up no later save', async (t) => {
  const { server, browser } = await siteInBrowser(t);
  let { page, errors } = await openPage(browser, server.url, 390, 844);
  const chooseLanguage = async (button, language) => {
    await drive(page, 'press Language');
    await until(page, 'the language panel', (s) => s.panel === 'language');
    await atRest(page, `press ${button}`);
    await drive(page, `press ${button}`);
    await until(page, `the game in ${language}`, (s) => s.language === language);
  };
  // The settings folder's first save after this gets no answer, as when the browser aborts it.
  await page.evaluate(() => {
    const idbfs = Module.FS.filesystems.IDBFS;
    const syncfs = idbfs.syncfs;
    window.unanswered = 0;
    idbfs.syncfs = (mount, populate, done) => {
      if (mount.mountpoint !== '/libsdl' || populate || window.unanswered > 0) return syncfs(mount, populate, done);
      window.unanswered += 1;
    };
  });
  await chooseLanguage('ChineseT', 'Chinese-T');
  await page.waitForFunction(() => window.unanswered > 0, { timeout: 10000 });
  await sleep(11000);  // the page gives the unanswered save up after ten seconds
  await chooseLanguage('ChineseS', 'Chinese-S');
  await sleep(2000);
  assert.ok(errors.length === 1 && /the settings could not be saved/.test(errors[0]), errors.join('\n'));
  await page.close();
  ({ page, errors } = await openPage(browser, server.url, 390, 844));
  assert.equal((await drive(page, 'state')).language, 'Chinese-S', 'the later choice was kept');
  assert.deepEqual(errors, []);
});

// The folder of the game's pictures, which the page keeps in an IndexedDB database of that name.
const kPictures = '/cache/sternhalma/pictures';
// The pictures kept in IndexedDB, by name, with their sizes in bytes.
const keptPictures = (page) => page.evaluate((folder) => new Promise((resolve, reject) => {
  const open = indexedDB.open(folder);
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const kept = {};
    const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) { db.close(); resolve(kept); return; }
      const name = /([^/]+)\.picture$/.exec(at.key);
      if (name && at.value.contents) kept[name[1]] = at.value.contents.length;
      at.continue();
    };
  };
}), kPictures);
// Polls the kept pictures until `test` holds of them.
async function untilKept(page, what, test) {
  const end = Date.now() + 20000;
  for (;;) {
    const kept = await keptPictures(page).catch(() => ({}));
    if (test(kept)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; kept ${JSON.stringify(kept)}`);
    await sleep(200);
  }
}
// Waits until the game has painted all it paints after its first frame (the list `painted`
// stops growing), and IndexedDB keeps each of those pictures.
async function pictureSaves(page, painted) {
  for (let count = -1; count !== painted.length;) {
    count = painted.length;
    await sleep(1000);
  }
  const names = painted.filter((name) => name !== kFirstFrame);
  await untilKept(page, `${names.join(' ')} kept`, (kept) => names.every((name) => kept[name] > 0));
}
// Cuts the kept copy of a picture short, in IndexedDB, as a storage that lost its end would.
const cutKeptPicture = (page, name) => page.evaluate((folder, picture) => new Promise((resolve, reject) => {
  const open = indexedDB.open(folder);
  open.onsuccess = () => {
    const db = open.result;
    const files = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const key = `${folder}/${picture}.picture`;
    const read = files.get(key);
    read.onsuccess = () => {
      const entry = read.result;
      const write = files.put({ ...entry, contents: entry.contents.subarray(0, entry.contents.length - 100) }, key);
      write.onsuccess = () => { db.close(); resolve(); };
      write.onerror = () => reject(write.error);
    };
  };
  open.onerror = () => reject(open.error);
}), kPictures, name);

test('the pictures painted on a first visit are kept for the next, and a new build paints its own', async (t) => {
  // A copy of the site, so that a new build can be put in its place.
  const copy = mkdtempSync(join(tmpdir(), 'sternhalma-site-'));
  cpSync(site, copy, { recursive: true });
  t.after(() => rmSync(copy, { recursive: true, force: true }));
  const server = await serve(copy);
  const { browser, close } = await launch();
  t.after(async () => { await close(); server.close(); });
  // A seed shows the same promotion picture at each visit.
  const { page, errors, warnings, painted } = await openPage(browser, server.url + '?verbose&seed=3', 390, 844);
  // The pictures painted before the first frame of a visit.
  const beforeFirstFrame = async () => {
    while (!painted.includes(kFirstFrame)) await sleep(50);
    return painted.slice(0, painted.indexOf(kFirstFrame)).sort();
  };
  const firstVisit = await beforeFirstFrame();
  // Loads the page again and gives it a second to keep what it keeps after its first frame.
  const reload = async () => {
    painted.length = 0;
    await page.reload();
    await page.evaluate(() => window.sternhalma.ready);
    await sleep(1000);
  };

  await t.test('a return visit paints none of the pictures of its first frame', async () => {
    // The menu's backdrop is on its first frame; the rooms' board is not, and waits until after it.
    assert.ok(firstVisit.includes('backdrop-256'), `painted: ${firstVisit.join(' ')}`);
    assert.ok(!firstVisit.includes('room-board-1024'), `painted: ${firstVisit.join(' ')}`);
    await pictureSaves(page, painted);
    await reload();
    assert.deepEqual(painted, [kFirstFrame]);
    assert.ok(await drawnShare(page) > 0.9, 'the menu is drawn from the kept pictures');
  });

  await t.test('a kept picture cut short is painted again, and kept whole', async () => {
    const whole = (await keptPictures(page))['backdrop-256'];
    await cutKeptPicture(page, 'backdrop-256');
    await reload();
    assert.deepEqual(painted, ['backdrop-256', kFirstFrame]);
    await untilKept(page, 'the picture painted again kept whole', (kept) => kept['backdrop-256'] === whole);
  });

  await t.test('a new build of the site paints its pictures anew', async () => {
    // Another build: the same program under another stamp, as any change of its code or data gives.
    const script = join(copy, 'sternhalma.js');
    const text = readFileSync(script, 'utf8');
    const stamp = /STERNHALMA_BUILD_STAMP"\]="([0-9a-f]{64})"/.exec(text);
    assert.ok(stamp, 'the program carries its build stamp');
    writeFileSync(script, text.replace(stamp[1], stamp[1].split('').reverse().join('')));
    await reload();
    assert.deepEqual(await beforeFirstFrame(), firstVisit);
    await pictureSaves(page, painted);
    await reload();
    assert.deepEqual(painted, [kFirstFrame], 'the new build reads its own pictures');
  });

  assert.deepEqual(errors, []);
  assert.deepEqual(warnings, []);
});

test('an IndexedDB that refuses the pictures costs them, never the game or its settings', async (t) => {
  const { server, browser } = await siteInBrowser(t);
  const refuse = (folder) => {
    // The pictures' database cannot be opened (full, or refused); the settings' opens as usual.
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (name, ...rest) {
      if (name === folder) throw new DOMException('refused by the test', 'QuotaExceededError');
      return open.call(this, name, ...rest);
    };
  };
  const cacheWarnings = [];
  const { page, errors, touch } = await openPage(browser, server.url, 390, 844, async (p) => {
    await p.evaluateOnNewDocument(refuse, kPictures);
    p.on('console', (message) => {
      if (/painted pictures are not kept/.test(message.text())) cacheWarnings.push(message.text());
    });
  });
  const seat = (await openRoom(page, touch)).rooms[0][3];
  let changed;
  while ((changed = (await drive(page, 'state')).rooms[0][3]) === seat) {
    await drive(page, 'tap room 0 corner 3');
    await sleep(300);
  }
  // Play stores the seating.
  await drive(page, 'press Play');
  await until(page, 'the match', (s) => s.scene === 'GameScene');
  await sleep(1000);
  await page.reload();
  await page.evaluate(() => window.sternhalma.ready);
  assert.equal((await drive(page, 'state')).rooms[0][3], changed, 'the seating is kept');
  assert.ok(await drawnShare(page) > 0.9, 'the menu is drawn');
  assert.equal(cacheWarnings.length, 2, 'said once in each visit');
  assert.deepEqual(errors, []);
});

test('a browser without WebGL 2 gets a message instead of a blank page', async (t) => {
  const { server, browser } = await siteInBrowser(t, ['--disable-webgl2']);
  const page = await browser.newPage();
  await page.goto(server.url);
  const message = await page.evaluate(async () => {
    await window.sternhalma.ready.catch(() => {});
    const m = document.getElementById('message');
    return m.hidden ? '' : m.textContent;
  });
  assert.match(message, /needs WebGL 2/);
  assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game is not loaded');
});
