// The file selection dialog over a real temporary directory tree.
#include "uilib/file_dialog.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/cp437.hpp"
#include "headless/headless_front.hpp"

namespace weza::test {
namespace {

using namespace weza::uilib;

// Drives the file dialog with queued keys over a real directory tree made for each test, then
// judges it by the returned path, the headless screen and the machine's current directory. Keys
// have to be queued before the dialog starts, because it runs until it returns or the script ends,
// which the helpers turn into "<open>". Each run opens a new dialog, while the screen, the mask
// and the tree last for the whole test. Further down, typed paths are split as plain values, and
// the same fixture is run for a file to be written.
const std::string kDown = platform::extended_key(80), kEnd = platform::extended_key(79),
                  kRight = platform::extended_key(77);

class FileDialogTest : public ::testing::Test {
 protected:
  // mkdtemp writes the final name into its argument, so the template is a local array and not a
  // pointer to a literal. start_dir is read back from the machine, so later comparisons use the
  // form that current_directory itself gives.
  void SetUp() override {
    char tmpl[] = "/tmp/weza-dialog-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root = tmpl;
    ASSERT_TRUE(rig.machine.files.change_directory(root));
    start_dir = rig.machine.files.current_directory();
    lib.initialise(1);
  }
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

  // The stream is a temporary, so the file is written and closed at the end of the statement,
  // before a dialog can list the directory.
  void file(const std::string& name) { std::ofstream(root + "/" + name) << "x"; }
  void dir(const std::string& name) { ::mkdir((root + "/" + name).c_str(), 0755); }
  // Builds the form in which the dialog returns paths: "/tmp/x/b.txt" becomes "C:\tmp\x\b.txt".
  // Upper and lower case stay as they are.
  std::string dos(const std::string& posix) {
    std::string d = "C:" + posix;
    for (auto& c : d)
      if (c == '/') c = '\\';
    return d;
  }
  // Runs the dialog with the queued keys; returns its result, or "<open>" if it is still open.
  std::string run(const std::string& keys_utf8 = "") {
    // Keys a test queued earlier with push_key come first; run() with no argument just plays what
    // is already waiting.
    rig.front.push_text(cp437::from_utf8(keys_utf8));
    return finish();
  }
  // Queues extended keys one by one, then runs.
  std::string run_keys(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) rig.front.push_key(k);
    return finish();
  }
  // The dialog may write to mask, and the fixture keeps that value for the next run in the same
  // test.
  std::string finish() {
    try {
      return file_selection_dialog(lib, mask);
    } catch (const headless::ScriptEnd&) {
      return "<open>";
    }
  }
  // Twelve cells are the width of one list entry. The result holds raw code page 437 bytes, so
  // expected glyphs are written as escapes such as \xAF.
  std::string cell(ScreenPos from) {
    std::string out;
    for (int c = from.col; c < from.col + 12; ++c)
      out.push_back(static_cast<char>(rig.machine.video.at({Row{from.row}, Col{c}}).ch));
    return out;
  }

