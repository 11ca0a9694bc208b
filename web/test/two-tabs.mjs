// One game per save across tabs: a second tab of the game does not play behind the first one's back. It
// says the game is open in another tab; "Play here" makes the first tab write what it has and stop, and the
// second starts from exactly that save, so nothing the first tab earned is lost. Then a backup is made as
// "Back up progress" makes it, for the desktop to restore.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

const LOAD_TIMEOUT_MS = 90000;

async function settled(page) {
  await page.waitForFunction(() => {
    const p = Module.cogworkPersistState();
    return !p.busy;
  }, { timeout: 10000, polling: 50 });
}

const KEY = process.env.COGWORK_PREFS_KEY || 'CogworkOffice024';

// A value as the game stores it, through this machine's OpenSSL.
function encrypted(text) {
  return execFileSync('openssl', ['enc', '-aes-128-cbc', '-K', Buffer.from(KEY).toString('hex'),
    '-iv', '0'.repeat(32), '-base64', '-A'], { input: text }).toString().trim();
}

// A backup as another device would have made it: balances to carry over.
function backupWith(values) {
  const sorted = {};
  for (const k of Object.keys(values).sort()) sorted[k] = values[k];
  const checksum = createHash('sha256').update(JSON.stringify(sorted)).digest('hex');
  return JSON.stringify({ format: 'cogwork-office-backup', version: 1, checksum, values: sorted });
}

// first: a page playing the game. check(name, ok, detail) records a result.
export async function checkTwoTabs(browser, first, url, viewport, check, shots) {
  await settled(first);
  const second = await browser.newPage();
  await second.setViewport(viewport);
  const errors = [];
  second.on('pageerror', (e) => errors.push(String(e)));
  await second.goto(url, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
  await second.waitForSelector('#cogwork-tab-button', { timeout: LOAD_TIMEOUT_MS });
  const notice = await second.$eval('#cogwork-tab-text', (e) => e.textContent);
  check('a second tab says the game is open in another tab', /open in another tab/.test(notice), notice);
  await sleep(1000);
  const waiting = await second.evaluate(() => ({
    state: Module.cogworkTabState(), started: window.cogworkTimes.firstFrame !== null,
  }));
  check('the second tab does not play meanwhile', waiting.state === 'waiting' && !waiting.started,
    `state ${waiting.state}, started ${waiting.started}`);
  const firstFrames = (await first.evaluate(() => Module.cogworkProbe())).frames;
  check('the first tab plays on meanwhile', firstFrames > 0, `${firstFrames} frames`);
  await second.screenshot({ path: join(shots, 'browser-5-second-tab.png') });

  await second.click('#cogwork-tab-button');
  await second.waitForFunction(() => window.cogworkTimes.firstFrame !== null, { timeout: LOAD_TIMEOUT_MS, polling: 50 });
  const handedOver = await first.evaluate(() => ({
    state: Module.cogworkTabState(),
    notice: (document.getElementById('cogwork-tab-text') || {}).textContent || '',
    save: Module.cogworkReadSave(),
  }));
  check('the first tab stops and says so', handedOver.state === 'handed-over' && /another tab/.test(handedOver.notice),
    `${handedOver.state}: ${handedOver.notice}`);
  const startedWith = await second.evaluate(() => Module.cogworkSaveAtStart);
  check('the second tab starts from the first tab\'s last save: nothing is lost',
    handedOver.save !== null && startedWith === handedOver.save,
    startedWith === null ? 'no save at start' : `${startedWith.length} bytes vs ${(handedOver.save || '').length}`);

  // The first tab neither plays nor writes any more.
  const framesThen = (await first.evaluate(() => Module.cogworkProbe())).frames;
  await sleep(1500);
  const after = await first.evaluate(() => ({ frames: Module.cogworkProbe().frames, save: Module.cogworkReadSave() }));
  check('the first tab no longer plays or saves', after.frames === framesThen && after.save === handedOver.save,
    `frames ${framesThen} -> ${after.frames}`);
  // A tab in the background draws no frame, so its picture would never come.
  await first.bringToFront();
  await first.screenshot({ path: join(shots, 'browser-6-first-tab-handed-over.png') });
  await second.bringToFront();

  // "Restore progress" with a file from another device: the balances arrive; a damaged copy changes nothing.
  const carried = backupWith({ FirstLaunch: 0, PapperClipsCount: encrypted('1234'), CoffeePointsCount: encrypted('56') });
  // The browser's file dialog is the one part played by the test: it "picks" the given text.
  const restoreWith = (text) => second.evaluate((t) => {
    Module.cogworkPickBackup = () => Module.ccall('cogwork_web_restore_text', null, ['string'], [t]);
    Module._cogwork_web_restore();
  }, text);
  const beforeBad = await second.evaluate(() => Module.cogworkReadSave());
  await restoreWith(carried.replace(encrypted('1234'), encrypted('1235')).replace('"FirstLaunch":0', '"FirstLaunch":1'));
  await sleep(300);
  check('a damaged backup is refused and the save stays', (await second.evaluate(() => Module.cogworkReadSave())) === beforeBad);
  await restoreWith(carried);
  await sleep(1000);
  const restored = await second.evaluate(() => Module.cogworkReadSave());
  check('a backup from another device is restored into the save',
    restored !== null && restored.includes(encrypted('1234')) && restored.includes(encrypted('56')),
    `${(restored || '').length} bytes`);

  // "Back up progress", as its button does it: a download of the save, checked and restorable.
  await second.evaluate(() => Module._cogwork_web_backup());
  const backup = await second.evaluate(() => Module.cogworkLastBackup || null);
  let parsed = null;
  try { parsed = JSON.parse(backup); } catch { /* checked below */ }
  check('a backup is downloaded with format, version and checksum',
    parsed && parsed.format === 'cogwork-office-backup' && parsed.version === 1 && /^[0-9a-f]{64}$/.test(parsed.checksum),
    backup === null ? 'no backup' : `${backup.length} bytes`);
  if (backup) writeFileSync(join(shots, 'browser-backup.json'), backup);
  const persisted = await second.evaluate(() => Module.cogworkStoragePersisted);
  check('the page asked the browser to keep its storage', persisted !== undefined, `persist() gave ${persisted}`);
  check('the second tab: no page error', errors.length === 0, errors.join(' | '));
  await second.close();
}
