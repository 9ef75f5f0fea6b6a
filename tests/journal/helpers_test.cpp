// The journal's own small helpers: SHA-256, UUIDs, times, UTF-8.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "journal/clock.h"
#include "journal/sha256.h"
#include "journal/utf8.h"
#include "journal/uuid.h"

namespace {

TEST(Sha256, KnownDigests) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // The failure names the input's size, not its bytes, since printing the million-byte case would
  // flood the output.
  for (const auto& [bytes, digest] : cases)
    EXPECT_EQ(journal::Sha256Hex(bytes), digest) << bytes.size();
  // Lengths about the block's end, where the padding takes a second block.
  for (size_t length : {55, 56, 63, 64, 65})
    EXPECT_NE(journal::Sha256Hex(std::string(length, 'x')),
              journal::Sha256Hex(std::string(length + 1, 'x')));
}

TEST(Uuid, VersionFourAndNeverTheSame) {
  // Lowercase hex only, with the version digit fixed at 4 and the variant digit one of 8, 9, a or
  // b.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = journal::NewUuid();
    ASSERT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  // Any repeated id shrinks the set below 1000.
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(IsoTime, WrittenWithItsOffsetAndReadBack) {
  const std::time_t now = std::time(nullptr);
  // Whatever offset IsoTime writes, parsing it back must give the same second.
  EXPECT_EQ(journal::ParseIsoTime(journal::IsoTime(now)), now);
  // Offsets count against the clock time: 03:00 at +03:00 and 19:30 the day before at -04:30 are
  // both the epoch. Minutes without seconds and offsets without a colon are read; a month or hour
  // out of range, a one-digit offset or an unpadded date is not.
  const std::pair<const char*, std::optional<std::time_t>> cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"1970-01-01T03:00:00+03:00", 0},
      {"1969-12-31T19:30:00-04:30", 0},
      {"2024-05-01T10:00Z", 1714557600},
      {"2024-05-01T13:00+0300", 1714557600},
      {"2024-13-01", std::nullopt},
      {"2024-05-01T25:00", std::nullopt},
      {"2024-05-01T10:00:00+3", std::nullopt},
      {"2024-5-1", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, when] : cases)
    EXPECT_EQ(journal::ParseIsoTime(text), when) << text;
  // A bare date is local midnight.
  std::tm midnight{};
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 are 2024 and May; tm_isdst -1 lets
  // mktime decide whether daylight saving applies.
  midnight.tm_year = 124, midnight.tm_mon = 4, midnight.tm_mday = 1, midnight.tm_isdst = -1;
  EXPECT_EQ(journal::ParseIsoTime("2024-05-01"), std::mktime(&midnight));
}

TEST(Utf8, ValidTextAndItsLength) {
  const std::pair<std::string, bool> cases[] = {
      {"plain", true},
      {"\xD0\x94\xD0\xB0", true},  // Да
      {"\xE2\x80\xA6", true},      // …
      {"\xF0\x9F\x98\x80", true},  // an emoji
      {"\xC4\xE0", false},         // Windows-1251
      {"\xD0", false},             // cut short
      {"\xC0\xAF", false},         // overlong
      {"\xED\xA0\x80", false},     // a surrogate
      {"\xF4\x90\x80\x80", false}, // past U+10FFFF
  };
  for (const auto& [text, valid] : cases)
    EXPECT_EQ(journal::IsUtf8(text), valid) << text;
  // Length counts code points, not bytes: two two-byte letters, a space and "ok" are 7 bytes but
  // 5.
  EXPECT_EQ(journal::Utf8Length("\xD0\x94\xD0\xB0 ok"), 5u);
}

} // namespace
