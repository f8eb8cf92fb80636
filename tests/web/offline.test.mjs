// The web edition without the network: the served site after its first visit,
// through its service worker, and the copy for a USB stick opened from a
// file, which holds every file in its page; and what the first visit costs to
// download. The network goes as the school's server does: it stops, and
// chromium is told it is offline too.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { after, afterEach, describe, it } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { browserName, launch, serve, site, until } from './site.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const zip = join(dirname(site), 'spinta-web.zip');
const titleShown = () => document.getElementById('formPresenta')?.style.display === 'block';
const simulationShown = () => document.getElementById('Form1')?.style.display === 'block';
// What a pupil sees once the title has handed over: the pictures drawn and the cursors there.
const drawn = () => ({
  pictures: [...document.querySelectorAll('#Form1 img, #Archimede img')].map(image => image.naturalWidth > 0),
  cursors: [...document.querySelectorAll('#Form1 [style*="cursor: url"]')].length > 0,
});

describe(`the web edition without the network (${browserName})`, () => {
  let browser, server;
  afterEach(async () => {
    await browser?.close();
    await server?.close();
    browser = server = null;
  });

  // The server stops; chromium also cuts the page off (firefox's driver cannot).
  async function goOffline(page) {
    if (browserName === 'chromium')
      await page.setOfflineMode(true);
    await server?.close();
    server = null;
  }

  it('opens again offline once visited, with every file kept', async () => {
    server = await serve(site);
    browser = await launch();
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', error => errors.push(error.message));
    await page.goto(server.url);
    await until(page, titleShown, 'the title');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const worker = readFileSync(join(site, 'sw.js'), 'utf8');
    const listed = JSON.parse(worker.match(/const files = (\[[^\]]*\]);/)[1]);
    const kept = await until(page, async count => {
      const names = await caches.keys();
      const requests = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
      return requests.length === count && requests.map(r => new URL(r.url).pathname.slice(1) || './');
    }, 'every file kept', 20000, listed.length);
    assert.deepEqual(kept.sort(), listed.sort());

    await goOffline(page);
    // What the worker does not answer is lost: chromium tells where each
    // answer came from, firefox (whose driver cannot) of each request that failed.
    const fromNetwork = [], failed = [];
    if (browserName === 'chromium')
      page.on('response', response => { if (!response.fromServiceWorker() && !response.url().startsWith('data:')) fromNetwork.push(response.url()); });
    page.on('requestfailed', request => failed.push(request.url()));
    await page.reload();
    await until(page, titleShown, 'the title, offline');
    assert.deepEqual(await page.evaluate(() => [spinta.failed, spinta.music.renderer]), [false, 'worklet']);
    if (browserName === 'chromium')
      await until(page, () => Module.spintaMusic.state === 'playing', 'the music, offline');
    await page.mouse.click(300, 600);
    await until(page, simulationShown, 'the simulation window, offline');
    assert.deepEqual(await page.evaluate(drawn), { pictures: [true, true], cursors: true });
    assert.deepEqual(fromNetwork, []);
    assert.deepEqual(failed, []);
    assert.deepEqual(errors, []);
  });

  it('takes a new build put over the old one at the next visits, and drops the old files', async () => {
    const copy = mkdtempSync(join(tmpdir(), 'spinta-update-'));
    try {
      cpSync(site, copy, { recursive: true });
      server = await serve(copy);
      browser = await launch();
      const page = await browser.newPage();
      await page.goto(server.url);
      await until(page, titleShown, 'the title');
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The teacher copies a new build over the old: here, the same with a changed page.
      const index = join(copy, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Spinta</title>', '<title>Spinta nuova</title>'));
      execFileSync('python3', [join(root, 'web', 'site.py'), 'finish', copy, join(copy, '..', `${basename(copy)}.zip`)]);
      const version = readFileSync(join(copy, 'sw.js'), 'utf8').match(/'(spinta-[0-9a-f]+)'/)[1];
      // The next visit still opens the build it kept, and meanwhile takes the new one in place of it.
      await page.reload();
      await until(page, titleShown, 'the title');
      assert.equal(await page.title(), 'Spinta');
      await until(page, async version => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === version;
      }, 'the new build kept in place of the old', 20000, version);
      // And the visit after opens it, even offline.
      await goOffline(page);
      await page.reload();
      await until(page, titleShown, 'the title');
      assert.equal(await page.title(), 'Spinta nuova');
    } finally {
      rmSync(copy, { recursive: true, force: true });
      rmSync(`${copy}.zip`, { force: true });
    }
  });

  it('opens the copy for a USB stick from a file, with nothing but its page', async () => {
    assert.ok(existsSync(zip), `${zip} was not built`);
    const folder = mkdtempSync(join(tmpdir(), 'spinta-usb-'));
    try {
      execFileSync('python3', ['-m', 'zipfile', '-e', zip, folder]);
      const index = join(folder, 'spinta-web', 'index.html');
      browser = await launch();
      const page = await browser.newPage();
      const errors = [], read = new Set();
      page.on('pageerror', error => errors.push(error.message));
      page.on('request', request => { if (!request.url().startsWith('data:')) read.add(request.url()); });
      await page.goto(pathToFileURL(index).href);
      await until(page, titleShown, 'the title', 20000);
      // The title waits for the synthesizer in the audio thread: its module,
      // too, came out of the page. (A headless firefox has no sound to play.)
      assert.deepEqual(await page.evaluate(() => [spinta.failed, spinta.music.renderer]), [false, 'worklet']);
      if (browserName === 'chromium')
        await until(page, () => Module.spintaMusic.state === 'playing', 'the music');
      await page.mouse.click(300, 600);
      await until(page, simulationShown, 'the simulation window');
      assert.deepEqual(await page.evaluate(drawn), { pictures: [true, true], cursors: true });
      const fonts = await page.evaluate(() =>
        [...document.fonts].map(face => `${face.family.replace(/"/g, '')} ${face.weight} ${face.status}`));
      assert.deepEqual(fonts.sort(), ['Comic Sans MS normal loaded', 'Times New Roman bold loaded',
        'Times New Roman normal loaded']);
      // (firefox's driver tells of no file read at all)
      assert.deepEqual([...read].filter(url => url !== pathToFileURL(index).href), []);
      assert.deepEqual(errors, []);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  it('costs at most 1.5 MB of download, with gzip, on the first visit', { skip: browserName !== 'chromium' }, async t => {
    server = await serve(site);
    browser = await launch();
    const page = await browser.newPage();
    const loaded = new Set();
    page.on('response', response => loaded.add(new URL(response.url()).pathname));
    await page.goto(server.url);
    await until(page, titleShown, 'the title');
    await until(page, () => Module.spintaMusic.state === 'playing', 'the music');
    await page.mouse.click(300, 600);
    await until(page, simulationShown, 'the simulation window');
    await page.evaluate(() => navigator.serviceWorker.ready);
    // What the page loaded, and the rest of what the worker keeps: each once, as
    // the worker's own asking again of what the page loaded is answered "not modified".
    const listed = JSON.parse(readFileSync(join(site, 'sw.js'), 'utf8').match(/const files = (\[[^\]]*\]);/)[1]);
    const fetched = new Set([...loaded].map(path => path === '/' ? 'index.html' : path.slice(1)));
    for (const file of [...listed, 'sw.js'])
      fetched.add(file === './' ? 'index.html' : file);
    let total = 0;
    const sizes = [];
    for (const path of fetched) {
      const file = join(site, path);
      const size = gzipSync(readFileSync(file), { level: 9 }).length;
      sizes.push(`${path} ${size}`);
      total += size;
    }
    t.diagnostic(`first visit: ${fetched.size} files, ${total} bytes with gzip -9: ${sizes.join(', ')}`);
    assert.ok(loaded.has('/spinta.wasm') && loaded.has('/music/TimGM6mb-spinta.sf2'), 'the visit loaded the program and its music');
    assert.ok(total <= 1.5e6, `${total} bytes`);
  });
});
