// The terminal front's signal handling. A signal handler is handed no object, so this is the one
// place in the program with process-wide state: the tty, the wake-up pipe, the saved termios and
// the preformatted restore bytes, written before the handlers are installed and read by them.
//
// Handlers only set flags and wake the front's poll, except where the process is about to leave
// the screen: SIGTERM, SIGHUP, SIGINT and SIGQUIT ask the program to end (a flag: it ends through
// its main loop, writing unsaved work first; a second one before that ends it at once), every
// other signal whose default action ends the process restores the terminal and re-raises,
// SIGTSTP restores, stops, and on SIGCONT asks the front to set the terminal up again. Everything
// they call is async-signal-safe (write, poll, clock_gettime, tcsetattr, tcflush, sigaction,
// sigprocmask, raise), and none of it can wait for ever: the tty is non-blocking, the restore
// bytes get a bounded wait, and the termios go back at once rather than after the output drained
// (a terminal whose output a CTRL+S stopped would never drain).
#pragma once

#include <termios.h>

#include <string_view>

namespace weza::terminal::signals {

// Installs the handlers. restore_bytes (at most 1 KiB) leave the program's screen; saved is the
// termios to put back. The terminal counts as in program mode until restore() or a signal.
void install(int tty_fd, int wake_fd, const termios& saved, std::string_view restore_bytes);
// Puts the previous handlers back.
void uninstall();

// Marks the terminal as in program mode again (after setting it up once more).
void set_active();
// Whether the terminal is in program mode: false from a restore until set_active().
bool active();
// Leaves program mode once: writes the restore bytes (waiting at most a second for a terminal
// that takes nothing), puts the termios back and drops pending input. Does nothing when program
// mode is already left. Async-signal-safe.
void restore();

// Flags the handlers set; each read clears it.
bool take_resized();
bool take_resumed();
// The signal that asked the program to end, once (0 when none came since the last read).
int take_ending();
// Whether such a signal came and take_ending() has not read it yet.
bool ending_pending();

}  // namespace weza::terminal::signals
