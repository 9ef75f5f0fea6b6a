// The journal written out: CSV as a spreadsheet reads it (quoting, formula cells, numbers),
// and the plain table lined up by characters, not bytes, with nothing that moves a terminal.
#include "journal/results_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using journal::ResultsFormat;

journal::Attempt Sample(const std::string& participant, const std::string& test,
                        std::optional<int> total) {
  journal::Attempt a;
  a.id = "0f0e0d0c-0b0a-4908-8706-050403020100";
  a.participant = participant;
  a.host = "lab-07";
  a.questionnaire = "/srv/tests/cosm.opr";
  a.questionnaire_sha256 = "ab12";
  a.test = test;
  a.started = "2024-05-01T10:00:00+03:00";
  a.ended = total ? "2024-05-01T10:05:00+03:00" : "";
  a.state = total ? "finished" : "in progress";
  a.total = total;
  a.result_number = total ? std::optional<int>(2) : std::nullopt;
  a.result_title = total ? "Lark" : "";
  return a;
}

TEST(CsvText, QuotesWhatNeedsItAndDisarmsFormulas) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"yes\"", "\"say \"\"yes\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1", "'+1"},
      {"-2", "'-2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab first", "'\tTab first"},
      {"a=b", "a=b"},
      {"\xD0\x94\xD0\xB0", "\xD0\x94\xD0\xB0"},
  };
  for (const auto& [text, cell] : cases)
    EXPECT_EQ(journal::CsvText(text), cell) << text;
}

TEST(ResultsText, AttemptsAsCsvOneRowEachWithAHeader) {
  std::ostringstream out;
  journal::WriteAttempts(out,
                         {Sample("=cmd|' /C calc'!A0", "Morning, early", 5),
                          Sample("petrova", "Evening", -3), Sample("ivanov", "Noon", {})},
                         ResultsFormat::kCsv);
  EXPECT_EQ(out.str(),
            "attempt,started,ended,participant,host,test,state,total,result,result_title,"
            "questionnaire,questionnaire_sha256\r\n"
            "0f0e0d0c-0b0a-4908-8706-050403020100,2024-05-01T10:00:00+03:00,"
            "2024-05-01T10:05:00+03:00,'=cmd|' /C calc'!A0,lab-07,\"Morning, early\",finished,5,"
            "2,Lark,/srv/tests/cosm.opr,ab12\r\n"
            "0f0e0d0c-0b0a-4908-8706-050403020100,2024-05-01T10:00:00+03:00,"
            "2024-05-01T10:05:00+03:00,petrova,lab-07,Evening,finished,-3,2,Lark,"
            "/srv/tests/cosm.opr,ab12\r\n"
            "0f0e0d0c-0b0a-4908-8706-050403020100,2024-05-01T10:00:00+03:00,,ivanov,lab-07,Noon,"
            "in progress,,,,/srv/tests/cosm.opr,ab12\r\n");
}

TEST(ResultsText, AnswersAsCsvWithTheirOptionsAndChoices) {
  const journal::Attempt attempt = Sample("ivanov", "Morning", 5);
  journal::Answer answer{attempt.id,
                         1,
                         "When, \"exactly\"?",
                         {{"Early", 2, true}, {"-Late", -1, false}, {"Both", 1, true}},
                         3,
                         "2024-05-01T10:01:00+03:00"};
  journal::Answer orphan = answer; // of an attempt not written: left out
  orphan.attempt_id = "other";
  std::ostringstream out;
  journal::WriteAnswers(out, {attempt}, {answer, orphan}, ResultsFormat::kCsv);
  EXPECT_EQ(out.str(),
            "attempt,started,participant,test,number,question,options,chosen,score,answered\r\n"
            "0f0e0d0c-0b0a-4908-8706-050403020100,2024-05-01T10:00:00+03:00,ivanov,Morning,1,"
            "\"When, \"\"exactly\"\"?\",\"1) Early = 2\n2) -Late = -1\n3) Both = 1\",1 3,3,"
            "2024-05-01T10:01:00+03:00\r\n");
}

TEST(ResultsText, TableLinesUpCharactersAndKeepsToOneLine) {
  std::ostringstream out;
  journal::WriteAttempts(
      out,
      {Sample("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2", "Morning\tand\nnight", 5),
       Sample("\x1B[31mred", std::string(50, 'x'), {})},
      ResultsFormat::kTable);
  EXPECT_EQ(out.str(),
            "started                    participant  test                                      "
            "state        total  result  result_title\n"
            "2024-05-01T10:00:00+03:00  \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2       "
            "Morning and night                         finished     5      2       Lark\n"
            "2024-05-01T10:00:00+03:00  ?[31mred     " +
                std::string(39, 'x') + "\xE2\x80\xA6  in progress\n");
}

} // namespace
