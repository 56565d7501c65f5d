// The rows of the command table and the key dispatch, main menu lists and key help lines read
// from them. The checks at the end refuse to compile a table with a key, a menu place or a help
// place given twice.
#include "editor/commands_table.hpp"

#include <array>
#include <string>

#include "core/cp437.hpp"
#include "editor/program.hpp"
#include "engine/segments.hpp"
#include "platform/scan_codes.hpp"

namespace weza::editor {

using namespace weza::literals;
namespace sym = engine::sym;

namespace {

// The part of the program that a command's member function belongs to.
Program& part(Program& p, Program*) {
  // Members of Program itself need no step into a part, so the program comes back as it is.
  return p;
}
// The second parameter has no name because only its type counts: it picks the overload, and the
// pointer passed is null and not read. A further class whose members serve as commands needs its
// own overload in this group, naming the member of Program that holds its object.
SheetTyping& part(Program& p, SheetTyping*) {
  return p.typing;
}
CursorKeys& part(Program& p, CursorKeys*) {
  return p.cursor;
}
LineCommands& part(Program& p, LineCommands*) {
  return p.lines;
}
BarSwitches& part(Program& p, BarSwitches*) {
  return p.switches;
}
HeaderBar& part(Program& p, HeaderBar*) {
  return p.header;
}
BlockCommands& part(Program& p, BlockCommands*) {
  return p.blocks;
}
UndoCommands& part(Program& p, UndoCommands*) {
  return p.undo;
}
Questions& part(Program& p, Questions*) {
  return p.questions;
}
files::FileCommands& part(Program& p, files::FileCommands*) {
  return p.file_commands;
}
files::Printing& part(Program& p, files::Printing*) {
  return p.printing;
}
menus::HelpBrowser& part(Program& p, menus::HelpBrowser*) {
  return p.help;
}
menus::InfoScreens& part(Program& p, menus::InfoScreens*) {
  return p.info;
}

// Finds the class a member function pointer belongs to. The general template is left without a
// body, so a pointer of the wrong shape stops the compilation instead of giving a command that
// cannot be run.
template <typename Member>
struct OwnerOf;
// Matches only members that take no argument, return Next and are neither const nor noexcept. A
// function of another shape needs a small wrapper, as key_help and insert are.
template <typename Owner>
struct OwnerOf<Next (Owner::*)()> {
  using type = Owner;
};

// Makes a plain function out of a member function, one instance for each member named in the
// table. The table can so hold one kind of function pointer, although the members belong to
// different classes. For &LineCommands::delete_row the Owner is LineCommands, part returns
// p.lines, and the call becomes p.lines.delete_row().
template <auto Member>
Next call(Program& p) {
  using Owner = typename OwnerOf<decltype(Member)>::type;
  // The null pointer carries the type for the overload choice and is not dereferenced. The object
  // itself comes from p at the time of the call, so the table holds no reference to a particular
  // Program.
  return (part(p, static_cast<Owner*>(nullptr)).*Member)();
}

// The member takes the help lines as an argument and so cannot go through call. The table names
// this function while the lines are made from the table; that is no circle, because key_help_lines
// builds them when it is first called.
Next key_help(Program& p) {
  return p.info.key_help(key_help_lines());
}

// The symbol and the line number choice are template arguments, so each pair gives a function of
// its own that needs nothing but the Program. A command that types one fixed character needs no
// member function for it, just a row with insert.
template <char Symbol, LineNumber line_number>
Next insert(Program& p) {
  // The array has no terminating zero, hence the explicit length 1 below. Being static, it
  // outlives the call, and a view of it stays valid wherever it is kept.
  static constexpr char kText[] = {Symbol};
  return p.typing.insert_symbol(std::string_view(kText, 1), line_number);
}

// The two placeholder commands share one question and differ in the character handed to it, '!'
// for F4 and '?' for F6.
template <char Which>
Next placeholder(Program& p) {
  return p.questions.ask_placeholder(Which);
}

Next stay(Program&) {
  return Next::MainLoop;  // Zurück: the sheet is back already
}

using C = CommandId;
using H = HelpHalf;
constexpr auto kBefore = Separator::Before;
constexpr auto kCleared = MenuScreen::Cleared;
// A row with this mark cannot have a header word as well; header_words_work_anywhere refuses the
// pair.
constexpr auto kAtCell = Works::AtCursorCell;
// The control characters of CTRL+Z and CTRL+Y, as the PC's keyboard gives them.
constexpr char kCtrlZ = 26, kCtrlY = 25;

constexpr Command kCommands[] = {
    // Datei
    {.id = C::Save,
     .key = scan::kF2,
     .action = call<&files::FileCommands::save_command>,
     .menu = {1, 1, "Speichern    /  F2", {}, kCleared, call<&files::FileCommands::save_by_dialog>},
     .header = {"SPEICHERN", 10},
     .help = {2, H::Left, "F2   /  Speichern"}},
    {.id = C::Load,
     .key = scan::kF3,
     .action = call<&files::FileCommands::load_command>,
     .menu = {1, 2, "Laden        /  F3", {}, kCleared, call<&files::FileCommands::load_by_dialog>},
     .header = {"LADEN", 20},
     .help = {3, H::Left, "F3   /  Laden"}},
    {.id = C::Delete,
     .action = call<&files::FileCommands::delete_by_dialog>,
     .menu = {1, 3, "Löschen        "_cp437, {}, kCleared}},
    {.id = C::Merge,
     .key = scan::kAltF3,
     .action = call<&files::FileCommands::merge_command>,
     .works = kAtCell,
     .menu = {1,
              4,
              "Zusammenführen    /ALT+F3"_cp437,
              {},
              {},
              call<&files::FileCommands::merge_by_menu>},
     .help = {13, H::Right, "ALT+F3  / MISCHEN"}},
    {.id = C::Print,
     .key = scan::kAltF4,
     .action = call<&files::Printing::print_sheet>,
     .menu = {1, 5, "Drucken           /ALT+F4"},
     .header = {"DRUCK", 63, call<&HeaderBar::print>},
     .help = {10, H::Right, "ALT+F4  / DRUCK"}},
    // Zeilen
    {.id = C::InsertRow,
     .key = scan::kAltD,
     .action = call<&LineCommands::insert_row>,
     .works = kAtCell,
     .menu = {2, 1, "Zeile einfügen   /ALT+D"_cp437}},
    {.id = C::DeleteRow,
     .key = scan::kAltU,
     .action = call<&LineCommands::delete_row>,
     .works = kAtCell,
     .menu = {2, 2, "Zeile entfernen  /ALT+U"}},
    {.id = C::CopyRow,
     .key = scan::kAltF5,
     .action = call<&LineCommands::insert_merge_texts>,
     .works = kAtCell,
     .menu = {2, 3, "Zeile kopieren   /ALT+F5"},
     .help = {14, H::Left, "ALT+F5  /  KOPIERE ZEILE  "}},
    {.id = C::DeleteChar,
     .key = scan::kDel,
     .action = call<&LineCommands::delete_char>,
     .works = kAtCell,
     .menu = {2, 4, "Zeichen entfernen /ENTF", kBefore}},
    {.id = C::InsertBlank,
     .key = scan::kIns,
     .action = call<&LineCommands::insert_blank>,
     .works = kAtCell,
     .menu = {2, 5, "Zeichen einfügen /EINFG"_cp437}},
    {.id = C::Date,
     .key = scan::kAltF7,
     .action = call<&SheetTyping::insert_date>,
     .works = kAtCell,
     .menu = {2, 6, "Datum         /ALT+F7", kBefore},
     .help = {7, H::Right, "ALT+F7  / DATUM"}},
    {.id = C::FileName,
     .key = scan::kAltN,
     .action = call<&SheetTyping::insert_file_name>,
     .works = kAtCell,
     .menu = {2, 7, "Dateiname     /ALT+N"},
     .help = {11, H::Right, "ALT+N   / DATEINAME"}},
    {.id = C::Unit,
     .key = scan::kAltE,
     .action = call<&Questions::ask_unit>,
     .menu = {2, 8, "Einheit       /ALT+E"},
     .header = {"EINH", 43},
     .help = {9, H::Right, "ALT+E   / EINHEIT"}},
    {.id = C::Wegdruck,
     .key = scan::kAltF2,
     .action = call<&BarSwitches::toggle_wegdruck>,
     .menu = {2, 9, "WEGDRUCK  /ALT+F2", kBefore},
     .header = {"WEGDRUCK", 48},
     .help = {13, H::Left, "ALT+F2  /  WEGDRUCK (KLAMMERAUFLÖSUNG)"_cp437}},
    {.id = C::SumOfResults,
     .key = scan::kAltA,
     .action = insert<sym::kSumOfResults, LineNumber::Show>,
     .works = kAtCell,
     .menu = {2, 10, "Summe der Ergebnisse  / Æ  /ALT+A"_cp437},
     .help = {8, H::Right, "ALT+A /Æ / ADDIERT ERGEBNISSE"_cp437}},
    // Funktionen
    {.id = C::PlaceholderBang,
     .key = scan::kF4,
     .action = placeholder<'!'>,
     .menu = {3, 1, "Platzhalter !   /F4"},
     .header = {"!", 27},
     .help = {4, H::Left, "F4   !  Platzhalter     ( Kann jederzeit Werte aufnehmen )"}},
    {.id = C::PlaceholderQuery,
     .key = scan::kF6,
     .action = placeholder<'?'>,
     .menu = {3, 2, "Platzhalter ?   /F6"},
     .header = {"?", 35},
     .help = {6, H::Left, "F6   ?  Platzhalter     ( siehe F4 )"}},
    {.id = C::Pi,
     .key = scan::kF7,
     .action = insert<sym::kPi, LineNumber::Keep>,
     .works = kAtCell,
     .menu = {3, 3, "Pi         / π  /F7"_cp437, kBefore},
     .help = {7, H::Left, "F7   π  Pi   ( 3.141593 )"_cp437}},
    {.id = C::Percent,
     .key = scan::kF8,
     .action = call<&SheetTyping::insert_percent>,
     .works = kAtCell,
     .menu = {3, 4, "Prozent    / %  /F8"},
     .help = {8, H::Left, "F8   %  Prozent zB   8 + 10.1% = 8.808"}},
    {.id = C::Square,
     .key = scan::kF9,
     .action = insert<sym::kSquare, LineNumber::Keep>,
     .works = kAtCell,
     .menu = {3, 5, "Quadrat    / ²  /F9"_cp437},
     .help = {9, H::Left, "F9   ²  Quadrat zB   4.2² = 17.64"_cp437}},
    {.id = C::Root,
     .key = scan::kF10,
     .action = insert<sym::kRoot, LineNumber::Keep>,
     .works = kAtCell,
     .menu = {3, 6, "Wurzel     / √  /F10"_cp437},
     .help = {10, H::Left, "F10  √  Wurzel  zB   √17.64 = 4.2"_cp437}},
    {.id = C::NthRoot,
     .key = scan::kAltF10,
     .action = insert<sym::kNthRoot, LineNumber::Show>,
     .works = kAtCell,
     .menu = {3, 7, "Wievielte Wurzel    / ∩  /ALT+F10"_cp437},
     .help = {18, H::Left, "ALT+F10  ∩   Wievielte Wurzel  zB  64∩3 = 4"_cp437}},
    {.id = C::Power,
     .action = call<&SheetTyping::type_power>,
     .works = kAtCell,
     .menu = {3, 8, "Potenz     / ^"},
     .help = {11, H::Left, "     ^  Potenz  zB   4^3  = 64"}},
    {.id = C::NthResult,
     .key = scan::kAltF9,
     .action = insert<sym::kNthResult, LineNumber::Keep>,
     .works = kAtCell,
     .menu = {3, 9, "Ergebnis X      / ε  /ALT+F9"_cp437, kBefore},
     .help = {17, H::Left,
              "ALT+F9   ε   Ergebnis  zB  ( 2ε = 2tes Ergebnis )    10 + 2ε = 27.64"_cp437}},
    {.id = C::PreviousResult,
     .key = scan::kAltF8,
     .action = insert<'@', LineNumber::Keep>,
     .works = kAtCell,
     .menu = {3, 10, "Vorheriges Ergebnis   / @  /ALT+F8"},
     .help = {16, H::Left, "ALT+F8   @   Vorheriges Ergebnis  zB      @ + 2 = 131.4801"}},
    // Weiteres
    {.id = C::Sine,
     .key = scan::kAltS,
     .action = insert<sym::kSine, LineNumber::Keep>,
     .works = kAtCell,
     .menu = {4, 1, "Sinus    / α  /ALT+S"_cp437},
     .help = {19, H::Left, "ALT+S    α   Sinus    zB   α5.7 = -.5506855"_cp437}},
    {.id = C::Cosine,
     .key = scan::kAltC,
     .action = insert<sym::kCosine, LineNumber::Keep>,
     .works = kAtCell,
     .menu = {4, 2, "Cosinus  / ß  /ALT+C"_cp437},
     .help = {20, H::Left, "ALT+C    ß   Cosinus  zB   ß5.7 =  .8347128"_cp437}},
    {.id = C::Tangent,
     .key = scan::kAltT,
     .action = insert<sym::kTangent, LineNumber::Keep>,
     .works = kAtCell,
     .menu = {4, 3, "Tangens  / Γ  /ALT+T"_cp437},
     .help = {21, H::Left, "ALT+T    Γ   Tangens  zb   Γ5.7 = -.6597306"_cp437}},
    {.id = C::CompoundInterest,
     .key = scan::kAltF6,
     .action = call<&SheetTyping::insert_brace>,
     .works = kAtCell,
     .menu = {4, 4, "Zinseszins  /  K { Zins } J  /ALT+F6", kBefore},
     .help = {15, H::Left, "ALT+F6  /  Zinseszins  Kapital{ Zins }Jahre zB  100{4.4}6 = 129.4801"}},
    {.id = C::Rounding,
     .key = scan::kAltR,
     .action = call<&BarSwitches::toggle_rounding>,
     .menu = {4, 5, "Runden an/aus  /ALT+R"},
     .header = {"RUND", 38},
     .help = {6, H::Right, "ALT+R   / RUNDEN an/aus"}},
    {.id = C::BlankInRow,
     .key = scan::kAltL,
     .action = call<&LineCommands::insert_blank_in_row>,
     .works = kAtCell,
     .menu = {4, 6, "Nur in dieser Zeile einfügen   / ALT+L"_cp437},
     .help = {5, H::Right, "ALT+L   / IN ZEILE EINFÜGEN"_cp437}},
    // Zeilen, below its own items: undo and redo
    {.id = C::Undo,
     .key = scan::kAltBackspace,
     .control = kCtrlZ,
     .action = call<&UndoCommands::undo>,
     .menu = {2, 11, "Rückgängig    /STRG+Z"_cp437, kBefore}},
    {.id = C::Redo,
     .control = kCtrlY,
     .action = call<&UndoCommands::redo>,
     .menu = {2, 12, "Wiederholen   /STRG+Y"}},
    // Quit
    {.id = C::NewSheet,
     .key = scan::kF5,
     .action = call<&Questions::new_sheet_command>,
     .menu = {5, 1, "Neu", {}, {}, call<&Program::new_sheet>},
     .header = {"NEU", 30},
     .help = {5, H::Left, "F5   /  Neues Rechenblatt"}},
    {.id = C::Quit,
     .key = scan::kExtendedEscape,
     .action = call<&Questions::quit_confirmation>,
     .menu = {5, 2, "Ende", kBefore}},
    {.id = C::Back, .action = stay, .menu = {5, 3, "Zurück"_cp437, kBefore}},

    // Keys without a menu entry.
    {.id = C::Calculate,
     .key = scan::kF1,
     .action = call<&Program::start_calculation_pass>,
     .header = {"RECHNEN", 2},
     .help = {1, H::Left, "F1   /  Rechnen         ( Berechnet alles vor dem  = Zeichen )"}},
    {.id = C::MainMenu,
     .key = scan::kAltF1,
     .action = call<&Program::main_menu>,
     .help = {12, H::Left, "ALT+F1  /  MENÜ"_cp437}},
    {.id = C::AuthorInfo,
     .key = scan::kAltI,
     .action = call<&menus::InfoScreens::author_box>,
     .help = {12, H::Right, "ALT+I   / AUTORENINFO "}},
    {.id = C::KeyHelp, .key = scan::kAltH, .action = key_help},
    {.id = C::HelpBrowser,
     .key = scan::kAltQ,
     .action = call<&menus::HelpBrowser::browse>,
     .header = {"HILFE", 57},
     .help = {22, H::Left,
              "ALT+Q        HILFE        - WEITER ZUM RECHENBLATT MIT BELIEBIGER TASTE"}},
    {.id = C::MarkBlock,
     .key = scan::kCtrlF1,
     .action = call<&BlockCommands::mark_block>,
     .works = kAtCell,
     .help = {2, H::Right, "STRG+F1 / MARKIEREN"}},
    {.id = C::BlockMenu,
     .key = scan::kCtrlF2,
     .action = call<&BlockCommands::block_menu>,
     .works = kAtCell,
     .help = {3, H::Right, "STRG+F2 / AUSWAHL Bearbeiten"}},
    {.id = C::RepaintBars, .key = scan::kCtrlF3, .action = call<&BarSwitches::repaint_bars>},
    {.id = C::HeaderBar, .key = scan::kCtrlF4, .action = call<&HeaderBar::enter>},
    {.id = C::SecondUnit, .key = scan::kAltY, .action = call<&Questions::ask_second_unit>},
    {.id = C::Store,
     .key = scan::kAltV,
     .action = insert<sym::kStore, LineNumber::Keep>,
     .works = kAtCell},
    {.id = C::Recall,
     .key = scan::kAltM,
     .action = insert<sym::kRecall, LineNumber::Keep>,
     .works = kAtCell},
    {.id = C::HideBars, .key = scan::kAltF, .action = call<&BarSwitches::hide_bars>},
    {.id = C::ExtendedEnter,
     .key = scan::kExtendedEnter,
     .action = call<&CursorKeys::extended_enter>},
    {.id = C::WheelUp, .key = scan::kWheelUp, .action = call<&CursorKeys::wheel_up>},
    {.id = C::WheelDown, .key = scan::kWheelDown, .action = call<&CursorKeys::wheel_down>},
    {.id = C::Down, .key = scan::kDown, .action = call<&CursorKeys::down>},
    {.id = C::Up, .key = scan::kUp, .action = call<&CursorKeys::up>},
    {.id = C::PageDown, .key = scan::kPageDown, .action = call<&CursorKeys::page_down>},
    {.id = C::PageUp, .key = scan::kPageUp, .action = call<&CursorKeys::page_up>},
    {.id = C::Home, .key = scan::kHome, .action = call<&CursorKeys::home>},
    {.id = C::End, .key = scan::kEnd, .action = call<&CursorKeys::end>},
    {.id = C::Right, .key = scan::kRight, .action = call<&CursorKeys::right>},
    {.id = C::Left, .key = scan::kLeft, .action = call<&CursorKeys::left>},
};

// The lists are numbered from 1 in the rows: Datei 1, Zeilen 2, Funktionen 3, Weiteres 4, Quit 5.
// A further list needs this number raised, or menu_places_fit refuses its rows.
constexpr int kMenus = 5;
constexpr int kLineNumberLabelCol = 70;  // "ZEILE", the line number itself from column 76 on

// The row index of each value of a command's field (its scan code, its control character), -1
// for a value no command has: a look-up touches one entry instead of the whole table.
template <std::size_t N, auto Field>
constexpr std::array<int, N> rows_by() {
  std::array<int, N> rows{};
  // The filler must be -1, since 0 is a real row index, that of Save.
  rows.fill(-1);
  // Rows whose field is 0 are passed over, so entry 0 stays -1. The value serves directly as an
  // index; as the tables are computed at compile time, a value outside 0..N-1 is a compile error,
  // not a stray write. When two rows have the same value the later one takes the entry, without
  // complaint here: the uniqueness checks must catch it.
  for (std::size_t i = 0; i < std::size(kCommands); ++i)
    if (kCommands[i].*Field != 0)
      rows[static_cast<std::size_t>(kCommands[i].*Field)] = static_cast<int>(i);
  return rows;
}

// Takes scan codes 1 to 255. The keyboard's own codes and those made up for the wheel and similar
// events share this one range.
constexpr std::array<int, 256> kRowOfKey = rows_by<256, &Command::key>();

// Compares the number of rows with a key to the number of entries filled in the index. Two rows
// with the same key count 2 in the first sum but fill one entry, so the sums differ by 1 and the
// check fails.
constexpr bool keys_unique() {
  int with_key = 0, in_index = 0;
  for (const Command& c : kCommands) with_key += c.key != 0 ? 1 : 0;
  for (int row : kRowOfKey) in_index += row >= 0 ? 1 : 0;
  return with_key == in_index;
}
static_assert(keys_unique(), "two commands share one key");

// Control characters of the keys: not those the sheet reads itself (Backspace, Tab, Enter, Esc),
// each for one command.
constexpr bool controls_unique() {
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    // Only a few rows have a control character, and 0 stands for none. Undo has both a key and a
    // control character, Redo a control character alone.
    const char ch = kCommands[i].control;
    if (ch == 0) continue;
    // The bound below 1 also catches characters from 128 on where char is signed, as they are
    // negative there. The upper bound 31 keeps the value inside the 32 entries of the index.
    if (ch < 1 || ch > 31 || ch == 8 || ch == 9 || ch == 13 || ch == 27) return false;
    // Looking at the later rows is enough, because a pair is met when i stands on its earlier row.
    for (std::size_t j = i + 1; j < std::size(kCommands); ++j)
      if (kCommands[j].control == ch) return false;
  }
  return true;
}
static_assert(controls_unique(), "a control character given twice or one the sheet reads");

// Every typed character asks for its control character's row (1..31).
constexpr std::array<int, 32> kRowOfControl = rows_by<32, &Command::control>();

constexpr bool places_unique() {
  // Each pair of rows is compared once, with a as the earlier one.
  for (std::size_t i = 0; i < std::size(kCommands); ++i)
    for (std::size_t j = i + 1; j < std::size(kCommands); ++j) {
      const Command &a = kCommands[i], &b = kCommands[j];
      // Menu 0 is left out because many rows have no menu place and would all seem to share it.
      // Testing a alone suffices, as b must have the same number to match.
      if (a.menu.menu != 0 && a.menu.menu == b.menu.menu && a.menu.item == b.menu.item)
        return false;
      if (a.help.line != 0 && a.help.line == b.help.line && a.help.half == b.help.half)
        return false;
      // Distinct ids are also what the comparison with CommandId::Count further down relies on.
      if (a.id == b.id) return false;
    }
  return true;
}
static_assert(places_unique(), "two commands share one menu place, help place or id");

// Each help line inside the box, and a right half only beside a left half that ends before it.
constexpr bool help_places_fit() {
  for (const Command& c : kCommands) {
    if (c.help.line == 0) continue;
    if (c.help.line < 1 || c.help.line >= kHelpLines || c.help.text.empty()) return false;
    // From here on the test concerns right halves; a left half with nothing beside it may run past
    // kHelpRightCol.
    if (c.help.half != HelpHalf::Right) continue;
    // A left text may have at most kHelpRightCol - 2 characters, which leaves one blank or more
    // before the right half. The size counts bytes, which equal columns because code page 437 has
    // one byte for a character.
    for (const Command& d : kCommands)
      if (d.help.line == c.help.line && d.help.half == HelpHalf::Left &&
          static_cast<int>(d.help.text.size()) >= kHelpRightCol - 1)
        return false;
  }
  return true;
}
static_assert(help_places_fit(), "a help line outside the box, or a right half over a left one");

// main_menu_lists asks for menus 1 to kMenus and for items from 1 on. A row outside these numbers
// would be missing from the menu without any message, so it is refused here.
constexpr bool menu_places_fit() {
  for (const Command& c : kCommands)
    if (c.menu.menu < 0 || c.menu.menu > kMenus || (c.menu.menu != 0 && c.menu.item < 1))
      return false;
  return true;
}
static_assert(menu_places_fit(), "a menu place outside the five lists");

// The header words stand apart, left of the line number's label.
constexpr bool header_words_fit() {
  for (const Command& c : kCommands) {
    if (c.header.word.empty()) continue;
    // The column just after the word: SPEICHERN at column 10 has 9 letters, so end is 19.
    const int end = c.header.col + static_cast<int>(c.header.word.size());
    // An end of at most 69 leaves a blank before the label at column 70. DRUCK, at 63, ends with
    // 68.
    if (c.header.col < 1 || end >= kLineNumberLabelCol) return false;
    // A word may not start inside another nor directly behind it: after SPEICHERN column 19 must
    // stay blank, and LADEN at 20 fits. The test looks only to the right of c; an overlap is still
    // found, because the outer loop also takes the left word of the pair as c.
    for (const Command& d : kCommands)
      if (&d != &c && !d.header.word.empty() && d.header.col >= c.header.col && d.header.col <= end)
        return false;
  }
  return true;
}
static_assert(header_words_fit(), "header words overlap or reach the line number");

// A header word is run from row 1, which lies over no sheet cell a command could work at.
constexpr bool header_words_work_anywhere() {
  for (const Command& c : kCommands)
    if (!c.header.word.empty() && c.works == Works::AtCursorCell) return false;
  return true;
}
static_assert(header_words_work_anywhere(), "a header word names a command of the cursor's cell");

// With the ids distinct, as places_unique has shown, and no row using Count itself, equal numbers
// mean that each id has exactly one row. A new id without a row, or a row too many, stops the
// compilation.
static_assert(std::size(kCommands) == static_cast<std::size_t>(CommandId::Count),
              "an id without a row");

constexpr auto kHelpHeading = "ACHTUNG !!!  ALLE FUNKTIONSTASTEN SIND NUR IM RECHENBLATT AKTIV !";

}  // namespace

