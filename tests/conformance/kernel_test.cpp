// Profile files, the registry functions and named mutexes.
#include "conformance/conformance.h"

#include <winreg.h>

#include <cstdio>
#include <string>

namespace conformance {
namespace {

// Reads in binary mode and in 256-byte chunks, so the \r\n line ends come back exactly as stored.
// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char chunk[256];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
      bytes.append(chunk, n);
    std::fclose(f);
  }
  return bytes;
}

// Binary mode writes the test's \r\n line ends unchanged. ASSERT_NE returns only from this helper,
// so the calling test keeps running after a failed open.
void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Each test gets profile.ini in the scratch folder. SetUp deletes it first, so writes start from
// no file and lookups with no writes find nothing.
class Profile : public ::testing::Test {
protected:
  void SetUp() override {
    file = ScratchFolder() + "profile.ini";
    // Whether remove fails because the file is already absent does not matter.
    std::remove(file.c_str());
  }
  // size is the buffer length GetPrivateProfileStringA is told; its default matches the 64-byte
  // buffer. The returned count, not a terminator, sets the string's length, so the null-separated
  // name lists survive: "Key\0Two\0" comes back as 8 bytes.
  std::string Get(const char* section, const char* key, const char* fallback = "none",
                  DWORD size = 64, DWORD* count = nullptr) {
    char buffer[64] = {};
    DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer, size, file.c_str());
    if (count) *count = n;
    return std::string(buffer, n);
  }
  std::string file;
};

TEST_F(Profile, WritingMakesTheFileAndReadingFindsItsValues) {
  EXPECT_TRUE(WritePrivateProfileStringA("Sec", "Key", "Value", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Sec", "Two", "2", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Other", "Key", "x", file.c_str()));
  // Rewriting an existing key replaces its value where it stands, so Key stays ahead of Two in the
  // expected file.
  EXPECT_TRUE(WritePrivateProfileStringA("Sec", "Key", "New", file.c_str()));
  EXPECT_EQ(ReadFile(file), "[Sec]\r\nKey=New\r\nTwo=2\r\n[Other]\r\nKey=x\r\n");
  // Filled by the short-buffer row. Told size 3, the call copies "Ne", adds a terminator and
  // answers 2, which is size minus one.
  DWORD n = 0;
  // The Get calls run while the array is being initialized, in row order, before any comparison is
  // made.
  struct Row {
    const char* what;
    std::string got, expected;
  } rows[] = {
      {"a value", Get("Sec", "Key"), "New"},
      {"names in any case", Get("sEC", "kEY"), "New"},
      {"a missing key gives the default", Get("Sec", "Missing", "fallback"), "fallback"},
      {"the default loses trailing blanks", Get("Sec", "Missing", "fallback  "), "fallback"},
      {"a null default is empty", Get("Sec", "Missing", nullptr), ""},
      {"a short buffer keeps what fits", Get("Sec", "Key", "", 3, &n), "Ne"},
      {"the keys of a section", Get("Sec", nullptr), std::string("Key\0Two\0", 8)},
      {"the sections", Get(nullptr, nullptr), std::string("Sec\0Other\0", 10)},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.got, r.expected) << r.what;
  EXPECT_EQ(n, 2u);
}

TEST_F(Profile, HandWrittenFilesAreReadForgivingly) {
  // The text covers a comment line, blanks around the section name and around the key and value, a
  // quoted value, digits followed by letters, a negative number, a line with no '=' and a second
  // section with the same name.
  WriteFile(file, "; a comment\r\n[ Sec ]\r\n  Spaced  =  some value  \r\nQuoted=\"q v\"\r\n"
                  "Number=12abc\r\nNegative=-5\r\nNoEquals\r\n[Sec]\r\nLater=1\r\n");
  EXPECT_EQ(Get("Sec", "Spaced"), "some value");
  EXPECT_EQ(Get("Sec", "Quoted"), "q v");
  // Only the leading digits of "12abc" count. The -5 is checked as its unsigned wrap, and 7 is the
  // default returned for a missing key.
  EXPECT_EQ(GetPrivateProfileIntA("Sec", "Number", 7, file.c_str()), 12u);
  EXPECT_EQ(GetPrivateProfileIntA("Sec", "Negative", 7, file.c_str()), static_cast<UINT>(-5));
  EXPECT_EQ(GetPrivateProfileIntA("Sec", "Missing", 7, file.c_str()), 7u);
  EXPECT_EQ(Get("Sec", "Later"), "none"); // only the first section of a name is read
}

