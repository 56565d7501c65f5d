// Hostile files and failing devices through the whole program: each refusal shows its numbered
// German message, nothing hangs, and the sheet on the screen is not lost.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

constexpr const char* kSheetText = "behalten 2*21 =";

Scenario& merge(Scenario& s, const std::string& name) {
  return s.key(key::AltF(3)).type(name).key(key::Enter);
}

Scenario& save_as(Scenario& s, const std::string& name) {
  return s.key(key::F(2)).type("J").key(key::Enter).type(name).key(key::Enter);
}

bool shows(const Scenario& s, const std::string& text) {
  return s.screen().find(text) != std::string::npos;
}

struct Hostile {
  const char* name;
  std::function<std::string(const TempDir&)> make;  // makes the file, returns the name to type
  const char* message;
};

void PrintTo(const Hostile& c, std::ostream* os) {
  *os << c.name;
}

class HostileSheets : public ::testing::TestWithParam<Hostile> {};

// Merging keeps the sheet in place, so a refused file must leave every character of it. The
// keys go in one script: the box is answered while it waits, as a person would.
TEST_P(HostileSheets, AreRefusedWithTheirMessageAndTheSheetStays) {
  TempDir dir;
  const std::string name = GetParam().make(dir);
  Scenario s;
  SeenScreens seen(s);
  s.in(dir).type(kSheetText).key(key::F(1));
  merge(s, name).key(key::Enter).run();
  EXPECT_TRUE(seen.any_shows(GetParam().message)) << s.screen();
  EXPECT_FALSE(shows(s, "FEHLFUNKTION")) << s.screen();
  EXPECT_EQ(s.program.lib.windows.depth(), 1);
  EXPECT_EQ(s.display(81, 15), kSheetText);
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 20),
            "behalten 2*21 =   42");  // recomputed after the first error
  EXPECT_EQ(s.program.ed.sheet.calc().size(), s.program.ed.sheet.display().size());
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSheets,
    ::testing::Values(
        Hostile{"HundredMegabytes",
                [](const TempDir& d) {
                  // Sparse: the size is what counts, not the blocks.
                  EXPECT_EQ(::truncate((d.write("gross.wez", "A"), d.file("gross.wez")).c_str(),
                                       100L << 20),
                            0);
                  return std::string("gross.wez");
                },
                "Ihr Speicher ist voll !!!"},
        Hostile{"Fifo",
                [](const TempDir& d) {
                  EXPECT_EQ(::mkfifo(d.file("rohr").c_str(), 0644), 0);
                  return std::string("rohr");
                },
                "Unzulässiger Dateiname"},
        Hostile{"Directory",
                [](const TempDir& d) {
                  EXPECT_EQ(::mkdir(d.file("ordner").c_str(), 0755), 0);
                  return std::string("ordner");
                },
                "Unzulässiger Dateiname"},
        Hostile{"EndlessDevice", [](const TempDir&) { return std::string("C:\\dev\\zero"); },
                "Unzulässiger Dateiname"},
        Hostile{"Missing", [](const TempDir&) { return std::string("fehlt.wez"); },
                "Datei konnte nicht gefunden werden"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
  const char* name;
  std::function<std::string(const TempDir&)> make;  // returns the name to save under
  const char* message;
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class RefusedSaves : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedSaves, ShowTheirMessageAndLoseNothing) {
  TempDir dir;
  const std::string name = GetParam().make(dir);
  if (name.empty()) GTEST_SKIP() << "the file system lets this user write there";
  const auto before = dir.names();
  Scenario s;
  SeenScreens seen(s);
  s.in(dir).type(kSheetText);
  save_as(s, name).key(key::Enter).run();
  EXPECT_TRUE(seen.any_shows(GetParam().message)) << s.screen();
  EXPECT_FALSE(shows(s, "FEHLFUNKTION")) << s.screen();
  EXPECT_EQ(s.display(81, 15), kSheetText);
  EXPECT_EQ(dir.names(), before);  // no temporary file left behind
}

INSTANTIATE_TEST_SUITE_P(
    Places, RefusedSaves,
    ::testing::Values(
        // The kernel's own file system takes no new files, not even from root.
        Refusal{"KernelFileSystem", [](const TempDir&) { return std::string("C:\\sys\\weza.wez"); },
                "Zugriff nicht gestattet"},
        Refusal{"ReadOnlyDirectory",
                [](const TempDir& d) {
                  ::mkdir(d.file("nurlesen").c_str(), 0555);
                  return ::geteuid() == 0 ? std::string() : std::string("nurlesen\\x.wez");
                },
                "Zugriff nicht gestattet"},
        Refusal{"ADirectoryOfThatName",
                [](const TempDir& d) {
                  ::mkdir(d.file("ordner").c_str(), 0755);
                  return std::string("ordner");
                },
                "Unzulässiger Dateiname"},
        Refusal{"NoSuchDirectory", [](const TempDir&) { return std::string("nichtda\\x.wez"); },
                "Pfad nicht gefunden"}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole program on the headless front with the real printer file in a directory of the test.
struct PrinterRun {
  explicit PrinterRun(const TempDir& dir) : printer(dir.file("drucker.txt")) {
    front.attach(machine);
    files.change_directory(dir.path);
  }
  std::string run(const std::string& key_after_text) {
    front.push_key(" ");
    front.push_text(cp437::from_utf8(kSheetText));
    front.push_key(key::F(1));
    front.push_key(key_after_text);
    try {
      program.run();
    } catch (const headless::ScriptEnd&) {
    }
    return headless::screen_text(machine.video);
  }
  platform::ManualClock clock;
  platform::FilePrinter printer;
  headless::FaultyFiles files;
  headless::HeadlessFront front{clock};
  platform::Machine machine{front, clock, printer, files};
  editor::Program program{machine, editor::kWeza};
};

// A printer file that cannot be opened, or that is no regular file (a FIFO nobody reads
// stopped the program for good), is a printer switched off.
struct SwitchedOff {
  const char* name;
  int (*make)(const char* path);
};

void PrintTo(const SwitchedOff& c, std::ostream* os) {
  *os << c.name;
}

class PrintersSwitchedOff : public ::testing::TestWithParam<SwitchedOff> {};

TEST_P(PrintersSwitchedOff, ShowTheDeviceErrorAndKeepTheSheet) {
  TempDir dir;
  ASSERT_EQ(GetParam().make(dir.file("drucker.txt").c_str()), 0);
  PrinterRun p(dir);
  const std::string screen = p.run(key::AltF(4));
  EXPECT_NE(screen.find("Gerätezugriff nicht möglich. Ist Ihr Drucker an ?"), std::string::npos)
      << screen;
  EXPECT_EQ(cp437::to_utf8(mid(p.program.ed.sheet.display(), 81, 15)), kSheetText);
}

INSTANTIATE_TEST_SUITE_P(
    Printer, PrintersSwitchedOff,
    ::testing::Values(SwitchedOff{"AFileThatCannotBeOpened",
                                  [](const char* path) { return ::mkdir(path, 0755); }},
                      SwitchedOff{"AFifoWithoutAReader",
                                  [](const char* path) { return ::mkfifo(path, 0644); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Printer, AFullDiskIsThePaperRunningOut) {
  TempDir dir;
  PrinterRun p(dir);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{}, none{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  none.rlim_max = old.rlim_max;
  none.rlim_cur = 0;
  ::setrlimit(RLIMIT_FSIZE, &none);
  const std::string screen = p.run(key::AltF(4));
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_NE(screen.find("Papier zu Ende"), std::string::npos) << screen;
  EXPECT_EQ(cp437::to_utf8(mid(p.program.ed.sheet.display(), 81, 15)), kSheetText);
}

TEST(Printer, AWritableFileGetsTheComputedSheet) {
  // The same run with a printer that works, so that the two tests above fail for their reason.
  TempDir dir;
  PrinterRun p(dir);
  p.run(key::AltF(4));
  const std::string printed = dir.read("drucker.txt");
  // Sheet line 0 lies above the screen's first sheet row; the typed row follows it.
  EXPECT_EQ(printed.substr(0, 82), std::string(80, ' ') + "\r\n");
  EXPECT_EQ(printed.substr(82, 19), "behalten 2*21 =  42") << printed;
}

}  // namespace
}  // namespace weza::test
