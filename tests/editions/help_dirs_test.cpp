// The help files' search list of the editions: the override, the directory beside the program's
// bin directory, the compiled-in ones, each once.
#include "editions/help_dirs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace weza {
namespace {

using Dirs = std::vector<std::string>;

// One row of the table: the three arguments of help_search_dirs in call order, then the list it
// must return. The lists compare as vectors, so order and duplicates count as well as content.
struct Case {
  const char* what;
  const char* override_dir;
  // An empty or relative path must add no directory. An absolute one trades its last two parts for
  // share/weza: "/a/./b/../bin/weza" resolves to "/a/bin/weza" and gives "/a/share/weza".
  const char* executable;
  Dirs compiled;
  Dirs expected;
};

TEST(HelpDirs, SearchListTable) {
  const Case cases[] = {
      {"an install under another prefix comes before the compiled-in one",
       "",
       "/home/u/.local/bin/weza",
       {"/usr/local/share/weza"},
       {"/home/u/.local/share/weza", "/usr/local/share/weza"}},
      {"the usual install names its directory once",
       "",
       "/usr/bin/weza",
       {"/usr/share/weza"},
       {"/usr/share/weza"}},
      {"the build tree stays after both",
       "",
       "/opt/w/bin/wez",
       {"/usr/local/share/weza", "/src/build/data"},
       {"/opt/w/share/weza", "/usr/local/share/weza", "/src/build/data"}},
      {"the override replaces all of them",
       "/tmp/hilfe",
       "/usr/bin/weza",
       {"/usr/share/weza", "/src/build/data"},
       {"/tmp/hilfe"}},
      {"an unknown executable leaves the compiled-in list",
       "",
       "",
       {"/usr/share/weza"},
       {"/usr/share/weza"}},
      {"a relative executable path is not trusted",
       "",
       "bin/weza",
       {"/usr/share/weza"},
       {"/usr/share/weza"}},
      {"a program at the root looks in /share/weza",
       "",
       "/weza",
       {"/usr/share/weza"},
       {"/share/weza", "/usr/share/weza"}},
      {"dot segments are resolved", "", "/a/./b/../bin/weza", {}, {"/a/share/weza"}},
      {"a directory with blanks stays whole",
       "",
       "/mein ordner/bin/weza",
       {},
       {"/mein ordner/share/weza"}},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and c.what tells which row failed.
    EXPECT_EQ(help_search_dirs(c.override_dir, c.executable, c.compiled), c.expected) << c.what;
  }
}

TEST(HelpDirs, OwnExecutableIsThisTestProgram) {
  const std::string path = own_executable_path(nullptr);
  // Must stay an ASSERT: front() below is undefined on an empty string.
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // Matches anywhere in the path, so the test binary, or a directory above it, has to carry this
  // name.
  EXPECT_NE(path.find("test_editions"), std::string::npos) << path;
}

}  // namespace
}  // namespace weza
