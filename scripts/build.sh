#!/usr/bin/env bash
# Configures (once) and builds everything into build/ and dist/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZENTA_BUILD_DIR:-$root/build}
# Configure every time: folders that gained a CMakeLists.txt are picked up.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)"
