#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, and then runs the program,
# the test suite, the map generator or the benchmark.
#
#   ./dev.sh run     build and start the program
#   ./dev.sh test    build and run the whole test suite
#   ./dev.sh maps    redraw the map pictures under assets/maps
#   ./dev.sh bench   build and run the benchmark under Xvfb
#   ./dev.sh sanitize  build with the address and undefined-behaviour
#                      sanitizers and run the tests
#   ./dev.sh package   build the Debian package and check it with lintian
#   ./dev.sh fuzz [SECONDS]  build the fuzz targets with clang and run each
#                            for SECONDS (60)
#   ./dev.sh soak    the soak and the monkey on the real program, under Xvfb
#   ./dev.sh test-on SUITE [COMMAND]  the test command (or another of
#                           these commands) on another Debian release
#                           (bookworm, trixie, sid), in a chroot made with
#                           debootstrap under the build folder
set -euo pipefail
cd "$(dirname "$0")"

build_dir=${BUILD_DIR:-build}
dev_command=${1:-}

build_packages=(cmake make g++ pkg-config qt6-base-dev libjpeg62-turbo-dev libxcb1-dev
                fonts-liberation2 fonts-dejavu-core)
test_packages=(xvfb xauth xdotool x11-utils x11-xserver-utils openbox xfwm4 wmctrl imagemagick libexif-dev fonts-noto-core
               fcitx5 fcitx5-unikey fcitx5-frontend-qt6 dbus-daemon dbus-bin at-spi2-core python3-pyatspi
               desktop-file-utils appstream appstream-compose man-db
               sway grim wtype qt6-wayland)
maps_packages=(libexif-dev fonts-noto-core fonts-dejavu-core)
bench_packages=(xvfb xauth xdotool feh imagemagick valgrind libxcb1-dev libxcb-damage0-dev)
package_packages=(build-essential debhelper dpkg-dev libexif-dev fonts-noto-core lintian)
fuzz_packages=(clang libclang-rt-14-dev llvm-14 libexif-dev fonts-noto-core fonts-dejavu-core)
soak_packages=(xvfb xauth xdotool x11-utils openbox libx11-dev libxtst-dev)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            cat >&2 <<EOF
These Debian packages are missing: ${missing[*]}
Installing them needs root, and sudo is not installed. As root, run:
  apt-get update && apt-get install --no-install-recommends ${missing[*]}
then run $0 $dev_command again.
EOF
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$build_dir" --parallel "$(nproc)"
}

case "${1:-}" in
run)
    # Qt needs a display to open the window; say so before installing or
    # building anything. A platform chosen through QT_QPA_PLATFORM may need none.
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        cat >&2 <<'EOF'
No display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set, so the
program's window has nowhere to appear. Run ./dev.sh run from a terminal of a
graphical desktop session, or over ssh with X11 forwarding (ssh -X).
On a machine without a screen, ./dev.sh test runs everything on a virtual one.
EOF
        exit 1
    fi
    run_packages=()
    # In a Wayland session Qt takes its Wayland plugin when it has it, and
    # otherwise goes through Xwayland (blurred on scaled screens) or fails.
    [ -z "${WAYLAND_DISPLAY:-}" ] || run_packages+=(qt6-wayland)
    install_missing "${build_packages[@]}" "${run_packages[@]}"
    configure_and_build -DBUILD_TESTING=OFF
    exec "$build_dir/app/tracuu"
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build -DBUILD_TESTING=ON
    cd "$build_dir"
    ctest --output-on-failure --timeout 300
    ;;
maps)
    install_missing "${build_packages[@]}" "${maps_packages[@]}"
    configure_and_build -DBUILD_TESTING=OFF
    cmake --build "$build_dir" --target maps
    ;;
bench)
    install_missing "${build_packages[@]}" "${bench_packages[@]}"
    configure_and_build -DBUILD_TESTING=OFF
    bench/run.sh "$build_dir"
    ;;
sanitize)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build_dir=${BUILD_DIR:-build-sanitize}
    configure_and_build -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer" \
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
    cd "$build_dir"
    # Leaks are checked in the test executables; the real program's runs
    # would report what the desktop libraries (D-Bus) keep until exit.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --output-on-failure --timeout 600 -E 'xvfb|maps_reproducible'
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --output-on-failure --timeout 600 -R xvfb
    ;;
package)
    install_missing "${build_packages[@]}" "${package_packages[@]}"
    # dpkg-buildpackage writes the packages beside the source tree, so it
    # builds a copy of the tree inside the package folder.
    package_dir=${BUILD_DIR:-build-deb}
    rm -rf "$package_dir/tracuu" "$package_dir"/tracuu_* "$package_dir"/tracuu-dbgsym_*
    mkdir -p "$package_dir/tracuu"
    tar --exclude-vcs --exclude='./build*' --exclude="./$package_dir" --exclude=./.cache -cf - . |
        tar -C "$package_dir/tracuu" -xf -
    (cd "$package_dir/tracuu" && dpkg-buildpackage -us -uc -b -J"$(nproc)")
    deb=$(realpath "$package_dir"/tracuu_*.deb)
    lintian --pedantic --fail-on error,warning "$deb"
    echo "The package: $deb"
    ;;
fuzz)
    install_missing "${build_packages[@]}" "${fuzz_packages[@]}"
    build_dir=${BUILD_DIR:-build-fuzz}
    configure_and_build -DBUILD_TESTING=OFF -DTRACUU_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
    tests/fuzz/run.sh "$build_dir" "${2:-60}"
    ;;
soak)
    install_missing "${build_packages[@]}" "${soak_packages[@]}"
    configure_and_build -DBUILD_TESTING=OFF
    bench/soak.sh "$build_dir"
    ;;
test-on)
    [ -n "${2:-}" ] || { echo "usage: $0 test-on bookworm|trixie|sid [COMMAND]" >&2; exit 2; }
    install_missing debootstrap
    exec tools/test_on.sh "$2" "$build_dir/chroots" "${3:-test}"
    ;;
*)
    echo "usage: $0 run|test|maps|bench|sanitize|package|fuzz [SECONDS]|soak|test-on SUITE [COMMAND]" >&2
    exit 2
    ;;
esac
