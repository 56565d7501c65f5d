// The welcome screen (see welcome_screen.hpp).
#include "editor/welcome_screen.hpp"

#include "core/cp437.hpp"
#include "core/text.hpp"

namespace weza::editor {

using namespace weza::literals;

// Draws a fixed frame and greeting once, then redraws only the banner row about every 0.2 s until
// a key is available. That key is polled off at the end. If one is already waiting on entry, the
// banner is never drawn.
void show_welcome_screen(platform::Machine& m, std::string_view banner_text) {
  auto& con = m.console;
  con.cls();
  con.color(15);
  // 55 cells fill columns 12 to 66, between borders at 11 and 67.
  const Text rule(55, static_cast<char>(0xCD));
  con.locate({Row{1}, Col{11}});
  con.print("╔"_cp437.str() + rule + "╗"_cp437.str() + "    ");
  con.locate({Row{2}, Col{11}});
  con.print("║"_cp437.str() + blanks(55) + "║"_cp437.str() + "    ");
  con.locate({Row{3}, Col{11}});
  con.print("╚"_cp437.str() + rule + "╝"_cp437.str() + "    ");
  const struct {
    int row;
    std::string_view text;
  } lines[] = {
      {5, "W E Z  wünscht einen guten Tag !"_cp437},
      {8, "Nach einem Tastendruck erscheint ein weitgehend"_cp437},
      {9, "freier Bildschirm. Dort können Sie ihre Eingaben"_cp437},
      {10, "machen zB.    12.5 * 3.45 + (-2.1 / 5) ="_cp437},
      {11, "Beenden Sie immer mit einem Gleichheitszeichen."_cp437},
      {12, "Dann bestätigen Sie RECHNEN oder drücken  F1"_cp437},
      {15, "Viele Aufgaben können gleichzeitig berechnet werden."_cp437},
  };
  for (const auto& l : lines) {
    con.locate({Row{l.row}, Col{11}});
    con.print(l.text);
  }
  con.locate({Row{20}, Col{30}});
  con.print("Viel Freude beim Rechnen !"_cp437);

  // Needs a non-empty text, which doubles until it has at least 40 characters.
  Text banner(banner_text);
  while (banner.size() < 40) banner += banner;
  do {
    // The 0.2 s between frames end early when a key comes, so the welcome screen answers at once.
    const double frame_start = m.clock.seconds_since_midnight();
    while (!m.keyboard.available()) {
      const double waited =
          platform::seconds_between(frame_start, m.clock.seconds_since_midnight());
      if (waited >= 0.1995) break;
      // Rounds up to whole milliseconds, so the wait is at least 1 and this loop does not spin.
      m.front.wait_for_input(static_cast<int>((0.2 - waited) * 1000.0 + 0.999));
    }
    if (m.keyboard.available()) break;
    // A first banner of 60 characters would run to column 71; the next frame restores the border
    // and blanks columns 68 to 76.
    con.locate({Row{2}, Col{67}}, platform::CursorVisibility::Hidden);
    con.print("║"_cp437.str() + blanks(9));
    con.locate({Row{2}, Col{12}});
    con.print(banner);
    // Lengths settle at 55 (40, 47, 54, 55); from then on the text repeats every 48 steps.
    banner = mid(banner, 2, 47) + left(banner, 8);
  } while (!m.keyboard.available());
  m.keyboard.poll();  // the key that ended the wait does not reach the sheet
}

}  // namespace weza::editor
