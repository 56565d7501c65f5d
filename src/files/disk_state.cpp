// The sheet's file on disk beyond its bytes (see disk_state.hpp).
#include "files/disk_state.hpp"

#include "core/cp437.hpp"

namespace weza::files {

using namespace weza::literals;

namespace {

// A name as a question shows it: a long one by its end, which tells one file from another.
Text shown_name(const Text& name) {
  constexpr std::size_t kLongest = 40;
  const Text trimmed = trim(name);
  // A name of 50 characters loses its first 13: three dots and the last 37 make up the 40 allowed.
  return trimmed.size() <= kLongest ? trimmed : "..." + trimmed.substr(trimmed.size() - 37);
}

}  // namespace

SheetFileRead read_sheet_file_bytes(platform::DosFiles& files, session::SheetView& view,
                                    const Text& name) {
  SheetFileRead read;
  read.bytes = files.read_file(name);
  read.path = files.find_posix_path(name).value_or(std::string());
  read.stamp = files.stamp(name);
  // The question comes up only when a backup exists. On yes just the bytes change; path and stamp
  // stay those of the file now under the name, so a later save is compared with that file.
  if (std::optional<std::string> old = files.interrupted_write_backup(name);
      old && view.yes_no_question(interrupted_save_question(name)))
    read.bytes = std::move(*old);
  return read;
}

void remember_disk_state(session::EditorState& ed, const SheetFileRead& read) {
  ed.file.disk_path = read.path;
  ed.file.disk_stamp = read.stamp;
}

// For use after a save: the write has changed the stamp, and without a fresh one the next save
// would take the program's own write for another's.
void remember_disk_state(session::EditorState& ed, const platform::DosFiles& files) {
  ed.file.disk_path = files.find_posix_path(ed.file.name).value_or(std::string());
  ed.file.disk_stamp = files.stamp(ed.file.name);
}

bool changed_on_disk(const session::EditorState& ed, const platform::DosFiles& files) {
  if (!ed.file.disk_stamp || ed.file.disk_path.empty()) return false;
  // Under another name there is nothing to compare; a name that resolves to no path differs from
  // the kept one too.
  if (files.find_posix_path(ed.file.name) != ed.file.disk_path) return false;
  const std::optional<FileStamp> now = files.stamp(ed.file.name);
  return now && *now != *ed.file.disk_stamp;
}

Text changed_on_disk_question(const Text& name) {
  return shown_name(name) +
         std::string(" wurde inzwischen geändert. Trotzdem speichern ? (J/N) "_cp437);
}

Text interrupted_save_question(const Text& name) {
  return "Speichern von " + shown_name(name) + " unterbrochen. Alte Fassung laden ? (J/N) ";
}

}  // namespace weza::files
