#!/usr/bin/env bash
# Sets up what the build needs on Debian, builds, and runs the game or the tests.
#   ./ironvale.sh run [GAME OPTIONS]   build and start the game
#   ./ironvale.sh test                 build with the sanitizers and run every test
#   ./ironvale.sh bench [FILTER]       build optimised and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ make cmake ninja-build pkg-config libglm-dev nlohmann-json3-dev libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libssl-dev
          libsdl2-dev libsdl2-ttf-dev zlib1g-dev fonts-wqy-microhei fonts-noto-color-emoji libgl1-mesa-dri libegl1
          libegl-mesa0 libtweeny-dev)

missing_packages() {
    local p missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

install_deps() {
    local missing
    missing=$(missing_packages)
    [ -z "$missing" ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: $missing"
    "${sudo[@]}" apt-get update -q
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
    run)
        # stdout is the game's alone (a script's JSON lines): setting up and building report on stderr.
        {
            install_deps
            cmake --preset release >/dev/null
            cmake --build --preset release
        } >&2
        exec ./build/release/app/ironvale "$@"
        ;;
    test)
        install_deps
        cmake --preset test >/dev/null
        cmake --build --preset test
        ctest --preset test
        ;;
    bench)
        install_deps
        cmake --preset bench >/dev/null
        cmake --build --preset bench
        ./build/bench/bench/ironvale_bench ${1:+--benchmark_filter="$1"}
        ;;
    *)
        echo "usage: $0 run [options] | test | bench [filter]" >&2
        exit 2
        ;;
esac
