#!/usr/bin/env bash
# Makes the Debian package of a Release build folder and checks it: check-deb.sh BUILD_DIR
# Its control fields, its exact file list, its desktop entry (desktop-file-validate), lintian
# without errors, and that the unpacked formsift-cli summarises the examples as the build's does.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)

fail() { echo "check-deb: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "$build/CMakeCache.txt names no project version"
arch=$(dpkg --print-architecture)
deb="$build/formsift_${version}_${arch}.deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; fail "cpack -G DEB failed"; }
[ -f "$deb" ] || fail "cpack made no $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = formsift ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
depends=$(field Depends)
for needed in libqt5widgets5 libqt5gui5 libqt5core5a libxlsxwriter libzip libpugixml libgmime-3.0 \
  "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei"; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[ "$(field Recommends)" = "libreoffice-writer-nogui | libreoffice-writer" ] \
  || fail "Recommends: $(field Recommends)"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$({
  printf '%s\n' ./usr/bin/formsift ./usr/bin/formsift-cli ./usr/share/applications/formsift.desktop \
    ./usr/share/doc/formsift/changelog.gz ./usr/share/doc/formsift/copyright
  for size in 16 24 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/formsift.png"
  done
} | sort)
[ "$files" = "$expected" ] || fail "the package's files differ from those expected:
$(diff <(echo "$expected") <(echo "$files") || true)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/formsift.desktop" \
  || fail "desktop-file-validate refuses formsift.desktop"
# lintian's perl wants a locale that exists, and lintian leaves its scratch files in TMPDIR.
LC_ALL=C.UTF-8 TMPDIR=$scratch lintian --tag-display-limit 0 "$deb" > "$scratch/lintian.txt" 2>&1 || true
cat "$scratch/lintian.txt"
! grep -q '^E:' "$scratch/lintian.txt" || fail "lintian reports errors"

[ "$("$scratch/root/usr/bin/formsift-cli" --version)" = "formsift-cli $version" ] \
  || fail "the packaged formsift-cli --version does not say $version"
summarise() {
  cp -r "$here/examples/forms" "$scratch/$2"
  set +e
  "$1" summary --template "$scratch/$2/模板.docx" "$scratch/$2" > /dev/null 2>&1
  echo $?
  set -e
}
built=$(summarise "$build/cli/formsift-cli" built)
packaged=$(summarise "$scratch/root/usr/bin/formsift-cli" packaged)
[ "$packaged" = "$built" ] || fail "the packaged formsift-cli exits with $packaged, the build's with $built"
[ -s "$scratch/packaged/result.xlsx" ] || fail "the packaged formsift-cli wrote no result.xlsx"
echo "check-deb: $deb ($(du -k "$deb" | cut -f1) KiB) is sound"
