// The DOS file services on a real temporary directory.
#include "platform/dos_files.hpp"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/fault.hpp"

namespace weza::test {
namespace {

using namespace weza::platform;

class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/weza-dosfs-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root = tmpl;
    ASSERT_TRUE(fs.change_directory(root));
  }
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(root + "/" + name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) {
    std::ifstream in(root + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int entries() {
    int n = 0;
    DIR* d = ::opendir(root.c_str());
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      n += name != "." && name != "..";
    }
    ::closedir(d);
    return n;
  }
  int error_of(const std::function<void()>& op) {
    try {
      op();
    } catch (const Fault& f) {
      return f.number;
    }
    return 0;
  }

  std::string root;
  PosixDosFiles fs;
};

TEST_F(DosFilesTest, WriteReplacesAtomicallyAndLeavesNoTemporaryFile) {
  fs.write_file("blatt.wez", "first");
  fs.write_file("blatt.wez", "second");
  EXPECT_EQ(get("blatt.wez"), "second");
  EXPECT_EQ(entries(), 1);
}

TEST_F(DosFilesTest, ReadKeepsTheRealCaseOfNames) {
  put("Brief.txt", "abc");
  EXPECT_EQ(fs.read_file("Brief.txt"), "abc");
  EXPECT_EQ(error_of([&] { fs.read_file("brief.txt"); }), err::kFileNotFound);
}

TEST_F(DosFilesTest, PathsInDosFormWithBothSeparators) {
  ::mkdir((root + "/sub").c_str(), 0755);
  put("sub/a.txt", "x");
  EXPECT_EQ(fs.read_file("sub\\a.txt"), "x");
  EXPECT_EQ(fs.read_file("sub/a.txt"), "x");
  EXPECT_EQ(fs.read_file("C:" + root + "\\sub\\a.txt"), "x");
  ASSERT_TRUE(fs.change_directory("sub"));
  EXPECT_EQ(fs.read_file("a.txt"), "x");
  std::string expected = root.substr(1) + "\\sub";
  for (auto& ch : expected)
    if (ch == '/') ch = '\\';
  EXPECT_EQ(fs.current_directory(), expected);
  EXPECT_TRUE(fs.change_directory(".."));
  EXPECT_FALSE(fs.change_directory("nowhere"));
  EXPECT_EQ(fs.cwd(), root);
}

TEST_F(DosFilesTest, ErrorNumbers) {
  ::mkdir((root + "/dir").c_str(), 0755);
  put("locked", "x");
  ::chmod((root + "/locked").c_str(), 0);
  EXPECT_EQ(error_of([&] { fs.read_file("missing"); }), err::kFileNotFound);
  EXPECT_EQ(error_of([&] { fs.read_file("nodir\\missing"); }), err::kPathNotFound);
  EXPECT_EQ(error_of([&] { fs.read_file("dir"); }), err::kBadFileName);
  EXPECT_EQ(error_of([&] { fs.read_file("/dev/zero"); }), err::kBadFileName);
  EXPECT_EQ(error_of([&] { fs.read_file("A:\\x"); }), err::kDiskNotReady);
  EXPECT_EQ(error_of([&] { fs.write_file("nodir\\x", "y"); }), err::kPathNotFound);
  EXPECT_EQ(error_of([&] { fs.write_file("dir", "y"); }), err::kBadFileName);
  if (::geteuid() != 0) {  // root may read anything
    EXPECT_EQ(error_of([&] { fs.read_file("locked"); }), err::kPermissionDenied);
  }
}

TEST_F(DosFilesTest, TooLargeAFileIsRefused) {
  {
    std::ofstream big(root + "/big", std::ios::binary);
    big.seekp(static_cast<std::streamoff>(PosixDosFiles::kMaxFileBytes) + 1);
    big.put('x');
  }
  EXPECT_EQ(error_of([&] { fs.read_file("big"); }), err::kOutOfMemory);
}

TEST_F(DosFilesTest, DeleteWithWildcardsMatchesWithoutRegardToCase) {
  put("a.TXT", "1");
  put("b.txt", "2");
  put("c.dat", "3");
  ::mkdir((root + "/d.txt").c_str(), 0755);
  EXPECT_EQ(fs.delete_files("*.txt"), 2);
  EXPECT_EQ(get("c.dat"), "3");
  EXPECT_EQ(error_of([&] { fs.delete_files("*.txt"); }), err::kFileNotFound);
  EXPECT_EQ(fs.delete_files("*.*"), 1);
  EXPECT_EQ(error_of([&] { fs.delete_files("gone"); }), err::kFileNotFound);
}

TEST(DosMatch, Table) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {{"*.*", "README", true},
               {"*.*", "a.b", true},
               {"*.txt", "A.TXT", true},
               {"*.txt", "a.txt.bak", false},
               {"br?ef.*", "brief.doc", true},
               {"b*", "brief", true},
               {"x", "y", false},
               {"\x8E*", "\x84rger", true}};
  for (const auto& c : cases)
    EXPECT_EQ(dos_match(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

TEST_F(DosFilesTest, ListingShowsAttributesAndSkipsDevices) {
  ::mkdir((root + "/Sub").c_str(), 0755);
  ::mkdir((root + "/.hidden").c_str(), 0755);
  put("f.txt", "x");
  ::mkfifo((root + "/pipe").c_str(), 0644);
  auto with_dirs = fs.list("*.*", 0x10);
  auto names = [](const std::vector<DirEntry>& v) {
    std::string out;
    std::vector<std::string> n;
    for (auto& e : v) n.push_back(e.name + ":" + std::to_string(e.attr));
    std::sort(n.begin(), n.end());
    for (auto& s : n) out += s + " ";
    return out;
  };
  EXPECT_EQ(names(with_dirs), "..:16 Sub:16 f.txt:32 ");
  EXPECT_EQ(names(fs.list("*.*", 0x21)), "f.txt:32 ");  // no directories without 0x10
  EXPECT_EQ(names(fs.list("*.*", 0x12)), "..:16 .hidden:18 Sub:16 f.txt:32 ");
}

}  // namespace
}  // namespace weza::test
