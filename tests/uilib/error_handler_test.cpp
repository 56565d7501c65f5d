// The library's error boundary: drive not ready asks for a drive and retries; any other error
// shows the fatal box and ends the program.
#include <new>

#include "core/fault.hpp"
#include "fixture.hpp"

namespace weza::test {
namespace {

using weza::platform::Machine;
using weza::platform::VideoPage;
using weza::test::cols_text;

struct ErrorHandlerTest : weza::test::HookTest {
  std::vector<char> chosen;
  int calls = 0;
  void SetUp() override {
    weza::test::HookTest::SetUp();
    lib.select_drive = [this](char d) { chosen.push_back(d); };
  }
  // An operation that fails with number on its first `failures` calls, then gives 42.
  std::function<int()> failing(int number, int failures) {
    return [this, number, failures] {
      if (++calls <= failures) weza::throw_fault(number);
      return 42;
    };
  }
  void type(const std::string& keys) {
    for (char c : keys) front.key(std::string(1, c));
  }
};

TEST_F(ErrorHandlerTest, DriveNotReadyDialogGeometry) {
  lib.current_drive = [] { return 'A'; };
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  front.then([](Machine& mm) {
    const VideoPage& p = mm.video;
    // 41 wide and 6 high at column 20, row 16: bottom line on row 21.
    EXPECT_EQ(cols_text(p, 16, 20, 60).substr(0, 3), "╓");
    EXPECT_EQ(cols_text(p, 16, 37, 43), " Error ");
    EXPECT_EQ(cols_text(p, 16, 60, 60), "╖");
    EXPECT_EQ(cols_text(p, 21, 20, 20), "╙");
    EXPECT_EQ(cols_text(p, 21, 60, 60), "╜");
    EXPECT_EQ(cols_text(p, 18, 22, 35), "Neues Laufwerk");
    // The one-character field in its own frame at column 38, row 18.
    EXPECT_EQ(cols_text(p, 17, 37, 39), "╓─╖");
    EXPECT_EQ(cols_text(p, 18, 37, 39), "║ ║");
    EXPECT_EQ(cols_text(p, 19, 37, 39), "╙─╜");
    EXPECT_EQ(p.at({Row{18}, Col{38}}).attr, 0x07);
    EXPECT_EQ(p.cursor_col(), 38);
    EXPECT_EQ(p.cursor_row(), 18);
    EXPECT_EQ(cols_text(p, 20, 21, 59), "  Fehler beim Zugriff auf Laufwerk A:  ");
    EXPECT_EQ(p.at({Row{17}, Col{61}}).attr,
              p.at({Row{17}, Col{61}}).attr & 0x0F);  // shadow column
  });
  type("c\r");
  EXPECT_EQ(lib.guard(failing(71, 1)), 42);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(chosen, std::vector<char>{'C'});  // the small letter becomes a capital
  EXPECT_TRUE(front.done());
  EXPECT_EQ(page.cells(), before);
}

TEST_F(ErrorHandlerTest, EmptyAnswerKeepsTheDriveAndRetries) {
  type("\r");      // first failure: Enter alone
  type("\x84\r");  // second failure: ä is no drive letter but is handed on as Ä
  EXPECT_EQ(lib.guard(failing(71, 2)), 42);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(chosen, std::vector<char>{'\x8E'});
}

TEST_F(ErrorHandlerTest, OtherErrorsShowTheFatalBoxAndEndTheProgram) {
  weza::test::fill_pattern(page);
  front.then([](Machine& mm) {
    const VideoPage& p = mm.video;
    // 34 wide on rows 21..25 at columns 23..56.
    EXPECT_EQ(cols_text(p, 21, 23, 23), "╔");
    EXPECT_EQ(cols_text(p, 21, 36, 42), " Error ");  // 23 + 13.5 = 36.5 goes to 36
    EXPECT_EQ(cols_text(p, 21, 56, 56), "╗");
    EXPECT_EQ(cols_text(p, 22, 25, 49), " Im Modul STDLIB ist der ");
    EXPECT_EQ(cols_text(p, 23, 25, 49), " Fehler Nr.5 aufgetreten ");
    EXPECT_EQ(cols_text(p, 24, 25, 54), " Das Programm wird abgebrochen");
    EXPECT_EQ(cols_text(p, 25, 56, 56), "╝");
    EXPECT_EQ(p.at({Row{21}, Col{23}}).attr, 0x74);
    EXPECT_EQ(p.at({Row{23}, Col{30}}).attr, 0x70);
  });
  front.key("x");
  try {
    lib.guard(failing(5, 1));
    FAIL() << "the program went on";
  } catch (const weza::FatalExit& e) {
    EXPECT_NE(e.status, 0);
    EXPECT_NE(e.message_utf8.find("Fehler Nr.5 aufgetreten"), std::string::npos);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(front.done());
}

TEST_F(ErrorHandlerTest, ATwoDigitNumberMakesTheLineLonger) {
  front.then([](Machine& mm) {
    EXPECT_EQ(cols_text(mm.video, 23, 25, 50), " Fehler Nr.53 aufgetreten ");
    EXPECT_EQ(cols_text(mm.video, 21, 23, 23), "╔");  // the longest line still gives 34
  });
  front.key("\r");
  EXPECT_THROW(lib.guard(failing(53, 1)), weza::FatalExit);
}

TEST_F(ErrorHandlerTest, OutOfMemoryIsError7) {
  front.then(
      [](Machine& mm) { EXPECT_EQ(cols_text(mm.video, 23, 25, 48), " Fehler Nr.7 aufgetreten"); });
  front.key("\r");
  EXPECT_THROW(lib.guard([]() -> int { throw std::bad_alloc(); }), weza::FatalExit);
}

TEST_F(ErrorHandlerTest, AFaultWhileAPublicRoutineRunsEndsInTheFatalBox) {
  front.then([](Machine&) { weza::throw_fault(weza::err::kDeviceIo); });  // while read key waits
  front.then([](Machine& mm) {
    EXPECT_EQ(cols_text(mm.video, 23, 25, 50), " Fehler Nr.57 aufgetreten ");
  });
  front.key("\r");
  EXPECT_THROW(lib.message_box(" Info ", {"Hallo"}), weza::FatalExit);
  EXPECT_TRUE(front.done());
}

}  // namespace
}  // namespace weza::test
