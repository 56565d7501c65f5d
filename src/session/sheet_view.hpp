// What the file commands and the menus may ask of the editor: the few screen and sheet
// operations they end with, and the memory of the moment the running command's key came. The
// editor implements it; the folders below it see nothing else of the editor.
#pragma once

#include <string_view>

#include "core/next.hpp"

namespace weza::session {

class SheetView {
 public:
  // Header bar and sheet rows painted from the texts.
  virtual void redraw_bars() = 0;
  virtual void redraw_sheet() = 0;
  // The sheet painted, the cursor where the user was, its line number shown.
  virtual Next back_to_sheet() = 0;
  // The screen as it was when the command's key came, when the sheet has not been replaced
  // since; else back_to_sheet.
  virtual Next screen_as_at_key() = 0;
  // F3's blank sheet under no name, cursor at the top.
  virtual Next new_sheet() = 0;
  // The main menu on the cleared screen, its choice run.
  virtual Next main_menu() = 0;
  // A question at the bottom of the sheet; true for a yes.
  virtual bool yes_no_question(std::string_view question) = 0;
  // The sheet given back after a no.
  virtual Next answered_no() = 0;
  // The merge texts of the state inserted at the cursor.
  virtual Next insert_merge_texts() = 0;

  // The moment of the key: a failed file command gives back the file name and the merge flag
  // of that moment.
  virtual void restore_file_state_at_key() = 0;
  // The sheet has been replaced since the key: the screen of that moment is no longer valid.
  virtual void sheet_replaced() = 0;
  // From here on the blank sheet under the present file name is what a failed command gives
  // back.
  virtual void blank_sheet_is_at_key() = 0;

 protected:
  ~SheetView() = default;
};

}  // namespace weza::session
