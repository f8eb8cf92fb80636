#!/usr/bin/env python3
"""Whole-program figures of the built program, measured in one run side by side
with the floor programs built in the same tree, on the X server and the sound
server named by DISPLAY and PULSE_SERVER (run it under tools/setup/with-servers).

Every subject goes through the same scenario: start (with MUSICA.mid beside it),
title, a click, the window behind it, an animated fall of 10 ms steps, rest.
The program's fall is the iron solid sinking from where it is to the bottom of
the tank, one pixel a step; the floors' is a box falling the same way."""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

# Leave no bytecode caches in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import proc_sample  # noqa: E402
from harness import EXIT_BUTTON, TEAL, TITLE_CLICK, Program, Recorder  # noqa: E402
from xprobe import XProbe  # noqa: E402

GREY = (128, 128, 128)
# Teal while a title shows; the simulation window's top bar (and the stage) is grey there.
PROBE = (700, 30)
# A column through the solid's inverted band (pink over teal, dark over the
# liquid, white over a black line) and through the floor's white box.
PANEL_LEFT, PANEL_TOP = 240, 42
COLUMN_X = PANEL_LEFT + 30 + 6
COLUMN_FIRST, COLUMN_ROWS = 28, 300
SOLID = {(255, 127, 127), (63, 63, 63), (255, 255, 255)}
BOTTOM = 232
# Steps skipped at the start of a fall: the first one may still be a 200 ms tick.
SETTLE_STEPS = 4
# The soundfont the program and the floors load (Debian's General MIDI alternative).
SOUNDFONT = "/usr/share/sounds/sf2/default-GM.sf2"
# Shift+Tab goes from the filled-volume bar to the solid's list; the fifth row is iron.
IRON_KEYS = ["shift+Tab", "alt+Down", "Down", "Down", "Down", "Down", "Return"]


class Subject:
    def __init__(self, name, command, music):
        self.name, self.command, self.music = name, command, music


def subjects(build, candidates=()):
    bench = os.path.join(build, "bench")
    # Other builds of the program, to see what a change does beside the first.
    extra = [Subject(f"candidate {i + 1}", [os.path.abspath(path)], True) for i, path in enumerate(candidates)]
    return extra + [
        Subject("floor", [os.path.join(bench, "floor_window"), "--stage"], False),
        Subject("floor+soundfont", [os.path.join(bench, "floor_soundfont"), "--stage"], False),
        Subject("floor+music", [os.path.join(bench, "floor_soundfont"), "--stage", "--music", "MUSICA.mid"], True),
        Subject("spinta", [os.path.join(build, "spinta")], True),
    ]


def solid_top(probe):
    column = probe.column(COLUMN_X, PANEL_TOP + COLUMN_FIRST, COLUMN_ROWS)
    for i, colour in enumerate(column):
        if colour in SOLID:
            return COLUMN_FIRST + i
    return None


def percentile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(q * (len(ordered) - 1))))]


