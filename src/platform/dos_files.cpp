// DOS file services over POSIX.
#include "platform/dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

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

// While a save has its temporary file, the signals that end or stop the program wait: they are
// delivered the moment the file is renamed into place or removed, so that none is left behind
// (the terminal front's handlers then restore the screen and end the program as usual). A signal
// that the file size limit raises is taken here, so that the write fails as a full disk.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig :
         {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGXFSZ})
      sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~HeldSignals() {
    sigset_t pending;
    sigemptyset(&pending);
    if (::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1 &&
        sigismember(&old_, SIGXFSZ) == 0) {
      sigset_t xfsz;
      sigemptyset(&xfsz);
      sigaddset(&xfsz, SIGXFSZ);
      const timespec now{};
      ::sigtimedwait(&xfsz, nullptr, &now);
    }
    ::sigprocmask(SIG_SETMASK, &old_, nullptr);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t old_;
};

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
  raise(dos_error_from_errno(e, !is_directory(parent_of(path))));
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

}  // namespace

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
    if (d != 'c' && d != 'C') raise(err::kDiskNotReady);  // the only drive is C:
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
  if (::stat(p.c_str(), &st) != 0) raise(err::kPathNotFound);
  if (!S_ISDIR(st.st_mode)) raise(err::kPathNotFound);
  if (::access(p.c_str(), X_OK) != 0) raise(err::kPermissionDenied);
  cwd_ = p;
}

std::string PosixDosFiles::read_file(std::string_view dos_path) {
  if (dos_path.empty()) raise(err::kBadFileName);
  std::string path = posix_path(dos_path);
  // A listed name without a code page 437 form was shown with '?': open the one file it stands for.
  if (::access(path.c_str(), F_OK) != 0 && base_of(path).find('?') != std::string::npos) {
    const std::string dir = parent_of(path);
    const std::string mask = base_of(path);
    if (DIR* d = ::opendir(dir.c_str())) {
      std::string found;
      int count = 0;
      while (dirent* e = ::readdir(d)) {
        if (dos_match(mask, cp437::from_utf8(e->d_name)) && std::string_view(e->d_name) != "." &&
            std::string_view(e->d_name) != "..") {
          found = e->d_name;
          ++count;
        }
      }
      ::closedir(d);
      if (count == 1) path = dir + (dir == "/" ? "" : "/") + found;
    }
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) raise_errno(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    raise(err::kBadFileName);  // a directory, FIFO or device is no sheet file
  }
  if (static_cast<std::size_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    raise(err::kOutOfMemory);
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
      raise(dos_error_from_errno(e, false));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

void PosixDosFiles::write_file(std::string_view dos_path, std::string_view bytes) {
  if (dos_path.empty()) raise(err::kBadFileName);
  std::string path = posix_path(dos_path);
  if (has_wildcards(base_of(path)) || base_of(path).empty()) raise(err::kBadFileName);
  // Write through a symbolic link to the file it names.
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real) != nullptr) path = real;
  const std::string dir = parent_of(path);
  if (!is_directory(dir)) raise(err::kPathNotFound);
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) raise(err::kBadFileName);
  if (exists && ::access(path.c_str(), W_OK) != 0) raise(err::kPermissionDenied);

  std::string temp = dir + (dir == "/" ? "" : "/") + "." + base_of(path) + ".wezaXXXXXX";
  int failure = 0;
  {
    const HeldSignals held;
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) raise_errno(errno, path);
    failure = write_all(fd, bytes);
    if (failure == 0 && ::fchmod(fd, exists ? (old.st_mode & 07777) : 0644) != 0) failure = errno;
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
    if (failure == 0 && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) ::unlink(temp.c_str());
  }
  if (failure != 0) raise(dos_error_from_errno(failure, false));
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);  // the rename itself survives a crash
    ::close(dfd);
  }
}

int PosixDosFiles::delete_files(std::string_view dos_path) {
  if (dos_path.empty()) raise(err::kBadFileName);
  const std::string path = posix_path(dos_path);
  const std::string name = base_of(path);
  if (!has_wildcards(name)) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) raise_errno(errno, path);
    if (S_ISDIR(st.st_mode)) raise(err::kPermissionDenied);
    if (::unlink(path.c_str()) != 0) raise_errno(errno, path);
    return 1;
  }
  const std::string dir = parent_of(path);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) raise(err::kPathNotFound);
  std::vector<std::string> victims;
  const std::string mask = cp437::from_utf8(name);
  while (dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    const std::string full = dir + (dir == "/" ? "" : "/") + entry;
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;  // only files, only here
    if (dos_match(mask, cp437::from_utf8(entry))) victims.push_back(full);
  }
  ::closedir(d);
  if (victims.empty()) raise(err::kFileNotFound);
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
