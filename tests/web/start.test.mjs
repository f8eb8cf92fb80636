// How the page starts, by what the browser allows. Where a page may sound by
// itself (an installed app, a kiosk) the title comes at once; where it may
// not, a teal screen asks for one click or key, which starts the title with
// its music and asks for the whole screen. And the page can be installed as
// an app that opens on the whole screen.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, afterEach, before, describe, it } from 'node:test';

import { browserName, launch, serve, site, sleep, until } from './site.mjs';

const titleShown = () => document.getElementById('formPresenta')?.style.display === 'block';

describe(`the page's start (${browserName})`, () => {
  let server, browser, errors;

  before(async () => { server = await serve(site); });
  after(() => server?.close());
  afterEach(async () => {
    await browser?.close();
    browser = null;
  });

  async function open(autoplay) {
    browser = await launch([], undefined, { autoplay });
    const page = await browser.newPage();
    errors = [];
    page.on('pageerror', error => errors.push(error.message));
    await page.goto(server.url);
    return page;
  }

  it('comes to the title at once where the page may sound by itself', async () => {
    const page = await open(true);
    await until(page, titleShown, 'the title');
    assert.equal(await page.evaluate(() => document.getElementById('avvio')), null);
    assert.deepEqual(errors, []);
  });

  // The hand-over may come while the audio thread is still starting the piece.
  it('hands over at once in silence, with no fault, when the title is clicked as it comes', async () => {
    const page = await open(true);
    await until(page, titleShown, 'the title', 10000);
    await page.mouse.click(300, 600);
    await until(page, () => document.getElementById('Form1')?.style.display === 'block', 'the simulation window');
    await until(page, () => spinta.music.context.state === 'suspended' && Module.spintaMusic.state === 'closed',
      'the music stopped');
    await sleep(1000);
    assert.equal(await page.evaluate(() => document.getElementById('errore')), null);
    assert.equal(await page.evaluate(() => spinta.music.context.state), 'suspended');
    assert.deepEqual(errors, []);
  });

  const starts = [
    ['a click', page => page.mouse.click(700, 500)],
    // Escape lets no page sound: it is passed over, and the next key counts.
    ['a key', async page => {
      await page.keyboard.press('Escape');
      await sleep(300);
      assert.ok(await page.$('#avvio'), 'Escape started the page');
      await page.keyboard.press('a');
    }],
  ];
  for (const [how, start] of starts)
    it(`asks first where it may not, and ${how} starts the title with its music on the whole screen`, async () => {
      const page = await open(false);
      const gate = await until(page, () => {
        const e = document.getElementById('avvio');
        return e && [e.textContent, getComputedStyle(e).backgroundColor, e.offsetWidth, e.offsetHeight];
      }, 'the screen that asks to start');
      assert.deepEqual(gate, ['Clicca o premi un tasto per iniziare', 'rgb(0, 128, 128)', 1024, 768]);
      await sleep(500);
      assert.equal(await page.evaluate(() => document.getElementById('formPresenta')), null, 'the title came unasked');
      await start(page);
      await until(page, titleShown, 'the title');
      assert.equal(await page.evaluate(() => document.getElementById('avvio')), null);
      await until(page, () => document.fullscreenElement === document.documentElement, 'the whole screen');
      if (browserName === 'chromium')
        await until(page, () => Module.spintaMusic.state === 'playing', 'the music');
      // The click or key that started the page is not also the title's hand-over.
      await sleep(1000);
      assert.equal(await page.evaluate(() => document.getElementById('Form1').style.display), 'none');
      assert.ok(await page.evaluate(titleShown), 'the title went');
      assert.deepEqual(errors, []);
    });

  // A file of the music as the server gives it, and the reason the box gives.
  const soundFont = readFileSync(`${site}/music/TimGM6mb-spinta.sf2`);
  const ofSoundFont = /^Impossibile caricare i suoni degli strumenti dal soundfont "music\/TimGM6mb-spinta.sf2": /;
  const faults = [
    ['a soundfont missing', '.sf2', { status: 404, body: '' }, ofSoundFont, /il file non c'è\./],
    ['a soundfont that is none', '.sf2', { status: 200, body: Buffer.from('<html>pagina</html>') }, ofSoundFont,
      /non è un soundfont SF2\./],
    ['a soundfont cut short', '.sf2', { status: 200, body: soundFont.subarray(0, 4096) }, ofSoundFont,
      /FluidSynth non riesce a caricarlo\./],
    ['the synthesizer of the audio thread missing', '/synth-worklet.js', { status: 404, body: '' },
      /^Impossibile avviare il sintetizzatore MIDI: /, /i suoi file non si possono caricare\./],
  ];
  // A page in a new browser whose requests for `file` get `response`, its errors kept.
  const answering = async (file, response) => {
    browser = await launch();
    const page = await browser.newPage();
    errors = [];
    page.on('pageerror', error => errors.push(error.message));
    await page.setRequestInterception(true);
    page.on('request', request => {
      if (request.url().endsWith(file))
        request.respond(response);
      else
        request.continue();
    });
    return page;
  };
  for (const [fault, file, response, start, reason] of faults)
    it(`tells in Italian of ${fault}, then ends`, async () => {
      const page = await answering(file, { ...response, contentType: 'application/octet-stream' });
      await page.goto(server.url);
      const box = await until(page, () => {
        const e = document.getElementById('errore');
        return e && [e.getAttribute('role'), e.firstChild.textContent, e.querySelector('p').textContent];
      }, 'the error box');
      assert.deepEqual(box.slice(0, 2), ['alertdialog', 'Spinta - Errore']);
      assert.match(box[2], start);
      assert.match(box[2], reason);
      // The fault is found before the title, as on the desktop before any window.
      assert.equal(await page.evaluate(() => document.getElementById('formPresenta')), null);
      // The end: the end screen, or the window closed where the browser lets the page close it.
      const closed = new Promise(resolve => page.once('close', () => resolve('closed')));
      await page.click('#errore button');
      const shown = until(page, () => document.getElementById('fine')?.textContent, 'the end screen').then(end => {
        assert.equal(end, 'Programma terminatoRicomincia');
        assert.deepEqual(errors, []);
        return 'shown';
      });
      assert.ok(['shown', 'closed'].includes(
        await Promise.race([closed, shown.catch(error => closed.then(() => 'closed', () => { throw error; }))])));
    });

  it('tells in Italian of a program that cannot be read, with the page alone', async () => {
    const page = await answering('/spinta.js', { status: 404, body: '' });
    await page.goto(server.url);
    const reason = await until(page, () => document.querySelector('[role="alert"]')?.textContent, 'the reason');
    assert.match(reason, /^Impossibile avviare il programma: il file "spinta.js" non si può caricare\. Ricaricare la pagina/);
    assert.equal(await page.evaluate(() => document.getElementById('formPresenta')), null);
    assert.deepEqual(errors, []);
  });

  // A school's server on its network, over plain http, is no secure context:
  // the browser gives the page no AudioWorklet, and the page's thread renders.
  it('plays the music from a server that is no secure context', { skip: browserName !== 'chromium' }, async () => {
    browser = await launch([`--host-resolver-rules=MAP scuola.test 127.0.0.1`]);
    const page = await browser.newPage();
    errors = [];
    page.on('pageerror', error => errors.push(error.message));
    await page.goto(server.url.replace('127.0.0.1', 'scuola.test'));
    await until(page, titleShown, 'the title');
    await until(page, () => Module.spintaMusic.state === 'playing', 'the music');
    assert.deepEqual(await page.evaluate(() => [isSecureContext, spinta.music.renderer]), [false, 'page']);
    assert.deepEqual(errors, []);
  });

  it('can be installed as an app that opens on the whole screen', { skip: browserName !== 'chromium' }, async () => {
    const page = await open(true);
    await until(page, titleShown, 'the title');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const client = await page.createCDPSession();
    const manifest = await client.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.display, 'fullscreen');
    assert.equal(data.lang, 'it');
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    // Each icon is there, as big as the manifest says.
    for (const icon of data.icons.filter(i => i.type === 'image/png')) {
      const size = await page.evaluate(async src => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, icon.src);
      assert.equal(size, icon.sizes);
    }
  });
});
