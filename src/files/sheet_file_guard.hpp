// The guards that keep a file that is not a sheet file out of the sheet and from under a save:
// the one test of sheet/sheet_format.hpp, asked of a file the user named.
#pragma once

#include <string_view>

#include "platform/dos_files.hpp"
#include "sheet/sheet_format.hpp"

namespace weza::files {

// Raises kWouldReplaceNonSheet when a save under name would write over a file that is not a
// sheet file, and the read's own fault when what is there cannot be read to tell. A name that
// names no file, a sheet file and an empty file (nothing in it to lose) may be written.
void refuse_to_replace_non_sheet(platform::DosFiles& files, std::string_view name);

// Whether the named file is there and holds no byte: what touch leaves, taken at start as a
// sheet that is not there yet.
bool is_empty_file(platform::DosFiles& files, std::string_view name);

}  // namespace weza::files
