# Whole-program figures, WEZA beside the programs people would use instead, taken in one run so
# that the machine's noise falls on both sides of each ratio:
#   - editors in a pseudo-terminal of 80x25 (weza, nano, vi): start-up to the first complete
#     frame, keystroke-to-output latency, bytes per typed character, per cursor move, for a key
#     that changes nothing and for a full repaint, CPU time and wake-ups while idle, peak memory;
#   - calculators as whole processes (wezcalc --text, bc -l, qalc) on the same tasks.
# A peer that is not installed is reported as such and skipped.
import os
import shutil
import statistics
import sys
import subprocess
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import PtySession, now_ns  # noqa: E402

CLK_TCK = os.sysconf("SC_CLK_TCK")
KEY_QUIET_S = 0.005  # a key's answer is complete when nothing more came for this long
LINE_CHARS = 60  # typed characters per line before Enter
TYPED_TEXT = "abcdefghijklmnopqrstuvwxyz0123456789"


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100.0 * (len(v) - 1))))]


class Editor:
    """How to drive one program: its command, its keys, how it shows its first frame and quits."""

    def __init__(self, name, argv, right, left, noop=None, enter_typing=b"", leave_typing=b"",
                 ready=None, dismiss=None, quit_keys=(), lone_esc=False):
        self.name, self.argv, self.right, self.left = name, argv, right, left
        self.noop = noop
        self.enter_typing, self.leave_typing = enter_typing, leave_typing
        self.ready, self.dismiss, self.quit_keys, self.lone_esc = ready, dismiss, quit_keys, lone_esc


def editors(build_dir, workdir):
    out = []
    weza = os.path.join(build_dir, "weza")
    out.append(Editor(
        "weza", [weza], right=b"\x1b[C", left=b"\x1b[D",
        # Up on the first sheet line moves nothing and shows nothing new.
        noop=b"\x1b[A",
        ready=lambda o: "Viel Freude beim Rechnen".encode() in o,
        dismiss=b" ", quit_keys=(b"J", b"\r"), lone_esc=True))
    if shutil.which("nano"):
        out.append(Editor(
            "nano", ["nano", "--ignorercfiles", os.path.join(workdir, "nano.txt")],
            right=b"\x1b[C", left=b"\x1b[D", noop=b"\x1b[A",
            quit_keys=(b"\x18", b"n")))
    else:
        out.append("nano")
    if shutil.which("vi"):
        out.append(Editor(
            "vi", ["vi", "-i", "NONE", "-n", os.path.join(workdir, "vi.txt")],
            right=b"l", left=b"h", noop=b"k",
            enter_typing=b"i", leave_typing=b"\x1b",
            quit_keys=(b":q!\r",)))
    else:
        out.append("vi")
    return out


