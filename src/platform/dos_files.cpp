// DOS file services over POSIX.
#include "platform/dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "platform/posix_io.hpp"

namespace weza::platform {

namespace {

unsigned char lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  switch (c) {  // the German umlauts of code page 437
    case 0x8E:
      return 0x84;
    case 0x99:
      return 0x94;
    case 0x9A:
      return 0x81;
    default:
      return c;
  }
}

bool glob(std::string_view m, std::string_view n) {
  std::size_t mi = 0, ni = 0, star = std::string_view::npos, back = 0;
  while (ni < n.size()) {
    if (mi < m.size() && (m[mi] == '?' || lower(m[mi]) == lower(n[ni]))) {
      ++mi;
      ++ni;
    } else if (mi < m.size() && m[mi] == '*') {
      star = mi++;
      back = ni;
    } else if (star != std::string_view::npos) {
      mi = star + 1;
      ni = ++back;
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == '*') ++mi;
  return mi == m.size();
}

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The fault for an errno value that an operation on path gave.
Fault fault_of_errno(int e, const std::string& path) {
  return Fault{dos_error_from_errno(e, !is_directory(parent_of(path)))};
}

[[noreturn]] void throw_errno(int e, const std::string& path) {
  throw_fault(fault_of_errno(e, path).number);
}

// Owns an open directory stream.
struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

UniqueDir open_directory(const std::string& path) {
  return UniqueDir(::opendir(path.c_str()));
}

bool has_wildcards(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

// Lexical normalisation of an absolute path: ".", ".." and repeated slashes resolved.
std::string normalise(const std::string& abs) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= abs.size()) {
    const auto j = abs.find('/', i);
    const std::string part = abs.substr(i, j == std::string::npos ? std::string::npos : j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (j == std::string::npos) break;
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string join(const std::string& dir, const std::string& name) {
  return dir + (dir == "/" ? "" : "/") + name;
}

// A name the listing shows with '?' (it has no code page 437 form) stands for the one entry of
// its directory that is shown so; a name that has a code page 437 form is taken as it is, so a
// typed "?" stays a wildcard.
std::string on_disk(const std::string& path) {
  const std::string shown = base_of(path);
  if (shown.find('?') == std::string::npos || ::access(path.c_str(), F_OK) == 0) return path;
  const std::string dir = parent_of(path);
  const UniqueDir d = open_directory(dir);
  if (!d) return path;
  std::string found;
  int count = 0;
  while (dirent* e = ::readdir(d.get())) {
    bool lossy = false;
    if (cp437::from_utf8(e->d_name, &lossy) == shown && lossy) {
      found = e->d_name;
      ++count;
    }
  }
  return count == 1 ? join(dir, found) : path;
}

// The temporary file of a save: ".<hash of the name>-<pid>.weza<6 random>", 37 bytes or so
// whatever the length of the name, so that a name at the system's limit can still be saved; the
// pid tells a leftover of a process that is gone from the file of a save under way.
constexpr std::string_view kTempMark = ".weza";
constexpr std::size_t kTempRandom = 6;

std::string name_hash(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a, 64 bits
  for (unsigned char c : name) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::string temp_prefix(const std::string& base) {
  return "." + name_hash(base) + "-";
}

std::string random_letters() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char raw[kTempRandom]{};
  if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
    static unsigned counter = 0;
    const auto seed = static_cast<unsigned>(std::time(nullptr)) ^ (++counter * 2654435761u) ^
                      static_cast<unsigned>(::getpid());
    for (std::size_t i = 0; i < sizeof raw; ++i)
      raw[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string out;
  for (unsigned char c : raw) out += kLetters[c % (sizeof kLetters - 1)];
  return out;
}

// The pid a temporary name of this prefix carries, or 0 when the name is no such temporary.
long temp_owner(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  long pid = 0;
  std::size_t i = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 100000000; ++i)
    pid = pid * 10 + (name[i] - '0');
  name.remove_prefix(i);
  if (i == 0 || name.size() != kTempMark.size() + kTempRandom) return 0;
  return name.substr(0, kTempMark.size()) == kTempMark ? pid : 0;
}

// Creates the temporary file of a save beside the target, readable by no more than mode allows
// (less the umask); its name goes to temp. Its lock, held until the descriptor closes, tells the
// file of a save under way from one that a killed process left.
OpenedFile create_temporary(const std::string& dir, const std::string& base, std::string& temp,
                            mode_t mode = 0666) {
  const std::string stem = save_temporary_stem(base, ::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = join(dir, stem + random_letters());
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
    if (fd.is_open()) {
      ::flock(fd.get(), LOCK_EX | LOCK_NB);
      return {std::move(fd), 0};
    }
    if (errno != EEXIST) return {UniqueFd(), errno};
  }
  return {UniqueFd(), EEXIST};
}

void sync_directory(const std::string& dir) {
  if (const UniqueFd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dfd.is_open())
    ::fsync(dfd.get());  // the rename itself survives a crash
}

int write_at_start(int fd, std::string_view bytes) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
  if (const int failure = write_all(fd, bytes); failure != 0) return failure;
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Reads what is left of fd, up to limit bytes, into out (size is the room to start with: the
// file's size when it was opened); 0, or the errno value of a failed read.
int read_whole(int fd, std::size_t size, std::size_t limit, std::string& out) {
  // Memory running out while the buffer grows leaves through here: the owner closes the file.
  // One cell more than the size, so that the read that finds the end needs no more room: a
  // buffer grown at the end would copy the whole file once more and take twice its memory.
  out.resize(std::min(size, limit) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      if (out.size() > limit) {
        done = limit;  // the one cell beyond the limit is not kept
        break;
      }
      out.resize(std::min(limit + 1, out.size() + 4096));  // the file grew meanwhile
    }
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return 0;
}

// Where the user's own files of the program live: the state directory of the XDG layout.
std::string user_state_directory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/weza";
  const std::string home = home_directory();
  return home.empty() ? std::string() : home + "/.local/state/weza";
}

// Makes dir and the directories above it that are missing, for the owner alone.
bool make_private_directories(const std::string& dir) {
  if (is_directory(dir)) return true;
  if (dir.size() <= 1) return false;
  if (!make_private_directories(parent_of(dir))) return false;
  return ::mkdir(dir.c_str(), 0700) == 0 || (errno == EEXIST && is_directory(dir));
}

// The copy of the old contents of a file written in place: beside the file where its directory
// takes one, else in the user's state directory. It is named by the file's inode, so that every
// hard link of the file finds it, and in the state directory also by the file's directory.
struct BackupPlace {
  std::string dir, name;
  bool make_dir = false;
};

std::vector<BackupPlace> backup_places(const std::string& path, const struct stat& st) {
  const std::string inode = std::to_string(static_cast<unsigned long long>(st.st_ino));
  std::vector<BackupPlace> out = {{parent_of(path), ".weza-" + inode + ".bak"}};
  if (const std::string state = user_state_directory(); !state.empty())
    out.push_back({state, "weza-" + name_hash(parent_of(path)) + "-" + inode + ".bak", true});
  return out;
}

bool is_disk_full(int e) {
  return e == ENOSPC || e == EDQUOT || e == EFBIG;
}

// A failure of a save: an errno value, or a fault number of its own (negative).
constexpr int own_fault(int number) {
  return -number;
}

// Writes the synced copy of old at the first backup place that takes it; its path goes to
// backup. A full disk everywhere is a full disk; no place at all is error 241.
int keep_backup(const std::string& path, const struct stat& st, std::string_view old,
                std::string& backup) {
  int failure = own_fault(err::kNoBackupPlace);
  for (const BackupPlace& place : backup_places(path, st)) {
    if (place.make_dir && !make_private_directories(place.dir)) continue;
    std::string temp;
    OpenedFile file = create_temporary(place.dir, place.name, temp, 0600);
    if (!file.fd.is_open()) {
      if (is_disk_full(file.error)) failure = file.error;
      continue;
    }
    int written = write_all(file.fd.get(), old);
    if (written == 0 && ::fsync(file.fd.get()) != 0) written = errno;
    backup = join(place.dir, place.name);
    if (written == 0 && ::rename(temp.c_str(), backup.c_str()) == 0) {
      sync_directory(place.dir);
      return 0;
    }
    if (is_disk_full(written)) failure = written;
    ::unlink(temp.c_str());
  }
  backup.clear();
  return failure;
}

// Removes the copies that writes in place of the file (as st describes it) kept.
void drop_backups(const std::string& path, const struct stat& st) {
  for (const BackupPlace& place : backup_places(path, st))
    ::unlink(join(place.dir, place.name).c_str());
}

// The careful write in place, for a file that cannot be replaced by a new one (its directory is
// not writable, it has further hard links, or its owner could not be kept). Under the file's
// exclusive lock the old contents are read and a synced copy of them is kept; then the new
// contents are written and synced, and the copy goes. A failed write puts the old contents back.
int write_in_place(const std::string& path, std::string_view bytes, std::size_t max_bytes,
                   int lock_wait_ms) {
  for (int attempt = 0;; ++attempt) {
    struct stat st {};
    OpenedFile file =
        open_regular_file(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0, st);
    if (file.error == kNotRegularFile) return EISDIR;  // no longer a regular file: a bad name
    if (!file.fd.is_open()) return file.error;
    const int fd = file.fd.get();
    if (lock_file(fd, FileLock::Exclusive, lock_wait_ms) != 0) return EWOULDBLOCK;
    // A save by renaming may have given the name another file while this one waited for it.
    struct stat named {};
    if (attempt < 3 && ::stat(path.c_str(), &named) == 0 &&
        (named.st_ino != st.st_ino || named.st_dev != st.st_dev))
      continue;
    if (::fstat(fd, &st) != 0) return errno;
    // More than the limit: the old content could not be kept.
    if (static_cast<std::size_t>(st.st_size) > max_bytes) return ENOMEM;
    const HeldSignals held;
    std::string old(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < old.size()) {
      const ssize_t n = ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got != old.size()) return errno != 0 ? errno : EIO;
    std::string backup;
    if (const int kept = keep_backup(path, st, old, backup); kept != 0) return kept;
    const int failure = write_at_start(fd, bytes);
    // Once the new contents (or the old ones put back) are synced, the copy is of no more use.
    if (failure == 0 || write_at_start(fd, old) == 0) {
      ::unlink(backup.c_str());
      sync_directory(parent_of(backup));
    }
    const int closed = file.fd.close();
    return failure != 0 ? failure : closed;
  }
}

// The file a save writes: path itself, or for a symbolic link (a chain of them) the file it
// names, which need not exist yet; its directory as the system resolves it. Nothing for a chain
// that does not end.
std::optional<std::string> save_target(std::string path, bool& through_link) {
  through_link = false;
  for (int hop = 0;; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (hop == 40) return std::nullopt;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return std::nullopt;
    const std::string named(target, static_cast<std::size_t>(n));
    path = named[0] == '/' ? named : join(parent_of(path), named);
    through_link = true;
  }
  char real[PATH_MAX];
  if (::realpath(parent_of(path).c_str(), real) != nullptr) path = join(real, base_of(path));
  return path;
}

// The fault of a failed save. Through a link, what keeps the target from being written or made
// says so.
[[noreturn]] void throw_save_failure(int failure, const std::string& path, bool through_link) {
  if (failure < 0) throw_fault(-failure);
  if (through_link) {
    switch (failure) {
      case EACCES:
      case EPERM:
      case EROFS:
      case ENOENT:
      case ENOTDIR:
      case ELOOP:
        throw_fault(err::kLinkTargetUnwritable);
      default:
        break;
    }
  }
  throw_errno(failure, path);
}

}  // namespace

std::string save_temporary_stem(const std::string& name, long pid) {
  return temp_prefix(name) + std::to_string(pid) + std::string(kTempMark);
}

bool is_save_temporary_name(std::string_view name) {
  if (name.size() < 18 || name[0] != '.' || name[17] != '-') return false;
  for (std::size_t i = 1; i < 17; ++i)
    if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
  return temp_owner(name, name.substr(0, 18)) != 0;
}

std::vector<std::string> backup_paths_of(const std::string& path) {
  std::vector<std::string> out;
  char real[PATH_MAX];
  struct stat st {};
  if (::realpath(path.c_str(), real) == nullptr || ::stat(real, &st) != 0) return out;
  for (const BackupPlace& place : backup_places(real, st))
    out.push_back(join(place.dir, place.name));
  return out;
}

void remove_stale_temporaries_in(const std::string& dir) {
  const UniqueDir d = open_directory(dir);
  if (!d) return;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d.get())) {
    const std::string_view name = e->d_name;
    if (!is_save_temporary_name(name)) continue;
    const long pid = temp_owner(name, name.substr(0, 18));
    // Our own pid is a dead process's whose pid came back, unless the lock says otherwise.
    if (pid != ::getpid() && !(::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) continue;
    const std::string full = join(dir, e->d_name);
    struct stat st {};
    OpenedFile file = open_regular_file(
        full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0, st);
    // A process in another pid namespace may still write it: its lock is held then.
    if (file.fd.is_open() && st.st_uid == ::geteuid() &&
        ::flock(file.fd.get(), LOCK_EX | LOCK_NB) == 0)
      stale.push_back(full);
  }
  for (const auto& f : stale) ::unlink(f.c_str());
}

NewFileAccess access_like(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {static_cast<unsigned>(st.st_mode & 0777), static_cast<unsigned>(st.st_gid)};
}

NewFile create_new_file(const std::string& path, std::string_view bytes,
                        const NewFileAccess& access) {
  const std::string dir = parent_of(path);
  const std::string base = base_of(path);
  remove_stale_temporaries_in(dir);
  std::string temp;
  const HeldSignals held;
  // Made for the owner alone; the access it stands for is given once it is whole.
  OpenedFile file = create_temporary(dir, base, temp, 0600);
  int failure = file.error;
  if (file.fd.is_open()) {
    const int fd = file.fd.get();
    failure = write_all(fd, bytes);
    mode_t mode = access.mode & 0777;
    struct stat made {};
    // Where the file's group cannot be given, its group bits would open it to another group.
    if (access.group && ::fstat(fd, &made) == 0 && made.st_gid != *access.group &&
        ::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(*access.group)) != 0)
      mode &= ~static_cast<mode_t>(070);
    if (failure == 0 && ::fchmod(fd, mode) != 0) failure = errno;
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    // link() never replaces an existing name; the temporary name then goes.
    if (failure == 0 && ::link(temp.c_str(), path.c_str()) != 0) failure = errno;
    ::unlink(temp.c_str());
    file.fd.close();
    if (failure == 0) sync_directory(dir);
  }
  if (failure == 0) return NewFile::Written;
  return failure == EEXIST ? NewFile::Exists : NewFile::Failed;
}

void remove_new_file(const std::string& path) {
  ::unlink(path.c_str());
}

std::string start_directory() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) != nullptr ? buf : "";
}

