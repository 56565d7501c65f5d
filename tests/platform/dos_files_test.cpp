// The DOS file services on a real temporary directory.
#include "platform/dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <sstream>

#include "core/fault.hpp"
#include "platform/posix_io.hpp"
#include "platform/printer.hpp"
#include "support/fault_of.hpp"

namespace weza::test {
namespace {

using namespace weza::platform;

class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array and not a pointer to a literal, because mkdtemp puts the real name in place
    // of the six X.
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
  int entries() { return entries_of(root); }
  static int entries_of(const std::string& dir) {
    int n = 0;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return 0;
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      n += name != "." && name != "..";
    }
    ::closedir(d);
    return n;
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
  // Reading looks for the exact spelling, unlike the wildcard delete further down, which takes
  // a.TXT for *.txt.
  EXPECT_EQ(fault_of([&] { fs.read_file("brief.txt"); }), err::kFileNotFound);
}

TEST_F(DosFilesTest, PathsInDosFormWithBothSeparators) {
  ::mkdir((root + "/sub").c_str(), 0755);
  put("sub/a.txt", "x");
  EXPECT_EQ(fs.read_file("sub\\a.txt"), "x");
  EXPECT_EQ(fs.read_file("sub/a.txt"), "x");
  // Drive C: stands for the root of the real file system, so the full path behind it finds the
  // same file.
  EXPECT_EQ(fs.read_file("C:" + root + "\\sub\\a.txt"), "x");
  ASSERT_TRUE(fs.change_directory("sub"));
  EXPECT_EQ(fs.read_file("a.txt"), "x");
  // The current directory is reported without the leading separator and with backslashes:
  // /tmp/x/sub becomes tmp\x\sub.
  std::string expected = root.substr(1) + "\\sub";
  for (auto& ch : expected)
    if (ch == '/') ch = '\\';
  EXPECT_EQ(fs.current_directory(), expected);
  EXPECT_TRUE(fs.change_directory(".."));
  // A failed change must leave the directory where the step up put it, which the next line checks.
  EXPECT_FALSE(fs.change_directory("nowhere"));
  EXPECT_EQ(fs.cwd(), root);
}

TEST_F(DosFilesTest, ErrorNumbers) {
  ::mkdir((root + "/dir").c_str(), 0755);
  put("locked", "x");
  ::chmod((root + "/locked").c_str(), 0);
  EXPECT_EQ(fault_of([&] { fs.read_file("missing"); }), err::kFileNotFound);
  // A missing file in an existing directory and a missing directory on the way have different
  // numbers.
  EXPECT_EQ(fault_of([&] { fs.read_file("nodir\\missing"); }), err::kPathNotFound);
  EXPECT_EQ(fault_of([&] { fs.read_file("dir"); }), err::kBadFileName);
  // Reading this device would never reach an end, so it has to be refused by what it is and not by
  // its size.
  EXPECT_EQ(fault_of([&] { fs.read_file("/dev/zero"); }), err::kBadFileName);
  EXPECT_EQ(fault_of([&] { fs.read_file("A:\\x"); }), err::kDiskNotReady);
  EXPECT_EQ(fault_of([&] { fs.write_file("nodir\\x", "y"); }), err::kPathNotFound);
  EXPECT_EQ(fault_of([&] { fs.write_file("dir", "y"); }), err::kBadFileName);
  if (::geteuid() != 0) {  // root may read anything
    EXPECT_EQ(fault_of([&] { fs.read_file("locked"); }), err::kPermissionDenied);
  }
}

// A file is read into room for itself: room grown at its end would copy the whole file once
// more and hold twice its size, which a sheet of megabytes feels.
TEST_F(DosFilesTest, AFileIsReadIntoRoomForItselfAlone) {
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
    const std::string bytes(size, 'q');
    put("voll.wez", bytes);
    const std::string read = fs.read_file("voll.wez");
    EXPECT_EQ(read, bytes);
    EXPECT_LE(read.capacity(), std::max<std::size_t>(size + 1, 15)) << size;
  }
}

TEST_F(DosFilesTest, TooLargeAFileIsRefused) {
  {
    // The inner block closes the stream before the file is read. Seeking past the end and writing
    // one byte gives a size of kMaxFileBytes + 2 without writing all the bytes before it.
    std::ofstream big(root + "/big", std::ios::binary);
    big.seekp(static_cast<std::streamoff>(PosixDosFiles::kMaxFileBytes) + 1);
    big.put('x');
  }
  EXPECT_EQ(fault_of([&] { fs.read_file("big"); }), err::kOutOfMemory);
}

TEST_F(DosFilesTest, DeleteWithWildcardsMatchesWithoutRegardToCase) {
  put("a.TXT", "1");
  put("b.txt", "2");
  put("c.dat", "3");
  ::mkdir((root + "/d.txt").c_str(), 0755);
  // Counts a.TXT and b.txt; the directory d.txt matches the mask too but is not deleted.
  EXPECT_EQ(fs.delete_files("*.txt"), 2);
  EXPECT_EQ(get("c.dat"), "3");
  // The directory is now the sole match, and since it does not count, the call fails as if nothing
  // had matched.
  EXPECT_EQ(fault_of([&] { fs.delete_files("*.txt"); }), err::kFileNotFound);
  EXPECT_EQ(fs.delete_files("*.*"), 1);
  EXPECT_EQ(fault_of([&] { fs.delete_files("gone"); }), err::kFileNotFound);
}

