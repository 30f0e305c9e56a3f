#!/usr/bin/env bash
# Cross-builds Formsift for 64-bit Windows and packs it twice: Formsift-VERSION-windows-x64.zip, the
# portable copy, and Formsift-VERSION-setup-x64.exe, its installer (VERSION is the project's).
#   build-windows.sh [libraries|program|all]   (default: all)
# "libraries" fills the cache of cross-built libraries (Qt, libzip, pugixml, libxlsxwriter) in
# $FORMSIFT_WINDOWS_CACHE (default /var/cache/formsift-windows). Each library is built from its Debian
# source package and rebuilt only when its Debian version or build options change.
# "program" cross-builds formsift.exe and formsift-cli.exe into $FORMSIFT_WINDOWS_BUILD (default
# build-windows in the checkout) and packs the zip and the installer there.
set -euo pipefail
# makensis crashes on the installer's Chinese names under any locale that is not UTF-8 (none set,
# C, or one that is not generated), and dpkg-source and the other tools here read and write UTF-8
# too; C.UTF-8 is in every Debian and Ubuntu system. Nothing of Formsift runs here.
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${FORMSIFT_WINDOWS_CACHE:-/var/cache/formsift-windows}
build=${FORMSIFT_WINDOWS_BUILD:-$root/build-windows}
what=${1:-all}
jobs=$(nproc)
host=x86_64-w64-mingw32
prefix=$cache/prefix

install_tools() {
  local packages=(mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
                  wine wine64 zip unzip dpkg-dev cmake make pkg-config xvfb xauth python3 imagemagick x11-utils locales
                  qttranslations5-l10n nsis)
  local missing=() p
  # apt-get runs dpkg, which needs ldconfig and start-stop-daemon from the sbin folders that a
  # minimal PATH (env -i, su without -) leaves out.
  PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ! grep -rqs -e '^Types:.*deb-src' -e '^deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    [ "$(id -u)" -eq 0 ] || { echo "需要 root 权限来添加 deb-src 源" >&2; exit 1; }
    # The source packages come from the same archive the binary packages come from.
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        > /etc/apt/sources.list.d/formsift-deb-src.sources
    else
      sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > /etc/apt/sources.list.d/formsift-deb-src.list
    fi
    apt-get update -qq
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || { echo "需要安装这些软件包: ${missing[*]}" >&2; exit 1; }
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}

