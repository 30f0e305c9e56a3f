#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Formsift need,
# only those that are missing, so that it is quick on a machine that has them all.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qtbase5-dev qtbase5-dev-tools qttranslations5-l10n
  libzip-dev libpugixml-dev libxlsxwriter-dev libgmime-3.0-dev
  libgtest-dev googletest
  libreoffice-writer-nogui libreoffice-calc-nogui
  xvfb xauth fonts-noto-cjk
  procps
  dpkg-dev lintian desktop-file-utils
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Formsift needs these Debian packages: ${missing[*]}" >&2
  echo "Run this script as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
# apt-get runs dpkg, which needs ldconfig and start-stop-daemon from the sbin folders that a
# minimal PATH (env -i, su without -) leaves out, and debconf's perl a locale that exists.
export PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin LC_ALL=C.UTF-8
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
