// The file selection dialog.
#include "uilib/file_dialog.hpp"

#include <algorithm>
#include <optional>

#include "core/cp437.hpp"
#include "strings/german_case.hpp"
#include "uilib/windows.hpp"

namespace weza::uilib {

using namespace weza::literals;

namespace {

constexpr ScreenRect kBox{{Row{4}, Col{6}}, Height{16}, Width{48}};
constexpr int kCells = 42, kPerColumn = 14, kCellWidth = 12;

Text cell_text(const Text& name) {
  if (len(name) <= kCellWidth) return name + blanks(kCellWidth - len(name));
  return left(name, kCellWidth - 1) + "\xAF";  // » marks a name cut to fit the cell
}

bool is_mask(std::string_view s) {
  return s.find_first_of("?*") != std::string_view::npos &&
         s.find_first_of("\\/:") == std::string_view::npos;
}

// Restores the start directory however the dialog is left (also by an error or a signal).
struct DirectoryRestore {
  platform::DosFiles& files;
  Text dir;
  ~DirectoryRestore() { files.change_directory("\\" + dir); }
};

}  // namespace

PathParts split_path(std::string_view input) {
  PathParts p;
  Text rest(input);
  if (const int colon = instr(rest, ':'); colon > 0) {
    p.drive = left(rest, colon);
    rest = mid(rest, colon + 1);
  }
  // "/" separates as well as "\": the help tells users to type daten/miete.wez.
  if (const auto slash = rest.find_last_of("\\/"); slash != Text::npos) {
    p.directory = rest.substr(0, slash + 1);
    rest = rest.substr(slash + 1);
  }
  if (const int dot = instr(rest, '.'); dot > 0) {
    p.name = left(rest, dot - 1);
    p.extension = mid(rest, dot + 1);
  } else {
    p.name = rest;
  }
  return p;
}

std::vector<ListEntry> list_directory(platform::DosFiles& files, std::string_view mask) {
  const int capacity = static_cast<int>(files.list("*.*", 0x31).size()) + 50;
  std::vector<ListEntry> dirs, names;
  for (auto& e : files.list("*.*", 0x10)) {
    if (e.attr != platform::dos_attr::kDirectory || e.name == ".") continue;
    if (static_cast<int>(dirs.size()) >= capacity) break;
    dirs.push_back({cell_text(e.name), e.name, e.attr});
  }
  const int room = capacity - static_cast<int>(dirs.size()) - 1;
  for (auto& e : files.list(mask, 0x21)) {
    if (e.attr & platform::dos_attr::kDirectory) continue;
    if (static_cast<int>(names.size()) >= room) break;
    names.push_back({cell_text(e.name), e.name, e.attr});
  }
  // ".." first, then the directories, then the files, each group by the bytes of its names. Names
  // keep their real case: a case-sensitive file system may hold "Brief" and "brief" side by side.
  auto by_name = [](const ListEntry& a, const ListEntry& b) { return a.name < b.name; };
  std::sort(dirs.begin(), dirs.end(), [&](const ListEntry& a, const ListEntry& b) {
    if ((a.name == "..") != (b.name == "..")) return a.name == "..";
    return by_name(a, b);
  });
  std::sort(names.begin(), names.end(), by_name);
  std::vector<ListEntry> out = std::move(dirs);
  out.insert(out.end(), names.begin(), names.end());
  if (static_cast<int>(out.size()) == capacity - 1) out.push_back({cell_text("..."), "...", 0});
  return out;
}

namespace {

class Dialog {
 public:
  Dialog(Library& lib, Text& mask, FileTarget target)
      : lib_(lib), m_(lib.machine()), files_(m_.files), mask_(mask), target_(target) {}

  ChosenFile run() {
    auto& page = m_.video;
    const auto& c = lib_.colours;
    lib_.windows.open(page, with_shadow(kBox));
    draw_box(page, kBox, "", c.list_frame, c.list_text, c.list_style, true);
    for (int r = 5; r <= 18; ++r) {
      fast_print(page, {Row{r}, Col{22}}, "\xB3", c.list_frame);
      fast_print(page, {Row{r}, Col{37}}, "\xB3", c.list_frame);
    }
    for (int col : {22, 37}) {
      fast_print(page, {Row{4}, Col{col}}, "\xD1", c.list_frame);
      fast_print(page, {Row{19}, Col{col}}, "\xCF", c.list_frame);
    }
    const int start_drive = files_.current_drive();
    DirectoryRestore restore{files_, files_.current_directory()};
    m_.console.locate({Row{21}, Col{20}});
    m_.console.print("Andere Eingaben mit Tab   !!!");

    ChosenFile result;
    while (!listing_pass(result)) {
    }
    files_.select_drive(start_drive);
    lib_.guard([&] { files_.change_directory_or_throw("\\" + restore.dir); });
    lib_.windows.close(page, with_shadow(kBox));
    return result;
  }

