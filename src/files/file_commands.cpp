// Save, load, merge and delete: the questions that guard them, the typed-name dialog, and the
// conversion between sheet files and the two sheet texts.
#include <algorithm>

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

// The merge texts: both texts of the file cut to one common range of cells, from the first cell
// that is not blank in either text to the last that is not blank in either, commas restored.
// Trimming each text on its own would shift one against the other wherever the saved sheet
// begins or ends with characters that live only in the display text (a date, a name, a comma).
struct MergeTexts {
  Text calc, display;
};
MergeTexts merge_texts_of(const files::SheetItems& file) {
  MergeTexts t{mid(file.item1, 2), files::with_commas(mid(file.item2, 2))};
  const auto first = std::min(t.calc.find_first_not_of(' '), t.display.find_first_not_of(' '));
  if (first == Text::npos) return {};
  const auto last_of = [](const Text& text) {
    const auto at = text.find_last_not_of(' ');
    return at == Text::npos ? 0 : at + 1;
  };
  const std::size_t end = std::max(last_of(t.calc), last_of(t.display));
  for (Text* text : {&t.calc, &t.display}) {
    text->resize(std::max(text->size(), end), ' ');
    *text = text->substr(first, end - first);
  }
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
uilib::ChosenFile Program::select_file(uilib::FileTarget target) {
  lib.colours.set_list_highlight(111);
  Text mask = "*.*";
  return uilib::choose_file(lib, mask, target);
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
  m.console.locate({Row{2}, Col{1}}, true);
  calc->clear_results();
  return Next::FindNextTask;
}

// What F3 resets before its dialog. With a name typed, it is done only once the file has been
// read: a load that fails must find the sheet as it was.
void Program::reset_sheet_for_load() {
  // From here the blank sheet, under the name just typed, is what a failed read gives back.
  at_key_.sheet_unchanged = false;
  at_key_.file_name = ed.file_name;
  at_key_.merge_flag = 0;
  ed.merge_flag = 0;
  ed.scroll_counter = 0;
  ed.brace_toggle = 0;
  calc->reset_for_load();
  ed.sheet.calc = blanks(kSheetCells);
  ed.sheet.display = blanks(kSheetCells);
}

Next Program::load_command() {
  if (!yes_no_question("Wollen Sie jetzt ein Projekt wirklich laden ? (J/N) "_cp437))
    return answered_no();
  m.console.cls();
  if (blank_name(ask_file_name(false))) {
    reset_sheet_for_load();  // the way to the menu leaves the sheet blank
    return main_menu();
  }
  ed.merge_flag = 0;
  return read_sheet_file(LoadReset::AsNewSheet);
}

Next Program::merge_command() {
  m.console.locate({Row{ed.cursor_row}, Col{ed.cursor_col}});
  ed.key_text = " ";
  ed.merge_flag = 1;
  if (ed.selection_dialog_mark == 1) {
    ed.file_name = select_file().path;
    if (ed.file_name.empty()) {  // Esc: nothing to merge, nothing pending
      ed.selection_dialog_mark = 0;
      ed.file_name = at_key_.file_name;
      ed.merge_flag = at_key_.merge_flag;
      return screen_as_at_key();
    }
  } else if (blank_name(ask_file_name(false))) {
    return main_menu();  // the merge flag stays on: the next load merges
  }
  return read_sheet_file();
}

Next Program::read_sheet_file(LoadReset reset) {
  ed.selection_dialog_mark = 0;
  files::SheetItems items;
  try {
    items = files::decode_sheet_items(m.files.read_file(ed.file_name));
  } catch (...) {
    ed.file_name = at_key_.file_name;
    ed.merge_flag = at_key_.merge_flag;
    screen_as_at_key();
    throw;
  }
  if (ed.merge_flag == 1) {
    const auto texts = merge_texts_of(items);
    ed.scroll_counter = items.scroll_counter;
    ed.merge_calc_text = texts.calc;
    ed.merge_display_text = texts.display;
    return insert_merge_texts();  // redraws, cursor to (2,1), clears the merge flag
  }
  const auto texts = files::plain_load_texts(items);  // commas back, common length
  if (reset == LoadReset::AsNewSheet) reset_sheet_for_load();
  at_key_.sheet_unchanged = false;
  ed.scroll_counter = items.scroll_counter;
  m.console.locate({Row{2}, Col{1}}, true);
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
  m.console.locate({Row{25}, Col{10}});
  ed.file_name = m.console.input_text("Datei löschen  ? "_cp437);
  if (ed.file_name.empty()) return main_menu();
  m.files.delete_files(ed.file_name);
  return new_sheet();
}

}  // namespace weza::editor
