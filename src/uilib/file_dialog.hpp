// The file selection dialog: directories and the files matching a mask in three columns of 14,
// a highlight moved by the cursor keys or the mouse, first-letter jumps, Enter into directories,
// and free input of a drive, directory, mask or file through Tab. The current directory is the
// same after the dialog as before, whichever way it ends.
#pragma once

#include <string>
#include <vector>

#include "core/text.hpp"
#include "uilib/library.hpp"

namespace weza::uilib {

// One listed entry: the 12-character cell text, the whole name and the DOS attribute byte.
struct ListEntry {
  Text cell;  // name padded (or cut, with a mark) to 12 characters
  Text name;  // the whole name, as chosen
  int attr = 0;
};

// The listing pass's entries for the current directory: ".." first, then the directories, then the
// files matching mask; "..." when the capacity is reached.
std::vector<ListEntry> list_directory(platform::DosFiles& files, std::string_view mask);

// What the dialog may return: only a file that exists (loading, merging), or also a new name
// typed after Tab in a directory that exists (saving).
enum class FileTarget { ExistingFile, FileToWrite };

struct ChosenFile {
  Text path;              // full path, or empty after Esc
  bool new_file = false;  // a typed name that names no file yet (FileTarget::FileToWrite only)
};

// Returns the chosen file's full path (its real case kept), or an empty text after Esc. mask is
// the caller's variable: a mask typed after Tab replaces it.
Text file_selection_dialog(Library& lib, Text& mask);
ChosenFile choose_file(Library& lib, Text& mask, FileTarget target);

// The pieces of a typed path: drive ("c:"), directory (up to the last "\" or "/", both separate
// as everywhere else in the program), name and extension.
struct PathParts {
  Text drive, directory, name, extension;
};
PathParts split_path(std::string_view input);

// A file name as the user typed it in a name field, as meant: the blanks before and after it
// dropped, so that a field of blanks alone is the empty name.
inline Text typed_file_name(std::string_view typed) {
  return trim(typed);
}

}  // namespace weza::uilib
