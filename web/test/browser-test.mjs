// Plays the browser build in headless Chromium at a phone's viewport, through touch like a player:
// the page loads without a console error, the canvas shows the battle, a drag from an offer onto the field
// places a gear, a tap starts the wave, and a reload finds the save where the game left it.
//
//   node browser-test.mjs SITE_FOLDER SHOTS_FOLDER
//
// Prints one line per check and a last line "browser test: N passed, M failed"; exit status 1 on a failure.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { checkTwoTabs } from './two-tabs.mjs';

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LOGICAL = { width: 720, height: 1280 };  // the game's portrait screen
const CHROMIUM = process.env.COGWORK_CHROMIUM || '/usr/bin/chromium';
const LOAD_TIMEOUT_MS = 90000;

const [site, shots] = process.argv.slice(2).map((p) => p && resolve(p));
if (!site || !shots) {
  console.error('usage: node browser-test.mjs SITE_FOLDER SHOTS_FOLDER');
  process.exit(2);
}

let passed = 0;
let failed = 0;
const checks = [];
const measures = {};
function check(name, ok, detail = '') {
  ok = Boolean(ok);
  if (ok) passed++;
  else failed++;
  checks.push({ name, ok, detail });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
  return ok;
}

// The server the player uses (web/serve.py), on a free port of the loopback.
async function startServer() {
  const scratch = mkdtempSync(join(tmpdir(), 'cogwork-serve-'));
  const portFile = join(scratch, 'port');
  const server = spawn('python3', [new URL('../serve.py', import.meta.url).pathname, site, '--port', '0',
    '--quiet', '--port-file', portFile], { stdio: ['ignore', 'inherit', 'inherit'] });
  for (let i = 0; i < 100; i++) {
    try {
      const port = Number(readFileSync(portFile, 'utf8'));
      if (port > 0) return { server, port, scratch };
    } catch { /* not listening yet */ }
    if (server.exitCode !== null) break;
    await sleep(100);
  }
  server.kill();
  throw new Error('the web server did not start');
}

