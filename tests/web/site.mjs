// What the browser suite shares: the built site served on the loopback, and
// a browser of Debian's, driven by puppeteer-core from the web folder's lock.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
const require = createRequire(join(root, 'web', 'package.json'));
const puppeteer = require('puppeteer-core');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.ttf': 'font/ttf', '.otf': 'font/otf', '.bmp': 'image/bmp', '.cur': 'image/x-icon', '.ico': 'image/x-icon',
  '.sf2': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
};

// Serves the folder on 127.0.0.1 at a free port; close() stops it, and ends
// the connections a browser keeps open, so that nothing more can come from it.
export async function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = join(folder, path);
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(resolve => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

export const site = process.env.SPINTA_WEB_SITE || join(root, 'build-web', 'site');
// What the desktop edition shows, as the README's pictures keep it.
export const desktopPicture = name => readFileSync(join(root, 'docs', 'screenshots', name));
export const browserName = process.env.SPINTA_BROWSER || 'chromium';
// Deadlines stretch on a slowed run, as the other suites' do.
export const scale = Math.max(1, Number(process.env.SPINTA_TIME_SCALE || 1));

// autoplay: whether the page may sound without a click or key first, as in an
// installed app or a kiosk (by default), or not, as in an ordinary tab.
// headless: false shows the browser on the display in DISPLAY, where chromium
// also plays into the sound server in PULSE_SERVER.
export async function launch(extraArgs = [], viewport = { width: 1024, height: 768, deviceScaleFactor: 1 },
  { autoplay = true, headless = true } = {}) {
  const asRoot = process.getuid?.() === 0;
  if (browserName === 'firefox')
    return puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless,
      defaultViewport: viewport,
      // 0 lets every page sound, 1 only after a gesture.
      extraPrefsFirefox: { 'media.autoplay.default': autoplay ? 0 : 1, 'media.autoplay.blocking_policy': 0 },
    });
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless,
    defaultViewport: viewport,
    args: [...(asRoot ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
      ...(autoplay ? ['--autoplay-policy=no-user-gesture-required'] : []), ...extraArgs],
  });
}

// Opens the site and clicks the title away: the simulation window shows.
// beforeLoad(page) runs before the page's own scripts, for what must see them from the start.
export async function simulation(browser, url, beforeLoad = async () => {}) {
  const page = await browser.newPage();
  await beforeLoad(page);
  await page.goto(url);
  await until(page, () => document.getElementById('formPresenta')?.style.display === 'block', 'the title');
  await page.mouse.click(300, 600);
  await until(page, () => document.getElementById('Form1')?.style.display === 'block', 'the simulation window');
  return page;
}

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The RGB bytes of a PNG, through ImageMagick, which the other suites use too.
export function rgb(png) {
  const out = execFileSync('convert', ['png:-', '-depth', '8', 'rgb:-'], { input: png, maxBuffer: 1 << 26 });
  return { width: 1024, data: out, at(x, y) { const i = (y * this.width + x) * 3; return [...out.subarray(i, i + 3)]; } };
}

// The pixels of a box in which two pictures differ, as "x,y" strings.
export function differences(a, b, [left, top, width, height], skip = []) {
  const inside = (x, y, [l, t, w, h]) => x >= l && x < l + w && y >= t && y < t + h;
  const found = [];
  for (let y = top; y < top + height; y++)
    for (let x = left; x < left + width; x++)
      if (!skip.some(box => inside(x, y, box)) && a.at(x, y).join() !== b.at(x, y).join())
        found.push(`${x},${y}`);
  return found;
}

// Waits until the page's function gives a truthy value, and returns it.
export async function until(page, fn, what, timeout = 10000, ...args) {
  try {
    const handle = await page.waitForFunction(fn, { timeout: timeout * scale, polling: 50 }, ...args);
    return await handle.jsonValue();
  } catch (error) {
    throw new Error(`${what}: not within ${timeout * scale} ms (${error.message})`);
  }
}
