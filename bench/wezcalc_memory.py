#!/usr/bin/env python3
# wezcalc's peak memory, time and instruction count on generated sheets:
#   - ordinary tasks at 10 000, 100 000 and 1 000 000 lines (peak memory, VmHWM, and time),
#   - the hostile shapes: one task of a megabyte, a million rows whose only "=" is on the last,
#     a million rows without any "=",
#   - 10 000 tasks as whole processes: median wall time of repeated runs, and the instruction
#     count under callgrind (or perf stat where the machine counts instructions).
# With --reference BINARY every output is compared byte for byte with that build's output (keep a
# copy of an earlier build to check that the results stayed the same).
import argparse
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def task_text(i):
    # The same tasks as the whole-program comparison.
    return f"({i}+0.5)*3-{i}/8+{i % 97}*1.25"


def write(path, lines):
    with open(path, "w") as f:
        for line in lines:
            f.write(line)
            f.write("\n")
    return path


def sheets(workdir, sizes):
    out = []
    for n in sizes:
        out.append((f"{n} tasks", write(os.path.join(workdir, f"tasks{n}.txt"),
                                         (task_text(i) + " =" for i in range(1, n + 1)))))
    mb_rows = (1 << 20) // 80
    out.append(("one task of a megabyte",
                write(os.path.join(workdir, "one_task.txt"),
                      ["1+" * 40] * mb_rows + ["1="])))
    out.append(("only = on the last of 1e6 rows",
                write(os.path.join(workdir, "last_equals.txt"), ["1+"] * 999999 + ["1="])))
    out.append(("1e6 rows without =",
                write(os.path.join(workdir, "no_equals.txt"), ["Text ohne Aufgabe"] * 1000000)))
    return out


def run_measured(binary, path):
    """Wall seconds, peak resident kilobytes and the output's digest. The peak is taken by GNU
    time, whose small child execs wezcalc: a child forked from this interpreter would count the
    interpreter's pages as its own peak."""
    digest = hashlib.sha256()
    with tempfile.NamedTemporaryFile("r") as peak_file:
        command = [binary, "--text", path]
        if shutil.which("time") or os.path.exists("/usr/bin/time"):
            command = ["/usr/bin/time", "-f", "%M", "-o", peak_file.name] + command
        start = time.perf_counter()
        p = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        for piece in iter(lambda: p.stdout.read(1 << 16), b""):
            digest.update(piece)
        status = p.wait()
        wall = time.perf_counter() - start
        text = peak_file.read().strip().splitlines()
    peak = int(text[-1]) if text and text[-1].isdigit() else -1
    return wall, peak, digest.hexdigest(), status


def instructions(binary, path):
    if shutil.which("valgrind"):
        with tempfile.TemporaryDirectory() as d:
            r = subprocess.run(["valgrind", "--tool=callgrind",
                                f"--callgrind-out-file={d}/cg.out", binary, "--text", path],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        for line in r.stderr.splitlines():
            if "Collected :" in line:
                return int(line.split(":")[-1]), "callgrind"
    if shutil.which("perf"):
        r = subprocess.run(["perf", "stat", "-x,", "-e", "instructions:u", binary, "--text", path],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        for line in r.stderr.splitlines():
            field = line.split(",")[0]
            if field.isdigit():
                return int(field), "perf stat"
    return None, "no counter (valgrind or perf)"


# The goals: ordinary tasks in bounded memory at any length, and the instructions of the
# 10 000-task sheet as a whole process.
PEAK_GOAL_MB = 8.0
INSTRUCTION_GOAL_MILLIONS = 40.0


# The runs stay on one CPU, the first this process may use, as the whole-program comparison's
# do: CPUs of a shared host can differ in speed. The script itself is bound (its children follow),
# since a start-up hook would make every child a full copy of the interpreter first.
def stay_on_one_cpu():
    """Binds this process to its first CPU; that CPU, or None where it cannot be bound."""
    if not hasattr(os, "sched_setaffinity"):
        return None
    cpu = min(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {cpu})
    return cpu


def median_ms(binary, path, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([binary, "--text", path], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("build_dir", help="the build directory holding wezcalc (a release build)")
    ap.add_argument("--reference", help="an earlier wezcalc whose output must be the same")
    ap.add_argument("--sizes", default="10000,100000,1000000", help="task counts")
    ap.add_argument("--runs", type=int, default=50, help="runs of the 10 000-task timing")
    args = ap.parse_args()
    stay_on_one_cpu()
    wezcalc = os.path.join(args.build_dir, "wezcalc")
    sizes = [int(s) for s in args.sizes.split(",")]
    failed = False
    with tempfile.TemporaryDirectory() as workdir:
        print(f"{'sheet':<34}{'time':>10}{'peak':>12}{'status':>8}  same as reference")
        for name, path in sheets(workdir, sizes):
            wall, peak, digest, status = run_measured(wezcalc, path)
            same = ""
            if args.reference:
                ref = run_measured(args.reference, path)
                same = "yes" if (ref[2], ref[3]) == (digest, status) else "NO"
                failed |= same == "NO"
                same += f"  (reference {ref[0]:.2f} s, {ref[1] / 1024:.1f} MB)"
            shown = f"{peak / 1024:.1f}MB" if peak >= 0 else "n/a (no GNU time)"
            goal = ""
            if name.endswith(" tasks") and peak >= 0:
                goal = f"  < {PEAK_GOAL_MB:g} MB " + ("met" if peak / 1024 < PEAK_GOAL_MB
                                                      else "MISSED")
            print(f"{name:<34}{wall:>9.2f}s{shown:>12}{status:>8}  {same}{goal}")
        small = os.path.join(workdir, "tasks10000.txt")
        if not os.path.exists(small):
            write(small, (task_text(i) + " =" for i in range(1, 10001)))
        count, how = instructions(wezcalc, small)
        goal = ""
        if count:
            goal = f"  <= {INSTRUCTION_GOAL_MILLIONS:g} million " + (
                "met" if count / 1e6 <= INSTRUCTION_GOAL_MILLIONS else "MISSED")
        print(f"10 000 tasks, whole process: median {median_ms(wezcalc, small, args.runs):.2f} ms "
              f"of {args.runs} runs; " +
              (f"{count / 1e6:.1f} million instructions ({how})" if count else how) + goal)
        if args.reference:
            count, how = instructions(args.reference, small)
            print(f"  reference: median {median_ms(args.reference, small, args.runs):.2f} ms; " +
                  (f"{count / 1e6:.1f} million instructions ({how})" if count else how))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
