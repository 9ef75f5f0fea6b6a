/*
 * Encodes a pixel buffer as an 8-bit RGB PNG. RawRows flattens the pixels into rows prefixed by a
 * filter byte, and zlib deflates them. PutChunk then wraps the IHDR, IDAT and IEND chunks after
 * the signature, each with its length and CRC. The finished file is written in one go.
 */
#include "win32/core/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace win32 {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 24));
  out.push_back(uint8_t(v >> 16));
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

// A chunk is length, type, data and a CRC over type and data.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutU32(out, uint32_t(data.size()));
  // The CRC covers the type and the data but not the length, so its start is remembered after the
  // length has been written.
  const size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + type_at, uInt(out.size() - type_at));
  PutU32(out, uint32_t(crc));
}

// Each row starts with filter byte 0 (none), then R, G, B per pixel.
std::vector<uint8_t> RawRows(const PixelBuffer& px) {
  std::vector<uint8_t> raw;
  raw.reserve(size_t(px.height) * (size_t(px.width) * 3 + 1));
  for (int y = 0; y < px.height; ++y) {
    raw.push_back(0);
    // Row(y) follows the stride, so a bottom-up buffer still comes out top row first.
    const uint32_t* row = px.Row(y);
    for (int x = 0; x < px.width; ++x) {
      raw.push_back(uint8_t(row[x] >> 16));
      raw.push_back(uint8_t(row[x] >> 8));
      raw.push_back(uint8_t(row[x]));
    }
  }
  return raw;
}

} // namespace

bool WritePng(const PixelBuffer& pixels, const std::string& path) {
  if (pixels.Empty()) return false;
  const std::vector<uint8_t> raw = RawRows(pixels);
  // compressBound gives the largest output deflate could produce; compress2 then lowers
  // packed_size to the bytes it actually wrote.
  uLongf packed_size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), 6) != Z_OK)
    return false;
  packed.resize(packed_size);

  std::vector<uint8_t> header;
  PutU32(header, uint32_t(pixels.width));
  PutU32(header, uint32_t(pixels.height));
  header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter set, no interlace

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  // The deleter closes the file on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return false;
  if (std::fwrite(file.data(), 1, file.size(), f.get()) != file.size()) return false;
  return std::fflush(f.get()) == 0;
}

} // namespace win32
