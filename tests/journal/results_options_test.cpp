// anketa --results and --forget, carried out in process as the program does before any
// window: what they print, their exit codes, and the journal the settings name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <sstream>

#include "app/Unit1.h"
#include "app/journal_options.h"
#include "app/options.h"
#include "journal_fixture.h"
#include "vcl/inifiles.h"

namespace {

struct Outcome {
  std::optional<int> exit_code;
  std::string out, err;
};

class ResultsOptions : public JournalFolder {
protected:
  void SetUp() override {
    JournalFolder::SetUp();
    ASSERT_TRUE(getcwd(old_folder_, sizeof old_folder_));
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(old_folder_), 0);
    std::filesystem::remove(TForm1::SettingsFileName());
    JournalFolder::TearDown();
  }

  static Outcome Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    std::string questionnaire;
    Outcome o;
    o.exit_code = RunOptions(args, questionnaire, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
  }

  // Two attempts of the sample, the second finished; times and ids masked.
  void Fill(const std::string& path) {
    auto journal = journal::OpenJournal(path, journal::Access::kWrite);
    const std::string first = journal->Begin(SampleStart("ivanov", "Morning"));
    journal->Record(first, SampleAnswer(1, "When, \"exactly\"?"));
    Sql(path, "UPDATE attempts SET started = '2024-05-01T09:00:00+03:00'");
    const std::string second = journal->Begin(SampleStart("=petrova", "Evening"));
    journal->Record(second, SampleAnswer(1, "Tea?"));
    journal->Finish(second, {-2, 1, "Owl"});
  }

  static std::string Masked(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\d{4}-\d\d-\d\dT[\d:]{8}[+-]\d\d:\d\d)"), "TIME");
    return std::regex_replace(text, std::regex("[0-9a-f]{8}-[0-9a-f-]{27}"), "UUID");
  }

  char old_folder_[4096] = {};
};

TEST_F(ResultsOptions, PrintsTheAttemptsAsATableOrCsv) {
  Fill(PathOf("results.sqlite"));
  const Outcome table = Run({"--results", "results.sqlite"});
  EXPECT_EQ(table.exit_code, 0);
  EXPECT_EQ(table.err, "");
  // The first attempt's process (this one) is alive: it is in progress.
  EXPECT_EQ(
      Masked(table.out),
      "started                    participant  test     state        total  result  result_title\n"
      "TIME  ivanov       Morning  in progress\n"
      "TIME  =petrova     Evening  finished     -2     1       Owl\n");
  const Outcome csv =
      Run({"--results", "--csv", "--since", "2024-06-01", PathOf("results.sqlite")});
  EXPECT_EQ(csv.exit_code, 0);
  const std::string row = "UUID,TIME,TIME,'=petrova," + journal::HostName() +
                          ",Evening,finished,-2,1,Owl,/home/exam/cosm.opr," + std::string(64, 'a') +
                          "\r\n";
  EXPECT_EQ(Masked(csv.out), "attempt,started,ended,participant,host,test,state,total,result,"
                             "result_title,questionnaire,questionnaire_sha256\r\n" +
                                 row);
  const Outcome answers =
      Run({"--results", "--answers", "--csv", "--test=Morning", "results.sqlite"});
  EXPECT_EQ(Masked(answers.out),
            "attempt,started,participant,test,number,question,options,chosen,score,answered\r\n"
            "UUID,TIME,ivanov,Morning,1,\"When, \"\"exactly\"\"?\","
            "\"1) Early = 2\n2) Late = 0\n3) Never = -1\",1,2,TIME\r\n");
  EXPECT_EQ(Run({"--results", "--csv", "--participant", "nobody", "results.sqlite"}).out,
            "attempt,started,ended,participant,host,test,state,total,result,result_title,"
            "questionnaire,questionnaire_sha256\r\n");
}

TEST_F(ResultsOptions, StatesTheAttemptsAbandonedWhoseProcessIsGone) {
  Fill(PathOf("results.sqlite"));
  Sql(PathOf("results.sqlite"), "UPDATE attempts SET boot_id = 'an-earlier-boot'");
  EXPECT_NE(Run({"--results", "results.sqlite"}).out.find("ivanov       Morning  abandoned"),
            std::string::npos);
}

