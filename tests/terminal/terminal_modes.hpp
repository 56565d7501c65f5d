// The bytes a front writes to its terminal, read back as the modes they change: which sequence
// sets a mode, which one undoes it, and which change no mode at all (moves, erasing, queries, the
// clipboard). A sequence that is none of these is unknown, so a mode cannot come into the set-up
// or a frame without its reset being named here first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weza::test {

// One control sequence as written, and its readable form: "CSI ?1049h", "CSI 2 SP q",
// "OSC 12;#00ff00", "ESC 7", "SO".
struct ControlSequence {
  std::string bytes;
  std::string text;
};

// The control sequences of bytes, in order; the text between them is left out. One cut off at the
// end of bytes is read as far as it goes ("unfinished" in its text), and so counts as unknown.
std::vector<ControlSequence> control_sequences(std::string_view bytes);

enum class ModeEffect {
  None,     // moves, erases, asks or hands over text: nothing for the shell to find afterwards
  Sets,     // sets a mode that the shell does not expect
  Saves,    // keeps a mode's value for its restore
  Resets,   // undoes a mode
  Unknown,  // no mode known for it
};

struct ModeReading {
  ModeEffect effect;
  std::string mode;  // the mode's name, for Sets, Saves and Resets
};

ModeReading read_mode(const ControlSequence& s);

// Everything the restore leaves undone of what the set-up did, one message a fault: a mode set
// and not reset ("the alternate screen is set by CSI ?1049h and not reset: CSI ?1049l"), a reset
// that restores a saved value without the save coming before the set, a sequence of the set-up
// with no reset known ("no reset known for CSI ?9h"), and a sequence of the restore that sets a
// mode or is unknown. Empty when the restore undoes all of it.
std::vector<std::string> modes_left_set(std::string_view set_up, std::string_view restore);

}  // namespace weza::test
