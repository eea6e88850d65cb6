// What the browser tests and the web benchmark share: the site served on 127.0.0.1, a fresh
// headless Chromium with software WebGL 2, and the page's test hook.
'use strict';

const childProcess = require('child_process');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const CHROMIUM = process.env.TOWLINE_CHROMIUM || '/usr/bin/chromium';
const VIEWPORT = { width: 405, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// The server prints its address on its first line.
function startServer(site) {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn(path.join(ROOT, 'scripts', 'web-serve'), [site], { stdio: ['ignore', 'pipe', 'inherit'] });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const line = output.split('\n')[0];
      if (output.includes('\n')) resolve({ server, url: line.trim() });
    });
    server.on('exit', (code) => reject(new Error('the server stopped with code ' + code)));
  });
}

async function launchBrowser(userDataDir) {
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--user-data-dir=' + userDataDir,
  ];
  // Chromium's sandbox cannot start as root (CI runs as root); elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, defaultViewport: VIEWPORT, timeout: 60000 });
}

// A page that records every console error and uncaught exception.
async function openPage(browser) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  return page;
}

async function state(page) {
  return JSON.parse(await page.evaluate(() => window.towline.state()));
}

function isActive(dump, suffix) {
  return dump.objects.some((o) => o.active && (o.path === suffix || o.path.endsWith('/' + suffix)));
}

// A page that has thrown or logged an error will not get where a test waits for it.
function failOnErrors(page, what) {
  if (page.errors.length) throw new Error('page errors while waiting for ' + what + ':\n' + page.errors.join('\n'));
}

// Polls the page's state until `test` holds; the timeout counts wall time.
async function waitForState(page, test, what, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    failOnErrors(page, what);
    const ok = await page.evaluate(() => !!(window.towline && window.towline.ready()));
    if (ok) {
      const dump = await state(page);
      if (test(dump)) return dump;
    }
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Waits for a scripted run in the page to end; its exit code.
async function waitForExit(page, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    failOnErrors(page, 'the script to end');
    const code = await page.evaluate(() => window.towlinePage.exitCode);
    if (code !== null) return code;
    if (Date.now() > end) throw new Error('timed out waiting for the script to end');
    await new Promise((r) => setTimeout(r, 250));
  }
}

async function waitForMenu(page) {
  return waitForState(page, (d) => isActive(d, 'Canvas/RootMenu'), 'the menu', 120);
}

// Pixels of the page as the player sees them, decoded by the browser itself.
async function canvasSpread(page) {
  const png = await page.screenshot({ encoding: 'base64', type: 'png' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return colours.size;
  }, png);
}

// A point of the canvas, 0..1 from its top-left corner, in page pixels.
async function canvasPoint(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + box.width * x, y: box.y + box.height * y };
}

async function tap(page, x, y) {
  const p = await canvasPoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}


module.exports = { startServer, launchBrowser, openPage, state, isActive, waitForState, waitForExit, waitForMenu, canvasSpread, canvasPoint, tap };
