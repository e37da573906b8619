#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang into build-fuzz/ (or $VINTREL_FUZZ_DIR) and runs each for a
# bounded time, one after the other: ./scripts/fuzz.sh [seconds per target, default 60] [target...]
# Findings (crash-*, leak-*, timeout-*) land in the build dir's artifacts/ and stop the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VINTREL_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-60}
if [ $# -gt 0 ]; then shift; fi

source "$root/scripts/lib/install-packages.sh"
install_packages clang libclang-rt-14-dev
"$root/scripts/deps.sh"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTREL_FUZZ=ON \
    -DVINTREL_BUILD_GUI=OFF -DVINTREL_BUILD_TESTS=OFF -DVINTREL_BUILD_BENCH=OFF -DVINTREL_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$root"/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    echo "== $target for ${seconds}s"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "${dict[@]}" -artifact_prefix="$build/artifacts/$target-" "$corpus" "$root/fuzz/seeds/$target"
done