std::string home_directory() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

bool dos_match(std::string_view mask, std::string_view name) {
  if (mask == "*.*" || mask == "*") return true;
  return glob(mask, name);
}

int dos_error_from_errno(int e, bool directory_missing) {
  switch (e) {
    case ENOENT:
      return directory_missing ? err::kPathNotFound : err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return err::kPermissionDenied;
    case EINVAL:
    case ENAMETOOLONG:
    case EISDIR:
    case ELOOP:
      return err::kBadFileName;
    case ENOMEM:
      return err::kOutOfMemory;
    case EWOULDBLOCK:
      return err::kFileBusy;
    default:
      return err::kDeviceIo;
  }
}

std::string DosFiles::read_file(std::string_view dos_path) {
  FileRead read = try_read_file(dos_path);
  if (const Fault* fault = std::get_if<Fault>(&read)) throw_fault(fault->number);
  return std::get<std::string>(std::move(read));
}

std::optional<std::string> DosFiles::read_file_if_present(std::string_view dos_path) {
  FileRead read = try_read_file(dos_path);
  if (std::string* bytes = std::get_if<std::string>(&read)) return std::move(*bytes);
  const int number = std::get<Fault>(read).number;
  if (number == err::kFileNotFound || number == err::kPathNotFound) return std::nullopt;
  throw_fault(number);
}