// A view of the table, not a copy. The table is constant and lasts for the whole run, so the view
// and the pointers given out below may be kept.
std::span<const Command> commands() {
  return kCommands;
}

const Command* command_for_key(int scan) {
  // The range is tested before the cast, since a negative scan code would turn into a huge index.
  // Codes without a command, 0 among them, also give a null pointer, so the caller must test the
  // result.
  if (scan < 0 || scan >= static_cast<int>(kRowOfKey.size())) return nullptr;
  const int row = kRowOfKey[static_cast<std::size_t>(scan)];
  return row < 0 ? nullptr : &kCommands[row];
}

const Command* command_for_control(unsigned char code) {
  // Letters and other printable characters start at 32 and leave here at once. The parameter is
  // unsigned, so the upper half of code page 437 counts as 128 to 255 and does not become
  // negative.
  if (code >= kRowOfControl.size()) return nullptr;
  const int row = kRowOfControl[code];
  return row < 0 ? nullptr : &kCommands[row];
}

// Returns null for a place no row has, and main_menu_lists uses that to find the end of a list.
// The test for menu 0 keeps rows without a menu entry from matching.
const Command* command_at_menu(int menu, int item) {
  for (const Command& c : kCommands)
    if (c.menu.menu != 0 && c.menu.menu == menu && c.menu.item == item) return &c;
  return nullptr;
}

