// The web edition's figures, in Debian's chromium, headless, on the loopback:
// what a first visit transfers, the headline's first paint beside the floor
// page's, and what runs at rest.
//
//   node bench/web/measure.mjs SITE [--rounds N] [--only transfer,paint,rest]
// Prints the figures as tables, and as JSON on the last line.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, sleep } from '../../tests/web/site.mjs';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const rounds = Number(option('--rounds', 11));
const only = option('--only', 'transfer,paint,rest').split(',');
const site = resolve(args[0] || join(here, '../../build-bench-web/site'));

const median = values => {
  const sorted = [...values].sort((a, b) => a - b), mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const spread = values => `${Math.min(...values).toFixed(0)} / ${median(values).toFixed(0)} / ${Math.max(...values).toFixed(0)}`;
const load = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

const server = await serve(site, { '/bench-floor.html': join(here, 'floor.html') });
const results = { site, load: { before: load() } };

// What the page's own clock says of its start: the headline's first draw, the
// paints the browser reports, and when each file arrived.
const paintProbe = () => {
  window.benchPaint = { paints: {}, drawn: null, shown: null, long: [] };
  // The main thread's tasks of 50 ms or more: where the page's own work holds the paint back.
  new PerformanceObserver(list => {
    for (const entry of list.getEntries())
      window.benchPaint.long.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask', buffered: true });
  // When the title window is shown: the site's page makes it visible with its style.
  new MutationObserver(() => {
    if (window.benchPaint.shown === null && document.getElementById('formPresenta')?.style.display === 'block')
      window.benchPaint.shown = performance.now();
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['style'] });
  new PerformanceObserver(list => {
    for (const entry of list.getEntries())
      window.benchPaint.paints[entry.name] = entry.startTime;
  }).observe({ type: 'paint', buffered: true });
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (...rest) {
    // The headline is the first red text either page draws.
    if (window.benchPaint.drawn === null && this.fillStyle === '#ff0000')
      window.benchPaint.drawn = performance.now();
    return fillText.apply(this, rest);
  };
};

// The first screencast frame with the headline's red in its box, in ms from
// the navigation's start. Frames come from the compositor as it presents them.
async function firstRedFrame(frames, origin) {
  for (const frame of frames) {
    const rgb = execFileSync('convert', ['png:-', '-crop', '200x16+66+140', '-depth', '8', 'rgb:-'],
      { input: frame.png });
    for (let i = 0; i < rgb.length; i += 3)
      if (rgb[i] > 128 && rgb[i + 1] < 100)
        return frame.at - origin;
  }
  return null;
}

async function paintRound(url, screencast) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(paintProbe);
    const frames = [];
    let session = null;
    if (screencast) {
      session = await page.createCDPSession();
      session.on('Page.screencastFrame', ({ data, metadata, sessionId }) => {
        frames.push({ png: Buffer.from(data, 'base64'), at: metadata.timestamp * 1000 });
        session.send('Page.screencastFrameAck', { sessionId }).catch(() => {});
      });
      await session.send('Page.startScreencast', { format: 'png', everyNthFrame: 1 });
    }
    await page.goto(url);
    await page.waitForFunction(() => window.benchPaint.drawn !== null &&
      window.benchPaint.paints['first-contentful-paint'] !== undefined, { timeout: 30000, polling: 20 });
    await sleep(300);
    const seen = await page.evaluate(() => ({
      origin: performance.timeOrigin, ...window.benchPaint,
      files: performance.getEntriesByType('resource').map(e => ({ name: e.name.replace(/^.*?\/\/[^/]*\//, ''),
        start: e.startTime, end: e.responseEnd })),
      domContentLoaded: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
    }));
    if (session)
      await session.send('Page.stopScreencast');
    return {
      drawn: seen.drawn, shown: seen.shown, fcp: seen.paints['first-contentful-paint'], firstPaint: seen.paints['first-paint'],
      pixels: screencast ? await firstRedFrame(frames, seen.origin) : null, files: seen.files, long: seen.long,
      domContentLoaded: seen.domContentLoaded,
    };
  } finally {
    await browser.close();
  }
}

async function paint() {
  const subjects = { site: server.url, floor: `${server.url}bench-floor.html` };
  const taken = { site: [], floor: [], siteCast: [], floorCast: [] };
  // Turns, site and floor alternating, which goes first alternating too; the
  // screencast's rounds apart, as encoding its frames costs the browser time.
  for (let round = 0; round < rounds; round++)
    for (const name of round % 2 ? ['floor', 'site'] : ['site', 'floor'])
      taken[name].push(await paintRound(subjects[name], false));
  for (let round = 0; round < Math.ceil(rounds / 2); round++)
    for (const name of round % 2 ? ['floor', 'site'] : ['site', 'floor'])
      taken[`${name}Cast`].push(await paintRound(subjects[name], true));
  const of = (list, key) => list.map(r => r[key]).filter(v => v !== null && v !== undefined);
  const figures = {};
  for (const [key, what] of [['fcp', 'first contentful paint (ms)'], ['drawn', 'headline drawn, page clock (ms)']])
    figures[key] = { what, site: of(taken.site, key), floor: of(taken.floor, key) };
  figures.pixels = { what: 'first screencast frame with the headline (ms)',
    site: of(taken.siteCast, 'pixels'), floor: of(taken.floorCast, 'pixels') };
  // Where the site's time goes: each file's arrival, median over the rounds.
  const arrivals = {};
  for (const round of taken.site)
    for (const file of round.files)
      (arrivals[file.name] ||= []).push(file.end);
  const before = taken.site.filter(r => r.fcp < r.drawn).length;
  console.log(`\n== first paint of the headline, ${rounds} rounds each (${Math.ceil(rounds / 2)} with the screencast)`);
  console.log('| figure | floor min / median / max | site min / median / max | site / floor |');
  console.log('|---|---|---|---|');
  for (const f of Object.values(figures))
    console.log(`| ${f.what} | ${spread(f.floor)} | ${spread(f.site)} | ${(median(f.site) / median(f.floor)).toFixed(2)} |`);
  console.log(`(site rounds whose first contentful paint came before the headline's draw: ${before})`);
  console.log('\nthe site: when each file had arrived (ms from navigation, median)');
  for (const [name, ends] of Object.entries(arrivals).sort((a, b) => median(a[1]) - median(b[1])))
    console.log(`  ${median(ends).toFixed(0).padStart(6)}  ${name}`);
  console.log(`  ${median(of(taken.site, 'shown')).toFixed(0).padStart(6)}  (the title window shown)`);
  console.log(`  ${median(of(taken.site, 'drawn')).toFixed(0).padStart(6)}  (the headline drawn)`);
  console.log(`  ${median(of(taken.site, 'fcp')).toFixed(0).padStart(6)}  (its first contentful paint)`);
  // The long tasks of the round whose paint was the median one.
  const middle = [...taken.site].sort((a, b) => a.fcp - b.fcp)[taken.site.length >> 1];
  console.log(`the site's main-thread tasks of 50 ms or more, in its median round (first contentful paint at ${middle.fcp.toFixed(0)} ms): ${
    middle.long.filter(([start]) => start < middle.fcp).map(([start, took]) => `${start.toFixed(0)}+${took.toFixed(0)}`).join(', ') || 'none'}`);
  results.paint = { figures, shown: of(taken.site, 'shown'), long: taken.site.map(r => r.long), arrivals: Object.fromEntries(Object.entries(arrivals).map(([k, v]) => [k, median(v)])),
    fcpBeforeDraw: before };
}

async function transfer() {
  const browser = await launch();
  try {
    server.reset();
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    const pageBytes = new Map();
    session.on('Network.loadingFinished', e => pageBytes.set(e.requestId, e.encodedDataLength));
    await page.goto(server.url);
    // The visit is over once the worker holds the site and nothing has come for a second.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
      navigator.serviceWorker.ready.then(() => true), { timeout: 60000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    let last = -1;
    for (;;) {
      await sleep(1000);
      const now = server.served().responses.length;
      if (now === last)
        break;
      last = now;
    }
    const { responses, wire } = server.served();
    const body = responses.reduce((sum, r) => sum + r.body, 0);
    const raw = responses.filter(r => r.status === 200).reduce((sum, r) => sum + r.raw, 0);
    const pageOnly = [...pageBytes.values()].reduce((a, b) => a + b, 0);
    console.log('\n== a first visit (server gzip level 6, every type but PNG)');
    console.log('| path | status | sent (bytes) | file (bytes) |');
    console.log('|---|---|---|---|');
    for (const r of responses)
      console.log(`| ${r.path} | ${r.status} | ${r.body} | ${r.raw} |`);
    console.log(`on the wire, headers included: ${wire} bytes; bodies: ${body}; the files uncompressed: ${raw}`);
    console.log(`the page's own requests (DevTools Network, encodedDataLength): ${pageOnly} bytes`);
    results.transfer = { wire, body, raw, pageOnly, responses };
  } finally {
    await browser.close();
  }
}

// Counts every timer and animation frame the page runs, from before its first script.
const restProbe = () => {
  const counts = window.benchRest = { timeouts: 0, intervalTicks: 0, frames: 0, live: new Set() };
  const { setTimeout: timeout, setInterval: interval, clearInterval: clear, requestAnimationFrame: frame } = window;
  window.setTimeout = (fn, ...rest) => timeout(typeof fn === 'function' ? (...a) => { counts.timeouts++; fn(...a); } : fn, ...rest);
  window.setInterval = (fn, ...rest) => {
    const id = interval((...a) => { counts.intervalTicks++; fn(...a); }, ...rest);
    counts.live.add(id);
    return id;
  };
  window.clearInterval = id => { counts.live.delete(id); clear(id); };
  window.requestAnimationFrame = fn => frame(t => { counts.frames++; fn(t); });
};

// Polls from outside the page, so that a long wait outlasts no single call of the protocol.
async function waitFor(page, fn, what, timeout) {
  const until = Date.now() + timeout;
  while (!(await page.evaluate(fn))) {
    if (Date.now() > until)
      throw new Error(`${what}: not within ${timeout} ms`);
    await sleep(200);
  }
}

// CPU time (ns) and wake-ups of every thread of the given processes, as the
// desktop's benchmark reads them: the protocol's own CPU figure counts in 10 ms.
function threads(pids) {
  let cpu = 0, wakeups = 0;
  const each = {};
  for (const pid of pids) {
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      try {
        const ns = Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
        const woken = Number(/voluntary_ctxt_switches:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8'))[1]);
        cpu += ns;
        wakeups += woken;
        each[`${pid}/${task} ${readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').trim()}`] = { ns, woken };
      } catch {
        // A thread that ended meanwhile.
      }
    }
  }
  return { cpu, wakeups, each };
}

// The threads that woke during a sample, busiest first: "name: wake-ups, µs".
function woken(before, after) {
  return Object.entries(after.each).map(([name, t]) => [name.replace(/^\S+ /, ''),
    t.woken - (before.each[name]?.woken || 0), (t.ns - (before.each[name]?.ns || 0)) / 1000])
    .filter(([, w]) => w > 0).sort((a, b) => b[2] - a[2]).slice(0, 6)
    .map(([name, w, us]) => `${name}: ${w}, ${us.toFixed(0)} µs`).join('; ');
}

async function restSample(page, session, browserSession, seconds) {
  const processes = (await browserSession.send('SystemInfo.getProcessInfo')).processInfo;
  const renderers = processes.filter(p => p.type === 'renderer').map(p => p.id);
  const others = processes.filter(p => p.type !== 'renderer').map(p => p.id);
  const metrics = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
  const cpu = async () => Object.fromEntries((await browserSession.send('SystemInfo.getProcessInfo')).processInfo
    .map(p => [`${p.type}:${p.id}`, p.cpuTime]));
  const counts = () => page.evaluate(() => ({ timeouts: benchRest.timeouts, intervalTicks: benchRest.intervalTicks,
    frames: benchRest.frames, live: benchRest.live.size, audio: window.spinta?.music.context?.state || '—',
    heap: performance.memory.usedJSHeapSize }));
  const [m0, c0, n0] = [await metrics(), await cpu(), await counts()];
  const [r0, o0] = [threads(renderers), threads(others)];
  await sleep(seconds * 1000);
  const [r1, o1] = [threads(renderers), threads(others)];
  const [m1, c1, n1] = [await metrics(), await cpu(), await counts()];
  const renderer = Object.keys(c1).filter(k => k.startsWith('renderer')).reduce((s, k) => s + c1[k] - (c0[k] || 0), 0);
  const all = Object.keys(c1).reduce((s, k) => s + c1[k] - (c0[k] || 0), 0);
  return {
    seconds,
    // The probe's own evaluate calls run in the page too, and are included.
    taskMs: (m1.TaskDuration - m0.TaskDuration) * 1000, scriptMs: (m1.ScriptDuration - m0.ScriptDuration) * 1000,
    rendererCpuPercent: renderer / seconds * 100, allCpuPercent: all / seconds * 100,
    rendererThreadsPercent: (r1.cpu - r0.cpu) / 1e7 / seconds, rendererWakeups: r1.wakeups - r0.wakeups,
    othersThreadsPercent: (o1.cpu - o0.cpu) / 1e7 / seconds, othersWakeups: o1.wakeups - o0.wakeups,
    rendererThreads: woken(r0, r1), otherThreads: woken(o0, o1),
    timeouts: n1.timeouts - n0.timeouts, intervalTicks: n1.intervalTicks - n0.intervalTicks,
    frames: n1.frames - n0.frames, liveIntervals: n1.live, audio: n1.audio, heapKiB: (n1.heap - n0.heap) / 1024,
  };
}

async function rest() {
  // The heap's size to the byte, not in the coarse steps pages see by default:
  // a collection at rest shows as a drop.
  const browser = await launch(['--enable-precise-memory-info']);
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(restProbe);
    const session = await page.createCDPSession();
    await session.send('Performance.enable', { timeDomain: 'threadTicks' });
    const browserSession = await browser.target().createCDPSession();
    await page.goto(server.url);
    // The title at rest: the headline has grown (its timer is gone) and the music has ended.
    // The piece lasts 71 s, and its last notes die away for 1.5 s more.
    const start = Date.now();
    await waitFor(page, () => document.getElementById('formPresenta')?.style.display === 'block' &&
      benchRest.live.size === 0 && Module.spintaMusic?.state === 'open', 'the title at rest', 240000);
    const music = Date.now() - start;
    await sleep(500);
    // Two samples one after the other: what settles once (a collection of
    // the heap the music left) shows in the first only.
    const title = await restSample(page, session, browserSession, 5);
    const titleLater = await restSample(page, session, browserSession, 5);
    await page.mouse.click(300, 600);
    await waitFor(page, () => document.getElementById('Form1')?.style.display === 'block', 'the simulation', 10000);
    // The solid has come to rest under the title long ago: iron, chosen with
    // the keys as a pupil would, sinks to the bottom, and its timer then ends.
    const chord = async (modifier, key) => {
      await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      await page.keyboard.up(modifier);
    };
    await chord('Shift', 'Tab');
    await chord('Alt', 'ArrowDown');
    for (let i = 0; i < 4; i++)
      await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const fallStart = Date.now();
    await waitFor(page, () => benchRest.live.size === 1, 'the fall', 10000);
    await waitFor(page, () => benchRest.live.size === 0, 'the solid at rest', 120000);
    const fall = Date.now() - fallStart;
    // The compositor still draws for a moment after the last step's change.
    await sleep(2000);
    const simulation = await restSample(page, session, browserSession, 5);
    const simulationLater = await restSample(page, session, browserSession, 5);
    // What the probe's own calls cost: the same sample on the floor page, which runs nothing.
    await page.goto(`${server.url}bench-floor.html`);
    await sleep(1500);
    const floor = await restSample(page, session, browserSession, 5);
    const rows = [['title, music over: first 5 s', title], ['title: next 5 s', titleLater],
      ['simulation, iron at rest: first 5 s', simulation], ['simulation: next 5 s', simulationLater],
      ['the floor page (the probe alone)', floor]];
    console.log('\n== at rest, 5 s each');
    console.log('| where | main thread busy (ms) | script (ms) | JS heap change (KiB) | renderers\' threads CPU (%) | their wake-ups | the other processes\' CPU (%) | their wake-ups | timeouts run | interval ticks | animation frames | live intervals | audio context |');
    console.log('|---|---|---|---|---|---|---|---|---|---|---|---|---|');
    for (const [name, r] of rows)
      console.log(`| ${name} | ${r.taskMs.toFixed(1)} | ${r.scriptMs.toFixed(1)} | ${r.heapKiB.toFixed(0)} | ${r.rendererThreadsPercent.toFixed(3)} | ${r.rendererWakeups} | ${r.othersThreadsPercent.toFixed(3)} | ${r.othersWakeups} | ${r.timeouts} | ${r.intervalTicks} | ${r.frames} | ${r.liveIntervals} | ${r.audio} |`);
    for (const [name, r] of rows)
      console.log(`threads that woke, ${name}: renderers: ${r.rendererThreads || 'none'}; others: ${r.otherThreads || 'none'}`);
    console.log(`(from the navigation to the title at rest: ${music} ms; iron's fall from the choice to its rest: ${fall} ms)`);
    results.rest = { title, titleLater, simulation, simulationLater, floor, musicMs: music, fallMs: fall };
  } finally {
    await browser.close();
  }
}

try {
  for (const [name, run] of [['transfer', transfer], ['paint', paint], ['rest', rest]])
    if (only.includes(name))
      await run();
} finally {
  await server.close();
}
results.load.after = load();
console.log(`\nload average before: ${results.load.before}; after: ${results.load.after}`);
console.log(JSON.stringify(results));
