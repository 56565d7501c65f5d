// What the file commands know of a sheet's file on disk beyond its bytes: the copy of the old
// contents that a save in place kept when it was killed (offered before such a file is loaded),
// and the state the file had when the sheet was loaded or saved (a save of a file that another
// program wrote since asks first).
#pragma once

#include <string>

#include "core/text.hpp"
#include "platform/dos_files.hpp"
#include "session/editor_state.hpp"
#include "session/sheet_view.hpp"

namespace weza::files {

// The bytes of a sheet file and the state of the file they came from.
struct SheetFileRead {
  std::string bytes;
  std::string path;  // POSIX path; empty for none
  std::optional<FileStamp> stamp;
};

// Reads the sheet file name for a load or merge. Where a save in place of it was interrupted,
// asks whether to load the old contents that the save kept instead. Whether the bytes are a
// sheet file is left to sheet::load_sheet_items.
SheetFileRead read_sheet_file_bytes(platform::DosFiles& files, session::SheetView& view,
                                    const Text& name);

// The sheet was loaded from (or saved to) the file that read describes, or that name names now.
void remember_disk_state(session::EditorState& ed, const SheetFileRead& read);
void remember_disk_state(session::EditorState& ed, const platform::DosFiles& files);

// Whether the file of the sheet's name has been written since the sheet was loaded from it or
// saved to it (its size, modification time or inode differ); false for a file the sheet never
// came from, and for one that is gone.
bool changed_on_disk(const session::EditorState& ed, const platform::DosFiles& files);

// The questions, naming the file (a long name by its end).
Text changed_on_disk_question(const Text& name);
Text interrupted_save_question(const Text& name);

}  // namespace weza::files
