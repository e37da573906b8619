#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, but only those missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
    libbenchmark-dev python3
    fonts-liberation2 fontconfig qt6-translations-l10n
    librsvg2-bin dpkg-dev file clang-format
    desktop-file-utils appstream shared-mime-info xdg-utils man-db bsdextrautils
    # Families that several foundries provide, so the window tests meet them in the font database.
    fonts-urw-base35
)
if [ "${1:-}" = "--with-browser" ]; then
    # Java runs the Nu HTML checker over the accessible pages.
    packages+=(chromium default-jre-headless)
    # A Node.js installed from elsewhere brings its own npm, which Debian's npm package would conflict with.
    command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
