#!/usr/bin/env bash
# Sets up what is missing, builds Formsift and opens its window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Formsift is built, but there is no display to open its window on." >&2
  echo "Start it from a desktop session, or under a virtual display: xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec build/app/formsift