function launchArgs(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, `--window-size=${PHONE.width},${PHONE.height}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return args;
}

// Logical screen point → CSS pixel on the page, through the same letterbox the game draws with.
async function toPage(page, p) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const scale = Math.min(box.w / LOGICAL.width, box.h / LOGICAL.height);
  const offX = (box.w - LOGICAL.width * scale) / 2;
  const offY = (box.h - LOGICAL.height * scale) / 2;
  return { x: box.x + offX + p.x * scale, y: box.y + offY + p.y * scale };
}

const probe = (page) => page.evaluate(() => Module.cogworkProbe());
const frames = async (page) => (await probe(page)).frames;

async function waitFor(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const state = await probe(page).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

async function waitFrames(page, n) {
  const start = await frames(page);
  await waitFor(page, `${n} frames`, (s) => s.frames >= start + n, 30000);
}

// A finger: down, a few moves a frame apart, up.
async function drag(page, from, to, steps = 12) {
  const a = await toPage(page, from);
  const b = await toPage(page, to);
  await page.touchscreen.touchStart(a.x, a.y);
  await waitFrames(page, 2);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    await sleep(20);
  }
  await waitFrames(page, 2);
  await page.touchscreen.touchEnd();
}

async function tap(page, at) {
  const p = await toPage(page, at);
  await page.touchscreen.touchStart(p.x, p.y);
  await waitFrames(page, 2);
  await page.touchscreen.touchEnd();
}

// Frames a second and overdraw (screens painted a frame) over `ms` of play.
async function measureFrames(page, ms) {
  const a = await probe(page);
  const ta = Date.now();
  await sleep(ms);
  const b = await probe(page);
  const tb = Date.now();
  const fps = Number((((b.frames - a.frames) * 1000) / (tb - ta)).toFixed(1));
  const drawn = b.overdraw && a.overdraw ? b.overdraw.frames - a.overdraw.frames : 0;
  const overdraw = drawn > 0 ? Number(((b.overdraw.total - a.overdraw.total) / drawn).toFixed(2)) : null;
  // Frames actually drawn: one that changes nothing, or a quiet one held back, is not.
  const drawnFps = Number(((drawn * 1000) / (tb - ta)).toFixed(1));
  return { fps, drawnFps, overdraw, buffer: b.buffer };
}

// The drawing buffer as the page has it, and as the game chose it.
async function bufferState(page) {
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio };
  });
  return { canvas, buffer: (await probe(page)).buffer };
}

// Sets the device pixel ratio (browser zoom, another screen) and waits for the buffer to follow.
async function changeRatio(page, dpr) {
  await page.setViewport({ ...PHONE, deviceScaleFactor: dpr });
  await waitFrames(page, 10);
  return bufferState(page);
}

async function screenshot(page, name) {
  const file = join(shots, name);
  await page.screenshot({ path: file });
  return file;
}

// How much picture there is: distinct colours and brightness spread of the page's pixels, read back in the
// page from its own screenshot.
async function pictureStats(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let sum = 0;
    let sum2 = 0;
    let n = 0;
    for (let i = 0; i < px.length; i += 4 * 7) {
      colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
      const y = 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
      sum += y;
      sum2 += y * y;
      n++;
    }
    const mean = sum / n;
    return { colours: colours.size, spread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)) };
  }, png);
}

async function loadGame(page, errors, url, label) {
  const before = errors.length;
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
  await page.waitForFunction(() => window.cogworkTimes && window.cogworkTimes.firstFrame !== null,
    { timeout: LOAD_TIMEOUT_MS, polling: 50 });
  const times = await page.evaluate(() => window.cogworkTimes);
  // Let the battle settle: the offers fly in during the first second.
  await waitFrames(page, 90);
  check(`${label}: no console error`, errors.length === before, errors.slice(before).join(' | '));
  return times.firstFrame;
}

async function main() {
  const { server, port, scratch } = await startServer();
  const profile = mkdtempSync(join(tmpdir(), 'cogwork-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM, headless: false, args: launchArgs(profile), defaultViewport: PHONE,
      ignoreDefaultArgs: ['--enable-automation'],
    });
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    const url = `http://127.0.0.1:${port}/`;

    // 1. The page loads and draws the battle.
    measures.firstFrameMs = Math.round(await loadGame(page, errors, url, 'first visit'));
    await screenshot(page, 'browser-1-loaded.png');
    const stats = await pictureStats(page);
    check('canvas shows a picture', stats.colours > 60 && stats.spread > 15,
      `${stats.colours} colours, brightness spread ${stats.spread.toFixed(1)}`);
    const layout = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      const s = document.scrollingElement;
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio,
        scrolls: s.scrollHeight > innerHeight || s.scrollWidth > innerWidth };
    });
    // The buffer starts at the device's ratio capped at 2; the governor may have stepped it down since,
    // never below the ratio that keeps the smallest text readable.
    const startBuffer = (await probe(page)).buffer || {};
    const ratio = layout.w / layout.cssW;
    check('canvas fills the screen, its buffer at the pixel ratio the game chose',
      layout.cssW === PHONE.width && layout.cssH === PHONE.height && layout.dpr === 3 &&
      Math.abs(layout.w - Math.round(PHONE.width * startBuffer.ratio)) <= 1 &&
      Math.abs(layout.h - Math.round(PHONE.height * startBuffer.ratio)) <= 1 &&
      ratio <= 2 + 0.01 && ratio >= startBuffer.floor - 0.01,
      `${layout.cssW}x${layout.cssH} CSS px, ${layout.w}x${layout.h} pixels, ratio ${ratio.toFixed(2)} ` +
      `(device ${layout.dpr}, floor ${startBuffer.floor && startBuffer.floor.toFixed(2)})`);
    check('the page does not scroll', !layout.scrolls);

    // The save's cipher in WebAssembly gives OpenSSL's bytes on this machine.
    let state = await probe(page);
    measures.renderer = state.renderer;
    const sample = state.cipherSample;
    const native = execFileSync('openssl', ['enc', '-aes-128-cbc', '-K', Buffer.from(sample.key).toString('hex'),
      '-iv', '0'.repeat(32), '-base64', '-A'], { input: sample.text }).toString().trim();
    check('the cipher matches OpenSSL on this machine', sample.base64 === native, `${sample.base64} vs ${native}`);

    // The preparation screen as a player waits on it: only the gears turn.
    const preparation = await measureFrames(page, 4000);
    measures.preparationFps = preparation.fps;
    measures.preparationDrawnFps = preparation.drawnFps;
    measures.preparationOverdraw = preparation.overdraw;
    measures.preparationBuffer = preparation.buffer;

    // 2. A drag from an offer to the field places a gear.
    const offer = (state.offers || []).find((o) => o.cost <= state.donuts);
    const place = (state.emptyPlaces || [])[0];
    if (check('an affordable offer and a free place', offer && place,
      `${(state.offers || []).length} offers, ${state.donuts} donuts, ${(state.emptyPlaces || []).length} free places`)) {
      const gearsBefore = state.gearsOnField;
      await drag(page, offer, place);
      try {
        state = await waitFor(page, 'a gear on the field', (s) => s.gearsOnField === gearsBefore + 1, 5000);
      } catch { state = await probe(page); }
      check('a touch drag places a gear', state.gearsOnField === gearsBefore + 1,
        `gears on the field ${gearsBefore} -> ${state.gearsOnField}, donuts ${state.donuts}`);
      await waitFrames(page, 30);
      await screenshot(page, 'browser-2-gear-placed.png');
    }

    // 3. A tap starts the wave.
    state = await probe(page);
    if (check('the start button is there', state.startButton && state.readyForBattle,
      `ready ${state.readyForBattle}`)) {
      await tap(page, state.startButton);
      try {
        state = await waitFor(page, 'the wave', (s) => s.waveStarted, 5000);
      } catch { state = await probe(page); }
      check('a tap starts the wave', state.waveStarted);
      // Frames per second once the lane is busy.
      await sleep(4000);
      const wave = await measureFrames(page, 5000);
      measures.waveFps = wave.fps;
      measures.waveDrawnFps = wave.drawnFps;
      measures.waveOverdraw = wave.overdraw;
      measures.waveBuffer = wave.buffer;
      await screenshot(page, 'browser-3-wave.png');
    }
    measures.audio = await page.evaluate(() => Module.cogworkAudioState());
    // Memory after a busy wave: the game's WebAssembly memory (its high-water mark) and the page's script heap.
    const cdp = await page.target().createCDPSession();
    await cdp.send('Performance.enable').catch(() => {});
    const metrics = (await cdp.send('Performance.getMetrics').catch(() => ({ metrics: [] }))).metrics;
    const jsHeap = (metrics.find((m) => m.name === 'JSHeapUsedSize') || {}).value;
    const wasmBytes = await page.evaluate(() => Module.cogworkMemory().wasmBytes).catch(() => undefined);
    const mib = (bytes) => (bytes === undefined ? undefined : Math.round(bytes / 1048576 * 10) / 10);
    measures.waveWasmMiB = mib(wasmBytes);
    measures.waveScriptHeapMiB = mib(jsHeap);

    // A new pixel ratio alone (zoom, another screen) resizes the buffer: 3 -> 1 once kept 1170x2532, and
    // 2 -> 3 kept 780x1688.
    for (const dpr of [1, 2, 3]) {
      const { canvas, buffer } = await changeRatio(page, dpr);
      const want = Math.min(dpr, 2);
      const fits = buffer && canvas.w === buffer.width && canvas.h === buffer.height &&
        buffer.ratio <= want + 0.001 && buffer.ratio >= Math.min(want, buffer.floor) - 0.001 &&
        Math.abs(canvas.w - Math.round(PHONE.width * buffer.ratio)) <= 1;
      check(`device ratio ${dpr}: the buffer follows`, fits,
        `${canvas.w}x${canvas.h} pixels at ratio ${buffer && buffer.ratio}, device ${canvas.dpr}`);
      await screenshot(page, `browser-ratio-${dpr}.png`);
    }

    // 4. A reload keeps the save: what the game wrote is in IndexedDB before the next visit starts.
    await page.waitForFunction(() => {
      const p = Module.cogworkPersistState();
      return p.done > 0 && !p.busy;
    }, { timeout: 10000, polling: 50 }).catch(() => {});
    const saved = await page.evaluate(() => Module.cogworkReadSave());
    const persisted = await page.evaluate(() => Module.cogworkPersistState());
    check('the game wrote its save and copied it to IndexedDB', saved !== null && persisted.done > 0,
      `${persisted.done} copies`);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.cogworkTimes && window.cogworkTimes.firstFrame !== null,
      { timeout: LOAD_TIMEOUT_MS, polling: 50 });
    // The reload is answered by the service worker the first visit installed.
    measures.reloadFirstFrameMs = Math.round(await page.evaluate(() => window.cogworkTimes.firstFrame));
    measures.servedByWorker = await page.evaluate(() => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller));
    await waitFrames(page, 30);
    const found = await page.evaluate(() => Module.cogworkSaveAtStart);
    check('a reload finds the save as it was left', found !== null && found === saved,
      found === null ? 'no save at start' : `${found.length} bytes`);
    check('after the reload: no console error', errors.length === 0, errors.join(' | '));
    await screenshot(page, 'browser-4-reloaded.png');

    // 5. A second tab waits for the first to hand the save over, and a backup can be made.
    await checkTwoTabs(browser, page, url, PHONE, check, shots);
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.kill();
    rmSync(profile, { recursive: true, force: true });
    rmSync(scratch, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (e) {
  check('the browser test ran to its end', false, e.message);
}
// Read back by the suite (tests/app/BrowserTestResultTest.cpp), so ./test's last word counts it.
writeFileSync(join(shots, 'browser-result.json'),
  JSON.stringify({ passed, failed, checks, measures }, null, 2) + '\n');
console.log(`browser measures: first frame ${measures.firstFrameMs} ms after navigation ` +
  `(${measures.reloadFirstFrameMs} ms on a reload, service worker ${measures.servedByWorker}), ` +
  `${measures.preparationFps} frames/s in preparation (${measures.preparationDrawnFps} drawn, overdraw ` +
  `${measures.preparationOverdraw}), ${measures.waveFps} frames/s in the wave (${measures.waveDrawnFps} drawn, ` +
  `overdraw ${measures.waveOverdraw}), buffer ` +
  `${measures.waveBuffer ? measures.waveBuffer.width + 'x' + measures.waveBuffer.height + ' at ' + measures.waveBuffer.ratio : '?'}, ` +
  `renderer ${measures.renderer}, audio ${measures.audio}, memory ${measures.waveWasmMiB} MiB WebAssembly + ` +
  `${measures.waveScriptHeapMiB} MiB script heap`);
console.log(`browser test: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