// The id must be that of a real command; Count has no row. The reference points into the table and
// stays valid.
const Command& command(CommandId id) {
  for (const Command& c : kCommands)
    if (c.id == id) return c;
  return kCommands[0];  // not reached: every id has its row (checked above)
}

const std::vector<Text>& main_menu_lists() {
  // Built at the first call and kept, so later calls return the same lists. The rows cannot change
  // while the program runs, and nothing has to refresh them.
  static const std::vector<Text> lists = [] {
    std::vector<Text> out(kMenus);
    // Items are looked up by number, which is why Undo and Redo may stand far below the other
    // Zeilen rows and still come out as 11 and 12. A list ends at the first number without a row,
    // so the items of a menu must run on from 1 without a gap: with 4 missing, 5 and all after it
    // would not appear.
    for (int menu = 1; menu <= kMenus; ++menu)
      for (int item = 1; const Command* c = command_at_menu(menu, item); ++item) {
        Text& list = out[static_cast<std::size_t>(menu - 1)];
        // A separator is an entry "-" of its own in front of the item's label, and "#" closes each
        // entry. The Quit list thus becomes "Neu#-#Ende#-#Zurück#". The separator takes no item
        // number in the table.
        if (c->menu.separator == Separator::Before) list += "-#";
        list += Text(c->menu.label) + "#";
      }
    return out;
  }();
  return lists;
}

