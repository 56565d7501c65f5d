// The help browser: 27 topics in a two-title menu; the chosen topic's help file (a sheet file)
// is shown in a message box of 23 lines of 75 columns.
#include "menus/help_browser.hpp"

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "core/scope_guard.hpp"
#include "menus/pulldown.hpp"
#include "sheet/sheet_format.hpp"
#include "uilib/windows.hpp"

namespace weza::menus {

using namespace weza::literals;
using session::kColumnCount;
using session::kSheetCells;

namespace {

constexpr const char* kTopicFiles[2][15] = {
    {"tx10.hlp", "tx3.hlp", "tx1.hlp", "tx4.hlp", "tx9.hlp", "tx6.hlp", "tx5.hlp", "tx7.hlp",
     "tx8.hlp", "tx2.hlp", "tx11.hlp", "tx12.hlp", "tx13.hlp", "tx14.hlp", "tx15.hlp"},
    {"ty1.hlp", "ty2.hlp", "ty3.hlp", "ty4.hlp", "ty5.hlp", "ty6.hlp", "ty7.hlp", "ty8.hlp",
     "ty9.hlp", "ty10.hlp", "ty11.hlp", "ty12.hlp", nullptr, nullptr, nullptr},
};

}  // namespace

// The help files are looked up in the current directory first (as they always were), then in the
// installed data directory and in the build tree, so that help works wherever weza is started.
// A file of the current directory that cannot be read is the user's to know about; a copy in a
// data directory that cannot be read gives way to the next one.
std::string HelpBrowser::read_help_file(const char* name) {
  if (std::optional<std::string> here = m_.files.read_file_if_present(name))
    return std::move(*here);
  for (const std::string& dir : dirs_) {
    platform::FileRead read = m_.files.try_read_file(cp437::from_utf8(dir) + "/" + name);
    if (std::string* bytes = std::get_if<std::string>(&read)) return std::move(*bytes);
  }
  throw_fault(err::kFileNotFound);
}

Next HelpBrowser::browse() {
  clear_for_menu(m_);
  int menu = 1, item = 1;
  run_menu(lib_, "    Hilfsdateien     Weitere "_cp437,
           {"Grundlagen#Arbeitsblatt#Kopfleiste v. Arbeitsblatt#Kurztasten#Drucken#"
            "Texte+Zahlen#Negative Zahlen#Ergebnisse weiterverarbeiten#Platzhalter#"
            "Urheberrecht/Haftung#Ein/Ausfügen/Kopieren#Prozente#Quadrat+Wurzel#"
            "Potenzen+Mehrfachwurzel#Datum+Name#"_cp437,
            "Demos#Speichern+Laden#Fehlermeldungen#Pi+Winkel#Zinseszins#Einheit#"
            "Autoreninfo#Dateien mischen#W E Z A + W E Z U + Z I R #Runden#-#"
            "Sonderfunktionen  DRUCK#-#Sonderfunktionen  MEMORY#-#Zurück#"_cp437},
           menu, item, "\r");
  const char* file = nullptr;
  if ((menu == 1 && item >= 1 && item <= 15) || (menu == 2 && item >= 1 && item <= 12))
    file = kTopicFiles[menu - 1][item - 1];
  // Zurück: the sheet comes back at once; a menu screen left standing would take the next
  // character into the header row.
  if (file == nullptr) return view_.screen_as_at_key();

  sheet::SheetItems items;
  {
    // A help file that fails: the error box then stands over the sheet, not over the emptied
    // menu screen.
    const ScopeFail give_back{[&] { view_.back_to_sheet(); }};
    items = sheet::decode_sheet_items(read_help_file(file));
  }
  ed_.file.scroll_counter = items.scroll_counter;
  Text help = mid(items.item2, 2);  // shown as stored: 0xD9 stays
  constexpr int kShownLines = 23;
  if (len(help) < kShownLines * kColumnCount) help.resize(kSheetCells, ' ');
  std::vector<Text> lines;
  for (int k = 1; k <= kShownLines; ++k) lines.push_back(mid(help, (k - 1) * kColumnCount + 1, 75));
  lib_.message_box(" W E Z   HILFSDATEI ", lines);

  calc_.clear_results();
  // Back on the sheet where the user was: with the cursor left on the header row, the next
  // typed character would go into sheet line 0.
  return view_.back_to_sheet();
}

}  // namespace weza::menus
