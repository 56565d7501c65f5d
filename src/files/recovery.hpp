// Unsaved work when the program has to end without its user (the terminal hung up, a signal
// asked it to end): the sheet goes to a new sheet file "<file name>.save" beside its file, or
// "weza.save" in the start directory when it has no name; never over an existing file (".1",
// ".2", ... are added), whole or not at all. Where that cannot be written, the start directory
// and then the home directory are tried. The file is readable by no more than the sheet's own
// file (its mode and group), by its owner alone for a sheet without a file; a sheet past the
// size limit of sheet files is written in pieces of whole rows (".save", ".save.part2", ...),
// each a sheet file that loads.
#pragma once

#include <string>

#include "platform/dos_files.hpp"
#include "session/editor_state.hpp"

namespace weza::files {

struct RecoveryPlaces {
  std::string start_dir;  // POSIX paths; an empty one is not tried
  std::string home_dir;
};

// The process's working directory (the program never changes it: it is where it started) and
// $HOME.
RecoveryPlaces recovery_places_of_process();

// Whether the sheet holds work that its last save or load does not: it is not blank, and its
// texts were changed since (its generation is another; blanks at the end aside, and a change
// undone gives back the generation before it).
bool holds_unsaved_work(const session::EditorState& ed);

// Remembers the sheet's generation as saved or loaded, after a save or a plain load.
void mark_saved(session::EditorState& ed);

// Writes the sheet when it holds unsaved work. Returns the farewell line for standard error
// (UTF-8) that names the file, or tells that none could be written; empty when nothing needed
// writing.
std::string save_unsaved_work(const session::EditorState& ed, const platform::DosFiles& files,
                              const RecoveryPlaces& places);

}  // namespace weza::files
