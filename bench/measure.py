#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Timing helper for gen_floor.sh and site_floor.sh. Standard library only.

  measure.py run [--out FILE] CMD [ARG...]
                                runs CMD and prints "wall_s cpu_s peak_kib exit_code" (CPU is user + system of
                                CMD and every child it waited for; peak is the largest resident set among them);
                                with --out, CMD's standard output goes to FILE
  measure.py table FILE RUNS    prints the medians of the figures gen_floor.sh collected in FILE as a table
  measure.py site-table DIR     prints the figures site_floor.sh collected in DIR
"""

import os
import statistics
import subprocess
import sys
import time


def run(command, out=None):
    stdout = open(out, "wb") if out else None
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=stdout)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if stdout:
        stdout.close()
    print(f"{wall:.6f} {usage.ru_utime + usage.ru_stime:.6f} {usage.ru_maxrss} {process.returncode}")


def mb(n):
    return f"{n / 1e6:.1f}"


def ratio(a, b):
    return f"{a / b:.1f}x" if b > 0 else "-"


def table(path, runs):
    # Each line: case files_bytes page_bytes gen_wall gen_cpu gen_peak_kib floor_wall floor_cpu sync_wall
    cases = {}
    order = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            if not fields:
                continue
            name = fields[0]
            if name not in cases:
                cases[name] = []
                order.append(name)
            cases[name].append([float(x) for x in fields[1:]])
    header = ["case", "files MB", "page MB", "gen wall s", "floor s", "wall/floor", "+sync s", "wall/(fl+sync)",
              "gen CPU s", "floor CPU s", "CPU/floor", "gen peak MB"]
    rows = []
    medians = {}
    for name in order:
        values = cases[name]
        m = [statistics.median(column) for column in zip(*values)]
        files, page, gen_wall, gen_cpu, gen_peak, floor_wall, floor_cpu, sync_wall = m
        medians[name] = m
        rows.append([name, mb(files), mb(page), f"{gen_wall:.3f}", f"{floor_wall:.3f}", ratio(gen_wall, floor_wall),
                     f"{sync_wall:.3f}", ratio(gen_wall, floor_wall + sync_wall), f"{gen_cpu:.3f}",
                     f"{floor_cpu:.3f}", ratio(gen_cpu, floor_cpu), f"{gen_peak * 1024 / 1e6:.0f}"])
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(str(c).ljust(w) if i == 0 else str(c).rjust(w) for i, (c, w) in enumerate(zip(r, widths)))
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    print(f"\nMedians of {runs} run(s) per case; each run times vintrel-gen -o FILE and, right after it, the floor:")
    print("cat of the three project files to /dev/null plus head -c PAGE_BYTES /dev/zero to a file in the same")
    print("folder. '+sync' is an fdatasync of that file (sync -d), which the generator's safe writer also does.")
    if "100k" in medians and "1m" in medians and medians["100k"][2] > 0:
        small, big = medians["100k"], medians["1m"]
        print(f"Growth 100k -> 1m items: wall {big[2] / small[2]:.1f}x, peak memory {big[4] / small[4]:.1f}x.")


def spread(values, digits=3, widest=False):
    text = f"{min(values):.{digits}f} / {statistics.median(values):.{digits}f}"
    return text + f" / {max(values):.{digits}f}" if widest else text


def print_rows(header, rows):
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    for r in [header, ["-" * w for w in widths]] + rows:
        print("  ".join(str(c).rjust(w) for c, w in zip(r, widths)))


def site_table(folder):
    # sizes.tsv: pages folders items bytes_before bytes_after; runs.tsv: pages kind run wall_s cpu_s peak_kib
    sizes = []
    with open(os.path.join(folder, "sizes.tsv")) as f:
        for line in f:
            if line.split():
                sizes.append([int(x) for x in line.split()])
    runs = {}
    with open(os.path.join(folder, "runs.tsv")) as f:
        for line in f:
            fields = line.split()
            if fields:
                pages, kind, number = int(fields[0]), fields[1], int(fields[2])
                runs.setdefault(pages, {}).setdefault(kind, {})[number] = [float(x) for x in fields[3:]]

    def column(pages, kind, index):
        by_run = runs[pages][kind]
        return [by_run[n][index] for n in sorted(by_run)]

    def ratios(pages, kind, floor):
        a, b = runs[pages][kind], runs[pages][floor]
        return [a[n][0] / b[n][0] for n in sorted(a) if n in b and b[n][0] > 0]

    for pages, folders, items, before, after in sizes:
        print(f"{pages} pages in {folders} folders, {items} items: {before / 1e6:.1f} MB of pages before the first "
              f"run, {after / 1e6:.1f} MB after; {len(runs[pages]['first'])} run(s)")
    print()
    for title, kind, floor, target in [
        ("First run (every page changes) against the write floor", "first", "write-floor", 3.0),
        ("Second run (nothing changes) against the read floor", "second", "read-floor", 1.5),
    ]:
        print(title + " - seconds as min / median, ratios as min / median / max:")
        rows = []
        for pages, *_ in sizes:
            r = ratios(pages, kind, floor)
            rows.append([pages, spread(column(pages, kind, 0)), spread(column(pages, floor, 0)),
                         spread(r, 2, True) if r else "-", f"{target:.1f}",
                         f"{statistics.median(column(pages, kind, 1)):.3f}",
                         f"{statistics.median(column(pages, floor, 1)):.3f}"])
        print_rows(["pages", "vintrel-gen wall s", "floor wall s", "ratio (pairs)", "target", "gen CPU s",
                    "floor CPU s"], rows)
        print()

    print("Peak memory (largest resident set, median of the runs), MB:")
    rows = []
    peaks = {}
    for pages, *_ in sizes:
        peaks[pages] = [statistics.median(column(pages, kind, 2)) * 1024 / 1e6
                        for kind in ("first", "second", "write-floor", "read-floor")]
        rows.append([pages] + [f"{p:.1f}" for p in peaks[pages]])
    print_rows(["pages", "first run", "second run", "write floor", "read floor"], rows)
    if len(sizes) > 1:
        small, big = sizes[0][0], sizes[-1][0]
        growth = [peaks[big][i] / peaks[small][i] for i in range(2)]
        print(f"Growth {small} -> {big} pages ({big / small:.0f}x): first run {growth[0]:.2f}x, "
              f"second run {growth[1]:.2f}x.")
    print()
    print("Each run: a fresh cp -a of the generated site, sync, vintrel-gen --into (first run), then the second run")
    print("and the read floor in turn; the write floor on a fresh copy of the site as the first run leaves it, so")
    print("that it writes the same bytes. The page cache is warm for both sides; every fsync reaches the disk.")
    print("Ratios are taken run by run, each run's vintrel-gen against the floor measured beside it.")


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "run" and sys.argv[2] == "--out":
        run(sys.argv[4:], sys.argv[3])
    elif len(sys.argv) >= 3 and sys.argv[1] == "run":
        run(sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "site-table":
        site_table(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "table":
        table(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
