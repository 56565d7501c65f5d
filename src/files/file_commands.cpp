// Save, load, merge and delete: the questions that guard them, the typed-name dialog, and the
// conversion between sheet files and the two sheet texts.
#include "core/cp437.hpp"
#include "editor/program.hpp"
#include "files/recovery.hpp"
#include "files/sheet_format.hpp"
#include "input/keytexts.hpp"
#include "uilib/file_dialog.hpp"

namespace weza::editor {

using namespace weza::literals;

namespace {
bool blank_name(const Text& name) {
  return name.empty() || name == " ";
}

// The merge texts: both texts of the file without their blanks at either end, commas restored.
struct MergeTexts {
  Text calc, display;
};
MergeTexts merge_texts_of(const files::SheetItems& file) {
  MergeTexts t{trim(mid(file.item1, 2)), trim(mid(file.item2, 2))};
  for (char& ch : t.display)
    if (ch == static_cast<char>(0xD9)) ch = ',';
  return t;
}
}  // namespace

Text Program::ask_file_name(bool saving) {
  const std::vector<Text> lines = {
      saving ? " Daten speichern in angegebener Datei " : " Daten laden aus angegebener Datei ",
      " oder zum MENÜ mit Leertaste, dann bestätigen "_cp437};
  auto result = lib.input_dialog(" Eingabe ", lines, saving ? " SPEICHERN " : " LADEN ",
                                 ed.file_name, 80, 20, input::kTextChars, "\r");
  ed.file_name = result.value;
  return result.value;
}

// The menu's file commands browse with the file selection dialog, highlighted bright white on
// brown, always starting from the mask "*.*".
Text Program::select_file() {
  lib.colours.set_list_highlight(111);
  Text mask = "*.*";
  return uilib::file_selection_dialog(lib, mask);
}

Next Program::save_command() {
  if (!yes_no_question("Wollen Sie dieses Projekt wirklich speichern ? (J/N) "_cp437))
    return answered_no();
  if (blank_name(ask_file_name(true))) return main_menu();
  return save_sheet();
}

Next Program::save_sheet() {
  if (blank_name(ed.file_name)) return main_menu();
  m.files.write_file(ed.file_name,
                     files::encode_sheet(ed.sheet.calc, ed.sheet.display, ed.scroll_counter));
  files::mark_saved(ed);
  ed.top_line = 1;
  redraw_bars();
  redraw_sheet();
  m.console.locate(2, 1, true);
  calc->clear_results();
  return Next::FindNextTask;
}

Next Program::load_command() {
  if (!yes_no_question("Wollen Sie jetzt ein Projekt wirklich laden ? (J/N) "_cp437))
    return answered_no();
  // The old sheet is gone even if the dialog is then left without loading.
  ed.merge_flag = 0;
  m.console.cls();
  ed.scroll_counter = 0;
  ed.brace_toggle = 0;
  calc->reset_for_load();
  ed.sheet.calc = blanks(kSheetCells);
  ed.sheet.display = blanks(kSheetCells);
  if (blank_name(ask_file_name(false))) return main_menu();
  return read_sheet_file();
}

Next Program::merge_command() {
  m.console.locate(ed.cursor_row, ed.cursor_col);
  ed.key_text = " ";
  ed.merge_flag = 1;
  if (ed.selection_dialog_mark == 1) {
    ed.file_name = select_file();
  } else if (blank_name(ask_file_name(false))) {
    return main_menu();  // the merge flag stays on: the next load merges
  }
  return read_sheet_file();
}

Next Program::read_sheet_file() {
  ed.selection_dialog_mark = 0;
  const files::SheetItems items = files::decode_sheet_items(m.files.read_file(ed.file_name));
  ed.scroll_counter = items.scroll_counter;
  if (ed.merge_flag == 1) {
    const auto texts = merge_texts_of(items);
    ed.merge_calc_text = texts.calc;
    ed.merge_display_text = texts.display;
    return insert_merge_texts();  // redraws, cursor to (2,1), clears the merge flag
  }
  m.console.locate(2, 1, true);
  const auto texts = files::plain_load_texts(items);  // commas back, common length
  ed.sheet.calc = texts.calc;
  ed.sheet.display = texts.display;
  files::mark_saved(ed);
  ed.top_line = 1;
  redraw_bars();
  redraw_sheet();
  calc->clear_results();
  return Next::FindNextTask;
}

Next Program::delete_command() {
  m.console.locate(25, 10);
  ed.file_name = m.console.input_text("Datei löschen  ? "_cp437);
  if (ed.file_name.empty()) return main_menu();
  m.files.delete_files(ed.file_name);
  return new_sheet();
}

}  // namespace weza::editor
