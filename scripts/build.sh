#!/usr/bin/env bash
# Configures (once) and builds into a build folder: build/ by default.
#   scripts/build.sh [BUILD_DIR] [extra cmake -D options...]
# TARMAQ_CMAKE_OPTIONS in the environment adds options to every build folder, and applies
# them again to one configured before (CI sets -DTARMAQ_WERROR=ON this way).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
read -r -a environment_options <<<"${TARMAQ_CMAKE_OPTIONS:-}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" "${environment_options[@]}" >/dev/null
elif [ ${#environment_options[@]} -gt 0 ]; then
  cmake -S . -B "$dir" "${environment_options[@]}" >/dev/null
fi
cmake --build "$dir" -j2
