// The engine's view of the editor's screen: results in yellow through the console, message boxes
// of the dialog library, the bell and the printer device.
#pragma once

#include "engine/host.hpp"
#include "platform/machine.hpp"
#include "uilib/library.hpp"

namespace weza::editor {

class ScreenCalcHost final : public engine::CalcHost {
 public:
  ScreenCalcHost(platform::Machine& m, uilib::Library& lib) : m_(m), lib_(lib) {}
  void cursor_home() override { m_.console.locate({Row{2}, Col{1}}); }
  void show_result(ScreenPos at, std::string_view text, bool line_end) override {
    m_.console.color(14);
    m_.console.locate(at);
    m_.console.print(text, line_end ? platform::LineEnd::Follows : platform::LineEnd::None);
    m_.console.color(15);
  }
  void message_box(std::string_view title, const std::vector<Text>& lines) override {
    lib_.message_box(title, lines);
  }
  void bell() override { m_.console.beep(); }
  void print_line(std::string_view line) override { m_.printer.print_line(line); }

 private:
  platform::Machine& m_;
  uilib::Library& lib_;
};

}  // namespace weza::editor
