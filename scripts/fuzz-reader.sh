#!/usr/bin/env bash
# Builds the document reader's libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs them one after the other.
#   scripts/fuzz-reader.sh [SECONDS_EACH] [body|package ...]
# Findings land in build-fuzz/fuzz/artifacts/; the grown corpora stay in build-fuzz/fuzz/
# for the next run. Seeds are the real-world documents in ../shared/corpus/docx.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(body package)

build=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMSIFT_FUZZ=ON \
  > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzzer}"

work=$build/fuzz
seeds=$work/seeds
mkdir -p "$work/artifacts"
if [ ! -d "$seeds" ]; then
  mkdir -p "$seeds/package" "$seeds/body"
  /usr/bin/python3 - "$root/../shared/corpus/docx" "$seeds" <<'PY'
import os, sys, zipfile
source, seeds = sys.argv[1], sys.argv[2]
for name in sorted(os.listdir(source)):
    path = os.path.join(source, name)
    if not name.endswith('.docx') or os.path.getsize(path) > 200_000:
        continue
    data = open(path, 'rb').read()
    open(os.path.join(seeds, 'package', name), 'wb').write(data)
    try:
        part = zipfile.ZipFile(path).read('word/document.xml')
    except Exception:
        continue
    if len(part) <= 64_000:
        open(os.path.join(seeds, 'body', name + '.xml'), 'wb').write(part)
PY
fi

for target in "${targets[@]}"; do
  case $target in
    body) options=(-max_len=65536 -dict="$root/tests/fuzz/wordml.dict") ;;
    package) options=(-max_len=200000) ;;
    *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
  esac
  mkdir -p "$work/$target-corpus"
  echo "== ${target}_fuzzer for ${seconds}s"
  "$build/tests/fuzz/${target}_fuzzer" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/$target-" -print_final_stats=1 \
    "$work/$target-corpus" "$seeds/$target"
done
