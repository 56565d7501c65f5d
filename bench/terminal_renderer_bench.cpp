// What the renderer sends and how long a frame takes: bytes for a typed character, a cursor
// move, an unchanged page and a full repaint, as counters, and the time per frame.
#include <benchmark/benchmark.h>

#include "platform/video.hpp"
#include "terminal/renderer.hpp"

namespace {

using weza::platform::VideoPage;
using weza::terminal::ColourMode;
using weza::terminal::Renderer;

VideoPage sheet_page() {
  VideoPage page;
  page.set_palette(0, 1);
  page.set_palette(7, 15);
  page.clear(0x1F);
  for (int c = 1; c <= 80; ++c) {
    page.at(c, 1) = {static_cast<std::uint8_t>('A' + c % 26), 0x3F};
    page.at(c, 25) = {static_cast<std::uint8_t>('0' + c % 10), 0x30};
  }
  page.set_cursor(1, 2);
  return page;
}

void TypedCharacter(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(static_cast<ColourMode>(state.range(0)));
  r.render(page);
  std::size_t bytes = 0;
  int col = 1, row = 2;
  for (auto _ : state) {
    page.at(col, row).ch = static_cast<std::uint8_t>('a' + col % 26);
    if (++col > 80) {
      col = 1;
      if (++row > 24) row = 2;
    }
    page.set_cursor(col, row);
    const std::string out = r.render(page);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(TypedCharacter)
    ->Arg(static_cast<int>(ColourMode::TrueColour))
    ->Arg(static_cast<int>(ColourMode::Ansi16));

void CursorMove(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(ColourMode::Ansi16);
  r.render(page);
  std::size_t bytes = 0;
  bool far = false;
  for (auto _ : state) {
    far = !far;
    page.set_cursor(far ? 57 : 3, far ? 19 : 4);
    const std::string out = r.render(page);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(CursorMove);

void UnchangedPage(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(ColourMode::Ansi16);
  r.render(page);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = r.render(page);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(UnchangedPage);

void FullRepaint(benchmark::State& state) {
  VideoPage page = sheet_page();
  Renderer r(static_cast<ColourMode>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    r.invalidate();
    const std::string out = r.render(page);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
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
  std::size_t bytes = 0;
  bool open = false;
  for (auto _ : state) {
    open = !open;
    for (int row = 8; row <= 16; ++row)
      for (int col = 20; col <= 60; ++col)
        page.at(col, row) =
            open ? weza::platform::Cell{0xCD, 0x4F} : weza::platform::Cell{' ', 0x1F};
    const std::string out = r.render(page);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(DialogFrame);

}  // namespace
