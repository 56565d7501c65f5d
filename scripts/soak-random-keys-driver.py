#!/usr/bin/env python3
"""The random-key soak's driver: the real weza on a pseudo-terminal, a stream of random keys.

Run by scripts/soak-random-keys inside its confinement (as an unprivileged user without
capabilities, in a directory it cannot leave to write); it may run alone too, but then the keys
reach the file dialogs with the rights of whoever runs it, so it refuses to start while it holds
capabilities (as root, not confined).

  soak-random-keys-driver.py WEZA KEYS SEED

weza runs as a job of a session leader, as under a shell. CTRL+Z is weza's undo key, so the
driver stops it as job control does, with SIGTSTP, beside the CTRL+Z keys it types; it then
types a few keys into the cooked terminal now and then (CTRL+S among them) and continues it
with SIGCONT, as a person typing "fg". Now and then the terminal lags (the driver reads nothing
for up to 1.5 s while the window is resized, so that weza's output backs up), and a stop often
ends the lag. When weza ends (its quit question is mostly answered N, but
not always), it is started again in the same directory, which keeps what earlier runs saved.

Watched: a crash (an end by a signal the driver did not send, or a status other than 0), a hang
(no byte from weza for HANG_S seconds while keys wait, weza not stopped, or its screen not back
HANG_S seconds after a SIGCONT), and the resident memory of each run every SAMPLE_KEYS keys. Prints one line per run and a summary; exits 1 on a crash or
a hang.
"""
import errno
import fcntl
import os
import random
import select
import signal
import struct
import sys
import termios
import time

COLS, ROWS = 80, 25
HANG_S = 20
SAMPLE_KEYS = 10000
PROGRESS_KEYS = 100000
LAG_CHANCE = 0.0005  # per burst of keys: a lag every few thousand keys
WARM_KEYS = 20000  # memory before this many keys of a run is start-up, not growth

SET_UP = b"\x1b[?1049h"  # the front's set-up begins with the alternate screen
# What a terminal answers to the front's start-up queries.
REPLIES = ((b"\x1b[?2026$p", b"\x1b[?2026;2$y"), (b"\x1b[c", b"\x1b[?62c"), (b"\x1b[?6n", b"\x1b[1;2R"))

TYPING = b"0123456789+-*/=()., %^\"!?abcxyzJNjn "
FKEYS = [b"\x1bOP", b"\x1bOQ", b"\x1bOR", b"\x1bOS"] + [
    b"\x1b[%d~" % n for n in (15, 17, 18, 19, 20, 21, 23, 24)]
MODIFIED = [b"\x1b[1;%d%s" % (m, c) for m in (2, 3, 5) for c in (b"P", b"Q", b"R", b"S")] + [
    b"\x1b[%d;%d~" % (n, m) for n in (15, 17, 18, 19, 20, 21, 23, 24) for m in (2, 3, 5)]
MOVES = [b"\x1b[A", b"\x1b[B", b"\x1b[C", b"\x1b[D", b"\x1b[H", b"\x1b[F", b"\x1b[5~",
         b"\x1b[6~", b"\x1b[2~", b"\x1b[3~", b"\x1b[1;5C", b"\x1b[1;5D", b"\x1b[1;3A"]
CONTROLS = [b"\r", b"\x1b", b"\t", b"\x7f", b"\x08", b"\x03", b"\x1c", b"\x13", b"\x11",
            b"\x1a", b"\x04", b"\x0f", b"\x00"]


def random_key(rng):
    k = rng.random()
    if k < 0.50:
        return bytes([rng.choice(TYPING)])
    if k < 0.60:
        return rng.choice(FKEYS)
    if k < 0.65:
        return rng.choice(MODIFIED)
    if k < 0.78:
        return rng.choice(MOVES)
    if k < 0.84:
        return b"\x1b" + bytes([rng.choice(b"abcdefghijklmnopqrstuvwxyz")])  # ALT+letter
    if k < 0.91:
        c = rng.choice(CONTROLS)
        return c if c != b"\x1a" or rng.random() < 0.2 else b"\r"  # CTRL+Z now and then
    if k < 0.95:
        button = rng.choice((0, 2, 35, 64, 65))
        x, y = rng.randint(1, COLS), rng.randint(1, ROWS)
        return b"\x1b[<%d;%d;%d%s" % (button, x, y, rng.choice((b"M", b"m")))
    if k < 0.98:
        return bytes([rng.randint(0x80, 0xFF)])
    if k < 0.99:
        text = bytes(rng.choice(TYPING + b"\n\t\xc3\xa4") for _ in range(rng.randint(1, 200)))
        return b"\x1b[200~" + text + b"\x1b[201~"
    return bytes([rng.randint(0, 255)])


