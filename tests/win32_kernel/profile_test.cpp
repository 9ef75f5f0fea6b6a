/*
 * Checks the INI profile functions on files in a fresh temporary folder. Writes keep every other
 * line, comment and line end, match section and key names without regard to case, and refuse input
 * that would not read back the same. Reads fall back to the default, cut values to the buffer, and
 * list names when given null arguments. A write that fails part-way, forced by a file size limit,
 * leaves the old file and no temporary file, and a write through a symlink keeps the link.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include <winbase.h>

#include "file_helpers.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& file, const char* section, const char* key,
                 const char* def = "", DWORD size = 256) {
  // The buffer is filled with 0x7f, so the check below proves the call wrote a NUL at the returned
  // length rather than finding one by chance.
  std::string buf(size, '\x7f');
  DWORD n = GetPrivateProfileStringA(section, key, def, buf.data(), size, file.c_str());
  EXPECT_EQ(buf[n], '\0');
  return buf.substr(0, n);
}

// Counts the entries directly inside dir; used to spot a temporary file left by a failed write.
size_t FilesIn(const std::string& dir) {
  return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class Profile : public ::testing::Test {
protected:
  TempDir dir_;
  std::string ini_ = dir_ / "anketa.exe.ini";
};

TEST_F(Profile, WriteKeepsOtherSectionsCommentsAndLineEnds) {
  WriteFile(ini_, "; settings\r\n"
                  "[Window]\r\n"
                  "Left=10\r\n"
                  "\r\n"
                  "[SoundOn]\r\n"
                  "; 1 = on\r\n"
                  "soundon = 1\r\n"
                  "\r\n"
                  "[Other]\r\n"
                  "x=y");
  // Section and key names match without regard to case. The existing key keeps its spelling but
  // loses the blanks around '='. New keys go after the section's last entry, before its blank
  // line, with the file's CRLF ends.
  ASSERT_TRUE(WritePrivateProfileStringA("SOUNDON", "SoundOn", "0", ini_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("window", "Top", "20", ini_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Other", "z", "w", ini_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("New", "k", "v", ini_.c_str()));
  // The unended last line x=y gets a line end before z=w is added after it.
  EXPECT_EQ(ReadFile(ini_), "; settings\r\n"
                            "[Window]\r\n"
                            "Left=10\r\n"
                            "Top=20\r\n"
                            "\r\n"
                            "[SoundOn]\r\n"
                            "; 1 = on\r\n"
                            "soundon=0\r\n"
                            "\r\n"
                            "[Other]\r\n"
                            "x=y\r\n"
                            "z=w\r\n"
                            "[New]\r\n"
                            "k=v\r\n");
  EXPECT_EQ(Read(ini_, "soundon", "SOUNDON"), "0");
  EXPECT_EQ(Read(ini_, "Window", "left"), "10");
  EXPECT_EQ(Read(ini_, "new", "K"), "v");
}

TEST_F(Profile, MissingFileAndSectionAreCreated) {
  ASSERT_TRUE(WritePrivateProfileStringA("SoundOn", "SoundOn", "1", ini_.c_str()));
  // A new file is written with CRLF line ends.
  EXPECT_EQ(ReadFile(ini_), "[SoundOn]\r\nSoundOn=1\r\n");
  EXPECT_EQ(Read(ini_, "SoundOn", "SoundOn"), "1");
}

TEST_F(Profile, ReadingFallsBackToTheDefault) {
  WriteFile(ini_, "[s]\nk=value\nquoted=\"  spaced  \"\n[empty]\n");
  EXPECT_EQ(Read(ini_, "s", "k", "d"), "value");
  // Enclosing double quotes are removed and the blanks inside them are kept.
  EXPECT_EQ(Read(ini_, "s", "quoted"), "  spaced  ");
  EXPECT_EQ(Read(ini_, "s", "nokey", "fallback  "), "fallback"); // trailing blanks dropped
  EXPECT_EQ(Read(ini_, "nosection", "k", "d"), "d");
  // A null default reads as an empty string.
  EXPECT_EQ(Read(ini_, "s", "nokey", nullptr), "");
  EXPECT_EQ(Read(dir_ / "absent.ini", "s", "k", "d"), "d");
}

TEST_F(Profile, ValuesAreCutToTheBuffer) {
  WriteFile(ini_, "[s]\nk=abcdef\n");
  // A buffer of size n holds at most n-1 characters and the NUL: size 4 gives abc, and size 1
  // holds only the NUL. The default is cut the same way.
  EXPECT_EQ(Read(ini_, "s", "k", "", 4), "abc");
  EXPECT_EQ(Read(ini_, "s", "k", "", 1), "");
  EXPECT_EQ(Read(ini_, "s", "missing", "xyz123", 4), "xyz");
}

TEST_F(Profile, NullSectionOrKeyListsNames) {
  WriteFile(ini_, "[a]\nk1=1\nk2=2\n[b]\n");
  std::string buf(64, 'x');
  // With a null section the buffer gets every section name, each ended by a NUL, plus one more
  // NUL. n counts up to but not including that last NUL, so for a and b it is 3.
  DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buf.data(), 64, ini_.c_str());
  EXPECT_EQ(buf.substr(0, n + 1), std::string("a\0b\0\0", 5));
  n = GetPrivateProfileStringA("A", nullptr, "", buf.data(), 64, ini_.c_str());
  EXPECT_EQ(buf.substr(0, n + 1), std::string("k1\0k2\0\0", 7));
  n = GetPrivateProfileStringA("a", nullptr, "", buf.data(), 5, ini_.c_str());
  EXPECT_EQ(n, 3u); // short buffer: size - 2, list still double-terminated
  // The five bytes hold k1 followed by three NULs, with no part of k2.
  EXPECT_EQ(buf.substr(0, 5), std::string("k1\0\0\0", 5));
}

TEST_F(Profile, NullValueDeletesKeyAndNullKeyDeletesSection) {
  WriteFile(ini_, "[a]\nk1=1\nk2=2\n[b]\nx=1\n");
  // A null value removes the key, matched without regard to case; a null key removes section B,
  // header included.
  ASSERT_TRUE(WritePrivateProfileStringA("a", "K1", nullptr, ini_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("B", nullptr, nullptr, ini_.c_str()));
  // The file's LF line ends stay LF.
  EXPECT_EQ(ReadFile(ini_), "[a]\nk2=2\n");
}

TEST_F(Profile, IntegersReadLeadingNumbers) {
  // hex=0x10 reads as 16, and neg reads as -5 wrapped to UINT. word gives 0 because the key is
  // present, while empty and missing both give the default 7. mixed stops at the first non-digit.
  WriteFile(ini_, "[s]\none=1\nhex=0x10\nneg=-5\nword=abc\nempty=\nmixed=12abc\n");
  struct Case {
    const char* key;
    UINT expected;
  } cases[] = {{"one", 1},   {"hex", 16},   {"neg", UINT(-5)}, {"word", 0},
               {"empty", 7}, {"mixed", 12}, {"missing", 7}};
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileIntA("s", c.key, 7, ini_.c_str()), c.expected) << c.key;
}

TEST_F(Profile, BackslashesInThePathAreSeparators) {
  fs::create_directory(dir_ / "sub");
  // Each backslash acts as a '/' when the file is opened.
  std::string windows_path = dir_.path() + "\\sub\\x.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "v", windows_path.c_str()));
  EXPECT_TRUE(fs::exists(dir_ / "sub/x.ini"));
  EXPECT_EQ(Read(windows_path, "S", "K"), "v");
}

TEST_F(Profile, LineBreaksInNamesOrValuesAreRefused) {
  // A CRLF inside the value would start a new section line, and an '=' in the key would split the
  // line differently on reading.
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "one\r\n[evil]", ini_.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k=", "v", ini_.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // The refusal comes before the file is created.
  EXPECT_FALSE(fs::exists(ini_));
}

// Reading trims blanks and takes off enclosing quotes; the writer quotes such values so that
// each reads back as written, without disturbing its neighbours.
TEST_F(Profile, EveryValueTheWriterAcceptsReadsBackAsWritten) {
  WriteFile(ini_, "[s]\r\nbefore=1\r\n");
  // Values that trimming or quote removal would change: outer blanks, a tab, quotes of either
  // kind, a lone quote, and the empty value.
  for (const char* value : {" padded ", "\tleading tab", "\"quoted\"", "'single'", "\"", "''",
                            "a \"b\" c", "", "plain"}) {
    ASSERT_TRUE(WritePrivateProfileStringA("s", "k", value, ini_.c_str())) << value;
    // The empty value must read as empty, not as the default, so the key stays present.
    EXPECT_EQ(Read(ini_, "s", "k", "default"), value);
    // The key's outer blanks are trimmed, so it reads back as new key.
    ASSERT_TRUE(WritePrivateProfileStringA("t", " new key ", value, ini_.c_str())) << value;
    EXPECT_EQ(Read(ini_, "t", "new key", "default"), value);
  }
  // After every rewrite of k, the neighbour before still reads 1.
  EXPECT_EQ(Read(ini_, "s", "before"), "1");
}

// The last line gets a line end when a line is added after it; its own text stays as it was,
// a CR at its end included.
TEST_F(Profile, AddingALineAfterAnUnendedLastLineKeepsThatLine) {
  // The last line ends with no line end, with one CR, or with two CRs.
  for (const char* last : {"k=v", "k=v\r", "k=v\r\r"}) {
    WriteFile(ini_, std::string("[s]\n") + last);
    // The value as read before the write is the reference, whatever the trailing CRs do to it.
    const std::string value = Read(ini_, "s", "k");
    ASSERT_TRUE(WritePrivateProfileStringA("t", "n", "1", ini_.c_str()));
    EXPECT_EQ(Read(ini_, "s", "k"), value) << last;
    EXPECT_EQ(Read(ini_, "t", "n"), "1");
  }
}

// A key that would read as a comment or a section header is refused, not written unreadable.
TEST_F(Profile, KeysThatWouldNotReadAsKeysAreRefused) {
  const std::string old = "[s]\r\nk=v\r\n";
  WriteFile(ini_, old);
  // A semicolon after leading blanks, or an opening bracket at the start of the key, would make
  // the line a comment or a header.
  for (const char* key : {";comment", "  ;indented", "[section]", "[open"}) {
    EXPECT_FALSE(WritePrivateProfileStringA("s", key, "v", ini_.c_str())) << key;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
  // The refused writes leave the file byte for byte as it was.
  EXPECT_EQ(ReadFile(ini_), old);
  // ; and [ are allowed inside a key when they are not at its start.
  ASSERT_TRUE(WritePrivateProfileStringA("s", "a;b[c]", "w", ini_.c_str()));
  EXPECT_EQ(Read(ini_, "s", "a;b[c]"), "w");
}

// A write that fails part-way must leave the old file exactly as it was.
TEST_F(Profile, FailedWriteLeavesTheOldFile) {
  const std::string old = "[SoundOn]\r\nSoundOn=1\r\n; keep me\r\n";
  WriteFile(ini_, old);
  std::string big(1 << 16, 'x');

  // The disk refuses the bytes: here a file size limit below what the write needs.
  struct sigaction ignore {
  }, saved{};
  // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the process.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &saved);
  rlimit saved_limit{};
  getrlimit(RLIMIT_FSIZE, &saved_limit);
  rlimit small = saved_limit;
  // 4096 bytes is far below the 64 KiB value, so the write must fail part-way.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  BOOL ok = WritePrivateProfileStringA("SoundOn", "Big", big.c_str(), ini_.c_str());
  // The limit and the handler are restored before any check, so a failing check cannot leave them
  // in place.
  setrlimit(RLIMIT_FSIZE, &saved_limit);
  sigaction(SIGXFSZ, &saved, nullptr);

  EXPECT_FALSE(ok);
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(ReadFile(ini_), old);
  EXPECT_EQ(FilesIn(dir_.path()), 1u) << "the temporary file was left behind";
}

TEST_F(Profile, UnreadableTargetOrMissingFolderFails) {
  fs::create_directory(dir_ / "a-folder.ini");
  // A directory at the target path is not replaced.
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "v", (dir_ / "a-folder.ini").c_str()));
  EXPECT_TRUE(fs::is_directory(dir_ / "a-folder.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "v", (dir_ / "no/such/x.ini").c_str()));
  // Missing parent folders are not created.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

} // namespace

namespace {

TEST(ProfileLink, WriteThroughALinkKeepsTheLink) {
  TempDir dir;
  WriteFile(dir / "real.ini", "[s]\nk=1\n");
  std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
  // Writing through link.ini must update real.ini and leave link.ini a symlink, not replace it
  // with a plain file.
  ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "2", (dir / "link.ini").c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
  // real.ini keeps its LF line ends.
  EXPECT_EQ(ReadFile(dir / "real.ini"), "[s]\nk=2\n");
}

} // namespace