const Text& header_bar_text() {
  static const Text text = [] {
    // 69 blanks put the label at columns 70 to 74, and column 75 stays free before the line
    // number.
    Text t = blanks(kLineNumberLabelCol - 1) + "ZEILE";
    // The words can be written in table order, whatever their columns, because header_words_fit
    // has shown that none touches another or the label.
    for (const Command& c : kCommands)
      if (!c.header.word.empty()) overwrite(t, c.header.col, c.header.word);
    return t;
  }();
  return text;
}

const std::vector<Text>& key_help_lines() {
  static const std::vector<Text> lines = [] {
    // All lines start empty, and one that no command uses stays an empty line in its place, so the
    // line numbers in the rows match the positions here.
    std::vector<Text> out(kHelpLines);
    out[0] = kHelpHeading;
    for (const Command& c : kCommands)
      if (c.help.line != 0 && c.help.half == HelpHalf::Left)
        out[static_cast<std::size_t>(c.help.line)] = Text(c.help.text);
    for (const Command& c : kCommands)
      if (c.help.line != 0 && c.help.half == HelpHalf::Right) {
        Text& line = out[static_cast<std::size_t>(c.help.line)];
        // Pads the left half so that the right one starts at column kHelpRightCol, counted from 1.
        // resize would also cut a longer text, but help_places_fit has ruled that out. On a line
        // without a left half the padding is all blanks.
        line.resize(kHelpRightCol - 1, ' ');
        line += Text(c.help.text);
      }
    return out;
  }();
  return lines;
}

}  // namespace weza::editor