TEST(DosMatch, Table) {
  // The mask *.* also takes a name without a dot, and the whole name must match, so *.txt refuses
  // a.txt.bak. The last case holds Ä and ä as code page 437 bytes: case is ignored beyond ASCII as
  // well.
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
  // Joins name and attribute in sorted order, because the order in which a directory is read is
  // not fixed.
  auto names = [](const std::vector<DirEntry>& v) {
    std::string out;
    std::vector<std::string> n;
    for (auto& e : v) n.push_back(e.name + ":" + std::to_string(e.attr));
    std::sort(n.begin(), n.end());
    for (auto& s : n) out += s + " ";
    return out;
  };
  // 16 is the directory bit 0x10 and 32 the archive bit 0x20. The hidden directory is missing
  // because the mask lacks 0x02, and the FIFO appears in none of the listings.
  EXPECT_EQ(names(with_dirs), "..:16 Sub:16 f.txt:32 ");
  EXPECT_EQ(names(fs.list("*.*", 0x21)), "f.txt:32 ");  // no directories without 0x10
  // With 0x02 in the mask the dot name appears with 16 + 2 = 18, while the parent entry stays at
  // 16 although it starts with a dot.
  EXPECT_EQ(names(fs.list("*.*", 0x12)), "..:16 .hidden:18 Sub:16 f.txt:32 ");
}

// --- saving keeps what the file was, and refuses what is not a file ---

mode_t mode_of(const std::string& path) {
  struct stat st {};
  // Keeps the permission bits and drops the file type; a path that cannot be read gives 0.
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Looks for names of the save's own pattern, so it also works in a directory that holds other
// files.
bool temporary_left(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  bool found = false;
  while (dirent* e = ::readdir(d)) found = found || is_save_temporary_name(e->d_name);
  ::closedir(d);
  return found;
}

// The expected mode is 0666 without the bits of the umask: 022 leaves 0644.
struct NewFileMode {
  mode_t umask;
  mode_t expected;
};

// A mode or umask in octal, as chmod and umask take it: "644", "022".
std::string octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode));
  return text;
}

// GoogleTest finds this function through the argument's type and prints the case with it, where it
// would otherwise show raw bytes.
void PrintTo(const NewFileMode& c, std::ostream* os) {
  *os << "umask " << octal(c.umask) << " gives " << octal(c.expected);
}

// DosFilesTest already is a test class, so just the parameter interface is added to it.
class NewFileModes : public DosFilesTest, public ::testing::WithParamInterface<NewFileMode> {};

