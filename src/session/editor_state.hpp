// The state of one editing session, in parts: the cursor and the window over the sheet, the
// sheet texts, the sheet's file, the editor's switches, how the running command came, the
// block mark and a pending merge. The editor, the file commands and the menus read and write it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/file_stamp.hpp"
#include "core/screen_pos.hpp"
#include "core/text.hpp"
#include "engine/calc_options.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::session {

inline constexpr int kRowCount = 25;  // screen rows; the sheet window is rows 2..24
inline constexpr int kColumnCount = sheet::kSheetColumns;  // per sheet row and screen row
inline constexpr int kSheetCells = sheet::kNewSheetCells;  // 2000: a new sheet

// Where CTRL+F1 stands: no block begun, its first cell marked, or the whole block marked (its
// highlight still to be painted by the next redraw).
enum class MarkState { None, FirstCell, Block };
// The brace the brace key types next.
enum class Brace { Open, Close };

struct EditorState {
  // Where the user's cursor was last read (the cursor row and column).
  struct Cursor {
    int row = 1;
    int col = 1;
    ScreenPos at() const { return {Row{row}, Col{col}}; }
  };
  Cursor cursor;
  // Which sheet lines the screen shows.
  struct Window {
    int top_line = 1;      // screen row r shows sheet line r + top line - 2
    int sheet_depth = 24;  // highest line count the texts have been kept long enough for
  };
  Window window;
  sheet::SheetTexts sheet;
  engine::CalcOptions options;  // rounding and WEGDRUCK flags, unit texts
  // The sheet's file.
  struct SheetFile {
    Text name;               // the file name: a DOS path in code page 437, blank for none
    int scroll_counter = 0;  // saved with the sheet and read back by a load
    // The sheet's generation when it was last saved or loaded (nothing before the first): while
    // the sheet has another one, it holds unsaved work (files/recovery.hpp).
    std::optional<std::uint64_t> saved_generation;
    // The file as the sheet last loaded or saved it (its POSIX path and its stamp), so that a
    // save sees that another program wrote it meanwhile (files/disk_state.hpp).
    std::string disk_path;
    std::optional<FileStamp> disk_stamp;
  };
  SheetFile file;

  // The editor's switches (the calculation's own are in options).
  struct Modes {
    bool bars_hidden = false;        // ALT+F blanked the header and status bars
    Brace next_brace = Brace::Open;  // the brace toggle: the brace key types { and } in turn
  };
  Modes modes;
  // How the running command was reached.
  struct Dispatch {
    bool from_header_bar = false;  // the header flag: Enter on a word of row 1
  };
  Dispatch dispatch;

  // A block (CTRL+F1 twice) and the block clipboard (CTRL+F2). The block's two ends are those
  // of the last completed block; the first cell of a block being marked is kept apart, so that
  // the block commands never measure a block from one mark to another.
  struct Mark {
    MarkState state = MarkState::None;  // the mark state (0, 1, 2)
    int first_cell = 0;  // text position + 1 of a new block's first cell, while state is FirstCell
    int start = 0;       // text positions + 1 of the last completed block's first and last cell
    int end = 0;
    Text text;             // the marked part of the display text
    Text block_text;       // what the block menu cut or copied, from the display text
    Text block_calc_text;  // and from the calculation text
  };
  Mark mark;

  // A merge (ALT+F3 or the Datei menu): the file's texts, cut to their common range, go in at
  // the cursor.
  struct Merge {
    bool pending = false;    // the merge flag: the next read of a sheet file merges
    bool from_menu = false;  // the selection dialog mark: the menu's form picks the file
    Text calc_text;
    Text display_text;
  };
  Merge merge;
};

// Text position of screen cell (row, col) with the given top line.
constexpr int cell_position(int row, int col, int top_line) {
  return (row + top_line - 2) * kColumnCount + col;
}

}  // namespace weza::session
