#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary DESTDIR and checks that every file lies where the freedesktop
# specifications look for it and passes the tools that read it.
# Those tools come from scripts/deps.sh; the check installs no packages itself.
#   check.sh BUILD_DIR APP_ID MIME_TYPE "ICON_SIZES" WITH_GUI
set -euo pipefail
build=$1 id=$2 mime=$3 sizes=$4 gui=$5

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
# Any prefix will do; this one is no system's own, so nothing is found by accident.
prefix=/opt/vintrel-check
DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
top=$dest$prefix
share=$top/share

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_file() { [ -f "$top/$1" ] || fail "missing $prefix/$1"; }

expect_file bin/vintrel-gen
[ -x "$top/bin/vintrel-gen" ] || fail "vintrel-gen is not executable"
expect_file share/man/man1/vintrel-gen.1.gz
expect_file share/doc/vintrel/copyright
expect_file share/doc/vintrel/changelog.gz

# vintrel-gen's page says what its --help says, word for word.
help=$("$top/bin/vintrel-gen" --help)
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -E UTF-8 -l "$share/man/man1/vintrel-gen.1.gz" 2>"$dest/man.err" | col -b)
[ -s "$dest/man.err" ] && fail "man warns about vintrel-gen.1: $(cat "$dest/man.err")"
squeeze() { tr -s ' \t\n' ' '; }
body=$(printf '%s\n' "$help" | sed -n '2,/^$/p' | squeeze)
[[ "$(printf '%s' "$page" | squeeze)" == *"$body"* ]] || fail "the manual's description is not the help's: $body"
while IFS= read -r line; do
    [[ "$line" =~ ^\ +([^ ].*[^ ])\ \ +(.*)$ ]] || continue
    option=${BASH_REMATCH[1]} text=${BASH_REMATCH[2]}
    grep -qF -- "$option" <<<"$page" || fail "the manual lacks the option $option"
    grep -qF -- "$text" <<<"$page" || fail "the manual lacks the help's text: $text"
done <<<"$help"
synopsis=${help%%$'\n'*}
grep -qF -- "${synopsis#Aufruf: }" <<<"$page" || fail "the manual's synopsis is not ${synopsis#Aufruf: }"

if [ "$gui" = ON ]; then
    desktop=share/applications/$id.desktop
    metainfo=share/metainfo/$id.metainfo.xml
    for f in bin/vintrel "$desktop" "$metainfo" share/mime/packages/$id.xml \
        share/icons/hicolor/scalable/apps/$id.svg share/man/man1/vintrel.1.gz; do
        expect_file "$f"
    done
    for size in $sizes; do
        png=share/icons/hicolor/${size}x${size}/apps/$id.png
        expect_file "$png"
        [ -f "$top/$png" ] && ! file "$top/$png" | grep -q "PNG image data, $size x $size" && fail "$png is not $size x $size"
    done
    LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$share/man/man1/vintrel.1.gz" >/dev/null 2>"$dest/man.err"
    [ -s "$dest/man.err" ] && fail "man warns about vintrel.1: $(cat "$dest/man.err")"

    # The text areas are QScintilla editors: the program links it, so the package's dependencies, taken from the
    # binaries, name it.
    readelf -d "$top/bin/vintrel" | grep -q 'NEEDED.*libqscintilla2_qt6' || fail "vintrel does not link QScintilla"
    desktop-file-validate "$top/$desktop" || fail "desktop-file-validate"
    grep -qx "Exec=vintrel %f" "$top/$desktop" || fail "Exec is not 'vintrel %f'"
    grep -qx "Icon=$id" "$top/$desktop" || fail "Icon is not $id"
    grep -qx "MimeType=$mime;" "$top/$desktop" || fail "MimeType is not $mime"
    grep -q '^Name\[de\]=' "$top/$desktop" && grep -q '^Comment\[de\]=' "$top/$desktop" &&
        grep -q '^GenericName\[de\]=' "$top/$desktop" || fail "German texts missing in the desktop entry"
    appstreamcli validate --no-net "$top/$metainfo" >"$dest/as.out" 2>&1 || fail "appstreamcli: $(cat "$dest/as.out")"
    grep -q "<id>$id</id>" "$top/$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$top/$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    license=$(sed -n 's|^ *<project_license>\(.*\)</project_license>$|\1|p' "$top/$metainfo")
    [ -n "$license" ] && grep -qx "License: $license" "$top/share/doc/vintrel/copyright" ||
        fail "the copyright file does not name the metainfo's licence '$license'"

    # The type database built from our file alone maps *.vtf to the project type, with both comments.
    XDG_DATA_DIRS=$share update-mime-database "$share/mime" 2>"$dest/mime.err" || fail "update-mime-database: $(cat "$dest/mime.err")"
    [ -s "$dest/mime.err" ] && fail "update-mime-database warns: $(cat "$dest/mime.err")"
    grep -q ":$mime:\*\.vtf$" "$share/mime/globs2" || fail "*.vtf is not $mime in globs2"
    type_xml=$share/mime/${mime}.xml
    grep -q '<comment xml:lang="de">' "$type_xml" 2>/dev/null || fail "no German comment for $mime"
    grep -q '<comment>' "$type_xml" 2>/dev/null || fail "no English comment for $mime"

    # A desktop looking only at this tree opens a project with Vintrel.
    touch "$dest/site.vtf"
    found=$(env -i PATH="$PATH" HOME="$dest" XDG_DATA_HOME="$dest/nothing" XDG_DATA_DIRS="$share" \
        XDG_CONFIG_HOME="$dest/nothing" XDG_CONFIG_DIRS="$dest/nothing" xdg-mime query default "$mime")
    [ "$found" = "$id.desktop" ] || fail "xdg-mime query default $mime gives '$found'"
fi

[ $failures -eq 0 ] || exit 1
echo "installed files in place and valid"
