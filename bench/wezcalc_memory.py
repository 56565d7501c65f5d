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
    # The first error late: the pass starts again from the top over the rows read once more.
    out.append(("1e6 tasks, first error at 990 000",
                write(os.path.join(workdir, "late_error.txt"),
                      (task_text(i) + " =" + ("\n1/0=" if i == 990000 else "")
                       for i in range(1, 1000001)))))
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


# One task as a whole process against bc -l on the same CPU: the median of many runs of each
# build of wezcalc people run (the default link, the package's, the wholly static one).
START_GOAL_RATIO = 0.8
PER_TASK_GOAL_RATIO = 1.2


def start_times_us(launcher, argv, stdin_path=None, runs=20):
    cmd = [launcher] + (["--stdin", stdin_path] if stdin_path else []) + [str(runs)] + argv
    out = subprocess.run(cmd, stdout=subprocess.PIPE, check=True, text=True).stdout.splitlines()
    return [int(line.split()[0]) for line in out]


def interleaved_medians(launcher, commands, rounds=20, runs=20):
    """The median start-up of each command over rounds of runs taken by turns, so that the
    machine's changes of speed fall on every command alike."""
    times = {name: [] for name in commands}
    for _ in range(rounds):
        for name, (argv, stdin_path) in commands.items():
            times[name] += start_times_us(launcher, argv, stdin_path, runs)
    return {name: statistics.median(t) for name, t in times.items()}


def package_wezcalc(workdir, source_dir):
    """The wezcalc of the package that make package built, unpacked; None without one."""
    pkg_dir = os.path.join(source_dir, "build", "package")
    debs = sorted(f for f in os.listdir(pkg_dir) if f.endswith(".deb")) if os.path.isdir(
        pkg_dir) else []
    if not debs or not shutil.which("dpkg-deb"):
        return None
    target = os.path.join(workdir, "deb")
    subprocess.run(["dpkg-deb", "-x", os.path.join(pkg_dir, debs[-1]), target], check=True)
    return os.path.join(target, "usr", "bin", "wezcalc")


def start_rows(build_dir, workdir, rounds=20, runs=20):
    launcher = os.path.join(build_dir, "bench", "spawn_time")
    if not os.path.exists(launcher) or not shutil.which("bc"):
        return ["start-up against bc -l: needs bench/spawn_time and bc"]
    one = write(os.path.join(workdir, "one.txt"), [task_text(1) + " ="])
    plain = write(os.path.join(workdir, "one.calc"), [task_text(1)])
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    builds = [("default build", os.path.join(build_dir, "wezcalc")),
              ("the package's", package_wezcalc(workdir, source_dir)),
              ("static build", os.path.join(source_dir, "build", "bench-static", "wezcalc"))]
    # bc by its path, as the builds of wezcalc are: by name, the launcher's execvp would first try
    # every directory of PATH before it, and bc's time would hold those tries.
    commands = {"bc": ([shutil.which("bc"), "-l"], plain)}
    floor = os.path.join(build_dir, "bench", "start_floor")
    if os.path.exists(floor):
        commands["floor"] = ([floor], None)
    for name, path in builds:
        if path and os.path.exists(path):
            commands[name] = ([path, "--text", one], None)
    medians = interleaved_medians(launcher, commands, rounds, runs)
    bc = medians["bc"]
    rows = [f"one task, whole process, median of {rounds * runs} runs each, taken by turns: "
            f"bc -l {bc:.0f} us"]
    for name, path in builds:
        if name not in medians:
            rows.append(f"  wezcalc, {name:<16} not built (make package / the bench-static build)")
            continue
        w = medians[name]
        r = w / bc
        goal = ""
        if name != "static build":
            goal = f"  <= {START_GOAL_RATIO:g}x bc " + ("met" if r <= START_GOAL_RATIO else "MISSED")
        rows.append(f"  wezcalc, {name:<16}{w:>8.0f} us  {r:.2f}x bc{goal}")
    if "floor" in medians:
        rows.append(f"  a program doing nothing, linked as the default build ({medians['floor']:.0f}"
                    f" us, {medians['floor'] / bc:.2f}x bc): bench/start_floor.cpp")
    return rows


