// The real front: shows the virtual PC's page on the controlling terminal and feeds its keyboard
// queue and mouse driver from what the terminal sends. It owns the tty's raw mode, the alternate
// screen, mouse reporting, resizing, suspension and the restore on every way out.
//
// Use:
//   TerminalFront front;                    // colour mode from TERM, COLORTERM, NO_COLOR;
//                                           // MouseReporting::Off for no mouse at all
//   Machine m(front, clock, printer);
//   front.attach(m);                        // sets the monochrome equipment word if need be
//   front.start();                          // throws FatalExit when there is no terminal:
//                                           // /dev/tty missing, not a terminal, or its
//                                           // termios refused
//   ... run the program ...
//   front.stop();                           // also done by the destructor; safe to repeat
//
// When the terminal goes away (EOF or EIO on reading it) or a signal asks the program to end,
// wait_for_input restores the terminal and throws platform::TerminalGone.
//
// The front never blocks in write(): the tty is non-blocking, and a terminal that takes no output
// (nobody reads it, or a CTRL+S stopped it while it was the shell's) is waited for in poll
// together with the signals, so that a stop, a continue or an ending signal is still handled.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/front.hpp"
#include "platform/machine.hpp"
#include "terminal/input_decoder.hpp"
#include "terminal/renderer.hpp"

namespace weza::terminal {

// Whether standard input is a terminal (the entry picks the front by it).
bool stdin_is_terminal();

// The colour mode the environment asks for (TERM, COLORTERM, NO_COLOR).
ColourMode colour_mode_from_environment();

// Whether the front gives the terminal's cursor a colour of its own for the program's screen
// (OSC 12, and OSC 112 for the terminal's colour back), or leaves it as it is.
enum class CursorColour { Visible, TerminalDefault };
// The cursor colour for a terminal of this TERM shown in this colour mode.
CursorColour cursor_colour_for(std::string_view term, ColourMode mode);

// The modes the front sets on the terminal, and the bytes that undo them all.
std::string set_up_bytes(platform::MouseReporting mouse,
                         CursorColour cursor = CursorColour::Visible);
std::string restore_bytes(platform::MouseReporting mouse,
                          CursorColour cursor = CursorColour::Visible);

// The smallest terminal the page is shown on: 80 columns and one row less than the page.
constexpr int kMinimumColumns = platform::VideoPage::kCols;
constexpr int kMinimumRows = platform::VideoPage::kRows - 1;
bool big_enough(int terminal_cols, int terminal_rows);

// The page rows a terminal of terminal_rows rows shows, frame after frame: all of them where they
// fit. On one row less the header bar and the status line stay, and the sheet's 23 rows show
// through 22 that follow the cursor: row 24 is left out until the cursor comes to it, then row 2
// until the cursor goes back there, so the rows do not jump as the cursor moves between. The
// rows of the cursor and of any open box are always shown (while a box is open, the cursor only
// where it stands in one): a box that needs the left-out row borrows the other sheet edge while
// it is open, then the status line, then the header bar, and a box of all 25 rows loses its
// bottom frame, never its title.
class PageWindow {
 public:
  Viewport rows_for(const platform::VideoPage& page, int terminal_rows);

 private:
  int sheet_edge_ = platform::VideoPage::kRows - 1;  // the sheet row left out while no box needs it
};

// What becomes of input while the window is too small to show the page: nothing the user does
// may change what cannot be seen. Keys, clicks and wheel notches are dropped with a bell; motion
// is dropped without one (it only moves the point the next motion is measured from), and a
// release still comes through, so that no button stays held. Replies to the front's queries pass.
enum class WhileTooSmall { Pass, DropWithBell, DropQuietly };
WhileTooSmall while_too_small(const InputEvent& e);

// The text shown instead of the page while the window is too small, rows apart by CR LF.
inline constexpr std::string_view kTooSmallText =
    "Das Fenster ist zu klein.\r\n"
    "Nötig sind mindestens 80 Spalten und 24 Zeilen.\r\n"
    "Tasten und Maus bleiben bis dahin ohne Wirkung.";

class TerminalFront final : public platform::Front {
 public:
  explicit TerminalFront(platform::MouseReporting mouse = platform::MouseReporting::On);
  explicit TerminalFront(ColourMode mode,
                         platform::MouseReporting mouse = platform::MouseReporting::On);
  ~TerminalFront() override;
  TerminalFront(const TerminalFront&) = delete;
  TerminalFront& operator=(const TerminalFront&) = delete;

  void attach(platform::Machine& m);
  // tty_path is the terminal to run on; only the tests name another one.
  void start(const char* tty_path = "/dev/tty");
  void stop();
  bool started() const { return tty_fd_ >= 0; }

  void wait_for_input(int timeout_ms) override;
  void beep() override;
  void set_clipboard(std::string_view utf8_text) override;

 private:
  // Raw mode and the screen modes; false when the terminal refused the termios.
  bool enter_program_mode();
  void write_all(std::string_view bytes);
  // Waits until the terminal may take output or a signal came; room_promised says that poll
  // saw room before, yet the write took nothing (a stopped tty), so only time is let pass.
  void wait_for_room(bool& room_promised);
  void drain_wake_pipe();
  // Ends the program (terminal restored, platform::TerminalGone) when a signal asked for it.
  void end_if_asked();
  void flush();
  void update_size();
  void handle_signals();
  // Reads what the terminal sent; false when it is gone.
  bool read_tty(std::int64_t now_ms);
  // Hands decoded events to the machine; true when input reached the keyboard or the mouse.
  bool deliver();
  bool mouse_event(const MouseEvent& e);

  ColourMode mode_;
  platform::MouseReporting mouse_reporting_;
  CursorColour cursor_colour_;
  platform::Machine* m_ = nullptr;
  Renderer renderer_;
  InputDecoder decoder_;
  int tty_fd_ = -1;
  termios saved_{};  // the terminal's settings before start()
  int wake_read_fd_ = -1;
  int wake_write_fd_ = -1;
  int cols_ = 80;
  int rows_ = 25;
  bool too_small_shown_ = false;
  bool paste_dropped_ = false;          // a bell has told of the paste being dropped
  PageWindow window_;                   // the page rows the terminal shows
  int replies_outstanding_ = 0;         // device-attribute queries not answered yet
  ScreenPos mouse_at_{Row{0}, Col{0}};  // last reported mouse cell, 0 before the first report
};

}  // namespace weza::terminal
