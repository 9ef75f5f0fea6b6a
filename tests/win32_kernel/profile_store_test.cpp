// A profile file in a folder the user may not write lives in the per-user store, as a program
// installed under /usr/bin needs; writable folders behave as they always did. Folder
// permissions do not bind root, so each case runs in a child process as the user nobody.
#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <winbase.h>

#include "file_helpers.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// Runs body in a child process, as nobody when we are root; the child's failures are
// reported there and fail the test here.
void InChildWithoutRoot(const std::string& dir, const std::function<void()>& body) {
  bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
  }
  fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (root && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                 setresuid(kNobody, kNobody, kNobody) != 0))
      _exit(3);
    body();
    fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
}

std::string Read(const std::string& file, const char* section, const char* key) {
  char buf[64];
  GetPrivateProfileStringA(section, key, "", buf, sizeof buf, file.c_str());
  return buf;
}

enum class DataHome { kXdg, kXdgReadOnly, kHome };
enum class Lands { kBeside, kInTheStore, kNowhere };

struct Case {
  const char* what;
  bool folder_writable;
  DataHome data_home;
  bool original; // the file exists beside the program before the first write
  bool relative; // the file is named relative to the current folder (the program's)
  Lands lands;
};

const Case kCases[] = {
    {"writable folder: the file beside the program", true, DataHome::kXdg, true, false,
     Lands::kBeside},
    {"read-only folder: the store, starting from the original", false, DataHome::kXdg, true,
     false, Lands::kInTheStore},
    {"read-only folder, a relative name: the store by the absolute path", false, DataHome::kXdg,
     true, true, Lands::kInTheStore},
    {"read-only folder, no XDG_DATA_HOME: the store in ~/.local/share", false, DataHome::kHome,
     false, false, Lands::kInTheStore},
    {"read-only folder, store not writable: the write fails, nothing changes", false,
     DataHome::kXdgReadOnly, true, false, Lands::kNowhere},
};

const std::string kOriginal = "[SoundOn]\r\nSoundOn=0\r\n[Kept]\r\nx=1\r\n";

TEST(ProfileStore, WhereAWriteLandsAndWhereItIsReadBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    InChildWithoutRoot(dir.path(), [&] {
      std::string program = dir / "program", ini = program + "/anketa.ini";
      fs::create_directories(program);
      fs::create_directories(dir / "data");
      if (c.original) WriteFile(ini, kOriginal);
      if (!c.folder_writable) chmod(program.c_str(), 0555);
      if (c.data_home == DataHome::kXdgReadOnly) chmod((dir / "data").c_str(), 0555);
      if (c.data_home == DataHome::kHome) {
        unsetenv("XDG_DATA_HOME");
        setenv("HOME", (dir / "home").c_str(), 1);
      } else {
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
      }
      std::string store_root = c.data_home == DataHome::kHome ? dir / "home/.local/share"
                                                              : dir / "data";
      std::string stored = store_root + "/anketa/VirtualStore" + ini;
      ASSERT_EQ(chdir(program.c_str()), 0);
      std::string name = c.relative ? "anketa.ini" : ini;

      BOOL first = WritePrivateProfileStringA("SoundOn", "SoundOn", "1", name.c_str());
      BOOL second = WritePrivateProfileStringA("SoundOn", "Second", "2", name.c_str());
      std::string before = c.original ? kOriginal : "";
      std::string with_both = c.original ? "[SoundOn]\r\nSoundOn=1\r\nSecond=2\r\n[Kept]\r\nx=1\r\n"
                                         : "[SoundOn]\r\nSoundOn=1\r\nSecond=2\r\n";
      switch (c.lands) {
      case Lands::kBeside:
        EXPECT_TRUE(first && second);
        EXPECT_EQ(ReadFile(ini), with_both);
        EXPECT_FALSE(fs::exists(store_root + "/anketa"));
        break;
      case Lands::kInTheStore:
        EXPECT_TRUE(first && second);
        EXPECT_EQ(ReadFile(stored), with_both);
        EXPECT_EQ(fs::exists(ini) ? ReadFile(ini) : "", before) << "the original is untouched";
        EXPECT_EQ(fs::status(store_root + "/anketa").permissions(), fs::perms::owner_all)
            << "the store is the user's alone";
        break;
      case Lands::kNowhere:
        EXPECT_FALSE(first || second);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
        EXPECT_EQ(ReadFile(ini), before);
        EXPECT_FALSE(fs::exists(store_root + "/anketa"));
        break;
      }
      std::string expected = c.lands == Lands::kNowhere ? "0" : "1";
      EXPECT_EQ(Read(name, "SoundOn", "SoundOn"), expected) << "read back where it was written";
      EXPECT_EQ(Read(name, "Kept", "x"), c.original ? "1" : "");
    });
  }
}

// Reads look in the store first and fall back to the original while the store has no copy.
TEST(ProfileStore, AStoreCopyHidesTheOriginal) {
  TempDir dir;
  InChildWithoutRoot(dir.path(), [&] {
    std::string program = dir / "program", ini = program + "/anketa.ini";
    fs::create_directories(program);
    WriteFile(ini, kOriginal);
    chmod(program.c_str(), 0555);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    EXPECT_EQ(Read(ini, "SoundOn", "SoundOn"), "0");
    fs::create_directories(dir / "data/anketa/VirtualStore" + program);
    WriteFile(dir / "data/anketa/VirtualStore" + ini, "[SoundOn]\nSoundOn=5\n");
    EXPECT_EQ(Read(ini, "SoundOn", "SoundOn"), "5");
    EXPECT_EQ(Read(ini, "Kept", "x"), "") << "the store copy is the whole file";
  });
}

} // namespace
