/*
 * Multiplies in 64 bits, then divides, rounding halves away from zero; returns -1 for a zero
 * divisor or a result outside int.
 */
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <winbase.h>

int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(nNumber) * nNumerator;
  std::int64_t d = nDenominator;
  bool negative = (product < 0) != (d < 0);
  // Rounds on magnitudes, then restores the sign: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2
  // gives -4.
  std::int64_t q = (std::llabs(product) + std::llabs(d) / 2) / std::llabs(d);
  if (negative) q = -q;
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(q);
}