 private:
  void draw_title() {
    auto& page = m_.video;
    const auto& c = lib_.colours;
    fast_print(page, kBox.top_left, "\xC9" + Text(46, '\xCD') + "\xBB", c.list_frame);
    fast_print(page, {Row{4}, Col{22}}, "\xD1", c.list_frame);
    fast_print(page, {Row{4}, Col{37}}, "\xD1", c.list_frame);
    Text title = " " + std::string(1, static_cast<char>(files_.current_drive() + 65)) + ":\\" +
                 files_.current_directory() + " ";
    if (len(title) > 46) title = left(title, 43) + ".. ";
    fast_print(page,
               {Row{kBox.top_left.row}, Col{kBox.top_left.col + (kBox.width - len(title)) / 2}},
               title, c.list_title);
  }

  void draw_cell(int index, int first_visible, std::uint8_t attr) {
    const int offset = index - first_visible;
    const int col = (offset / kPerColumn) * 15 + 9;
    const int row = offset % kPerColumn + 5;
    fast_print(m_.video, {Row{row}, Col{col}}, entries_[static_cast<std::size_t>(index - 1)].cell,
               attr);
  }

  // One listing pass; true when the dialog ends (result set), false for another pass.
  bool listing_pass(ChosenFile& result) {
    draw_title();
    entries_ = list_directory(files_, mask_);
    const int count = static_cast<int>(entries_.size());
    while (static_cast<int>(entries_.size()) < kCells)
      entries_.push_back({blanks(kCellWidth), "", 0});
    const auto& c = lib_.colours;
    const auto& k = lib_.keys;
    int selection = 1, first_visible = 1, drawn = 0;
    std::string key;
    Text input;
    while (!entries_.empty()) {
      if (selection > first_visible + kCells - 1) first_visible = selection - (kCells - 1);
      if (selection < first_visible) first_visible = selection;
      if (first_visible != drawn) {
        for (int i = 0; i < kCells; ++i) draw_cell(first_visible + i, first_visible, c.list_text);
        drawn = first_visible;
      }
      const ListEntry& selected = entries_[static_cast<std::size_t>(selection - 1)];
      input = selected.name.empty() ? selected.cell : selected.name;
      draw_cell(selection, first_visible, c.list_highlight);
      key = lib_.read_key();
      draw_cell(selection, first_visible, c.list_text);
      if (count > 0) {
        if (key == k.right)
          selection += kPerColumn;
        else if (key == k.left)
          selection -= kPerColumn;
        else if (key == k.down)
          selection += 1;
        else if (key == k.up)
          selection -= 1;
        else if (key == k.home)
          selection = 1;
        else if (key == k.end)
          selection = count;
        selection = std::clamp(selection, 1, count);
      }
      if (key.size() == 1 && key != k.tab && input::kTextChars.find(key[0]) != std::string::npos) {
        const auto starts = [&](int i) {
          return !entries_[static_cast<std::size_t>(i - 1)].name.empty() &&
                 entries_[static_cast<std::size_t>(i - 1)].name[0] == key[0];
        };
        const int from = starts(selection) && selection < count ? selection + 1 : 1;
        for (int i = from; i <= count; ++i) {
          if (starts(i)) {
            selection = i;
            break;
          }
        }
      }
      if (key == k.tab) {
        auto typed = lib_.input_dialog(
            " Selektion ",
            {" Beliebige Kombinationseingabe aus: ", " Laufwerk, Verzeichnis, Maske, Datei "},
            "Eingabe", mask_, 80, 26, input::kTextChars, "\x1B\r");
        input = typed_file_name(typed.value);
        key = typed.key == k.escape ? " " : typed.key;
      }
      if (key == k.enter || key == k.escape) break;
    }
    if (key == k.escape) {
      result = {};
      return true;
    }
    input = trim_right(input);
    const ListEntry& selected = entries_[static_cast<std::size_t>(selection - 1)];
    if (input == selected.name && selected.attr == platform::dos_attr::kDirectory) {
      // A directory that cannot be entered keeps the listing as it is, with a beep: ending the
      // program over it (the library's rule for its other errors) would lose the sheet. A drive
      // that is not ready goes to the library, which asks for a drive and tries again.
      lib_.guard([&] {
        const std::optional<Fault> refused = files_.try_change_directory(selected.name);
        if (refused && refused->number == err::kDiskNotReady) throw_fault(refused->number);
        if (refused) m_.front.beep();
      });
      return false;
    }
    // A listed file is taken as listed: its name may hold a '?' for a character that code page
    // 437 lacks, which typed input could not name.
    if (input == selected.name && selected.attr != 0 && !selected.name.empty()) {
      result.path = current_path() + selected.name;
      if (instr(selected.name, '.') == 0) result.path += ".";
      return true;
    }
    return resolve(input, result);
  }

