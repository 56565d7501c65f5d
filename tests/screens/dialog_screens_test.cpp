// Golden screens of the dialogs: the file selection dialog over a directory made for it and the
// input dialog that asks for a file name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/cp437.hpp"
#include "screens/golden.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// The dialog's title names the temporary directory; its random part (the last six characters
// of the name mkdtemp chose) is replaced by XXXXXX before comparing.
void mask_temp_name(Scenario& s, const TempDir& dir) {
  const std::string random = dir.path.substr(dir.path.size() - 6);
  const std::string row = cp437::from_utf8(s.row(4));
  const auto at = row.find(random);
  ASSERT_NE(at, std::string::npos) << "title row: " << s.row(4);
  mask_cells(s.rig.machine.video, {Row{4}, Col{static_cast<int>(at) + 1}}, "XXXXXX");
}

class FileDialogScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir(dir.file("Archiv").c_str(), 0755);
    dir.write("anfang.wez", "x");
    dir.write("rechnung.wez", "x");
    dir.write("zins.txt", "x");
  }
  TempDir dir;
};

// Datei/Laden: ".." first, then the directory, then the files; the selection on "..".
TEST_F(FileDialogScreens, LoadFromTheMenu) {
  Scenario s;
  s.in(dir).key(key::AltF(1)).key(key::Down).key(key::Enter).run();
  ASSERT_FALSE(s.ended());
  mask_temp_name(s, dir);
  expect_golden(s.rig.machine.video, "file_dialog");
}

// The selection moved to the third file with the arrow keys.
TEST_F(FileDialogScreens, SelectionMoved) {
  Scenario s;
  s.in(dir).key(key::AltF(1)).key(key::Down).key(key::Enter);
  s.key(key::Down).key(key::Down).key(key::Down).key(key::Down).run();
  mask_temp_name(s, dir);
  expect_golden(s.rig.machine.video, "file_dialog_selection");
}

// Tab opens the free input over the list, offering the mask.
TEST_F(FileDialogScreens, FreeInput) {
  Scenario s;
  s.in(dir).key(key::AltF(1)).key(key::Down).key(key::Enter).key(key::Tab).run();
  mask_temp_name(s, dir);
  expect_golden(s.rig.machine.video, "file_dialog_input");
}

TEST(DialogScreens, SaveAsksForAName) {
  Scenario s;
  s.type("2*(3+4) =").key(key::F(1)).key(key::F(2)).type("J").key(key::Enter).type("blatt").run();
  ASSERT_FALSE(s.ended());
  expect_golden(s.rig.machine.video, "save_dialog");
}

}  // namespace
}  // namespace weza::test
