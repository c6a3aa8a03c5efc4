#!/usr/bin/env python3
"""Runs kalidor-bench and prints its results as one Markdown table.

Each row is one operation; the columns are direct C++ (the physical limit),
vlmKalidor, RTTR and CAMP, each the median of its runs. The table adds the
ratio of vlmKalidor to the faster peer, the goal for that ratio and whether it
is met, and the heap allocations per operation that vlmKalidor makes.

The runs are spread over several passes of the whole executable, one process
each, rather than repeated back to back: a slow spell of the machine, or a
process whose code and heap happen to land badly, then spoils one run of a
benchmark instead of all of them.

    bench/report.py [--executable build/bench/kalidor-bench] [--passes 5] [--repetitions 1]
    bench/report.py --smoke     # every benchmark once; fails only if one fails

--smoke checks only that every benchmark runs and computes the right result;
it never judges a time.
"""

import argparse
import copy
import json
import os
import platform
import statistics
import subprocess
import sys

COLUMNS = ["direct", "vlmKalidor", "RTTR", "CAMP"]
PEERS = ["RTTR", "CAMP"]
GROWTH_SIZES = [100, 1000, 10000]
# How much slower a lookup may get from 100 to more registered types and
# still count as flat.
FLAT_TOLERANCE = 1.5


class Goal:
    """The largest allowed ratio of vlmKalidor to the faster peer, plus the
    extra conditions some rows carry."""

    def __init__(self, ratio, no_allocation=False, flat_from=None, direct_ratio=None):
        self.ratio = ratio
        self.no_allocation = no_allocation
        self.flat_from = flat_from
        self.direct_ratio = direct_ratio

    def describe(self):
        text = "≤ %g" % self.ratio
        if self.direct_ratio:
            text += ", ≤ %g × direct" % self.direct_ratio
        if self.no_allocation:
            text += ", no heap allocation"
        if self.flat_from:
            text += ", flat from 100"
        return text


def time_rows():
    rows = [
        ("BM_BoxInt", "box an int", Goal(1.0, no_allocation=True)),
        ("BM_BoxString", "box a std::string", Goal(1.0)),
        ("BM_BoxShortString", "box a short std::string", Goal(1.0, no_allocation=True)),
        ("BM_CopyStringValue", "copy a Value holding a std::string", Goal(1.0)),
        ("BM_ReadIntByValue", "read a boxed int by value", Goal(0.15)),
        ("BM_ReadIntByReference", "read a boxed int by reference", Goal(0.5)),
        ("BM_TypeByIdentityInt", "type by static identity: int", Goal(2.0)),
        ("BM_TypeByIdentityClass", "type by static identity: registered class", Goal(2.0)),
        ("BM_TypeByNameInt", 'type by name: "int"', Goal(0.5)),
        ("BM_TypeByNameClass", "type by name: registered class", Goal(0.5)),
        ("BM_CreateDefaultInstance", "create a default instance", Goal(0.5)),
        ("BM_InvokeByName", "invoke int add(int, int) by name", Goal(0.5)),
        ("BM_InvokeOverloaded", "invoke by name: sum(int, int) over sum(double, double), by score", Goal(0.5)),
        ("BM_InvokeConverted", "invoke double twice(double) by name with an int", Goal(0.6)),
        ("BM_InvokeLookedUp", "invoke through a method looked up once", Goal(0.1)),
        ("BM_PropertyGetMember", "property get by name: data member", Goal(0.5)),
        ("BM_PropertySetMember", "property set by name: data member", Goal(1.0)),
        ("BM_PropertyGetAccessor", "property get by name: accessor pair", Goal(1.0)),
        ("BM_PropertySetAccessor", "property set by name: accessor pair", Goal(1.0)),
        ("BM_ConvertIntToDouble", "convert a boxed int to double", Goal(1.0)),
        ("BM_ConvertIntToString", "convert a boxed int to std::string", Goal(1.0)),
        ("BM_ConvertStringToInt", 'convert a std::string "42" to int', Goal(1.0)),
        ("BM_ConvertDoubleToInt", "convert a boxed double to int", Goal(1.0)),
        ("BM_ConvertStringToDouble", 'convert a std::string "3.25" to double', Goal(1.0)),
        ("BM_ConvertDoubleToString", "convert a boxed double to std::string", Goal(1.0)),
        ("BM_PrintDouble", "print a double", Goal(0.5)),
        ("BM_IterateVector", "iterate the 1,000 ints of a std::vector<int> property", Goal(1.0)),
        ("BM_MapEntryByKey", "read one entry of a std::map<std::string, int> property by key", Goal(1.0)),
    ]
    for size in GROWTH_SIZES:
        rows.append(("BM_TypeByName_%d" % size, "type by name, %s types registered" % format(size, ","),
                     Goal(1.0, flat_from=None if size == GROWTH_SIZES[0] else "BM_TypeByName_100")))
    for size in GROWTH_SIZES:
        rows.append(("BM_TypeByIdentity_%d" % size, "type by identity, %s types registered" % format(size, ","),
                     Goal(2.0)))
    rows.append(("BM_InvokeByNameDeep", "invoke by name: 50 methods, 3 levels of bases", Goal(0.5)))
    rows.append(("BM_JsonWriteScene", "write a scene of 1,000 shapes as JSON", Goal(1.0, direct_ratio=2.0)))
    rows.append(("BM_JsonReadScene", "read a scene of 1,000 shapes from JSON", Goal(1.0, direct_ratio=2.0)))
    return rows


