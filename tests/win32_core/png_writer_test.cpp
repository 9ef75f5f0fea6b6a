/*
 * Writes a small pixel buffer to a PNG file and reads it back with zlib alone: the chunks are
 * split out with their CRCs checked, the header gives size and format, and the inflated image rows
 * are compared pixel by pixel with the buffer. A second test checks that an empty buffer and a
 * path in a missing directory both make WritePng return false.
 */
#include "win32/core/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace win32 {
namespace {

// PNG stores lengths, sizes and CRCs as 4-byte big-endian integers.
uint32_t BigEndian(const uint8_t* p) {
  return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Splits a PNG file into its chunks, checking every CRC on the way.
std::map<std::string, std::vector<uint8_t>> ReadChunks(const std::vector<uint8_t>& file) {
  std::map<std::string, std::vector<uint8_t>> chunks;
  // Skips the 8-byte PNG signature; each chunk after it is a length, a 4-byte type, the data and a
  // CRC.
  size_t at = 8;
  // A chunk needs at least 12 bytes besides its data, so trailing bytes too short for a chunk end
  // the loop.
  while (at + 12 <= file.size()) {
    const uint32_t len = BigEndian(&file[at]);
    const std::string type(file.begin() + long(at) + 4, file.begin() + long(at) + 8);
    const uint32_t crc = BigEndian(&file[at + 8 + len]);
    // The CRC covers the type and the data, hence len + 4 bytes starting at the type.
    EXPECT_EQ(crc, crc32(0, &file[at + 4], len + 4)) << type;
    // Chunks of one type are joined in order, so several IDAT chunks become one zlib stream.
    chunks[type].insert(chunks[type].end(), file.begin() + long(at) + 8,
                        file.begin() + long(at) + 8 + len);
    at += 12 + len;
  }
  return chunks;
}

TEST(PngWriter, WritesPixelsThatReadBack) {
  // A bottom-up view (negative stride) must still come out top row first.
  const int w = 5, h = 3;
  std::vector<uint32_t> mem(w * h);
  for (int i = 0; i < w * h; ++i)
    mem[i] = 0x010203u * uint32_t(i + 1);
  // The view starts at the last row in memory and steps back one row at a time, so row 0 of the
  // view is the last row of mem.
  PixelBuffer px{mem.data() + (h - 1) * w, w, h, -w};
  const std::string path = std::string(ANKETA_BINARY_DIR) + "/png_writer_test.png";
  ASSERT_TRUE(WritePng(px, path));

  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(file.size(), 8u);
  // The signature's bytes 1 to 3 spell "PNG".
  EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 4), "PNG");
  auto chunks = ReadChunks(file);
  ASSERT_EQ(chunks.count("IHDR"), 1u);
  ASSERT_EQ(chunks.count("IEND"), 1u);
  EXPECT_EQ(BigEndian(&chunks["IHDR"][0]), uint32_t(w));
  EXPECT_EQ(BigEndian(&chunks["IHDR"][4]), uint32_t(h));
  EXPECT_EQ(chunks["IHDR"][8], 8); // bit depth
  EXPECT_EQ(chunks["IHDR"][9], 2); // RGB

  // Each row is one filter byte followed by three bytes per pixel: 3 rows of 1 + 15 bytes make 48.
  std::vector<uint8_t> raw(size_t(h) * (w * 3 + 1));
  uLongf raw_len = uLongf(raw.size());
  ASSERT_EQ(uncompress(raw.data(), &raw_len, chunks["IDAT"].data(), uLong(chunks["IDAT"].size())),
            Z_OK);
  ASSERT_EQ(raw_len, raw.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Steps past the row's filter byte to pixel x.
      const uint8_t* p = &raw[size_t(y) * (w * 3 + 1) + 1 + size_t(x) * 3];
      const uint32_t want = px.At(x, y);
      EXPECT_EQ((p[0] << 16) | (p[1] << 8) | p[2], int(want)) << x << "," << y;
    }
  std::remove(path.c_str());
}

// A default PixelBuffer has no pixels, and a directory that does not exist cannot take the file.
TEST(PngWriter, RefusesEmptyBuffersAndUnwritablePaths) {
  uint32_t one = 0;
  EXPECT_FALSE(WritePng(PixelBuffer{}, "/tmp/never.png"));
  EXPECT_FALSE(WritePng(PixelBuffer{&one, 1, 1, 1}, "/nonexistent-dir/x.png"));
}

} // namespace
} // namespace win32
