#!/usr/bin/env bash
# Installs the Debian packages the project needs; installs only what is missing, so it is
# safe to run any number of times.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgl-dev
    poppler-utils  # pdftotext and pdftoppm read back the printed PDFs in the tests
                   # (Qt PrintSupport itself comes with qt6-base-dev)
    libgtest-dev libgmock-dev libbenchmark-dev
    gstreamer1.0-plugins-good
    mdbtools-dev
    libcups2-dev  # finished print jobs are handed to CUPS through libcups
    fonts-liberation2 xvfb xauth
    breeze-icon-theme libqt6svg6
    # Installing and packaging: `make deb` (CPack, dpkg-shlibdeps), the package test's
    # validators, and rsvg-convert for scripts/render-icons.sh
    dpkg-dev desktop-file-utils appstream librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