# Rows of heap sizes: (benchmark row, counter, label).
MEMORY_ROWS = [
    ("BM_BoxInt", "bytes/op", "heap bytes per boxed int"),
    ("BM_BoxString", "bytes/op", "heap bytes per boxed std::string"),
    ("BM_BoxShortString", "bytes/op", "heap bytes per boxed short std::string"),
    ("BM_RegistryBytesPerType", "bytes/type", "heap bytes kept per registered type"),
]


def default_executable():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(os.path.dirname(here), "build", "bench", "kalidor-bench")


def run_benchmarks(executable, arguments):
    command = [executable, "--benchmark_format=json"] + arguments
    try:
        completed = subprocess.run(command, stdout=subprocess.PIPE, check=False)
    except OSError as error:
        sys.exit("cannot run %s: %s" % (executable, error))
    if completed.returncode != 0:
        sys.exit("%s exited with status %d" % (executable, completed.returncode))
    try:
        return json.loads(completed.stdout.decode("utf-8"))
    except ValueError as error:
        sys.exit("%s did not print valid JSON: %s" % (executable, error))


def run_passes(executable, arguments, passes):
    """Runs the executable once per pass and keeps every single run; the
    context is the first pass's, so the load is the one at the start."""
    report = None
    for _ in range(max(passes, 1)):
        one = run_benchmarks(executable, arguments)
        runs = [entry for entry in one.get("benchmarks", []) if entry.get("run_type") != "aggregate"]
        if report is None:
            report = {"context": one.get("context", {}), "passes": 0, "benchmarks": []}
        report["benchmarks"] += runs
        report["passes"] += 1
    return report