  Text current_path() {
    Text path = std::string(1, static_cast<char>(files_.current_drive() + 65)) + ":\\";
    const Text dir = files_.current_directory();
    if (!dir.empty()) path += dir + "\\";
    return path;
  }

  bool resolve(const Text& input, ChosenFile& result) {
    const PathParts p = split_path(input);
    if (!p.drive.empty() && lib_.drive_letters != 0)
      files_.select_drive(static_cast<unsigned char>(strings::to_upper(p.drive[0])) - 65);
    bool in_directory = true;
    if (!p.directory.empty() && !files_.change_directory(p.directory))
      in_directory = files_.change_directory(left(p.directory, len(p.directory) - 1));
    const Text candidate = p.extension.empty() ? p.name : p.name + "." + p.extension;
    if (!p.name.empty() && is_mask(candidate)) mask_ = candidate;
    const Text real = names_a_file(input);
    if (real.empty()) {
      // Saving may name a file that is not there yet, in the directory just entered; a mask, a
      // bare directory or a directory that does not exist keeps the dialog open as before.
      if (target_ != FileTarget::FileToWrite || !in_directory || p.name.empty() ||
          candidate.find_first_of("?*") != Text::npos || names_a_directory(candidate))
        return false;
      // A name typed with its directory is looked up again here, where the input has led.
      bool exists = false;
      for (const auto& e : files_.list(candidate, 0x00))
        exists = exists || (!(e.attr & platform::dos_attr::kDirectory) && e.name == candidate);
      result = {current_path() + candidate, !exists};
      return true;
    }
    // The path keeps the name's real case (a case-sensitive file system needs it to open it).
    const PathParts found = split_path(real);
    result.path = trim_right(current_path() + found.name + "." + found.extension);
    return true;
  }

  bool names_a_directory(const Text& name) {
    for (const auto& e : files_.list(name, 0x10))
      if ((e.attr & platform::dos_attr::kDirectory) && e.name == name) return true;
    return false;
  }

  // The name on disk of the plain file that text names (matched without regard to case, an
  // exact match preferred), or an empty text.
  Text names_a_file(const Text& text) {
    if (text.empty() || text.find_first_of(":?*") != Text::npos) return {};
    const PathParts p = split_path(text);
    // Looked up as typed, relative to the directory the input may just have changed into.
    platform::DosFiles& f = files_;
    const Text before = f.current_directory();
    Text found;
    if (p.directory.empty() || f.change_directory(p.directory)) {
      const Text name = p.extension.empty() ? p.name : p.name + "." + p.extension;
      for (const auto& e : f.list(name, 0x00)) {
        if (e.attr & platform::dos_attr::kDirectory) continue;
        if (found.empty() || e.name == name) found = e.name;
      }
      f.change_directory("\\" + before);
    }
    return found;
  }

  Library& lib_;
  platform::Machine& m_;
  platform::DosFiles& files_;
  Text& mask_;
  FileTarget target_;
  std::vector<ListEntry> entries_;
};

}  // namespace

ChosenFile choose_file(Library& lib, Text& mask, FileTarget target) {
  return lib.guard([&] { return Dialog(lib, mask, target).run(); });
}

Text file_selection_dialog(Library& lib, Text& mask) {
  return choose_file(lib, mask, FileTarget::ExistingFile).path;
}

}  // namespace weza::uilib
