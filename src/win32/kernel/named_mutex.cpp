#include "win32/kernel/named_mutex.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <winbase.h>

#include "win32/kernel/handle_table.h"

namespace win32 {
namespace {

constexpr size_t kMaxFileName = 200;

DWORD ErrnoToError(int err) {
  switch (err) {
  case ENOENT:
    return ERROR_PATH_NOT_FOUND;
  case ENAMETOOLONG:
    return ERROR_FILENAME_EXCED_RANGE;
  case ENOMEM:
    return ERROR_NOT_ENOUGH_MEMORY;
  default:
    return ERROR_ACCESS_DENIED;
  }
}

// Descriptor that closes itself.
class Fd {
public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

private:
  int fd_;
};

bool IsPrivateDirectory(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 077) == 0;
}

// Opens path as a directory of ours, creating it when missing; never follows a link.
int OpenPrivateDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  if (!IsPrivateDirectory(fd)) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

bool IsUsableRuntimeDir(const char* dir) {
  if (!dir || dir[0] != '/') return false;
  struct stat st {};
  return stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// Locks fd exclusively, retrying briefly: the holder only keeps it for a few calls,
// and a wedged holder must not hang us.
bool LockGate(int fd) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One open lock file per name in this process; every handle to the name shares it.
// Each process that has the name open holds a shared flock on it, so the name exists
// exactly while some process keeps a handle, and the kernel drops it at process exit.
class NameLock {
public:
  explicit NameLock(Fd fd) : fd_(std::move(fd)) {}

private:
  Fd fd_;
};

class MutexObject : public KernelObject {
public:
  explicit MutexObject(std::shared_ptr<NameLock> lock) : lock_(std::move(lock)) {}

private:
  std::shared_ptr<NameLock> lock_;
};

std::mutex g_names_mutex;
std::map<std::string, std::weak_ptr<NameLock>> g_names;

struct OpenResult {
  std::shared_ptr<NameLock> lock;
  DWORD error = ERROR_SUCCESS; // ERROR_ALREADY_EXISTS when another process holds the name
};

OpenResult OpenNameLock(const Fd& dir, const std::string& file_name) {
  OpenResult result;
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  Fd gate(openat(dir.get(), ".gate", flags, 0600));
  Fd file(openat(dir.get(), file_name.c_str(), flags, 0600));
  if (gate.get() < 0 || file.get() < 0) {
    result.error = ErrnoToError(errno);
    return result;
  }
  // Test-and-take must not interleave with another process doing the same, because
  // the exclusive probe is given up before the shared lock is taken.
  if (!LockGate(gate.get())) {
    result.error = ERROR_ACCESS_DENIED;
    return result;
  }
  bool first = flock(file.get(), LOCK_EX | LOCK_NB) == 0;
  if (flock(file.get(), LOCK_SH | LOCK_NB) != 0) {
    result.error = ErrnoToError(errno);
    return result; // the gate's descriptor closes and frees it
  }
  result.lock = std::make_shared<NameLock>(std::move(file));
  result.error = first ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
  return result;
}

} // namespace

std::string MutexFileName(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "m-";
  for (unsigned char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int OpenMutexDirectory(DWORD* error) {
  std::string path;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (IsUsableRuntimeDir(runtime)) {
    path = std::string(runtime) + "/anketa";
  } else {
    const char* tmp = getenv("TMPDIR");
    std::string base = (tmp && tmp[0] == '/') ? tmp : "/tmp";
    path = base + "/anketa-" + std::to_string(geteuid());
  }
  int fd = OpenPrivateDirectory(path);
  if (fd < 0) *error = ErrnoToError(errno);
  return fd;
}

} // namespace win32

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner,
                           LPCSTR lpName) {
  using namespace win32;
  // Ownership is not tracked: nothing here waits on a mutex, only its name matters.
  if (!lpName || !*lpName) {
    HANDLE h = AddHandle(std::make_shared<MutexObject>(nullptr));
    SetLastError(h ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY);
    return h;
  }
  std::string file_name = MutexFileName(lpName);
  if (file_name.size() > kMaxFileName) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return nullptr;
  }
  DWORD error = ERROR_SUCCESS;
  Fd dir(OpenMutexDirectory(&error));
  struct stat st {};
  if (dir.get() < 0 || fstat(dir.get(), &st) != 0) {
    SetLastError(dir.get() < 0 ? error : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // The table is keyed by the directory too, so a changed runtime folder is a new name space.
  std::string key = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "/" + file_name;
  std::lock_guard<std::mutex> guard(g_names_mutex);
  error = ERROR_ALREADY_EXISTS;
  std::shared_ptr<NameLock> lock = g_names[key].lock();
  if (!lock) {
    OpenResult opened = OpenNameLock(dir, file_name);
    if (!opened.lock) {
      g_names.erase(key);
      SetLastError(opened.error);
      return nullptr;
    }
    lock = opened.lock;
    error = opened.error;
    g_names[key] = lock;
  }
  HANDLE h = AddHandle(std::make_shared<MutexObject>(lock));
  if (!h) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SetLastError(error);
  return h;
}
