#!/usr/bin/env python3
# wezcalc on the inputs that must not hurt it, run once by hand (a few minutes, about 2 GB of
# temporary disk, and with --reference the older build's memory for a whole sheet held):
#   - a sheet whose first error comes after 500 MB of output (the pass starts again from the top
#     over the rows read once more; the output is held in a temporary file meanwhile),
#   - a task over a million rows, alone and with the first error behind it,
#   - output to a pipe that closes after 10 bytes (SIGPIPE; EPIPE with the signal ignored),
#   - a full disk while the held output is spilled (a tmpfs of 2 MB; root only).
# Each row: time, peak memory (VmHWM, by GNU time), status, output size, and with --reference
# OLD_WEZCALC whether output, messages and status are the older build's.
#
#   python3 bench/wezcalc_bad_input.py BUILD_DIR [--reference OLD_WEZCALC] [--mb 500]
import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
import time


def task_text(i):
    return f"({i}+0.5)*3-{i}/8+{i % 97}*1.25"


def write_lines(path, lines):
    with open(path, "w") as f:
        chunk = []
        for line in lines:
            chunk.append(line)
            if len(chunk) == 100000:
                f.write("\n".join(chunk) + "\n")
                chunk = []
        if chunk:
            f.write("\n".join(chunk) + "\n")
    return path


def late_error(path, megabytes):
    # About 45 bytes of output a task: the error after that many megabytes, 50 tasks behind it.
    count = megabytes * (1 << 20) // 45
    return write_lines(path, (task_text(i) + " =" + ("\n1/0=" if i == count else "")
                              for i in range(1, count + 51)))


def measured(argv, env=None, shell_tail=""):
    """Wall seconds, peak KB, status, output bytes, output digest, standard error."""
    with tempfile.NamedTemporaryFile("r") as peak, tempfile.NamedTemporaryFile("r") as err:
        cmd = ["/usr/bin/time", "-f", "%M", "-o", peak.name] + argv
        start = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=open(err.name, "w"), env=env)
        digest = hashlib.sha256()
        size = 0
        for piece in iter(lambda: p.stdout.read(1 << 20), b""):
            digest.update(piece)
            size += len(piece)
        status = p.wait()
        wall = time.perf_counter() - start
        lines = peak.read().split()
        return wall, int(lines[-1]) if lines else -1, status, size, digest.hexdigest(), err.read()


def closing_pipe(binary, path, ignore_signal):
    """Status and standard error of wezcalc writing into a pipe whose reader leaves early."""
    with tempfile.TemporaryDirectory() as d:
        trap = "trap '' PIPE; " if ignore_signal else ""
        subprocess.run(f"{trap}({binary} --text {path} 2>{d}/err; echo $? >{d}/status) | "
                       "head -c 10 >/dev/null", shell=True, check=True)
        return open(f"{d}/status").read().strip(), open(f"{d}/err").read()


def full_disk(binary, path):
    """Status, output bytes and standard error with the temporary files on a full tmpfs."""
    with tempfile.TemporaryDirectory() as d:
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", d],
                          stderr=subprocess.DEVNULL).returncode != 0:
            return None
        try:
            r = measured([binary, "--text", path], env=dict(os.environ, TMPDIR=d))
            return r[2], r[3], r[5]
        finally:
            subprocess.run(["umount", d])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("--reference", help="an older wezcalc to compare with")
    ap.add_argument("--mb", type=int, default=500, help="output before the first error")
    a = ap.parse_args()
    wezcalc = os.path.join(a.build_dir, "wezcalc")
    with tempfile.TemporaryDirectory(prefix="wezcalc-bad-") as d:
        sheets = [
            (f"first error after {a.mb} MB of output", late_error(os.path.join(d, "late.txt"),
                                                                   a.mb)),
            ("one task over 1e6 rows", write_lines(os.path.join(d, "rows.txt"),
                                                   ["1+"] * 999999 + ["1="])),
            ("one task over 1e6 rows, then 1/0", write_lines(os.path.join(d, "rows_error.txt"),
                                                             ["1+"] * 999999 + ["1=", "1/0="])),
        ]
        print(f"{'sheet':<40}{'time':>9}{'peak':>11}{'status':>8}{'output':>12}  same as reference")
        for name, path in sheets:
            new = measured([wezcalc, "--text", path])
            same = ""
            if a.reference:
                ref = measured([a.reference, "--text", path])
                same = ("yes" if ref[2:] == new[2:] else "NO") + \
                    f"  (reference {ref[0]:.1f} s, {ref[1] / 1024:.0f} MB)"
            print(f"{name:<40}{new[0]:>8.1f}s{new[1] / 1024:>9.1f}MB{new[2]:>8}"
                  f"{new[3] / 1e6:>10.1f}MB  {same}")
        late = sheets[0][1]
        for ignore in (False, True):
            status, err = closing_pipe(wezcalc, late, ignore)
            same = ""
            if a.reference:
                same = "yes" if (status, err) == closing_pipe(a.reference, late, ignore) else \
                    f"NO (reference {closing_pipe(a.reference, late, ignore)!r})"
            print(f"pipe closed after 10 bytes, SIGPIPE {'ignored' if ignore else 'default'}: "
                  f"status {status}, {err.strip().splitlines()[-1:]!r}  {same}")
        disk = full_disk(wezcalc, late)
        if disk is None:
            print("full disk while spilling: not measured (mounting a tmpfs needs root)")
        else:
            print(f"full disk while spilling (TMPDIR on a tmpfs of 2 MB): status {disk[0]}, "
                  f"{disk[1]} bytes of output, {disk[2].strip()!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
