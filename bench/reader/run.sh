#!/usr/bin/env bash
# Measures readTableRows on 2,000 generated filled-in forms against the floor (libzip
# inflate + pugixml parse + every row, cell and text, ../shared/bench/limit_probe_pugi.cpp)
# in the same run, alternating the two, and reports ms per document and the ratio.
#   bench/reader/run.sh [BUILD_DIR] [ROUNDS]
# The forms and the probe are kept in BUILD_DIR/bench-cache/ for the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-doc}
rounds=${2:-5}
anchors=$root/../shared/bench

BUILD_TARGET=reader_bench "$root/scripts/build.sh" release "$build" > /dev/null
cache=$build/bench-cache
forms=$cache/forms-2000
if [ ! -f "$forms/expected.json" ]; then
  echo "generating 2,000 forms in $forms"
  /usr/bin/python3 "$anchors/gen_forms.py" "$forms" 2000 > /dev/null
fi
probe=$cache/limit_probe_pugi
if [ ! -x "$probe" ] || [ "$anchors/limit_probe_pugi.cpp" -nt "$probe" ]; then
  g++ -O2 -std=c++17 -o "$probe" "$anchors/limit_probe_pugi.cpp" -lzip -lpugixml
fi

perDoc() { sed -n 's/.*= \([0-9.]*\) ms\/doc.*/\1/p'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
floors=()
readers=()
for round in $(seq "$rounds"); do
  # Alternate which goes first, so that neither always gets the quieter moment.
  if [ $((round % 2)) -eq 1 ]; then
    floor=$("$probe" cells "$forms/docs" | perDoc)
    reader=$("$build/bench/reader/reader_bench" "$forms/docs" | perDoc)
  else
    reader=$("$build/bench/reader/reader_bench" "$forms/docs" | perDoc)
    floor=$("$probe" cells "$forms/docs" | perDoc)
  fi
  floors+=("$floor")
  readers+=("$reader")
  echo "round $round: floor $floor ms/doc, readTableRows $reader ms/doc, ratio $(ratio "$reader" "$floor")"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
floor=$(median "${floors[@]}")
reader=$(median "${readers[@]}")
echo "median of $rounds rounds: floor $floor ms/doc, readTableRows $reader ms/doc, ratio $(ratio "$reader" "$floor")"
