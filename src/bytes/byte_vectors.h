// Bytes looked at sixteen at a time, in the compiler's vectors: plain C++ on every target, in
// the machine's own vector instructions where it has them. A comparison gives 0xFF in every
// byte that matches and 0 elsewhere; the matches of a vector can be had as sixteen bits, the
// first byte lowest.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bytes {

using Bytes16 = unsigned char __attribute__((vector_size(16)));
inline constexpr size_t kWidth = sizeof(Bytes16);
static_assert(std::endian::native == std::endian::little, "masks are read low byte first");

inline Bytes16 Load(const char* at) {
  Bytes16 v;
  std::memcpy(&v, at, kWidth);
  return v;
}

inline Bytes16 Splat(unsigned char byte) {
  Bytes16 v;
  std::memset(&v, byte, kWidth);
  return v;
}

// 0xFF in each byte equal to `byte`.
inline Bytes16 Equal(Bytes16 v, unsigned char byte) {
  return reinterpret_cast<Bytes16>(v == Splat(byte));
}

// The top bit of each of eight bytes lands in the top byte of the product.
inline uint64_t PackedHalf(uint64_t matches) {
  return (((matches >> 7) & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
}

// One bit for each byte of a comparison's result, the first byte lowest, in plain C++.
inline uint64_t PortableMatchBits(Bytes16 matches) {
  uint64_t halves[2];
  std::memcpy(halves, &matches, kWidth);
  return PackedHalf(halves[0]) | PackedHalf(halves[1]) << 8;
}

// The same in one instruction where the machine has it.
inline uint64_t MatchBits(Bytes16 matches) {
#if defined(__SSE2__)
  return uint32_t(_mm_movemask_epi8(reinterpret_cast<__m128i>(matches)));
#else
  return PortableMatchBits(matches);
#endif
}

} // namespace bytes
