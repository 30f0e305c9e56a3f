#!/usr/bin/env bash
# Sets up what is missing, builds Formsift in Release and opens its window.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

no_display() {
  echo "No display: $1, so the Formsift window cannot be opened here." >&2
  echo "Run ./run.sh in a terminal of a desktop session (or over ssh -X) to see the window." >&2
  echo "./test.sh builds Formsift and runs every test without a display." >&2
  exit 1
}
case "${QT_QPA_PLATFORM:-}" in
  offscreen* | minimal*) no_display "QT_QPA_PLATFORM=$QT_QPA_PLATFORM draws nowhere" ;;
esac
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  no_display "neither DISPLAY nor WAYLAND_DISPLAY is set"
fi
if [ -z "${WAYLAND_DISPLAY:-}" ] && [[ "$DISPLAY" =~ ^:([0-9]+) ]] && [ ! -S "/tmp/.X11-unix/X${BASH_REMATCH[1]}" ]; then
  no_display "DISPLAY is $DISPLAY, but no X server runs there"
fi

"$here/scripts/setup.sh"
BUILD_TARGET=formsift "$here/scripts/build.sh" release
# The window starts in the caller's working directory, where it looks for its icon "Trans.ico".
exec "$here/build/app/formsift"
