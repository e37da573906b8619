#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the program and the tests need, but only those missing.
set -euo pipefail
source "$(dirname "$0")/lib/install-packages.sh"

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
    # The two text areas are Scintilla editors; the German texts of their context menu come separately.
    libqscintilla2-qt6-dev libqscintilla2-qt6-l10n
    libbenchmark-dev python3
    fonts-liberation2 fontconfig qt6-translations-l10n
    librsvg2-bin dpkg-dev clang-format
    # The HTML5 parser that reads a page given to --import or to the window's "Menü aus HTML-Seite übernehmen".
    libgumbo-dev
    # What the install test (tests/install/check.sh) checks the installed files with.
    file desktop-file-utils appstream shared-mime-info xdg-utils man-db bsdextrautils
    # Families that several foundries provide, so the window tests meet them in the font database.
    fonts-urw-base35
    # A fixed-width family that the font configuration reports as proportional, as on many desktops.
    fonts-noto-mono
)
if [ "${1:-}" = "--with-browser" ]; then
    # Java runs the Nu HTML checker over the accessible pages.
    packages+=(chromium default-jre-headless)
    # A Node.js installed from elsewhere brings its own npm, which Debian's npm package would conflict with.
    command -v npm >/dev/null || packages+=(nodejs npm)
fi

install_packages "${packages[@]}"
