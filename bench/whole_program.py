# Whole-program figures, WEZA beside the programs people would use instead, taken in one run so
# that the machine's noise falls on both sides of each ratio:
#   - editors in a pseudo-terminal of 80x25 (weza, nano, vi): start-up to the complete first
#     frame (each editor has a "ready" test, so the rest of its start-up is never counted as idle
#     output), bytes per typed character, per Left/Right, Up/Down and Home/End, for a key that
#     changes nothing and for a full repaint, bytes per row when a long sheet scrolls (rows alike
#     and unlike) and per PgDn there, CPU time and wake-ups while idle, peak memory; every byte
#     figure is the median of its keys;
#   - latency, key sent to the first byte of the answer, for typing and for one scrolled row of
#     a long sheet, with the CPU time each key costs the program: taken in rounds that take turns
#     between the editors, so that a busier moment of the machine falls on all of them;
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
from wezcalc_memory import stay_on_one_cpu  # noqa: E402

CLK_TCK = os.sysconf("SC_CLK_TCK")
KEY_QUIET_S = 0.005  # a key's answer is complete when nothing more came for this long
LINE_CHARS = 60  # typed characters per line before Enter
TYPED_TEXT = "abcdefghijklmnopqrstuvwxyz0123456789"


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100.0 * (len(v) - 1))))]


# The peers talk English whatever the machine's locale, so that their ready tests find their text.
PEER_ENV = {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}
LONG_SHEET_ROWS = 2000
SHEET_WORDS = ("Miete", "Strom", "Wasser", "Versicherung", "Zinsen", "Rate", "Umsatzsteuer",
               "Porto")


def sheet_row(n, alike):
    """Row n of a long sheet: alike rows differ in their digits only, unlike rows in length and
    text (the same rows as the renderer benchmark's)."""
    if alike:
        return f"{n}*3+{n % 7} ="
    words = "".join(SHEET_WORDS[(n + w * 3) % 8] + " " for w in range(1 + (n * 7) % 6))
    return f"{words}{n * 13 % 997}*{n % 9 + 1} ="


def write_long_texts(workdir, alike):
    """The long sheet as a weza sheet file and as a text file for the peers: (sheet, text)."""
    rows = [sheet_row(n, alike) for n in range(1, LONG_SHEET_ROWS + 1)]
    tag = "alike" if alike else "unlike"
    sheet = os.path.join(workdir, f"lang_{tag}.wez")
    body = (" " * 80 + "".join(f"{r:<80}" for r in rows)).encode()
    with open(sheet, "wb") as f:
        f.write(b"A" + body + b"\r\nA" + body + b"\r\n 0 \r\n\x1a")
    text = os.path.join(workdir, f"lang_{tag}.txt")
    with open(text, "w") as f:
        f.write("".join(r + "\n" for r in rows))
    return sheet, text


class Editor:
    """How to drive one program: its command, its keys, how it shows its first frame and quits."""

    def __init__(self, name, argv, keys, ready, enter_typing=b"", leave_typing=b"",
                 dismiss=None, quit_keys=(), lone_esc=False, open_long=None, env=None):
        self.name, self.argv, self.keys, self.ready = name, argv, keys, ready
        self.enter_typing, self.leave_typing = enter_typing, leave_typing
        self.dismiss, self.quit_keys, self.lone_esc = dismiss, quit_keys, lone_esc
        # open_long(sheet, text): (argv, keys to send once ready) that open the long sheet.
        self.open_long = open_long
        self.env = env
        self.workdir = None  # where it runs and finds its files, set by run()


CURSOR_KEYS = {"left": b"\x1b[D", "right": b"\x1b[C", "up": b"\x1b[A", "down": b"\x1b[B",
               "home": b"\x1b[H", "end": b"\x1b[F", "pgdn": b"\x1b[6~", "pgup": b"\x1b[5~"}


