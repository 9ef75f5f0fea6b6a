/*
 * Tests LineOffsets, which keeps line starts appended in rising order and gives each back by its
 * index, checking starts across its blocks, starts beyond 32 bits, Clear, and a bound on its
 * memory use.
 */
#include "lines/line_offsets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LineOffsets, StartsComeBackAcrossBlockEdges) {
  lines::LineOffsets offsets;
  std::vector<uint64_t> starts;
  uint64_t at = 0;
  for (int i = 0; i < 300; ++i) {
    starts.push_back(at);
    offsets.Append(at);
    // Multiplying by 7919 modulo 300 scatters the lengths over 1 to 300, so block edges fall at
    // uneven places.
    at += 1 + (i * 7919) % 300; // uneven lengths, some of them zero-free but small
  }
  ASSERT_EQ(offsets.Size(), starts.size());
  for (size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(offsets.At(i), starts[i]) << i;
}

TEST(LineOffsets, StartsFarFromTheirBlockKeepTheirWholePosition) {
  lines::LineOffsets offsets;
  // 5 GiB, more than 32 bits can hold, so a start must keep its full position.
  const uint64_t far = 5ull << 30;
  const std::vector<uint64_t> starts = {0, 10, far, far + 1, 3 * far, 3 * far + 100};
  for (uint64_t start : starts)
    offsets.Append(start);
  for (size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(offsets.At(i), starts[i]) << i;
  offsets.Clear();
  EXPECT_EQ(offsets.Size(), 0u);
}

TEST(LineOffsets, FourBytesALineAndABitForTheBlocks) {
  lines::LineOffsets offsets;
  for (uint64_t i = 0; i < 100000; ++i)
    offsets.Append(i * 100);
  // The bound is 1,000,000 bytes, ten per line, twice a cost of four bytes and one more.
  EXPECT_LE(offsets.MemoryBytes(), 100000 * 2 * (4 + 1));
}

} // namespace