class Results:
    """The median of each benchmark's runs, by row and column.

    A report holds single runs (several per benchmark when it comes from
    several passes) or, from an older run, Google Benchmark's aggregates,
    whose median is then taken as it stands."""

    def __init__(self, report):
        self.context = report.get("context", {})
        self.entries = {}
        self.errors = {}
        self.passes = report.get("passes", 1)
        runs = {}
        medians = {}
        for entry in report.get("benchmarks", []):
            name = entry.get("run_name", entry["name"])
            if entry.get("error_occurred"):
                self.errors[name] = entry.get("error_message", "error")
            elif entry.get("run_type") != "aggregate":
                runs.setdefault(name, []).append(entry)
            elif entry.get("aggregate_name") == "median":
                medians[name] = entry
        self.repetitions = 1
        for name, entry in medians.items():
            self.entries[name] = entry
            self.repetitions = max(self.repetitions, entry.get("repetitions", 1))
        for name, entries in runs.items():
            if name in medians or name in self.errors:
                continue
            median = copy.copy(entries[0])
            for field in ("cpu_time", "real_time"):
                median[field] = statistics.median(run[field] for run in entries)
            self.entries[name] = median
            self.repetitions = max(self.repetitions, len(entries))

    def entry(self, row, column):
        return self.entries.get("%s/%s" % (row, column))

    def nanoseconds(self, row, column):
        entry = self.entry(row, column)
        if entry is None:
            return None
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[entry.get("time_unit", "ns")]
        # Rows that run several operations per iteration time each one.
        return entry["cpu_time"] * scale / entry.get("operations/iteration", 1)

    def counter(self, row, column, name):
        entry = self.entry(row, column)
        return None if entry is None else entry.get(name)

    def missing_reason(self, row, column):
        """Why a cell has no measurement."""
        name = "%s/%s" % (row, column)
        if name in self.errors:
            return "error: " + self.errors[name]
        if "missing " + column in self.context:
            return "not built"
        if "n/a " + name in self.context:
            return "n/a: " + self.context["n/a " + name]
        return "not run"


def format_time(nanoseconds):
    if nanoseconds >= 1e6:
        return "%.3g ms" % (nanoseconds / 1e6)
    if nanoseconds >= 1e3:
        return "%.3g µs" % (nanoseconds / 1e3)
    return "%.3g ns" % nanoseconds


def format_bytes(size):
    return "%d B" % round(size)


def format_ratio(ratio):
    if ratio is None:
        return "—"
    return "%.0f" % ratio if ratio >= 100 else "%.3g" % ratio


def format_count(count):
    if count is None:
        return "—"
    return "%g" % round(count, 2)


def faster_peer(results, row, value):
    measured = [value(row, peer) for peer in PEERS]
    measured = [m for m in measured if m is not None]
    return min(measured) if measured else None


def goal_met(results, row, goal, ratio):
    if goal is None or ratio is None:
        return "—"
    met = ratio <= goal.ratio
    if goal.no_allocation:
        allocations = results.counter(row, "vlmKalidor", "allocs/op")
        met = met and allocations is not None and allocations == 0
    if goal.flat_from:
        base = results.nanoseconds(goal.flat_from, "vlmKalidor")
        here = results.nanoseconds(row, "vlmKalidor")
        if base is None or here is None:
            return "—"
        met = met and here <= base * FLAT_TOLERANCE
    if goal.direct_ratio:
        direct = results.nanoseconds(row, "direct")
        own = results.nanoseconds(row, "vlmKalidor")
        if direct is None or own is None:
            return "—"
        met = met and own <= direct * goal.direct_ratio
    return "yes" if met else "**no**"


def table(results):
    header = COLUMNS + ["vlmKalidor / faster peer", "goal", "met", "allocs/op (vlmKalidor)"]
    lines = ["| row | " + " | ".join(header) + " |", "|---" * (len(header) + 1) + "|"]
    known = set()
    for row, label, goal in time_rows():
        known.add(row)
        if not any(results.entry(row, column) or "%s/%s" % (row, column) in results.errors
                   for column in COLUMNS):
            continue
        cells = []
        for column in COLUMNS:
            time = results.nanoseconds(row, column)
            cells.append(format_time(time) if time is not None else results.missing_reason(row, column))
        own = results.nanoseconds(row, "vlmKalidor")
        peer = faster_peer(results, row, results.nanoseconds)
        ratio = own / peer if own is not None and peer else None
        cells.append(format_ratio(ratio))
        cells.append(goal.describe() if goal else "—")
        cells.append(goal_met(results, row, goal, ratio))
        cells.append(format_count(results.counter(row, "vlmKalidor", "allocs/op")))
        lines.append("| %s | %s |" % (label, " | ".join(cells)))

    for row, counter, label in MEMORY_ROWS:
        known.add(row)
        if results.entry(row, "vlmKalidor") is None:
            continue
        cells = []
        for column in COLUMNS:
            size = results.counter(row, column, counter)
            cells.append(format_bytes(size) if size is not None else results.missing_reason(row, column))
        own = results.counter(row, "vlmKalidor", counter)
        peer = faster_peer(results, row, lambda r, c: results.counter(r, c, counter))
        cells.append(format_ratio(own / peer if own is not None and peer else None))
        cells += ["—", "—", "—"]
        lines.append("| %s | %s |" % (label, " | ".join(cells)))

    others = sorted({name.split("/")[0] for name in results.entries} - known)
    for row in others:
        cells = []
        for column in COLUMNS:
            time = results.nanoseconds(row, column)
            cells.append(format_time(time) if time is not None else results.missing_reason(row, column))
        lines.append("| %s | %s | — | — | — | — |" % (row, " | ".join(cells)))
    return "\n".join(lines)


