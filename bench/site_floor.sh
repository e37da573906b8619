#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vintrel-gen --into against the disk's floor: for sites of growing size, the first run (every page gets its menu)
# beside the least a safe rewrite of those pages costs, the second run (nothing changes) beside just reading every
# page, and the peak memory of both. The floors are build-bench/bench/site_floor; the sites and projects are made
# by bench/make_site.py. Builds nothing.
#
# Usage: bench/site_floor.sh [-r RUNS] [-d DIR] [-n "PAGES..."] [-f FOLDERS] [-i ITEMS] [-s KIB] [-k]
#                            [VINTREL_GEN [SITE_FLOOR]]
#   VINTREL_GEN  the binary to measure (default build-bench/src/cli/vintrel-gen)
#   SITE_FLOOR   the floor program (default build-bench/bench/site_floor)
#   -r RUNS      runs per size (default 5); the table shows min and median
#   -d DIR       folder for the sites (default $TMPDIR or /tmp); its disk is the one measured
#   -n PAGES     the sizes, pages per site (default "1000 10000"); memory growth is the last against the first
#   -f FOLDERS   folders per site, two levels deep (default 200)
#   -i ITEMS     menu items, a top-level item and nine sub-items to a block (default 300)
#   -s KIB       size of a page before the first run, KiB (default 20)
#   -k           keep the sites (the folder is printed)
set -euo pipefail

usage() { awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; }

root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
parent=${TMPDIR:-/tmp}
sizes="1000 10000"
folders=200
items=300
kib=20
keep=0
while getopts "r:d:n:f:i:s:kh" opt; do
    case $opt in
    r) runs=$OPTARG ;;
    d) parent=$OPTARG ;;
    n) sizes=$OPTARG ;;
    f) folders=$OPTARG ;;
    i) items=$OPTARG ;;
    s) kib=$OPTARG ;;
    k) keep=1 ;;
    *)
        usage
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))
gen=$(realpath -m "${1:-$root/build-bench/src/cli/vintrel-gen}")
floor=$(realpath -m "${2:-$root/build-bench/bench/site_floor}")
for binary in "$gen" "$floor"; do
    if [ ! -x "$binary" ]; then
        echo "site_floor: no $binary; build it first, e.g." >&2
        echo "  VINTREL_BUILD_DIR=build-bench VINTREL_BUILD_TYPE=Release ./scripts/build.sh -DVINTREL_BUILD_BENCH=ON" >&2
        exit 2
    fi
done

work=$(mktemp -d "$parent/site_floor.XXXXXX")
if [ "$keep" = 1 ]; then
    echo "Sites in $work" >&2
else
    trap 'rm -rf "$work"' EXIT
fi
: >"$work/sizes.tsv"
: >"$work/runs.tsv"
# Peak memory from GNU time: a process's peak counts what it held before its exec, and time is far smaller
# than python3.
if [ ! -x /usr/bin/time ]; then
    echo "site_floor: no /usr/bin/time (Debian package \"time\")" >&2
    exit 2
fi
measure() {
    python3 "$root/bench/measure.py" run --out "$work/out.txt" /usr/bin/time -f %M -o "$work/peak.txt" "$@"
}

# The site at $dir/site as a fresh copy of $1; synced, so that no run pays for the copy's write-back.
fresh() {
    rm -rf "$dir/site"
    cp -a "$1" "$dir/site"
    sync
}

# Runs and records one measured command; $3 is the number of report lines that must end in $4.
record() {
    local kind=$1 run=$2 lines=$3 ending=$4
    shift 4
    sync
    local wall cpu peak status
    read -r wall cpu _ status < <(measure "$@")
    peak=$(tail -n 1 "$work/peak.txt")
    if [ "$status" != 0 ]; then
        echo "site_floor: $kind failed (exit $status): $*" >&2
        exit 1
    fi
    if [ -n "$ending" ] && [ "$(grep -c -- "$ending\$" "$work/out.txt" || true)" != "$lines" ]; then
        echo "site_floor: $kind did not report $lines pages as '$ending'; its report is in $work/out.txt" >&2
        trap - EXIT
        exit 1
    fi
    echo "$pages $kind $run $wall $cpu $peak" >>"$work/runs.tsv"
}

page_bytes() {
    find "$1" -type f \( -name '*.htm' -o -name '*.html' \) -printf '%s\n' | awk '{ s += $1 } END { print s }'
}

for pages in $sizes; do
    dir=$work/p$pages
    project=$dir/project/menu.vtf
    # The project's links lead from the folder its settings name: the one the measured copies are in.
    python3 "$root/bench/make_site.py" "$dir/pristine" "$project" --pages "$pages" --folders "$folders" \
        --items "$items" --page-kib "$kib" --root "$dir/site"
    # The site as the first run leaves it, made by a run that is not counted: the write floor rewrites these
    # bytes, the same that the first run writes.
    fresh "$dir/pristine"
    "$gen" --into "$dir/site" "$project" >/dev/null
    rm -rf "$dir/updated"
    mv "$dir/site" "$dir/updated"
    echo "$pages $folders $items $(page_bytes "$dir/pristine") $(page_bytes "$dir/updated")" >>"$work/sizes.tsv"
    echo "$pages pages: $runs run(s)" >&2

    for ((run = 1; run <= runs; run++)); do
        fresh "$dir/pristine"
        record first "$run" "$pages" ': geändert' "$gen" --into "$dir/site" "$project"
        # In turn, so that neither side always runs right after the other's writes.
        if ((run % 2)); then
            record second "$run" "$pages" ': unverändert' "$gen" --into "$dir/site" "$project"
            record read-floor "$run" 0 '' "$floor" read "$dir/site"
        else
            record read-floor "$run" 0 '' "$floor" read "$dir/site"
            record second "$run" "$pages" ': unverändert' "$gen" --into "$dir/site" "$project"
        fi
        fresh "$dir/updated"
        record write-floor "$run" 0 '' "$floor" write "$dir/site"
    done
    [ "$keep" = 1 ] || rm -rf "$dir"
done

echo
echo "vintrel-gen: $gen"
python3 "$root/bench/measure.py" site-table "$work"
