#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Yorel need,
# and only those that are missing. Runs as root, or through sudo otherwise.
# With --fuzz it also installs clang and its fuzzer runtime (for `make fuzz`).
# libclang1 gives the library the draw-order check of the tests parses the
# sources with (tools/draw_order/draw_order.py).
# python3 runs the include layer check (tools/check-layers).
# libtcod-dev is the yardstick of the line-of-sight and travel pathfinder
# benchmarks only; the game never links it.
set -eu

packages=(
    cmake g++ make pkg-config
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libsdl1.2-dev libsdl-image1.2-dev
    liblua5.1-0-dev
    libsqlite3-dev
    libpcre3-dev
    libfreetype-dev
    libpng-dev
    libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
    libx11-dev xvfb xauth xdotool imagemagick
    ttf-bitstream-vera
    libtcod-dev
    libclang1
    python3
)
if [ "${1:-}" = "--fuzz" ]; then
    # clang with libFuzzer and the sanitizer runtimes (compiler-rt).
    packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
