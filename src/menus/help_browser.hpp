// The help browser: 27 topics in a two-title menu; the chosen topic's help file (a sheet file)
// is shown in a message box of 23 lines of 75 columns.
#pragma once

#include <string>
#include <vector>

#include "core/next.hpp"
#include "engine/calculator.hpp"
#include "platform/machine.hpp"
#include "session/editor_state.hpp"
#include "session/sheet_view.hpp"
#include "uilib/library.hpp"

namespace weza::menus {

class HelpBrowser {
 public:
  // dirs: the directories (POSIX, UTF-8) searched for help files after the current directory.
  HelpBrowser(session::EditorState& ed, engine::Calculator& calc, uilib::Library& lib,
              platform::Machine& m, session::SheetView& view, const std::vector<std::string>& dirs)
      : ed_(ed), calc_(calc), lib_(lib), m_(m), view_(view), dirs_(dirs) {}

  Next browse();
  std::string read_help_file(const char* name);

 private:
  session::EditorState& ed_;
  engine::Calculator& calc_;
  uilib::Library& lib_;
  platform::Machine& m_;
  session::SheetView& view_;
  const std::vector<std::string>& dirs_;
};

}  // namespace weza::menus
