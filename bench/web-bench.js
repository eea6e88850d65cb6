// The web build's figures in headless Chromium with software WebGL 2 (SwiftShader), against
// the site served on 127.0.0.1: navigation to the first drawn menu frame, frame times while
// driving, and a whole headless attempt in the page beside the native executable's.
//   node bench/web-bench.js SITE_DIR NATIVE_BINARY [RUNS]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const harness = require('../tests/web/harness');

const SCRIPT = path.join(__dirname, '..', 'tests', 'scenarios', 'EasyRun.script');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function withBrowser(site, work) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'towline-bench-'));
  const { server, url } = await harness.startServer(site);
  const browser = await harness.launchBrowser(userDataDir);
  try {
    return await work(browser, url);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

// Milliseconds from navigation until the menu is active and drawn (polled every 50 ms).
async function menuTime(browser, url) {
  const page = await harness.openPage(browser);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => {
    if (!window.towline.ready()) return false;
    const dump = JSON.parse(window.towline.state());
    return dump.objects.some((o) => o.active && o.path.endsWith('Canvas/RootMenu')) && window.towlinePage.firstFrameTime !== null;
  }, { polling: 50, timeout: 120000 });
  const ms = await page.evaluate(() => performance.now());
  await page.close();
  return ms;
}

// Frame intervals (ms) over 300 frames with the touch held down on the road.
async function drivingFrames(browser, url) {
  const page = await harness.openPage(browser);
  await page.goto(url, { waitUntil: 'load' });
  await harness.waitForMenu(page);
  await harness.tap(page, 0.5, 0.4);
  await harness.waitForState(page, (d) => d.level && d.level.IsGameActive, 'the level to start', 30);
  const p = await harness.canvasPoint(page, 0.5, 0.6);
  const client = await page.target().createCDPSession();
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  const times = await page.evaluate(() => new Promise((resolve) => {
    const t = [];
    const step = (now) => {
      t.push(now);
      if (t.length < 301) requestAnimationFrame(step);
      else resolve(t);
    };
    requestAnimationFrame(step);
  }));
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.close();
  return times.slice(1).map((t, i) => t - times[i]);
}

// Seconds of a whole headless attempt in the page (no drawing), from the game's start to its end;
// without a script, a run of one frame: the start-up alone.
async function pageAttempt(browser, url, script = true) {
  const page = await harness.openPage(browser);
  const text = fs.readFileSync(SCRIPT, 'utf8');
  const args = encodeURIComponent('--headless --dump-state /final.json' + (script ? '' : ' --frames 1'));
  await page.goto(url + '?args=' + args + '&storage=off' + (script ? '&script=' + encodeURIComponent(text) : ''), { waitUntil: 'load' });
  await page.waitForFunction(() => window.towlinePage.exitCode !== null, { timeout: 600000, polling: 250 });
  const result = await page.evaluate(() => ({ seconds: (window.towlinePage.endTime - window.towlinePage.startTime) / 1000, frames: JSON.parse(window.towline.readFile('/final.json')).frame }));
  await page.close();
  return result;
}

function nativeAttempt(binary, script = true) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'towline-bench-native-'));
  try {
    const start = process.hrtime.bigint();
    const what = script ? ['--script', SCRIPT] : ['--frames', '1'];
    const run = childProcess.spawnSync(path.resolve(binary), ['--headless', '--data-dir', dir, ...what, '--dump-state', path.join(dir, 'final.json')], { cwd: dir, encoding: 'utf8' });
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    if (run.status !== 0) throw new Error('native run failed: ' + (run.error || run.stderr));
    return { seconds, frames: JSON.parse(fs.readFileSync(path.join(dir, 'final.json'), 'utf8')).frame };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  const [site, binary, runsText] = process.argv.slice(2);
  if (!site || !binary) {
    console.error('usage: node bench/web-bench.js SITE_DIR NATIVE_BINARY [RUNS]');
    process.exit(2);
  }
  const runs = Number(runsText || 3);
  const menu = [], frames = [], web = [], native = [], webStart = [], nativeStart = [];
  for (let i = 0; i < runs; i++) {
    await withBrowser(site, async (browser, url) => {
      menu.push(await menuTime(browser, url));
      frames.push(...(await drivingFrames(browser, url)));
      web.push(await pageAttempt(browser, url));
      webStart.push(await pageAttempt(browser, url, false));
    });
    native.push(nativeAttempt(binary));
    nativeStart.push(nativeAttempt(binary, false));
  }
  const perFrame = (r) => (r.seconds * 1000) / r.frames;
  const sorted = [...frames].sort((a, b) => a - b);
  console.log('navigation to the drawn menu: ' + median(menu).toFixed(0) + ' ms (median of ' + runs + ')');
  console.log('driving frame time: median ' + median(frames).toFixed(1) + ' ms, 95th percentile ' + sorted[Math.floor(sorted.length * 0.95)].toFixed(1) + ' ms (' + frames.length + ' frames)');
  const w = median(web.map(perFrame)), n = median(native.map(perFrame));
  // The frames alone: the attempt less a run of its start-up and one frame.
  const framesOnly = (runs, starts) => (median(runs.map((r) => r.seconds)) - median(starts.map((r) => r.seconds))) * 1000 / (runs[0].frames - 1);
  const wf = framesOnly(web, webStart), nf = framesOnly(native, nativeStart);
  console.log('start-up and one frame: page ' + (median(webStart.map((r) => r.seconds)) * 1000).toFixed(0) + ' ms, native ' + (median(nativeStart.map((r) => r.seconds)) * 1000).toFixed(0) + ' ms');
  console.log('the attempt\'s frames alone: page ' + wf.toFixed(3) + ' ms a frame, native ' + nf.toFixed(3) + ' ms a frame; ratio ' + (wf / nf).toFixed(2));
  console.log('headless attempt (' + web[0].frames + ' frames): page ' + median(web.map((r) => r.seconds)).toFixed(2) + ' s, ' + w.toFixed(3) + ' ms a frame; native ' + median(native.map((r) => r.seconds)).toFixed(2) + ' s, ' + n.toFixed(3) + ' ms a frame; ratio ' + (w / n).toFixed(2));
}

main().catch((error) => {
  console.error(error && error.stack ? error.stack : String(error));
  process.exit(1);
});