class Run:
    """One subject started once; figures land in self.figures."""

    def __init__(self, subject, probe, recorder, music_file, hold):
        self.subject, self.probe, self.recorder = subject, probe, recorder
        self.music_file, self.hold = music_file, hold
        self.figures = {}

    def __enter__(self):
        self.program = Program(None, self.subject.command, music=self.music_file, output=False)
        self.recorder.arm()
        self.program.__enter__()
        self.started, self.process = self.program.started, self.program.process
        return self

    def __exit__(self, *exc):
        self.program.__exit__(*exc)

    def title(self):
        painted = self.probe.wait_for_pixel(*PROBE, TEAL, 10, self.program.alive)
        self.figures["title_paint_ms"] = (painted - self.started) * 1000
        if self.subject.music:
            heard = self.recorder.heard(5)
            if heard is not None:
                self.figures["first_sound_ms"] = (heard - self.started) * 1000
        time.sleep(max(0.0, self.started + self.hold - time.monotonic()))
        self.figures["title_rss_kib"] = proc_sample.peak_rss_kib(self.process.pid)

    def hand_over(self):
        clicked = self.probe.click(*TITLE_CLICK)
        shown = self.probe.wait_for_pixel(*PROBE, GREY, 10, self.program.alive)
        self.figures["hand_over_ms"] = (shown - clicked) * 1000

    def fall(self):
        time.sleep(0.3)
        keys = ["Return"] if self.subject.name.startswith("floor") else IRON_KEYS
        subprocess.run(["xdotool", "key", *keys], check=True)
        pid = self.process.pid
        # (time, top, cpu ns) at every change of the solid's place on the screen.
        changes = []
        last = solid_top(self.probe)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            top = solid_top(self.probe)
            if top != last and top is not None:
                changes.append((time.monotonic(), top, proc_sample.cpu_ns(pid)))
                last = top
                if top == BOTTOM:
                    break
            time.sleep(0.0005)
        if not changes or changes[-1][1] != BOTTOM or len(changes) <= SETTLE_STEPS + 10:
            raise RuntimeError(f"{self.subject.name}: the fall did not reach the bottom ({changes[-1:]})")
        window = changes[SETTLE_STEPS:]
        (t0, top0, cpu0), (t1, top1, cpu1) = window[0], window[-1]
        steps = top1 - top0
        gaps = [(b[0] - a[0]) * 1000 for a, b in zip(window, window[1:])]
        self.figures.update({
            "steps": steps,
            "steps_per_s": steps / (t1 - t0),
            "cpu_per_step_ms": (cpu1 - cpu0) / 1e6 / steps,
            "gap_p50_ms": statistics.median(gaps),
            "gap_p99_ms": percentile(gaps, 0.99),
            "gap_max_ms": max(gaps),
            "multi_step_frames": sum(1 for a, b in zip(window, window[1:]) if b[1] - a[1] > 1),
        })

    def rest(self, seconds):
        # The last step stops the timer; let it land before listening.
        time.sleep(0.5)
        pid = self.process.pid
        before, ticks0, t0 = proc_sample.threads(pid), proc_sample.cpu_ticks(pid), time.monotonic()
        time.sleep(seconds)
        after, ticks1, t1 = proc_sample.threads(pid), proc_sample.cpu_ticks(pid), time.monotonic()
        busy_ns, wakeups, woken = 0, 0, []
        for tid, (name, voluntary, involuntary, cpu) in after.items():
            if tid not in before:
                woken.append(f"{name}(new)")
                continue
            _, voluntary0, involuntary0, cpu0 = before[tid]
            busy_ns += cpu - cpu0
            woke = voluntary - voluntary0
            wakeups += woke
            if woke:
                woken.append(f"{name}×{woke}")
        self.figures.update({
            "rest_cpu_percent": busy_ns / ((t1 - t0) * 1e9) * 100,
            "rest_cpu_ticks": ticks1 - ticks0,
            "rest_wakeups": wakeups,
            "rest_threads": len(after),
            "rest_woken": " ".join(woken) or "none",
        })
        self.figures["simulation_rss_kib"] = proc_sample.peak_rss_kib(pid)

    def finish(self):
        self.probe.click(*EXIT_BUTTON)
        try:
            self.figures["exit_status"] = self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.figures["exit_status"] = "hung"


def phases(build, music_file, runs):
    """The program's start-up and hand-over step by step (startup_phases): for each
    step the median moment, time taken and resident memory after it."""
    binary = os.path.join(build, "bench", "startup_phases")
    if not os.path.exists(binary):
        return []
    collected, order = {}, []
    for _ in range(runs):
        with Program(None, binary, music=music_file) as run:
            _, out, _ = run.end(timeout=20)
        previous = 0.0
        for line in out.splitlines():
            name, ms, _, rss = line.split("\t")
            if name not in collected:
                order.append(name)
            collected.setdefault(name, []).append((float(ms), float(ms) - previous, int(rss)))
            previous = float(ms)
    return [(name, *(statistics.median(v[i] for v in collected[name]) for i in range(3))) for name in order]


