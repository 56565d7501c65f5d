// The key help (ALT+H), its lines read from the command table, and the information box about
// the program (ALT+I).
#include "core/cp437.hpp"
#include "editor/program.hpp"

namespace weza::editor {

using namespace weza::literals;

Next Program::key_help() {
  lib.message_box(" INFO  TASTENBELEGUNG  ", key_help_lines());
  return Next::MainLoop;
}

Next Program::author_box() {
  const bool single = edition.precision == engine::Precision::Single;
  lib.message_box(" INFO  AUTOR ",
                  {" ", "  W E Z A  -  das Rechenblatt für das Textterminal  "_cp437,
                   std::string("  Ausgabe ") + (single ? "WEZ: einfache Genauigkeit, 7 Stellen"
                                                       : "WEZA: doppelte Genauigkeit, 16 Stellen"),
                   std::string("  Version ") + WEZA_VERSION, " ",
                   "  Hilfe mit ALT+Q, Tastenübersicht mit ALT+H"_cp437, " "});
  return Next::MainLoop;
}

}  // namespace weza::editor
