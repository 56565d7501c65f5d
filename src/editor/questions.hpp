// The prompts at the bottom of the sheet: the new-sheet question, the units and placeholders,
// and the question that ends the program.
#pragma once

#include <string>
#include <string_view>

#include "core/next.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/state.hpp"
#include "engine/calculator.hpp"
#include "platform/machine.hpp"
#include "session/sheet_view.hpp"
#include "uilib/library.hpp"

namespace weza::editor {

class Questions {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    uilib::Library& lib;
    engine::Calculator& calc;
    SheetScreen& screen;
    session::SheetView& view;  // for the new sheet
  };
  explicit Questions(Context c) : c_(c) {}

  Next new_sheet_command();
  Next ask_unit();
  Next ask_second_unit();
  Next ask_placeholder(char which);
  Next quit_confirmation();
  // The line the program leaves on the shell after the quit confirmation.
  const std::string& farewell() const { return farewell_; }

 private:
  Text ask_reply(std::string_view prompt);

  Context c_;
  std::string farewell_;
};

}  // namespace weza::editor
