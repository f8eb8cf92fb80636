// The soundfont the page downloads, cut from Debian's TimGM6mb by
// tools/cut-soundfont: the pieces sound from it as from the whole set, and it
// keeps just the presets their notes sound through, as FluidSynth picks them.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { midiFile } from './midi.mjs';
import { level, render, wholeSoundFont } from './render.mjs';
import { site } from './site.mjs';

const tool = fileURLToPath(new URL('../../tools/cut-soundfont', import.meta.url));
const siteSoundFont = join(site, 'music', 'TimGM6mb-spinta.sf2');
// The desktop's FluidSynth over the whole piece, as measured for the web edition's design.
const desktopLevel = -22.26;

describe('the soundfont cut for the web edition', () => {
  const work = mkdtempSync(join(tmpdir(), 'spinta-soundfont-'));
  after(() => rmSync(work, { recursive: true, force: true }));

  it('plays the title music sample for sample as the whole TimGM6mb, at the desktop\'s level', async () => {
    const seconds = 75; // the piece and the last notes' release
    const whole = await render(wholeSoundFont, seconds);
    const cut = await render(siteSoundFont, seconds);
    let differing = 0;
    for (const channel of [0, 1])
      for (let i = 0; i < whole[channel].length; i++)
        if (whole[channel][i] !== cut[channel][i])
          differing++;
    assert.equal(differing, 0, 'samples that differ');
    const heard = level(cut);
    assert.ok(Math.abs(heard - desktopLevel) < 0.2, `${heard.toFixed(2)} dB against the desktop's ${desktopLevel} dB`);
  });

  // Each piece, and the presets (bank:program) the cut keeps for it.
  const note = (channel, key = 60) => [0, 0x90 | channel, key, 100];
  const program = (channel, number) => [0, 0xc0 | channel, number];
  const bank = (channel, number) => [0, 0xb0 | channel, 0, number];
  const cases = [
    ['a channel with no program change plays the piano', [[note(0)]], ['0:0']],
    ['a program change counts once a note sounds through it', [[program(1, 40), program(1, 73), note(1)]], ['0:73']],
    ['the tracks play together: a change on another track, before the note in time',
      [[[480, 0x90, 60, 100]], [program(0, 71)]], ['0:71']],
    ['channel 10 plays the drum kit, whatever its program', [[program(9, 5), note(9, 36)]], ['128:0']],
    ['a bank the soundfont lacks falls back to bank 0', [[bank(2, 5), program(2, 24), note(2)]], ['0:24']],
    ['a note with velocity 0 is a release, and needs nothing', [[program(3, 56), [0, 0x93, 60, 0], note(4)]], ['0:0']],
  ];
  for (const [name, tracks, kept] of cases)
    it(name, () => {
      const piece = join(work, 'piece.mid'), out = join(work, 'cut.sf2');
      writeFileSync(piece, midiFile(tracks));
      const listed = execFileSync('python3', [tool, '--list', wholeSoundFont, out, piece], { encoding: 'utf8' });
      const presets = [...listed.matchAll(/^bank +(\d+) program +(\d+)/gm)].map(([, b, p]) => `${b}:${p}`);
      assert.deepEqual(presets.sort(), kept.sort());
    });

  it('cuts a piece with drums and several instruments so that it sounds as from the whole set', async () => {
    const piece = join(work, 'band.mid'), out = join(work, 'band.sf2');
    const hits = [36, 38, 42, 46, 49].map((key, i) => [i ? 120 : 0, 0x99, key, 110]);
    writeFileSync(piece, midiFile([[program(0, 33), note(0, 40), program(1, 48), note(1, 67), ...hits,
      [480, 0x80, 40, 0], [0, 0x81, 67, 0]]]));
    execFileSync('python3', [tool, wholeSoundFont, out, piece]);
    const options = { midi: piece };
    const [whole, cut] = [await render(wholeSoundFont, 3, options), await render(out, 3, options)];
    assert.ok(level(whole) > -40, 'the piece is heard');
    assert.deepEqual(cut, whole);
  });

  it('refuses a file that is not a soundfont, saying so', () => {
    const piece = join(work, 'piece.mid'), out = join(work, 'cut.sf2');
    writeFileSync(piece, midiFile([[note(0)]]));
    assert.throws(() => execFileSync('python3', [tool, piece, out, piece], { stdio: 'pipe' }),
      error => /is not an SF2 soundfont/.test(error.stderr.toString()));
  });
});
