// A seam for tests: GetTextMetricsA hands every font's metrics to a function that may change
// them, so that a test can make a font measure zero (or anything else) without a font file
// that does. Unset, the metrics are the font's own.
#pragma once

#include "wingdi.h"

namespace win32 {

using TextMetricsSeam = void (*)(TEXTMETRICA& Metrics);
// Sets the function (nullptr: none) and returns the one set before.
TextMetricsSeam SetTextMetricsSeam(TextMetricsSeam Seam);

} // namespace win32