def editors(build_dir, workdir):
    out = []
    weza = os.path.join(os.path.abspath(build_dir), "weza")
    out.append(Editor(
        "weza", [weza],
        # Up on the first sheet line moves nothing and shows nothing new.
        # ALT+D inserts a blank row at the cursor, ALT+U deletes one.
        keys=dict(CURSOR_KEYS, noop=b"\x1b[A", insert_row=b"\x1bd", delete_row=b"\x1bu"),
        ready=lambda o: "Viel Freude beim Rechnen".encode() in o,
        dismiss=b" ", quit_keys=(b"J", b"\r"), lone_esc=True,
        # F3, yes, the file name: the sheet comes back computed.
        open_long=lambda sheet, text: ([weza], [b" ", b"\x1bOR", b"J", b"\r",
                                                os.path.basename(sheet).encode(), b"\r"])))
    if shutil.which("nano"):
        nano = ["nano", "--ignorercfiles"]
        out.append(Editor(
            "nano", nano + [os.path.join(workdir, "nano.txt")],
            keys=dict(CURSOR_KEYS, noop=b"\x1b[A"),
            ready=lambda o: b"Go To Line" in o, quit_keys=(b"\x18", b"n"),
            open_long=lambda sheet, text: (nano + [text], []), env=PEER_ENV))
    else:
        out.append("nano")
    if shutil.which("vi"):
        vi = ["vi", "-i", "NONE", "-n"]
        out.append(Editor(
            "vi", vi + [os.path.join(workdir, "vi.txt")],
            keys={"left": b"h", "right": b"l", "up": b"k", "down": b"j", "home": b"0",
                  "end": b"$", "pgdn": b"\x06", "pgup": b"\x02", "noop": b"k"},
            # The ruler's "All" (or "Top" in a long file) comes last, after the terminal answered.
            ready=lambda o: b"All" in o or b"Top" in o,
            enter_typing=b"i", leave_typing=b"\x1b", quit_keys=(b":q!\r",),
            open_long=lambda sheet, text: (vi + [text], []), env=PEER_ENV))
    else:
        out.append("vi")
    return out


def median_bytes(s, key, count, quiet_s=KEY_QUIET_S):
    """count presses of key, one at a time: the median of the bytes each one wrote."""
    got = []
    for _ in range(count):
        _, out = s.key(key, quiet_s)
        got.append(len(out))
    return statistics.median(got) if got else None