def per_task_rows(wezcalc, workdir, sizes=(1000, 10000, 100000, 1000000)):
    """Instructions per task from 1 000 to 1 000 000 tasks, against the smallest sheet's."""
    rows = []
    first = None
    for n in sizes:
        path = os.path.join(workdir, f"tasks{n}.txt")
        if not os.path.exists(path):
            write(path, (task_text(i) + " =" for i in range(1, n + 1)))
        count, how = instructions(wezcalc, path)
        if not count:
            return [f"instructions per task: {how}"]
        per = count / n
        first = first or per
        r = per / first
        rows.append(f"instructions per task, {n:>9} tasks: {per:>8.0f} ({how})  {r:.2f}x the "
                    f"{sizes[0]}-task sheet's  <= {PER_TASK_GOAL_RATIO:g}x " +
                    ("met" if r <= PER_TASK_GOAL_RATIO else "MISSED"))
    return rows


# The cost of a task at any length, against a plain parse-and-print loop over the same lines
# (bench/floor_loop.cpp).
FLOOR_GOAL_RATIO = 1.5


def median_wall_us(launcher, argv, runs):
    out = subprocess.run([launcher, str(runs)] + argv, stdout=subprocess.PIPE, check=True,
                         text=True).stdout.splitlines()
    return statistics.median(int(line.split()[0]) for line in out)


def per_task_time_rows(build_dir, workdir, sizes=(10000, 100000, 1000000)):
    """Wall time per task as whole processes, the one-task run's start-up taken off, against the
    first size's; then 1 000 000 tasks against the floor loop."""
    launcher = os.path.join(build_dir, "bench", "spawn_time")
    floor = os.path.join(build_dir, "bench", "floor_loop")
    wezcalc = os.path.join(build_dir, "wezcalc")
    if not os.path.exists(launcher) or not os.path.exists(floor):
        return ["time per task: needs bench/spawn_time and bench/floor_loop"]
    one = write(os.path.join(workdir, "one.txt"), [task_text(1) + " ="])
    start = median_wall_us(launcher, [wezcalc, "--text", one], 200)
    rows = [f"time per task, whole process (start-up of {start:.0f} us taken off), median of runs"]
    first = None
    walls = {}
    for n in sizes:
        path = os.path.join(workdir, f"tasks{n}.txt")
        if not os.path.exists(path):
            write(path, (task_text(i) + " =" for i in range(1, n + 1)))
        runs = 21 if n <= 100000 else 7
        walls[n] = median_wall_us(launcher, [wezcalc, "--text", path], runs)
        per = (walls[n] - start) / n * 1000
        first = first or per
        r = per / first
        rows.append(f"  {n:>9} tasks: {walls[n] / 1000:>8.1f} ms  {per:>6.0f} ns a task  {r:.2f}x "
                    f"the {sizes[0]}-task sheet's  <= {PER_TASK_GOAL_RATIO:g}x " +
                    ("met" if r <= PER_TASK_GOAL_RATIO else "MISSED"))
    n = sizes[-1]
    floor_us = median_wall_us(launcher, [floor, os.path.join(workdir, f"tasks{n}.txt")], 7)
    r = walls[n] / floor_us
    rows.append(f"  {n} tasks against the floor loop (bench/floor_loop.cpp, {floor_us / 1000:.1f} "
                f"ms): {r:.2f}x  <= {FLOOR_GOAL_RATIO:g}x " +
                ("met" if r <= FLOOR_GOAL_RATIO else "MISSED"))
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("build_dir", help="the build directory holding wezcalc (a release build)")
    ap.add_argument("--reference", help="an earlier wezcalc whose output must be the same")
    ap.add_argument("--sizes", default="10000,100000,1000000", help="task counts")
    ap.add_argument("--runs", type=int, default=50, help="runs of the 10 000-task timing")
    ap.add_argument("--start-only", action="store_true",
                    help="only the rows of one task's start-up against bc -l")
    args = ap.parse_args()
    stay_on_one_cpu()
    if args.start_only:
        with tempfile.TemporaryDirectory() as workdir:
            for row in start_rows(args.build_dir, workdir):
                print(row)
        return 0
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
        for row in (per_task_rows(wezcalc, workdir) + per_task_time_rows(args.build_dir, workdir) +
                    start_rows(args.build_dir, workdir)):
            print(row)
        if args.reference:
            count, how = instructions(args.reference, small)
            print(f"  reference: median {median_ms(args.reference, small, args.runs):.2f} ms; " +
                  (f"{count / 1e6:.1f} million instructions ({how})" if count else how))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
