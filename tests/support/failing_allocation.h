// The program's operator new, replaced for the tests that link this: it counts the blocks and
// bytes held and the peak of the bytes, and can make one chosen allocation fail with
// std::bad_alloc, as running out of memory would. Unarmed, it only counts.
#pragma once

#include <cstddef>

namespace failing_allocation {

// The allocation `after` allocations from now (0: the very next one) fails; that one only.
void Arm(long after);
// No allocation fails any more. Returns whether the armed one came and failed.
bool Disarm();

// Blocks and bytes held now through operator new, and the most bytes held since ResetPeak.
long BlocksHeld();
// Allocations made (not failed) since the program began.
long Allocations();
std::size_t BytesHeld();
std::size_t PeakBytes();
void ResetPeak();

// Arms on construction and disarms at the end of the scope.
class Scope {
public:
  explicit Scope(long after) { Arm(after); }
  ~Scope() { Disarm(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

} // namespace failing_allocation
