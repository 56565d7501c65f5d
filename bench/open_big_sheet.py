# Opening a big sheet: weza's F3 of a sheet of 40 000 tasks (one a row, 160 bytes a row in its
# two texts) from the key that names the file to the last byte painted, and the process's peak
# memory (VmHWM) after it, beside nano and vi opening the same rows as a text file from their
# start to their last byte. The median of several runs; the sheet comes back computed.
#
#   python3 bench/open_big_sheet.py BUILD_DIR [--runs N] [--tasks N]   (make bench runs it too)
import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import PtySession  # noqa: E402

QUIET_S = 0.3  # painting is over when nothing more came for this long
PEER_ENV = {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}


def task_row(n):
    return f"Posten {n}: (12.5*3+{n})/2 ="


def write_sheet(workdir, tasks):
    rows = [task_row(n) for n in range(1, tasks + 1)]
    sheet = os.path.join(workdir, "gross.wez")
    body = (" " * 80 + "".join(f"{r:<80}" for r in rows)).encode()
    with open(sheet, "wb") as f:
        f.write(b"A" + body + b"\r\nA" + body + b"\r\n 0 \r\n\x1a")
    text = os.path.join(workdir, "gross.txt")
    with open(text, "w") as f:
        f.write("".join(r + "\n" for r in rows))
    return sheet, text


def weza_open(build_dir, workdir, sheet):
    s = PtySession([os.path.join(os.path.abspath(build_dir), "weza")], cwd=workdir)
    try:
        s.read_until(lambda o: "Viel Freude beim Rechnen".encode() in o)
        for key in (b" ", b"\x1bOR", b"J", b"\r", os.path.basename(sheet).encode()):
            s.send(key)
            s.read_until_quiet(0.05)
        sent = s.send(b"\r")
        _, last = s.read_until_quiet(QUIET_S, limit_s=20)
        return (last - sent) / 1e6 if last else None, s.status_field("VmHWM")
    finally:
        s.kill()


def peer_open(argv, workdir):
    s = PtySession(argv, cwd=workdir, env_extra=PEER_ENV)
    try:
        _, last = s.read_until_quiet(QUIET_S, limit_s=20)
        return (last - s.start_ns) / 1e6 if last else None, s.status_field("VmHWM")
    finally:
        s.kill()


def median_of(runs, measure):
    got = [measure() for _ in range(runs)]
    times = [t for t, _ in got if t is not None]
    peaks = [p for _, p in got if p is not None]
    return (statistics.median(times) if times else None, max(peaks) / 1024 if peaks else None)


def goal(met, text):
    return f"  {text} {'met' if met else 'MISSED'}"


def run(build_dir, runs=7, tasks=40000):
    """The table's lines: each program's median time and peak, weza's against its goals (at
    most 1.5 times nano's time, at most 12 MB)."""
    with tempfile.TemporaryDirectory() as workdir:
        sheet, text = write_sheet(workdir, tasks)
        rows = [("weza, F3", lambda: weza_open(build_dir, workdir, sheet))]
        if shutil.which("nano"):
            rows.append(("nano", lambda: peer_open(["nano", "--ignorercfiles", text], workdir)))
        if shutil.which("vi"):
            rows.append(("vi", lambda: peer_open(["vi", "-i", "NONE", "-n", text], workdir)))
        got = {name: median_of(runs, measure) for name, measure in rows}
    lines = [f"opening a sheet of {tasks} tasks (160 bytes a row), median of {runs} runs, "
             "to the last byte painted (weza: computed); peak memory the highest VmHWM"]
    weza_ms, weza_mb = got["weza, F3"]
    for name, (ms, mb) in got.items():
        shown = f"{ms:8.1f} ms" if ms is not None else "       - ms"
        line = f"  {name:<10}{shown}   peak {mb if mb else 0:5.1f} MB"
        if name == "nano" and ms and weza_ms:
            line += f"   weza/nano {weza_ms / ms:.2f}" + goal(weza_ms <= 1.5 * ms, "<= 1.5x")
        lines.append(line)
    if weza_mb is not None:
        lines.append(f"  weza peak {weza_mb:.1f} MB" + goal(weza_mb <= 12, "<= 12 MB"))
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--tasks", type=int, default=40000)
    a = ap.parse_args()
    print("\n".join(run(a.build_dir, a.runs, a.tasks)))


if __name__ == "__main__":
    main()