def alternating_bytes(s, first, second, count, span):
    """count keys, span of first then span of second and so on: the median of their bytes."""
    got = []
    for i in range(count):
        _, out = s.key(first if (i // span) % 2 == 0 else second, KEY_QUIET_S)
        got.append(len(out))
    return statistics.median(got) if got else None


def open_long_sheet(ed, workdir, alike):
    """The editor on a long sheet, its cursor on the screen's last row, from where every Down
    scrolls by one row: the session, or None when the editor did not start."""
    sheet, text = write_long_texts(workdir, alike)
    argv, keys = ed.open_long(sheet, text)
    s = PtySession(argv, cwd=workdir, env_extra=ed.env)
    if s.read_until(ed.ready, 5.0) is None:
        s.kill()
        return None
    s.read_until_quiet(0.05)
    for k in keys:
        s.send(k)
        s.read_until_quiet(0.2)
    s.read_until_quiet(0.3)
    for _ in range(30):
        s.key(ed.keys["down"], KEY_QUIET_S)
    s.read_until_quiet(0.1)
    return s


def measure_long_sheet(ed, workdir, alike, scrolls=300, pages=30):
    """Down on the last row of a long sheet, one row of scrolling a key, then PgDn and PgUp by
    turns there: the median bytes of each."""
    s = open_long_sheet(ed, workdir, alike)
    if s is None:
        return {"scroll_bytes": None}
    try:
        r = {"scroll_bytes": median_bytes(s, ed.keys["down"], scrolls)}
        if not alike:
            got = []
            for i in range(pages):
                _, out = s.key(ed.keys["pgup" if i % 2 else "pgdn"], 0.02)
                got.append(len(out))
            r["pgdn_bytes"] = statistics.median(got)
            if "insert_row" in ed.keys:
                for _ in range(6):
                    s.key(ed.keys["up"], KEY_QUIET_S)
                got = []
                for i in range(pages):
                    _, out = s.key(ed.keys["delete_row" if i % 2 else "insert_row"], KEY_QUIET_S)
                    got.append(len(out))
                r["row_edit_bytes"] = statistics.median(got)
        return r
    finally:
        s.kill()


def measure_editor(ed, typed=1000, moves=1000, idle_s=10.0):
    r = {"name": ed.name}
    s = PtySession(ed.argv, cwd=ed.workdir, env_extra=ed.env)
    try:
        # Start-up: complete when the program's ready test holds (the last text of its first
        # frame is there) and it has stopped writing.
        if s.read_until(ed.ready, 5.0) is None:
            return {"name": ed.name, "failed": "did not start"}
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

        if ed.enter_typing:
            s.send(ed.enter_typing)
            s.read_until_quiet(0.05)
        typed_bytes = []
        for i in range(typed):
            if i and i % LINE_CHARS == 0:
                s.key(b"\r", KEY_QUIET_S)
            _, out = s.key(TYPED_TEXT[i % len(TYPED_TEXT)].encode(), KEY_QUIET_S)
            typed_bytes.append(len(out))
        if ed.leave_typing:
            s.send(ed.leave_typing)
            s.read_until_quiet(0.2)
        # Left and Right to and fro inside the last typed line.
        move_bytes = []
        span = 30
        for i in range(moves):
            key = ed.keys["left"] if (i // span) % 2 == 0 else ed.keys["right"]
            _, out = s.key(key, KEY_QUIET_S)
            move_bytes.append(len(out))
        r["typed_bytes"] = statistics.median(typed_bytes)
        r["move_bytes"] = statistics.median(move_bytes)
        # Up and Down over the typed lines (weza rewrites the header's line number each time),
        # then Home and End.
        lines = max(2, typed // LINE_CHARS)
        r["vertical_bytes"] = alternating_bytes(s, ed.keys["up"], ed.keys["down"], moves // 2,
                                                min(8, lines - 1))
        r["home_end_bytes"] = alternating_bytes(s, ed.keys["home"], ed.keys["end"], 100, 1)
        s.read_until_quiet(0.1)

        # A key that changes nothing: go to the top first, then the key once more.
        noop = ed.keys["noop"]
        for _ in range(30):
            s.key(noop, KEY_QUIET_S)
        s.read_until_quiet(0.1)
        s.send(noop)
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
    if "failed" in r:
        return r
    for alike in (True, False):
        long = measure_long_sheet(ed, ed.workdir, alike)
        r["scroll_alike_bytes" if alike else "scroll_unlike_bytes"] = long["scroll_bytes"]
        for key in ("pgdn_bytes", "row_edit_bytes"):
            if key in long:
                r[key] = long[key]
    return r


def typing_keys(typed, moves):
    """The timed keys of typing: typed characters with Enter every LINE_CHARS, then moves."""
    keys = []
    for i in range(typed):
        if i and i % LINE_CHARS == 0:
            keys.append(b"\r")
        keys.append(TYPED_TEXT[i % len(TYPED_TEXT)].encode())
    return keys, ["left" if (i // 30) % 2 == 0 else "right" for i in range(moves)]


def start_typing(ed):
    """The editor ready to type into, or None when it did not start."""
    s = PtySession(ed.argv, cwd=ed.workdir, env_extra=ed.env)
    if s.read_until(ed.ready, 5.0) is None:
        s.kill()
        return None
    s.read_until_quiet(0.05)
    if ed.dismiss:
        s.send(ed.dismiss)
        s.read_until_quiet(0.3)
    if ed.enter_typing:
        s.send(ed.enter_typing)
        s.read_until_quiet(0.05)
    return s


def keys_in_turn(sessions, keys_of, count, got):
    """Key i of every session before key i + 1 of any, so that a busy moment of the machine
    falls on every editor alike: each key's (ns to the first byte of the answer, ns to its last
    byte) and each session's CPU time go to got[name]."""
    cpu0 = {name: s.cpu_ns() for name, s in sessions}
    for i in range(count):
        for name, s in sessions:
            first, last, _ = s.key_span(keys_of(name, i), KEY_QUIET_S)
            if first is not None:
                got[name]["lat"].append((first, last))
    for name, s in sessions:
        got[name]["cpu_ns"] += s.cpu_ns() - cpu0[name]
        got[name]["keys"] += count


LATENCY_ROUNDS = 5


def measure_latencies(eds, rounds=LATENCY_ROUNDS, typed=240, moves=160, scrolls=150):
    """Every editor's latencies for typing and for scrolling a long sheet, the editors running
    side by side and taking turns key by key: {name: figures}."""
    by_name = {ed.name: ed for ed in eds}
    typing = {ed.name: {"lat": [], "cpu_ns": 0, "keys": 0} for ed in eds}
    scrolling = {ed.name: {"lat": [], "cpu_ns": 0, "keys": 0} for ed in eds}
    typed_keys, moving = typing_keys(typed, moves)
    for _ in range(rounds):
        sessions = [(ed.name, start_typing(ed)) for ed in eds]
        sessions = [(name, s) for name, s in sessions if s is not None]
        try:
            keys_in_turn(sessions, lambda name, i: typed_keys[i], len(typed_keys), typing)
            for name, s in sessions:
                if by_name[name].leave_typing:
                    s.send(by_name[name].leave_typing)
                    s.read_until_quiet(0.2)
            keys_in_turn(sessions, lambda name, i: by_name[name].keys[moving[i]], len(moving),
                         typing)
        finally:
            for _, s in sessions:
                s.kill()
        sessions = [(ed.name, open_long_sheet(ed, ed.workdir, False)) for ed in eds]
        sessions = [(name, s) for name, s in sessions if s is not None]
        try:
            keys_in_turn(sessions, lambda name, i: by_name[name].keys["down"], scrolls, scrolling)
        finally:
            for _, s in sessions:
                s.kill()
    out = {}
    for name in by_name:
        r = out[name] = {"keys": len(typing[name]["lat"])}
        for got, prefix, cpu_key in ((typing[name], "lat", "key_cpu_us"),
                                     (scrolling[name], "scroll", "scroll_cpu_us")):
            if not got["lat"]:
                continue
            firsts = [x[0] for x in got["lat"]]
            r[prefix + "_median_ms"] = statistics.median(firsts) / 1e6
            r[prefix + "_p99_ms"] = percentile(firsts, 99) / 1e6
            r[prefix + "_whole_ms"] = statistics.median(x[1] for x in got["lat"]) / 1e6
            r[cpu_key] = got["cpu_ns"] / got["keys"] / 1e3
    return out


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
    # The peers by their paths, as wezcalc is run: a bare name would have the launcher try
    # every directory of PATH first, which once added 150 us to bc's time.
    bc, qalc = shutil.which("bc"), shutil.which("qalc")
    out.append(("bc -l", lambda p: ([bc, "-l"], p["plain"])) if bc else "bc")
    out.append(("qalc", lambda p: ([qalc, "-t", "-f", p["plain"]], None)) if qalc else "qalc")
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


# Label, key, unit, digits, goal, what the row measures. A goal is what weza's figure must be at
# most: a number, or (peer, factor) for that many times the peer's figure of the same run.
EDITOR_ROWS = (
    ("start-up to first frame", "startup_ms", " ms", 2, None,
     "start to the ready test (the first frame's last text) and quiet"),
    ("keystroke to output, median", "lat_median_ms", " ms", 3, ("nano", 1.0),
     "key sent to the first byte of the answer: typing (Enter every 60) and Left/Right, "
     f"{LATENCY_ROUNDS} rounds, the editors side by side taking turns key by key; nano hides "
     "the cursor before "
     "it does the key's work, so its first byte comes before its frame"),
    ("keystroke to output, p99", "lat_p99_ms", " ms", 3, None, "the same, 99th percentile"),
    ("keystroke to whole answer, median", "lat_whole_ms", " ms", 3, ("nano", 1.0),
     "the same keys, key sent to the last byte of the answer (the frame complete)"),
    ("CPU time per keystroke", "key_cpu_us", " us", 1, None,
     "the program's own CPU time for those keys (/proc/PID/schedstat), a key"),
    ("one scrolled row, latency median", "scroll_median_ms", " ms", 3, ("nano", 1.0),
     "Down on the last screen row of the 2000-row sheet of unlike rows, key sent to the first "
     "byte, in the same rounds"),
    ("one scrolled row, latency p99", "scroll_p99_ms", " ms", 3, None,
     "the same, 99th percentile"),
    ("one scrolled row, whole answer", "scroll_whole_ms", " ms", 3, ("nano", 1.0),
     "the same rows, key sent to the last byte of the answer"),
    ("CPU time per scrolled row", "scroll_cpu_us", " us", 1, None,
     "the program's own CPU time for those rows, a row"),
    ("bytes per typed character", "typed_bytes", "", 1, None,
     "median of 1000 typed characters, Enter every 60"),
    ("bytes per Left/Right", "move_bytes", "", 1, None,
     "median of 1000 moves inside the last typed line"),
    ("bytes per Up/Down", "vertical_bytes", "", 1, 18,
     "median of 500 moves over the typed lines (weza rewrites the line number)"),
    ("bytes per Home/End", "home_end_bytes", "", 1, None,
     "median of 100; weza: row 2 col 1 / row 24 col 80, nano/vi: line start / end"),
    ("bytes for a key that changes nothing", "noop_bytes", "", 0, None,
     "Up on the first line"),
    ("bytes for a full repaint", "repaint_bytes", "", 0, None, "SIGWINCH at the same size"),
    ("bytes per row scrolled, rows alike", "scroll_alike_bytes", "", 1, 100,
     "median of 300 Down on the last screen row of a 2000-row sheet of rows like 17*3+3 ="),
    ("bytes per row scrolled, rows unlike", "scroll_unlike_bytes", "", 1, 100,
     "the same over rows of other lengths and words"),
    ("bytes per PgDn/PgUp, not the same work", "pgdn_bytes", "", 0, None,
     "median of 30 by turns on the long sheet; weza's PgDn/PgUp move the cursor inside the "
     "window (7 rows down / 9 up, nothing scrolls), nano's and vi's show the next or previous "
     "screenful: not the same work, so no ratio"),
    ("bytes per row inserted/deleted", "row_edit_bytes", "", 0, 100,
     "weza: ALT+D / ALT+U by turns, 30, in the long sheet; the rows below move"),
    ("idle: CPU time", "idle_cpu_ms", " ms", 0, None, "10 s after start-up, nothing typed"),
    ("idle: wake-ups", "idle_wakeups", "", 0, None, "voluntary context switches"),
    ("idle: bytes written", "idle_bytes", "", 0, None, "output while idle"),
    ("peak memory (VmHWM)", "peak_kb", " KB", 0, None, "after typing and moving"),
    ("lone Esc to output", "esc_ms", " ms", 1, None, "Esc alone to the quit question"),
)

# Rows whose keys do different work in weza and in the peers: their figures are shown side by
# side, never as a ratio.
NOT_THE_SAME_WORK = {"pgdn_bytes"}


def goal_cell(goal, rows):
    """The goal's text and whether weza met it ("met" / "MISSED"), or "" without a goal."""
    if goal is None:
        return lambda key: ""
    by_name = {r["name"]: r for r in rows if isinstance(r, dict)}

    def cell(key):
        w = rows[0].get(key) if isinstance(rows[0], dict) else None
        if isinstance(goal, tuple):
            peer, factor = goal
            p = by_name.get(peer, {}).get(key)
            if not isinstance(p, (int, float)):
                return f"<= {factor:.1f}x {peer}: no {peer} figure"
            limit, text = p * factor, f"<= {factor:.1f}x {peer}"
        else:
            limit, text = goal, f"<= {goal}"
        return text + (" met" if isinstance(w, (int, float)) and w <= limit else " MISSED")
    return cell


def build_of(build_dir):
    """Which build weza is: the build folder as given and its CMake build type."""
    build_type = "?"
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    build_type = line.split("=", 1)[1].strip() or "no build type"
    except OSError:
        pass
    return f"{os.path.normpath(build_dir)} ({build_type})"


# The rows measure_latencies fills, for a run of the latencies alone.
LATENCY_KEYS = ("lat_median_ms", "lat_p99_ms", "lat_whole_ms", "key_cpu_us", "scroll_median_ms",
                "scroll_p99_ms", "scroll_whole_ms", "scroll_cpu_us")


def editor_table(rows, build=None, only=None):
    names = [r["name"] if isinstance(r, dict) else r for r in rows]
    lines = []
    if build:
        lines.append(f"weza: the build in {build}; nano and vi as installed")
    lines.append(f"{'pty 80x25, ' + str(rows[0].get('keys', '?')) + ' timed keys':<40}" +
                 "".join(f"{n:>14}" for n in names) +
                 "".join(f"{'weza/' + n:>12}" for n in names[1:]) + f"{'goal':>10}")
    legend = ["", "what each row measures:"]
    for label, key, unit, digits, goal, what in EDITOR_ROWS:
        if only is not None and key not in only:
            continue
        cells = []
        for r in rows:
            if not isinstance(r, dict):
                cells.append("not installed")
            else:
                cells.append(r.get("failed") or fmt(r.get(key), unit, digits))
        w = rows[0].get(key)
        ratios = [ratio(w, r.get(key)) if isinstance(r, dict) and key not in NOT_THE_SAME_WORK
                  else "-" for r in rows[1:]]
        met = goal_cell(goal, rows)(key)
        lines.append(f"{label:<40}" + "".join(f"{c:>14}" for c in cells) +
                     "".join(f"{x:>12}" for x in ratios) + f"  {met}")
        legend.append(f"  {label}: {what}")
    return lines + legend


# wezcalc's goal for the whole process on the 10 000-task sheet, in ms of wall time.
WEZCALC_GOALS_MS = {10000: 6.0}


def calculator_table(results, cpu):
    names = [k for k in results[0][1] if k != "same_results"]
    lines = [] if cpu is None else [
        f"every calculator on CPU {cpu}, so that the ratios compare programs, not CPUs"]
    lines += [f"{'whole process, median wall (peak KB)':<40}" + "".join(f"{n:>20}" for n in names) +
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
        goal = WEZCALC_GOALS_MS.get(n)
        met = "" if goal is None else (f"  < {goal:g} ms " +
                                       ("met" if w["wall_ms"] < goal else "MISSED"))
        lines.append(f"{label:<40}" + "".join(f"{c:>20}" for c in cells) +
                     "".join(f"{x:>14}" for x in ratios) + same + met)
    return lines


def run_latencies(build_dir, rounds=LATENCY_ROUNDS):
    """The latency rows alone, the editors side by side as in the whole run."""
    with tempfile.TemporaryDirectory(prefix="weza-bench-") as workdir:
        eds = editors(build_dir, workdir)
        started = [ed for ed in eds if not isinstance(ed, str)]
        for ed in started:
            ed.workdir = workdir
        lat = measure_latencies(started, rounds=rounds)
        rows = [dict(lat.get(ed.name, {}), name=ed.name) if not isinstance(ed, str) else ed
                for ed in eds]
        return editor_table(rows, build_of(build_dir), only=LATENCY_KEYS)


def run(build_dir, idle_s=10.0, keys=1000, qalc_limit=100, editors_too=True,
        calculators_too=True):
    lines = []
    with tempfile.TemporaryDirectory(prefix="weza-bench-") as workdir:
        if editors_too:
            rows = []
            eds = editors(build_dir, workdir)
            for ed in eds:
                if not isinstance(ed, str):
                    ed.workdir = workdir
                rows.append(ed if isinstance(ed, str) else measure_editor(ed, keys, keys, idle_s))
            started = [ed for ed, r in zip(eds, rows) if isinstance(r, dict) and "failed" not in r]
            lat = measure_latencies(started)
            for r in rows:
                if isinstance(r, dict):
                    r.update(lat.get(r["name"], {}))
            lines += editor_table(rows, build_of(build_dir))
            lines.append("")
        if not calculators_too:
            return lines
        # Every calculator runs on the same CPU: on a machine whose CPUs differ in speed (virtual
        # CPUs on a shared host) the ratios would otherwise compare two CPUs.
        cpu = stay_on_one_cpu()
        lines += calculator_table(measure_calculators(build_dir, workdir, qalc_limit=qalc_limit),
                                  cpu)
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
    ap.add_argument("--editors-only", action="store_true", help="skip the calculators")
    ap.add_argument("--latency-only", action="store_true",
                    help="only the keystroke and scrolled-row latencies of the editors")
    ap.add_argument("--rounds", type=int, default=LATENCY_ROUNDS,
                    help=f"latency rounds with --latency-only ({LATENCY_ROUNDS})")
    a = ap.parse_args()
    if a.latency_only:
        print("\n".join(run_latencies(a.build_dir, a.rounds)))
        sys.exit(0)
    print("\n".join(run(a.build_dir, a.idle, a.keys, a.qalc_limit, not a.calculators_only,
                         not a.editors_only)))
