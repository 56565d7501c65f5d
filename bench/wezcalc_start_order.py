#!/usr/bin/env python3
# Writes cmake/wezcalc-start.ld: the functions that short computations of wezcalc run, put
# together at the start of its code, so that the start reads a few pages of it and not pages all
# over its half megabyte. The list is what callgrind saw wezcalc run (its own functions and the
# ones of the C++ library linked into it) on one task from a file, from -e and from standard
# input, in each format. A function that is renamed later is no longer put there (its line
# matches nothing, and the link goes on as before), so run this again after changing what a
# computation calls:
#   python3 bench/wezcalc_start_order.py > cmake/wezcalc-start.ld
# It builds wezcalc for that in a temporary directory, as the default build links it but without
# the order (valgrind names no function of the ordered section).
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The runs whose functions are listed: each a command line after the program's name, and the
# text for its standard input (None: none).
TASK = "(1+0.5)*3-1/8+1*1.25"


def runs(workdir):
    path = os.path.join(workdir, "tasks.txt")
    with open(path, "w") as f:
        f.write(TASK + " =\n")
    return [(["--text", path], None),
            (["--text", "--format=tsv", path], None),
            (["--text", "--format=json", path], None),
            (["-e", TASK], None),
            (["--text", "-"], TASK + " =\n")]


LINE = re.compile(r"^\s*[\d,]+\s+\([^)]*\)\s+\S*?:(\S+) \[(.+)\]$")


def functions_run(wezcalc, argv, stdin_text, workdir):
    out = os.path.join(workdir, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={out}",
                    wezcalc] + argv, input=(stdin_text or "").encode(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    text = subprocess.run(["callgrind_annotate", "--threshold=100", out], stdout=subprocess.PIPE,
                          text=True, check=True).stdout
    names = []
    for line in text.splitlines():
        m = LINE.match(line)
        if m and os.path.realpath(m.group(2)) == os.path.realpath(wezcalc):
            names.append(m.group(1))
    return names


def sections(names, wezcalc):
    """The names whose code sections (with -ffunction-sections: .text.NAME) are listed: each
    function run, under every name it has (a section is named after one of them: a constructor's
    variants, functions the compiler found to be the same); names that are no function of the
    program (PLT entries) and the start code (found in .text.startup anyway) are left out."""
    at = {}
    names_at = {}
    for line in subprocess.run(["nm", "--defined-only", wezcalc], stdout=subprocess.PIPE,
                               text=True, check=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTwW":
            at[parts[2]] = parts[0]
            names_at.setdefault(parts[0], []).append(parts[2])
    out = []
    for name in names:
        if name not in at or name.startswith("_GLOBAL__sub_I_") or name == "main":
            continue
        for alias in [name] + sorted(names_at[at[name]]):
            if alias not in out:
                out.append(alias)
    return out


def build_unordered(source_dir, build_dir, jobs):
    subprocess.run(["cmake", "-S", source_dir, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                    "-DWEZA_BUILD_TESTS=OFF", "-DWEZA_ORDER_WEZCALC_START=OFF"],
                   stdout=subprocess.DEVNULL, check=True)
    subprocess.run(["cmake", "--build", build_dir, "-j", str(jobs), "--target", "wezcalc"],
                   stdout=subprocess.DEVNULL, check=True)
    return os.path.join(build_dir, "wezcalc")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("-j", "--jobs", type=int, default=4, help="build jobs")
    args = ap.parse_args()
    if not shutil.which("valgrind") or not shutil.which("callgrind_annotate"):
        sys.exit("needs valgrind (callgrind)")
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    names = []
    with tempfile.TemporaryDirectory() as workdir:
        wezcalc = build_unordered(source_dir, os.path.join(workdir, "build"), args.jobs)
        for argv, stdin_text in runs(workdir):
            for name in functions_run(wezcalc, argv, stdin_text, workdir):
                if name not in names:
                    names.append(name)
        listed = sections(names, wezcalc)
    print("/* Written by bench/wezcalc_start_order.py: the functions that one computation of")
    print("   wezcalc runs, put before the rest of its code (see CMakeLists.txt). */")
    print("SECTIONS")
    print("{")
    print("  .text.wezcalc_start :")
    print("  {")
    # The start files' code (_start, the calls of the initialisers and finalisers) and the
    # initialisers come first, as the start runs them.
    print("    *crt1.o(.text .text.*)")
    print("    *crti.o(.text .text.*)")
    print("    *crtbegin*.o(.text .text.*)")
    print("    *(.text.startup .text.startup.*)")
    for name in listed:
        print(f"    *(.text.{name})")
    print("  }")
    print("}")
    print("INSERT BEFORE .text;")
    return 0


if __name__ == "__main__":
    sys.exit(main())
