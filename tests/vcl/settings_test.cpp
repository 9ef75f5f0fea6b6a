/*
 * Tests TIniFile on a file in a temporary folder and TRegistry on a registry hive file installed
 * for HKEY_LOCAL_MACHINE. TempDir makes a unique folder with mkdtemp and removes it, with its
 * contents, when it goes out of scope. The Registry fixture writes a REGEDIT4 text hive in SetUp,
 * hands it to win32::SetRegistryHive, and resets the hive with an empty path in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <winreg.h>

#include "vcl/exceptions.h"
#include "vcl/inifiles.h"
#include "vcl/registry.h"
#include "win32/kernel/registry_hive.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
  TempDir() {
    // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/vcl_settings_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  fs::path path_;
};

TEST(IniFile, ReadsNumbersTheClassicWayAndWritesBack) {
  TempDir dir;
  std::string path = dir.File("run.exe.ini");
  // The temporary ofstream is flushed and closed at the end of the statement, before TIniFile
  // reads the file.
  std::ofstream(path) << "[SoundOn]\r\nSoundOn=0x10\r\nWord=abc\r\nEmpty=\r\n";
  TIniFile ini(path);
  // 0x10 is read as 16. Section names match in any case, and a value that is not a number, or is
  // empty, gives the default.
  EXPECT_EQ(ini.ReadInteger("SoundOn", "SoundOn", 0), 16);
  EXPECT_EQ(ini.ReadInteger("soundon", "Word", 7), 7);
  EXPECT_EQ(ini.ReadInteger("SoundOn", "Empty", -1), -1);
  EXPECT_EQ(ini.ReadInteger("SoundOn", "Missing", 3), 3);
  EXPECT_EQ(ini.ReadString("Other", "Key", "dflt"), "dflt");
  ini.WriteInteger("SoundOn", "SoundOn", 1);
  ini.WriteString("New", "Name", "\xCF\xF0\xE8");
  // A second instance reads the file afresh, which shows that the writes reached disk and that the
  // other keys survived.
  TIniFile again(path);
  EXPECT_EQ(again.ReadInteger("SoundOn", "SoundOn", 0), 1);
  EXPECT_EQ(again.ReadString("New", "Name", ""), "\xCF\xF0\xE8");
  EXPECT_EQ(again.ReadString("SoundOn", "Word", ""), "abc"); // other keys kept
}

TEST(IniFile, AFailedWriteNamesTheFile) {
  TempDir dir;
  // The folders do not exist, so the write cannot succeed and must raise.
  std::string path = dir.File("no/such/folder/x.ini");
  TIniFile ini(path);
  try {
    ini.WriteString("S", "K", "V");
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message, "Unable to write to " + path);
  }
}

class Registry : public ::testing::Test {
protected:
  void SetUp() override {
    std::string hive = dir.File("machine.reg");
    // In the hive text, hex(2) marks an expandable string stored as UTF-16 bytes, dword: a hex
    // number, and hex: raw binary.
    std::ofstream(hive) << "REGEDIT4\r\n\r\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\r\n"
                           "\"MediaPath\"=\"C:\\\\Windows\\\\Media\"\r\n"
                           "\"Expand\"=hex(2):25,00,57,00\r\n"
                           "\"Empty\"=\"\"\r\n"
                           "\"Count\"=dword:00000010\r\n"
                           "\"Blob\"=hex:01,02\r\n";
    win32::SetRegistryHive(HKEY_LOCAL_MACHINE, hive);
  }
  void TearDown() override { win32::SetRegistryHive(HKEY_LOCAL_MACHINE, ""); }
  TempDir dir;
};

TEST_F(Registry, ReadsStringsAndRefusesOtherTypes) {
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(reg.OpenKeyReadOnly("SOFTWARE\\Nowhere"));
  EXPECT_FALSE(reg.OpenKey("SOFTWARE\\Nowhere", false));
  // With false as the second argument, OpenKey does not create a missing key, so it returns false
  // for the missing one.
  ASSERT_TRUE(reg.OpenKey("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", false));
  EXPECT_EQ(reg.ReadString("MediaPath"), "C:\\Windows\\Media");
  EXPECT_EQ(reg.GetDataType("MediaPath"), rdString);
  EXPECT_EQ(reg.GetDataType("Expand"), rdExpandString);
  EXPECT_EQ(reg.ReadString("Expand"), "%"); // stored text up to its first zero, not expanded
  EXPECT_EQ(reg.ReadString("Empty"), "");
  EXPECT_EQ(reg.ReadString("Missing"), "");
  EXPECT_FALSE(reg.ValueExists("Missing"));
  EXPECT_TRUE(reg.ValueExists("Count"));
  EXPECT_EQ(reg.ReadInteger("Count"), 16);
  // Reading a DWORD or binary value as a string raises an error that names the value.
  for (const char* name : {"Count", "Blob"}) {
    try {
      reg.ReadString(name);
      ADD_FAILURE() << name;
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message, std::string("Invalid data type for '") + name + "'");
    }
  }
  reg.CloseKey();
  // After CloseKey there is no current key, and value queries answer false.
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_FALSE(reg.ValueExists("MediaPath"));
}

TEST_F(Registry, RelativeAndAbsolutePaths) {
  TRegistry reg(KEY_READ);
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  // A leading backslash makes the path absolute from the root key. Without one, the path is
  // relative to the open key, so the second call ends at CurrentVersion.
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\SOFTWARE\\Microsoft"));
  ASSERT_TRUE(reg.OpenKeyReadOnly("Windows\\CurrentVersion"));
  EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
  EXPECT_TRUE(reg.ValueExists("MediaPath"));
}

} // namespace
