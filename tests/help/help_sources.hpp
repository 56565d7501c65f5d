// The sources the help tests read: the 27 help topics with their file names, the example sheets,
// and the layout of a source on a sheet as the build lays it out.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.hpp"
#include "core/text_lines.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::test {

struct Topic {
  const char* name;   // file name without extension: tx10 → help/tx10.txt, data/tx10.hlp
  const char* title;  // the entry of the help menu that opens it
};

inline void PrintTo(const Topic& t, std::ostream* os) {
  *os << t.name;
}

// Every entry of the help menu and the file it opens.
inline constexpr std::array<Topic, 27> kTopics = {{
    {"tx10", "Grundlagen"},
    {"tx3", "Arbeitsblatt"},
    {"tx1", "Kopfleiste v. Arbeitsblatt"},
    {"tx4", "Kurztasten"},
    {"tx9", "Drucken"},
    {"tx6", "Texte+Zahlen"},
    {"tx5", "Negative Zahlen"},
    {"tx7", "Ergebnisse weiterverarbeiten"},
    {"tx8", "Platzhalter"},
    {"tx2", "Urheberrecht/Haftung"},
    {"tx11", "Ein/Ausfügen/Kopieren"},
    {"tx12", "Prozente"},
    {"tx13", "Quadrat+Wurzel"},
    {"tx14", "Potenzen+Mehrfachwurzel"},
    {"tx15", "Datum+Name"},
    {"ty1", "Demos"},
    {"ty2", "Speichern+Laden"},
    {"ty3", "Fehlermeldungen"},
    {"ty4", "Pi+Winkel"},
    {"ty5", "Zinseszins"},
    {"ty6", "Einheit"},
    {"ty7", "Autoreninfo"},
    {"ty8", "Dateien mischen"},
    {"ty9", "W E Z A + W E Z U + Z I R"},
    {"ty10", "Runden"},
    {"ty11", "Sonderfunktionen  DRUCK"},
    {"ty12", "Sonderfunktionen  MEMORY"},
}};

// Paths inside the source and the build tree.
std::string source_path(std::string_view relative);
std::string binary_path(std::string_view relative);

// The whole file; an empty text with ok false when it cannot be read.
std::string read_file(const std::string& path, bool* ok = nullptr);

// A UTF-8 line in code page 437; lossy is set when a character has no code page 437 form.
Text to_cp437(std::string_view utf8, bool* lossy = nullptr);
std::vector<Text> cp437_rows(const std::string& utf8_bytes);

// A help source: its code page 437 rows.
std::vector<Text> help_rows(std::string_view name);

// The stems of examples/*.txt, sorted: einkauf, kredit ...
std::vector<std::string> example_names();

// The rows laid on a fresh sheet from sheet line first_line on, as typed there: the display text
// holds every character, the calculation text "%" as 0xAC and no comma.
sheet::SheetTexts lay_out(const std::vector<Text>& rows, int first_line);

}  // namespace weza::test
