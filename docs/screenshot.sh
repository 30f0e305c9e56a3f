#!/usr/bin/env bash
# Takes docs/window.png: the window as it opens, 540 x 630, on a virtual display.
# Needs xvfb, fonts-noto-cjk and ImageMagick's import; run it after ./run.sh or ./test.sh has built.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/app/formsift & window=$!
  sleep 3
  import -window Formsift docs/window.png
  kill "$window"
'
