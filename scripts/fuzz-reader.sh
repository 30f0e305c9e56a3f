#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs them one after the other: the document reader's (body, package) and the
# check that tells a Word document under a .doc name (doc).
#   scripts/fuzz-reader.sh [SECONDS_EACH] [body|package|doc ...]
# FUZZ_TIMEOUT (seconds, default 10) is how long one input may run before it counts as a
# finding; raise it on a loaded machine.
# Findings land in build-fuzz/fuzz/artifacts/; the grown corpora stay in build-fuzz/fuzz/
# for the next run. Seeds are the real-world documents in ../shared/corpus/docx and
# ../shared/corpus/doc.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(body package doc)

corpus=$root/../shared/corpus
if [ ! -d "$corpus/docx" ] || [ ! -d "$corpus/doc" ]; then
  echo "The seeds come from the shared corpus, which is missing: expected $corpus/docx and $corpus/doc" >&2
  echo "(the real-world documents shared with the project, beside the checkout)." >&2
  exit 2
fi
if ! command -v clang++ > /dev/null; then
  echo "The fuzzers need clang (Debian packages clang and libclang-rt-14-dev)." >&2
  exit 2
fi

build=$root/build-fuzz
(cd "$root" && cmake --preset fuzz) > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzzer}"

work=$build/fuzz
seeds=$work/seeds
mkdir -p "$work/artifacts"
if [ ! -d "$seeds/doc" ]; then
  mkdir -p "$seeds/doc"
  find "$corpus/doc" -name '*.doc' -size -200k -exec cp {} "$seeds/doc/" \;
  find "$corpus/docx" -name '*.docx' -size -20k | head -n 5 | xargs -r -I{} cp {} "$seeds/doc/"
  page='<html xmlns:w="urn:schemas-microsoft-com:office:word"><head><meta name=ProgId content=Word.Document></head><body><table><tr><td>x</td></tr></table></body></html>'
  printf '%s\r\n' "$page" > "$seeds/doc/page.htm"
  printf 'MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary="b"\r\n\r\n--b\r\nContent-Type: text/html\r\n\r\n%s\r\n--b--\r\n' \
    "${page//=/=3D}" > "$seeds/doc/page.mht"
fi
if [ ! -d "$seeds/package" ]; then
  mkdir -p "$seeds/package" "$seeds/body"
  /usr/bin/python3 - "$corpus/docx" "$seeds" <<'PY'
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
    doc) options=(-max_len=200000 -dict="$root/tests/fuzz/wordfile.dict") ;;
    *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
  esac
  mkdir -p "$work/$target-corpus"
  echo "== ${target}_fuzzer for ${seconds}s"
  "$build/tests/fuzz/${target}_fuzzer" "${options[@]}" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/$target-" -print_final_stats=1 \
    "$work/$target-corpus" "$seeds/$target"
done
