// What the page touches per step of the simulation window's timer: only the
// elements whose box or text changed, as the desktop repaints only those. A
// MutationObserver on the window records every write the page makes, task by
// task (a step of the timer is one task, a pointer move another), and hooks in
// the page add what no record shows: a style property set to the value it had,
// which the browsers leave out, and a drawing into a canvas. Each write must
// change something, and a drawing must come with a change of its shape. At
// rest, afloat or on the bottom, nothing is written at all; with the pointer
// over the still solid the timer runs, and only the solid's own state is told.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { browserName, launch, serve, simulation, site, sleep, until } from './site.mjs';

const moving = 'Il solido si muove.';
// Rows of the solids' list: cork first, iron fifth.
const cork = 0, iron = 4;

// Runs in the page before its scripts: hands the recorder every drawing into
// a canvas, and every style property set to what it was, which the browsers
// leave out of their mutation records.
function hookWrites() {
  const context = CanvasRenderingContext2D.prototype;
  for (const method of ['putImageData', 'drawImage', 'fillRect', 'clearRect', 'strokeRect', 'fillText', 'strokeText', 'fill', 'stroke']) {
    const drawn = context[method];
    context[method] = function (...args) {
      window.spintaWritten?.({ canvas: this.canvas, method });
      return drawn.apply(this, args);
    };
  }
  // An inline style knows no element of its own: its element is noted when it is asked for it.
  const owners = new WeakMap();
  const style = Object.getOwnPropertyDescriptor(HTMLElement.prototype, 'style');
  Object.defineProperty(HTMLElement.prototype, 'style', {
    ...style,
    get() {
      const declaration = style.get.call(this);
      owners.set(declaration, this);
      return declaration;
    },
  });
  const setProperty = CSSStyleDeclaration.prototype.setProperty;
  CSSStyleDeclaration.prototype.setProperty = function (property, value, ...rest) {
    const before = this.cssText;
    const result = setProperty.call(this, property, value, ...rest);
    if (this.cssText === before && owners.has(this))
      window.spintaWritten?.({ element: owners.get(this), property, value });
    return result;
  };
}

