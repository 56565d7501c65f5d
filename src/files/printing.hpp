// Printing the computed sheet: the marks that steer the calculation and the texts hidden from the
// printout are blanked in the result text, then it goes to the printer in rows of 80.
#pragma once

#include "core/next.hpp"
#include "core/text.hpp"
#include "platform/machine.hpp"
#include "session/editor_state.hpp"

namespace weza::files {

void blank_print_marks(Text& result_text);

class Printing {
 public:
  Printing(session::EditorState& ed, platform::Machine& m) : ed_(ed), m_(m) {}
  Next print_sheet();

 private:
  session::EditorState& ed_;
  platform::Machine& m_;
};

}  // namespace weza::files
