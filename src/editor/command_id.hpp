// The names of the sheet's commands: each has one row in the command table, and the header bar
// names the commands of its words by them.
#pragma once

#include <string_view>

namespace weza::editor {

enum class CommandId {
  Calculate,
  Save,
  Load,
  Delete,
  Merge,
  Print,
  InsertRow,
  DeleteRow,
  CopyRow,
  DeleteChar,
  InsertBlank,
  Date,
  FileName,
  Unit,
  Wegdruck,
  SumOfResults,
  PlaceholderBang,
  PlaceholderQuery,
  Pi,
  Percent,
  Square,
  Root,
  NthRoot,
  Power,
  NthResult,
  PreviousResult,
  Sine,
  Cosine,
  Tangent,
  CompoundInterest,
  Rounding,
  BlankInRow,
  NewSheet,
  Quit,
  Back,
  MainMenu,
  AuthorInfo,
  KeyHelp,
  HelpBrowser,
  MarkBlock,
  BlockMenu,
  RepaintBars,
  HeaderBar,
  SecondUnit,
  Store,
  Recall,
  HideBars,
  ExtendedEnter,
  WheelUp,
  WheelDown,
  Down,
  Up,
  PageDown,
  PageUp,
  Home,
  End,
  Right,
  Left,
  Undo,
  Redo,
  Count,  // not a command: the number of ids, each of which has its row
};

// A word of the header bar: where it stands on row 1.
struct HeaderWordAt {
  std::string_view word;
  int col = 0;
};

}  // namespace weza::editor