# Unpacks the Debian source of $1 into $cache/src and prints its folder.
fetch_source() {
  local pkg=$1 version dir
  version=$(source_version "$pkg")
  dir=$cache/src/$pkg-$version
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$cache/src/download-$pkg"
    mkdir -p "$cache/src/download-$pkg"
    (cd "$cache/src/download-$pkg" && apt-get source -qq "$pkg=$version" >&2)
    mv "$(find "$cache/src/download-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$dir"
    rm -rf "$cache/src/download-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# True when the library $1 is built with the key $2 (its Debian version and options).
cached() { [ -f "$cache/stamps/$1" ] && [ "$(cat "$cache/stamps/$1")" = "$2" ]; }
stamp() { mkdir -p "$cache/stamps"; printf '%s' "$2" > "$cache/stamps/$1"; }

qt_options=(-xplatform win32-g++ -device-option CROSS_COMPILE=$host- -release -opensource -confirm-license
            -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -qt-zlib -qt-pcre -qt-libpng
            -qt-libjpeg -qt-freetype -qt-harfbuzz -no-feature-tabletevent -no-feature-sql -no-feature-network
            -no-feature-testlib)
# Qt's mkspec calls the compilers by their plain names, which may be the win32-threads ones;
# these name the posix-threads compilers the program is built with, so that both share one
# C++ runtime.
posix_compilers() {
  local tools=$cache/posix-compilers tool
  mkdir -p "$tools"
  for tool in gcc g++; do ln -sf "$(command -v "$host-$tool-posix")" "$tools/$host-$tool"; done
  echo "$tools"
}

build_qt() {
  local src key out
  src=$(fetch_source qtbase-opensource-src)
  key="$(source_version qtbase-opensource-src) ${qt_options[*]} posix $($host-g++-posix -dumpversion)"
  cached qt "$key" && return 0
  out=$cache/build/qt
  PATH=$(posix_compilers):$PATH
  # A build stopped halfway goes on where it stopped, unless its options have changed.
  if [ "$(cat "$out/.configured" 2>/dev/null)" != "$key" ]; then
    rm -rf "$out" "$prefix/qt"
    mkdir -p "$out"
    (cd "$out" && "$src/configure" -prefix "$prefix/qt" "${qt_options[@]}")
    printf '%s' "$key" > "$out/.configured"
  fi
  # An object the compiler was writing when an earlier build was stopped is left empty, and
  # make would take it for built: those are built again.
  find "$out" -name '*.o' -size 0 -delete
  # Only the modules and plugins Formsift ships are built, with the platform support
  # libraries the Windows platform plugin links.
  make -C "$out" -j "$jobs" sub-src-qmake_all
  make -C "$out/src" -j "$jobs" sub-corelib sub-gui sub-platformsupport sub-widgets sub-winmain
  make -C "$out/src" -j "$jobs" sub-plugins-qmake_all
  local plugin
  for plugin in platforms/windows styles/windowsvista imageformats/ico; do
    make -C "$out/src/plugins/$plugin" -j "$jobs"
  done
  make -C "$out/src" sub-corelib-install_subtargets sub-gui-install_subtargets sub-widgets-install_subtargets \
    sub-winmain-install_subtargets \
    sub-moc-install_subtargets sub-rcc-install_subtargets sub-uic-install_subtargets
  for plugin in platforms/windows styles/windowsvista imageformats/ico; do
    make -C "$out/src/plugins/$plugin" install
  done
  stamp qt "$key"
}

# CMake's Qt package names the host's qmake and the target's mkspec folder; both are copied
# from the build, each time, since Qt's install targets for them span the whole source.
install_qt_host_files() {
  local src out=$cache/build/qt
  src=$(fetch_source qtbase-opensource-src)
  cp "$out/bin/qmake" "$prefix/qt/bin/"
  cp -r "$src/mkspecs" "$prefix/qt/"
  cp -r "$out/mkspecs/." "$prefix/qt/mkspecs/"
}

cmake_library() {
  local name=$1 pkg=$2; shift 2
  local src key out
  src=$(fetch_source "$pkg")
  key="$(source_version "$pkg") $* $($host-gcc-posix -dumpversion)"
  cached "$name" "$key" && return 0
  out=$cache/build/$name
  rm -rf "$out"
  cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix/$name" "$@"
  cmake --build "$out" -j "$jobs"
  cmake --install "$out"
  stamp "$name" "$key"
}

build_libraries() {
  install_tools
  mkdir -p "$cache"
  # One build of the cache at a time; a second run waits and then finds the libraries built.
  exec 9> "$cache/.lock"
  flock 9
  cmake_library pugixml pugixml -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
  cmake_library libzip libzip -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  cmake_library xlsxwriter libxlsxwriter -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    -DUSE_SYSTEM_MINIZIP=OFF -DUSE_STANDARD_TMPFILE=OFF
  build_qt
  install_qt_host_files
}

build_program() {
  FORMSIFT_WINDOWS_CACHE=$cache cmake --preset windows -B "$build" > "$build.configure.log" 2>&1 \
    || { cat "$build.configure.log"; exit 1; }
  cmake --build "$build" -j "$jobs" --target formsift formsift-cli \
    word-process-stand-in wait-for-word word-stand-in code-page icon-probe qt-texts-probe show-unsaved hold-file \
    run-command-line
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  [ -n "$version" ] || { echo "$build/CMakeCache.txt: 没有项目版本号" >&2; exit 1; }
  rm -f "$build"/Formsift-*-windows-x64.zip "$build"/Formsift-*-setup-x64.exe
  stage_program
  pack_zip "$build/Formsift-$version-windows-x64.zip" "$build" Formsift
  echo "$build/Formsift-$version-windows-x64.zip"
  pack_installer "$version" "$build/Formsift-$version-setup-x64.exe"
  echo "$build/Formsift-$version-setup-x64.exe"
}

# $build/Formsift: the programs with everything they load, in one folder, as both packages hold it.
stage_program() {
  local qt=$prefix/qt stage=$build/Formsift runtime translations=/usr/share/qt5/translations
  rm -rf "$stage"
  mkdir -p "$stage/platforms" "$stage/styles" "$stage/imageformats" "$stage/translations"
  cp "$build/app/formsift.exe" "$build/cli/formsift-cli.exe" "$stage/"
  cp "$qt/bin/Qt5Core.dll" "$qt/bin/Qt5Gui.dll" "$qt/bin/Qt5Widgets.dll" "$stage/"
  cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
  cp "$qt/plugins/imageformats/qico.dll" "$stage/imageformats/"
  # Qt's own dialog texts in Chinese; the .qm files are the same on every system.
  [ -f "$translations/qtbase_zh_CN.qm" ] || { echo "需要安装软件包 qttranslations5-l10n (Qt 的中文翻译)" >&2; exit 1; }
  cp "$translations/qtbase_zh_CN.qm" "$translations/qtbase_zh_TW.qm" "$stage/translations/"
  for runtime in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll zlib1.dll; do
    cp "$($host-g++-posix -print-file-name="$runtime")" "$stage/"
  done
  # The shipped programs and libraries carry no debug information nor symbol tables.
  find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec "$host-strip" --strip-all {} +
  cp "$root/packaging/windows/Trans.ico" "$stage/"
  # Notepad and every other Windows editor read the text as UTF-8 by its BOM, with CRLF lines.
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$root/packaging/windows/README.txt"; } > "$stage/说明.txt"
}

# Packs the folder $3 of $2 into the zip $1. Entries whose names are not ASCII carry the flag
# that their names are UTF-8 (Python's zipfile sets it), so that Windows' own unzipper shows
# 说明.txt rather than reading the name in the ANSI code page.
pack_zip() {
  python3 - "$@" <<'PY'
import os, sys, zipfile
archive, base, folder = sys.argv[1:4]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for parent, folders, files in os.walk(os.path.join(base, folder)):
        folders.sort()
        for name in [parent] + [os.path.join(parent, f) for f in sorted(files)]:
            z.write(name, os.path.relpath(name, base))
PY
}

# The installer $2 of version $1 (packaging/windows/formsift.nsi), which installs the staged folder's
# files and removes them by the names listed here; makensis fails on any warning.
pack_installer() {
  command -v makensis > /dev/null || { echo "需要安装软件包 nsis (makensis)" >&2; exit 1; }
  python3 "$root/packaging/windows/installer-files.py" "$build/Formsift" "$build/installer-files.nsh"
  makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$1" -DFILES="$build/installer-files.nsh" -DOUTFILE="$2" \
    "$root/packaging/windows/formsift.nsi"
}

case $what in
  libraries) build_libraries ;;
  program) build_program ;;
  all) build_libraries; build_program ;;
  *) echo "用法: $0 [libraries|program|all]" >&2; exit 2 ;;
esac
