#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Vintrel and starts it; arguments are passed to the program (e.g. /debug).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "${VINTREL_BUILD_DIR:-$root/build}/src/gui/vintrel" "$@"
