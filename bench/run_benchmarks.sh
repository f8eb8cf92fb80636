#!/usr/bin/env bash
# Prints the benchmark figures of a built tree: the model's micro-benchmarks,
# then the whole program beside its floor programs, on a private X server and
# sound server. Builds nothing.
#   bench/run_benchmarks.sh [BUILD_DIR] [whole_program.py options]
# BUILD_DIR defaults to ../build beside this folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
shift || true

for program in bench/core_bench bench/floor_window bench/floor_soundfont bench/startup_phases spinta; do
    [ -x "$build/$program" ] || { echo "error: $build/$program is missing; build the tree first" >&2; exit 1; }
done

echo "== the model, one call at a time (core_bench)"
"$build/bench/core_bench" --benchmark_min_time=0.2
echo
echo "== the whole program beside its floors"
"$here/../tools/setup/with-servers" python3 "$here/whole_program.py" "$build" "$@"
