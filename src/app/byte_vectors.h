// Bytes compared sixteen at a time, in the compiler's vectors (the machine's own where it has
// them): a comparison gives 0xFF in every byte that matches and 0 elsewhere, and the matches
// of a vector can be had as sixteen bits, the first byte lowest.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

using TBytes = unsigned char __attribute__((vector_size(16)));
inline constexpr size_t kVectorBytes = sizeof(TBytes);
static_assert(std::endian::native == std::endian::little, "masks are read low byte first");

inline TBytes VectorAt(const char* bytes) {
  TBytes v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

inline TBytes Matches(TBytes v, unsigned char c) {
  return reinterpret_cast<TBytes>(v == c);
}

// The top bit of each of eight bytes lands in the top byte of the product.
inline uint64_t PackedHalf(uint64_t matches) {
  return (((matches >> 7) & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
}

inline uint64_t MatchBits(TBytes matches) {
  uint64_t halves[2];
  std::memcpy(halves, &matches, sizeof halves);
  return PackedHalf(halves[0]) | PackedHalf(halves[1]) << 8;
}
