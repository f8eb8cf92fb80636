// A pupil's journey through the web edition in a real browser: the title and
// its hand-over, iron to the bottom, a drag with the pointer and with a finger,
// the cavity, the information window as a modal window, and "Uscita".
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { browserName, desktopPicture, differences, launch, rgb, scale, serve, site, sleep, until } from './site.mjs';

const text = name => `document.querySelector('#Form1 [data-name="${name}"]')?.textContent`;

describe(`the web edition (${process.env.SPINTA_BROWSER || 'chromium'})`, () => {
  let server, browser, page, errors = [];

  before(async () => {
    server = await serve(site);
    browser = await launch();
    page = await browser.newPage();
    page.on('pageerror', error => errors.push(error.message));
    await page.goto(server.url);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('shows the title with its headline, and a click hands over to the simulation', async () => {
    await until(page, () => document.getElementById('formPresenta')?.style.display === 'block', 'the title');
    await until(page, () => document.querySelector('#formPresenta p:nth-child(5)'), 'the credits drawn');
    const headline = await page.evaluate(() => document.querySelector('#formPresenta p').textContent);
    assert.equal(headline, 'La spinta di Archimede');
    await page.mouse.click(300, 600);
    await until(page, () => document.getElementById('Form1')?.style.display === 'block', 'the simulation window');
    assert.equal(await page.evaluate(() => document.getElementById('formPresenta').style.display), 'none');
    assert.equal(await page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name), 'BARRA');
  });

  it('lays the controls out at their boxes', async () => {
    const boxes = await page.evaluate(() => Object.fromEntries(
      ['Panel1', 'Ctiposolido', 'BARRA', 'SpeedButton1', 'Image1'].map(name => {
        const e = document.querySelector(`#Form1 [data-name="${name}"]`);
        return [name, [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]];
      })));
    assert.deepEqual(boxes, {
      Panel1: [240, 42, 117, 341], Ctiposolido: [112, 10, 177, 31], BARRA: [272, 42, 15, 27],
      SpeedButton1: [542, 364, 69, 29], Image1: [-4, 396, 960, 202],
    });
  });

  it('shows the pointing hand over the controls, and the hint on aqua after the short pause', async () => {
    const cursors = await page.evaluate(() => Object.fromEntries(['Label5', 'BARRA', 'Ctiposolido', 'tipol', 'SpeedButton1', 'Label11']
      .map(name => [name, getComputedStyle(document.querySelector(`#Form1 [data-name="${name}"]`)).cursor])));
    for (const name of ['Label5', 'BARRA', 'Ctiposolido', 'tipol', 'SpeedButton1'])
      assert.match(cursors[name], /CURSOR_1\.cur/, name);
    assert.doesNotMatch(cursors.Label11, /CURSOR/);
    await page.mouse.move(40, 160);
    const hint = await until(page, () => {
      const box = [...document.body.children].find(e => e.style.zIndex === '100' && e.style.display === 'block');
      return box && [box.textContent, getComputedStyle(box).backgroundColor];
    }, 'the hint', 3000);
    assert.deepEqual(hint, ['Clicca per inf. su Archimede', 'rgb(0, 255, 255)']);
    await page.mouse.move(900, 700);
  });

  it('sinks iron to the bottom, where the scale reads its apparent weight', async () => {
    // As on the desktop: back from the bar to the solid's list, open it, the fifth row.
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await page.keyboard.down('Alt');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.up('Alt');
    for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(text('PESOINFO')), '    624.00');
    assert.equal(await page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name), 'BARRA');
    const scale = await until(page, () => {
      const e = document.querySelector('#Form1 [data-name="bilancia"]');
      return e.style.display !== 'none' && e.textContent.startsWith('Peso:') && e.textContent;
    }, 'the scale', 20000);
    assert.equal(scale, 'Peso:    544.00');
    assert.equal(await page.evaluate(text('nspinta1')), '     80.00');
  });

  it('draws the tank, the liquid, the sunken solid with its inverting pen, both bars and the floor on the desktop\'s pixels', async () => {
    await sleep(200);
    const shown = rgb(await page.screenshot({ type: 'png' }));
    const desktop = rgb(desktopPicture('bottom-scale.png'));
    // Texts are set by each edition's own font engine: the scale's reading and
    // the bar's arrows are left out; every figure is compared.
    const scaleBox = [250, 358, 99, 25], barBox = [272, 42, 15, 27];
    for (const [what, box] of [['tank and walls', [226, 73, 143, 324]], ['floor', [0, 396, 956, 202]]]) {
      const differ = differences(shown, desktop, box, [scaleBox, barBox]);
      assert.deepEqual(differ.slice(0, 10), [], `${what}: ${differ.length} pixels differ`);
    }
  });

  // Firefox's remote agent refuses to synthesize touches here (NS_ERROR_ILLEGAL_VALUE).
  const noTouch = browserName === 'firefox' && 'firefox-esr cannot be sent touch events by its driver';
  it('lets a finger drag the solid down, as the mouse does', { skip: noTouch }, async () => {
    const top = () => page.evaluate(() => document.querySelector('#Form1 [data-name="Solido"]').offsetTop);
    // A liquid that lifts iron: mercury, the fifth row of the liquids.
    await page.focus('#Form1 [data-name="tipol"] input');
    await page.keyboard.down('Alt');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.up('Alt');
    for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await until(page, () => document.querySelector('#Form1 [data-name="bilancia"]').style.display === 'none', 'the scale gone');
    const rest = await until(page, async () => {
      const e = document.querySelector('#Form1 [data-name="Solido"]');
      const before = e.offsetTop;
      await new Promise(r => setTimeout(r, 300));
      return e.offsetTop === before && before + 1;
    }, 'the solid at rest', 20000) - 1;
    // The grip band, beside the bars that hang from the solid's centre.
    const x = 240 + 30 + 25, y = 42 + rest + 10;
    let deepest = rest;
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 40; i++) {
      await page.touchscreen.touchMove(x, y + i);
      deepest = Math.max(deepest, await top());
    }
    // On a slow run the steps that carry the pushes out may come after the finger has lifted.
    for (let i = 0; i < 20 * scale && deepest <= rest; i++) {
      await sleep(50);
      deepest = Math.max(deepest, await top());
    }
    await page.touchscreen.touchEnd();
    assert.ok(deepest > rest, `the solid stayed at ${rest}`);
  });

  it('tells a screen reader the controls by their Italian names', async () => {
    const named = await page.evaluate(() => Object.fromEntries(
      [...document.querySelectorAll('#Form1 [aria-label]')].map(e => [e.dataset.name, e.getAttribute('aria-label')])));
    for (const [control, name] of Object.entries({
      Ctiposolido: 'Tipo di solido', tipol: 'Tipo di liquido', BARRA: 'Cavit\u00e0', PESOINFO: 'Forza peso',
      nspinta2: 'Spinta di Archimede', Panel1: 'Vasca', Solido: 'Solido', bilancia: 'Bilancia', Image1: 'Pavimento',
    }))
      assert.equal(named[control], name, control);
    const bar = await page.evaluate(() => document.querySelector('#Form1 [data-name="BARRA"]').getAttribute('aria-valuenow'));
    assert.equal(bar, '0');
  });

  it('opens the information window modally and closes it with "chiudi"', async () => {
    const label = await page.$('#Form1 [data-name="Label5"]');
    await label.click();
    await until(page, () => document.getElementById('Archimede')?.style.display === 'block', 'the information window');
    // The window over the simulation takes the clicks meant for it.
    await page.mouse.click(576, 378);
    assert.equal(await page.evaluate(() => document.getElementById('fine')), null, '"Uscita" was reached under the modal window');
    await page.click('#Archimede button');
    await until(page, () => document.getElementById('Archimede').style.display === 'none', 'the window closed');
  });

  it('ends on "Uscita" with the end screen, or the window closed where the browser lets the page close it', async () => {
    const closed = new Promise(resolve => page.once('close', () => resolve('closed')));
    await page.mouse.click(576, 378);
    const shown = until(page, () => document.getElementById('fine')?.textContent, 'the end screen')
      .then(end => {
        assert.match(end, /Programma terminato/);
        assert.match(end, /Ricomincia/);
        return 'shown';
      });
    const how = await Promise.race([closed, shown.catch(error => closed.then(() => 'closed', () => { throw error; }))]);
    assert.ok(['shown', 'closed'].includes(how));
    await sleep(100);
    assert.deepEqual(errors, []);
  });
});
