#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" --with-browser
# The browser tests' packages, exactly as the lock file names them; without their install scripts, since vnu-jar's
# would download a Java of its own (the checker runs on Debian's) and the browser is Debian's Chromium.
(cd "$root/tests/e2e" && npm ci --silent --ignore-scripts)
"$root/scripts/build.sh" -DVINTREL_WERROR=ON -DVINTREL_BUILD_TESTS=ON -DVINTREL_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${VINTREL_BUILD_DIR:-$root/build}" --output-on-failure --timeout 600 "$@"
