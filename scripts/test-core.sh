#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds without the window (the core, the window's model, vintrel-gen and their tests) into build-core/ (or
# $VINTREL_CORE_DIR) and runs those tests: what a machine without a display or without Qt Widgets builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VINTREL_CORE_DIR:-$root/build-core}
"$root/scripts/deps.sh"
VINTREL_BUILD_DIR=$build "$root/scripts/build.sh" -DVINTREL_WERROR=ON -DVINTREL_BUILD_GUI=OFF -DVINTREL_BUILD_TESTS=ON
# The browser tests run in the full build.
ctest --test-dir "$build" --output-on-failure --timeout 600 -E '^e2e_' "$@"