def measure_editor(ed, typed=1000, moves=1000, idle_s=10.0):
    r = {"name": ed.name}
    s = PtySession(ed.argv)
    try:
        # Start-up: the first burst of output, complete when the program has drawn it and
        # stopped writing; for weza also when the welcome screen's last text is there.
        if ed.ready:
            s.read_until(ed.ready, 5.0)
        _, last = s.read_until_quiet(0.05)
        last = last or (s.chunks[-1][0] if s.chunks else None)
        r["startup_ms"] = (last - s.start_ns) / 1e6 if last else None
        if ed.dismiss:
            s.send(ed.dismiss)
            s.read_until_quiet(0.3)

        # Idle: nothing typed for idle_s; CPU ticks, wake-ups and bytes written meanwhile.
        t0, w0 = s.cpu_ticks(), s.status_field("voluntary_ctxt_switches")
        idle_bytes = 0
        end = time.monotonic() + idle_s
        while time.monotonic() < end:
            idle_bytes += len(s.read_some(end - time.monotonic()))
        r["idle_cpu_ms"] = (s.cpu_ticks() - t0) * 1000.0 / CLK_TCK
        r["idle_wakeups"] = s.status_field("voluntary_ctxt_switches") - w0
        r["idle_bytes"] = idle_bytes

        latencies = []
        if ed.enter_typing:
            s.send(ed.enter_typing)
            s.read_until_quiet(0.05)
        typed_bytes = []
        for i in range(typed):
            if i and i % LINE_CHARS == 0:
                lat, out = s.key(b"\r", KEY_QUIET_S)
                if lat is not None:
                    latencies.append(lat)
            ch = TYPED_TEXT[i % len(TYPED_TEXT)].encode()
            lat, out = s.key(ch, KEY_QUIET_S)
            if lat is not None:
                latencies.append(lat)
            typed_bytes.append(len(out))
        if ed.leave_typing:
            s.send(ed.leave_typing)
            s.read_until_quiet(0.2)
        # Cursor moves to and fro inside the last typed line.
        move_bytes = []
        span = 30
        for i in range(moves):
            key = ed.left if (i // span) % 2 == 0 else ed.right
            lat, out = s.key(key, KEY_QUIET_S)
            if lat is not None:
                latencies.append(lat)
            move_bytes.append(len(out))
        r["typed_bytes"] = sum(typed_bytes) / len(typed_bytes)
        r["move_bytes"] = sum(move_bytes) / len(move_bytes)
        r["keys"] = len(latencies)
        r["lat_median_ms"] = statistics.median(latencies) / 1e6 if latencies else None
        r["lat_p99_ms"] = percentile(latencies, 99) / 1e6 if latencies else None

        # A key that changes nothing: go to the top first, then the key once more.
        if ed.noop:
            for _ in range(typed // LINE_CHARS + 2):
                s.key(ed.noop, KEY_QUIET_S)
            s.read_until_quiet(0.1)
            s.send(ed.noop)
            got, _ = s.read_until_quiet(0.1)
            r["noop_bytes"] = len(got)

        # Full repaint: a resize signal at the same size.
        s.resize_signal()
        got, _ = s.read_until_quiet(0.1)
        r["repaint_bytes"] = len(got)

        r["peak_kb"] = s.status_field("VmHWM")

        if ed.lone_esc:
            sent = s.send(b"\x1b")
            if s.read_some(1.0):
                r["esc_ms"] = (s.chunks[-1][0] - sent) / 1e6
            s.read_until_quiet(0.1)
        for k in ed.quit_keys:
            s.send(k)
            s.read_until_quiet(0.1)
        r["clean_exit"] = s.wait_exit(3.0) and os.WIFEXITED(s.status)
    finally:
        s.kill()
    return r


# --- calculators ---------------------------------------------------------------------------

def task_text(i):
    # Brackets, products, quotients, sums and differences; the same text for every calculator.
    return f"({i}+0.5)*3-{i}/8+{i % 97}*1.25"


def write_tasks(workdir, count):
    paths = {}
    body = [task_text(i) for i in range(1, count + 1)]
    paths["wezcalc"] = os.path.join(workdir, f"tasks{count}.txt")
    with open(paths["wezcalc"], "w") as f:
        f.write("".join(t + " =\n" for t in body))
    paths["plain"] = os.path.join(workdir, f"tasks{count}.calc")
    with open(paths["plain"], "w") as f:
        f.write("".join(t + "\n" for t in body))
    return paths


def run_process(launcher, argv, stdin_path=None):
    """Whole process through the launcher: (wall s, CPU s, peak resident KB, exit status)."""
    cmd = [launcher] + (["--stdin", stdin_path] if stdin_path else []) + ["1"] + argv
    out = subprocess.run(cmd, stdout=subprocess.PIPE, check=True, text=True).stdout.split()
    wall_us, cpu_us, peak_kb, status = (int(x) for x in out)
    return wall_us / 1e6, cpu_us / 1e6, peak_kb, status


def output_of(argv, stdin_path=None):
    with open(stdin_path or os.devnull) as f:
        return subprocess.run(argv, stdin=f, stdout=subprocess.PIPE, text=True).stdout


def calculators(build_dir):
    wezcalc = os.path.join(build_dir, "wezcalc")
    out = [("wezcalc", lambda p: ([wezcalc, "--text", p["wezcalc"]], None))]
    out.append(("bc -l", lambda p: (["bc", "-l"], p["plain"])) if shutil.which("bc") else "bc")
    out.append(("qalc", lambda p: (["qalc", "-t", "-f", p["plain"]], None))
               if shutil.which("qalc") else "qalc")
    return out


def check_same_results(paths, build_dir):
    """The calculators must have computed the same numbers: wezcalc's against bc's."""
    if not shutil.which("bc"):
        return None
    w = [float(line.rsplit("=", 1)[1])
         for line in output_of([os.path.join(build_dir, "wezcalc"), "--text", paths["wezcalc"]])
         .splitlines() if "=" in line]
    b = [float(line) for line in output_of(["bc", "-l"], paths["plain"]).splitlines() if line]
    return len(w) == len(b) and all(abs(x - y) <= 1e-9 * max(1.0, abs(y)) for x, y in zip(w, b))


def measure_calculators(build_dir, workdir, sizes=(1, 25, 100, 10000), runs=15, qalc_limit=100):
    """Rows of (tasks, {calculator: {wall_ms, cpu_ms, peak_kb}}), rounds interleaved."""
    launcher = os.path.join(build_dir, "bench", "spawn_time")
    results = []
    calcs = calculators(build_dir)
    for n in sizes:
        paths = write_tasks(workdir, n)
        times = {}
        for c in calcs:
            if isinstance(c, str):
                times[c] = "not installed"
            elif c[0] == "qalc" and n > qalc_limit:
                # It sleeps 20 ms per expression: 10 000 tasks take over three minutes.
                times[c[0]] = "skipped"
            else:
                times[c[0]] = []
        # Warm the page cache, then interleave the rounds.
        for c in calcs:
            if not isinstance(c, str) and isinstance(times[c[0]], list):
                run_process(launcher, *c[1](paths))
        for _ in range(runs if n <= 100 else max(5, runs // 2)):
            for c in calcs:
                if isinstance(c, str) or not isinstance(times[c[0]], list):
                    continue
                if c[0] == "qalc" and len(times[c[0]]) >= 3:
                    continue  # three runs are plenty at 20 ms an expression
                times[c[0]].append(run_process(launcher, *c[1](paths)))
        row = {}
        for name, t in times.items():
            if isinstance(t, str):
                row[name] = t
                continue
            row[name] = {"wall_ms": statistics.median(x[0] for x in t) * 1000,
                         "cpu_ms": statistics.median(x[1] for x in t) * 1000,
                         "peak_kb": max(x[2] for x in t),
                         "ok": all(x[3] == 0 for x in t)}
        row["same_results"] = check_same_results(paths, build_dir)
        results.append((n, row))
    return results


# --- the table -----------------------------------------------------------------------------

def fmt(v, unit="", digits=2):
    if v is None:
        return "-"
    if isinstance(v, str):
        return v
    if isinstance(v, bool):
        return "yes" if v else "NO"
    if isinstance(v, int) and not unit.startswith("ms"):
        return f"{v}{unit}"
    return f"{v:.{digits}f}{unit}"


def ratio(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and b:
        return f"{a / b:.2f}"
    return "-"


EDITOR_ROWS = (
    ("start-up to first frame", "startup_ms", " ms", 2),
    ("keystroke latency median", "lat_median_ms", " ms", 3),
    ("keystroke latency p99", "lat_p99_ms", " ms", 3),
    ("bytes per typed character", "typed_bytes", "", 2),
    ("bytes per cursor move", "move_bytes", "", 2),
    ("bytes for a key that changes nothing", "noop_bytes", "", 0),
    ("bytes for a full repaint", "repaint_bytes", "", 0),
    ("idle 10 s: CPU time", "idle_cpu_ms", " ms", 0),
    ("idle 10 s: wake-ups", "idle_wakeups", "", 0),
    ("idle 10 s: bytes written", "idle_bytes", "", 0),
    ("peak memory (VmHWM)", "peak_kb", " KB", 0),
    ("lone Esc to output", "esc_ms", " ms", 1),
)


def editor_table(rows):
    names = [r["name"] if isinstance(r, dict) else r for r in rows]
    lines = [f"{'pty 80x25, ' + str(rows[0].get('keys', '?')) + ' keys':<40}" +
             "".join(f"{n:>14}" for n in names) +
             "".join(f"{'weza/' + n:>12}" for n in names[1:])]
    for label, key, unit, digits in EDITOR_ROWS:
        cells = []
        for r in rows:
            cells.append(fmt(r.get(key), unit, digits) if isinstance(r, dict) else "not installed")
        w = rows[0].get(key)
        ratios = [ratio(w, r.get(key)) if isinstance(r, dict) else "-" for r in rows[1:]]
        lines.append(f"{label:<40}" + "".join(f"{c:>14}" for c in cells) +
                     "".join(f"{x:>12}" for x in ratios))
    return lines


def calculator_table(results):
    names = [k for k in results[0][1] if k != "same_results"]
    lines = [f"{'whole process, median wall (peak KB)':<40}" + "".join(f"{n:>20}" for n in names) +
             "".join(f"{'wezcalc/' + n:>14}" for n in names[1:])]
    for n, row in results:
        cells = []
        for name in names:
            v = row[name]
            cells.append(v if isinstance(v, str) else f"{v['wall_ms']:.2f} ms ({v['peak_kb']})")
        w = row["wezcalc"]
        ratios = [ratio(w["wall_ms"], row[x]["wall_ms"]) if isinstance(row[x], dict) else "-"
                  for x in names[1:]]
        same = {True: "", False: "  RESULTS DIFFER", None: ""}[row["same_results"]]
        label = f"{n} task{'s' if n > 1 else ''}"
        lines.append(f"{label:<40}" + "".join(f"{c:>20}" for c in cells) +
                     "".join(f"{x:>14}" for x in ratios) + same)
    return lines


def run(build_dir, idle_s=10.0, keys=1000, qalc_limit=100, editors_too=True):
    lines = []
    with tempfile.TemporaryDirectory(prefix="weza-bench-") as workdir:
        if editors_too:
            rows = []
            for ed in editors(build_dir, workdir):
                rows.append(ed if isinstance(ed, str) else measure_editor(ed, keys, keys, idle_s))
            lines += editor_table(rows)
            lines.append("")
        lines += calculator_table(measure_calculators(build_dir, workdir, qalc_limit=qalc_limit))
    return lines


if __name__ == "__main__":
    import argparse
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("build_dir", help="the build directory holding weza and wezcalc")
    ap.add_argument("--idle", type=float, default=10.0, help="idle seconds (10)")
    ap.add_argument("--keys", type=int, default=1000, help="typed keys and cursor moves (1000)")
    ap.add_argument("--qalc-limit", type=int, default=100,
                    help="largest sheet qalc computes (100; 10000 takes minutes)")
    ap.add_argument("--calculators-only", action="store_true", help="skip the editors")
    a = ap.parse_args()
    print("\n".join(run(a.build_dir, a.idle, a.keys, a.qalc_limit, not a.calculators_only)))
