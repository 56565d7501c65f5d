// The key help (ALT+H) and the information box about the program (ALT+I).
#pragma once

#include <vector>

#include "core/next.hpp"
#include "core/text.hpp"
#include "engine/calculator.hpp"
#include "uilib/library.hpp"

namespace weza::menus {

class InfoScreens {
 public:
  InfoScreens(uilib::Library& lib, engine::Precision precision)
      : lib_(lib), precision_(precision) {}

  // lines: the box's 23 lines, read from the editor's command table.
  Next key_help(const std::vector<Text>& lines);
  Next author_box();

 private:
  uilib::Library& lib_;
  engine::Precision precision_;
};

}  // namespace weza::menus
