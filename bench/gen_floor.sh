#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vintrel-gen against the machine's I/O floor: for projects of growing size, the generator's wall time, CPU
# time and peak memory beside the time it takes to just read the project's bytes and write the page's bytes,
# measured in the same run, in the same folder. Builds nothing.
#
# Usage: bench/gen_floor.sh [-r RUNS] [-d DIR] [-c "CASES"] [-k] [VINTREL_GEN]
#   VINTREL_GEN  the binary to measure (default build-bench/src/cli/vintrel-gen)
#   -r RUNS      runs per case, the table shows medians (default 5)
#   -d DIR       folder for the projects and pages (default $TMPDIR or /tmp); its disk is the one measured
#   -c CASES     any of: 1k 100k 1m outline-10m settings-50mb (default all)
#   -k           keep the projects (the folder is printed)
set -euo pipefail

usage() { awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; }

root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
parent=${TMPDIR:-/tmp}
cases="1k 100k 1m outline-10m settings-50mb"
keep=0
while getopts "r:d:c:kh" opt; do
    case $opt in
    r) runs=$OPTARG ;;
    d) parent=$OPTARG ;;
    c) cases=$OPTARG ;;
    k) keep=1 ;;
    *)
        usage
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))
gen=$(realpath -m "${1:-$root/build-bench/src/cli/vintrel-gen}")
if [ ! -x "$gen" ]; then
    echo "gen_floor: no vintrel-gen at $gen; build it first, e.g." >&2
    echo "  VINTREL_BUILD_DIR=build-bench VINTREL_BUILD_TYPE=Release ./scripts/build.sh -DVINTREL_BUILD_BENCH=ON" >&2
    exit 2
fi

work=$(mktemp -d "$parent/gen_floor.XXXXXX")
if [ "$keep" = 1 ]; then
    echo "Projects in $work"
else
    trap 'rm -rf "$work"' EXIT
fi
results=$work/results.tsv
: >"$results"
measure() { python3 "$root/bench/measure.py" run "$@"; }

for case in $cases; do
    dir=$work/$case
    project=$dir/menu.vtf
    case $case in
    1k) python3 "$root/bench/make_project.py" items 1000 "$project" ;;
    100k) python3 "$root/bench/make_project.py" items 100000 "$project" ;;
    1m) python3 "$root/bench/make_project.py" items 1000000 "$project" ;;
    outline-10m) python3 "$root/bench/make_project.py" empty-outline 10000000 "$project" ;;
    settings-50mb) python3 "$root/bench/make_project.py" empty-settings 50000000 "$project" ;;
    *)
        echo "gen_floor: unknown case $case" >&2
        exit 2
        ;;
    esac
    files=("$dir/menu.vtf" "$dir/menu.vtr" "$dir/menu.vts")
    file_bytes=$(cat "${files[@]}" | wc -c)
    page=$dir/page.htm
    floor=$dir/floor.htm

    # A first run that is not counted: it brings the project into the page cache for both sides alike and
    # tells the page's size.
    "$gen" -o "$page" "$project"
    page_bytes=$(wc -c <"$page")
    echo "$case: $file_bytes bytes of project files, a page of $page_bytes bytes; $runs run(s)" >&2

    for ((run = 1; run <= runs; run++)); do
        rm -f "$page" "$floor"
        read -r gen_wall gen_cpu gen_peak gen_exit < <(measure "$gen" -o "$page" "$project")
        if [ "$gen_exit" != 0 ]; then
            echo "gen_floor: vintrel-gen failed on $case (exit $gen_exit)" >&2
            exit 1
        fi
        # shellcheck disable=SC2016 # the inner shell expands them
        read -r floor_wall floor_cpu _ _ < <(measure sh -c 'f=$1 n=$2; shift 2; cat "$@" >/dev/null && head -c "$n" /dev/zero >"$f"' \
            sh "$floor" "$page_bytes" "${files[@]}")
        read -r sync_wall _ _ _ < <(measure sync -d "$floor")
        echo "$case $file_bytes $page_bytes $gen_wall $gen_cpu $gen_peak $floor_wall $floor_cpu $sync_wall" >>"$results"
    done
    rm -f "$page" "$floor"
    [ "$keep" = 1 ] || rm -rf "$dir"
done

echo
echo "vintrel-gen: $gen"
python3 "$root/bench/measure.py" table "$results" "$runs"
