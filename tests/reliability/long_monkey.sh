#!/usr/bin/env bash
# The long monkey: one run of at least ten minutes on the real windows, with a
# fresh seed unless one is given, under a private X server and sound server.
#   tests/reliability/long_monkey.sh BUILD_DIR [MINUTES] [SEED] [SCREEN] [--real-timer]
# SCREEN names a file of tests/screens (default 800x600_96); with
# --real-timer the animation runs on its own clock instead of the seed's. The
# seed is printed first; a failing run prints it again with the event to replay up to.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: long_monkey.sh BUILD_DIR [MINUTES] [SEED] [SCREEN]}" && pwd)
minutes=${2:-10}
seed=${3:-$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')}
screen=${4:-800x600_96}
[ "$minutes" -ge 10 ] || { echo "a long run lasts ten minutes at least" >&2; exit 2; }
monkey="$build/tests/reliability/reliability_monkey"
[ -x "$monkey" ] || { echo "build the monkey first: cmake --build $build --target reliability_monkey" >&2; exit 2; }
cd "$build"   # the title opens MUSICA.mid from here
export QT_QPA_PLATFORM="offscreen:configfile=$here/../screens/$screen.json"
servers=()
[ -n "${DISPLAY:-}${PULSE_SERVER:-}" ] || servers=("$here/../../tools/setup/with-servers")
exec "${servers[@]}" "$monkey" --seed "$seed" --seconds $((minutes * 60)) "${@:5}"
