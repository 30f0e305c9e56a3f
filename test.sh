#!/usr/bin/env bash
# Sets up what is missing, builds Formsift and runs every test.
#   ./test.sh            everything, as CI runs it
#   ./test.sh --linux    the Linux build and its tests only, without the Windows build and Wine
set -euo pipefail
cd "$(dirname "$0")"
linux_only=no
case "${1:-}" in
  "") ;;
  --linux) linux_only=yes ;;
  *) echo "usage: ./test.sh [--linux]" >&2; exit 2 ;;
esac
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

# The reader and its tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
BUILD_TARGET=document_tests scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DFORMSIFT_SANITIZE=ON
ctest --test-dir build-asan -L reader --output-on-failure -j "$(nproc)"

scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
# The Debian package of that build: its fields, its files, lintian, and its formsift-cli at work.
scripts/check-deb.sh build

[ "$linux_only" = yes ] && exit 0

# The Windows programs, cross-built, and their tests under Wine beside the Linux build.
scripts/build-windows.sh
tests/windows/run-wine-tests.sh build-windows build/cli/formsift-cli
