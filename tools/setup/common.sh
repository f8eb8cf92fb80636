# Shared by ./run and ./test: installs the Debian packages the program needs
# that are missing, and builds it. Sourced, not run.

# What building and running the program need; the tests and benchmarks bring their own.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libfluidsynth-dev libpulse-dev python3 dpkg-dev file)
RUN_PACKAGES=(timgm6mb-soundfont fonts-comic-neue fonts-liberation2)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev
               xvfb xauth xdotool x11-utils
               x11-xserver-utils imagemagick pulseaudio pulseaudio-utils sox strace
               pipewire pipewire-pulse wireplumber
               lintian desktop-file-utils appstream
               xfwm4 xfce4-panel metacity openbox tint2 weston xwayland mutter qt6-wayland
               dbus-daemon dbus-bin at-spi2-core python3-pyatspi
               g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu qemu-user locales)
# The locales the model's readouts are checked under: the toolkit sets the
# process locale from the environment, and some write a decimal comma.
TEST_LOCALES=(it_IT de_DE tr_TR)

say() { printf '%s\n' "$*" >&2; }

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            say "error: these packages are missing and this user cannot install them (no root, no sudo): ${missing[*]}"
            return 1
        fi
        sudo=(sudo)
    fi
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null ||
       ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null; then
        say "error: apt-get could not install: ${missing[*]}"
        return 1
    fi
}

make_locales() {
    local name sudo=()
    [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null && sudo=(sudo)
    for name in "${TEST_LOCALES[@]}"; do
        locale -a 2>/dev/null | grep -qx "$name.utf8" && continue
        "${sudo[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8" ||
            say "warning: could not make the locale $name.UTF-8; the readout test skips it"
    done
}

build_program() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || { say "error: the CMake configuration failed"; return 1; }
    cmake --build "$dir" -j "$(nproc)" || { say "error: the build failed"; return 1; }
}
