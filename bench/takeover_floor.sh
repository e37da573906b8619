#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vintrel-gen --import FOLDER against its floor: for sites of growing size (made by bench/make_takeover_site.py),
# the import beside reading and parsing every page with the same HTML5 parser on every core (parse_floor), the
# import with --mark beside that floor plus the write floor of the site update (site_floor write), and the peak
# memory of each. Builds nothing.
#
# Usage: bench/takeover_floor.sh [-r RUNS] [-d DIR] [-n "PAGES..."] [-f FOLDERS] [-i ITEMS] [-s KIB] [BUILD_DIR]
#   BUILD_DIR    a Release build with -DVINTREL_BUILD_BENCH=ON (default build-bench)
#   -r RUNS      runs per size (default 3); the table shows the medians, the ratios taken run by run
#   -d DIR       folder for the sites (default $TMPDIR or /tmp)
#   -n PAGES     the sizes (default "1000 10000")
#   -f FOLDERS   folders per site (default 200)
#   -i ITEMS     menu items (default 300)
#   -s KIB       size of a page, menu included, KiB (default 20)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
parent=${TMPDIR:-/tmp}
sizes="1000 10000"
folders=200
items=300
kib=20
while getopts "r:d:n:f:i:s:h" opt; do
    case $opt in
    r) runs=$OPTARG ;;
    d) parent=$OPTARG ;;
    n) sizes=$OPTARG ;;
    f) folders=$OPTARG ;;
    i) items=$OPTARG ;;
    s) kib=$OPTARG ;;
    *)
        awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))
build=$(realpath -m "${1:-$root/build-bench}")
gen=$build/src/cli/vintrel-gen
parse=$build/bench/parse_floor
write=$build/bench/site_floor
for binary in "$gen" "$parse" "$write"; do
    [ -x "$binary" ] || { echo "takeover_floor: no $binary" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "takeover_floor: no /usr/bin/time (Debian package \"time\")" >&2; exit 2; }

work=$(mktemp -d "$parent/takeover_floor.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Wall seconds and peak KiB of one command, appended to $work/runs.tsv as "PAGES KIND WALL PEAK".
record() {
    local pages=$1 kind=$2
    shift 2
    sync
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f %M -o "$work/peak.txt" "$@" >"$work/out.txt" 2>"$work/err.txt" || {
        echo "takeover_floor: $kind failed: $*" >&2
        cat "$work/err.txt" >&2
        exit 1
    }
    end=$(date +%s.%N)
    echo "$pages $kind $(echo "$end - $start" | bc) $(tail -n 1 "$work/peak.txt")" >>"$work/runs.tsv"
}

fresh() {
    rm -rf "$work/site"
    cp -a "$1" "$work/site"
    sync
}

: >"$work/runs.tsv"
for pages in $sizes; do
    pristine=$work/pristine$pages
    python3 "$root/bench/make_takeover_site.py" "$pristine" --pages "$pages" --folders "$folders" --items "$items" \
        --page-kib "$kib"
    for ((run = 1; run <= runs; run++)); do
        fresh "$pristine"
        record "$pages" parse-floor "$parse" "$work/site"
        record "$pages" import "$gen" --import "$work/site" -o "$work/p.vtf" --force
        grep -q "Menü mit $items Punkten aus $pages von $pages Seiten" "$work/out.txt" || {
            echo "takeover_floor: the import did not take the whole menu:" >&2
            tail -n 1 "$work/out.txt" >&2
            exit 1
        }
        record "$pages" import-mark "$gen" --import "$work/site" -o "$work/p.vtf" --force --mark
        [ "$(grep -c ': markiert$' "$work/out.txt")" = "$pages" ] || { echo "takeover_floor: not all marked" >&2; exit 1; }
        fresh "$pristine"
        record "$pages" write-floor "$write" write "$work/site"
    done
    rm -rf "$pristine"
done

python3 - "$work/runs.tsv" <<'PY'
import collections, statistics, sys
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    pages, kind, wall, peak = line.split()
    runs[(int(pages), kind)].append((float(wall), int(peak)))
def med(pages, kind):
    rows = runs[(pages, kind)]
    return statistics.median(w for w, _ in rows), max(p for _, p in rows)
print(f"{'pages':>6} {'parse floor s':>13} {'import s':>9} {'ratio':>6} {'write floor s':>13} {'import --mark s':>15} "
      f"{'ratio':>6} {'peak import MiB':>15} {'peak --mark MiB':>15}")
# The ratios pair by pair: each run's import beside the floor measured just before it, so that a load that other
# programs put on the machine for a while weighs on both; the median of those.
def ratio(pages, kind, *floors):
    walls = lambda k: [w for w, _ in runs[(pages, k)]]
    return statistics.median(m / sum(f) for m, *f in zip(walls(kind), *(walls(k) for k in floors)))
for pages in sorted({p for p, _ in runs}):
    floor, _ = med(pages, "parse-floor")
    imp, peak = med(pages, "import")
    wfloor, _ = med(pages, "write-floor")
    mark, mpeak = med(pages, "import-mark")
    print(f"{pages:>6} {floor:>13.3f} {imp:>9.3f} {ratio(pages, 'import', 'parse-floor'):>6.2f} {wfloor:>13.3f} "
          f"{mark:>15.3f} {ratio(pages, 'import-mark', 'parse-floor', 'write-floor'):>6.2f} {peak / 1024:>15.1f} "
          f"{mpeak / 1024:>15.1f}")
PY
