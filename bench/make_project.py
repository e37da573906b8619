#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes project file sets (.vtf outline, .vtr record list, .vts settings) for benchmarks and differential runs.

  make_project.py items N OUTLINE [--group G] [--own-links] [--pages]
                                                N items in two levels: every G-th item (100 by default) is a
                                                menu item, the G-1 after it are its sub-items; --own-links:
                                                each sub-item links a page of its own in its menu item's
                                                folder (else the G-1 names repeat); --pages: every relative
                                                link's file and the background picture are written beside
                                                OUTLINE (the page "seite.htm" is there, so check with
                                                -o OUTLINE'S-FOLDER/seite.htm)
  make_project.py empty-outline N OUTLINE       outline and record list of N empty lines each
  make_project.py empty-settings BYTES OUTLINE  a settings file of BYTES empty lines (LF), empty menu
  make_project.py random SEED DIR [--count C]   C (1) random projects DIR/p<seed>/..., seeds SEED, SEED+1, ...

OUTLINE is the path of the .vtf file; the .vtr and .vts files go beside it. Standard library only.
"""

import argparse
import os
import random
import re
import sys

CRLF = b"\r\n"

# ---------------------------------------------------------------- the settings keys, in file order

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = {"text": "text", "integer": "integer", "flag": "flag", "color": "colour"}


def read_keys():
    """The [Main] keys of the settings table (src/core/page/pagesettings.cpp), in its order: a row names its control
    as the first argument of its kind's helper, and the key is that name in lower case."""
    with open(os.path.join(ROOT, "src", "core", "page", "pagesettings.cpp"), encoding="utf-8") as table:
        rows = re.findall(r'\b(text|integer|flag|color|choice)\("([^"]+)"', table.read())
    # The rows of other sections (a choice) are not in [Main].
    return [(control.lower(), KINDS[kind]) for kind, control in rows if kind in KINDS]


KEYS = read_keys()

COLOUR_NAMES = [
    "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal", "clGray", "clSilver", "clRed",
    "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite", "clScrollBar", "clBackground",
    "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow", "clWindowFrame", "clMenuText", "clWindowText",
    "clCaptionText", "clActiveBorder", "clInactiveBorder", "clAppWorkSpace", "clHighlight", "clHighlightText",
    "clBtnFace", "clBtnShadow", "clGrayText", "clBtnText", "clInactiveCaptionText", "clBtnHighlight",
    "cl3DDkShadow", "cl3DLight", "clInfoText", "clInfoBk", "clNone",
]

# A club's site, as a web author would set it up: every setting written into the page.
REALISTIC_SETTINGS = {
    "cbfont": "Verdana", "cbfont2": "Arial", "fontsize": "13", "fontstandard": "0",
    "panel1": "clBlack", "panel2": "$00F0F8FF", "panel3": "clNavy", "panel4": "clPurple",
    "panel5": "clRed", "panel6": "$000080FF", "fontcolorstandard": "0", "bgroundstandard": "0",
    "ufontsize": "11", "leftmar": "20", "upointstandard": "0", "picfile": "bilder/hintergrund.jpg",
    "picstandard": "0", "linku": "0", "vlinku": "0", "alinku": "1", "hoveru": "1",
    "linkstandard": "0", "vlinkstandard": "0", "alinkstandard": "0", "hoverstandard": "0",
    "titlename": "TSV Grünwald 1898 e.V. – Übersicht", "titlestandard": "0", "filename": "seite.htm",
}


def settings_bytes(values):
    lines = [b"[Main]"] + [(key + "=" + values.get(key, "")).encode("cp1252") for key, _ in KEYS]
    return CRLF.join(lines) + CRLF


def siblings(outline):
    base, _ = os.path.splitext(outline)
    return base + ".vtr", base + ".vts"


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- two levels with realistic names

TOPICS = [
    "Startseite", "Über uns", "Aktuelles", "Termine", "Vereinsheim", "Mannschaften", "Jugend", "Senioren",
    "Fußball", "Tischtennis", "Turnen", "Schwimmen", "Wandern", "Radsport", "Leichtathletik", "Kegeln",
    "Geschäftsstelle", "Vorstand", "Satzung", "Chronik", "Galerie", "Presse", "Sponsoren", "Mitgliedschaft",
    "Veranstaltungen", "Straßenfest", "Sommerfest", "Weihnachtsmarkt", "Öffnungszeiten", "Anfahrt",
]
PAGES = [
    "Übersicht", "Trainingszeiten", "Spielplan", "Ergebnisse", "Tabelle", "Ansprechpartner", "Bilder",
    "Berichte", "Anmeldung", "Beiträge", "Größentabelle", "Schiedsrichter", "Übungsleiter", "Hallenbelegung",
    "Downloads", "Formulare", "Protokolle", "Kontakt", "Impressum", "Datenschutz", "Gästebuch", "Archiv",
    "Zeitplan", "Gebühren", "Rückblick", "Ausblick", "Kalender", "Mannschaftsfoto", "Kader", "Förderverein",
]
TARGETS = ["_blank", "_top", "inhalt", "_parent"]
SLUG = str.maketrans({"ä": "ae", "ö": "oe", "ü": "ue", "Ä": "Ae", "Ö": "Oe", "Ü": "Ue", "ß": "ss", " ": "-",
                      "–": "-", ".": ""})


def slug(text):
    return text.translate(SLUG).lower()


def make_items(outline, count, group, own_links=False, pages=False):
    rng = random.Random(1)
    tree, records = [], []
    for i in range(count):
        top, sub = divmod(i, group)
        topic = TOPICS[top % len(TOPICS)]
        if sub == 0:
            name = f"{topic} {top + 1}"
            has_children = i + 1 < count and group > 1
            link = f"{slug(topic)}{top + 1}/index.htm"
            tree.append(name)
            flag = "yes" if has_children else "no"
        else:
            page = PAGES[(sub - 1) % len(PAGES)]
            name = f"{page} {sub}"
            if rng.random() < 0.02:
                link = f"http://www.tsv-gruenwald.de/{slug(topic)}/{slug(page)}{sub}.htm"
            elif own_links:
                link = f"{slug(topic)}{top + 1}/{slug(page)}{sub}.htm"
            else:
                link = f"{slug(page)}{sub}.htm"
            tree.append("\t" + name)
            flag = "no"
        target = rng.choice(TARGETS) if rng.random() < 0.05 else ""
        records.append(f"{name};{link};{target};{flag}")
    vtr, vts = siblings(outline)
    write(outline, "\r\n".join(tree + [""]).encode("cp1252") if tree else b"")
    write(vtr, "\r\n".join(records + [""]).encode("cp1252") if records else b"")
    write(vts, settings_bytes(REALISTIC_SETTINGS))
    if pages:
        folder = os.path.dirname(os.path.abspath(outline))
        relative = {record.split(";")[1] for record in records} | {REALISTIC_SETTINGS["picfile"]}
        for link in sorted(link for link in relative if "://" not in link):
            path = os.path.join(folder, link)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            write(path, b"")


def make_empty_outline(outline, count):
    vtr, vts = siblings(outline)
    write(outline, CRLF * count)
    write(vtr, CRLF * count)
    write(vts, settings_bytes(REALISTIC_SETTINGS))


def make_empty_settings(outline, size):
    vtr, vts = siblings(outline)
    write(outline, b"")
    write(vtr, b"")
    write(vts, b"\n" * size)  # LF alone: the most lines for the bytes


# ---------------------------------------------------------------- random projects

# Every byte a field may hold: the whole code page (the five unassigned bytes too), but never a line break or
# ";" (NUL is put in on purpose elsewhere).
FIELD_BYTES = bytes(b for b in range(1, 256) if b not in (0x0A, 0x0D, 0x3B))
SAFE_TEXT = bytes(b for b in FIELD_BYTES if b not in (0x09, 0x20))
GERMAN = [t.encode("cp1252") for t in TOPICS + PAGES + ["Müller & Söhne", "<b>fett</b>", "O'Brien", 'Zitat "x"',
                                                        "€ 5,– pro Stück", "‚Gänsefüßchen‘", "Œuvre", "™"]]


class Random:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def chance(self, p):
        return self.r.random() < p

    def pick(self, items):
        return self.r.choice(items)

    def int(self, lo, hi):
        return self.r.randint(lo, hi)

    def text(self, lo=0, hi=12, alphabet=FIELD_BYTES):
        if self.chance(0.4):
            word = self.pick(GERMAN)
            return word + (b" %d" % self.int(1, 999) if self.chance(0.5) else b"")
        return bytes(self.r.choice(alphabet) for _ in range(self.int(lo, hi)))

    def line_end_style(self):
        return self.pick([b"\r\n"] * 6 + [b"\n", b"\r", b"mixed"])

    def join(self, lines, style, final):
        out = bytearray()
        for i, line in enumerate(lines):
            out += line
            if i + 1 < len(lines) or final:
                out += self.pick([b"\r\n", b"\n", b"\r"]) if style == b"mixed" else style
        return bytes(out)


def random_depths(rng, n):
    """Depths in pre-order: mostly two levels, sometimes deeper, rarely a jump the reader must refuse."""
    deep = rng.chance(0.3)
    jump = rng.int(1, n - 1) if n > 1 and rng.chance(0.08) else -1
    depths = []
    for i in range(n):
        if i == 0:
            depths.append(0)
            continue
        prev = depths[-1]
        if i == jump:
            depths.append(prev + rng.int(2, 3))
        elif deep:
            depths.append(rng.int(0, prev + 1) if rng.chance(0.6) else min(prev + 1, 6))
        else:
            depths.append(rng.pick([0, 1, 1, 1]) if prev <= 1 else rng.int(0, 1))
    return depths


def random_value(rng, kind):
    if kind == "text":
        if rng.chance(0.05):
            return bytes(rng.pick(SAFE_TEXT) for _ in range(rng.int(1000, 1100)))  # cut at 1023 on reading
        value = rng.text(0, 20)
        if rng.chance(0.1):
            value = b'"' + value + b'"'
        if rng.chance(0.1):
            value = b"  " + value + b" "
        return value
    if kind == "integer":
        return rng.pick([
            b"%d" % rng.int(-10, 150), b"%d" % rng.int(1, 40), b"0x1F", b"0X0a", b"0x", b"$10", b" 12", b"abc",
            b"", b"-0", b"2147483648", b"99999999999", b"+7", b"1 2",
        ])
    if kind == "flag":
        return rng.pick([b"0", b"1", b"0", b"1", b"2", b"-1", b"$10", b"true", b"false", b"", b"0x0", b" 0", b"00"])
    # colour
    choice = rng.int(0, 9)
    if choice <= 3:
        name = rng.pick(COLOUR_NAMES)
        return (name if rng.chance(0.7) else "".join(rng.pick([c.lower(), c.upper()]) for c in name)).encode()
    if choice <= 5:
        return b"%d" % rng.int(0, 0xFFFFFF)
    if choice == 6:
        return b"$%08X" % rng.pick([rng.int(0, 0xFFFFFF), 0x80000000 | rng.int(0, 30), rng.int(0, 0x7FFFFFFF)])
    if choice == 7:
        return b"%d" % rng.pick([-2147483643, -1, 0x1FFFFFFF, rng.int(-2147483648, 2147483647)])
    if choice == 8:
        return rng.pick([b" 255", b"$ff", b"$0000FF"])
    return rng.pick([b"", b"rot", b"0x1F", b"clNichts", b"#FF0000"])  # the conversion error


def random_settings(rng):
    if rng.chance(0.03):
        return None  # missing file: every default
    keys = list(KEYS)
    if rng.chance(0.5):
        rng.r.shuffle(keys)
    lines = []
    if rng.chance(0.2):
        lines += [b"; geschrieben von Hand", b"[Andere]", b"cbfont=Falsch", b""]
    header = rng.pick([b"[Main]"] * 6 + [b"[main]", b" [ Main ] ", b"[MAIN]"])
    lines.append(header)
    for key, kind in keys:
        if rng.chance(0.1):
            continue  # missing key: its default
        # A broken colour stops the load, so it is kept rare enough for most projects to get through.
        if kind == "colour" and rng.chance(0.9):
            value = random_value(rng, "colour")
            while value in (b"", b"rot", b"0x1F", b"clNichts", b"#FF0000"):
                value = random_value(rng, "colour")
        elif key == "filename":
            value = rng.pick([b"", b"seite.htm", b"Seite \xdcbersicht.htm", b"fehlt/seite.htm", b"-",
                              b"seite.htm", b"menu.vtf"])
        else:
            value = random_value(rng, kind)
        name = key.encode()
        if rng.chance(0.1):
            name = name.upper()
        equals = rng.pick([b"=", b"=", b"=", b" = ", b"= "])
        lines.append(name + equals + value)
        if rng.chance(0.03):
            lines.append(name + b"=" + random_value(rng, kind))  # a repeated key: the first counts
    if rng.chance(0.1):
        lines += [b"", b"[Main]", b"titlename=Zweiter Abschnitt"]
    return rng.join(lines, rng.line_end_style(), not rng.chance(0.1))


def make_random(directory, seed):
    rng = Random(seed)
    os.makedirs(directory, exist_ok=True)
    size = rng.pick([0, 1, 2, 3, 5, 8, 13, 20, 30, 50, 80, 120, 200, 400])
    if rng.chance(0.04):
        size = rng.int(1000, 6000)  # pages beyond any buffer size
    depths = random_depths(rng, size)
    names = []
    blank_names = rng.chance(0.1)
    for _ in range(size):
        name = rng.text(0, 14)
        if blank_names and rng.chance(0.05):
            name = rng.pick([b" ", b"\t", b"  "]) + name  # read back deeper than written
        if size > 1000 and rng.chance(0.3):
            name += bytes(rng.pick(SAFE_TEXT) for _ in range(rng.int(50, 300)))
        names.append(name)

    indent = rng.pick([b"\t"] * 8 + [b" ", b"mixed"])
    tree = []
    for depth, name in zip(depths, names):
        pad = b"".join(rng.pick([b"\t", b" "]) for _ in range(depth)) if indent == b"mixed" else indent * depth
        tree.append(pad + name)
    if tree and rng.chance(0.05):
        tree[0] = b"\t" + tree[0]  # an indented first line is still a top-level item
    if rng.chance(0.03):
        tree.insert(rng.int(0, len(tree)), b"")  # an empty line: a top-level item wherever it stands

    records = []
    for i, name in enumerate(names):
        link = rng.text(0, 30) if rng.chance(0.3) else b"seite%d.htm" % i
        target = rng.pick([b"", b"", b"", b"_blank", b"inhalt"]) if rng.chance(0.8) else rng.text(0, 8)
        flag = rng.pick([b"yes", b"no"])
        line = name + b";" + link + b";" + target + b";" + flag
        if rng.chance(0.02):
            line = rng.pick([name, name + b";" + link, name + b";" + link + b";" + target + b";x;y", b""])
        records.append(line)
    if records and rng.chance(0.08):
        del records[rng.int(0, len(records) - 1):]  # fewer records than items
    if rng.chance(0.05):
        records += [b"zu viel;x.htm;;no"] * rng.int(1, 3)  # more records than items: "Ungültiger Index"

    tree_bytes = rng.join(tree, rng.line_end_style(), not rng.chance(0.1))
    record_bytes = rng.join(records, rng.line_end_style(), not rng.chance(0.1))
    if rng.chance(0.03):
        at = rng.int(0, len(tree_bytes))
        tree_bytes = tree_bytes[:at] + b"\0" + tree_bytes[at:]
    if rng.chance(0.03):
        at = rng.int(0, len(record_bytes))
        record_bytes = record_bytes[:at] + b"\0" + record_bytes[at:]

    base = rng.pick(["menu.vtf"] * 10 + ["menu.alt.vtf", "projekt", "Menü.vtf", "menu.vtr"])
    outline = os.path.join(directory, base)
    stem = os.path.join(directory, os.path.splitext(base)[0])
    vtr, vts = stem + ".vtr", stem + ".vts"
    if vtr == outline:
        write(vtr, record_bytes)  # one file, read both as the outline and as the record list
    else:
        if not rng.chance(0.02):
            write(outline, tree_bytes)  # else the open error
        if not rng.chance(0.02):
            write(vtr, record_bytes)
    settings = random_settings(rng)
    if settings is not None:
        write(vts, settings)
    # The outline's path for the caller: the project as the command line names it.
    write(os.path.join(directory, "project"), outline.encode())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["items", "empty-outline", "empty-settings", "random"])
    parser.add_argument("number", type=int)
    parser.add_argument("path")
    parser.add_argument("--group", type=int, default=100)
    parser.add_argument("--count", type=int, default=1)
    parser.add_argument("--own-links", action="store_true")
    parser.add_argument("--pages", action="store_true")
    args = parser.parse_args()
    if args.mode != "random":
        os.makedirs(os.path.dirname(os.path.abspath(args.path)), exist_ok=True)
    if args.mode == "items":
        make_items(args.path, args.number, max(1, args.group), args.own_links, args.pages)
    elif args.mode == "empty-outline":
        make_empty_outline(args.path, args.number)
    elif args.mode == "empty-settings":
        make_empty_settings(args.path, args.number)
    else:
        for seed in range(args.number, args.number + args.count):
            make_random(os.path.join(args.path, "p%d" % seed), seed)


if __name__ == "__main__":
    sys.exit(main())