void DosFiles::change_directory_or_throw(std::string_view dos_path) {
  if (const std::optional<Fault> refused = try_change_directory(dos_path))
    throw_fault(refused->number);
}

std::string DosFiles::posix_path(std::string_view dos_path) const {
  std::optional<std::string> path = find_posix_path(dos_path);
  if (!path) throw_fault(err::kDiskNotReady);  // the only drive is C:
  return std::move(*path);
}

PosixDosFiles::PosixDosFiles() {
  const std::string start = start_directory();
  cwd_ = start.empty() ? "/" : normalise(start);
}

std::optional<std::string> PosixDosFiles::find_posix_path(std::string_view dos_path) const {
  std::string p = cp437::to_utf8(dos_path);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.size() >= 2 && p[1] == ':') {
    const char d = p[0];
    if (d != 'c' && d != 'C') return std::nullopt;
    p.erase(0, 2);
  }
  if (p.empty() || p[0] != '/') p = cwd_ + "/" + p;
  p = normalise(p);
  // DOS names "readme." and "readme" alike; the dialog builds the first form for a file without
  // extension.
  if (p.size() > 1 && p.back() == '.' && base_of(p) != "." && base_of(p) != ".." &&
      ::access(p.c_str(), F_OK) != 0)
    p.pop_back();
  return p;
}

