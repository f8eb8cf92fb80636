// Listens to the test's own sound server (tools/setup/with-servers): parec
// on its null sink's monitor, each block stamped as it comes, so that a
// moment of the page can be found in the recording.
import { spawn } from 'node:child_process';

export const rate = 44100;
const channels = 2, frame = 2 * channels;

export class Recording {
  constructor(sink = process.env.SPINTA_TEST_SINK || 'test_sink') {
    this.blocks = [];
    this.pending = Buffer.alloc(0);
    this.parec = spawn('parec', ['-d', `${sink}.monitor`, '--raw', '--format=s16le', `--rate=${rate}`,
      `--channels=${channels}`, '--latency-msec=10'], { stdio: ['ignore', 'pipe', 'inherit'] });
    this.started = new Promise((resolve, reject) => {
      this.parec.once('error', reject);
      this.parec.stdout.once('data', () => resolve());
    });
    this.parec.stdout.on('data', chunk => {
      const data = Buffer.concat([this.pending, chunk]);
      const whole = data.length - data.length % frame;
      this.pending = data.subarray(whole);
      this.blocks.push({ at: performance.now(), data: data.subarray(0, whole) });
    });
  }

  stop() {
    this.parec.kill();
    return new Promise(resolve => this.parec.once('close', resolve));
  }

  // The samples (both channels, interleaved) heard between two moments of performance.now().
  samples(from, to) {
    const parts = [];
    for (const { at, data } of this.blocks) {
      // A block's last sample came at its stamp; the others before it.
      const first = at - data.length / frame / rate * 1000;
      if (at < from || first > to)
        continue;
      const begin = Math.max(0, Math.round((from - first) / 1000 * rate)) * frame;
      const end = Math.min(data.length / frame, Math.round((to - first) / 1000 * rate)) * frame;
      if (end > begin)
        parts.push(data.subarray(begin, end));
    }
    const bytes = Buffer.concat(parts);
    return new Int16Array(bytes.buffer, bytes.byteOffset, bytes.length / 2);
  }

  // The moment of the first sample louder than the threshold after a moment, or null.
  firstSound(since, threshold = 50) {
    for (const { at, data } of this.blocks) {
      const first = at - data.length / frame / rate * 1000;
      if (at < since)
        continue;
      const samples = new Int16Array(data.buffer, data.byteOffset, data.length / 2);
      for (let i = 0; i < samples.length; i++)
        if (Math.abs(samples[i]) > threshold) {
          const when = first + Math.floor(i / channels) / rate * 1000;
          if (when >= since)
            return when;
        }
    }
    return null;
  }
}

// The level of samples in dB of full scale (−Infinity for silence).
export function decibels(samples) {
  let sum = 0;
  for (const s of samples)
    sum += (s / 32768) ** 2;
  return 10 * Math.log10(sum / Math.max(1, samples.length));
}

export function peak(samples) {
  let most = 0;
  for (const s of samples)
    most = Math.max(most, Math.abs(s));
  return most;
}
