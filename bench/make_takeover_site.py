#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a site to be taken over by `vintrel-gen --import FOLDER`, for takeover_floor.sh.

  make_takeover_site.py SITE [--pages N] [--folders F] [--items I] [--page-kib K] [--group G]

SITE gets N pages (10,000) of about K KiB (20) each, menu included, in F folders (200) two levels deep, as
make_site.py spreads them. Each page carries the same menu of I items (300) as a nav of nested lists, every G-th
(10) item a top-level entry whose list holds the G-1 after it, each link written from the page's own folder, the
page's own link with class="active"; beside it a linked logo, below a footer list and the page's text with a few
links of its own. Standard library only; the same arguments give the same bytes.
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_project import PAGES, TOPICS, write  # noqa: E402
from make_site import page_paths, paragraphs  # noqa: E402


def menu_entries(items, group, paths):
    """(depth, name, target path) for each item; sub-items spread evenly over the pages."""
    group = max(1, group)
    subs = [i for i in range(items) if i % group != 0]
    entries = []
    for i in range(items):
        top, sub = divmod(i, group)
        if sub == 0:
            entries.append((0, f"{TOPICS[top % len(TOPICS)]} {top + 1}", paths[min(len(paths) - 1, top)]))
        else:
            k = subs.index(i) if len(subs) < 2000 else 0
            entries.append((1, f"{PAGES[(sub - 1) % len(PAGES)]} {top + 1}.{sub}",
                            paths[min(len(paths) - 1, (k * len(paths)) // max(1, len(subs)))]))
    return entries


def relative(target, page):
    up = "../" * page.count("/")
    return up + target


def menu_html(entries, page):
    out = ['<nav class="hauptmenue">\n<ul class="menue">\n']
    open_sub = False
    for n, (depth, name, target) in enumerate(entries):
        mark = ' class="active"' if target == page else ""
        link = f'<a href="{relative(target, page)}"{mark}>{name}</a>'
        if depth == 0:
            if open_sub:
                out.append("</ul></li>\n")
                open_sub = False
            elif n > 0:
                out.append("</li>\n")
            out.append(f"<li>{link}")
            if n + 1 < len(entries) and entries[n + 1][0] == 1:
                out.append("\n<ul>\n")
                open_sub = True
        else:
            out.append(f"<li>{link}</li>\n")
    out.append("</ul></li>\n" if open_sub else "</li>\n")
    out.append("</ul>\n</nav>\n")
    return "".join(out)


def page_bytes(path, number, target, pool, rng, entries):
    up = "../" * path.count("/")
    title = f"{TOPICS[number % len(TOPICS)]} – Seite {number + 1}"
    head = (
        '<!DOCTYPE html>\n<html lang="de">\n<head>\n<meta charset="utf-8">\n'
        f"<title>{title}</title>\n</head>\n<body>\n"
        f'<header><a href="{up}index.htm"><img src="{up}logo.png" alt=""></a>\n'
        + menu_html(entries, path)
        + "</header>\n<main>\n"
    )
    tail = (
        f'</main>\n<footer><ul><li><a href="{up}impressum.htm">Impressum</a></li>'
        f'<li><a href="{up}datenschutz.htm">Datenschutz</a></li></ul></footer>\n</body>\n</html>\n'
    )
    body = []
    size = len(head.encode()) + len(tail.encode())
    section = 0
    while size < target:
        if section % 4 == 0:
            line = f"<h2>{PAGES[(number + section) % len(PAGES)]}</h2>\n"
        elif section % 4 == 2:
            line = (f'<p>{rng.choice(pool)} <a href="https://example.org/{number}/{section}">mehr</a> und '
                    f'<a href="{up}archiv/{number}.htm">Archiv</a></p>\n')
        else:
            line = f"<p>{rng.choice(pool)}</p>\n"
        body.append(line)
        size += len(line.encode())
        section += 1
    return (head + "".join(body) + tail).encode("utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("--pages", type=int, default=10000)
    parser.add_argument("--folders", type=int, default=200)
    parser.add_argument("--items", type=int, default=300)
    parser.add_argument("--page-kib", type=float, default=20)
    parser.add_argument("--group", type=int, default=10)
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    paths = page_paths(args.pages, min(args.folders, args.pages))
    paths.insert(0, "index.htm")
    entries = menu_entries(args.items, args.group, paths)
    rng = random.Random(1)
    pool = paragraphs(rng, 200)
    target = int(args.page_kib * 1024)
    total = 0
    for number, path in enumerate(paths[: args.pages]):
        os.makedirs(os.path.join(site, os.path.dirname(path)), exist_ok=True)
        data = page_bytes(path, number, target, pool, rng, entries)
        write(os.path.join(site, path), data)
        total += len(data)
    print(f"{min(len(paths), args.pages)} pages, {total} bytes; {args.items} items", file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
