// The key help (ALT+H) and the information box about the program (ALT+I).
#include "core/cp437.hpp"
#include "editor/program.hpp"

namespace weza::editor {

using namespace weza::literals;

const std::vector<Text>& key_help_lines() {
  static const std::vector<Text> lines = {
      "ACHTUNG !!!  ALLE FUNKTIONSTASTEN SIND NUR IM RECHENBLATT AKTIV !"_cp437,
      "F1   /  Rechnen         ( Berechnet alles vor dem  = Zeichen )"_cp437,
      "F2   /  Speichern                             STRG+F1 / MARKIEREN"_cp437,
      "F3   /  Laden                                 STRG+F2 / AUSWAHL Bearbeiten"_cp437,
      "F4   !  Platzhalter     ( Kann jederzeit Werte aufnehmen )"_cp437,
      "F5   /  Neues Rechenblatt                     ALT+L   / IN ZEILE EINFÜGEN"_cp437,
      "F6   ?  Platzhalter     ( siehe F4 )          ALT+R   / RUNDEN an/aus"_cp437,
      "F7   π  Pi   ( 3.141593 )                     ALT+F7  / DATUM"_cp437,
      "F8   %  Prozent zB   8 + 10.1% = 8.808        ALT+A /Æ / ADDIERT ERGEBNISSE"_cp437,
      "F9   ²  Quadrat zB   4.2² = 17.64             ALT+E   / EINHEIT"_cp437,
      "F10  √  Wurzel  zB   √17.64 = 4.2             ALT+F4  / DRUCK"_cp437,
      "     ^  Potenz  zB   4^3  = 64                ALT+N   / DATEINAME"_cp437,
      "ALT+F1  /  MENÜ                               ALT+I   / AUTORENINFO "_cp437,
      "ALT+F2  /  WEGDRUCK (KLAMMERAUFLÖSUNG)        ALT+F3  / MISCHEN"_cp437,
      "ALT+F5  /  KOPIERE ZEILE  "_cp437,
      "ALT+F6  /  Zinseszins  Kapital{ Zins }Jahre zB  100{4.4}6 = 129.4801"_cp437,
      "ALT+F8   @   Vorheriges Ergebnis  zB      @ + 2 = 131.4801"_cp437,
      "ALT+F9   ε   Ergebnis  zB  ( 2ε = 2tes Ergebnis )    10 + 2ε = 27.64"_cp437,
      "ALT+F10  ∩   Wievielte Wurzel  zB  64∩3 = 4"_cp437,
      "ALT+S    α   Sinus    zB   α5.7 = -.5506855"_cp437,
      "ALT+C    ß   Cosinus  zB   ß5.7 =  .8347128"_cp437,
      "ALT+T    Γ   Tangens  zb   Γ5.7 = -.6597306"_cp437,
      "ALT+Q        HILFE        - WEITER ZUM RECHENBLATT MIT BELIEBIGER TASTE"_cp437,
  };
  return lines;
}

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
