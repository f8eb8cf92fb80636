// What the desktop edition shows, from its real windows: the dumper of the
// widget tests, run on the offscreen platform with a sound server of its own
// (the title plays its music).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
const dumper = process.env.SPINTA_DESKTOP_DUMP || join(root, 'build', 'tests', 'widgets', 'desktop_dump');

// mode: "rest" (every material in every liquid at rest) or "tree" (the
// accessibility trees of the three windows).
export function desktop(mode) {
  if (!existsSync(dumper))
    throw new Error(`no desktop dumper at ${dumper}: build the desktop edition, or name it in SPINTA_DESKTOP_DUMP`);
  try {
    const out = execFileSync('python3', [join(root, 'tests', 'harness', 'own_sound_server.py'), dumper, mode], {
      env: { ...process.env, QT_QPA_PLATFORM: `offscreen:configfile=${join(root, 'tests', 'screens', '1024x768_96.json')}` },
      maxBuffer: 1 << 26, stdio: ['ignore', 'pipe', 'pipe'], timeout: 120000,
    });
    return JSON.parse(out.toString('utf8'));
  } catch (error) {
    throw new Error(`the desktop dumper failed: ${error.message}\n${error.stderr ?? ''}`);
  }
}
