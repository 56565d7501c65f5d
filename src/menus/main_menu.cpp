// The main menu on ALT+F1: five pull-down lists, every item a command that also has a key.
#include "core/cp437.hpp"
#include "editor/program.hpp"
#include "menus/pulldown.hpp"
#include "uilib/windows.hpp"

namespace weza::editor {

using namespace weza::literals;

namespace {

const std::vector<Text>& main_menu_items() {
  static const std::vector<Text> items = {
      "Speichern    /  F2#Laden        /  F3#Löschen        #Zusammenführen    /ALT+F3#"
      "Drucken           /ALT+F4#"_cp437,
      "Zeile einfügen   /ALT+D#Zeile entfernen  /ALT+U#Zeile kopieren   /ALT+F5#-#"
      "Zeichen entfernen /ENTF#Zeichen einfügen /EINFG#-#Datum         /ALT+F7#"
      "Dateiname     /ALT+N#Einheit       /ALT+E#-#WEGDRUCK  /ALT+F2#"
      "Summe der Ergebnisse  / Æ  /ALT+A#"_cp437,
      "Platzhalter !   /F4#Platzhalter ?   /F6#-#Pi         / π  /F7#Prozent    / %  /F8#"
      "Quadrat    / ²  /F9#Wurzel     / √  /F10#Wievielte Wurzel    / ∩  /ALT+F10#"
      "Potenz     / ^#-#Ergebnis X      / ε  /ALT+F9#Vorheriges Ergebnis   / @  /ALT+F8#"_cp437,
      "Sinus    / α  /ALT+S#Cosinus  / ß  /ALT+C#Tangens  / Γ  /ALT+T#-#"
      "Zinseszins  /  K { Zins } J  /ALT+F6#Runden an/aus  /ALT+R#"
      "Nur in dieser Zeile einfügen   / ALT+L#"_cp437,
      "Neu#-#Ende#-#Zurück#"_cp437,
  };
  return items;
}

}  // namespace

Next Program::main_menu() {
  clear_for_menu();
  int menu = 1, item = 1;
  menus::run_menu(lib, "    Datei      Zeilen    Funktionen    Weiteres     Quit "_cp437,
                  main_menu_items(), menu, item, "\r");

  // Every choice runs its command. The file commands with a dialog start from the cleared
  // screen and give the sheet back themselves; every other command runs on the sheet screen as
  // the user left it (results included), with the cursor where the user was, so that nothing
  // is written unseen on a menu screen and nothing lands in the header row.
  const int choice = menu * 100 + item;
  if (choice != 101 && choice != 102 && choice != 103) screen_as_at_key();

  switch (choice) {
    case 101: {
      m.console.cls();
      const uilib::ChosenFile chosen = select_file(uilib::FileTarget::FileToWrite);
      if (chosen.new_file) {
        screen_as_at_key();  // the question stands over the sheet as the user left it
        if (!yes_no_question("Wollen Sie dieses Projekt wirklich speichern ? (J/N) "_cp437))
          return answered_no();
      }
      ed.file_name = chosen.path;
      return save_sheet();  // an empty choice opens the menu again
    }
    case 102: {
      m.console.cls();
      const Text chosen = select_file().path;
      if (chosen.empty()) return screen_as_at_key();  // Esc cancels, quietly
      ed.file_name = chosen;
      return read_sheet_file();
    }
    case 103:
      m.console.cls();
      return delete_command();
    case 104:
      ed.selection_dialog_mark = 1;
      return merge_command();
    case 105:
      return print_sheet();
    case 201:
      return insert_row();
    case 202:
      return delete_row();
    case 203:
      return insert_merge_texts();
    case 204:
      return delete_char();
    case 205:
      return insert_blank();
    case 206:
      return insert_date();
    case 207:
      return insert_file_name();
    case 208:
      return ask_unit();
    case 209:
      return toggle_wegdruck();
    case 210:
      return insert_symbol("\x92", true);
    case 301:
      return ask_placeholder('!');
    case 302:
      return ask_placeholder('?');
    case 303:
      return insert_symbol("\xE3", false);
    case 304:
      return insert_percent();
    case 305:
      return insert_symbol("\xFD", false);
    case 306:
      return insert_symbol("\xFB", false);
    case 307:
      return insert_symbol("\xEF", true);
    case 308:
      return type_power();
    case 309:
      return insert_symbol("\xEE", false);
    case 310:
      return insert_symbol("@", false);
    case 401:
      return insert_symbol("\xE0", false);
    case 402:
      return insert_symbol("\xE1", false);
    case 403:
      return insert_symbol("\xE2", false);
    case 404:
      return insert_brace();
    case 405:
      return toggle_rounding();
    case 406:
      return insert_blank_in_row();
    case 501:
      return new_sheet();
    case 502:
      return quit_confirmation();
    case 503:
    default:
      return Next::MainLoop;  // Zurück: the sheet is back already
  }
}

}  // namespace weza::editor