TEST_F(Profile, DeletingKeysAndSections) {
  WritePrivateProfileStringA("A", "One", "1", file.c_str());
  WritePrivateProfileStringA("A", "Two", "2", file.c_str());
  WritePrivateProfileStringA("B", "Three", "3", file.c_str());
  // A null value deletes just the key.
  EXPECT_TRUE(WritePrivateProfileStringA("A", "One", nullptr, file.c_str()));
  EXPECT_EQ(ReadFile(file), "[A]\r\nTwo=2\r\n[B]\r\nThree=3\r\n");
  // A null key deletes the whole section, header included, so Two goes with it.
  EXPECT_TRUE(WritePrivateProfileStringA("A", nullptr, nullptr, file.c_str()));
  EXPECT_EQ(ReadFile(file), "[B]\r\nThree=3\r\n");
  EXPECT_EQ(Get("A", "Two"), "none");
}

TEST_F(Profile, AMissingFileGivesTheDefault) {
  // No write has happened since SetUp removed the file, so both the string lookup and the integer
  // lookup answer their defaults.
  EXPECT_EQ(Get("Sec", "Key", "default"), "default");
  EXPECT_EQ(GetPrivateProfileIntA("Sec", "Key", 42, file.c_str()), 42u);
}

class Registry : public ::testing::Test {
protected:
  void SetUp() override {
    // Sets up the values the Registry tests read, before the key is opened read-only.
    PrepareRegistry();
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\AnketaConformance", 0, KEY_READ, &key),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // Guarded because a failed ASSERT in SetUp leaves key null.
    if (key) RegCloseKey(key);
  }
  HKEY key = nullptr;
};

// Each value is queried twice: first with no buffer, to learn its size, then into a buffer. String
// sizes include the terminating null, so "hello" counts 6. The empty name and the null name both
// reach the key's default value.
TEST_F(Registry, ValuesComeWithTheirTypeAndSize) {
  struct Row {
    const char* name;
    DWORD type;
    std::string data;
  } rows[] = {
      {"Text", REG_SZ, std::string("hello\0", 6)},
      {"Number", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
      {"Path", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9)}, // not expanded
      {"Blob", REG_BINARY, std::string("\x01\x02\x03", 3)},
      {"", REG_SZ, std::string("root\0", 5)}, // the key's default value
      {nullptr, REG_SZ, std::string("root\0", 5)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name ? r.name : "(null)");
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExA(key, r.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, r.data.size());
    BYTE data[32] = {};
    // 32 bytes holds every row; the largest is the 9 bytes of Path.
    size = sizeof data;
    EXPECT_EQ(RegQueryValueExA(key, r.name, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, r.type);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), r.data);
  }
}

TEST_F(Registry, ShortBuffersAndMissingNamesAreErrors) {
  BYTE data[3] = {};
  DWORD size = sizeof data, type = 0;
  // Three bytes cannot hold the 6 bytes of "hello\0", so the call fails and puts the size it needs
  // into size.
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // Set to a non-null value so that the next check can see a failed open reset it to null.
  HKEY other = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\NoSuchKeyOfAnketa", 0, KEY_READ, &other),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(RegOpenKeyExA(key, "inner", 0, KEY_READ, &other), ERROR_SUCCESS); // any case
  EXPECT_EQ(RegCloseKey(other), ERROR_SUCCESS);
  // A leading backslash is refused, while a trailing one is accepted.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "\\Software\\AnketaConformance", 0, KEY_READ, &other),
            ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\AnketaConformance\\", 0, KEY_READ, &other),
            ERROR_SUCCESS);
  RegCloseKey(other);
}

TEST(NamedMutex, TheFirstCreatorIsToldApartFromLaterOnes) {
  // Named for this process, so that another run of the suite at the same time keeps apart.
  const std::string own = "AnketaConformance" + std::to_string(GetCurrentProcessId());
  const char* name = own.c_str();
  // An error code set beforehand shows that the first creation sets the last error to 0, rather
  // than leaving an earlier zero in place.
  SetLastError(ERROR_ACCESS_DENIED);
  HANDLE first = CreateMutexA(nullptr, FALSE, name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  HANDLE second = CreateMutexA(nullptr, FALSE, name);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // The second call opens the same mutex, not a new one, yet hands back a handle distinct from the
  // first.
  EXPECT_NE(first, second);
  // The name lives while any handle does.
  CloseHandle(first);
  HANDLE third = CreateMutexA(nullptr, FALSE, name);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(second);
  CloseHandle(third);
  // Only once all three handles are closed does the name become free, so creating it again counts
  // as new.
  HANDLE again = CreateMutexA(nullptr, FALSE, name);
  EXPECT_EQ(GetLastError(), 0u);
  CloseHandle(again);
  // An unnamed mutex is always new; names differ by case.
  HANDLE unnamed = CreateMutexA(nullptr, FALSE, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  HANDLE upper = CreateMutexA(nullptr, FALSE, (own + "CASE").c_str());
  HANDLE lower = CreateMutexA(nullptr, FALSE, (own + "case").c_str());
  // Checked only after the lower-case name: a mutex differing from an existing one only by case is
  // new.
  EXPECT_EQ(GetLastError(), 0u);
  for (HANDLE h : {unnamed, upper, lower})
    CloseHandle(h);
}

} // namespace
} // namespace conformance