def proc_state(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            stat = f.read()
        return stat[stat.rindex(")") + 2]
    except (OSError, ValueError):
        return ""


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def what_it_waits_on(pid):
    out = []
    for name in ("wchan", "syscall", "stack"):
        try:
            with open("/proc/%d/%s" % (pid, name)) as f:
                out.append("%s: %s" % (name, f.read().strip()))
        except OSError as e:
            out.append("%s: (%s)" % (name, e.strerror))
    return "; ".join(out)


class Job:
    """weza in the foreground of a session whose leader only waits for it."""

    def __init__(self, weza, env):
        self.master, slave = os.openpty()
        slave_name = os.ttyname(slave)
        os.close(slave)
        report_r, report_w = os.pipe()
        self.leader = os.fork()
        if self.leader == 0:
            try:
                os.close(report_r)
                os.close(self.master)
                os.setsid()
                fd = os.open(slave_name, os.O_RDWR)  # the session's terminal
                fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
                pid = os.fork()
                if pid == 0:
                    os.setpgid(0, 0)
                    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
                    os.tcsetpgrp(fd, os.getpid())
                    for sig in (signal.SIGTTOU, signal.SIGTTIN, signal.SIGTSTP, signal.SIGPIPE):
                        signal.signal(sig, signal.SIG_DFL)
                    for target in (0, 1, 2):
                        os.dup2(fd, target)
                    os.closerange(3, 65536)
                    os.execve(weza, [weza], env)
                os.setpgid(pid, pid)
                os.write(report_w, struct.pack("i", pid))
                while True:
                    try:
                        _, status = os.waitpid(pid, 0)
                        break
                    except InterruptedError:
                        continue
                os.write(report_w, struct.pack("i", status))
            finally:
                os._exit(0)
        os.close(report_w)
        self.report = report_r
        self.pid = struct.unpack("i", os.read(self.report, 4))[0]
        fl = fcntl.fcntl(self.master, fcntl.F_GETFL)
        fcntl.fcntl(self.master, fcntl.F_SETFL, fl | os.O_NONBLOCK)
        self.tail = b""
        self.status = None
        self.last_output = time.monotonic()
        self.screen_tail = b""
        self.setups = 0

    def read(self):
        got = b""
        while True:
            try:
                data = os.read(self.master, 65536)
            except BlockingIOError:
                break
            except OSError as e:
                if e.errno == errno.EIO:
                    break
                raise
            if not data:
                break
            got += data
        if got:
            self.last_output = time.monotonic()
            scan = self.tail + got
            # Program mode set up (the alternate screen): at the start and after each continue.
            self.setups += scan.count(SET_UP) - self.tail.count(SET_UP)
            for query, reply in REPLIES:
                for _ in range(scan.count(query) - self.tail.count(query)):
                    self.write(reply)
            self.tail = scan[-16:]
            self.screen_tail = (self.screen_tail + got)[-4096:]
        return got

    def write(self, data):
        """Writes what the terminal takes now; returns the rest."""
        try:
            n = os.write(self.master, data)
        except BlockingIOError:
            return data
        except OSError as e:
            if e.errno == errno.EIO:
                return b""
            raise
        return data[n:]

    def ended(self):
        if self.status is None:
            r, _, _ = select.select([self.report], [], [], 0)
            if r:
                data = os.read(self.report, 4)
                if len(data) == 4:
                    self.status = struct.unpack("i", data)[0]
        return self.status is not None

    def close(self):
        if not self.ended():
            for sig in (signal.SIGKILL,):
                try:
                    os.kill(self.pid, sig)
                except ProcessLookupError:
                    pass
            while not self.ended():
                self.read()
                time.sleep(0.01)
        os.waitpid(self.leader, 0)
        os.close(self.master)
        os.close(self.report)


def capabilities():
    """The effective capability set of this process, 0 where /proc does not tell."""
    try:
        with open("/proc/self/status") as f:
            for line in f:
                if line.startswith("CapEff:"):
                    return int(line.split()[1], 16)
    except OSError:
        pass
    return 0


def main():
    if capabilities() != 0:
        sys.exit("soak-random-keys-driver: runs with capabilities (root?); start it through "
                 "scripts/soak-random-keys, which confines it")
    weza, total, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    env = {"TERM": "xterm-256color", "HOME": os.getcwd(), "PATH": "/usr/bin:/bin",
           "LANG": "C.UTF-8"}
    sent = 0
    runs = []  # (keys, status, rss samples)
    problems = []

    def problem(text):
        problems.append(text)
        print("PROBLEM: " + text, flush=True)
    started = time.monotonic()
    while sent < total:
        job = Job(weza, env)
        run_keys, samples, pending = 0, [], b""
        stops = 0
        cooked_until = 0.0
        # Keys only once the program set its terminal up: before, CTRL+C would be the cooked
        # terminal's SIGINT, which ends any program that has not started yet.
        until = time.monotonic() + HANG_S
        while not job.setups and time.monotonic() < until and not job.ended():
            select.select([job.master], [], [], 0.05)
            job.read()
        lag_until = 0.0
        while sent < total:
            now = time.monotonic()
            if now >= lag_until:
                if lag_until:
                    # The end of a lag: now and then a stop came while the output backed up.
                    lag_until = 0.0
                    if rng.random() < 0.5:
                        os.kill(job.pid, signal.SIGTSTP)
                        pending = pending.replace(b"\x03", b"\x13").replace(b"\x1c", b"\x13")
                        cooked_until = now + 0.5
                    job.last_output = now
                job.read()
            if job.ended():
                break
            if not lag_until and rng.random() < LAG_CHANCE:
                # A terminal that lags: nothing is read for a moment, and weza's output backs up
                # (the window is resized meanwhile, which asks for whole frames).
                lag_until = now + rng.uniform(0.2, 1.5)
            if lag_until and rng.random() < 0.2:
                os.kill(job.pid, signal.SIGWINCH)
            state = proc_state(job.pid)
            if state == "T":
                # Stopped: a few keys into the cooked terminal, then "fg".
                stops += 1
                if rng.random() < 0.5:
                    job.write(bytes(rng.choice((0x13, 0x13, 0x11, 0x61, 0x0d)) for _ in range(3)))
                time.sleep(rng.choice((0, 0.001, 0.01)))
                setups = job.setups
                os.kill(job.pid, signal.SIGCONT)
                job.last_output = time.monotonic()
                cooked_until = time.monotonic() + 0.5
                # As after "fg", the next keys wait for the screen to come back. A second CTRL+Z
                # typed before the stop stops it again at once: continued too.
                until = time.monotonic() + HANG_S
                while job.setups == setups and time.monotonic() < until and not job.ended():
                    select.select([job.master], [], [], 0.05)
                    job.read()
                    if proc_state(job.pid) == "T":
                        stops += 1
                        os.kill(job.pid, signal.SIGCONT)
                if job.setups == setups and not job.ended():
                    problem(
                        "no screen %d s after SIGCONT, %d keys into run %d (seed %d): state %s; %s"
                        % (HANG_S, run_keys, len(runs) + 1, seed, proc_state(job.pid),
                           what_it_waits_on(job.pid)))
                    os.kill(job.pid, signal.SIGABRT)
                    break
                continue
            if b"verlassen (J/N)" in job.screen_tail and rng.random() < 0.9:
                # A person who means to stay mostly says no to the quit question.
                job.screen_tail = b""
                pending += b"N\r"
            if not pending:
                burst = [random_key(rng) for _ in range(rng.randint(1, 8))]
                # Near a stop or a continue (and behind a CTRL+Z in the same burst) the terminal
                # may be cooked: CTRL+C or CTRL+\ there would be its SIGINT or SIGQUIT, so a
                # CTRL+S goes instead, the key of the hang once seen.
                cooked = time.monotonic() < cooked_until
                for i, k in enumerate(burst):
                    if cooked and k in (b"\x03", b"\x1c"):
                        burst[i] = b"\x13"
                    cooked = cooked or k == b"\x1a"
                if b"\x1a" in burst:
                    # The stop of job control beside the undo key.
                    os.kill(job.pid, signal.SIGTSTP)
                    cooked_until = time.monotonic() + 0.5
                pending = b"".join(burst)
                sent += len(burst)
                run_keys += len(burst)
                if run_keys // SAMPLE_KEYS != (run_keys - len(burst)) // SAMPLE_KEYS:
                    samples.append((run_keys, rss_kib(job.pid)))
                if sent // PROGRESS_KEYS != (sent - len(burst)) // PROGRESS_KEYS:
                    print("%d keys, %.0f s, run %d at %d keys, RSS %d KiB" % (
                        sent, time.monotonic() - started, len(runs) + 1, run_keys,
                        rss_kib(job.pid)), flush=True)
            pending = job.write(pending)
            if (not lag_until and time.monotonic() - job.last_output > HANG_S and
                    proc_state(job.pid) not in ("T", "")):
                problem("hang after %d keys of run %d (seed %d): state %s; %s" % (
                    run_keys, len(runs) + 1, seed, proc_state(job.pid), what_it_waits_on(job.pid)))
                os.kill(job.pid, signal.SIGABRT)
                break
            select.select([job.master], [job.master] if pending else [], [], 0.05)
        job.close()
        status = job.status
        if os.WIFSIGNALED(status):
            # The driver's own SIGKILL at the end of the keys is no fault, and neither is a second
            # CTRL+C or CTRL+\ in the cooked moment of a CTRL+Z before the program took the first
            # (that ends it at once, by design); every other signal is.
            how = "signal %d" % os.WTERMSIG(status)
            by_design = (os.WTERMSIG(status) in (signal.SIGINT, signal.SIGQUIT) or
                         (os.WTERMSIG(status) == signal.SIGKILL and sent >= total))
            if not by_design:
                problem("run %d ended by %s after %d keys" % (len(runs) + 1, how, run_keys))
        else:
            # 0: quit; 130 and 131: CTRL+C or CTRL+\ typed in the cooked moment of a CTRL+Z
            # asked it to end (its unsaved sheet then in .save).
            how = "status %d" % os.WEXITSTATUS(status)
            if os.WEXITSTATUS(status) not in (0, 128 + signal.SIGINT, 128 + signal.SIGQUIT):
                problem("run %d ended with %s after %d keys" % (len(runs) + 1, how, run_keys))
        runs.append((run_keys, how, samples, stops))
        if run_keys >= WARM_KEYS:
            print("run %d: %d keys, %d stops, %s, RSS KiB %s" % (
                len(runs), run_keys, stops, how,
                " ".join(str(kib) for _, kib in samples[:: max(1, len(samples) // 8)])), flush=True)
    elapsed = time.monotonic() - started
    long_runs = [r for r in runs if r[0] >= 2 * WARM_KEYS]
    growth = [max(k for _, k in s) - next(k for n, k in s if n >= WARM_KEYS)
              for _, _, s, _ in long_runs if s]
    peak = max((k for _, _, s, _ in runs for _, k in s), default=0)
    print("keys %d in %.0f s (%.0f keys/s), seed %d; runs %d (%d of at least %d keys), stops %d" % (
        sent, elapsed, sent / elapsed, seed, len(runs), len(long_runs), 2 * WARM_KEYS,
        sum(r[3] for r in runs)))
    print("resident memory: peak %d KiB; growth after %d keys within a run: at most %d KiB" % (
        peak, WARM_KEYS, max(growth, default=0)))
    for p in problems:
        print("problem: " + p)
    print("soak %s" % ("failed" if problems else "ok"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
