// The model's step, native and as WebAssembly, timed by the same program
// (model/ModelStep.cpp) in turns: each turn runs every build once, in an order
// that rotates, so that a busy moment of the machine touches them alike. The
// first round of each run is left out (V8 compiles the module in tiers, and
// the first passes warm the caches); the rest give the median.
//
//   node bench/web/model_runs.mjs [--turns N] NAME=PROGRAM ... [--browser NAME=FILE.js ...]
// A PROGRAM ending in .js runs under node; the first one named is the reference.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../../tests/web/site.mjs';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
let turns = 5;
const subjects = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--turns')
    turns = Number(args[++i]);
  else if (args[i] === '--browser') {
    const [name, file] = args[++i].split('=');
    subjects.push({ name: `${name} (chromium)`, file: resolve(file), browser: true });
  } else {
    const [name, file] = args[i].split('=');
    subjects.push({ name, file: resolve(file), browser: false });
  }
}
// Rounds long enough (some 70 ms natively) that one busy moment weighs little in one.
const rounds = 4, passes = 60;

const median = values => {
  const sorted = [...values].sort((a, b) => a - b), mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const parse = text => ({
  perStep: [...text.matchAll(/round (\d+): \d+ steps, \d+ ns, ([\d.]+) ns\/step/g)]
    .filter(m => m[1] !== '1').map(m => Number(m[2])),
  checksum: /checksum (\S+)/.exec(text)?.[1],
});

const pages = {};
for (const subject of subjects.filter(s => s.browser))
  pages[`/${subject.name.replace(/\W+/g, '-')}.js`] = subject.file;
const server = Object.keys(pages).length
  ? await serve(here, { '/bench-model.html': join(here, 'model.html'), ...pages }) : null;
const browser = server ? await launch() : null;

async function runOnce(subject) {
  if (!subject.browser) {
    const command = subject.file.endsWith('.js') ? ['node', [subject.file]] : [subject.file, []];
    return parse(execFileSync(command[0], [...command[1], String(rounds), String(passes)], { encoding: 'utf8' }));
  }
  const src = Object.keys(pages).find(path => pages[path] === subject.file).slice(1);
  const page = await browser.newPage();
  try {
    await page.goto(`${server.url}bench-model.html?src=${src}&args=${rounds}+${passes}`);
    const done = await page.waitForFunction(() => window.benchModel.done && window.benchModel.lines.join('\n'),
      { timeout: 120000, polling: 200 });
    return parse(await done.jsonValue());
  } finally {
    await page.close();
  }
}

const taken = Object.fromEntries(subjects.map(s => [s.name, { perStep: [], checksums: new Set() }]));
try {
  for (let turn = 0; turn < turns; turn++)
    for (let k = 0; k < subjects.length; k++) {
      const subject = subjects[(k + turn) % subjects.length];
      const { perStep, checksum } = await runOnce(subject);
      taken[subject.name].perStep.push(...perStep);
      taken[subject.name].checksums.add(checksum);
    }
} finally {
  await browser?.close();
  await server?.close();
}

const reference = median(taken[subjects[0].name].perStep);
console.log(`\n== the model's step: ${turns} turns, ${rounds - 1} timed rounds of ${passes} passes over 210 falls each`);
console.log(`| build | ns per step: min / median / max | against ${subjects[0].name} | rest states' checksum |`);
console.log('|---|---|---|---|');
for (const { name } of subjects) {
  const { perStep, checksums } = taken[name];
  console.log(`| ${name} | ${Math.min(...perStep).toFixed(1)} / ${median(perStep).toFixed(1)} / ${Math.max(...perStep).toFixed(1)} | ${(median(perStep) / reference).toFixed(2)} | ${[...checksums].join(' ')} |`);
}
console.log(`load average: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
