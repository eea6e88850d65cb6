// The web build in a real browser: headless Chromium driven by puppeteer-core against the
// site served on 127.0.0.1 by scripts/web-serve. One case a run, named on the command line:
//   node browser-tests.js CASE --site DIR --out DIR [--native BINARY --scenarios DIR --scores BINARY]
//                             [--archive FILE]
// The page's test hook (window.towline.state()) gives the same JSON as --dump-state.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServer, launchBrowser, openPage, state, isActive, waitForState, waitForExit, waitForMenu, canvasSpread, canvasPoint, tap } = require('./harness');

function parseArguments(argv) {
  const options = { case: argv[0] };
  for (let i = 1; i + 1 < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
  return options;
}

function noErrors(page) {
  assert.deepStrictEqual(page.errors, [], 'console errors:\n' + page.errors.join('\n'));
}

function carPosition(dump) {
  assert.ok(dump.level && dump.level.CarPosition, 'the dump names the car position');
  return dump.level.CarPosition;
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The page loads without a console error and draws the menu.
async function menuCase({ browser, url }) {
  const page = await openPage(browser);
  await page.goto(url, { waitUntil: 'load' });
  await waitForMenu(page);
  await page.waitForFunction(() => window.towlinePage.firstFrameTime !== null, { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 500));
  const colours = await canvasSpread(page);
  assert.ok(colours > 8, 'the menu draws more than a flat colour (' + colours + ' colours)');
  const hidden = await page.evaluate(() => document.getElementById('loading').hidden);
  assert.ok(hidden, 'the loading screen is gone');
  const note = await page.evaluate(() => document.getElementById('storage-note').hidden);
  assert.ok(note, 'storage works, so no note');
  noErrors(page);
}

// A tap starts the level; a held touch drives the car along; a frame of it is kept.
async function driveCase({ browser, url, options }) {
  const page = await openPage(browser);
  await page.goto(url, { waitUntil: 'load' });
  await waitForMenu(page);
  await tap(page, 0.5, 0.4);
  const started = await waitForState(page, (d) => d.level && d.level.IsGameActive, 'the level to start', 30);
  const from = carPosition(started);
  const p = await canvasPoint(page, 0.5, 0.6);
  const client = await page.target().createCDPSession();
  const touch = (type, points) => client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
  await new Promise((r) => setTimeout(r, 4000));
  const held = await state(page);
  await page.screenshot({ path: path.join(options.out, 'web-gameplay.png') });
  await touch('touchEnd', []);
  const moved = distance(from, carPosition(held));
  assert.ok(moved > 3, 'the held touch drove the car ' + moved.toFixed(2) + ' m');
  assert.ok(held.level.IsGameStarted && held.level.IsGameActive, 'the held touch started the attempt, which runs on');
  noErrors(page);
}

function runNative(options, script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'towline-native-'));
  try {
    const result = childProcess.spawnSync(path.resolve(options.native), ['--headless', '--data-dir', dir, '--script', script, '--dump-state', path.join(dir, 'final.json')], {
      cwd: dir,
      encoding: 'utf8',
      timeout: 300000,
    });
    assert.strictEqual(result.status, 0, 'the native run: ' + (result.error || result.stderr));
    return JSON.parse(fs.readFileSync(path.join(dir, 'end.json'), 'utf8'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function runScriptInPage(page, url, text) {
  await page.goto(url + '?script=' + encodeURIComponent(text), { waitUntil: 'load' });
  assert.strictEqual(await waitForExit(page, 240), 0, 'the script ran to its end');
  return JSON.parse(await page.evaluate(() => window.towline.readFile('end.json')));
}

// A scenario script plays in the page as --script plays it natively: the attempt ends on the
// same panel with the same reward. Then a reload keeps what it earned.
async function scriptCase({ browser, url, options }) {
  const scriptFile = path.resolve(options.scenarios, 'EasyRun.script');
  const native = runNative(options, scriptFile);
  const page = await openPage(browser);
  const web = await runScriptInPage(page, url, fs.readFileSync(scriptFile, 'utf8'));
  for (const panel of ['Canvas/PanelLevelCompleted', 'Canvas/PanelLevelCompleted/Window/ObjRewardCargo'])
    assert.strictEqual(isActive(web, panel), isActive(native, panel), panel + ' as natively');
  assert.ok(isActive(web, 'Canvas/PanelLevelCompleted'), 'the attempt completed');
  assert.strictEqual(web.progress.game.Coins, native.progress.game.Coins, 'the same reward');
  assert.strictEqual(web.progress.game.CurrentLevel, native.progress.game.CurrentLevel);
  noErrors(page);

  // Every save is synced; a reload once the last sync is done finds the progress.
  await page.waitForFunction(() => window.towlinePage.syncs > 0 && !window.towlinePage.syncing(), { timeout: 30000 });
  const earned = web.progress.game;
  await page.goto(url, { waitUntil: 'load' });
  const reloaded = (await waitForMenu(page)).progress.game;
  assert.strictEqual(reloaded.Coins, earned.Coins, 'coins kept over a reload');
  assert.strictEqual(reloaded.CurrentLevel, earned.CurrentLevel, 'level kept over a reload');
  assert.deepStrictEqual(reloaded.Cars, earned.Cars, 'cars kept over a reload');
  noErrors(page);
}

// A browser that refuses storage: the game plays, says so in its log and on the page.
async function noStorageCase({ browser, url }) {
  const page = await openPage(browser);
  await page.goto(url + '?storage=off', { waitUntil: 'load' });
  const menu = await waitForMenu(page);
  assert.ok(menu.log.some((line) => line.includes('progress will not be kept')), 'the log says why');
  const note = await page.evaluate(() => {
    const n = document.getElementById('storage-note');
    return n.hidden ? '' : n.textContent;
  });
  assert.strictEqual(note, 'Progress will not be kept');
  await tap(page, 0.5, 0.4);
  await waitForState(page, (d) => d.level && d.level.IsGameActive, 'the level to start', 30);
  noErrors(page);
}

// The scores server on 127.0.0.1 (a free port) serving the site too, so the page and its
// leaderboard share one origin as a host would set them up; resolves with its address.
function startScoresServer(options, db) {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn(path.resolve(options.scores), ['--listen', '127.0.0.1:0', '--db', db, '--web', options.site], {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let output = '';
    server.stderr.on('data', (chunk) => {
      output += chunk;
      const listening = output.match(/listening on (127\.0\.0\.1:\d+)/);
      if (listening) resolve({ server, url: 'http://' + listening[1] + '/' });
    });
    server.on('exit', (code) => reject(new Error('the scores server stopped with code ' + code + ':\n' + output)));
  });
}

// The leaderboard in a page goes through the browser's fetch: a level played to its end is
// saved on the server the page was told of, and the list shows the player's row from it.
async function leaderboardCase({ browser, options }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'towline-web-scores-'));
  const { server, url } = await startScoresServer(options, path.join(dir, 'scores.sqlite'));
  try {
    const page = await openPage(browser);
    const script = fs.readFileSync(path.resolve(options.scenarios, 'ScoresLevelEnd.script'), 'utf8');
    const origin = url.replace(/\/$/, '');
    await page.goto(url + '?args=' + encodeURIComponent('--scores ' + origin) + '&script=' + encodeURIComponent(script), { waitUntil: 'load' });
    assert.strictEqual(await waitForExit(page, 400), 0, 'the script ran to its end');
    const list = JSON.parse(await page.evaluate(() => window.towline.readFile('list.json')));
    const row = 'Canvas/PanelLeaderboard/Card/Scroll/Content/Item0/';
    assert.ok(isActive(list, 'Canvas/PanelLeaderboard/Card/Scroll'), 'the list came from the server');
    assert.ok(isActive(list, row + 'ObjPlyer'), "the board's only row is the player's");
    const score = list.texts.find((t) => t.path === row + 'TextScore');
    assert.strictEqual(score && score.text, '1', 'level 1 saved');
    noErrors(page);
  } finally {
    server.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The web archive as a host gets it: one folder named after the archive holding the whole
// site, which loads to the menu when a plain static server serves it.
async function archiveCase({ browser, options }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'towline-web-archive-'));
  try {
    const unpacked = childProcess.spawnSync('tar', ['-xzf', path.resolve(options.archive), '-C', dir], { encoding: 'utf8' });
    assert.strictEqual(unpacked.status, 0, 'tar: ' + unpacked.stderr);
    const folder = path.basename(options.archive).replace(/\.tar\.gz$/, '');
    assert.deepStrictEqual(fs.readdirSync(dir), [folder], 'one folder named as the archive');
    const files = fs.readdirSync(path.join(dir, folder)).sort();
    assert.deepStrictEqual(files, fs.readdirSync(options.site).sort(), 'the whole site');
    for (const file of ['index.html', 'towline.js', 'towline.wasm', 'towline.data'])
      assert.ok(files.includes(file), file + ' is in the archive');
    const { server, url } = await startServer(path.join(dir, folder));
    try {
      const page = await openPage(browser);
      await page.goto(url, { waitUntil: 'load' });
      await waitForMenu(page);
      noErrors(page);
    } finally {
      server.kill();
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The sound starts with the player's first tap, as browsers allow, and the game's mix reaches
// the browser. Nothing here runs script in the page before the tap: a test's call into the page
// counts as a gesture.
async function audioCase({ browser, url }) {
  const page = await openPage(browser);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(url, { waitUntil: 'load' });
  const end = Date.now() + 120000;
  while (!lines.some((l) => l.includes('Sound on emscripten'))) {
    if (Date.now() > end) throw new Error('timed out waiting for the sound device:\n' + lines.join('\n'));
    await new Promise((r) => setTimeout(r, 100));
  }
  await new Promise((r) => setTimeout(r, 1000));
  // The canvas fills the portrait viewport, so its middle needs no look at the page.
  const viewport = page.viewport();
  await page.touchscreen.tap(viewport.width / 2, viewport.height * 0.4);
  await page.waitForFunction(() => window.towline.audio().peak > 0.01, { timeout: 10000 }).catch(() => {});
  const audio = await page.evaluate(() => window.towline.audio());
  assert.strictEqual(audio.state, 'running', 'the first tap started the sound');
  assert.ok(audio.peak > 0.01, 'the game mixes for the browser (peak ' + audio.peak + ')');
  noErrors(page);
}

const CASES = { audio: audioCase, menu: menuCase, drive: driveCase, script: scriptCase, 'no-storage': noStorageCase, leaderboard: leaderboardCase, archive: archiveCase };

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const run = CASES[options.case];
  if (!run || !options.site || !options.out) {
    console.error('usage: browser-tests.js ' + Object.keys(CASES).join('|') + ' --site DIR --out DIR [--native BINARY --scenarios DIR]');
    process.exit(2);
  }
  fs.mkdirSync(options.out, { recursive: true });
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'towline-chromium-'));
  const { server, url } = await startServer(options.site);
  let browser = null;
  try {
    browser = await launchBrowser(userDataDir);
    await run({ browser, url, options });
    console.log(options.case + ': passed');
  } finally {
    if (browser) await browser.close();
    server.kill();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error && error.stack ? error.stack : String(error));
  process.exit(1);
});
