#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats the C++ files of src/, tests/, fuzz/ and bench/ in place with the root's .clang-format.
# With --check nothing is changed: every deviation is reported and the script fails if there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/install-packages.sh"

mode=(-i)
case "${1:-}" in
    --check) mode=(--dry-run --Werror) ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

install_packages clang-format
cd "$root"
mapfile -d '' files < <(find src tests fuzz bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
clang-format "${mode[@]}" -- "${files[@]}"
