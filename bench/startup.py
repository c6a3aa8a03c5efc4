#!/usr/bin/env python3
"""Measures the start-up row: loading a module that registers many classes.

Runs kalidor-load-module on the generated module of each library in turn,
one fresh process per load, and prints the median load time, heap and
resident memory that the load added, and the ratio of vlmKalidor to RTTR.
Build the modules first: cmake --build build --target kalidor-startup.

    bench/startup.py [--build build] [--repetitions 11]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

COLUMNS = ["vlmKalidor", "RTTR"]
FIGURES = [("seconds", "load time, ms", 1000.0), ("heap_bytes", "heap, KB", 1 / 1024.0),
           ("resident_bytes", "resident, KB", 1 / 1024.0)]


def load(loader, module):
    run = subprocess.run([loader, module], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit("loading %s failed: %s" % (module, run.stderr.strip()))
    return json.loads(run.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--repetitions", type=int, default=11)
    args = parser.parse_args()

    directory = os.path.join(args.build, "bench", "startup")
    loader = os.path.join(directory, "kalidor-load-module")
    modules = {column: os.path.join(directory, "libkalidor_startup_%s.so" % column) for column in COLUMNS}
    modules = {column: path for column, path in modules.items() if os.path.exists(path)}
    if not os.path.exists(loader) or "vlmKalidor" not in modules:
        sys.exit("build the target kalidor-startup first")

    samples = {column: [] for column in modules}
    # Alternate the libraries, so that a change in the machine's load
    # reaches both alike.
    for _ in range(args.repetitions):
        for column, path in modules.items():
            samples[column].append(load(loader, path))

    print("| start-up | " + " | ".join(title for _, title, _ in FIGURES) + " |")
    print("|---|" + "---:|" * len(FIGURES))
    medians = {}
    for column in modules:
        medians[column] = {key: statistics.median(s[key] for s in samples[column]) for key, _, _ in FIGURES}
        print("| %s | %s |" % (column, " | ".join("%.1f" % (medians[column][key] * scale)
                                                  for key, _, scale in FIGURES)))
    if "RTTR" in medians:
        print("\nratio to RTTR: " + ", ".join(
            "%s %.2f" % (title.split(",")[0], medians["vlmKalidor"][key] / medians["RTTR"][key])
            for key, title, _ in FIGURES) + " (goal ≤ 1.0)")
    print("medians of %d loads each, a fresh process per load" % args.repetitions)


if __name__ == "__main__":
    main()
