// Every material in every liquid brought to rest on the page, by the same keys
// and in the same order as the desktop edition's windows take (the widget
// tests' RestPath), and held against the desktop's table: each readout as it
// shows, the solid's spoken state, and the boxes of the shapes that move. A
// floating rest depends on the way there, so the path is the same step for
// step: per liquid, the cork through the open list, the liquid, then each
// further material with the arrow key, every input once the one before has
// come to rest. The page's timer runs in real time, about 4200 steps of 10 ms.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { desktop } from './desktop.mjs';
import { browserName, launch, serve, simulation, site, until } from './site.mjs';

const materials = 10, liquids = 7;
const moving = 'Il solido si muove.';

describe(`the rest states on the page against the desktop's (${browserName})`, () => {
  let server, browser, page, table, errors = [];

  before(async () => {
    table = desktop('rest');
    server = await serve(site);
    browser = await launch();
    page = await simulation(browser, server.url);
    page.on('pageerror', error => errors.push(error.message));
    // The path starts from the bar, where the window puts the focus when it
    // shows (an error box over it would have the focus instead: say which).
    await until(page, () => document.activeElement?.closest('[data-name]')?.dataset.name === 'BARRA'
      || document.getElementById('errore'), 'the focus on the bar');
    assert.equal(await page.evaluate(() => document.getElementById('errore')?.innerText), undefined, 'an error box');
    // The solid says when it comes to rest: each time its description leaves
    // the moving text (or is first given, at the first rest), a rest is
    // counted, however short the way there.
    await page.evaluate(moving => {
      const solid = document.querySelector('#Form1 [data-name="Solido"]');
      window.restsSeen = 0;
      window.restLog = [];
      window.restObserver = new MutationObserver(records => {
        for (const record of records) {
          window.restLog.push(`${performance.now() | 0} ${record.oldValue} -> ${solid.getAttribute('aria-description')}`);
          if (record.oldValue === moving || record.oldValue === null) window.restsSeen++;
        }
      });
      window.restObserver.observe(solid, { attributes: true, attributeFilter: ['aria-description'], attributeOldValue: true });
      document.addEventListener('keydown', e => window.restLog.push(`${performance.now() | 0} key ${e.shiftKey ? 'shift ' : ''}${e.key} on ${e.target.closest('[data-name]')?.dataset.name}`), true);
    }, moving);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  const chord = async (modifier, key) => {
    await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    await page.keyboard.up(modifier);
  };
  // Gives the keys, then waits for the rest they lead to.
  const toRest = async (what, keys) => {
    const seen = await page.evaluate(() => window.restsSeen);
    await keys();
    try {
      await until(page, (seen, moving) => window.restsSeen > seen
        && document.querySelector('#Form1 [data-name="Solido"]').getAttribute('aria-description') !== moving,
      what, 20000, seen, moving);
    } catch (error) {
      const where = await page.evaluate(() => ({
        focus: document.activeElement?.closest('[data-name]')?.dataset.name,
        state: document.querySelector('#Form1 [data-name="Solido"]').getAttribute('aria-description'),
        top: document.querySelector('#Form1 [data-name="Solido"]').offsetTop,
        rests: window.restsSeen,
        log: window.restLog.slice(-12),
      }));
      throw new Error(`${error.message}; the page: ${JSON.stringify(where, null, 1)}, ${seen} rests before`);
    }
  };
  const row = () => page.evaluate(() => {
    const control = name => document.querySelector(`#Form1 [data-name="${name}"]`);
    // A label shows its caption as rows, one element each.
    const lines = e => [...e.children].map(line => line.textContent).join('\n');
    // A hidden control keeps the box it was given.
    const box = e => (e.style.display === 'none'
      ? ['left', 'top', 'width', 'height'].map(side => parseInt(e.style[side], 10))
      : [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
    const texts = Object.fromEntries(['PESOINFO', 'nspinta1', 'nspinta2', 'vlspostato', 'psllabel', 'Volumesolido', 'volvuoto']
      .map(name => [name, lines(control(name))]));
    texts.bilancia = control('bilancia').textContent;
    return {
      state: control('Solido').getAttribute('aria-description'),
      scaleShown: control('bilancia').style.display !== 'none',
      texts,
      boxes: Object.fromEntries(['Solido', 'liquido', 'spinta', 'peso', 'bilancia', 'PESOINFO', 'nspinta2']
        .map(name => [name, box(control(name))])),
    };
  });

  it('walks every material in every liquid to the rest the desktop finds', async () => {
    assert.equal(table.length, materials * liquids);
    const shown = [];
    for (let liquid = 0; liquid < liquids; liquid++) {
      await toRest(`the cork before liquid ${liquid}`, async () => {
        await chord('Shift', 'Tab');
        if (liquid === 0) {
          await page.keyboard.press('ArrowDown');
        } else {
          await chord('Alt', 'ArrowDown');
          for (let i = 1; i < materials; i++) await page.keyboard.press('ArrowUp');
          await page.keyboard.press('Enter');
        }
      });
      await toRest(`liquid ${liquid} with the cork`, async () => {
        await page.keyboard.press('Tab');
        await page.keyboard.press('ArrowDown');
      });
      shown.push({ solid: 0, liquid, ...await row() });
      for (let solid = 1; solid < materials; solid++) {
        await toRest(`solid ${solid} in liquid ${liquid}`, async () => {
          await chord('Shift', 'Tab');
          await page.keyboard.press('ArrowDown');
        });
        shown.push({ solid, liquid, ...await row() });
      }
    }
    const differ = [];
    table.forEach((expected, i) => {
      const got = shown[i];
      const where = `solid ${expected.solid} in liquid ${expected.liquid}`;
      if (got.solid !== expected.solid || got.liquid !== expected.liquid)
        differ.push(`${where}: the page was at solid ${got.solid} in liquid ${got.liquid}`);
      for (const field of ['state', 'scaleShown'])
        if (got[field] !== expected[field])
          differ.push(`${where}: ${field} ${JSON.stringify(got[field])}, desktop ${JSON.stringify(expected[field])}`);
      for (const group of ['texts', 'boxes'])
        for (const [name, value] of Object.entries(expected[group]))
          if (JSON.stringify(got[group][name]) !== JSON.stringify(value))
            differ.push(`${where}: ${name} ${JSON.stringify(got[group][name])}, desktop ${JSON.stringify(value)}`);
    });
    assert.deepEqual(differ, [], `${differ.length} differences:\n${differ.slice(0, 30).join('\n')}`);
    assert.deepEqual(errors, []);
  });
});
