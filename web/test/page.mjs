// What the browser tests and measurements share: a static server for the built site on
// 127.0.0.1, Debian's Chromium driven by puppeteer-core, and touches sent as the browser's own
// touch events (Chrome DevTools Protocol), aimed where the game says its targets are drawn.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';

const here = new URL('.', import.meta.url).pathname;
const root = resolve(here, '../..');
const require = createRequire(join(root, 'build-web/npm/package.json'));
const puppeteer = require('puppeteer-core');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves with { url, close }.
export function serve(folder) {
  const base = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== base && !file.startsWith(base + sep)) { response.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => {
    const close = () => { server.close(); server.closeAllConnections(); };
    done({ url: `http://127.0.0.1:${server.address().port}/`, close });
  }));
}

// Debian's Chromium, headless, drawing WebGL 2 with SwiftShader, in a profile of its own.
export async function launch(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), 'sternhalma-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required', ...extraArgs],
  });
  const close = async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); };
  return { browser, close };
}

export const kFirstFrame = 'first frame shown';

// A phone-like page: touch, a pixel ratio of 2, the given size in CSS pixels; `prepare` is
// given the page before it loads.
export async function openPage(browser, url, width, height, prepare = async () => {}) {
  const page = await browser.newPage();
  await prepare(page);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // The game's own log warnings, which a page that works as it should never writes, and the
  // pictures it paints (logged when the address asks for ?verbose), with kFirstFrame among
  // them where its first frame was shown.
  const warnings = [];
  const painted = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    if (message.text().startsWith('[warning]')) warnings.push(message.text());
    const picture = /^\[info\] picture (\S+) painted/.exec(message.text());
    if (picture) painted.push(picture[1]);
    if (message.text() === '[info] first frame shown') painted.push(kFirstFrame);
  });
  await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(url);
  const firstFrame = await page.evaluate(() => window.sternhalma.ready);
  const touch = await page.target().createCDPSession();
  return { page, errors, warnings, painted, firstFrame, touch };
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// One driver line through the game's own driver; resolves with the state after it.
export const drive = (page, line) => page.evaluate((l) => window.sternhalma.drive(l), line);

// Polls the state until `test` holds; fails with the last state after `seconds`.
export async function until(page, what, test, seconds = 90) {
  const end = Date.now() + seconds * 1000;
  let state;
  while (Date.now() < end) {
    state = await drive(page, 'state');
    if (test(state)) return state;
    await sleep(150);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state)}`);
}

// Waits until the camera has stopped moving, so that a target stays where it was found.
export async function settled(page, seconds = 90) {
  let last = '';
  return until(page, 'the camera to settle', (s) => {
    const now = JSON.stringify(s.camera);
    const same = now === last;
    last = now;
    return same && !s.ballMoving;
  }, seconds);
}

// Waits until the target of a driver line ("press ChineseT") stays where it is drawn over a few
// frames: a panel pops up from nothing, and a press made before it has grown misses its button.
export async function atRest(page, line, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  const where = () => page.evaluate((l) => JSON.stringify(window.sternhalma.locate(l)), line).catch(() => '');
  for (let last = '', same = 0; Date.now() < end; await sleep(150)) {
    const now = await where();
    same = now !== '' && now === last ? same + 1 : 0;
    if (same === 2) return;
    last = now;
  }
  throw new Error(`timed out waiting for the target of "${line}" to come to rest`);
}

// Touches with fingers that go down at `from` points and lift at `to` points after `steps`
// moves over `ms` milliseconds.
export async function gesture(touch, from, to, ms = 400, steps = 8) {
  const at = (k) => from.map((p, i) => ({ x: p.x + (to[i].x - p.x) * k / steps, y: p.y + (to[i].y - p.y) * k / steps, id: i }));
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let k = 1; k <= steps; ++k) {
    await sleep(ms / steps);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(k) });
  }
  await sleep(60);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A real tap where the driver line's target is drawn ("press Start", "tap ball 6,3", ...).
export async function tap(page, touch, line) {
  const p = await page.evaluate((l) => window.sternhalma.locate(l), line);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
  await sleep(120);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(120);
}

// The share of the page's pixels, as the browser shows them, that are neither the page's own
// background nor black: near 1 while the game draws, 0 on a blank or black canvas.
export async function drawnShare(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const isBlank = (i) => (pixels[i] === 0x1b && pixels[i + 1] === 0x2a && pixels[i + 2] === 0x3a)
      || (pixels[i] === 0 && pixels[i + 1] === 0 && pixels[i + 2] === 0);
    let drawn = 0;
    for (let i = 0; i < pixels.length; i += 4) if (!isBlank(i)) drawn += 1;
    return drawn / (pixels.length / 4);
  }, png);
}
