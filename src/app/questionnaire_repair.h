// anketa --check --fix: the repairs of a questionnaire whose meaning is certain. A UTF-8 file
// becomes Windows-1251, an LF of its own becomes CR LF, and blanks around a marker go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/checker.h"

struct TRepair {
  std::string Bytes;
  // Notes of what was changed, a warning for what could not be, by line of the input.
  std::vector<TFinding> Changes;
};

TRepair RepairQuestionnaire(std::string_view bytes);
