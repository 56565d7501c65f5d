// The main menu's bar and item lists, as the menu tests run them.
#pragma once

#include <vector>

#include "core/cp437.hpp"
#include "core/text.hpp"

namespace weza::test {

// Hands out the menu bar and one list of items per bar title, in the same order, so that one menu
// number picks both the title and its list.
inline weza::Text main_bar() {
  using namespace weza::literals;
  return "    Datei      Zeilen    Funktionen    Weiteres     Quit "_cp437;
}

inline std::vector<weza::Text> main_items() {
  using namespace weza::literals;
  // Each entry ends with "#", and an entry "-" is a separator that takes no item number: in the
  // second list Datum is item 6 although it stands in the eighth row.
  return {
      "Speichern    /  F2#Laden        /  F3#Löschen        #Zusammenführen    /ALT+F3#Drucken           /ALT+F4#"_cp437,
      "Zeile einfügen   /ALT+D#Zeile entfernen  /ALT+U#Zeile kopieren   /ALT+F5#-#Zeichen entfernen /ENTF#Zeichen einfügen /EINFG#-#Datum         /ALT+F7#Dateiname     /ALT+N#Einheit       /ALT+E#-#WEGDRUCK  /ALT+F2#Summe der Ergebnisse  / Æ  /ALT+A#"_cp437,
      "Platzhalter !   /F4#Platzhalter ?   /F6#-#Pi         / π  /F7#Prozent    / %  /F8#Quadrat    / ²  /F9#Wurzel     / √  /F10#Wievielte Wurzel    / ∩  /ALT+F10#Potenz     / ^#-#Ergebnis X      / ε  /ALT+F9#Vorheriges Ergebnis   / @  /ALT+F8#"_cp437,
      "Sinus    / α  /ALT+S#Cosinus  / ß  /ALT+C#Tangens  / Γ  /ALT+T#-#Zinseszins  /  K { Zins } J  /ALT+F6#Runden an/aus  /ALT+R#Nur in dieser Zeile einfügen   / ALT+L#"_cp437,
      "Neu#-#Ende#-#Zurück#"_cp437,
  };
}

}  // namespace weza::test
