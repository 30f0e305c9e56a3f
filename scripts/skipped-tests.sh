#!/usr/bin/env bash
# Says how many tests each ctest run skipped, and why: skipped-tests.sh NAME=RESULTS...
# RESULTS is the file ctest --output-junit wrote for the run called NAME. A test skips with
# GoogleTest's GTEST_SKIP, whose message is its reason; the reasons are listed with the number of
# tests that gave each.
set -euo pipefail
for run in "$@"; do
  name=${run%%=*}
  results=${run#*=}
  if [ ! -f "$results" ]; then
    echo "Skipped tests, $name: the run wrote no results ($results)"
    continue
  fi
  awk -v name="$name" '
    function unescape(text) {
      gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
      gsub(/&apos;/, "\047", text); gsub(/&amp;/, "\\&", text)
      return text
    }
    !cases && /^[ \t]*tests="[0-9]+"/ { gsub(/[^0-9]/, ""); tests = $0 }
    /<testcase / { cases = 1; skipped = ($0 ~ /status="notrun"/); reason = ""; in_reason = 0; next }
    skipped && /: Skipped$/ { in_reason = 1; next }
    skipped && in_reason && /^\[  SKIPPED \]/ { in_reason = 0; next }
    skipped && in_reason { reason = reason (reason == "" ? "" : " ") $0; next }
    skipped && /<\/testcase>/ {
      reasons[reason == "" ? "(no reason given)" : unescape(reason)]++
      total++
      skipped = 0
    }
    END {
      if (total == 0) { printf "Skipped tests, %s: none of %d\n", name, tests; exit }
      printf "Skipped tests, %s: %d of %d\n", name, total, tests
      fflush()
      for (reason in reasons) printf "  %4d  %s\n", reasons[reason], reason | "sort -k1,1nr -k2"
      close("sort -k1,1nr -k2")
    }
  ' "$results"
done
