#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Timing helper for gen_floor.sh. Standard library only.

  measure.py run CMD [ARG...]   runs CMD and prints "wall_s cpu_s peak_kib exit_code" (CPU is user + system of
                                CMD and every child it waited for; peak is the largest resident set among them)
  measure.py table FILE RUNS    prints the medians of the figures gen_floor.sh collected in FILE as a table
"""

import os
import statistics
import subprocess
import sys
import time


def run(command):
    start = time.perf_counter()
    process = subprocess.Popen(command)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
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


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "run":
        run(sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "table":
        table(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
