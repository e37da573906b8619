#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Differential run of two vintrel-gen binaries over seeded random projects: both must give the same page bytes,
# exit codes, standard output and error messages. Exits 1 on any difference.
#
# Usage: bench/gen_diff.sh [-s SEED] [-k] OLD_GEN NEW_GEN [COUNT]
#   COUNT    random projects (default 300), seeds SEED .. SEED+COUNT-1
#   -s SEED  first seed (default 1); a project is remade with: bench/make_project.py random SEED DIR
#   -k       keep the projects and the outputs of the first differences (the folder is printed)
# Each project is run three ways: -o FILE, -o - (standard output), and without -o in an empty folder, where
# the page goes to the output file the settings name.
set -euo pipefail

usage() { awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; }

root=$(cd "$(dirname "$0")/.." && pwd)
seed=1
keep=0
while getopts "s:kh" opt; do
    case $opt in
    s) seed=$OPTARG ;;
    k) keep=1 ;;
    *)
        usage
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
    usage >&2
    exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
count=${3:-300}
for binary in "$old" "$new"; do
    [ -x "$binary" ] || {
        echo "gen_diff: $binary is not an executable" >&2
        exit 2
    }
done
# Messages carry paths and German text: the same locale for both sides.
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/gen_diff.XXXXXX")
if [ "$keep" = 1 ]; then
    echo "Projects and outputs in $work"
else
    trap 'rm -rf "$work"' EXIT
fi
python3 "$root/bench/make_project.py" random "$seed" "$work/projects" --count "$count"

# Runs one binary in one mode; everything it leaves behind goes to the folder $3.
run_one() {
    local binary=$1 mode=$2 result=$3 project=$4
    rm -rf "$work/run" "$result"
    mkdir -p "$work/run" "$result"
    local code=0
    case $mode in
    file) "$binary" -o "$work/run/seite.htm" "$project" >"$result/stdout" 2>"$result/stderr" || code=$? ;;
    stdout) "$binary" -o - "$project" >"$result/stdout" 2>"$result/stderr" || code=$? ;;
    # The settings' output file is relative to the current folder, which starts empty.
    default) (cd "$work/run" && "$binary" "$project" >"$result/stdout" 2>"$result/stderr") || code=$? ;;
    esac
    echo "$code" >"$result/exit"
    # Whatever the run wrote into its folder, names and bytes.
    (cd "$work/run" && find . -type f | LC_ALL=C sort | while read -r f; do
        printf '%s\n' "$f"
        cat "$f"
    done) >"$result/files"
}

runs=0
differences=0
declare -A exits=()
for ((s = seed; s < seed + count; s++)); do
    project=$(cat "$work/projects/p$s/project")
    for mode in file stdout default; do
        run_one "$old" "$mode" "$work/old" "$project"
        run_one "$new" "$mode" "$work/new" "$project"
        runs=$((runs + 1))
        code=$(cat "$work/old/exit")
        exits[$mode:$code]=$((${exits[$mode:$code]:-0} + 1))
        different=()
        for part in exit stdout stderr files; do
            cmp -s "$work/old/$part" "$work/new/$part" || different+=("$part")
        done
        if [ ${#different[@]} -gt 0 ]; then
            differences=$((differences + 1))
            echo "DIFFERENT seed $s mode $mode: ${different[*]} (exit old $code, new $(cat "$work/new/exit"))"
            if [ "$keep" = 1 ] && [ "$differences" -le 10 ]; then
                cp -r "$work/old" "$work/diff-$s-$mode-old"
                cp -r "$work/new" "$work/diff-$s-$mode-new"
            fi
        fi
        if [ "$mode" = stdout ] && [ "$code" != 0 ]; then
            # The kind of message, without its file names and texts.
            head -n 1 "$work/old/stderr" | sed -E "s/^'.*' ist/'X' ist/; s/Datei .* kann/Datei X kann/;
                s/nach .* kann/nach X kann/; s/ \\(.*//" >>"$work/messages"
        fi
    done
done

echo "gen_diff: $count projects (seeds $seed..$((seed + count - 1))), $runs runs of each binary"
echo "  old: $old"
echo "  new: $new"
printf 'Exit codes of the old binary by mode:'
for key in $(printf '%s\n' "${!exits[@]}" | sort); do
    printf ' %s=%s' "$key" "${exits[$key]}"
done
echo
if [ -s "$work/messages" ]; then
    echo "Errors met (-o - runs, start of message):"
    sort "$work/messages" | uniq -c | sort -rn | head -n 12
fi
if [ "$differences" -gt 0 ]; then
    echo "FAILED: $differences of $runs runs differ"
    exit 1
fi
echo "OK: no differences"
