#include "bytes/byte_vectors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The bits a comparison should give, byte by byte.
uint64_t Expected(const std::string& text, char byte) {
  uint64_t bits = 0;
  for (size_t i = 0; i < bytes::kWidth; ++i)
    if (text[i] == byte) bits |= uint64_t(1) << i;
  return bits;
}

// Both forms of the matches, in the machine's instruction and in plain C++, give one bit per
// matching byte, the first byte lowest, whatever the bytes around the match are.
TEST(ByteVectors, MatchesBecomeOneBitPerByteFirstByteLowest) {
  const struct {
    std::string Text;
    char Byte;
  } cases[] = {
      {"\r...............", '\r'},                // first byte only
      {"...............\r", '\r'},                // last byte only
      {"\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", '\r'}, // every other byte
      {"................", '\r'},                 // none
      {"\xff\x80\x7f\xff\x00\xff\x01\xfe\xff\xff\x00\x00\xff\x7f\x80\xff"s, '\xff'}, // high bytes
      {std::string(16, '\0'), '\0'},                                                 // all
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.Text.size(), bytes::kWidth);
    const bytes::Bytes16 matches =
        bytes::Equal(bytes::Load(c.Text.data()), static_cast<unsigned char>(c.Byte));
    EXPECT_EQ(bytes::MatchBits(matches), Expected(c.Text, c.Byte)) << c.Text;
    EXPECT_EQ(bytes::PortableMatchBits(matches), Expected(c.Text, c.Byte)) << c.Text;
  }
}

} // namespace
