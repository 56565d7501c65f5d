// The DOS file services of the virtual PC on POSIX: one drive, C:, whose root is "/"; a current
// directory written DOS-style ("home\anna") that lives in this object, not in the process, so
// several machines can run side by side; "\" and "/" both separate; names keep their real case on
// disk and cross this boundary as UTF-8 on the OS side and code page 437 on the program side.
//
// Failures are the numbered errors: 53 file not found, 76 path not found, 70 permission denied,
// 64 bad file name, 61 disk full, 57 device I/O, 7 out of memory, 71 for a drive other than C:.
// Where a failure is an ordinary answer (a file that is not there, a directory that cannot be
// entered), a try_ form returns the fault and the plain form throws it; errno stays in here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/fault.hpp"
#include "core/file_stamp.hpp"
#include "platform/posix_io.hpp"

namespace weza::platform {

namespace dos_attr {
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kDirectory = 0x10;
inline constexpr std::uint8_t kArchive = 0x20;
}  // namespace dos_attr

struct DirEntry {
  std::string name;       // code page 437 ('?' where a character has no CP437 form)
  std::string real_name;  // the name on disk (UTF-8 or whatever bytes it has)
  std::uint8_t attr = 0;
};

// The bytes of a whole file, or the numbered fault that kept them.
using FileRead = std::variant<std::string, Fault>;

class DosFiles {
 public:
  virtual ~DosFiles() = default;

  // Reads a whole regular file. A file larger than the limit is fault 7.
  virtual FileRead try_read_file(std::string_view dos_path) = 0;
  // The same, throwing the fault.
  std::string read_file(std::string_view dos_path);
  // The same where a missing file is an ordinary answer: nothing when no file is there (53, or
  // 76 when its directory is not there either); any other failure is thrown.
  std::optional<std::string> read_file_if_present(std::string_view dos_path);
  // Replaces the file's contents without ever destroying the old file: a temporary file in the
  // same directory is written, flushed and synced, then renamed over the old one, with the old
  // one's mode, owner and group (a new file gets 0666 less the umask). A file with further hard
  // links, in a directory that is not writable, or whose owner cannot be kept is written in
  // place under its exclusive lock, after a synced copy of its old contents was kept (beside it,
  // or in the user's state directory where its directory takes no file; 241 where neither
  // does): a crash leaves the old file, the new one, or a torn one with that copy, which
  // interrupted_write_backup finds. On failure the old file is untouched and the temporary file
  // removed. A symbolic link stays: the file it names is written, made where it does not exist
  // yet (242 where that cannot be). Only regular files are replaced (64 otherwise); more than
  // the read limit throws 7; a lock that another program holds past the wait throws 240. The
  // leftovers of saves that a killed process left in the directory are removed first.
  virtual void write_file(std::string_view dos_path, std::string_view bytes) = 0;
  // Deletes the named file, or with "*" / "?" in the name every matching regular file of that
  // directory (case-insensitive DOS matching) whose name does not begin with ".": what the
  // dialogs list, never a directory, a link, a FIFO or a device. No match throws 53.
  virtual int delete_files(std::string_view dos_path) = 0;
  // Which state of the file the path names now; nothing when there is no such regular file.
  virtual std::optional<FileStamp> stamp(std::string_view dos_path) const = 0;
  // The old contents a write in place kept and could not remove (it was killed while it wrote):
  // nothing when there is none, or when the file holds them unchanged (the copy then goes).
  virtual std::optional<std::string> interrupted_write_backup(std::string_view dos_path) = 0;
  // Removes the temporary files of saves whose process is gone from the current directory.
  virtual void remove_stale_temporaries() = 0;