  // Declared before lib, whose initialiser uses rig.machine; members are constructed in the order
  // of declaration.
  headless::Rig rig;
  Library lib{rig.machine};
  std::string root, start_dir;
  Text mask = "*.*";
};

// Directories come before files, and within each group capitals sort before small letters, so
// Zeta.txt precedes brief.txt. The entry .git is left out. A name over 12 characters keeps its
// first 11 and ends in the mark \xAF.
TEST_F(FileDialogTest, ListingOrderAttributesAndCutNames) {
  dir("Alpha");
  dir("beta");
  dir(".git");
  file("Zeta.txt");
  file("brief.txt");
  file("sehr_langer_name.txt");
  auto entries = list_directory(rig.machine.files, "*.*");
  std::string got;
  for (auto& e : entries) got += e.cell + "|";
  EXPECT_EQ(got,
            "..          |Alpha       |beta        |Zeta.txt    |brief.txt   |sehr_langer\xAF|");
  EXPECT_EQ(entries[1].attr, 16);
  // Cutting affects the cell text alone; the entry keeps the full name, which is needed to open
  // the file.
  EXPECT_EQ(entries[5].name, "sehr_langer_name.txt");
}

// A list column has 14 rows, 5 to 18. The 20 entries are ".." and f10 to f28: the left column
// takes ".." and f10 to f22, the middle one f23 to f28 on rows 5 to 10.
TEST_F(FileDialogTest, TwentyEntriesFillTheLeftColumnAndSixRowsOfTheMiddle) {
  for (int i = 0; i < 19; ++i) file("f" + std::to_string(10 + i));
  EXPECT_EQ(run(), "<open>");
  EXPECT_EQ(cell({Row{5}, Col{9}}), "..          ");
  EXPECT_EQ(cell({Row{18}, Col{9}}), "f22         ");
  EXPECT_EQ(cell({Row{5}, Col{24}}), "f23         ");
  EXPECT_EQ(cell({Row{10}, Col{24}}), "f28         ");
  EXPECT_EQ(cell({Row{11}, Col{24}}), "            ");
  EXPECT_EQ(cell({Row{5}, Col{39}}), "            ");
  // The title shows the directory in DOS form, the hint stays below the box.
  EXPECT_NE(headless::row_text(rig.machine.video, 4).find(" C:\\"), std::string::npos);
  EXPECT_NE(headless::row_text(rig.machine.video, 21).find("Andere Eingaben mit Tab   !!!"),
            std::string::npos);
}

// Three columns of 14 rows show 42 entries at once. Entry 43 is one too many, so the list moves on
// by one and the selection sits in the last cell, row 18 of the right column.
TEST_F(FileDialogTest, HundredEntriesScrollAcrossTheColumns) {
  for (int i = 0; i < 99; ++i) file("f" + std::to_string(100 + i));
  for (int i = 0; i < 42; ++i) rig.front.push_key(kDown);  // entry 43
  EXPECT_EQ(run(), "<open>");
  EXPECT_EQ(cell({Row{5}, Col{9}}), "f100        ");  // entry 2 in the top cell
  EXPECT_EQ(rig.machine.video.at({Row{18}, Col{39}}).attr, lib.colours.list_highlight);
  // End in a new dialog selects entry 100, so the top cell shows entry 100 - 42 + 1 = 59. Entry n
  // is the file f(98 + n), hence f157.
  rig.front.push_key(kEnd);
  run();
  EXPECT_EQ(cell({Row{5}, Col{9}}), "f157        ");    // entry 59
  EXPECT_EQ(cell({Row{18}, Col{39}}), "f198        ");  // entry 100
}

// A letter looks for the next match below the selection. With zins.txt behind buch.txt, the third
// "b" reaches the end without a match and the selection stays.
TEST_F(FileDialogTest, FirstLetterJumps) {
  file("brief.txt");
  file("buch.txt");
  file("zins.txt");
  // Each run opens the dialog afresh with the selection on entry 1 ("..").
  run("b");
  EXPECT_EQ(rig.machine.video.at({Row{6}, Col{9}}).attr, lib.colours.list_highlight);  // brief.txt
  run("bb");
  EXPECT_EQ(rig.machine.video.at({Row{7}, Col{9}}).attr, lib.colours.list_highlight);  // buch.txt
  run("bbb");
  EXPECT_EQ(rig.machine.video.at({Row{7}, Col{9}}).attr,
            lib.colours.list_highlight);  // stays on buch.txt
}

// Here buch.txt is itself the last entry, and from there the search starts again at the top,
// unlike in the test before.
TEST_F(FileDialogTest, LetterOnTheLastEntrySearchesFromTheTop) {
  file("brief.txt");
  file("buch.txt");
  run("bbb");  // brief, buch (the last entry), then brief again
  EXPECT_EQ(rig.machine.video.at({Row{6}, Col{9}}).attr, lib.colours.list_highlight);
}

TEST_F(FileDialogTest, EnterOnAFileReturnsItsFullPathInItsRealCase) {
  file("Brief.txt");
  file("readme");
  EXPECT_EQ(run_keys({kDown, "\r"}), dos(root + "/Brief.txt"));
  // A name without an extension comes back with a dot at its end.
  EXPECT_EQ(run_keys({kDown, kDown, "\r"}), dos(root + "/readme."));
  EXPECT_EQ(rig.machine.files.current_directory(), start_dir);
}

TEST_F(FileDialogTest, EnterIntoADirectoryAndEscRestoresTheStartDirectory) {
  dir("Sub");
  std::ofstream(root + "/Sub/inner.txt") << "x";
  EXPECT_EQ(run_keys({kDown, "\r"}), "<open>");
  EXPECT_EQ(cell({Row{6}, Col{9}}), "inner.txt   ");
  EXPECT_NE(headless::row_text(rig.machine.video, 4).find("\\Sub "), std::string::npos);
  // This Esc goes to a second dialog. The check for start_dir below therefore also needs the first
  // one, left by the ScriptEnd exception inside Sub, to have put the directory back.
  rig.front.push_key("\x1B");
  EXPECT_EQ(run(), "");
  EXPECT_EQ(rig.machine.files.current_directory(), start_dir);
}

TEST_F(FileDialogTest, TabWithAMaskFiltersAndChangesTheCallersMask) {
  file("a.txt");
  file("b.dat");
  rig.front.push_key("\t");
  // The capital mask still finds a.txt, so matching ignores case. The ".." entry stays on row 5
  // whatever the mask, which is why the file is on row 6.
  run("\x19*.TXT\r");  // Ctrl+Y clears the offered mask
  EXPECT_EQ(mask, "*.TXT");
  EXPECT_EQ(cell({Row{6}, Col{9}}), "a.txt       ");
  EXPECT_EQ(cell({Row{7}, Col{9}}), "            ");
}

TEST_F(FileDialogTest, TabWithAnAbsolutePathReturnsTheFile) {
  dir("deep");
  std::ofstream(root + "/deep/zins.txt") << "x";
  rig.front.push_key("\t");
  std::string abs = root.substr(0) + "/deep/zins.txt";
  for (auto& c : abs)
    if (c == '/') c = '\\';
  // The typed path has no drive, the returned one begins with "C:".
  EXPECT_EQ(run("\x19" + abs + "\r"), dos(root + "/deep/zins.txt"));
  EXPECT_EQ(rig.machine.files.current_directory(), start_dir);
}

TEST_F(FileDialogTest, TabWithARelativeDirectoryAndNameShowsTheListing) {
  dir("deep");
  std::ofstream(root + "/deep/zins.txt") << "x";
  rig.front.push_key("\t");
  // The literal is split because a hex escape takes every hex digit that follows: "\x19deep" would
  // read "dee" as part of the number. A relative path to an existing file opens its directory's
  // listing instead of returning the file.
  EXPECT_EQ(run("\x19"
                "deep\\zins.txt\r"),
            "<open>");
  EXPECT_EQ(cell({Row{6}, Col{9}}), "zins.txt    ");
  rig.front.push_key("\x1B");
  EXPECT_EQ(run(), "");
  EXPECT_EQ(rig.machine.files.current_directory(), start_dir);
}

TEST_F(FileDialogTest, TabThenEscKeepsTheDialogOpen) {
  file("a.txt");
  rig.front.push_key("\t");
  // This Esc ends just the input line that Tab opened; the dialog below it goes on waiting for
  // keys.
  rig.front.push_key("\x1B");
  EXPECT_EQ(run(), "<open>");
  EXPECT_EQ(cell({Row{6}, Col{9}}), "a.txt       ");
}

TEST_F(FileDialogTest, RightIsHeldWithinTheEntries) {
  for (int i = 0; i < 11; ++i) file("f" + std::to_string(10 + i));  // 12 entries with ".."
  for (int i = 0; i < 9; ++i) rig.front.push_key(kDown);            // entry 10
  // The next column would start at entry 15, which does not exist, so Right from entry 10 stops at
  // the last entry, on row 5 + 11 = 16.
  run_keys({kRight});
  EXPECT_EQ(rig.machine.video.at({Row{16}, Col{9}}).attr, lib.colours.list_highlight);  // entry 12
}

// Each of the two bytes without a code page 437 form becomes one question mark, in the list and in
// the returned path. read_file has to find the real file from that path, question marks included.
TEST_F(FileDialogTest, ANameWithoutACodePage437FormIsShownWithQuestionMarksAndStillOpens) {
  std::ofstream(root + "/\xFF\xFEz.txt") << "inhalt";  // not valid UTF-8
  EXPECT_EQ(run(), "<open>");
  EXPECT_EQ(cell({Row{6}, Col{9}}), "??z.txt     ");
  const std::string path = run_keys({kDown, "\r"});
  EXPECT_EQ(path, dos(root + "/??z.txt"));
  EXPECT_EQ(rig.machine.files.read_file(path), "inhalt");
}

TEST_F(FileDialogTest, ADirectoryThatCannotBeEnteredBeepsAndKeepsTheListing) {
  dir("zu");
  file("z.txt");
  // The listed directory goes away while the dialog shows it (root may enter every directory, so
  // removal stands in for a missing permission); Enter on it then beeps, Esc ends the dialog.
  int waits = 0;
  rig.front.on_wait = [&] {
    // The first wait comes before Down and the second before Enter, so the directory is still
    // there when it is listed and gone when it is entered.
    if (++waits == 2) ::rmdir((root + "/zu").c_str());
  };
  EXPECT_EQ(run_keys({kDown, "\r", "\x1B"}), "");
  EXPECT_GE(rig.front.bells, 1);
  EXPECT_EQ(rig.machine.files.current_directory(), start_dir);
}

TEST_F(FileDialogTest, ADriveThatIsNotReadyAsksForADriveAndRetries) {
  dir("Sub");
  std::ofstream(root + "/Sub/inner.txt") << "x";
  // Armed after SetUp has made its own directory change, and for one failure, so the retry goes
  // through.
  rig.files.fail_chdir = 71;
  rig.files.fail_chdir_times = 1;
  bool dialog_seen = false;
  // The drive dialog is gone by the time the run ends, so the screen is looked at during each wait
  // and a hit is kept. The two glyphs are the top left and bottom right corners of frame style 1:
  // rows 16 to 21, columns 20 to 60.
  rig.front.on_wait = [&] {
    // The drive dialog: 41 wide, 6 high at column 20, row 16, its line on row 20.
    dialog_seen = dialog_seen || (cell({Row{20}, Col{22}}) == " Fehler beim" &&
                                  rig.machine.video.at({Row{16}, Col{20}}).ch == 0xD6 &&
                                  rig.machine.video.at({Row{21}, Col{60}}).ch == 0xBD);
  };
  // Down to "Sub", Enter fails once with 71; the drive dialog takes "c" and Enter; the retry
  // enters the directory; Esc ends the dialog.
  EXPECT_EQ(run_keys({kDown, "\r", "c", "\r"}), "<open>");
  EXPECT_TRUE(dialog_seen);
  EXPECT_EQ(cell({Row{6}, Col{9}}), "inner.txt   ");  // the retried change into Sub worked
}

struct SplitCase {
  // Becomes part of the test's name, where GoogleTest takes letters, digits and underscores.
  const char* name;
  const char* input;
  PathParts parts;
};

// GoogleTest finds this through the namespace of SplitCase and prints the input instead of the
// object's bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.input;
}

