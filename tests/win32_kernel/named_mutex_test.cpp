/*
 * Checks the named mutex behind CreateMutexA. A name gives ERROR_ALREADY_EXISTS while any handle
 * in this process, or any live process, holds it, and it is free again once all handles close or
 * the holder exits. win32::MutexFileName turns names into lock file names that must stay inside
 * the lock folder and keep names apart. The folder comes from XDG_RUNTIME_DIR, set for each test,
 * or else from a private per-user folder under TMPDIR, which is refused when it is linked, open to
 * others or owned by someone else. Child processes, kept in step through pipes, hold names and
 * race for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <winbase.h>

#include "temp_dir.h"
#include "win32/kernel/named_mutex.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own runtime folder through XDG_RUNTIME_DIR, so lock names never meet across
// tests. env_ comes after runtime_, so the path exists when it is read, and the variable is
// restored before the folder goes.
class NamedMutex : public ::testing::Test {
protected:
  TempDir runtime_;
  ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
};

TEST_F(NamedMutex, SecondCreateInSameProcessSeesExistingNameUntilAllHandlesClose) {
  HANDLE first = CreateMutexA(nullptr, TRUE, "Kolvarinstedal");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), 0u);

  HANDLE second = CreateMutexA(nullptr, TRUE, "Kolvarinstedal");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  // Each create returns its own handle, even when the name already exists.
  EXPECT_NE(first, second);

  HANDLE other = CreateMutexA(nullptr, TRUE, "kolvarinstedal"); // names keep their case
  EXPECT_EQ(GetLastError(), 0u);

  EXPECT_TRUE(CloseHandle(first));
  HANDLE third = CreateMutexA(nullptr, TRUE, "Kolvarinstedal"); // second still holds it
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  for (HANDLE h : {second, third, other})
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(NamedMutex, ClosedNameIsFreeAgain) {
  HANDLE h = CreateMutexA(nullptr, FALSE, "reusable");
  EXPECT_EQ(GetLastError(), 0u);
  ASSERT_TRUE(CloseHandle(h));
  h = CreateMutexA(nullptr, FALSE, "reusable");
  EXPECT_EQ(GetLastError(), 0u);
  CloseHandle(h);
}

// Runs CreateMutexA in a child process, reports its error code, and holds the name
// until told to exit.
class HoldingChild {
public:
  // up carries the child's error code to the parent. down stays open while the parent wants the
  // name held, and its end-of-file tells the child to leave.
  explicit HoldingChild(const char* name) {
    int up[2], down[2];
    EXPECT_EQ(pipe(up), 0);
    EXPECT_EQ(pipe(down), 0);
    pid_ = fork();
    // The child closes the pipe ends it does not use, and _exit skips the gtest and static
    // destructors copied from the parent.
    if (pid_ == 0) {
      close(up[0]);
      close(down[1]);
      CreateMutexA(nullptr, TRUE, name);
      DWORD code = GetLastError();
      // Exit status 2 marks a report that could not be sent.
      if (write(up[1], &code, sizeof code) != sizeof code) _exit(2);
      char c;
      (void)!read(down[0], &c, 1);
      _exit(0);
    }
    close(up[1]);
    close(down[0]);
    report_ = up[0];
    release_ = down[1];
  }
  // Exit may run twice: it resets pid_, so the destructor does nothing after an explicit Exit.
  ~HoldingChild() { Exit(); }

  // Blocks until the child reports. A short read fails the expectation and returns 0xDEAD.
  DWORD Code() {
    DWORD code = 0xDEAD;
    EXPECT_EQ(read(report_, &code, sizeof code), ssize_t(sizeof code));
    return code;
  }
  void Exit() {
    if (pid_ <= 0) return;
    // Closing release_ gives the child's blocked read end-of-file, so the child exits and waitpid
    // returns.
    close(release_);
    close(report_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

private:
  pid_t pid_ = -1;
  int report_ = -1, release_ = -1;
};

TEST_F(NamedMutex, AnotherProcessHoldsTheNameUntilItExits) {
  HoldingChild child("Kolvarinstedal");
  ASSERT_EQ(child.Code(), 0u);

  HANDLE h = CreateMutexA(nullptr, TRUE, "Kolvarinstedal");
  EXPECT_NE(h, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  CloseHandle(h);

  child.Exit(); // the kernel drops the child's lock
  h = CreateMutexA(nullptr, TRUE, "Kolvarinstedal");
  EXPECT_EQ(GetLastError(), 0u);
  CloseHandle(h);
}

// Copies started together: exactly one of them becomes the first.
TEST_F(NamedMutex, RacingProcessesGetExactlyOneCreator) {
  const int kCopies = 6;
  // Several rounds run, since a single round can miss a racing order.
  for (int round = 0; round < 5; ++round) {
    int go[2], report[2], release[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(release), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kCopies; ++i) {
      pid_t pid = fork();
      if (pid == 0) {
        // Each child drops its inherited write ends of go and release; otherwise its own copies
        // would keep those pipes open and its reads would never see end-of-file.
        close(go[1]);
        close(release[1]);
        char c;
        (void)!read(go[0], &c, 1); // returns when the parent closes its end
        CreateMutexA(nullptr, TRUE, "race");
        DWORD code = GetLastError();
        (void)!write(report[1], &code, sizeof code);
        (void)!read(release[0], &c, 1); // hold the name until every copy has looked
        _exit(0);
      }
      children.push_back(pid);
    }
    close(go[0]);
    // With the parent's write end closed, reading reports ends early if the children die, instead
    // of blocking.
    close(report[1]);
    close(release[0]);
    close(go[1]); // start them all
    int created = 0, existed = 0;
    DWORD code;
    // Reading stops after kCopies codes or at the first short read. Codes other than 0 and
    // ERROR_ALREADY_EXISTS count toward neither total, so they fail the checks.
    for (int i = 0; i < kCopies && read(report[0], &code, sizeof code) == ssize_t(sizeof code);
         ++i) {
      if (code == 0) ++created;
      if (code == ERROR_ALREADY_EXISTS) ++existed;
    }
    // The release comes only after every code is read, so each copy held the name while the others
    // looked.
    close(release[1]);
    close(report[0]);
    for (pid_t pid : children)
      waitpid(pid, nullptr, 0);
    EXPECT_EQ(created, 1) << "round " << round;
    EXPECT_EQ(existed, kCopies - 1) << "round " << round;
  }
}

TEST(MutexFileName, NeverLeavesTheDirectoryAndKeepsNamesApart) {
  // Names that a plain mapping would turn into paths or into each other: traversal, separators,
  // the empty name, and a dot beside its percent-escaped form.
  const char* names[] = {"..", ".", "../../etc/passwd", "a/b", "Global\\x", "a.b", "a%2Eb", ""};
  std::set<std::string> seen;
  for (const char* name : names) {
    std::string file = win32::MutexFileName(name);
    SCOPED_TRACE(name);
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_NE(file, ".");
    EXPECT_NE(file, "..");
    EXPECT_TRUE(seen.insert(file).second) << "two names share " << file;
  }
}

TEST_F(NamedMutex, TraversalNameMakesNoFileOutsideTheLockDirectory) {
  HANDLE h = CreateMutexA(nullptr, TRUE, "../escaped");
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(fs::exists(runtime_ / "escaped"));
  EXPECT_FALSE(fs::exists(fs::path(runtime_.path()).parent_path() / "escaped"));
  CloseHandle(h);
}

class MutexFallbackDirectory : public ::testing::Test {
protected:
  TempDir tmp_;
  // A null value unsets XDG_RUNTIME_DIR, which moves the lock folder under TMPDIR, named with the
  // effective uid.
  ScopedEnv no_runtime_{"XDG_RUNTIME_DIR", nullptr};
  ScopedEnv tmpdir_{"TMPDIR", tmp_.path().c_str()};
  std::string own_dir_ = tmp_ / ("anketa-" + std::to_string(geteuid()));
};

TEST_F(MutexFallbackDirectory, CreatesPrivateDirectoryInTemporaryFolder) {
  HANDLE h = CreateMutexA(nullptr, TRUE, "fallback");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  struct stat st {};
  ASSERT_EQ(lstat(own_dir_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // Only the owner may enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  CloseHandle(h);
}

TEST_F(MutexFallbackDirectory, RefusesLinkedOrSharedOrForeignDirectory) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& dir, const std::string& elsewhere);
  };
  const Case cases[] = {
      {"symlink",
       [](const std::string& d, const std::string& e) {
         fs::create_directory(e);
         chmod(e.c_str(), 0700);
         fs::create_directory_symlink(e, d);
       }},
      {"open to others",
       [](const std::string& d, const std::string&) {
         fs::create_directory(d);
         chmod(d.c_str(), 0777);
       }},
      {"someone else's",
       [](const std::string& d, const std::string&) {
         fs::create_directory(d);
         chmod(d.c_str(), 0700);
         // The stranger is uid 65534 unless we already run as it. chown works only for root; when
         // it fails the folder is removed and the check below skips the case.
         uid_t stranger = geteuid() == 65534 ? 65533 : 65534;
         if (chown(d.c_str(), stranger, stranger) != 0) fs::remove(d);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string elsewhere = tmp_ / "elsewhere";
    c.prepare(own_dir_, elsewhere);
    if (!fs::exists(fs::symlink_status(own_dir_))) continue; // cannot chown without root
    // Cleared first, so a nonzero code proves the refused call set it.
    SetLastError(0);
    HANDLE h = CreateMutexA(nullptr, TRUE, "refused");
    EXPECT_EQ(h, nullptr);
    EXPECT_NE(GetLastError(), 0u);
    // In the symlink case, nothing may be created through the link before the refusal.
    EXPECT_FALSE(fs::exists(elsewhere + "/m-refused"));
    // Each case starts with no folder. remove_all on the symlink removes only the link, so
    // elsewhere is removed on its own.
    fs::remove_all(own_dir_);
    fs::remove_all(elsewhere);
  }
}

TEST(Handles, ClosingAnUnknownOrClosedHandleFails) {
  // This test has no fixture, so it sets up its own runtime folder.
  TempDir runtime;
  ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().c_str());
  // A mutex with no name.
  HANDLE h = CreateMutexA(nullptr, FALSE, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(CloseHandle(h));
  SetLastError(0);
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseHandle(nullptr));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST(LastError, IsPerThread) {
  SetLastError(42);
  DWORD seen_in_thread = 1;
  // A new thread starts with last error 0, and its SetLastError stays in that thread.
  std::thread([&] {
    seen_in_thread = GetLastError();
    SetLastError(7);
  }).join();
  EXPECT_EQ(seen_in_thread, 0u);
  EXPECT_EQ(GetLastError(), 42u);
}

} // namespace