  virtual int current_drive() const = 0;  // 0 = A; always 2 (C)
  virtual bool select_drive(int drive) = 0;
  // The current directory without drive and leading "\" (empty at the root).
  virtual std::string current_directory() const = 0;
  // Makes dos_path the current directory, or returns the fault that keeps it out and leaves the
  // current directory as it was: 76 for no such directory, 70 for one that may not be entered,
  // 71 for another drive. The one check behind both forms below.
  virtual std::optional<Fault> try_change_directory(std::string_view dos_path) = 0;
  // Silent form: whether the directory was entered.
  bool change_directory(std::string_view dos_path) { return !try_change_directory(dos_path); }
  // Reporting form: throws the fault.
  void change_directory_or_throw(std::string_view dos_path);
  // Entries of the current directory matching mask ("*.*" matches every name); search_attr
  // selects as DOS does: 0x10 adds directories, 0x02 hidden, files always.
  virtual std::vector<DirEntry> list(std::string_view mask, int search_attr) = 0;
  // The POSIX path a DOS path names (absolute, UTF-8 or the name's own bytes); nothing for a
  // path on another drive, which names no place here.
  virtual std::optional<std::string> find_posix_path(std::string_view dos_path) const = 0;
  // The same; another drive throws 71.
  std::string posix_path(std::string_view dos_path) const;
};

class PosixDosFiles : public DosFiles {
 public:
  static constexpr std::size_t kMaxFileBytes = 8u
                                               << 20;  // larger files are neither read nor written

  PosixDosFiles();  // starts in the process's working directory
  FileRead try_read_file(std::string_view dos_path) override;
  void write_file(std::string_view dos_path, std::string_view bytes) override;
  int delete_files(std::string_view dos_path) override;
  std::optional<FileStamp> stamp(std::string_view dos_path) const override;
  std::optional<std::string> interrupted_write_backup(std::string_view dos_path) override;
  void remove_stale_temporaries() override;
  int current_drive() const override { return 2; }
  bool select_drive(int drive) override { return drive == 2; }
  std::string current_directory() const override;
  std::optional<Fault> try_change_directory(std::string_view dos_path) override;
  std::vector<DirEntry> list(std::string_view mask, int search_attr) override;
  std::optional<std::string> find_posix_path(std::string_view dos_path) const override;
  const std::string& cwd() const { return cwd_; }
  // How long a read or a write in place waits for a lock that another program holds.
  void set_lock_wait_ms(int ms) { lock_wait_ms_ = ms; }

 private:
  std::string cwd_;  // absolute POSIX path, no trailing '/' except for the root
  int lock_wait_ms_ = kLockWaitMs;
};

// Case-insensitive DOS wildcard match of a CP437 name against a mask ("*.*" matches everything).
bool dos_match(std::string_view mask, std::string_view name);

// Whether a directory entry is the temporary file of a save (of this or another process).
bool is_save_temporary_name(std::string_view name);
// Where a write in place keeps the copy of the old contents of the file at path (as it is now),
// in the order tried: beside it, then in the user's state directory.
std::vector<std::string> backup_paths_of(const std::string& path);
// Removes the temporary files of saves in dir that are stale: their process (the pid in the
// name) is gone and no process holds their lock. Only regular files of this user are taken.
void remove_stale_temporaries_in(const std::string& dir);
// The temporary name a save of name (the file's own name, no directory) by process pid uses, up
// to the six random letters that end it.
std::string save_temporary_stem(const std::string& name, long pid);

// What create_new_file did: wrote the file, found the name taken, or could not write there.
enum class NewFile { Written, Exists, Failed };

// Who may read a new file that stands for another one: that file's permission bits and its
// group (where the group cannot be given, the group has no access), or the owner alone.
struct NewFileAccess {
  unsigned mode = 0600;
  std::optional<unsigned> group;  // nothing: the creator's
};
// The access of the file at path (a link is followed); the owner alone when there is none.
NewFileAccess access_like(const std::string& path);

// Creates a file that does not exist yet, whole or not at all: written and synced under a
// temporary name, then linked to path, which it never replaces. It is never readable by more
// than access says, not even while it is written.
NewFile create_new_file(const std::string& path, std::string_view bytes,
                        const NewFileAccess& access = {});
// Removes a file that create_new_file made (a part of a save that could not be made whole).
void remove_new_file(const std::string& path);

// The process's working directory (the program never changes it: it is where it started) and
// $HOME, as POSIX paths; empty where there is none.
std::string start_directory();
std::string home_directory();

// The numbered error for an errno value (ENOENT becomes 76 when the directory part is missing).
int dos_error_from_errno(int err, bool directory_missing);

}  // namespace weza::platform
