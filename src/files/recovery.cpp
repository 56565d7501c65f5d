// The recovery file of unsaved work (see recovery.hpp).
#include "files/recovery.hpp"

#include <optional>
#include <vector>

#include "files/file_name.hpp"
#include "sheet/sheet_format.hpp"

namespace weza::files {

namespace {

constexpr int kMaxSuffix = 99;  // weza.save, weza.save.1, ... weza.save.99

std::string join(const std::string& dir, const std::string& name) {
  return dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name;
}

struct Place {
  std::string dir;
  std::string name;
};

// Where to write, in order: beside the sheet's file (under its name, or under the plain name
// where its name is too long for the ending), then the start and the home directory.
std::vector<Place> places_for(const session::EditorState& ed, const platform::DosFiles& files,
                              const RecoveryPlaces& places) {
  std::vector<Place> out;
  std::string name = "weza.save";
  // A name that names no place here (another drive) leaves the sheet to the start directory.
  const std::optional<std::string> sheet =
      blank_name(ed.file.name) ? std::nullopt : files.find_posix_path(ed.file.name);
  if (sheet) {
    const auto slash = sheet->find_last_of('/');
    const std::string dir = slash == 0 ? "/" : sheet->substr(0, slash);
    name = sheet->substr(slash + 1) + ".save";
    out.push_back({dir, name});
    out.push_back({dir, "weza.save"});
  }
  for (const auto& dir : {places.start_dir, places.home_dir}) {
    if (dir.empty()) continue;
    out.push_back({dir, name});
    if (name != "weza.save") out.push_back({dir, "weza.save"});
  }
  return out;
}

// The first free name of the place written; empty when the place cannot take the file.
std::string write_at(const Place& place, const std::string& bytes) {
  for (int suffix = 0; suffix <= kMaxSuffix; ++suffix) {
    const std::string path =
        join(place.dir, place.name + (suffix == 0 ? "" : "." + std::to_string(suffix)));
    switch (platform::create_new_file(path, bytes)) {
      case platform::NewFile::Written:
        return path;
      case platform::NewFile::Exists:
        continue;
      case platform::NewFile::Failed:
        return {};
    }
  }
  return {};
}

}  // namespace

RecoveryPlaces recovery_places_of_process() {
  return {platform::start_directory(), platform::home_directory()};
}

bool holds_unsaved_work(const session::EditorState& ed) {
  const Text calc = trim_right(ed.sheet.calc());
  const Text display = trim_right(ed.sheet.display());
  if (calc.empty() && display.empty()) return false;  // a blank sheet
  return calc != trim_right(ed.file.saved_calc) || display != trim_right(ed.file.saved_display);
}

void mark_saved(session::EditorState& ed) {
  ed.file.saved_calc = ed.sheet.calc();
  ed.file.saved_display = ed.sheet.display();
}

std::string save_unsaved_work(const session::EditorState& ed, const platform::DosFiles& files,
                              const RecoveryPlaces& places) {
  if (!holds_unsaved_work(ed)) return {};
  const std::string bytes =
      sheet::encode_sheet(ed.sheet.calc(), ed.sheet.display(), ed.file.scroll_counter);
  for (const auto& place : places_for(ed, files, places)) {
    const std::string path = write_at(place, bytes);
    if (!path.empty()) return "Das ungesicherte Blatt wurde in " + path + " gesichert.";
  }
  return "Das ungesicherte Blatt konnte nicht gesichert werden.";
}

}  // namespace weza::files
