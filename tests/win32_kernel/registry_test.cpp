/*
 * Checks the read-only registry built on text hives in REGEDIT4 format. win32::SetRegistryHive
 * points a root key at a file, RegOpenKeyExA opens keys below it without regard to case, and
 * RegQueryValueExA returns each value's type and bytes, or only its size. Malformed lines and
 * sections of other roots are skipped, nothing is ever written back, and win32::RegistryHivePath
 * gives the default file for each root. A last test parses a large hive directly with
 * win32::RegistryHive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <winreg.h>

#include "file_helpers.h"
#include "temp_dir.h"
#include "win32/kernel/registry_hive.h"

namespace {

// Valid values sit among lines the parser must drop: a value before any key, bad dword and hex
// data, an unterminated string, text that is no entry, and a section under another root. Hex data
// continues onto the next line after a trailing backslash.
const char kHive[] = "REGEDIT4\r\n"
                     "\r\n"
                     "\"orphan\"=\"before any key\"\r\n"
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\r\n"
                     "\"MediaPath\"=\"C:\\\\WINDOWS\\\\Media\"\r\n"
                     "\"Expand\"=hex(2):25,53,79,73,25,00\r\n"
                     "\"Count\"=dword:0000001f\r\n"
                     "\"Blob\"=hex:01,02,\\\r\n"
                     "  ff\r\n"
                     "\"Quoted\"=\"say \\\"hi\\\"\"\r\n"
                     "\"Cyrillic\"=\"\xcf\xe0\xef\xea\xe0\"\r\n"
                     "@=\"default value\"\r\n"
                     "; a comment\r\n"
                     "\"BadDword\"=dword:xyz\r\n"
                     "\"BadHex\"=hex:01,zz\r\n"
                     "\"Unterminated\"=\"abc\r\n"
                     "garbage line\r\n"
                     "\"Empty\"=\"\"\r\n"
                     "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n"
                     "\"Foreign\"=\"not in this hive\"\r\n"
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Deep\\Er\\Key]\r\n"
                     "\"Leaf\"=dword:1\r\n";

class Registry : public ::testing::Test {
protected:
  void SetUp() override {
    WriteFile(hive_path_, kHive);
    // Every test reads HKEY_LOCAL_MACHINE from this file. TearDown sets an empty path, so later
    // tests do not see it.
    win32::SetRegistryHive(HKEY_LOCAL_MACHINE, hive_path_);
  }
  void TearDown() override { win32::SetRegistryHive(HKEY_LOCAL_MACHINE, ""); }

  HKEY Open(const char* path) {
    HKEY key = nullptr;
    // EXPECT rather than ASSERT, so a failed open returns nullptr and the test goes on.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key), ERROR_SUCCESS) << path;
    return key;
  }

  TempDir dir_;
  std::string hive_path_ = dir_ / "machine.reg";
};

struct Query {
  LONG status;
  DWORD type;
  std::string data;
};

Query QueryValue(HKEY key, const char* name) {
  // type starts at 0xDEAD, so a call that does not set it shows up. data is filled only on
  // success, using the size the call returned.
  Query q{0, 0xDEAD, {}};
  BYTE buf[256];
  DWORD size = sizeof buf;
  q.status = RegQueryValueExA(key, name, nullptr, &q.type, buf, &size);
  if (q.status == ERROR_SUCCESS) q.data.assign(reinterpret_cast<char*>(buf), size);
  return q;
}

TEST_F(Registry, ValuesComeBackWithTheirTypesAndBytes) {
  // The parts of a key path match without regard to case.
  HKEY key = Open("Software\\MICROSOFT\\Windows\\CurrentVersion");
  struct Case {
    const char* name;
    DWORD type;
    std::string data;
  } cases[] = {
      {"MediaPath", REG_SZ, std::string("C:\\WINDOWS\\Media\0", 17)},
      {"mediapath", REG_SZ, std::string("C:\\WINDOWS\\Media\0", 17)},
      {"Expand", REG_EXPAND_SZ, std::string("%Sys%\0", 6)},
      {"Count", REG_DWORD, std::string("\x1f\0\0\0", 4)},
      {"Blob", REG_BINARY, std::string("\x01\x02\xff", 3)},
      {"Quoted", REG_SZ, std::string("say \"hi\"\0", 9)},
      {"Cyrillic", REG_SZ, std::string("\xcf\xe0\xef\xea\xe0\0", 6)},
      {"", REG_SZ, std::string("default value\0", 14)},
      {nullptr, REG_SZ, std::string("default value\0", 14)},
      {"Empty", REG_SZ, std::string("\0", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    Query q = QueryValue(key, c.name);
    EXPECT_EQ(q.status, ERROR_SUCCESS);
    EXPECT_EQ(q.type, c.type);
    EXPECT_EQ(q.data, c.data);
  }
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, MalformedLinesAndForeignKeysAreSkipped) {
  HKEY key = Open("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
  // orphan comes before any key and Foreign lies under HKEY_CURRENT_USER, so neither belongs here;
  // the malformed lines add nothing.
  for (const char* name : {"BadDword", "BadHex", "Unterminated", "orphan", "Foreign", "Missing"})
    EXPECT_EQ(QueryValue(key, name).status, ERROR_FILE_NOT_FOUND) << name;
  RegCloseKey(key);
  HKEY other = nullptr;
  // A key listed under another root is not part of this hive.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other", 0, KEY_READ, &other),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(other, nullptr);
}

TEST_F(Registry, SizeQueriesAndShortBuffers) {
  HKEY key = Open("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
  DWORD type = 0, size = 0;
  // With a null data pointer, the call succeeds and reports the needed size and the type.
  EXPECT_EQ(RegQueryValueExA(key, "MediaPath", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 17u);
  EXPECT_EQ(type, DWORD(REG_SZ));

  BYTE small[8];
  size = sizeof small;
  // A buffer that is too small gives ERROR_MORE_DATA and still sets size to the 17 bytes needed.
  EXPECT_EQ(RegQueryValueExA(key, "MediaPath", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 17u);

  BYTE exact[17];
  size = sizeof exact;
  // A null type pointer is allowed.
  EXPECT_EQ(RegQueryValueExA(key, "MediaPath", nullptr, nullptr, exact, &size), ERROR_SUCCESS);
  EXPECT_STREQ(reinterpret_cast<char*>(exact), "C:\\WINDOWS\\Media");

  // A data buffer without a size pointer is refused.
  EXPECT_EQ(RegQueryValueExA(key, "MediaPath", nullptr, nullptr, exact, nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(Registry, KeysOpenOnlyWhenPresentAndNeverGetCreated) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nope", 0, KEY_ALL_ACCESS, &key),
            ERROR_FILE_NOT_FOUND);
  // The failed open with full access leaves the hive file unchanged, so keys are never created.
  EXPECT_EQ(ReadFile(hive_path_), kHive);

  // A key is there when a key below it is listed; subkeys open from an open key.
  HKEY deep = Open("software\\deep");
  HKEY leaf = nullptr;
  // Opens relative to an already open key, with the rest of the path in any case.
  ASSERT_EQ(RegOpenKeyExA(deep, "er\\KEY", 0, KEY_READ, &leaf), ERROR_SUCCESS);
  Query q = QueryValue(leaf, "Leaf");
  EXPECT_EQ(q.type, DWORD(REG_DWORD));
  EXPECT_EQ(q.data, std::string("\1\0\0\0", 4));
  EXPECT_EQ(RegOpenKeyExA(deep, "Er\\Other", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  EXPECT_EQ(RegCloseKey(leaf), ERROR_SUCCESS);
  // A second close, and a query on the closed handle, both give ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegCloseKey(leaf), ERROR_INVALID_HANDLE);
  EXPECT_EQ(QueryValue(leaf, "Leaf").status, ERROR_INVALID_HANDLE);
  RegCloseKey(deep);
}

TEST_F(Registry, MissingHiveHasNoKeys) {
  // An absent file means an empty hive; TearDown still resets the path.
  win32::SetRegistryHive(HKEY_LOCAL_MACHINE, dir_ / "absent.reg");
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryHivePaths, DefaultsBesideTheProgramOrInItsPrefixAndInTheUserConfig) {
  // No hive beside this test program: the installed layout, prefix/bin and prefix/share.
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  ASSERT_FALSE(std::filesystem::exists(folder / "machine.reg"));
  // With no machine.reg beside the program, the HKEY_LOCAL_MACHINE path is
  // share/<name>/machine.reg in the folder above the program's.
  EXPECT_EQ(win32::RegistryHivePath(HKEY_LOCAL_MACHINE),
            (folder.parent_path() / "share/anketa/machine.reg").string());

  TempDir config;
  ScopedEnv env("XDG_CONFIG_HOME", config.path().c_str());
  std::filesystem::create_directory(config / "anketa");
  // No hive is set for HKEY_CURRENT_USER, so opening it reads user.reg from XDG_CONFIG_HOME.
  WriteFile(config / "anketa/user.reg",
            "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\X]\n\"v\"=\"1\"\n");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\X", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryValue(key, "v").data, std::string("1\0", 2));
  RegCloseKey(key);

  // With XDG_CONFIG_HOME unset, the path falls back to .config under HOME.
  ScopedEnv no_config("XDG_CONFIG_HOME", nullptr);
  ScopedEnv home("HOME", "/home/someone");
  EXPECT_EQ(win32::RegistryHivePath(HKEY_CURRENT_USER), "/home/someone/.config/anketa/user.reg");
}

} // namespace

namespace {

// A hex value with a name of `nameLength` bytes, its bytes continued over `lines` lines.
std::string LongNameContinued(size_t nameLength, int lines) {
  // The hex value starts with 01, each of the lines adds 02 and 03, and 04 ends it, so its size is
  // 2 + 2 * lines bytes.
  std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Test]\n\"" +
                     std::string(nameLength, 'n') + "\"=hex:01,\\\n";
  for (int i = 0; i < lines; ++i)
    text += "  02,03,\\\n";
  return text + "  04\n";
}

// A long name over many continued lines reads whole; bench/registry shows that its cost is what
// the bytes cost, however the two are shared out.
TEST(RegistryHive, ALongNameOverManyContinuedLinesReadsWhole) {
  const size_t name = 1 << 20;
  const std::string many = LongNameContinued(name, 8000);
  // The hive is parsed directly from text, with no file, for the HKEY_CURRENT_USER root.
  const win32::RegistryHive hive = win32::RegistryHive::Parse(many, "HKEY_CURRENT_USER");
  const win32::RegistryValue* value = hive.FindValue("Software\\Test", std::string(name, 'n'));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_BINARY));
  // 8000 lines give 2 + 2 * 8000 = 16002 bytes.
  EXPECT_EQ(value->data.size(), 2u + 2u * 8000u);
}

} // namespace