std::string PosixDosFiles::current_directory() const {
  std::string d = cp437::from_utf8(cwd_);
  std::replace(d.begin(), d.end(), '/', '\\');
  return d.size() > 1 ? d.substr(1) : std::string();
}

std::optional<Fault> PosixDosFiles::try_change_directory(std::string_view dos_path) {
  const std::optional<std::string> p = find_posix_path(dos_path);
  if (!p) return Fault{err::kDiskNotReady};
  struct stat st {};
  if (::stat(p->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fault{err::kPathNotFound};
  if (::access(p->c_str(), X_OK) != 0) return Fault{err::kPermissionDenied};
  cwd_ = *p;
  return std::nullopt;
}

FileRead PosixDosFiles::try_read_file(std::string_view dos_path) {
  if (dos_path.empty()) return Fault{err::kBadFileName};
  const std::optional<std::string> posix = find_posix_path(dos_path);
  if (!posix) return Fault{err::kDiskNotReady};
  const std::string path = on_disk(*posix);
  struct stat st {};
  OpenedFile file =
      open_regular_file(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0, st);
  // A directory, FIFO or device is no sheet.
  if (file.error == kNotRegularFile) return Fault{err::kBadFileName};
  if (!file.fd.is_open()) return fault_of_errno(file.error, path);
  if (static_cast<std::size_t>(st.st_size) > kMaxFileBytes) return Fault{err::kOutOfMemory};
  // A write in place of the program holds the file until it is whole.
  if (lock_file(file.fd.get(), FileLock::Shared, lock_wait_ms_) != 0) return Fault{err::kFileBusy};
  std::string bytes;
  if (const int failed =
          read_whole(file.fd.get(), static_cast<std::size_t>(st.st_size), kMaxFileBytes, bytes);
      failed != 0)
    return Fault{dos_error_from_errno(failed, false)};
  return bytes;
}

std::optional<FileStamp> PosixDosFiles::stamp(std::string_view dos_path) const {
  const std::optional<std::string> posix =
      dos_path.empty() ? std::nullopt : find_posix_path(dos_path);
  struct stat st {};
  if (!posix || ::stat(on_disk(*posix).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<std::string> PosixDosFiles::interrupted_write_backup(std::string_view dos_path) {
  const std::optional<std::string> posix =
      dos_path.empty() ? std::nullopt : find_posix_path(dos_path);
  char real[PATH_MAX];
  if (!posix || ::realpath(on_disk(*posix).c_str(), real) == nullptr) return std::nullopt;
  const std::string path = real;
  struct stat st {};
  OpenedFile file =
      open_regular_file(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0, st);
  // While a write in place runs, its copy is no leftover: its lock tells.
  if (!file.fd.is_open() || lock_file(file.fd.get(), FileLock::Shared, lock_wait_ms_) != 0)
    return std::nullopt;
  for (const BackupPlace& place : backup_places(path, st)) {
    const std::string backup = join(place.dir, place.name);
    struct stat kept {};
    OpenedFile copy =
        open_regular_file(backup.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0, kept);
    std::string old;
    if (!copy.fd.is_open() ||
        read_whole(copy.fd.get(), static_cast<std::size_t>(kept.st_size), kMaxFileBytes, old) != 0)
      continue;
    std::string now;
    // Killed before it wrote: the file is what the copy holds, and the copy can go.
    if (old.size() == static_cast<std::size_t>(st.st_size) &&
        read_whole(file.fd.get(), old.size(), kMaxFileBytes, now) == 0 && now == old) {
      ::unlink(backup.c_str());
      continue;
    }
    return old;
  }
  return std::nullopt;
}

void PosixDosFiles::remove_stale_temporaries() {
  remove_stale_temporaries_in(cwd_);
}

void PosixDosFiles::write_file(std::string_view dos_path, std::string_view bytes) {
  if (dos_path.empty()) throw_fault(err::kBadFileName);
  // One limit both ways: what is saved loads again, and the old file stays.
  if (bytes.size() > kMaxFileBytes) throw_fault(err::kOutOfMemory);
  const std::string named = on_disk(posix_path(dos_path));
  if (has_wildcards(base_of(named)) || base_of(named).empty()) throw_fault(err::kBadFileName);
  // A symbolic link stays what it is: the file it names is written, or made.
  bool through_link = false;
  const std::optional<std::string> target = save_target(named, through_link);
  if (!target) throw_fault(err::kLinkTargetUnwritable);
  const std::string& path = *target;
  const std::string dir = parent_of(path);
  const std::string base = base_of(path);
  if (base.empty() || base == "." || base == "..") throw_fault(err::kBadFileName);
  if (!is_directory(dir)) throw_save_failure(ENOENT, path, through_link);
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  // A FIFO would block, a device be written to, a directory be lost: only regular files are
  // replaced, as only regular files are loaded.
  if (exists && !S_ISREG(old.st_mode)) throw_fault(err::kBadFileName);
  if (exists && ::access(path.c_str(), W_OK) != 0) throw_save_failure(EACCES, path, through_link);
  remove_stale_temporaries_in(dir);

  int failure = 0;
  bool in_place = exists && old.st_nlink > 1;  // a new file would split the links
  if (!in_place) {
    const HeldSignals held;
    std::string temp;
    OpenedFile file = create_temporary(dir, base, temp);
    if (!file.fd.is_open()) {
      failure = file.error;
      // A writable file in a directory that is not: the file is written where it is.
      in_place = exists && (failure == EACCES || failure == EPERM || failure == EROFS);
    } else {
      const int fd = file.fd.get();
      failure = write_all(fd, bytes);
      // The new file keeps what the old one was: mode, owner and group. Where the owner cannot
      // be kept (another user's file), the old file is written in place instead.
      if (failure == 0 && exists && ::fchmod(fd, old.st_mode & 07777) != 0) failure = errno;
      struct stat made {};
      if (failure == 0 && exists && ::fstat(fd, &made) == 0 &&
          (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
          ::fchown(fd, old.st_uid, old.st_gid) != 0)
        in_place = true;
      if (failure == 0 && ::fsync(fd) != 0) failure = errno;
      // Renamed while its lock is held, so that no tidying save takes it for a leftover.
      if (failure == 0 && !in_place && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
      if (failure != 0 || in_place) ::unlink(temp.c_str());
      file.fd.close();  // after the sync: nothing is left to fail
    }
  }
  if (in_place) failure = write_in_place(path, bytes, kMaxFileBytes, lock_wait_ms_);
  if (failure != 0) throw_save_failure(failure, path, through_link);
  if (!in_place) {
    sync_directory(dir);
    // A copy that a killed write in place kept of the file just replaced is of no more use.
    if (exists) drop_backups(path, old);
  }
}

int PosixDosFiles::delete_files(std::string_view dos_path) {
  if (dos_path.empty()) throw_fault(err::kBadFileName);
  const std::string path = posix_path(dos_path);
  const std::string name = base_of(path);
  if (!has_wildcards(name)) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) throw_errno(errno, path);
    if (S_ISDIR(st.st_mode)) throw_fault(err::kPermissionDenied);
    if (::unlink(path.c_str()) != 0) throw_errno(errno, path);
    return 1;
  }
  const std::string dir = parent_of(path);
  const UniqueDir d = open_directory(dir);
  if (!d) throw_fault(err::kPathNotFound);
  std::vector<std::string> victims;
  const std::string mask = cp437::from_utf8(name);
  while (dirent* e = ::readdir(d.get())) {
    const std::string entry = e->d_name;
    // A wildcard never takes a hidden file: the dialogs do not show them, and in a home
    // directory they are the user's settings.
    if (entry[0] == '.') continue;
    const std::string full = join(dir, entry);
    struct stat st {};
    // What the dialogs list: regular files, never a link, a FIFO, a device or a directory.
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (dos_match(mask, cp437::from_utf8(entry))) victims.push_back(full);
  }
  if (victims.empty()) throw_fault(err::kFileNotFound);
  for (const auto& v : victims)
    if (::unlink(v.c_str()) != 0) throw_errno(errno, v);
  return static_cast<int>(victims.size());
}

std::vector<DirEntry> PosixDosFiles::list(std::string_view mask, int search_attr) {
  std::vector<DirEntry> out;
  const UniqueDir d = open_directory(cwd_);
  if (!d) return out;  // a search the system refuses yields no entries
  while (dirent* e = ::readdir(d.get())) {
    const std::string real = e->d_name;
    if (real == ".") continue;
    if (real == ".." && cwd_ == "/") continue;  // the root has no parent entry
    const std::string full = cwd_ + (cwd_ == "/" ? "" : "/") + real;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) continue;
    std::uint8_t attr = S_ISDIR(st.st_mode) ? dos_attr::kDirectory : dos_attr::kArchive;
    if (real[0] == '.' && real != "..") attr |= dos_attr::kHidden;
    if (::access(full.c_str(), W_OK) != 0 && !S_ISDIR(st.st_mode)) attr |= dos_attr::kReadOnly;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;  // devices, FIFOs, sockets
    if ((attr & dos_attr::kDirectory) && !(search_attr & dos_attr::kDirectory)) continue;
    if ((attr & dos_attr::kHidden) && !(search_attr & dos_attr::kHidden)) continue;
    DirEntry entry{cp437::from_utf8(real), real, attr};
    if (!dos_match(mask, entry.name) && real != "..") continue;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace weza::platform
