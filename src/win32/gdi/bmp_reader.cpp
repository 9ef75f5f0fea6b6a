// Our BMP reader: file header, info header (any of the classic sizes) and 24/32-bit rows.
#include <cstring>
#include <utility>

#include "win32/gdi/picture_decode.h"

namespace win32 {
namespace {

// Caps width * height at 2^28 pixels, which is 1 GiB of 32-bit output.
constexpr long long kMaxPixels = 1LL << 28;

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Little-endian reads; the top byte is widened to uint32_t before its shift so it cannot land in
// the sign bit of an int.
uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
int32_t I32(const uint8_t* p) {
  return int32_t(U32(p));
}

// One colour channel described by a bit mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0, bits = 0;
  // shift is the position of the lowest set bit and bits the length of the run of set bits from
  // there, e.g. 0x0000F800 gives shift 11 and bits 5; a zero mask leaves both 0 and Get returns 0.
  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1))
      ++shift;
    // A mask may reach the top bit: the count stops there, before a shift by 32.
    while (shift + bits < 32 && ((m >> (shift + bits)) & 1))
      ++bits;
  }
  uint32_t Get(uint32_t v) const {
    if (!mask) return 0;
    const uint32_t raw = (v & mask) >> shift;
    if (bits >= 8) return raw >> (bits - 8);
    // Fewer than 8 bits are stretched to 0..255 with rounding, e.g. 5-bit 31 gives (7905 + 15) /
    // 31 = 255 and 16 gives 4095 / 31 = 132; 8 or more bits keep only the top 8.
    return (raw * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
  }
};

struct Header {
  long long width = 0, height = 0;
  bool top_down = false;
  int bpp = 0;
  uint32_t compression = 0;
  // Red in bits 16-23, green 8-15 and blue 0-7, so 32-bit BI_RGB rows decode as B, G, R, X bytes
  // with the fourth dropped.
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
};

// Offset 14 is where the info header starts, just after the 14-byte file header. A 12-byte core
// header has unsigned sizes, so it is always bottom-up and uncompressed, and it keeps the default
// masks.
bool ReadHeader(const uint8_t* d, size_t size, Header& h, std::string& error) {
  const uint32_t info_size = U32(d + 14);
  if (info_size == 12) { // the old core header: 16-bit sizes
    h.width = U16(d + 18);
    h.height = U16(d + 20);
    if (U16(d + 22) != 1) return Fail(error, "BMP: bad plane count");
    h.bpp = U16(d + 24);
    return true;
  }
  if (info_size < 40 || info_size > 1024) return Fail(error, "BMP: unknown header size");
  // Every field read below lies within the first 40 bytes of the header, so this check covers all
  // of them.
  if (size < 14 + size_t(info_size)) return Fail(error, "BMP: truncated header");
  h.width = I32(d + 18);
  const int32_t raw_height = I32(d + 22);
  h.top_down = raw_height < 0;
  h.height = raw_height < 0 ? -static_cast<long long>(raw_height) : raw_height;
  if (U16(d + 26) != 1) return Fail(error, "BMP: bad plane count");
  h.bpp = U16(d + 28);
  h.compression = U32(d + 30);
  if (h.compression == 3 /* BI_BITFIELDS */) {
    // Masks follow a 40-byte header, or sit inside the longer ones.
    const size_t at = 14 + 40;
    if (size < at + 12) return Fail(error, "BMP: truncated bit fields");
    for (int i = 0; i < 3; ++i)
      h.masks[i] = U32(d + at + size_t(i) * 4);
  }
  return true;
}

bool Validate(const Header& h, std::string& error) {
  if (h.width <= 0 || h.height <= 0) return Fail(error, "BMP: empty or negative size");
  // Both sides are at most 2^31, so the product fits in a long long before it is compared.
  if (h.width * h.height > kMaxPixels) return Fail(error, "BMP: picture too large");
  if (h.bpp != 24 && h.bpp != 32)
    return Fail(error, "BMP: only 24- and 32-bit pictures are supported (this one has " +
                           std::to_string(h.bpp) + " bits per pixel)");
  // Bit fields are accepted only with 32 bits per pixel, because 24-bit rows are always read as B,
  // G, R bytes.
  if (h.compression != 0 && !(h.compression == 3 && h.bpp == 32))
    return Fail(error, "BMP: compressed pictures are not supported");
  return true;
}

} // namespace

bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  out = DecodedImage{};
  if (!data || size == 0) return Fail(error, "BMP: empty file");
  // Thirty bytes reach the header-size field and all fields of a core header. Longer headers are
  // checked against their own size in ReadHeader.
  if (size < 14 + 16) return Fail(error, "BMP: truncated header");
  if (data[0] != 'B' || data[1] != 'M') return Fail(error, "BMP: not a BMP file");
  Header h;
  if (!ReadHeader(data, size, h, error) || !Validate(h, error)) return false;
  const long long offset = U32(data + 10);
  const long long row_bytes = h.width * h.bpp / 8;
  const long long stride = (h.width * h.bpp + 31) / 32 * 4;
  // The last row needs only its pixel bytes and not its padding, e.g. width 3 at 24 bits gives
  // row_bytes 9 and stride 12. An offset below 26 would fall inside the headers.
  if (offset < 14 + 12 || offset + stride * (h.height - 1) + row_bytes > (long long)size)
    return Fail(error, "BMP: truncated pixel data");

  const Channel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]);
  out.width = int(h.width);
  out.height = int(h.height);
  out.pixels.resize(size_t(h.width * h.height));
  for (long long y = 0; y < h.height; ++y) {
    // Bottom-up files store the last row first, so out.pixels always comes out top-down and
    // row-major.
    const long long file_row = h.top_down ? y : h.height - 1 - y;
    const uint8_t* src = data + offset + file_row * stride;
    uint32_t* dst = out.pixels.data() + y * h.width;
    for (long long x = 0; x < h.width; ++x) {
      if (h.bpp == 24) {
        const uint8_t* p = src + x * 3;
        dst[x] = (uint32_t(p[2]) << 16) | (p[1] << 8) | p[0];
      } else {
        const uint32_t v = U32(src + x * 4);
        // Each channel is taken through its mask and packed as 0x00RRGGBB, the same layout the
        // 24-bit branch produces.
        dst[x] = (r.Get(v) << 16) | (g.Get(v) << 8) | b.Get(v);
      }
    }
  }
  return true;
}

} // namespace win32