def player_first_sound(recorder, music_file):
    """FluidSynth's own command-line player on the same file and soundfont, which
    starts no toolkit at all: ms from its start to the first sound heard, or None."""
    if not shutil.which("fluidsynth"):
        return None
    recorder.arm()
    started = time.monotonic()
    player = subprocess.Popen(["fluidsynth", "-a", "pulseaudio", "-i", "-q", SOUNDFONT, music_file],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        heard = recorder.heard(5)
    finally:
        player.terminate()
        player.wait()
    return None if heard is None else (heard - started) * 1000


def step_paints(build, runs):
    """The fall inside the program (step_paints): rate and CPU per step, medians,
    and the repaints of each widget per step, from the last run."""
    binary = os.path.join(build, "bench", "step_paints")
    if not os.path.exists(binary):
        return None
    figures, widgets = {}, []
    for _ in range(runs):
        out = subprocess.run([binary], capture_output=True, text=True, timeout=30).stdout.splitlines()
        header = out.index("widget\tpaints per step\tpixels per step")
        for line in out[:header]:
            name, value = line.split("\t")
            figures.setdefault(name, []).append(float(value))
        widgets = [line.split("\t") for line in out[header + 1:]]
    return {name: statistics.median(v) for name, v in figures.items()}, widgets


def spread(results, keys):
    names = list(results)
    lines = ["| figure: min / median / max | " + " | ".join(names) + " |",
             "|---|" + "---|" * len(names)]
    for label, key in keys:
        cells = []
        for name in names:
            values = [r[key] for r in results[name] if isinstance(r.get(key), (int, float))]
            cells.append(f"{min(values):.0f} / {statistics.median(values):.0f} / {max(values):.0f}"
                         if values else "—")
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    return f"nproc {os.cpu_count()}, CPU {model}, load average {load}"


def median_of(runs, key):
    values = [r[key] for r in runs if isinstance(r.get(key), (int, float))]
    return statistics.median(values) if values else None


# Figure, key, unit format, reference floor for the ratio, target as (op, value) on the ratio or the figure.
ROWS = [
    ("title first paint (ms from start)", "title_paint_ms", "{:.0f}", "floor+soundfont", ("ratio<=", 1.1)),
    ("music's first sound (ms from start)", "first_sound_ms", "{:.0f}", "floor+music", ("ratio<=", 1.1)),
    ("hand-over: click to first paint (ms)", "hand_over_ms", "{:.1f}", "floor+music", ("ratio<=", 1.2)),
    ("steps per second at 10 ms", "steps_per_s", "{:.1f}", "floor+music", (">=", 95)),
    ("step interval median (ms)", "gap_p50_ms", "{:.1f}", "floor+music", None),
    ("step interval p99 (ms)", "gap_p99_ms", "{:.1f}", "floor+music", None),
    ("step interval max (ms)", "gap_max_ms", "{:.1f}", "floor+music", None),
    ("frames showing 2+ steps at once", "multi_step_frames", "{:.0f}", "floor+music", None),
    ("CPU per step (ms)", "cpu_per_step_ms", "{:.3f}", "floor+music", ("ratio<=", 1.2)),
    ("at rest: CPU (% of one core)", "rest_cpu_percent", "{:.3f}", "floor+music", ("<", 0.2)),
    ("at rest: wake-ups (all threads)", "rest_wakeups", "{:.0f}", "floor+music", ("==", 0)),
    ("at rest: live threads", "rest_threads", "{:.0f}", "floor+music", None),
    ("peak RSS on the title (MiB)", "title_rss_kib", "{:.1f}", "floor+soundfont", ("ratio<=", 1.2)),
    ("peak RSS in the simulation (MiB)", "simulation_rss_kib", "{:.1f}", "floor+music", None),
]


def verdict(target, value, ratio):
    if target is None or value is None:
        return ""
    op, limit = target
    checks = {"ratio<=": lambda: ratio is not None and ratio <= limit, ">=": lambda: value >= limit,
              "<": lambda: value < limit, "==": lambda: value == limit}
    shown = {"ratio<=": f"≤ {limit} ×", ">=": f"≥ {limit}", "<": f"< {limit}", "==": f"= {limit}"}[op]
    return f"{shown}: {'met' if checks[op]() else 'MISSED'}"


def table(results):
    names = [s for s in results]
    head = ["figure (median)"] + names + ["spinta / floor", "against", "target"]
    lines = []
    for label, key, fmt, reference, target in ROWS:
        scale = 1 / 1024 if key.endswith("_kib") else 1
        cells = []
        for name in names:
            value = median_of(results[name], key)
            cells.append("—" if value is None else fmt.format(value * scale))
        value = median_of(results["spinta"], key)
        floor = median_of(results[reference], key)
        ratio = value / floor if value is not None and floor else None
        cells.append("—" if ratio is None else f"{ratio:.2f}")
        cells.append(reference)
        cells.append(verdict(target, value, ratio))
        lines.append([label] + cells)
    widths = [max(len(str(row[i])) for row in [head] + lines) for i in range(len(head))]
    out = ["| " + " | ".join(str(c).ljust(w) for c, w in zip(head, widths)) + " |",
           "|" + "|".join("-" * (w + 2) for w in widths) + "|"]
    out += ["| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |" for row in lines]
    return "\n".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
    parser.add_argument("--quick-runs", type=int, default=8, help="start-up and hand-over only, per subject")
    parser.add_argument("--full-runs", type=int, default=3, help="the whole scenario, per subject")
    parser.add_argument("--rest-seconds", type=float, default=10.0)
    parser.add_argument("--title-seconds", type=float, default=1.5, help="time on the title before the click")
    parser.add_argument("--candidate", action="append", default=[],
                        help="another build of the program, measured beside it (may be repeated)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    music_file = os.path.join(build, "MUSICA.mid")
    for needed in [music_file, os.path.join(build, "spinta")] + [s.command[0] for s in subjects(build, args.candidate)]:
        if not os.path.exists(needed):
            sys.exit(f"missing {needed}: build the tree first")

    print("machine:", machine())
    results = {s.name: [] for s in subjects(build, args.candidate)}
    player = []
    notes = []
    shuffle = random.Random(9)
    with XProbe() as probe, Recorder(keep=False, latency_ms=2) as recorder:
        plan = [False] * args.quick_runs + [True] * args.full_runs
        for index, full in enumerate(plan):
            # Subjects take turns in a shuffled order, so a busy moment of the machine,
            # or what one run leaves warm for the next, favours none of them.
            order = subjects(build, args.candidate)
            shuffle.shuffle(order)
            for subject in order:
                with Run(subject, probe, recorder, music_file, args.title_seconds) as run:
                    try:
                        run.title()
                        run.hand_over()
                        if full:
                            run.fall()
                            run.rest(args.rest_seconds)
                            run.finish()
                    except (RuntimeError, TimeoutError) as error:
                        notes.append(f"{subject.name}, run {index + 1}: {error}")
                    results[subject.name].append(run.figures)
                    if full:
                        notes.append(f"{subject.name}, run {index + 1}: at rest woken {run.figures.get('rest_woken')}"
                                     f", {run.figures.get('rest_cpu_ticks')} clock ticks,"
                                     f" exit status {run.figures.get('exit_status')}")
                time.sleep(0.2)
            # One run of FluidSynth's own player in every round, beside the others.
            heard = player_first_sound(recorder, music_file)
            if heard is not None:
                player.append(heard)
            print(f"round {index + 1}/{len(plan)} done", file=sys.stderr)
        steps = phases(build, music_file, 5)
        repaints = step_paints(build, 3)

    print("machine at the end:", machine())
    print(f"runs per subject: {args.quick_runs + args.full_runs} for start-up and hand-over, "
          f"{args.full_runs} for the fall, the rest ({args.rest_seconds:g} s) and the simulation's memory")
    print()
    print(table(results))
    print()
    print(spread(results, [("title first paint (ms)", "title_paint_ms"), ("first sound (ms)", "first_sound_ms"),
                           ("hand-over (ms)", "hand_over_ms")]))
    print()
    if player:
        sounds = [r["first_sound_ms"] for r in results["spinta"] if isinstance(r.get("first_sound_ms"), (int, float))]
        times = statistics.median(sounds) / statistics.median(player) if sounds else None
        ratio = f", spinta / player {times:.2f} ({verdict(('ratio<=', 1.5), times, times)})" if sounds else ""
        print(f"FluidSynth's own player (fluidsynth -a pulseaudio -i, same file and soundfont), first sound (ms): "
              f"{min(player):.0f} / {statistics.median(player):.0f} / {max(player):.0f}{ratio}")
        print()
    for note in notes:
        print(" ", note)
    if repaints:
        rates, widgets = repaints
        print()
        print("the fall inside the program (step_paints, median of 3): "
              + ", ".join(f"{name} {value:g}" for name, value in rates.items()))
        print("| widget | paints per step | pixels per step |")
        print("|---|---|---|")
        for name, paints, pixels in widgets:
            print(f"| {name} | {paints} | {pixels} |")
    if steps:
        print()
        print("spinta's start-up and hand-over step by step (startup_phases, median of 5):")
        print("| step | at (ms from main) | took (ms) | resident after (MiB) |")
        print("|------|------|------|------|")
        for name, at, took, rss in steps:
            print(f"| {name} | {at:.1f} | {took:.1f} | {rss / 1024:.1f} |")


if __name__ == "__main__":
    main()