TEST_P(NewFileModes, FollowTheUmask) {
  // The umask belongs to the whole process; it is put back right after the save, before a check
  // can end the test.
  const mode_t old = ::umask(GetParam().umask);
  fs.write_file("neu.wez", "x");
  ::umask(old);
  EXPECT_EQ(mode_of(root + "/neu.wez"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Umasks, NewFileModes,
                         ::testing::Values(NewFileMode{022, 0644}, NewFileMode{002, 0664},
                                           NewFileMode{077, 0600}, NewFileMode{0, 0666}),
                         [](const auto& info) {
                           // The number is printed in decimal, so umask 022 appears in the test
                           // name as Umask18 and 077 as Umask63.
                           return "Umask" + std::to_string(info.param.umask);
                         });

TEST_F(DosFilesTest, AnExistingFileKeepsItsModeOwnerAndGroup) {
  // The mode 0604 set next is one that a new file would not get under the common umask 022, so a
  // save that forgets the old mode is noticed.
  put("alt.wez", "old");
  ::chmod((root + "/alt.wez").c_str(), 0604);
  const bool root_user = ::geteuid() == 0;
  if (root_user) {
    // Giving a file to another user needs root's rights, so the owner is checked in that case
    // alone.
    ASSERT_EQ(::chown((root + "/alt.wez").c_str(), 65534, 65534), 0);
  }
  fs.write_file("alt.wez", "new");
  struct stat st {};
  ASSERT_EQ(::stat((root + "/alt.wez").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  if (root_user) {  // root saving another user's file leaves it theirs
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  EXPECT_EQ(get("alt.wez"), "new");
  EXPECT_FALSE(temporary_left(root));
}

TEST_F(DosFilesTest, AFileWithHardLinksStaysOneFile) {
  // The old content is longer than the new one, so a file written in place without being cut would
  // still show its tail.
  put("eins.wez", "old content that is longer");
  ASSERT_EQ(::link((root + "/eins.wez").c_str(), (root + "/zwei.wez").c_str()), 0);
  fs.write_file("eins.wez", "new");
  // Renaming a new file over eins.wez would leave the old content under zwei.wez; both names must
  // still lead to one file.
  EXPECT_EQ(get("zwei.wez"), "new");
  struct stat st {};
  ASSERT_EQ(::stat((root + "/eins.wez").c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 2u);
  EXPECT_FALSE(temporary_left(root));
}

// A child without root's rights (root may write in any directory) saves a file it may write in
// a directory it may not; the exit status tells what it saw. The copy of the old contents goes
// to the user's state directory meanwhile, and is gone once the new contents are whole.
TEST_F(DosFilesTest, AWritableFileInADirectoryThatIsNotIsWrittenInPlace) {
  ::chmod(root.c_str(), 0755);  // the child may enter it
  ASSERT_EQ(::mkdir((root + "/fest").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((root + "/heim").c_str(), 0777), 0);
  ::chmod((root + "/heim").c_str(), 0777);  // whatever the umask
  std::ofstream(root + "/fest/blatt.wez") << "old content";
  ::chmod((root + "/fest/blatt.wez").c_str(), 0666);
  if (::geteuid() != 0) ::chmod((root + "/fest").c_str(), 0555);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ::setenv("HOME", (root + "/heim").c_str(), 1);
    ::unsetenv("XDG_STATE_HOME");
    PosixDosFiles files;
    if (!files.change_directory(root + "/fest")) ::_exit(4);
    try {
      files.write_file("blatt.wez", "new");
      files.write_file("neu.wez", "x");  // a new file cannot be made there
      ::_exit(5);
    } catch (const Fault& f) {
      ::_exit(f.number == err::kPermissionDenied ? 0 : 6);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod((root + "/fest").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(get("fest/blatt.wez"), "new");
  EXPECT_FALSE(temporary_left(root + "/fest"));
  EXPECT_EQ(entries_of(root + "/heim/.local/state/weza"), 0);
}

// Without any place for the copy of the old contents, a write in place is refused and the old
// file stays as it was.
TEST_F(DosFilesTest, AWriteInPlaceWithoutRoomForTheOldContentsIsRefused) {
  ::chmod(root.c_str(), 0755);
  ASSERT_EQ(::mkdir((root + "/fest").c_str(), 0755), 0);
  std::ofstream(root + "/fest/blatt.wez") << "old content";
  ::chmod((root + "/fest/blatt.wez").c_str(), 0666);
  ::chmod((root + "/fest").c_str(), 0555);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ::setenv("HOME", (root + "/fest").c_str(), 1);  // no more writable than the folder
    ::unsetenv("XDG_STATE_HOME");
    PosixDosFiles files;
    if (!files.change_directory(root + "/fest")) ::_exit(4);
    try {
      files.write_file("blatt.wez", "new");
      ::_exit(5);
    } catch (const Fault& f) {
      ::_exit(f.number == err::kNoBackupPlace ? 0 : 6);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod((root + "/fest").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(get("fest/blatt.wez"), "old content");
}

// The target is made by a function because the table is built before the test directory exists;
// the test passes root to it when it runs.
struct SpecialTarget {
  const char* name;
  std::function<std::string(const std::string& root)> make;  // returns the name to save as
};

void PrintTo(const SpecialTarget& c, std::ostream* os) {
  *os << c.name;
}

class SpecialTargets : public DosFilesTest, public ::testing::WithParamInterface<SpecialTarget> {};

// A FIFO, a device or a link to one is never replaced by a regular file (nor waited on).
TEST_P(SpecialTargets, AreRefusedAsABadNameAndStayWhatTheyAre) {
  const std::string name = GetParam().make(root);
  struct stat before {};
  // stat follows links, so for the two link cases this is the type and inode of the FIFO or device
  // behind the link.
  ASSERT_EQ(::stat((root + "/" + name).c_str(), &before), 0);
  EXPECT_EQ(fault_of([&] { fs.write_file(name, "sheet"); }), err::kBadFileName);
  struct stat after {};
  ASSERT_EQ(::stat((root + "/" + name).c_str(), &after), 0);
  // The same type and inode after the refused save show that the target was neither replaced nor
  // made anew.
  EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_FALSE(temporary_left(root));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialTargets,
                         ::testing::Values(SpecialTarget{"Fifo",
                                                         [](const std::string& r) {
                                                           ::mkfifo((r + "/rohr").c_str(), 0644);
                                                           return std::string("rohr");
                                                         }},
                                           SpecialTarget{"LinkToAFifo",
                                                         [](const std::string& r) {
                                                           ::mkfifo((r + "/rohr").c_str(), 0644);
                                                           ::symlink("rohr",
                                                                     (r + "/verweis").c_str());
                                                           return std::string("verweis");
                                                         }},
                                           SpecialTarget{"LinkToADevice",
                                                         [](const std::string& r) {
                                                           ::symlink("/dev/null",
                                                                     (r + "/nichts").c_str());
                                                           return std::string("nichts");
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosFilesTest, ADeviceNamedByItsPathIsRefused) {
  // C: leads to the root of the file system, so this name is /dev/null itself, reached without a
  // link.
  EXPECT_EQ(fault_of([&] { fs.write_file("C:\\dev\\null", "sheet"); }), err::kBadFileName);
}

// One limit both ways: a file of the limit is saved and loads; one byte more is refused with 7
// and the old file stays.
TEST_F(DosFilesTest, TheSizeLimitIsTheSameForSavingAndLoading) {
  const std::string largest(PosixDosFiles::kMaxFileBytes, 'a');
  fs.write_file("gross.wez", largest);
  EXPECT_EQ(fs.read_file("gross.wez").size(), largest.size());
  put("alt.wez", "old");
  // One byte over the limit is refused before the old file is touched, with the number that
  // loading gives.
  EXPECT_EQ(fault_of([&] { fs.write_file("alt.wez", largest + "b"); }), err::kOutOfMemory);
  EXPECT_EQ(get("alt.wez"), "old");
  EXPECT_FALSE(temporary_left(root));
}

// Names up to the system's limit of 255 bytes save and load: the temporary name is short.
TEST_F(DosFilesTest, NamesUpToTheSystemsLimitAreSavedAndLoaded) {
  for (std::size_t length : {240u, 244u, 250u, 254u, 255u}) {
    const std::string name(length, 'n');
    fs.write_file(name, "sheet " + std::to_string(length));
    EXPECT_EQ(fs.read_file(name), "sheet " + std::to_string(length)) << length;
    // The second save goes over an existing file, so new and replaced files are both tried at each
    // length.
    fs.write_file(name, "again");
    EXPECT_EQ(fs.read_file(name), "again") << length;
  }
  EXPECT_EQ(fault_of([&] { fs.write_file(std::string(256, 'n'), "x"); }), err::kBadFileName);
  EXPECT_FALSE(temporary_left(root));
}

// A name without a code page 437 form is offered back as the listing shows it ("?"): it is saved
// under its real bytes. A "?" typed where a name of that form exists stays a wildcard.
TEST_F(DosFilesTest, ANameShownWithQuestionMarksIsSavedUnderItsRealBytes) {
  put("\xFF\xFEz.wez", "old");
  put("abc.wez", "kept");
  fs.write_file("??z.wez", "new");
  EXPECT_EQ(get("\xFF\xFEz.wez"), "new");
  EXPECT_EQ(fs.read_file("??z.wez"), "new");
  // The name abc.wez fits this mask but is not shown with a question mark, so the "?" is a
  // wildcard and no name to save under.
  EXPECT_EQ(fault_of([&] { fs.write_file("a?c.wez", "x"); }), err::kBadFileName);
  EXPECT_EQ(get("abc.wez"), "kept");
  // Still the two files from the start: the save has not made a third one whose name really holds
  // question marks.
  EXPECT_EQ(entries(), 2);
}

// A save removes the temporaries that killed processes left in its directory, whatever name
// they were for, and so does the start of the program in its start directory (the directory's
// tidying alone, here). A temporary of a process that still runs stays, and so does one whose
// lock is held (a process of another pid namespace), and every file that is no temporary of
// the program: another name, a FIFO or a link in a temporary's name.
struct StaleCase {
  const char* name;
  std::function<void(PosixDosFiles& fs)> tidy;
};

void PrintTo(const StaleCase& c, std::ostream* os) {
  *os << c.name;
}

class StaleTemporaries : public DosFilesTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleTemporaries, OfDeadProcessesAreRemovedAndNothingElse) {
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string stale = save_temporary_stem("blatt.wez", gone) + "Ab12Cd";
  const std::string other = save_temporary_stem("anderes.wez", gone) + "Ab12Cd";
  const std::string running = save_temporary_stem("blatt.wez", ::getppid()) + "Ab12Cd";
  const std::string locked = save_temporary_stem("gesperrt.wez", gone) + "Ab12Cd";
  const std::string fifo = save_temporary_stem("rohr.wez", gone) + "Ab12Cd";
  const std::string link = save_temporary_stem("verweis.wez", gone) + "Ab12Cd";
  for (const auto& name : {stale, other, running, locked}) {
    EXPECT_TRUE(is_save_temporary_name(name)) << name;
    put(name, "half");
  }
  put(".weza-backup", "mine");
  put("nicht.weza", "mine");
  ASSERT_EQ(::mkfifo((root + "/" + fifo).c_str(), 0600), 0);
  ASSERT_EQ(::symlink("nicht.weza", (root + "/" + link).c_str()), 0);
  const UniqueFd holder(::open((root + "/" + locked).c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(holder.get(), LOCK_SH), 0);
  GetParam().tidy(fs);
  for (const auto& name : {stale, other})
    EXPECT_EQ(::access((root + "/" + name).c_str(), F_OK), -1) << name;
  const std::pair<std::string, std::string> kept[] = {
      {running, "half"}, {locked, "half"}, {".weza-backup", "mine"}, {"nicht.weza", "mine"}};
  for (const auto& [name, contents] : kept) EXPECT_EQ(get(name), contents) << name;
  struct stat st {};
  EXPECT_EQ(::lstat((root + "/" + fifo).c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(::lstat((root + "/" + link).c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    When, StaleTemporaries,
    ::testing::Values(StaleCase{"ASaveOfTheSameName",
                                [](PosixDosFiles& fs) { fs.write_file("blatt.wez", "sheet"); }},
                      StaleCase{"ASaveOfAnotherName",
                                [](PosixDosFiles& fs) { fs.write_file("drittes.wez", "sheet"); }},
                      StaleCase{"ANewFileThere",
                                [](PosixDosFiles& fs) {
                                  EXPECT_EQ(create_new_file(fs.cwd() + "/neu.save", "sheet"),
                                            NewFile::Written);
                                }},
                      StaleCase{"TheStartOfTheProgram",
                                [](PosixDosFiles& fs) { fs.remove_stale_temporaries(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveTemporaryName, MatchesTheRealPatternOnly) {
  // The stem is followed by exactly six characters: Ab12Cd fits, while five or seven do not. A
  // name that merely starts with .weza, or has it in the middle, is no temporary either.
  struct Case {
    std::string name;
    bool temporary;
  } cases[] = {{save_temporary_stem("x", 123) + "Ab12Cd", true},
               {save_temporary_stem(std::string(255, 'n'), 4194304) + "zzzzzz", true},
               {".wezafoo", false},
               {".weza", false},
               {".blatt.wez.wezaAb12Cd", false},
               {save_temporary_stem("x", 123) + "Ab12C", false},
               {save_temporary_stem("x", 123) + "Ab12Cde", false},
               {"blatt.wez", false}};
  for (const auto& c : cases) EXPECT_EQ(is_save_temporary_name(c.name), c.temporary) << c.name;
  // Even a name of 255 bytes and a seven-digit process number give at most 48 characters, which is
  // why long names can be saved.
  EXPECT_LE(save_temporary_stem(std::string(255, 'n'), 4194304).size() + 6, 48u);
}

TEST_F(DosFilesTest, CreateNewFileNeverReplaces) {
  put("da.save", "old");
  EXPECT_EQ(create_new_file(root + "/da.save", "new"), NewFile::Exists);
  EXPECT_EQ(get("da.save"), "old");
  EXPECT_EQ(create_new_file(root + "/frei.save", "new"), NewFile::Written);
  EXPECT_EQ(get("frei.save"), "new");
  EXPECT_FALSE(temporary_left(root));
}

// --- wildcard delete spares hidden files ---

struct DeleteCase {
  const char* name;
  const char* pattern;
  const char* left;  // the names left, sorted, joined by " "
  // Stays 0 for the patterns that delete something, which is what fault_of gives when nothing is
  // raised.
  int error = 0;     // raised when nothing matched
};

void PrintTo(const DeleteCase& c, std::ostream* os) {
  *os << c.name << " (" << c.pattern << ")";
}

class HiddenFilesAndDelete : public DosFilesTest, public ::testing::WithParamInterface<DeleteCase> {
 protected:
  // The names are sorted so that the result can be compared as one string whatever order the
  // directory is read in.
  std::string names_left() {
    std::vector<std::string> n;
    DIR* d = ::opendir(root.c_str());
    while (dirent* e = ::readdir(d))
      if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
        n.push_back(e->d_name);
    ::closedir(d);
    std::sort(n.begin(), n.end());
    std::string out;
    for (const auto& name : n) out += (out.empty() ? "" : " ") + name;
    return out;
  }
};

TEST_P(HiddenFilesAndDelete, AWildcardNeverTakesAHiddenName) {
  // Two hidden and two plain names; .x.txt would fit *.txt if its leading dot did not protect it.
  for (const char* name : {".profile", ".x.txt", "a.txt", "b.dat"}) put(name, "1");
  EXPECT_EQ(fault_of([&] { fs.delete_files(GetParam().pattern); }), GetParam().error);
  EXPECT_EQ(names_left(), GetParam().left);
}

// A leading dot has to be written out: neither "*" nor "?" stands for it, so ?profile matches
// nothing and raises an error. The plain name .profile does delete the hidden file, for then no
// wildcard is involved.
INSTANTIATE_TEST_SUITE_P(
    Patterns, HiddenFilesAndDelete,
    ::testing::Values(DeleteCase{"Star", "*", ".profile .x.txt"},
                      DeleteCase{"StarDotStar", "*.*", ".profile .x.txt"},
                      DeleteCase{"StarDotTxt", "*.txt", ".profile .x.txt b.dat"},
                      DeleteCase{"QuestionMarkForTheDot", "?profile", ".profile .x.txt a.txt b.dat",
                                 err::kFileNotFound},
                      DeleteCase{"PlainHiddenName", ".profile", ".x.txt a.txt b.dat"},
                      DeleteCase{"PlainName", "a.txt", ".profile .x.txt b.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndingSignals, HoldEverySignalWhoseDefaultActionEndsTheProcess) {
  const auto list = ending_signals();
  for (int sig : {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2,  SIGALRM,
                  SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGTRAP,  SIGSYS,
                  SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,    SIGILL,  SIGRTMIN, SIGRTMAX})
    EXPECT_NE(std::find(list.begin(), list.end(), sig), list.end()) << sig;
  // SIGKILL ends a process too but cannot be caught, and SIGSTOP cannot either. The others are
  // ignored by default, or stop or continue the process, so a handler meant for the end of the
  // program must not take them.
  for (int sig : {SIGCHLD, SIGWINCH, SIGCONT, SIGTSTP, SIGKILL, SIGSTOP, SIGURG})
    EXPECT_EQ(std::find(list.begin(), list.end(), sig), list.end()) << sig;
}

// --- what the file services open, they close, however they end ---

int open_descriptors() {
  int n = 0;
  DIR* d = ::opendir("/proc/self/fd");
  while (dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
  ::closedir(d);
  return n - 1;  // the listing's own
}

struct DescriptorCase {
  const char* name;
  std::function<void(PosixDosFiles& fs, const std::string& root)> op;
  int fault;  // what op ends with; 0 for none
};

void PrintTo(const DescriptorCase& c, std::ostream* os) {
  *os << c.name;
}

class Descriptors : public DosFilesTest, public ::testing::WithParamInterface<DescriptorCase> {};

TEST_P(Descriptors, AreClosedOnEveryWayOut) {
  put("da.wez", "sheet");
  ::mkdir((root + "/dir").c_str(), 0755);
  const int before = open_descriptors();
  EXPECT_EQ(fault_of([&] { GetParam().op(fs, root); }), GetParam().fault);
  EXPECT_EQ(open_descriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Descriptors,
    ::testing::Values(
        DescriptorCase{"Read",
                       [](PosixDosFiles& fs, const std::string&) { fs.read_file("da.wez"); }, 0},
        DescriptorCase{"ReadADirectory",
                       [](PosixDosFiles& fs, const std::string&) { fs.read_file("dir"); },
                       err::kBadFileName},
        DescriptorCase{"ReadTooLarge",
                       [](PosixDosFiles& fs, const std::string& root) {
                         ASSERT_EQ(::truncate((root + "/da.wez").c_str(),
                                              PosixDosFiles::kMaxFileBytes + 1),
                                   0);
                         fs.read_file("da.wez");
                       },
                       err::kOutOfMemory},
        DescriptorCase{"WriteNew",
                       [](PosixDosFiles& fs, const std::string&) { fs.write_file("neu.wez", "x"); },
                       0},
        DescriptorCase{"WriteInPlace",
                       [](PosixDosFiles& fs, const std::string& root) {
                         ASSERT_EQ(::link((root + "/da.wez").c_str(), (root + "/zwei").c_str()), 0);
                         fs.write_file("da.wez", "new");
                       },
                       0},
        DescriptorCase{"WriteOverADirectory",
                       [](PosixDosFiles& fs, const std::string&) { fs.write_file("dir", "x"); },
                       err::kBadFileName},
        DescriptorCase{"CreateNewFile",
                       [](PosixDosFiles&, const std::string& root) {
                         EXPECT_EQ(create_new_file(root + "/neu.save", "x"), NewFile::Written);
                         EXPECT_EQ(create_new_file(root + "/da.wez", "x"), NewFile::Exists);
                       },
                       0},
        DescriptorCase{"ListAndDelete",
                       [](PosixDosFiles& fs, const std::string&) {
                         EXPECT_EQ(fs.list("*.*", 0x10).size(), 3u);  // "..", dir, da.wez
                         fs.delete_files("*.wez");
                         fs.delete_files("*.wez");
                       },
                       err::kFileNotFound},
        DescriptorCase{"PrinterFile",
                       [](PosixDosFiles&, const std::string& root) {
                         FilePrinter(root + "/drucker.txt").print_line("x");
                         FilePrinter(root + "/dir").print_line("x");
                       },
                       err::kDeviceFault}),
    [](const auto& info) { return std::string(info.param.name); });

// Memory that runs out while a read fills its buffer leaves no descriptor open. A child process
// limits its address space and takes up what is free below the limit, so that the buffer of a
// file of the size limit cannot be had wherever the allocator would take it from; the exit
// status tells what the child saw.
TEST_F(DosFilesTest, AReadThatRunsOutOfMemoryLeavesNoDescriptorOpen) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator ends the process instead of failing the allocation";
#endif
  put("gross.wez", std::string(PosixDosFiles::kMaxFileBytes, 'a'));
  constexpr int kLeaked = 10, kNoFailure = 11, kOtherFailure = 12, kNoLimit = 13;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int before = open_descriptors();
    rlimit old{};
    if (::getrlimit(RLIMIT_AS, &old) != 0) ::_exit(kNoLimit);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE)) + (64u << 20);
    std::vector<std::unique_ptr<char[]>> taken;
    taken.reserve(1024);
    if (::setrlimit(RLIMIT_AS, &tight) != 0) ::_exit(kNoLimit);
    for (;;) {
      char* block = new (std::nothrow) char[1u << 20];
      if (block == nullptr) break;
      taken.emplace_back(block);
    }
    // A little room again, for the small allocations of the read before its buffer.
    for (int i = 0; i < 2 && !taken.empty(); ++i) taken.pop_back();
    int outcome = kNoFailure;
    try {
      fs.read_file("gross.wez");
    } catch (const std::bad_alloc&) {
      outcome = 0;
    } catch (...) {
      outcome = kOtherFailure;
    }
    taken.clear();
    ::setrlimit(RLIMIT_AS, &old);
    if (outcome == 0 && open_descriptors() != before) outcome = kLeaked;
    ::_exit(outcome);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: leaked, 11: the read did not run out of memory, "
                                       "12: another failure, 13: no address space limit";
}

}  // namespace
}  // namespace weza::test

namespace weza::test {
namespace {

using namespace weza::platform;

// --- a wildcard takes regular files only ---

// What a wildcard leaves: everything but regular files (a FIFO, a device where this user may
// make one, links to a file and dangling ones, a directory), and the file a link names.
TEST_F(DosFilesTest, AWildcardDeletesRegularFilesOnly) {
  for (const char* pattern : {"*", "*.*", "*.txt"}) {
    TearDown();
    SetUp();
    put("a.txt", "1");
    ASSERT_EQ(::mkdir((root + "/ziel").c_str(), 0755), 0);
    put("ziel/b.txt", "2");
    ASSERT_EQ(::mkfifo((root + "/rohr.txt").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("ziel/b.txt", (root + "/verweis.txt").c_str()), 0);
    ASSERT_EQ(::symlink("fehlt", (root + "/tot.txt").c_str()), 0);
    ASSERT_EQ(::mkdir((root + "/ordner.txt").c_str(), 0755), 0);
    const bool device = ::mknod((root + "/geraet.txt").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    EXPECT_EQ(fs.delete_files(pattern), 1) << pattern;
    std::vector<std::string> left;
    DIR* d = ::opendir(root.c_str());
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') left.push_back(e->d_name);
    ::closedir(d);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {"ordner.txt", "rohr.txt", "tot.txt", "verweis.txt",
                                         "ziel"};
    if (device) expected.insert(expected.begin(), "geraet.txt");
    EXPECT_EQ(left, expected) << pattern;
    EXPECT_EQ(get("ziel/b.txt"), "2") << pattern;
    // Nothing regular is left: the next wildcard finds nothing to delete.
    EXPECT_EQ(fault_of([&] { fs.delete_files(pattern); }), err::kFileNotFound) << pattern;
  }
}

// --- a save onto a symbolic link writes through it ---

struct LinkSave {
  const char* name;
  std::function<void(const std::string& root)> make;
  const char* save_as;  // a link
  const char* written;  // the file that holds the sheet afterwards; "" when the save fails
  int fault = 0;
};

void PrintTo(const LinkSave& c, std::ostream* os) {
  *os << c.name;
}

class LinkSaves : public DosFilesTest, public ::testing::WithParamInterface<LinkSave> {
 protected:
  std::string link_text(const std::string& name) {
    char buf[4096];
    const ssize_t n = ::readlink((root + "/" + name).c_str(), buf, sizeof buf);
    return n < 0 ? std::string() : std::string(buf, static_cast<std::size_t>(n));
  }
};

TEST_P(LinkSaves, KeepTheLinkAndWriteTheFileItNames) {
  const LinkSave& c = GetParam();
  c.make(root);
  const std::string before = link_text(c.save_as);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(fault_of([&] { fs.write_file(c.save_as, "sheet"); }), c.fault);
  EXPECT_EQ(link_text(c.save_as), before);  // still the same link
  if (*c.written) {
    EXPECT_EQ(get(c.written), "sheet");
    EXPECT_EQ(fs.read_file(c.save_as), "sheet");
  }
  EXPECT_FALSE(temporary_left(root));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkSaves,
    ::testing::Values(LinkSave{"ToAFile",
                               [](const std::string& r) {
                                 std::ofstream(r + "/ziel.wez") << "old";
                                 ::symlink("ziel.wez", (r + "/verweis.wez").c_str());
                               },
                               "verweis.wez", "ziel.wez"},
                      LinkSave{"Dangling",
                               [](const std::string& r) {
                                 ::symlink("neu.wez", (r + "/verweis.wez").c_str());
                               },
                               "verweis.wez", "neu.wez"},
                      LinkSave{"DanglingIntoAFolder",
                               [](const std::string& r) {
                                 ::mkdir((r + "/sub").c_str(), 0755);
                                 ::symlink("sub/../sub/neu.wez", (r + "/verweis.wez").c_str());
                               },
                               "verweis.wez", "sub/neu.wez"},
                      LinkSave{"DanglingAndAbsolute",
                               [](const std::string& r) {
                                 ::symlink((r + "/abs.wez").c_str(), (r + "/verweis.wez").c_str());
                               },
                               "verweis.wez", "abs.wez"},
                      LinkSave{"AChainEndingInNothing",
                               [](const std::string& r) {
                                 ::symlink("zwei", (r + "/eins").c_str());
                                 ::symlink("ende.wez", (r + "/zwei").c_str());
                               },
                               "eins", "ende.wez"},
                      LinkSave{"ToAFileWithHardLinks",
                               [](const std::string& r) {
                                 std::ofstream(r + "/ziel.wez") << "old contents";
                                 ::link((r + "/ziel.wez").c_str(), (r + "/zweit.wez").c_str());
                                 ::symlink("ziel.wez", (r + "/verweis.wez").c_str());
                               },
                               "verweis.wez", "zweit.wez"},
                      LinkSave{"IntoAMissingFolder",
                               [](const std::string& r) {
                                 ::symlink("fehlt/neu.wez", (r + "/verweis.wez").c_str());
                               },
                               "verweis.wez", "", err::kLinkTargetUnwritable},
                      LinkSave{"InALoop",
                               [](const std::string& r) {
                                 ::symlink("b", (r + "/a").c_str());
                                 ::symlink("a", (r + "/b").c_str());
                               },
                               "a", "", err::kLinkTargetUnwritable}),
    [](const auto& info) { return std::string(info.param.name); });

// A link whose target lies in a folder this user may not write: the save says so, and nothing
// is made (a child without root's rights, which may write anywhere).
TEST_F(DosFilesTest, ALinkIntoAFolderThatCannotBeWrittenSaysSo) {
  ::chmod(root.c_str(), 0777);
  ASSERT_EQ(::mkdir((root + "/fest").c_str(), 0555), 0);
  ASSERT_EQ(::symlink("fest/neu.wez", (root + "/verweis.wez").c_str()), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    PosixDosFiles files;
    if (!files.change_directory(root)) ::_exit(4);
    try {
      files.write_file("verweis.wez", "sheet");
      ::_exit(5);
    } catch (const Fault& f) {
      ::_exit(f.number == err::kLinkTargetUnwritable ? 0 : 6);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(entries_of(root + "/fest"), 0);
  struct stat st {};
  ASSERT_EQ(::lstat((root + "/verweis.wez").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// --- the copy of the old contents that a killed write in place leaves ---

TEST_F(DosFilesTest, TheCopyOfAKilledWriteInPlaceIsFoundByEveryLinkOfTheFile) {
  put("blatt.wez", "torn contents");
  ASSERT_EQ(::link((root + "/blatt.wez").c_str(), (root + "/zweit.wez").c_str()), 0);
  const std::vector<std::string> places = backup_paths_of(root + "/blatt.wez");
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places[0].substr(0, root.size() + 1), root + "/");  // beside the file first
  EXPECT_EQ(places, backup_paths_of(root + "/zweit.wez"));
  EXPECT_EQ(fs.interrupted_write_backup("blatt.wez"), std::nullopt);
  std::ofstream(places[0], std::ios::binary) << "old contents";
  EXPECT_EQ(fs.interrupted_write_backup("blatt.wez"), "old contents");
  EXPECT_EQ(fs.interrupted_write_backup("zweit.wez"), "old contents");
  // The copy is no file of the dialogs, and no wildcard takes it.
  for (const auto& entry : fs.list("*.*", 0x10)) EXPECT_NE(entry.name.find(".bak"), 0u);
  // The next save replaces what the copy stood for, and the copy goes.
  fs.write_file("blatt.wez", "new");
  EXPECT_EQ(get("zweit.wez"), "new");
  EXPECT_EQ(::access(places[0].c_str(), F_OK), -1);
  EXPECT_EQ(fs.interrupted_write_backup("blatt.wez"), std::nullopt);
}

TEST_F(DosFilesTest, ACopyThatEqualsTheFileIsRemovedQuietly) {
  put("blatt.wez", "old contents");
  const std::string copy = backup_paths_of(root + "/blatt.wez").at(0);
  std::ofstream(copy, std::ios::binary) << "old contents";
  EXPECT_EQ(fs.interrupted_write_backup("blatt.wez"), std::nullopt);
  EXPECT_EQ(::access(copy.c_str(), F_OK), -1);
}

// A save by renaming (the file has one link) drops the copy of the file it replaced as well.
TEST_F(DosFilesTest, ASaveByRenamingDropsTheCopyOfTheFileItReplaces) {
  put("blatt.wez", "torn contents");
  const std::string copy = backup_paths_of(root + "/blatt.wez").at(0);
  std::ofstream(copy, std::ios::binary) << "old contents";
  fs.write_file("blatt.wez", "new");
  EXPECT_EQ(get("blatt.wez"), "new");
  EXPECT_EQ(::access(copy.c_str(), F_OK), -1);
}

// --- the lock that keeps the program's readers from a half-written file ---

// While another holder keeps the file's exclusive lock past the wait, a read and a write in
// place report the file busy and change nothing; a shared lock (another reader) does not keep
// a reader out.
TEST_F(DosFilesTest, AFileLockedByAWriterIsReportedBusy) {
  put("blatt.wez", "contents");
  ASSERT_EQ(::link((root + "/blatt.wez").c_str(), (root + "/zweit.wez").c_str()), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const UniqueFd fd(::open((root + "/blatt.wez").c_str(), O_RDONLY | O_CLOEXEC));
    ::flock(fd.get(), LOCK_EX);
    ::pause();
    ::_exit(0);
  }
  // The child holds the lock once a try of our own fails.
  const UniqueFd probe(::open((root + "/blatt.wez").c_str(), O_RDONLY | O_CLOEXEC));
  while (::flock(probe.get(), LOCK_SH | LOCK_NB) == 0) {
    ::flock(probe.get(), LOCK_UN);
    ::usleep(1000);
  }
  fs.set_lock_wait_ms(50);
  EXPECT_EQ(fault_of([&] { fs.read_file("blatt.wez"); }), err::kFileBusy);
  EXPECT_EQ(fault_of([&] { fs.write_file("zweit.wez", "new"); }), err::kFileBusy);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(get("blatt.wez"), "contents");
  ASSERT_EQ(::flock(probe.get(), LOCK_SH), 0);
  EXPECT_EQ(fs.read_file("blatt.wez"), "contents");
  EXPECT_FALSE(temporary_left(root));
}

}  // namespace
}  // namespace weza::test
