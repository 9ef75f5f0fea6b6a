// Small questionnaire files written on the fly into a private temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/questionnaire_file.h"
#include "support/worked_example.h"
#include "vcl/sysutils.h"

class QuestionnaireTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "anketa-q-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "cosm.opr").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Replaces the file's bytes; the open file sees them at its next rewind.
  void Write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Writes the bytes and opens the file on them.
  TQuestionnaireFile& OpenWith(const std::string& bytes) {
    Write(bytes);
    file_.Open(path_);
    return file_;
  }

  std::filesystem::path dir_;
  std::string path_;
  TQuestionnaireFile file_;
  std::string CurrentLine;
};

// Lines joined with CR LF after each, as the program's files are written.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines)
    out += l + "\r\n";
  return out;
}

// The message of the Exception that `step` raises, or "no error".
inline std::string ErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const Exception& e) {
    return e.Message;
  }
  return "no error";
}