TEST_F(ResultsOptions, ReadsTheJournalTheSettingsNameFromTheQuestionnairesFolder) {
  Fill(PathOf("exams/results.sqlite"));
  const Outcome none = Run({"--results"});
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_EQ(none.err, "anketa: no results journal is named: give one, or set Journal= in "
                      "[Results] of " +
                          TForm1::SettingsFileName() + "\n");
  TIniFile(TForm1::SettingsFileName()).WriteString("Results", "Journal", "exams/results.sqlite");
  const Outcome named = Run({"--results"});
  EXPECT_EQ(named.exit_code, 0);
  EXPECT_NE(named.out.find("=petrova"), std::string::npos);
}

TEST_F(ResultsOptions, ForgetErasesOneParticipant) {
  Fill(PathOf("results.sqlite"));
  const Outcome forgot = Run({"--forget", "ivanov", "results.sqlite"});
  EXPECT_EQ(forgot.exit_code, 0);
  EXPECT_EQ(forgot.out, "anketa: erased 1 attempt\n");
  const std::string left = Run({"--results", "results.sqlite"}).out;
  EXPECT_EQ(left.find("ivanov"), std::string::npos);
  EXPECT_NE(left.find("=petrova"), std::string::npos);
  EXPECT_EQ(Run({"--forget", "ivanov", "results.sqlite"}).out, "anketa: erased 0 attempts\n");
}

TEST_F(ResultsOptions, AJournalItCannotReadIsOneLineAndExitCodeTwo) {
  Fill(PathOf("newer.sqlite"));
  Sql(PathOf("newer.sqlite"), "UPDATE schema_version SET version = 7");
  const std::string newer = "its schema version 7 is newer than this anketa knows (1)";
  const std::string missing = "cannot open: No such file or directory";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--results", "missing.sqlite"}, PathOf("missing.sqlite") + ": " + missing},
      {{"--forget", "x", "missing.sqlite"}, PathOf("missing.sqlite") + ": " + missing},
      {{"--results", "newer.sqlite"}, PathOf("newer.sqlite") + ": " + newer},
      {{"--forget", "ivanov", "newer.sqlite"}, PathOf("newer.sqlite") + ": " + newer},
      {{"--results", "--since", "May", "newer.sqlite"}, PathOf("newer.sqlite") + ": " + newer},
      {{"--results", "postgresql://exam:secret@server/results"},
       "on the server: the setting holds a password: put it in ~/.pgpass or the service file "
       "(~/.pg_service.conf) instead"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.exit_code, 2) << args[1];
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "anketa: results journal " + message + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing.sqlite")));
}

TEST_F(ResultsOptions, OptionsThatDoNotGoTogetherAreAUsageError) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--csv"},
                                               {"--since", "2024-01-01", "a.opr"},
                                               {"--results", "--forget", "x"},
                                               {"--results", "a.sqlite", "b.sqlite"},
                                               {"--journal="}}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.exit_code, 2) << args[0];
    EXPECT_EQ(o.err.rfind("anketa: ", 0), 0u);
    EXPECT_NE(o.err.find("\nusage: anketa"), std::string::npos) << o.err;
  }
}

TEST_F(ResultsOptions, JournalForOneRunIsKeptAbsoluteForTheWindow) {
  const std::pair<std::string, std::string> cases[] = {
      {"here.sqlite", PathOf("here.sqlite")},
      {"/srv/results.sqlite", "/srv/results.sqlite"},
      {"service=exams", "service=exams"},
  };
  for (const auto& [given, kept] : cases) {
    JournalForThisRun.clear();
    const Outcome o = Run({"--journal", given, dir_.string()});
    EXPECT_EQ(o.exit_code, std::nullopt) << o.err;
    EXPECT_EQ(JournalForThisRun, kept);
  }
  JournalForThisRun.clear();
}

} // namespace
