#!/usr/bin/env bash
# Sets up what is missing, builds Formsift and runs every test.
#   ./test.sh            everything, as CI runs it
#   ./test.sh --linux    the Linux build and its tests only, without the Windows build and Wine
# The tests get a temporary folder of their own (TMPDIR), removed at the end however the run
# ends; the end says how many tests each ctest run skipped, and why.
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

temporary=$(mktemp -d "${TMPDIR:-/tmp}/formsift-tests.XXXXXX")
ctest_runs=()
finish() {
  local status=$?
  [ ${#ctest_runs[@]} -eq 0 ] || scripts/skipped-tests.sh "${ctest_runs[@]}" || true
  rm -rf "$temporary"
  exit "$status"
}
trap finish EXIT
export TMPDIR=$temporary

# ctest in the build folder $1 with the further arguments; its results are kept for the end.
run_ctest() {
  local dir=$1 results
  shift
  results=$PWD/$dir/ctest-results.xml
  rm -f "$results"
  ctest_runs+=("$dir=$results")
  ctest --test-dir "$dir" --output-junit "$results" "$@"
}

# The reader and its tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
BUILD_TARGET=document_tests scripts/build.sh asan
run_ctest build-asan -L reader --output-on-failure -j "$(nproc)"

scripts/build.sh release
run_ctest build --output-on-failure -j "$(nproc)" --timeout 600
# The Debian package of that build: its fields, its files, lintian, and its formsift-cli at work.
scripts/check-deb.sh build

[ "$linux_only" = yes ] && exit 0

# The Windows programs, cross-built, and their tests under Wine beside the Linux build.
scripts/build-windows.sh
tests/windows/run-wine-tests.sh build-windows build/cli/formsift-cli