// Runs in the page: records what the simulation window is changed by, per task.
function installRecorder(moving) {
  const form = document.getElementById('Form1');
  const solid = form.querySelector('[data-name="Solido"]');
  // A control by its name, a part of it by its tag under that name.
  const describe = node => {
    const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    const control = element?.closest('[data-name]');
    const own = control?.dataset.name
      ?? (element?.closest('[aria-live]') ? 'the live region' : element ? element.nodeName.toLowerCase() : 'a detached node');
    const parts = [];
    for (let e = element; e && e !== control && e !== form && parts.length < 4; e = e.parentElement)
      parts.unshift(e.nodeName.toLowerCase());
    return [own, ...parts].join(' > ');
  };
  const serialize = nodes => nodes.map(n => (n.nodeType === Node.ELEMENT_NODE ? n.outerHTML : `#${n.textContent}`)).join('');
  const live = node => (node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement)?.closest('[aria-live]');

  const log = { recording: false, tasks: 0, records: 0, writes: 0, faults: [], changed: new Set(), rests: 0, solidTops: new Set() };

  const judge = (records, written) => {
    if (records.length === 0 && written.length === 0)
      return;
    const faults = [];
    const changed = new Set();
    // Attributes and texts: the value a write left is the one the next write
    // of the same attribute found, or, for the last, the value now.
    const later = new Map();
    for (let i = records.length - 1; i >= 0; i--) {
      const r = records[i];
      if (r.type === 'childList')
        continue;
      const key = r.type === 'attributes' ? r.attributeName : '#text';
      if (!later.has(r.target))
        later.set(r.target, new Map());
      const known = later.get(r.target);
      const now = known.has(key) ? known.get(key) : (r.type === 'attributes' ? r.target.getAttribute(key) : r.target.data);
      known.set(key, r.oldValue);
      if (now === r.oldValue)
        faults.push([`${describe(r.target)}: ${r.type === 'attributes' ? `attribute ${key}` : 'its text'} written again`, now]);
      else {
        changed.add(r.target);
        log.changed.add(`${describe(r.target)}: ${r.type === 'attributes' ? `attribute ${key}` : 'its text'}`);
      }
      // A rest is told when the description leaves the moving text, or is first given.
      if (r.target === solid && key === 'aria-description' && (r.oldValue === moving || r.oldValue === null) && now !== moving)
        log.rests++;
    }
    // Children: the list before the task, the task's changes undone from the
    // last, against the list now.
    const lists = new Map();
    for (const r of records)
      if (r.type === 'childList') {
        if (!lists.has(r.target))
          lists.set(r.target, []);
        lists.get(r.target).push(r);
      }
    for (const [target, changes] of lists) {
      const nodes = [...target.childNodes];
      for (const r of [...changes].reverse()) {
        for (const added of r.addedNodes) {
          const at = nodes.indexOf(added);
          if (at >= 0)
            nodes.splice(at, 1);
        }
        nodes.splice(r.previousSibling ? nodes.indexOf(r.previousSibling) + 1 : 0, 0, ...r.removedNodes);
      }
      // The live region speaks each announcement, the same words again too,
      // as the desktop's announcer does: it is written at each rest, by design.
      if (serialize(nodes) === serialize([...target.childNodes]) && !live(target))
        faults.push([`${describe(target)}: its children replaced by the same`, target.textContent]);
      else {
        changed.add(target);
        log.changed.add(`${describe(target)}: its children`);
      }
    }
    // A drawing is a shape painted again: its element or canvas must have changed in the same task.
    const touched = [...changed].map(n => (n.nodeType === Node.ELEMENT_NODE ? n : n.parentElement));
    for (const { canvas, method } of written.filter(w => w.canvas))
      if (!touched.some(e => e && (e === canvas || e === canvas.parentElement)))
        faults.push([`${describe(canvas)}: drawn again (${method}) with its box unchanged`, `${canvas.width}x${canvas.height}`]);
    for (const { element, property, value } of written.filter(w => w.element))
      faults.push([`${describe(element)}: style ${property} written again`, value]);
    if (!log.recording)
      return;
    log.tasks++;
    log.records += records.length;
    log.writes += written.length;
    log.faults.push(...faults);
    log.solidTops.add(solid.style.top);
  };

  let pending = [];
  const observer = new MutationObserver(records => {
    const written = pending;
    pending = [];
    judge(records, written);
  });
  observer.observe(form, {
    subtree: true, childList: true, attributes: true, attributeOldValue: true, characterData: true, characterDataOldValue: true,
  });
  // A task may draw, or set styles as they were, and change nothing: what it
  // did is judged once it has ended.
  window.spintaWritten = write => {
    if (!form.contains(write.canvas ?? write.element))
      return;
    if (pending.length === 0)
      queueMicrotask(() => {
        const written = pending;
        pending = [];
        judge(observer.takeRecords(), written);
      });
    pending.push(write);
  };
  window.steps = {
    start() {
      Object.assign(log, { recording: true, tasks: 0, records: 0, writes: 0, faults: [], changed: new Set(), solidTops: new Set([solid.style.top]) });
    },
    take() {
      log.recording = false;
      // Each kind of write once, with how often it came and the values it wrote.
      const counted = new Map();
      for (const [fault, value] of log.faults) {
        const seen = counted.get(fault) ?? { times: 0, values: new Set() };
        seen.times++;
        seen.values.add(JSON.stringify(value));
        counted.set(fault, seen);
      }
      return {
        tasks: log.tasks, records: log.records, writes: log.writes, tops: log.solidTops.size, changed: [...log.changed].sort(),
        faults: [...counted].map(([fault, { times, values }]) =>
          `${fault} as ${[...values].slice(0, 3).join(', ')}${values.size > 3 ? ` and ${values.size - 3} more` : ''}`
          + ` (${times} times in ${log.tasks} tasks)`),
      };
    },
    rests: () => log.rests,
    description: () => solid.getAttribute('aria-description'),
    box: () => ({ left: solid.offsetLeft, top: solid.offsetTop, width: solid.offsetWidth, height: solid.offsetHeight }),
  };
}

