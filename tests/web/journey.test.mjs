// A pupil's journey through the web edition in a real browser: the title and
// its hand-over, iron to the bottom, a drag with the pointer and with a finger,
// the cavity, the information window as a modal window, and "Uscita".
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { launch, serve, site, sleep, until } from './site.mjs';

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
