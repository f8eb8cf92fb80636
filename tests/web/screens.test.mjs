// The web edition on other screens: the small-fonts notice follows the page's
// resolution, 96 dots per inch for each device pixel of a CSS pixel, and the
// keyboard walks the same controls as on the desktop, the notice among them.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { launch, serve, simulation, site, until } from './site.mjs';

const focused = page => page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name);

describe(`the web edition's screens (${process.env.SPINTA_BROWSER || 'chromium'})`, () => {
  let server;
  before(async () => { server = await serve(site); });
  after(async () => { await server?.close(); });

  for (const { ratio, notice, order } of [
    { ratio: 1, notice: false, order: ['tipol', 'Ctiposolido', 'BARRA'] },
    { ratio: 1.25, notice: true, order: ['tipol', 'Memo2', 'Ctiposolido', 'BARRA'] },
  ])
    it(`at ${96 * ratio} dpi the notice ${notice ? 'shows' : 'stays hidden'}, and Tab goes round its controls`, async () => {
      const browser = await launch([], { width: 1024, height: 768, deviceScaleFactor: ratio });
      try {
        const page = await simulation(browser, server.url);
        const shown = await page.evaluate(
          () => document.querySelector('#Form1 [data-name="Memo2"]').style.display !== 'none');
        assert.equal(shown, notice);
        assert.equal(await focused(page), 'BARRA');
        const visited = [];
        for (let i = 0; i < order.length; i++) {
          await page.keyboard.press('Tab');
          visited.push(await focused(page));
        }
        assert.deepEqual(visited, order);
        if (notice) {
          await page.click('#Form1 [data-name="Memo2"]');
          await until(page, () => document.querySelector('#Form1 [data-name="Memo2"]').style.display === 'none',
            'the notice gone on a click');
        }
      } finally {
        await browser.close();
      }
    });
});
