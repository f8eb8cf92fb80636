// The title's music as a pupil hears it: a headed browser plays the page into
// the test's own sound server (run under tools/setup/with-servers), whose
// null sink is recorded. The music starts with the title at the level the
// page's synthesizer renders the piece, without a gap, also with every core
// busy beside it; it stops at the hand-over, and a piece that ends with its
// notes still held falls silent after its end, with the rendering stopped.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { availableParallelism } from 'node:os';
import { after, before, describe, it } from 'node:test';

import { midiFile } from './midi.mjs';
import { level, render } from './render.mjs';
import { Recording, decibels, peak, rate } from './sink.mjs';
import { browserName, launch, scale, serve, site, sleep, until } from './site.mjs';

// Quieter than this is silence: the sink's monitor gives exact zeros for it.
const silence = 50;
const soundFont = `${site}/music/TimGM6mb-spinta.sf2`;

// The runs of silence at least 5 ms long: the piece has none from its first
// note on, so each is a moment the sink was given nothing to play.
function gaps(samples, channels = 2) {
  const shortest = 0.005 * rate;
  let found = 0, run = 0;
  for (let i = 0; i < samples.length; i += channels) {
    let quiet = true;
    for (let c = 0; c < channels; c++)
      quiet &&= Math.abs(samples[i + c]) < 1;
    run = quiet ? run + 1 : 0;
    if (run === shortest)
      found++;
  }
  return found;
}

async function heardAfter(recording, since, what, timeout = 5000) {
  const deadline = performance.now() + timeout * scale;
  for (;;) {
    const heard = recording.firstSound(since, silence);
    if (heard !== null)
      return heard;
    if (performance.now() > deadline)
      throw new Error(`${what}: nothing heard within ${timeout * scale} ms`);
    await sleep(50);
  }
}

// Outside tools/setup/with-servers there is nothing of the test's own to play into.
const alone = process.env.DISPLAY && process.env.PULSE_SERVER ? false
  : 'needs a display and a sound server of its own: run it under tools/setup/with-servers';

describe(`the title music (${browserName}, heard at the sink)`, { skip: alone }, () => {
  let server, browser, page, recording, errors = [];

  before(async () => {
    recording = new Recording();
    await recording.started;
    server = await serve(site);
    browser = await launch([], undefined, { headless: false });
    page = await browser.newPage();
    page.on('pageerror', error => errors.push(error.message));
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    await recording?.stop();
  });

  // Ten seconds of the piece from the title on: how soon it came, how loud, and its gaps.
  const seconds = 10;
  async function listen() {
    const opened = performance.now();
    await page.goto(server.url);
    await until(page, () => document.getElementById('formPresenta')?.style.display === 'block', 'the title', 20000);
    const shown = performance.now();
    const heard = await heardAfter(recording, opened, 'the music');
    await sleep(seconds * 1000 + 500 - (performance.now() - heard));
    const samples = recording.samples(heard, heard + seconds * 1000);
    return { after: heard - shown, played: decibels(samples), gaps: gaps(samples),
      renderer: await page.evaluate(() => spinta.music.renderer) };
  }

  it('starts with the title, as loud as the synthesizer renders the piece, without a gap', async t => {
    const { after, played, gaps: heardGaps, renderer } = await listen();
    assert.ok(after < 1500 * scale, `the music came ${Math.round(after)} ms after the title`);
    // The same ten seconds rendered off line.
    const rendered = await render(soundFont, seconds + 1);
    let first = 0;
    while (Math.abs(rendered[0][first]) * 32768 <= silence && Math.abs(rendered[1][first]) * 32768 <= silence)
      first++;
    const expected = level(rendered, first / rate, first / rate + seconds);
    const piece = Int16Array.from({ length: 2 * seconds * rate },
      (_, i) => Math.round(rendered[i % 2][first + (i >> 1)] * 32767));
    assert.equal(gaps(piece), 0, 'the piece itself pauses');
    t.diagnostic(`rendered by the ${renderer}; heard ${Math.round(after)} ms after the title; played at ${played.toFixed(2)} dB, rendered at ${expected.toFixed(2)} dB; ${heardGaps} gaps`);
    assert.equal(renderer, 'worklet');
    assert.ok(Math.abs(played - expected) < 1, `played at ${played.toFixed(2)} dB, rendered at ${expected.toFixed(2)} dB`);
    assert.equal(heardGaps, 0, 'gaps heard');
  });

  it('stops at the hand-over', async () => {
    const before = performance.now();
    assert.ok(peak(recording.samples(before - 1000, before)) > 1000, 'the music was playing before the click');
    await page.mouse.click(300, 600);
    const clicked = performance.now();
    await until(page, () => document.getElementById('Form1')?.style.display === 'block', 'the simulation window');
    // What was already rendered, one block, and the way to the sink may still come.
    await sleep(2500);
    const tail = recording.samples(clicked + 800, clicked + 2500);
    assert.ok(tail.length > 0.5 * rate, 'the recording went on');
    assert.ok(peak(tail) <= silence, `still heard ${peak(tail)} after the hand-over`);
  });

  it('falls silent after the end of a piece whose notes are still held', async () => {
    // The flute of the title music, its pedal down, two notes never released: a second long.
    const held = midiFile([[[0, 0xc0, 73], [0, 0xb0, 64, 127], [0, 0x90, 72, 100], [0, 0x90, 76, 100], [960, 0xb0, 7, 100]]]);
    const started = performance.now();
    await page.evaluate(bytes => {
      Module.spintaMusic.open(new Uint8Array(bytes));
      Module.spintaMusic.play();
    }, [...held]);
    const heard = await heardAfter(recording, started, 'the held notes');
    // The piece's end a second in, the release's second and a half, a block and the way to the sink.
    await sleep(4500);
    assert.ok(peak(recording.samples(heard + 200, heard + 800)) > 1000, 'the notes sounded');
    const after = recording.samples(heard + 3400, heard + 4500);
    assert.ok(after.length > 0.5 * rate, 'the recording went on');
    assert.ok(peak(after) <= silence, `still heard ${peak(after)} after the piece's end`);
    assert.equal(await page.evaluate(() => Module.spintaMusic.state), 'open');
    // Nothing renders once the piece is over.
    assert.equal(await page.evaluate(() => spinta.music.context.state), 'suspended');
    assert.deepEqual(errors, []);
  });

  // firefox gives the audio thread a buffer of some 30 ms whatever the page
  // asks, which a processor this busy does not always refill in time.
  it('plays without a gap with every core busy beside it',
    { todo: browserName === 'firefox' && 'firefox keeps a short buffer, and a few gaps come' }, async t => {
      const stress = spawn('stress-ng', ['--cpu', String(availableParallelism()), '--timeout', '60s'],
        { stdio: 'ignore' });
      try {
        await sleep(1000);
        const { played, gaps: heardGaps } = await listen();
        t.diagnostic(`with ${availableParallelism()} processes of stress-ng: played at ${played.toFixed(2)} dB; ${heardGaps} gaps`);
        assert.equal(heardGaps, 0, 'gaps heard');
      } finally {
        stress.kill();
      }
      assert.deepEqual(errors, []);
    });
});
