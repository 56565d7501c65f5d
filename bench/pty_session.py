# One program in a pseudo-terminal of 80x25, as a person's terminal would run it: keys go in,
# everything the program writes comes out with the time it arrived, and the queries a terminal
# front sends at start-up (synchronized-output mode, device attributes, cursor position) are
# answered the way a modern terminal answers them, so no program waits for a reply.
import errno
import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time

COLS, ROWS = 80, 25

# What a terminal answers: mode 2026 known and reset, a VT220-class device, the cursor one cell
# right of the top left (box-drawing glyphs are one column wide here).
REPLIES = (
    (b"\x1b[?2026$p", b"\x1b[?2026;2$y"),
    (b"\x1b[c", b"\x1b[?62c"),
    (b"\x1b[0c", b"\x1b[?62c"),
    (b"\x1b[?6n", b"\x1b[1;2R"),
    (b"\x1b[6n", b"\x1b[1;2R"),
)


def now_ns():
    return time.perf_counter_ns()


class PtySession:
    def __init__(self, argv, cwd=None, env_extra=None):
        env = {k: v for k, v in os.environ.items() if k not in ("NO_COLOR", "COLORTERM")}
        env.update({"TERM": "xterm-256color", "LINES": str(ROWS), "COLUMNS": str(COLS)})
        env.update(env_extra or {})
        self.start_ns = now_ns()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
                if cwd:
                    os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid = pid
        self.fd = fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        flags = fcntl.fcntl(fd, fcntl.F_GETFL)
        fcntl.fcntl(fd, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        self.out = bytearray()  # everything read so far
        self.chunks = []  # (arrival ns, bytes)
        self.alive = True
        self.status = None
        self._tail = b""  # end of the previous chunk, for a query cut in two

    # --- reading ---
    def _answer(self, data):
        scan = self._tail + data
        for query, reply in REPLIES:
            count = scan.count(query) - self._tail.count(query)
            for _ in range(count):
                self.send(reply)
        self._tail = scan[-16:]

    def read_some(self, timeout_s):
        """Waits up to timeout_s for output; returns the bytes read (b"" when none)."""
        if not self.alive:
            return b""
        ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout_s))
        if not ready:
            return b""
        got = bytearray()
        while True:
            try:
                data = os.read(self.fd, 65536)
            except OSError as e:
                if e.errno in (errno.EAGAIN, errno.EWOULDBLOCK):
                    break
                self.alive = False  # EIO: the program closed the terminal
                break
            if not data:
                self.alive = False
                break
            got += data
        if got:
            t = now_ns()
            self.chunks.append((t, bytes(got)))
            self.out += got
            self._answer(bytes(got))
        return bytes(got)

    def read_until_quiet(self, quiet_s, limit_s=5.0):
        """Reads until nothing arrived for quiet_s; returns (bytes, ns of the last arrival)."""
        got = bytearray()
        last = None
        end = now_ns() + int(limit_s * 1e9)
        while now_ns() < end and self.alive:
            data = self.read_some(quiet_s)
            if not data:
                break
            got += data
            last = self.chunks[-1][0]
        return bytes(got), last

    def read_until(self, predicate, limit_s=5.0):
        """Reads until predicate(all output) holds; returns the ns it first held, or None."""
        end = now_ns() + int(limit_s * 1e9)
        while not predicate(self.out):
            if now_ns() >= end or not self.alive:
                return None
            self.read_some(0.05)
        return self.chunks[-1][0] if self.chunks else None

    # --- writing ---
    def send(self, data):
        os.write(self.fd, data)
        return now_ns()

    def key(self, data, quiet_s):
        """One key: (ns to the first byte of output or None, bytes written in answer)."""
        sent = self.send(data)
        first = self.read_some(1.0)
        if not first:
            return None, b""
        first_ns = self.chunks[-1][0]
        rest, _ = self.read_until_quiet(quiet_s)
        return first_ns - sent, first + rest

    def key_span(self, data, quiet_s):
        """One key: (ns to the first byte of output, ns to its last byte, bytes written in
        answer), the times None when nothing came."""
        sent = self.send(data)
        first = self.read_some(1.0)
        if not first:
            return None, None, b""
        first_ns = self.chunks[-1][0]
        rest, last_ns = self.read_until_quiet(quiet_s)
        return first_ns - sent, (last_ns or first_ns) - sent, first + rest

    def resize_signal(self):
        os.kill(self.pid, signal.SIGWINCH)

    # --- the process ---
    def cpu_ticks(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime

    def cpu_ns(self):
        """CPU time the program has run, in ns (the scheduler's own count, not clock ticks)."""
        with open(f"/proc/{self.pid}/schedstat") as f:
            return int(f.read().split()[0])

    def status_field(self, name):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
        return None

    def wait_exit(self, limit_s=3.0):
        end = time.monotonic() + limit_s
        while time.monotonic() < end:
            self.read_some(0.02)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
                self.alive = False
                os.close(self.fd)
                return True
        return False

    def kill(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except OSError:
                pass
            self.status = -9
            try:
                os.close(self.fd)
            except OSError:
                pass
