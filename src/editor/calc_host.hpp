// The engine's host in the editor: it places what the engine reports. A result goes on the screen
// in yellow behind its "=" when its row is in the window, and into the sheet's result text; the
// message boxes are the dialog library's, the bell and the printer the machine's. This is the one
// place of the editor that reads and writes the sheet texts for a pass.
#pragma once

#include <optional>
#include <string_view>

#include "engine/host.hpp"
#include "platform/machine.hpp"
#include "session/editor_state.hpp"
#include "sheet/result_text.hpp"
#include "uilib/library.hpp"

namespace weza::editor {

// Where a result shows on the screen: from the cell behind its "=". The first sheet line (the
// "=" in the first 79 cells of the text) goes to row 1, with a line end; a later line to its
// window row, when that row is one of the sheet rows 2..24 and the "=" is not in the last two
// columns. A "=" in column 80 puts its result on the next line, in column 2.
struct ResultCell {
  ScreenPos at;
  platform::LineEnd line_end;
};

constexpr std::optional<ResultCell> result_cell(int equals_position, int top_line) {
  constexpr int kColumns = session::kColumnCount;
  constexpr int kLastSheetRow = session::kRowCount - 1;
  if (equals_position < kColumns) {
    return ResultCell{{Row{1}, Col{equals_position + 1}}, platform::LineEnd::Follows};
  }
  const int line = equals_position / kColumns;
  const int column = equals_position - kColumns * line;  // 0 for the last column of line - 1
  const int row = line - top_line + 2;
  if (row < 2 || row > kLastSheetRow || column > kColumns - 2) return std::nullopt;
  return ResultCell{{Row{row}, Col{column + 2}}, platform::LineEnd::None};
}

class ScreenCalcHost final : public engine::CalcHost {
 public:
  ScreenCalcHost(platform::Machine& m, uilib::Library& lib, session::EditorState& ed)
      : m_(m), lib_(lib), ed_(ed) {}

  // The text a pass computes: the sheet's calculation text.
  std::string_view calc_text() const { return ed_.sheet.calc(); }

  void pass_started() override {
    ed_.sheet.begin_results();
    cursor_home();
  }
  void pass_found_no_task() override { cursor_home(); }
  void task_started(int) override {}
  void show_result(const engine::TaskResult& result) override {
    if (const auto cell = result_cell(result.equals_position, ed_.window.top_line)) {
      m_.console.color(14);
      m_.console.locate(cell->at);
      m_.console.print(result.shown, cell->line_end);
      m_.console.color(15);
    }
    ed_.sheet.write_result(result.equals_position, result.result_text());
  }
  void message_box(std::string_view title, const std::vector<Text>& lines) override {
    lib_.message_box(title, lines);
  }
  void bell() override { m_.console.beep(); }
  void print_line(std::string_view line) override { m_.printer.print_line(line); }

 private:
  void cursor_home() { m_.console.locate({Row{2}, Col{1}}); }

  platform::Machine& m_;
  uilib::Library& lib_;
  session::EditorState& ed_;  // the sheet texts and the window's top line
};

}  // namespace weza::editor
