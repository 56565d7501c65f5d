// What counts as no file name at all, for the file commands and the recovery of unsaved work.
#pragma once

#include "core/text.hpp"

namespace weza::files {

// The name for "to the menu with the space bar": nothing, or the one blank (a name field drops
// its outer blanks, uilib::typed_file_name; a start file may still be named so). Any other name
// goes to the file services, which refuse what names no file; the recovery takes a name wherever
// the file commands would, so its ".save" lies beside the file that a save under that name writes.
inline bool blank_name(const Text& name) {
  return name.empty() || name == " ";
}

}  // namespace weza::files
