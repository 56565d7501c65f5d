// The key help box and the information box about the program.
#include "menus/info_screens.hpp"

#include <string>

#include "core/cp437.hpp"

namespace weza::menus {

using namespace weza::literals;

Next InfoScreens::key_help(const std::vector<Text>& lines) {
  lib_.message_box(" INFO  TASTENBELEGUNG  ", lines);
  return Next::MainLoop;
}

Next InfoScreens::author_box() {
  // Any precision but Single gets the double wording, so a further enumerator would need its own
  // text here.
  const bool single = precision_ == engine::Precision::Single;
  // The two joined lines are plain ASCII, the same bytes in code page 437, so they need no _cp437;
  // std::string leads because + cannot add two literals.
  lib_.message_box(" INFO  AUTOR ",
                   {" ", "  W E Z A  -  das Rechenblatt für das Textterminal  "_cp437,
                    std::string("  Ausgabe ") + (single ? "WEZ: einfache Genauigkeit, 7 Stellen"
                                                        : "WEZA: doppelte Genauigkeit, 16 Stellen"),
                    std::string("  Version ") + WEZA_VERSION, " ",
                    "  Hilfe mit ALT+Q, Kurztastenhilfe mit ALT+H"_cp437, " "});
  return Next::MainLoop;
}

}  // namespace weza::menus
