# Shared by ./run and ./test: installs the Debian packages the program needs
# that are missing, and builds it. Sourced, not run.

# What building and running the program need; the tests and benchmarks bring their own.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev libfluidsynth-dev libpulse-dev libasound2-dev python3 dpkg-dev file)
RUN_PACKAGES=(timgm6mb-soundfont fonts-comic-neue fonts-liberation2)
# What the everyday tests (./test) use: GoogleTest, private X servers driven by
# xdotool and read back with ImageMagick and XFixes, private PulseAudio servers
# with sox to measure what they heard, strace, and the locales of the readouts.
TEST_PACKAGES=(googletest libgtest-dev
               xvfb xauth xdotool x11-utils x11-xserver-utils libxfixes3 imagemagick
               pulseaudio pulseaudio-utils sox strace locales)
# What only ./test --full uses: the benchmarks and FluidSynth's own player they
# time beside the program, PipeWire, the package's validators, the screen-reader
# bus and Orca, the classroom desktops (window managers, panels, Wayland
# compositors), and the cross compilers with qemu-user. The arm64 libraries are
# fetched by the arm64 test itself, into its build folder.
FULL_TEST_PACKAGES=(libbenchmark-dev stress-ng fluidsynth
                    pipewire pipewire-pulse wireplumber dbus-daemon dbus-bin
                    lintian desktop-file-utils appstream
                    at-spi2-core python3-pyatspi orca speech-dispatcher
                    xfwm4 xfce4-panel metacity openbox tint2 weston xwayland mutter qt6-wayland
                    kwin-x11 kwin-style-breeze lxqt-panel i3-wm i3status icewm xfce4-session
                    marco mate-panel mate-settings-daemon-common sway
                    g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu qemu-user
                    mmdebstrap)   # the root of another Debian release, tools/test-on
# What the web edition's build uses: Debian's emscripten, whose frozen cache
# holds the libraries it links, and node, with npm for the page's packages
# (npm is asked for only where no npm came with node); the soundfont its music
# is cut from, and Python for the cut and the site's last steps.
WEB_PACKAGES=(emscripten nodejs timgm6mb-soundfont python3)
# The browsers the web edition's suite drives (./test --full).
BROWSER_PACKAGES=(chromium firefox-esr)
# The locales the model's readouts are checked under: the toolkit sets the
# process locale from the environment, and some write a decimal comma.
TEST_LOCALES=(it_IT de_DE tr_TR)
# How long to wait for another package manager (an update started at boot,
# say) to let go of apt's locks before giving up.
APT_LOCK_WAIT=900

say() { printf '%s\n' "$*" >&2; }

# The command prefix that runs a command as root: nothing for root, sudo for a
# user that sudo lets in; fails, saying so, for anyone else.
as_root() {
    AS_ROOT=()
    [ "$(id -u)" -eq 0 ] && return 0
    if ! command -v sudo >/dev/null; then
        say "error: this user is not root and there is no sudo to become root"
        return 1
    fi
    if ! sudo -v; then
        say "error: sudo does not let this user become root"
        return 1
    fi
    AS_ROOT=(sudo)
}

# apt-get as root, with its progress shown (line by line when not on a
# terminal, as in CI's log), waiting for a dpkg lock that another holds.
apt_get() {
    local quiet=()
    [ -t 1 ] || quiet=(-q)
    "${AS_ROOT[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout="$APT_LOCK_WAIT" "${quiet[@]}" "$@"
}

# apt-get update, which does not wait for the lock of the package lists by
# itself: tried again while another holds it.
update_package_lists() {
    local - log waited=0
    set -o pipefail
    log=$(mktemp)
    while :; do
        if apt_get update 2>&1 | tee "$log"; then
            rm -f "$log"
            return 0
        fi
        if ! grep -q 'Could not get lock' "$log" || [ "$waited" -ge "$APT_LOCK_WAIT" ]; then
            rm -f "$log"
            return 1
        fi
        [ "$waited" -eq 0 ] && say "Another package manager holds apt's package lists; waiting for it (up to $APT_LOCK_WAIT s)."
        sleep 5
        waited=$((waited + 5))
    done
}

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "Installing missing Debian packages: ${missing[*]}"
    as_root || { say "These packages are missing and cannot be installed by this user: ${missing[*]}"; return 1; }
    if ! update_package_lists; then
        say "error: apt-get could not update its package lists (its messages are above)"
        return 1
    fi
    if ! apt_get install -y --no-install-recommends "${missing[@]}"; then
        say "error: apt-get could not install (its messages are above): ${missing[*]}"
        return 1
    fi
}

make_locales() {
    local name
    AS_ROOT=()
    [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null && AS_ROOT=(sudo)
    for name in "${TEST_LOCALES[@]}"; do
        locale -a 2>/dev/null | grep -qx "$name.utf8" && continue
        "${AS_ROOT[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8" ||
            say "warning: could not make the locale $name.UTF-8; the readout test skips it"
    done
}

build_program() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || { say "error: the CMake configuration failed"; return 1; }
    cmake --build "$dir" -j "$(nproc)" || { say "error: the build failed"; return 1; }
}

ensure_web_tools() {
    ensure_packages "${WEB_PACKAGES[@]}"
    command -v npm >/dev/null || ensure_packages npm
}
