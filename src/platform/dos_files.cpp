// DOS file services over POSIX.
#include "platform/dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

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

[[noreturn]] void raise_errno(int e, const std::string& path) {
  throw_fault(dos_error_from_errno(e, !is_directory(parent_of(path))));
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
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return path;
  std::string found;
  int count = 0;
  while (dirent* e = ::readdir(d)) {
    bool lossy = false;
    if (cp437::from_utf8(e->d_name, &lossy) == shown && lossy) {
      found = e->d_name;
      ++count;
    }
  }
  ::closedir(d);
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

// Leftovers of saves of this name that a killed process could not remove.
void remove_stale_temporaries(const std::string& dir, const std::string& base) {
  const std::string prefix = temp_prefix(base);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    const long pid = temp_owner(e->d_name, prefix);
    if (pid == 0) continue;
    // Our own pid cannot be a save under way (there is one at a time): it is a dead
    // process's whose pid came back.
    if (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
      stale.push_back(join(dir, e->d_name));
  }
  ::closedir(d);
  for (const auto& f : stale) ::unlink(f.c_str());
}

// Creates the temporary file of a save beside the target with mode 0666 less the umask; returns
// the descriptor or -1 with errno set.
int create_temporary(const std::string& dir, const std::string& base, std::string& temp) {
  const std::string stem = save_temporary_stem(base, ::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = join(dir, stem + random_letters());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int sync_and_close(int fd, int failure) {
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  return failure;
}

void sync_directory(const std::string& dir) {
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);  // the rename itself survives a crash
    ::close(dfd);
  }
}

int write_at_start(int fd, std::string_view bytes) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
  if (const int failure = write_all(fd, bytes); failure != 0) return failure;
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// The careful write in place, for a file that cannot be replaced by a new one (its directory is
// not writable, it has further hard links, or its owner could not be kept): the old content is
// read first and kept until the new content is synced; a failed write puts it back.
int write_in_place(const std::string& path, std::string_view bytes, std::size_t max_bytes) {
  struct stat st {};
  const int fd = open_regular_file(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0, st);
  if (fd == kNotRegularFile) return EISDIR;  // no longer a regular file: a bad name
  if (fd < 0) return errno;
  if (static_cast<std::size_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return ENOMEM;  // the old content could not be kept
  }
  std::string old(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < old.size()) {
    const ssize_t n = ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got != old.size()) {
    const int e = errno != 0 ? errno : EIO;
    ::close(fd);
    return e;
  }
  int failure = write_at_start(fd, bytes);
  if (failure != 0) write_at_start(fd, old);
  if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  return failure;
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

int create_new_file(const std::string& path, std::string_view bytes) {
  const std::string dir = parent_of(path);
  const std::string base = base_of(path);
  std::string temp;
  const HeldSignals held;
  const int fd = create_temporary(dir, base, temp);
  if (fd < 0) return errno;
  int failure = sync_and_close(fd, write_all(fd, bytes));
  // link() never replaces an existing name; the temporary name then goes.
  if (failure == 0 && ::link(temp.c_str(), path.c_str()) != 0) failure = errno;
  ::unlink(temp.c_str());
  if (failure == 0) sync_directory(dir);
  return failure;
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
    default:
      return err::kDeviceIo;
  }
}

PosixDosFiles::PosixDosFiles() {
  char buf[PATH_MAX];
  cwd_ = ::getcwd(buf, sizeof buf) ? normalise(buf) : "/";
}

std::string PosixDosFiles::posix_path(std::string_view dos_path) const {
  std::string p = cp437::to_utf8(dos_path);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.size() >= 2 && p[1] == ':') {
    const char d = p[0];
    if (d != 'c' && d != 'C') throw_fault(err::kDiskNotReady);  // the only drive is C:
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

bool PosixDosFiles::change_directory(std::string_view dos_path) {
  std::string p;
  try {
    p = posix_path(dos_path);
  } catch (const Fault&) {
    return false;
  }
  if (!is_directory(p) || ::access(p.c_str(), X_OK) != 0) return false;
  cwd_ = p;
  return true;
}

void PosixDosFiles::change_directory_or_raise(std::string_view dos_path) {
  const std::string p = posix_path(dos_path);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) throw_fault(err::kPathNotFound);
  if (!S_ISDIR(st.st_mode)) throw_fault(err::kPathNotFound);
  if (::access(p.c_str(), X_OK) != 0) throw_fault(err::kPermissionDenied);
  cwd_ = p;
}

std::string PosixDosFiles::read_file(std::string_view dos_path) {
  if (dos_path.empty()) throw_fault(err::kBadFileName);
  const std::string path = on_disk(posix_path(dos_path));
  struct stat st {};
  const int fd =
      open_regular_file(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0, st);
  if (fd == kNotRegularFile)
    throw_fault(err::kBadFileName);  // a directory, FIFO or device is no sheet
  if (fd < 0) raise_errno(errno, path);
  if (static_cast<std::size_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    throw_fault(err::kOutOfMemory);
  }
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() >= kMaxFileBytes) break;
      bytes.resize(std::min(kMaxFileBytes, bytes.size() + 4096));  // the file grew meanwhile
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      throw_fault(dos_error_from_errno(e, false));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

void PosixDosFiles::write_file(std::string_view dos_path, std::string_view bytes) {
  if (dos_path.empty()) throw_fault(err::kBadFileName);
  // One limit both ways: what is saved loads again, and the old file stays.
  if (bytes.size() > kMaxFileBytes) throw_fault(err::kOutOfMemory);
  std::string path = on_disk(posix_path(dos_path));
  if (has_wildcards(base_of(path)) || base_of(path).empty()) throw_fault(err::kBadFileName);
  // Write through a symbolic link to the file it names.
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real) != nullptr) path = real;
  const std::string dir = parent_of(path);
  const std::string base = base_of(path);
  if (!is_directory(dir)) throw_fault(err::kPathNotFound);
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  // A FIFO would block, a device be written to, a directory be lost: only regular files are
  // replaced, as only regular files are loaded.
  if (exists && !S_ISREG(old.st_mode)) throw_fault(err::kBadFileName);
  if (exists && ::access(path.c_str(), W_OK) != 0) throw_fault(err::kPermissionDenied);
  remove_stale_temporaries(dir, base);

  int failure = 0;
  bool in_place = exists && old.st_nlink > 1;  // a new file would split the links
  if (!in_place) {
    const HeldSignals held;
    std::string temp;
    const int fd = create_temporary(dir, base, temp);
    if (fd < 0) {
      failure = errno;
      // A writable file in a directory that is not: the file is written where it is.
      in_place = exists && (failure == EACCES || failure == EPERM || failure == EROFS);
    } else {
      failure = write_all(fd, bytes);
      // The new file keeps what the old one was: mode, owner and group. Where the owner cannot
      // be kept (another user's file), the old file is written in place instead.
      if (failure == 0 && exists && ::fchmod(fd, old.st_mode & 07777) != 0) failure = errno;
      struct stat made {};
      if (failure == 0 && exists && ::fstat(fd, &made) == 0 &&
          (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
          ::fchown(fd, old.st_uid, old.st_gid) != 0)
        in_place = true;
      failure = sync_and_close(fd, failure);
      if (failure == 0 && !in_place && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
      if (failure != 0 || in_place) ::unlink(temp.c_str());
    }
  }
  if (in_place) {
    const HeldSignals held;
    failure = write_in_place(path, bytes, kMaxFileBytes);
  }
  if (failure != 0) raise_errno(failure, path);
  if (!in_place) sync_directory(dir);
}

int PosixDosFiles::delete_files(std::string_view dos_path) {
  if (dos_path.empty()) throw_fault(err::kBadFileName);
  const std::string path = posix_path(dos_path);
  const std::string name = base_of(path);
  if (!has_wildcards(name)) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) raise_errno(errno, path);
    if (S_ISDIR(st.st_mode)) throw_fault(err::kPermissionDenied);
    if (::unlink(path.c_str()) != 0) raise_errno(errno, path);
    return 1;
  }
  const std::string dir = parent_of(path);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) throw_fault(err::kPathNotFound);
  std::vector<std::string> victims;
  const std::string mask = cp437::from_utf8(name);
  while (dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    // A wildcard never takes a hidden file: the dialogs do not show them, and in a home
    // directory they are the user's settings.
    if (entry[0] == '.') continue;
    const std::string full = join(dir, entry);
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;  // only files, only here
    if (dos_match(mask, cp437::from_utf8(entry))) victims.push_back(full);
  }
  ::closedir(d);
  if (victims.empty()) throw_fault(err::kFileNotFound);
  for (const auto& v : victims)
    if (::unlink(v.c_str()) != 0) raise_errno(errno, v);
  return static_cast<int>(victims.size());
}

std::vector<DirEntry> PosixDosFiles::list(std::string_view mask, int search_attr) {
  std::vector<DirEntry> out;
  DIR* d = ::opendir(cwd_.c_str());
  if (d == nullptr) return out;  // a search the system refuses yields no entries
  while (dirent* e = ::readdir(d)) {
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
  ::closedir(d);
  return out;
}

}  // namespace weza::platform
