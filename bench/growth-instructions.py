#!/usr/bin/env python3
"""Counts the instructions of one lookup in the registry-growth rows.

Runs kalidor-bench under callgrind with collection off; each growth row
collects the instructions of a fixed number of its lookups alone and dumps
them under its name (support/Growth.h). Prints, per row and column, the
instructions per lookup at each registry size and the ratio of the largest
size to 100, the figure that says whether a lookup stays flat, whatever the
load of the machine.

    bench/growth-instructions.py [--executable build/bench/kalidor-bench]
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

# As in support/Growth.h: 16 rounds over the 64 sampled classes.
COUNTED_LOOKUPS = 16 * 64
ROWS = [("BM_TypeByName", "type by name"), ("BM_TypeByIdentity", "type by identity")]
COLUMNS = ["direct", "vlmKalidor", "RTTR", "CAMP"]


def read_dumps(directory):
    """The instructions per lookup of every dumped row, by benchmark name."""
    counts = {}
    for path in glob.glob(os.path.join(directory, "callgrind.out*")):
        name = None
        total = None
        with open(path) as dump:
            for line in dump:
                found = re.match(r"desc: Trigger: Client Request: (\S+)", line)
                if found:
                    name = found.group(1)
                found = re.match(r"(?:summary|totals): (\d+)", line)
                if found:
                    total = int(found.group(1))
        if name and total is not None:
            # A row runs several times; every run counts the same lookups.
            counts[name] = min(counts.get(name, total), total)
    return {name: total / COUNTED_LOOKUPS for name, total in counts.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--executable", default="build/bench/kalidor-bench")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as directory:
        command = [
            "valgrind", "--tool=callgrind", "--collect-atstart=no",
            "--callgrind-out-file=" + os.path.join(directory, "callgrind.out"),
            args.executable, "--benchmark_filter=^BM_TypeBy(Name|Identity)_[0-9]+/",
            "--benchmark_min_time=0.001",
        ]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr)
            sys.exit("kalidor-bench failed under callgrind")
        counts = read_dumps(directory)
    if not counts:
        sys.exit("no row was counted: is kalidor-bench built with valgrind/callgrind.h?")

    sizes = sorted({int(re.match(r"BM_\w+?_(\d+)/", name).group(1)) for name in counts})
    print("| row | column | " + " | ".join("%d types" % size for size in sizes) +
          " | largest / 100 |")
    print("|---|---|" + "---:|" * (len(sizes) + 1))
    for row, title in ROWS:
        for column in COLUMNS:
            figures = [counts.get("%s_%d/%s" % (row, size, column)) for size in sizes]
            if all(figure is None for figure in figures):
                continue
            cells = ["%.0f" % figure if figure is not None else "–" for figure in figures]
            ratio = figures[-1] / figures[0] if figures[0] and figures[-1] else None
            print("| %s | %s | %s | %s |" % (title, column, " | ".join(cells),
                                            "%.2f" % ratio if ratio else "–"))
    print("\ninstructions per lookup, counted by callgrind over %d lookups" % COUNTED_LOOKUPS)


if __name__ == "__main__":
    main()
