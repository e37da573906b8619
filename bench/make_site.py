#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a site for `vintrel-gen --into` and the project whose menu goes into it, for site_floor.sh.

  make_site.py SITE OUTLINE [--pages N] [--folders F] [--items I] [--page-kib K] [--group G] [--root PATH]

SITE gets N pages (10,000) of about K KiB (20) each, spread over F folders (200) two levels deep: about ten
sub-folders in each top folder. Every page is UTF-8 HTML with the two menu markers in its body; the first page of
each folder is its index.htm, every tenth page ends in .html. OUTLINE is the project's .vtf file (its .vtr and
.vts go beside it): I items (300), every G-th (10) a top-level item whose block holds the G-1 after it, each
sub-item a link to a page of the site, spread evenly over all of them, a few links to elsewhere. The settings
name PATH/menu.htm (PATH is SITE by default) as the page, so the links lead from PATH: give the folder that
the measured copies of the site will be in. Standard library only; the same arguments give the same bytes.
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_project import PAGES, REALISTIC_SETTINGS, TOPICS, settings_bytes, siblings, slug, write  # noqa: E402

WORDS = (
    "Verein Mannschaft Training Saison Spieltag Halle Übungsleiter Jugend Mitglieder Vorstand Beitrag Größe "
    "Straße Grünwald Sportplatz Sommerfest Mühle Gemeinde Förderung Ehrenamt Schiedsrichter Tabelle Rückrunde "
    "Auswärtsspiel Heimspiel Anmeldung Öffnungszeiten Kegelbahn Vereinsheim Zuschauer Ergebnis Termin Bericht "
    "und der die das mit für auf über nach vor im am zum beim wieder immer schon noch sehr gut gern alle viele"
).split()


def folder_names(folders):
    """The F leaf folders, "bereich01/teil01" and so on: about ten in each top folder."""
    tops = max(1, math.ceil(folders / 10))
    names = []
    for i in range(folders):
        top, sub = i % tops, i // tops
        names.append(f"bereich{top + 1:02d}/teil{sub + 1:02d}")
    return sorted(names)


def page_paths(pages, folders):
    """Every page's path in the site, folder by folder: the first of a folder is its index page."""
    names = folder_names(folders)
    paths = []
    per, extra = divmod(pages, len(names))
    for f, folder in enumerate(names):
        for k in range(per + (1 if f < extra else 0)):
            if k == 0:
                paths.append(f"{folder}/index.htm")
            else:
                paths.append(f"{folder}/seite{k:04d}.{'html' if k % 10 == 0 else 'htm'}")
    return paths


def paragraphs(rng, count):
    out = []
    for _ in range(count):
        words = [rng.choice(WORDS) for _ in range(rng.randint(40, 90))]
        words[0] = words[0].capitalize()
        out.append(" ".join(words) + ".")
    return out


def page_bytes(path, number, target, pool, rng):
    depth = path.count("/")
    up = "../" * depth
    title = f"{TOPICS[number % len(TOPICS)]} – Seite {number + 1}"
    head = (
        "<!DOCTYPE html>\n"
        '<html lang="de">\n'
        "<head>\n"
        '<meta charset="utf-8">\n'
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        f"<title>{title}</title>\n"
        f'<link rel="stylesheet" href="{up}stil.css">\n'
        "</head>\n"
        "<body>\n"
        f'<header><h1>{title}</h1><p class="pfad">{path}</p></header>\n'
        '<div class="seitenleiste">\n'
        "  <!-- vintrel-menu -->\n"
        "  <!-- /vintrel-menu -->\n"
        "</div>\n"
        "<main>\n"
    )
    tail = (
        "</main>\n"
        f'<footer><p>© TSV Grünwald 1898 e.V. · <a href="{up}impressum.htm">Impressum</a></p></footer>\n'
        "</body>\n</html>\n"
    )
    body = []
    size = len(head.encode()) + len(tail.encode())
    section = 0
    while size < target:
        if section % 4 == 0:
            line = f"<h2>{PAGES[(number + section) % len(PAGES)]}</h2>\n"
        else:
            line = f"<p>{rng.choice(pool)}</p>\n"
        body.append(line)
        size += len(line.encode())
        section += 1
    return (head + "".join(body) + tail).encode("utf-8")


def project(outline, items, group, paths, root):
    rng = random.Random(2)
    group = max(1, group)
    tree, records = [], []
    subs = [i for i in range(items) if i % group != 0]
    link_of = {}
    for k, i in enumerate(subs):
        link_of[i] = paths[min(len(paths) - 1, (k * len(paths)) // max(1, len(subs)))]
    for i in range(items):
        top, sub = divmod(i, group)
        if sub == 0:
            name = f"{TOPICS[top % len(TOPICS)]} {top + 1}"
            has_children = i + 1 < items and group > 1
            # A block's name is no link; a top-level item on its own leads to the site's first page.
            link = "" if has_children else paths[0]
            tree.append(name)
        else:
            name = f"{PAGES[(sub - 1) % len(PAGES)]} {top + 1}.{sub}"
            link = link_of[i]
            if rng.random() < 0.03:
                link = f"https://www.tsv-gruenwald.de/{slug(PAGES[(sub - 1) % len(PAGES)])}{sub}.htm"
            tree.append("\t" + name)
            has_children = False
        records.append(f"{name};{link};;{'yes' if has_children else 'no'}")
    vtr, vts = siblings(outline)
    write(outline, "\r\n".join(tree + [""]).encode("cp1252"))
    write(vtr, "\r\n".join(records + [""]).encode("cp1252"))
    settings = dict(REALISTIC_SETTINGS, filename=os.path.join(root, "menu.htm"))
    write(vts, settings_bytes(settings))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("outline")
    parser.add_argument("--pages", type=int, default=10000)
    parser.add_argument("--folders", type=int, default=200)
    parser.add_argument("--items", type=int, default=300)
    parser.add_argument("--page-kib", type=float, default=20)
    parser.add_argument("--group", type=int, default=10)
    parser.add_argument("--root")
    args = parser.parse_args()
    if args.pages < 1 or args.folders < 1 or args.items < 1:
        parser.error("pages, folders and items must be at least 1")

    site = os.path.abspath(args.site)
    paths = page_paths(args.pages, min(args.folders, args.pages))
    rng = random.Random(1)
    pool = paragraphs(rng, 200)
    target = int(args.page_kib * 1024)
    made = set()
    total = 0
    for number, path in enumerate(paths):
        folder = os.path.join(site, os.path.dirname(path))
        if folder not in made:
            os.makedirs(folder, exist_ok=True)
            made.add(folder)
        data = page_bytes(path, number, target, pool, rng)
        write(os.path.join(site, path), data)
        total += len(data)
    os.makedirs(os.path.dirname(os.path.abspath(args.outline)), exist_ok=True)
    project(os.path.abspath(args.outline), args.items, args.group, paths, os.path.abspath(args.root or site))
    print(f"{len(paths)} pages, {total} bytes, in {len(made)} folders; {args.items} items", file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
