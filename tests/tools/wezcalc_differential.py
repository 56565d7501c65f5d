#!/usr/bin/env python3
# wezcalc against an earlier build of it, byte for byte: standard output, standard error and exit
# status on generated texts, read from a file (the row-by-row walk) and from a pipe (the whole
# sheet held), with every option and format, in both precisions. The sheets reach past a megabyte
# of output, with and without an error (which starts the pass again from the top) behind it.
#
#   tests/tools/wezcalc_differential.py REFERENCE_WEZCALC NEW_WEZCALC [--big]
#
# Keep the reference from a build of the earlier commit in a directory of its own. --big adds
# sheets of some 100 MB of output (a minute or two).
import argparse
import os
import random
import subprocess
import sys
import tempfile

PIECES = ["1+2=", "3*4 =", "(2+3)*4=", "-7*9=", "1/3=", "10^30=", "2^0.5=", "12,5+1=",
          "\"a=b\" 5=", "\"", "=", "==", "x", "   ", "1=1=1=", "@+1=", "(1+", "2)*3=",
          "99999999*99999999=", "!*2=", "?+1=", "Brot 2.49 + Milch 1.19 =", "Größe ½ =", "\t3=",
          "1e300*1e300=", "5%=", "100{4.4}6 ="]


def generated(lines, seed, ending="", tail=50):
    rnd = random.Random(seed)
    out = ["1+1=\n"]
    for _ in range(lines):
        length = rnd.randrange(81)
        line = ""
        while len(line) < length:
            line += rnd.choice(PIECES)
        line = line[:length]
        if rnd.randrange(50) == 0:
            out.append("\n" * rnd.randrange(200))
        if rnd.randrange(20) == 0:
            line = " " * (78 + rnd.randrange(2)) + "="
        out.append(line + "\n")
    if ending:
        out.append(ending)
        out.extend(f"2*{i}=\n" for i in range(tail))
    return "".join(out)


def plain_tasks(count, ending_at=None, ending="1/0=\n"):
    lines = []
    for i in range(1, count + 1):
        lines.append(f"({i}+0.5)*3-{i}/8+{i % 97}*1.25 =\n")
        if i == ending_at:
            lines.append(ending)
    return "".join(lines)


# A task the first pass computes and the start again from the top does not (the store 1 it reads
# is set behind it), and one the first pass cannot compute and the start again can (the third
# result is there only then): the start again stops before the first error, or goes past it.
STOPS_EARLIER = "2=\n1/(1╥-7)=\n"
GOES_FURTHER = "2=\n3=\n1/3ε=\n"


def last_row_task(rows):
    """A first error, then a task whose "=" is in the last row's 79th column: its result runs
    past the sheet's end."""
    return "1/0=\n" + "".join(f"{i}*2=\n" for i in range(rows - 2)) + " " * 76 + "5*5=\n"


SHEETS = [
    ("small", lambda: generated(200, 1)),
    ("small, error", lambda: generated(200, 2, "1/0=\n")),
    ("bracket message", lambda: generated(300, 9, "(1+2=\n")),
    ("past 1 MiB", lambda: generated(60000, 7)),
    ("past 1 MiB, error behind it", lambda: generated(60000, 8, "1/0=\n")),
    ("past 1 MiB, bracket message behind it", lambda: generated(60000, 10, "(1+2=\n")),
    ("tasks past 1 MiB", lambda: plain_tasks(40000)),
    ("tasks past 1 MiB, error at 30000", lambda: plain_tasks(40000, ending_at=30000)),
    ("past 1 MiB, the start again stops before the first error",
     lambda: STOPS_EARLIER + plain_tasks(40000, ending_at=30000, ending="7╨1=\n1/0=\n")),
    ("the start again goes past the first error and past 1 MiB",
     lambda: GOES_FURTHER + plain_tasks(40000, ending_at=30000)),
    ("error, then a result past the sheet's end", lambda: last_row_task(24)),
    ("error, then a result past the sheet's end, 25 rows", lambda: last_row_task(25)),
    ("error, then a result past the sheet's end, 40 rows", lambda: last_row_task(40)),
    ("error, then long text without a task, then one",
     lambda: "1/0=\n" + "".join(f"Text {i} ohne Aufgabe\n" for i in range(20000)) + "2*3=\n"),
    ("long text without a task, then one",
     lambda: "1+1=\n" + "".join(f"Text {i} ohne Aufgabe\n" for i in range(20000)) + "2*3=\n"),
    ("empty", lambda: ""),
]
BIG_SHEETS = [
    ("100 MB of tasks", lambda: plain_tasks(1300000)),
    ("100 MB of tasks, error near the end", lambda: plain_tasks(1300000, ending_at=1290000)),
]

OPTIONS = ["", "--single", "--round", "--single --round", "--unit 'Kilogramm pro Stück'",
           "--set '!=19' --set '?=2.5'", "--format=tsv", "--format=json",
           "--single --format=json --unit EUR", "--round --format=tsv"]


def run(binary, options, path, pipe):
    source = f"- <{path}" if pipe else path
    p = subprocess.run(f"{binary} {options} --text {source}", shell=True,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return p.returncode, p.stdout, p.stderr


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("reference")
    ap.add_argument("new")
    ap.add_argument("--big", action="store_true")
    a = ap.parse_args()
    differ = 0
    checked = 0
    with tempfile.TemporaryDirectory(prefix="wezcalc-diff-") as d:
        for name, make in SHEETS + (BIG_SHEETS if a.big else []):
            path = os.path.join(d, "sheet.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(make())
            options = OPTIONS if not name.startswith("100 MB") else ["", "--format=tsv"]
            for o in options:
                for pipe in (False, True):
                    ref = run(a.reference, o, path, pipe)
                    new = run(a.new, o, path, pipe)
                    checked += 1
                    if ref != new:
                        differ += 1
                        print(f"DIFFER: {name}, options '{o}', {'pipe' if pipe else 'file'}: "
                              f"status {ref[0]}/{new[0]}, out {len(ref[1])}/{len(new[1])} bytes, "
                              f"err {ref[2][:200]!r}/{new[2][:200]!r}")
    print(f"{checked} runs, {differ} differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
