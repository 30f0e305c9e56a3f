#!/usr/bin/env bash
# Sets up what is missing, builds Formsift and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

# The reader and its tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
BUILD_TARGET=document_tests scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DFORMSIFT_SANITIZE=ON
ctest --test-dir build-asan -L reader --output-on-failure -j "$(nproc)"

scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600

# The Windows programs, cross-built, and their tests under Wine beside the Linux build.
scripts/build-windows.sh
tests/windows/run-wine-tests.sh build-windows build/cli/formsift-cli