def describe_run(results):
    context = results.context
    load = context.get("load_avg") or []
    lines = [
        "kalidor-bench, %s, %s: %s CPUs at %s MHz, load %s; %s; "
        "CPU time, median of %d runs in %s; %s synthetic types."
        % (context.get("date", "?"), context.get("host_name", platform.node()), context.get("num_cpus", "?"),
           context.get("mhz_per_cpu", "?"), " ".join("%.1f" % value for value in load) or "?",
           platform.platform(), results.repetitions,
           "1 pass" if results.passes == 1 else "%d passes" % results.passes, context.get("synthetic types", "?")),
    ]
    sizes = [size for size in GROWTH_SIZES if size > int(context.get("synthetic types", "0") or 0)]
    if sizes:
        lines.append("Rows for %s registered types need a build with -DVLMKALIDOR_BENCH_SYNTHETIC_TYPES=%d."
                     % (", ".join(format(size, ",") for size in sizes), max(sizes)))
    for column in COLUMNS:
        if "missing " + column in context:
            lines.append("%s column %s." % (column, context["missing " + column]))
    lines.append("A ratio at or below the goal meets it; 'flat' means at most %g times the time with 100 types."
                 % FLAT_TOLERANCE)
    return "\n".join(lines)


def smoke(executable):
    report = run_benchmarks(executable, ["--benchmark_min_time=0"])
    results = Results(report)
    for name, message in sorted(results.errors.items()):
        print("FAILED %s: %s" % (name, message))
    print("kalidor-bench smoke run: %d passed, %d failed" % (len(results.entries), len(results.errors)))
    return 1 if results.errors or not results.entries else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--executable", default=default_executable(), help="the kalidor-bench executable")
    parser.add_argument("--passes", type=int, default=5, help="runs of the executable (default 5)")
    parser.add_argument("--repetitions", type=int, default=1, help="repetitions per benchmark in each pass (default 1)")
    parser.add_argument("--filter", help="only the benchmarks matching this regular expression")
    parser.add_argument("--input", help="build the table from this saved JSON output instead of running")
    parser.add_argument("--save", help="also save the JSON output of the run to this file")
    parser.add_argument("--smoke", action="store_true", help="run every benchmark once and check only that it works")
    options = parser.parse_args()

    if options.smoke:
        return smoke(options.executable)

    if options.input:
        with open(options.input, encoding="utf-8") as saved:
            report = json.load(saved)
    else:
        arguments = ["--benchmark_repetitions=%d" % options.repetitions]
        if options.filter:
            arguments.append("--benchmark_filter=" + options.filter)
        report = run_passes(options.executable, arguments, options.passes)
    if options.save:
        with open(options.save, "w", encoding="utf-8") as saved:
            json.dump(report, saved, indent=1)

    results = Results(report)
    print(describe_run(results))
    print()
    print(table(results))
    return 1 if results.errors else 0


if __name__ == "__main__":
    sys.exit(main())
