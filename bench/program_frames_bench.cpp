// What a frame costs when the whole program draws it: the program runs on the headless front,
// the page is kept as it stood when the program settled after each step, and the terminal
// renderer turns one settled page into the next. Bytes per frame and time per frame for a typed
// character, F1 over a full screen of tasks, the main menu opening and closing, and Down on the
// sheet window's last row (the sheet scrolls by one row).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "editor/edition.hpp"
#include "editor/program.hpp"
#include "headless/headless_front.hpp"
#include "platform/keyboard.hpp"
#include "terminal/renderer.hpp"

namespace {

using weza::platform::VideoPage;
using weza::terminal::ColourMode;
using weza::terminal::Renderer;

std::string ext(int scan) {
  return weza::platform::extended_key(scan);
}

using Steps = std::vector<std::vector<std::string>>;

// The page after each step, as the program left it when it next waited for a key with none
// queued (the front takes the next key of the script right then).
std::vector<VideoPage> settled_pages(const Steps& steps) {
  weza::headless::Rig rig;
  weza::editor::Program program(rig.machine, weza::editor::kWeza);
  std::vector<std::size_t> boundary;  // keys taken once step i is done
  std::size_t keys = 0;
  for (const auto& s : steps) {
    for (const auto& k : s) rig.front.push_key(k);
    keys += s.size();
    boundary.push_back(keys);
  }
  std::vector<VideoPage> pages(steps.size());
  std::size_t taken = 0;
  rig.front.on_wait = [&] {
    if (rig.machine.keyboard.available()) return;
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (taken == boundary[i]) pages[i] = rig.machine.video;
    ++taken;
  };
  try {
    program.run();
  } catch (const weza::headless::ScriptEnd&) {
  }
  return pages;
}

// A sheet window full of tasks, one a line (Enter on the window's last row goes back to the first).
std::vector<std::string> full_screen_of_tasks() {
  std::vector<std::string> keys;
  for (int line = 1; line <= 22; ++line) {
    const std::string task =
        "Posten " + std::to_string(line) + ": (12.5*3+" + std::to_string(line) + ")/2 + 8*1.5 =";
    if (line > 1) keys.emplace_back("\r");
    for (char c : task) keys.emplace_back(1, c);
  }
  return keys;
}

// Down on the window's last row scrolls the sheet and a task is typed on each new row; then Up
// to the window's first row and on, so that rows of tasks come back in at the top.
std::vector<std::string> scrolled_sheet() {
  std::vector<std::string> keys;
  for (int line = 23; line <= 34; ++line) {
    keys.push_back(ext(80));
    for (char c : "Posten " + std::to_string(line) + ": " + std::to_string(line * 7) + "*3 =")
      keys.emplace_back(1, c);
  }
  for (int up = 0; up < 25; ++up) keys.push_back(ext(72));
  return keys;
}

// Renders from -> to once per iteration; only the frame to "to" is timed.
void frame(benchmark::State& state, const VideoPage& from, const VideoPage& to) {
  Renderer r(static_cast<ColourMode>(state.range(0)));
  std::vector<std::size_t> bytes;
  for (auto _ : state) {
    r.render(from);
    const auto start = std::chrono::steady_clock::now();
    const std::string out = r.render(to);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    bytes.push_back(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  // The median of every iteration's count (they are the same frame each time).
  std::nth_element(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2),
                   bytes.end());
  if (!bytes.empty()) state.counters["bytes"] = static_cast<double>(bytes[bytes.size() / 2]);
}

const std::vector<VideoPage>& pages() {
  static const std::vector<VideoPage> p = settled_pages({
      {" "},                   // 0: welcome screen dismissed, empty sheet
      full_screen_of_tasks(),  // 1: 22 lines of tasks
      {ext(59)},               // 2: F1, every result written
      {ext(104)},              // 3: ALT+F1, main menu open at Datei
      {"Q"},                   // 4: its Quit box
      {"z"},                   // 5: Zurück: menu closed, the sheet back
      {"7"},                   // 6: a typed character (the header shows the sheet changed)
      {"8"},                   // 7: the next typed character
      scrolled_sheet(),        // 8: tasks below the window, back up to its first row and on
      {ext(72)},               // 9: one more Up there: the sheet scrolls by a row of tasks
  });
  return p;
}

void ProgramTypedCharacter(benchmark::State& state) {
  frame(state, pages()[6], pages()[7]);
}
void ProgramF1FullScreen(benchmark::State& state) {
  frame(state, pages()[1], pages()[2]);
}
void ProgramMainMenuOpen(benchmark::State& state) {
  frame(state, pages()[2], pages()[3]);
}
void ProgramMainMenuClose(benchmark::State& state) {
  frame(state, pages()[4], pages()[5]);
}
void ProgramScrollOneRow(benchmark::State& state) {
  frame(state, pages()[8], pages()[9]);
}

// Both colour modes a terminal usually gets; the time is the measured frame's alone.
void modes(benchmark::internal::Benchmark* b) {
  b->Arg(static_cast<int>(ColourMode::Ansi16))
      ->Arg(static_cast<int>(ColourMode::TrueColour))
      ->UseManualTime();
}
BENCHMARK(ProgramTypedCharacter)->Apply(modes);
BENCHMARK(ProgramF1FullScreen)->Apply(modes);
BENCHMARK(ProgramMainMenuOpen)->Apply(modes);
BENCHMARK(ProgramMainMenuClose)->Apply(modes);
BENCHMARK(ProgramScrollOneRow)->Apply(modes);

}  // namespace
