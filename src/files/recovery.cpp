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

// The sheet as the sheet files it is saved in: one, or for a sheet past the size limit that the
// loader keeps to, as many pieces as the limit needs. Each piece holds whole rows of both texts
// and is a sheet file of its own that loads (and merges) as any other; nothing is left out.
std::vector<std::string> sheet_files_of(const session::EditorState& ed) {
  const Text& calc = ed.sheet.calc();
  const Text& display = ed.sheet.display();
  // "A", CR LF twice, the longest counter line with its CR LF ("-32768 "), the end mark.
  constexpr std::size_t kFrame = 2 * 3 + 9 + 1;
  constexpr std::size_t kLimit = platform::PosixDosFiles::kMaxFileBytes;
  const std::size_t cells = (kLimit - kFrame) / 2 / sheet::kSheetColumns * sheet::kSheetColumns;
  if (calc.size() <= cells) return {sheet::encode_sheet(calc, display, ed.file.scroll_counter)};
  std::vector<std::string> pieces;
  for (std::size_t from = 0; from < calc.size(); from += cells)
    pieces.push_back(sheet::encode_sheet(calc.substr(from, cells), display.substr(from, cells),
                                         ed.file.scroll_counter));
  return pieces;
}

// The name of piece i (from 0) of a save under base: base itself, then base.part2, base.part3...
std::string piece_name(const std::string& base, std::size_t i) {
  return i == 0 ? base : base + ".part" + std::to_string(i + 1);
}

// The paths written, under the first free name of the place; empty when the place cannot take
// every piece (what was written of them there goes again).
std::vector<std::string> write_at(const Place& place, const std::vector<std::string>& pieces,
                                  const platform::NewFileAccess& access) {
  for (int suffix = 0; suffix <= kMaxSuffix; ++suffix) {
    const std::string base =
        join(place.dir, place.name + (suffix == 0 ? "" : "." + std::to_string(suffix)));
    std::vector<std::string> written;
    platform::NewFile outcome = platform::NewFile::Written;
    for (std::size_t i = 0; i < pieces.size() && outcome == platform::NewFile::Written; ++i) {
      outcome = platform::create_new_file(piece_name(base, i), pieces[i], access);
      if (outcome == platform::NewFile::Written) written.push_back(piece_name(base, i));
    }
    if (outcome == platform::NewFile::Written) return written;
    for (const auto& path : written) platform::remove_new_file(path);
    if (outcome == platform::NewFile::Failed) return {};
  }
  return {};
}

// The farewell that names the files written.
std::string farewell_of(const std::vector<std::string>& paths) {
  if (paths.size() == 1) return "Das ungesicherte Blatt wurde in " + paths[0] + " gesichert.";
  std::string names;
  for (const auto& path : paths) names += (names.empty() ? "" : ", ") + path;
  return "Das ungesicherte Blatt war größer als eine Blattdatei und wurde in " +
         std::to_string(paths.size()) + " Teilen gesichert, jeder ein Blatt für sich: " + names +
         ".";
}

}  // namespace

RecoveryPlaces recovery_places_of_process() {
  return {platform::start_directory(), platform::home_directory()};
}

bool holds_unsaved_work(const session::EditorState& ed) {
  const auto blank = [](const Text& t) { return t.find_first_not_of(' ') == Text::npos; };
  if (blank(ed.sheet.calc()) && blank(ed.sheet.display())) return false;  // a blank sheet
  return ed.file.saved_generation != ed.sheet.generation();
}

void mark_saved(session::EditorState& ed) {
  ed.file.saved_generation = ed.sheet.generation();
}

std::string save_unsaved_work(const session::EditorState& ed, const platform::DosFiles& files,
                              const RecoveryPlaces& places) {
  if (!holds_unsaved_work(ed)) return {};
  const std::vector<std::string> pieces = sheet_files_of(ed);
  // No more readers than the sheet's own file has; a sheet without one is the user's alone.
  const std::optional<std::string> sheet =
      blank_name(ed.file.name) ? std::nullopt : files.find_posix_path(ed.file.name);
  const platform::NewFileAccess access =
      sheet ? platform::access_like(*sheet) : platform::NewFileAccess{};
  for (const auto& place : places_for(ed, files, places)) {
    const std::vector<std::string> paths = write_at(place, pieces, access);
    if (!paths.empty()) return farewell_of(paths);
  }
  return "Das ungesicherte Blatt konnte nicht gesichert werden.";
}

}  // namespace weza::files
