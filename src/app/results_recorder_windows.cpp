/*
 * Always returns null on Windows, so nothing is recorded.
 */
#include "app/results_recorder.h"

std::unique_ptr<TResultsRecorder> MakeResultsRecorder(const std::string&, const std::string&,
                                                      HWND) {
  return nullptr;
}
