// What the renderer sends and how long a frame takes: bytes for a typed character, a cursor
// move, a move with the header's line number, an unchanged page, a full repaint, a dialog and a
// sheet scrolled by one row, as counters (the median of every iteration's count), and the time
// per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/video.hpp"
#include "terminal/renderer.hpp"

namespace {

using weza::Col;
using weza::Row;
using weza::platform::VideoPage;
using weza::terminal::ColourMode;
using weza::terminal::Renderer;

// Every iteration's byte count; the counter is their median, so a frame that differs from one
// iteration to the next is not reported by whichever came last.
class ByteCounts {
 public:
  void add(std::size_t bytes) { counts_.push_back(bytes); }
  void report(benchmark::State& state) {
    if (counts_.empty()) return;
    std::nth_element(counts_.begin(), counts_.begin() + counts_.size() / 2, counts_.end());
    state.counters["bytes"] = static_cast<double>(counts_[counts_.size() / 2]);
  }

 private:
  std::vector<std::size_t> counts_;
};

VideoPage sheet_page() {
  VideoPage page;
  page.set_palette(0, 1);
  page.set_palette(7, 15);
  page.clear(0x1F);
  for (int c = 1; c <= 80; ++c) {
    page.at({Row{1}, Col{c}}) = {static_cast<std::uint8_t>('A' + c % 26), 0x3F};
    page.at({Row{25}, Col{c}}) = {static_cast<std::uint8_t>('0' + c % 10), 0x30};
  }
  page.set_cursor({Row{2}, Col{1}});
  return page;
}

void TypedCharacter(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(static_cast<ColourMode>(state.range(0)));
  r.render(page);
  ByteCounts bytes;
  int col = 1, row = 2;
  for (auto _ : state) {
    page.at({Row{row}, Col{col}}).ch = static_cast<std::uint8_t>('a' + col % 26);
    if (++col > 80) {
      col = 1;
      if (++row > 24) row = 2;
    }
    page.set_cursor({Row{row}, Col{col}});
    const std::string out = r.render(page);
    bytes.add(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  bytes.report(state);
}
BENCHMARK(TypedCharacter)
    ->Arg(static_cast<int>(ColourMode::TrueColour))
    ->Arg(static_cast<int>(ColourMode::Ansi16));

void CursorMove(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(ColourMode::Ansi16);
  r.render(page);
  ByteCounts bytes;
  bool far = false;
  for (auto _ : state) {
    far = !far;
    page.set_cursor({Row{far ? 19 : 4}, Col{far ? 57 : 3}});
    const std::string out = r.render(page);
    bytes.add(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  bytes.report(state);
}
BENCHMARK(CursorMove);

void UnchangedPage(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(ColourMode::Ansi16);
  r.render(page);
  ByteCounts bytes;
  for (auto _ : state) {
    const std::string out = r.render(page);
    bytes.add(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  bytes.report(state);
}
BENCHMARK(UnchangedPage);

void FullRepaint(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(static_cast<ColourMode>(state.range(0)));
  ByteCounts bytes;
  for (auto _ : state) {
    r.invalidate();
    const std::string out = r.render(page);
    bytes.add(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  bytes.report(state);
}
BENCHMARK(FullRepaint)
    ->Arg(static_cast<int>(ColourMode::TrueColour))
    ->Arg(static_cast<int>(ColourMode::Ansi16))
    ->Arg(static_cast<int>(ColourMode::Monochrome));

// A dialog box opening over the sheet: a rectangle of other colours and a frame.
void DialogFrame(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(ColourMode::Ansi16);
  r.render(page);
  ByteCounts bytes;
  bool open = false;
  for (auto _ : state) {
    open = !open;
    for (int row = 8; row <= 16; ++row)
      for (int col = 20; col <= 60; ++col)
        page.at({Row{row}, Col{col}}) =
            open ? weza::platform::Cell{0xCD, 0x4F} : weza::platform::Cell{' ', 0x1F};
    const std::string out = r.render(page);
    bytes.add(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  bytes.report(state);
}
BENCHMARK(DialogFrame);

// A sheet row as a long sheet holds it: alike rows differ in their digits only, unlike rows in
// length and text.
std::string sheet_row(int n, bool alike) {
  if (alike) return std::to_string(n) + "*3+" + std::to_string(n % 7) + " =";
  static const char* const kWords[] = {"Miete",  "Strom", "Wasser",       "Versicherung",
                                       "Zinsen", "Rate",  "Umsatzsteuer", "Porto"};
  std::string s;
  for (int w = 0; w < 1 + (n * 7) % 6; ++w) s += std::string(kWords[(n + w * 3) % 8]) + " ";
  return s + std::to_string(n * 13 % 997) + "*" + std::to_string(n % 9 + 1) + " =";
}

// The sheet window (rows 2-24) showing sheet rows from first on, the line number in the header.
void show_sheet(VideoPage& page, int first, bool alike) {
  const std::string header = "ZEILE " + std::to_string(first + 22);
  for (int c = 1; c <= 80; ++c)
    page.at({Row{1}, Col{c}}) = {
        static_cast<std::uint8_t>(
            c > 70 && c - 71 < static_cast<int>(header.size()) ? header[c - 71] : ' '),
        0x3F};
  for (int row = 2; row <= 24; ++row) {
    const std::string text = sheet_row(first + row - 2, alike);
    for (int c = 1; c <= 80; ++c)
      page.at({Row{row}, Col{c}}) = {
          static_cast<std::uint8_t>(c <= static_cast<int>(text.size()) ? text[c - 1] : ' '), 0x1F};
  }
  page.set_cursor({Row{24}, Col{static_cast<int>(sheet_row(first + 22, alike).size()) + 1}});
}

// Down on the sheet window's last row of a long sheet: the sheet moves up by one row.
void ScrollOneRow(benchmark::State& state) {
  const bool alike = state.range(0) != 0;
  VideoPage page = sheet_page();
  Renderer r(ColourMode::Ansi16);
  int first = 1;
  show_sheet(page, first, alike);
  r.render(page);
  ByteCounts bytes;
  for (auto _ : state) {
    if (++first > 1977) first = 1;  // a 2000-row sheet; the jump back is a page of its own
    show_sheet(page, first, alike);
    // Only the frame is timed, not the writing of the page.
    const auto start = std::chrono::steady_clock::now();
    const std::string out = r.render(page);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (first > 1) bytes.add(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  bytes.report(state);
}
BENCHMARK(ScrollOneRow)->ArgName("alike")->Arg(1)->Arg(0)->UseManualTime();

// Down within the sheet window: the cursor one row lower and the header's line number.
void DownWithLineNumber(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(ColourMode::Ansi16);
  show_sheet(page, 1, false);
  r.render(page);
  ByteCounts bytes;
  int row = 2;
  for (auto _ : state) {
    row = row < 24 ? row + 1 : 2;
    page.at({Row{1}, Col{77}}).ch = static_cast<std::uint8_t>('0' + row % 10);
    page.set_cursor({Row{row}, Col{1}});
    const std::string out = r.render(page);
    if (row > 2) bytes.add(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  bytes.report(state);
}
BENCHMARK(DownWithLineNumber);

}  // namespace
