// A private folder for journals, a sample attempt with its answers, and direct access to a
// journal's file for what the library itself never does (faking another machine, another
// schema).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal/machine.h"

class JournalFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "anketa-journal-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs SQL on the file as another program would.
  void Sql(const std::string& path, const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  std::filesystem::path dir_;
};

inline journal::AttemptStart SampleStart(const std::string& participant = "ivanov",
                                         const std::string& test = "Morning habits") {
  return {participant, journal::HostName(), "/home/exam/cosm.opr", std::string(64, 'a'), test};
}

inline journal::AnswerRecord SampleAnswer(int number, const std::string& question = "When?") {
  return {number, question, {{"Early", 2, true}, {"Late", 0, false}, {"Never", -1, false}}, 2};
}