class SplitPath : public ::testing::TestWithParam<SplitCase> {};

// The last slash of either kind ends the directory, which keeps that slash. The drive keeps its
// colon, the extension loses its dot, and a part that is absent is empty.
TEST_P(SplitPath, SeparatesAtBothSlashes) {
  const PathParts p = split_path(GetParam().input);
  const PathParts& want = GetParam().parts;
  EXPECT_EQ(p.drive, want.drive);
  EXPECT_EQ(p.directory, want.directory);
  EXPECT_EQ(p.name, want.name);
  EXPECT_EQ(p.extension, want.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SplitPath,
    ::testing::Values(SplitCase{"Slash", "daten/miete.wez", {"", "daten/", "miete", "wez"}},
                      SplitCase{"Backslash", "daten\\miete.wez", {"", "daten\\", "miete", "wez"}},
                      SplitCase{"DriveAndSlashes", "c:/a/b.txt", {"c:", "/a/", "b", "txt"}},
                      SplitCase{"MixedTakesTheLast", "a\\b/c", {"", "a\\b/", "c", ""}},
                      SplitCase{"SlashLast", "a/b\\c.d", {"", "a/b\\", "c", "d"}},
                      SplitCase{"DirectoryOnly", "x/", {"", "x/", "", ""}},
                      SplitCase{"NameOnly", "brief", {"", "", "brief", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, TabWithSlashesFindsTheFileAsWithBackslashes) {
  dir("deep");
  std::ofstream(root + "/deep/zins.txt") << "x";
  rig.front.push_key("\t");
  EXPECT_EQ(run("\x19" + root + "/deep/zins.txt\r"), dos(root + "/deep/zins.txt"));
  rig.front.push_key("\t");
  EXPECT_EQ(run("\x19"
                "deep/zins.txt\r"),
            "<open>");
  EXPECT_EQ(cell({Row{6}, Col{9}}), "zins.txt    ");  // the listing of deep, as with deep\zins.txt
  // A typed file name leaves the mask alone; a typed pattern such as *.TXT replaces it.
  EXPECT_EQ(mask, "*.*");
}

// The dialog as the save command runs it: a typed name need not exist yet.
class SaveTargetTest : public FileDialogTest {
 protected:
  // Tab opens the input line and Ctrl+Y empties it before the name is typed.
  ChosenFile save(const std::string& typed) {
    rig.front.push_key("\t");
    rig.front.push_text(cp437::from_utf8("\x19" + typed + "\r"));
    try {
      return choose_file(lib, mask, FileTarget::FileToWrite);
    } catch (const headless::ScriptEnd&) {
      // new_file is false here too, so a test that expects false should also look at the path to
      // tell an existing file from an open dialog.
      return {"<open>", false};
    }
  }
};

TEST_F(SaveTargetTest, ANewNameIsReturnedAsNew) {
  const ChosenFile c = save("neu.wez");
  EXPECT_EQ(c.path, dos(root + "/neu.wez"));
  EXPECT_TRUE(c.new_file);
  EXPECT_EQ(rig.machine.files.current_directory(), start_dir);
}

TEST_F(SaveTargetTest, ANewNameInATypedDirectory) {
  dir("daten");
  const ChosenFile c = save("daten/miete.wez");
  EXPECT_EQ(c.path, dos(root + "/daten/miete.wez"));
  EXPECT_TRUE(c.new_file);
}

TEST_F(SaveTargetTest, AnExistingNameIsNotNew) {
  file("alt.wez");
  dir("daten");
  std::ofstream(root + "/daten/da.wez") << "x";
  // Shown for a plain name and for one in a typed directory, since both ways have to notice the
  // file that is there.
  EXPECT_FALSE(save("alt.wez").new_file);
  const ChosenFile c = save("daten/da.wez");
  EXPECT_EQ(c.path, dos(root + "/daten/da.wez"));
  EXPECT_FALSE(c.new_file);
}

TEST_F(SaveTargetTest, AMaskADirectoryOrAMissingDirectoryKeepTheDialogOpen) {
  dir("daten");
  // None of these names a file that could be written: a pattern, an existing directory with and
  // without its slash, and a name below a directory that does not exist. The start directory has
  // to return even after "daten" was typed.
  for (const char* typed : {"*.wez", "daten", "fehlt/neu.wez", "daten/"}) {
    EXPECT_EQ(save(typed).path, "<open>") << typed;
    EXPECT_EQ(rig.machine.files.current_directory(), start_dir) << typed;
  }
}

TEST_F(SaveTargetTest, LoadingStillWantsAnExistingFile) {
  rig.front.push_key("\t");
  // run uses file_selection_dialog, which does not accept a missing name that choose_file returns
  // for FileToWrite.
  EXPECT_EQ(run("\x19neu.wez\r"), "<open>");
}

}  // namespace
}  // namespace weza::test
