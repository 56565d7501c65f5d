// Save, load, merge and delete: the questions that guard them, the typed-name dialog, and the
// conversion between sheet files and the two sheet texts.
#include "files/file_commands.hpp"

#include <algorithm>
#include <utility>

#include "core/cp437.hpp"
#include "core/scope_guard.hpp"
#include "files/disk_state.hpp"
#include "files/file_name.hpp"
#include "files/recovery.hpp"
#include "files/sheet_file_guard.hpp"
#include "input/keytexts.hpp"
#include "sheet/sheet_format.hpp"
#include "uilib/file_dialog.hpp"

namespace weza::files {

using namespace weza::literals;
using session::kSheetCells;

namespace {
// The merge texts: both texts of the file cut to one common range of cells, from the first cell
// that is not blank in either text to the last that is not blank in either, commas restored.
// Trimming each text on its own would shift one against the other wherever the saved sheet
// begins or ends with characters that live only in the display text (a date, a name, a comma).
struct MergeTexts {
  Text calc, display;
};
MergeTexts merge_texts_of(const sheet::SheetItemViews& file) {
  MergeTexts t{mid(file.item1, 2), sheet::with_commas(mid(file.item2, 2))};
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

Text FileCommands::ask_file_name(NameFor purpose) {
  const bool saving = purpose == NameFor::Saving;
  const std::vector<Text> lines = {
      saving ? " Daten speichern in angegebener Datei " : " Daten laden aus angegebener Datei ",
      " oder zum MENÜ mit Leertaste, dann bestätigen "_cp437};
  auto result = lib_.input_dialog(" Eingabe ", lines, saving ? " SPEICHERN " : " LADEN ",
                                  ed_.file.name, 80, 20, input::kTextChars, "\r");
  ed_.file.name = uilib::typed_file_name(result.value);
  return ed_.file.name;
}

// The menu's file commands browse with the file selection dialog, highlighted bright white on
// brown, always starting from the mask "*.*".
uilib::ChosenFile FileCommands::select_file(uilib::FileTarget target) {
  lib_.colours.set_list_highlight(111);
  Text mask = "*.*";
  return uilib::choose_file(lib_, mask, target);
}

Next FileCommands::save_command() {
  if (!view_.yes_no_question("Wollen Sie dieses Projekt wirklich speichern ? (J/N) "_cp437))
    return view_.answered_no();
  if (blank_name(ask_file_name(NameFor::Saving))) return view_.main_menu();
  return save_sheet();
}

Next FileCommands::save_sheet() {
  if (blank_name(ed_.file.name)) return view_.main_menu();
  {
    // A file that is not a sheet file is refused with a box rather than a question: the user
    // has just answered J to the save's own question, and a second J/N question would be
    // answered the same way out of habit. The name and the screen of the key come back.
    const ScopeFail give_back{[&] {
      view_.restore_file_state_at_key();
      view_.screen_as_at_key();
    }};
    refuse_to_replace_non_sheet(m_.files, ed_.file.name);
  }
  // Another program wrote the file since the sheet came from it or went to it.
  if (changed_on_disk(ed_, m_.files) &&
      !view_.yes_no_question(changed_on_disk_question(ed_.file.name)))
    return view_.answered_no();
  m_.files.write_file(ed_.file.name, sheet::encode_sheet(ed_.sheet.calc(), ed_.sheet.display(),
                                                         ed_.file.scroll_counter));
  remember_disk_state(ed_, m_.files);
  mark_saved(ed_);
  ed_.window.top_line = 1;
  view_.redraw_bars();
  view_.redraw_sheet();
  m_.console.locate({Row{2}, Col{1}}, platform::CursorVisibility::Shown);
  calc_.clear_results();
  return Next::FindNextTask;
}

// What F3 resets before its dialog. With a name typed, it is done only once the file has been
// read: a load that fails must find the sheet as it was.
void FileCommands::reset_sheet_for_load() {
  // From here the blank sheet, under the name just typed, is what a failed read gives back.
  view_.blank_sheet_is_at_key();
  ed_.merge.pending = false;
  ed_.file.scroll_counter = 0;
  ed_.modes.next_brace = session::Brace::Open;
  calc_.reset_for_load();
  ed_.sheet.assign(blanks(kSheetCells), blanks(kSheetCells));
}

Next FileCommands::load_command() {
  if (!view_.yes_no_question("Wollen Sie jetzt ein Projekt wirklich laden ? (J/N) "_cp437))
    return view_.answered_no();
  m_.console.cls();
  if (blank_name(ask_file_name(NameFor::Loading))) {
    reset_sheet_for_load();  // the way to the menu leaves the sheet blank
    return view_.main_menu();
  }
  ed_.merge.pending = false;
  return read_sheet_file(LoadReset::AsNewSheet);
}

Next FileCommands::merge_command() {
  m_.console.locate(ed_.cursor.at());
  ed_.merge.pending = true;
  if (ed_.merge.from_menu) {
    ed_.file.name = select_file().path;
    if (ed_.file.name.empty()) {  // Esc: nothing to merge, nothing pending
      ed_.merge.from_menu = false;
      view_.restore_file_state_at_key();
      return view_.screen_as_at_key();
    }
  } else if (blank_name(ask_file_name(NameFor::Loading))) {
    return view_.main_menu();  // the merge flag stays on: the next load merges
  }
  return read_sheet_file();
}

Next FileCommands::read_sheet_file(LoadReset reset) {
  ed_.merge.from_menu = false;
  sheet::SheetItemViews items;  // stretches of read.bytes
  SheetFileRead read;
  {
    // A read that fails gives back the file state and the screen of the key moment.
    const ScopeFail give_back{[&] {
      view_.restore_file_state_at_key();
      view_.screen_as_at_key();
    }};
    read = read_sheet_file_bytes(m_.files, view_, ed_.file.name);
    items = sheet::load_sheet_item_views(read.bytes);
  }
  if (ed_.merge.pending) {
    auto texts = merge_texts_of(items);
    release(read.bytes);
    ed_.file.scroll_counter = items.scroll_counter;
    ed_.merge.calc_text = std::move(texts.calc);
    ed_.merge.display_text = std::move(texts.display);
    return view_.insert_merge_texts();  // redraws, cursor to (2,1), clears the merge flag
  }
  // The display text copied from the file's bytes, the calculation text made in their room.
  const int scroll_counter = items.scroll_counter;
  auto texts = sheet::plain_load_texts(std::move(read.bytes), items);  // commas back, one length
  if (reset == LoadReset::AsNewSheet) reset_sheet_for_load();
  view_.sheet_replaced();
  ed_.file.scroll_counter = scroll_counter;
  m_.console.locate({Row{2}, Col{1}}, platform::CursorVisibility::Shown);
  ed_.sheet.assign(std::move(texts.calc), std::move(texts.display));
  mark_saved(ed_);
  remember_disk_state(ed_, read);
  ed_.window.top_line = 1;
  view_.redraw_bars();
  view_.redraw_sheet();
  calc_.clear_results();
  return Next::FindNextTask;
}

Next FileCommands::delete_command() {
  m_.console.locate({Row{25}, Col{10}});
  ed_.file.name = m_.console.input_text("Datei löschen  ? "_cp437);
  if (ed_.file.name.empty()) return view_.main_menu();
  m_.files.delete_files(ed_.file.name);
  return view_.new_sheet();
}

Next FileCommands::save_by_dialog() {
  m_.console.cls();
  const uilib::ChosenFile chosen = select_file(uilib::FileTarget::FileToWrite);
  if (chosen.new_file) {
    view_.screen_as_at_key();  // the question stands over the sheet as the user left it
    if (!view_.yes_no_question("Wollen Sie dieses Projekt wirklich speichern ? (J/N) "_cp437))
      return view_.answered_no();
  }
  ed_.file.name = chosen.path;
  return save_sheet();  // an empty choice opens the menu again
}

Next FileCommands::load_by_dialog() {
  m_.console.cls();
  const Text chosen = select_file().path;
  if (chosen.empty()) return view_.screen_as_at_key();  // Esc cancels, quietly
  ed_.file.name = chosen;
  return read_sheet_file();
}

Next FileCommands::delete_by_dialog() {
  m_.console.cls();
  return delete_command();
}

Next FileCommands::merge_by_menu() {
  ed_.merge.from_menu = true;
  return merge_command();
}

}  // namespace weza::files
