// The piece rendered off line by the page's own synthesizer (js-synthesizer's
// FluidSynth under node), at the page's gain: what the page should sound like.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
const require = createRequire(join(root, 'web', 'package.json'));
const JSSynth = require('js-synthesizer');
JSSynth.Synthesizer.initializeWithFluidSynthModule(require('js-synthesizer/externals/libfluidsynth-2.4.6.js'));

export const piece = join(root, 'resources', 'MUSICA.mid');
export const wholeSoundFont = '/usr/share/sounds/sf2/TimGM6mb.sf2';

const buffer = file => {
  const data = readFileSync(file);
  return data.buffer.slice(data.byteOffset, data.byteOffset + data.length);
};

// Both channels of the piece's first `seconds`, at `rate`.
export async function render(soundFont, seconds, { midi = piece, rate = 44100, gain = 0.8 } = {}) {
  await JSSynth.waitForReady();
  JSSynth.disableLogging(JSSynth.LogLevel.Error);
  const synth = new JSSynth.Synthesizer();
  synth.init(rate, { initialGain: gain });
  await synth.loadSFont(buffer(soundFont));
  await synth.addSMFDataToPlayer(buffer(midi));
  await synth.playPlayer();
  const frames = Math.round(seconds * rate), block = 1024;
  const out = [new Float32Array(frames), new Float32Array(frames)];
  const left = new Float32Array(block), right = new Float32Array(block);
  for (let at = 0; at < frames; at += block) {
    synth.render([left, right]);
    const n = Math.min(block, frames - at);
    out[0].set(left.subarray(0, n), at);
    out[1].set(right.subarray(0, n), at);
  }
  synth.close();
  return out;
}

// Level in dB of full scale over both channels, from one second to another.
export function level([left, right], from = 0, to = Infinity, rate = 44100) {
  const a = Math.round(from * rate), b = Math.min(left.length, Math.round(to * rate));
  let sum = 0;
  for (let i = a; i < b; i++)
    sum += left[i] ** 2 + right[i] ** 2;
  return 10 * Math.log10(sum / (2 * (b - a)));
}