describe(`what a step of the simulation touches on the page (${browserName})`, () => {
  let server, browser, page, errors = [];

  before(async () => {
    server = await serve(site);
    browser = await launch();
    page = await simulation(browser, server.url, page => page.evaluateOnNewDocument(hookWrites));
    page.on('pageerror', error => errors.push(error.message));
    await page.evaluate(installRecorder, moving);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  // The tank's panel lies at (240, 42) in the window; the solid's grip band
  // is the part of it more than 2 and less than 50 pixels from its left side.
  const tank = { x: 240, y: 42 };
  const restsSoFar = () => page.evaluate(() => window.steps.rests());
  const toRest = async (what, rests) => {
    await until(page, (rests, moving) => window.steps.rests() > rests && window.steps.description() !== moving,
      `${what}: the solid at rest`, 20000, rests, moving);
  };
  // Opens the solids' list and takes the row, as a pupil does by keys; the
  // record starts once the choice is made: the list's own opening is no step.
  let chosen = 0;
  const choose = row => async () => {
    const rests = await restsSoFar();
    await page.focus('#Form1 [data-name="Ctiposolido"] input');
    await page.keyboard.down('Alt');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.up('Alt');
    // The open list lights the row chosen last, the first before any choice.
    for (; chosen !== row; chosen += row > chosen ? 1 : -1)
      await page.keyboard.press(row > chosen ? 'ArrowDown' : 'ArrowUp');
    await page.keyboard.press('Enter');
    await page.evaluate(() => window.steps.start());
    return rests;
  };
  const waitForRest = what => async rests => toRest(what, rests);
  const idle = async () => {
    await page.evaluate(() => window.steps.start());
    await sleep(1000);
  };

  // Each situation: what brings it about, then, for one in motion, what ends it.
  const situations = [
    { name: 'iron falling through water to the bottom', moves: true, act: choose(iron), settle: waitForRest('iron on the bottom') },
    { name: 'iron at rest on the bottom', act: idle },
    { name: 'cork rising from the bottom to float', moves: true, act: choose(cork), settle: waitForRest('the cork afloat') },
    { name: 'cork at rest afloat', act: idle },
    {
      // Pushed down and let go, it floats back up to where it lay. Judged by
      // that place, not by a count of rests: the pushed cork also comes to rest
      // between the pointer's moves, and on a busy machine it may be afloat
      // again before the page is next asked.
      name: 'cork pushed down by the pointer on its grip band, and let go', moves: true,
      act: async () => {
        const box = await page.evaluate(() => window.steps.box());
        const x = tank.x + box.left + 25, y = tank.y + box.top + 10;
        await page.mouse.move(x, y);
        await page.evaluate(() => window.steps.start());
        // The solid follows the pointer only on the steps a move came in: it
        // goes a few pixels a move, ahead of the solid.
        for (let i = 1; i <= 30; i++) {
          await page.mouse.move(x, y + 3 * i);
          await sleep(10);
        }
        return box.top;
      },
      // Off the solid sideways, in one move: nothing drags it up on the way.
      settle: async afloat => {
        await page.mouse.move(900, 700);
        await until(page, (afloat, moving) => window.steps.box().top === afloat
          && window.steps.description() !== moving, 'the cork afloat again where it was', 20000, afloat, moving);
      },
    },
    { name: 'cork afloat again, at rest', act: idle },
    {
      // Outside the grip band the pointer starts the timer; the floating solid stays where it is.
      name: 'the pointer over the floating cork, outside its grip band',
      act: async () => {
        const box = await page.evaluate(() => window.steps.box());
        const rests = await restsSoFar();
        await page.evaluate(() => window.steps.start());
        for (let i = 0; i < 5; i++) {
          await page.mouse.move(tank.x + box.left + 1, tank.y + box.top + 5 + i);
          await sleep(30);
        }
        await page.mouse.move(900, 700);
        return rests;
      },
      settle: async rests => {
        await toRest('the cork still afloat', rests);
        await sleep(300);
      },
      still: true,
    },
  ];

  for (const situation of situations)
    it(situation.name, async () => {
      const state = await situation.act();
      await situation.settle?.(state);
      const seen = await page.evaluate(() => window.steps.take());
      assert.deepEqual(seen.faults, [], `${situation.name}: writes that changed nothing:\n${seen.faults.join('\n')}`);
      if (situation.moves) {
        assert.ok(seen.tasks > 5 && seen.tops > 2, `${situation.name}: the solid hardly moved (${JSON.stringify(seen)})`);
      } else if (situation.still) {
        // The timer ran and stopped again: the solid is told moving and then
        // afloat, its cursor leaves the grip's; the tank and readouts stay as
        // they were, and the rest it told before is not said again.
        assert.equal(seen.tops, 1, `${situation.name}: the solid moved`);
        const others = seen.changed.filter(what => !/^Solido: attribute (aria-description|style)/.test(what));
        assert.deepEqual(others, [], `${situation.name}: written while the solid stood still`);
      } else {
        assert.deepEqual(seen, { tasks: 0, records: 0, writes: 0, tops: 1, changed: [], faults: [] },
          `${situation.name}: the page was written at rest`);
      }
      assert.deepEqual(errors, []);
    });
});
