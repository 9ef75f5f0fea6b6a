// Questionnaires for the checker, made from the worked example by small edits, written into a
// private folder as cosm.opr.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/worked_example.h"

using Lines = std::vector<std::string>;

// The worked example, one entry a line.
inline Lines Example() {
  return testsupport::MorningHabitsLines();
}

// The example with an edit; line n of the file is lines[n - 1].
inline Lines Edited(const std::function<void(Lines&)>& edit) {
  Lines lines = Example();
  edit(lines);
  return lines;
}

inline std::string WithEnds(const Lines& lines, const std::string& end = "\r\n") {
  std::string out;
  for (const std::string& line : lines)
    out += line + end;
  return out;
}

class TempFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "anketa-check-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
};
