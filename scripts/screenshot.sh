#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Vintrel in a virtual X display and saves a screenshot of one page.
#   scripts/screenshot.sh [menu|allgemeines|quelltext|debug] [out.png] [-- commands]
# Anything after "--" is run with DISPLAY set before the picture is taken (xdotool clicks, say). With
# VINTREL_PROJECT set, the window opens that project; VINTREL_GENERATE=1 clicks "Quelltext erstellen" first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page=${1:-quelltext}
out=${2:-$root/build/screenshot-$page.png}
shift $(( $# >= 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift

source "$root/scripts/lib/install-packages.sh"
install_packages xvfb imagemagick xdotool
"$root/scripts/deps.sh"
"$root/scripts/build.sh" >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 640x600x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
# A state folder of its own, so that no recovery copy of another window's run is offered over the page.
state=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$state"' EXIT
export XDG_STATE_HOME=$state/state XDG_CONFIG_HOME=$state/config XDG_CACHE_HOME=$state/cache
"${VINTREL_BUILD_DIR:-$root/build}/src/gui/vintrel" /debug ${VINTREL_PROJECT:+"$VINTREL_PROJECT"} >/dev/null 2>&1 &
app=$!
sleep 2

# The window is centred; its tabs sit just below the main tool bar.
eval "$(xdotool search --sync --onlyvisible --name 'Vintrel$' getwindowgeometry --shell | grep -E '^(X|Y)=')"
case "$page" in
    menu) tab=25 ;; allgemeines) tab=83 ;; quelltext) tab=170 ;; debug) tab=232 ;;
    *) echo "unknown page: $page" >&2; exit 2 ;;
esac
xdotool mousemove $((X + tab)) $((Y + 36)) click 1
sleep 0.5
if [ "${VINTREL_GENERATE:-}" = 1 ]; then
    # "Quelltext erstellen", the first button of the page's tool bar.
    xdotool mousemove $((X + 14)) $((Y + 58)) click 1
    sleep 1
fi
[ $# -gt 0 ] && { "$@"; sleep 0.5; }
mkdir -p "$(dirname "$out")"
import -window root -crop 445x527+"$X"+"$Y" +repage "$out"
echo "$out"
