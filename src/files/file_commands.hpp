// Save, load, merge and delete on the sheet: the questions that guard them, the typed-name
// dialog, the file selection dialog of the menu's forms, and the conversion between sheet files
// and the two sheet texts.
#pragma once

#include "core/next.hpp"
#include "engine/calculator.hpp"
#include "platform/machine.hpp"
#include "session/editor_state.hpp"
#include "session/sheet_view.hpp"
#include "uilib/file_dialog.hpp"
#include "uilib/library.hpp"

namespace weza::files {

// Whether a plain load also resets what F3 resets before it (brace toggle, engine pass state).
enum class LoadReset { Keep, AsNewSheet };
// Which of the two typed-name dialogs asks for the file name.
enum class NameFor { Loading, Saving };

class FileCommands {
 public:
  FileCommands(session::EditorState& ed, engine::Calculator& calc, uilib::Library& lib,
               platform::Machine& m, session::SheetView& view)
      : ed_(ed), calc_(calc), lib_(lib), m_(m), view_(view) {}

  Text ask_file_name(NameFor purpose);
  Next save_command();
  Next save_sheet();
  Next load_command();
  Next merge_command();
  // Reads the sheet file of the file name and loads it (or merges it while the merge flag is
  // on). A read that fails changes nothing: the sheet, its results, the file name and the screen
  // stay as they were when the command's key came, and the error goes on to the handler.
  Next read_sheet_file(LoadReset reset = LoadReset::Keep);
  Next delete_command();
  uilib::ChosenFile select_file(uilib::FileTarget target = uilib::FileTarget::ExistingFile);

  // The forms of the Datei menu's items: a file dialog on the cleared screen first.
  Next save_by_dialog();
  Next load_by_dialog();
  Next delete_by_dialog();
  Next merge_by_menu();

 private:
  void reset_sheet_for_load();

  session::EditorState& ed_;
  engine::Calculator& calc_;
  uilib::Library& lib_;
  platform::Machine& m_;
  session::SheetView& view_;
};

}  // namespace weza::files
