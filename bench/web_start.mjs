// Start of the web build in headless Chromium, from navigation to the first frame the game shows:
// a first visit (a new browser profile) and a return visit (the same profile, a new page), with
// what the first visit downloaded, what the origin keeps afterwards (IndexedDB, the service
// worker's copy) and the time the page's IndexedDB folders took to read and save. Given two
// sites (an old and a new build), runs alternate between them, so that a load on the shared
// machine falls on both alike; each figure is the median over the runs.
//   node bench/web_start.mjs [--runs N] SITE [SITE...]
import { serve, launch, sleep } from '../web/test/page.mjs';

const args = process.argv.slice(2);
let runs = 5;
const sites = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--runs') runs = Number(args[++i]);
  else sites.push(args[i]);
}
if (!sites.length || !(runs > 0)) {
  console.error('usage: node bench/web_start.mjs [--runs N] SITE [SITE...]');
  process.exit(2);
}

// Notes each IDBFS sync of the page (which folder, reading or saving, how long it took) in
// window.folderSyncs, by wrapping IDBFS's own sync once the program's runtime is there.
function watchFolderSyncs() {
  window.folderSyncs = [];
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      value.preRun.push(() => {
        const idbfs = value.FS.filesystems.IDBFS;
        const sync = idbfs.syncfs;
        idbfs.syncfs = (mount, populate, done) => {
          const start = performance.now();
          sync(mount, populate, (error) => {
            window.folderSyncs.push({ folder: mount.mountpoint, populate, ms: performance.now() - start, error: !!error });
            done(error);
          });
        };
      });
    },
  });
}

// One visit: the first frame's time, the bytes the page downloaded and its folder syncs once
// the saves that the start asked for are done.
async function visit(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchFolderSyncs);
  const network = await page.target().createCDPSession();
  await network.send('Network.enable');
  let bytes = 0;
  network.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(url);
  const firstFrame = await page.evaluate(() => window.sternhalma.ready);
  // The saves a start asks for come within its first seconds.
  await sleep(3000);
  const syncs = await page.evaluate(() => window.folderSyncs);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const usage = await page.evaluate(async () => (await navigator.storage.estimate()).usageDetails || {});
  return { page, firstFrame, bytes, syncs, usage };
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const sum = (list, test) => list.filter(test).reduce((total, s) => total + s.ms, 0);

const results = sites.map(() => ({ first: [], back: [], bytes: [], idb: [], read: [], save: [] }));
for (let run = 0; run < runs; ++run) {
  const order = sites.map((_, i) => i);
  if (run % 2) order.reverse();
  for (const i of order) {
    const server = await serve(sites[i]);
    const { browser, close } = await launch();
    try {
      const first = await visit(browser, server.url);
      await first.page.close();
      const back = await visit(browser, server.url);
      const r = results[i];
      r.first.push(first.firstFrame);
      r.back.push(back.firstFrame);
      r.bytes.push(first.bytes);
      r.idb.push(back.usage.indexedDB || 0);
      r.read.push(sum(back.syncs, (s) => s.populate));
      r.save.push(sum(first.syncs, (s) => !s.populate));
    } finally {
      await close();
      server.close();
    }
  }
}
for (const [i, r] of results.entries()) {
  console.log(`${sites[i]}:`);
  console.log(`  first visit, navigation to first frame   ${median(r.first).toFixed(0)} ms  (${r.first.map(Math.round).join(' ')})`);
  console.log(`  return visit, navigation to first frame  ${median(r.back).toFixed(0)} ms  (${r.back.map(Math.round).join(' ')})`);
  console.log(`  downloaded on the first visit            ${(median(r.bytes) / 1024).toFixed(0)} KiB`);
  console.log(`  IndexedDB kept after two visits          ${(median(r.idb) / 1024).toFixed(0)} KiB`);
  console.log(`  folders read at the return visit         ${median(r.read).toFixed(0)} ms`);
  console.log(`  folders saved during the first visit     ${median(r.save).toFixed(0)} ms`);
}
