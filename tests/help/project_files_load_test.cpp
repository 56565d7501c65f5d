// The sheet files the project ships, its example sheets and its help files, load with F3 and as
// the start file exactly as a saved sheet does: the refusal of files that are not sheet files
// refuses none of them.
#include <gtest/gtest.h>

#include <memory>

#include "core/cp437.hpp"
#include "help_sources.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// The build tree's path of each shipped sheet file.
std::vector<std::string> shipped_files() {
  std::vector<std::string> files;
  for (const auto& name : example_names()) files.push_back("data/examples/" + name + ".wez");
  for (const Topic& topic : kTopics) files.push_back("data/" + std::string(topic.name) + ".hlp");
  return files;
}

class ShippedFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedFile, LoadsWithF3AndAtStart) {
  bool ok = false;
  const std::string bytes = read_file(binary_path(GetParam()), &ok);
  ASSERT_TRUE(ok) << "the build made no " << GetParam();
  const auto items = sheet::sheet_file_items(bytes);
  ASSERT_TRUE(items);
  const sheet::SheetPair expected = sheet::plain_load_texts(*items);
  TempDir dir;
  dir.write("blatt.wez", bytes);

  Scenario s;
  s.in(dir).type("alt").key(key::F(3)).type("J\rblatt.wez\r").run();
  // A help text's worked failures may show their calculation box; never the refusal (whose
  // words a help text may hold).
  EXPECT_EQ(s.screen().find("Die Datei ist keine Blattdatei"), std::string::npos) << s.screen();
  EXPECT_EQ(s.program.ed.sheet.display(), expected.display);
  EXPECT_EQ(s.program.ed.sheet.calc(), expected.calc);
  EXPECT_EQ(s.program.ed.file.name, "blatt.wez");

  headless::Rig rig;
  rig.machine.files.change_directory(dir.path);
  editor::Program program(rig.machine, editor::kWeza, editor::StartFile{"blatt.wez"});
  rig.front.push_key(" ");
  try {
    program.run();
  } catch (const headless::ScriptEnd&) {
  }
  EXPECT_EQ(headless::screen_text(rig.machine.video).find("Die Datei ist keine Blattdatei"),
            std::string::npos);
  EXPECT_EQ(program.ed.sheet.display(), expected.display);
  EXPECT_EQ(program.ed.file.name, "blatt.wez");
}

INSTANTIATE_TEST_SUITE_P(All, ShippedFile, ::testing::ValuesIn(shipped_files()),
                         [](const auto& info) {
                           std::string name = info.param.substr(info.param.rfind('/') + 1);
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace weza::test
