#!/usr/bin/env bash
# Configures and builds with one of the presets of CMakePresets.json: build.sh PRESET [DIR]
# DIR, when given, is the build folder in place of the preset's; BUILD_TARGET, when set, builds
# that target only. What the configuration printed is kept in build-PRESET.configure.log.
set -euo pipefail
preset=$1
dir=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
log=$root/build-$preset.configure.log
(cd "$root" && cmake --preset "$preset" ${dir:+-B "$dir"}) > "$log" 2>&1 || { cat "$log"; exit 1; }
if [ -n "$dir" ]; then
  cmake --build "$dir" -j "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
else
  (cd "$root" && cmake --build --preset "$preset" -j "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"})
fi
