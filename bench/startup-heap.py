#!/usr/bin/env python3
"""Shows where the heap of the start-up row goes.

Loads the vlmKalidor start-up module once under valgrind's DHAT and sorts
the bytes live at the peak of the process (the end of the load) into what
allocated them, by the innermost stack frame that names a known step.
Build the modules first: cmake --build build --target kalidor-startup.

    bench/startup-heap.py [--build build] [--module vlmKalidor]
"""

import argparse
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

# Checked in order against each frame, innermost first; the first match
# names the allocation.
CATEGORIES = [
    ("parameter descriptors", r"describeParameters"),
    ("parameter lists and their owners", r"FunctionFields::FunctionFields|ParameterOwnership"),
    ("attributes", r"addNoDefaultValue|addAttribute"),
    ("help texts", r"HelpTexts|setHelp"),
    ("member lists of types", r"TypeEditor::add(Method|Property|Constructor)|trimMembers"),
    ("put-off pointer and reference forms", r"DeferredRegistrations"),
    ("types and registry tables", r"Type::Type|makeType|registerType|Reflection::|beginRegistration"),
    ("member descriptors", r"ClassBuilder|lambda|constprop|__static_initialization"),
    ("loader and runtime", r"dl_|_dl|call_init|do_lookup|atexit|\bmain\b"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--module", default="vlmKalidor", choices=["vlmKalidor", "RTTR"])
    args = parser.parse_args()

    directory = os.path.join(args.build, "bench", "startup")
    loader = os.path.join(directory, "kalidor-load-module")
    module = os.path.join(directory, "libkalidor_startup_%s.so" % args.module)
    if not os.path.exists(loader) or not os.path.exists(module):
        sys.exit("build the target kalidor-startup first")

    with tempfile.TemporaryDirectory() as scratch:
        output = os.path.join(scratch, "dhat.json")
        subprocess.run(["valgrind", "--tool=dhat", "--dhat-out-file=" + output, loader, module],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(output) as dump:
            profile = json.load(dump)

    frames = profile["ftbl"]
    bytes_by = collections.Counter()
    blocks_by = collections.Counter()
    for point in profile["pps"]:
        if point.get("gb", 0) == 0:
            continue
        category = "other"
        for frame in (frames[i] for i in point["fs"]):
            found = next((name for name, pattern in CATEGORIES if re.search(pattern, frame)), None)
            if found:
                category = found
                break
        bytes_by[category] += point["gb"]
        blocks_by[category] += point["gbk"]

    print("| allocated by | bytes | blocks |")
    print("|---|---:|---:|")
    for category, count in bytes_by.most_common():
        print("| %s | %d | %d |" % (category, count, blocks_by[category]))
    print("| total | %d | %d |" % (sum(bytes_by.values()), sum(blocks_by.values())))
    print("bytes live at the peak, as requested (without the allocator's own overhead)")


if __name__ == "__main__":
    main()
