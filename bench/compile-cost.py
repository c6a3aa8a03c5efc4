#!/usr/bin/env python3
"""Measures what registering a set of classes costs to compile.

Compiles the geometry model's registration (bench/compile/) once through
vlmKalidor's front end and once through RTTR's RTTR_REGISTRATION, with the
same compiler at -O2, each several times in turn, and prints the fastest
wall-clock time and the object file's size per registered member, and the
ratio of vlmKalidor to RTTR. The commands come from the build directory
(bench/compile-cost.json, written when CMake configures).

    bench/compile-cost.py [--build build] [--repetitions 3] [--time-trace DIR]

--time-trace compiles once more with clang++'s -ftime-trace and leaves the
traces in DIR, to see where the compiler spends the time.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The members both units register: constructors, properties, methods and
# enumeration labels (base classes are not counted; see KalidorGeometry.cpp).
MEMBERS = 43


def command(config, column, output):
    unit = config[column]
    includes = ["-I" + config["geometry"]] + ["-I" + path for path in unit["includes"] if path]
    return [config["compiler"]] + config["flags"] + includes + ["-c", unit["source"], "-o", output]


def measure(config, column, repetitions, directory):
    output = os.path.join(directory, column + ".o")
    best = None
    for _ in range(repetitions):
        start = time.monotonic()
        subprocess.run(command(config, column, output), check=True)
        elapsed = time.monotonic() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, os.path.getsize(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--time-trace", metavar="DIR")
    args = parser.parse_args()

    with open(os.path.join(args.build, "bench", "compile-cost.json")) as file:
        config = json.load(file)
    columns = ["vlmKalidor"] + (["RTTR"] if config["RTTR"]["built"] else [])
    results = {}
    with tempfile.TemporaryDirectory() as directory:
        # Alternate the columns, so that a change in the machine's load
        # reaches both alike.
        for _ in range(args.repetitions):
            for column in columns:
                seconds, size = measure(config, column, 1, directory)
                previous = results.get(column)
                results[column] = (min(seconds, previous[0]) if previous else seconds, size)
        if args.time_trace:
            clang = shutil.which("clang++") or shutil.which("clang++-14")
            if clang is None:
                sys.exit("--time-trace needs clang++")
            os.makedirs(args.time_trace, exist_ok=True)
            for column in columns:
                traced = dict(config, compiler=clang, flags=config["flags"] + ["-ftime-trace"])
                subprocess.run(command(traced, column, os.path.join(args.time_trace, column + ".o")),
                               check=True)

    print("| %d members, -O2, %s | seconds | s / member | object bytes | bytes / member |" %
          (MEMBERS, os.path.basename(config["compiler"])))
    print("|---|---:|---:|---:|---:|")
    for column in columns:
        seconds, size = results[column]
        print("| %s | %.2f | %.3f | %d | %.0f |" % (column, seconds, seconds / MEMBERS, size,
                                                  size / MEMBERS))
    if "RTTR" in results:
        print("\nratio to RTTR: time %.2f, object size %.2f (goal ≤ 1.0)" %
              (results["vlmKalidor"][0] / results["RTTR"][0],
               results["vlmKalidor"][1] / results["RTTR"][1]))


if __name__ == "__main__":
    main()
