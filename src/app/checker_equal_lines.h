// Which lines of a questionnaire are equal to the lines the check asks about.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "app/checker_lines.h"

// The lines equal to the lines that are asked about (a test's name and description, a
// question's text), found once for all of them. Only lines that begin with the same byte
// and have the same length as one of those texts are hashed.
class TEqualLines {
public:
  explicit TEqualLines(const TFileLines& lines);
  // The first line equal to an asked line: that line itself when none before it is. For
  // Count(), whose text is "", the first empty line, or -1 when none is.
  int FirstEqualLine(int asked) const;
  // The next line equal to `index` after it, or -1; `index` is a line equal to an asked one.
  int NextEqualLine(int index) const;

private:
  struct THashedLine {
    uint32_t Hash;
    int Line;
    bool operator<(const THashedLine& other) const {
      return Hash != other.Hash ? Hash < other.Hash : Line < other.Line;
    }
  };
  void ChainEqualLines();
  void ChainEqualTexts(std::span<const THashedLine> lines);
  void SetFirst(int line, int first);

  const TFileLines& lines_;
  const std::vector<TFileLines::TAskedLine>& asked_;
  std::vector<int> first_; // the first equal line of each asked line
  // Line and the next line equal to it, by the first: only lines whose text stands twice.
  std::vector<std::pair<int, int>> next_;
  mutable size_t lastAsked_ = 0; // the walk asks in file order
};
