/*
 * Checks RepairQuestionnaire on byte strings and then on a whole file. kRepairs pairs each input
 * with the exact bytes expected back and the notes printed for it. Each case is also repaired a
 * second time, which must change nothing. The round trip writes an author's file with UTF-8 text,
 * LF line ends and a stray blank, checks that CheckQuestionnaire finds errors in it, repairs it,
 * and requires the copy to equal the worked example and to check with no findings.
 */
#include "app/questionnaire_repair.h"

#include <gtest/gtest.h>

#include "checker_fixture.h"

namespace {

// One repair: a label shown in the trace, the input bytes, the bytes expected back, and the notes
// and warnings as FormatFinding prints them for cosm.opr.
struct RepairCase {
  const char* what;
  std::string bytes;
  std::string repaired;
  Lines changes; // as printed for cosm.opr
};

const std::string kTest = "\xD2\xE5\xF1\xF2";                     // "Тест" in Windows-1251
const std::string kTestUtf8 = "\xD0\xA2\xD0\xB5\xD1\x81\xD1\x82"; // the same in UTF-8

const RepairCase kRepairs[] = {
    {"UTF-8, LF and a blank after a marker, together",
     "$nam\n" + kTestUtf8 + "\n$var \n",
     "$nam\r\n" + kTest + "\r\n$var\r\n",
     {"cosm.opr: note: converted from UTF-8 to Windows-1251",
      "cosm.opr:1: note: 3 line ends of LF alone now CR LF",
      "cosm.opr:3: note: \"$var \" is now \"$var\""}},
    {"a byte order mark goes with the conversion",
     "\xEF\xBB\xBF$nam\r\n" + kTestUtf8 + "\r\n",
     "$nam\r\n" + kTest + "\r\n",
     {"cosm.opr: note: converted from UTF-8 to Windows-1251"}},
    {"blanks and tabs around markers",
     "  $env\r\n\t$otv\t\r\n$stop",
     "$env\r\n$otv\r\n$stop",
     {"cosm.opr:1: note: \"  $env\" is now \"$env\"",
      "cosm.opr:2: note: \"\\t$otv\\t\" is now \"$otv\""}},
    {"one LF alone among CR LF",
     "a\r\nb\nc\r\n",
     "a\r\nb\r\nc\r\n",
     {"cosm.opr:2: note: 1 line end of LF alone now CR LF"}},
    {"a Windows-1251 file is left as it is",
     "$nam\r\n" + kTest + "\r\n",
     "$nam\r\n" + kTest + "\r\n",
     {}},
    {"what is not certain is left: capitals, CR alone, blanks in texts",
     "$VAR \r\nAnswer \ra\r\n",
     "$VAR \r\nAnswer \ra\r\n",
     {}},
    {"a character Windows-1251 lacks keeps the file UTF-8",
     "$nam\n" + kTestUtf8 + " \xF0\x9F\x98\x80\n",
     "$nam\r\n" + kTestUtf8 + " \xF0\x9F\x98\x80\r\n",
     {"cosm.opr:1: note: 2 line ends of LF alone now CR LF",
      "cosm.opr:2: warning: the line holds a character that Windows-1251 lacks: the file stays "
      "UTF-8"}},
};

// Formats each finding for cosm.opr and drops its last character, the line end, so it compares
// with the kRepairs strings, which have none.
Lines Printed(const std::vector<TFinding>& changes) {
  Lines printed;
  for (const TFinding& change : changes) {
    std::string line = FormatFinding("cosm.opr", change);
    line.pop_back();
    printed.push_back(line);
  }
  return printed;
}

TEST(Repair, MendsOnlyWhatIsCertainAndSaysWhat) {
  for (const RepairCase& c : kRepairs) {
    SCOPED_TRACE(c.what);
    const TRepair repair = RepairQuestionnaire(c.bytes);
    EXPECT_EQ(repair.Bytes, c.repaired);
    EXPECT_EQ(Printed(repair.Changes), c.changes);
    // Running the repair on its own output must give the same bytes back.
    EXPECT_EQ(RepairQuestionnaire(repair.Bytes).Bytes, repair.Bytes)
        << "a second repair changes nothing";
  }
}

class RepairRoundTrip : public TempFolder {};

// An author's file in the shape editors on Linux save: UTF-8, LF, a stray blank.
TEST_F(RepairRoundTrip, TheRepairedCopyChecksCleanAndReadsAsTheWorkedExample) {
  const std::string authored = WithEnds(Edited([](Lines& l) {
                                          l[1] = kTestUtf8;
                                          l[11] = "$env ";
                                        }),
                                        "\n");
  const std::string path = Write("cosm.opr", authored);
  const TCheckResult before = CheckQuestionnaire(path, authored);
  EXPECT_GT(before.Count(TSeverity::Error), 0);

  const TRepair repair = RepairQuestionnaire(authored);
  EXPECT_EQ(repair.Bytes, WithEnds(Edited([](Lines& l) { l[1] = kTest; })));
  const TCheckResult after = CheckQuestionnaire(Write("fixed.opr", repair.Bytes), repair.Bytes);
  EXPECT_EQ(after.Tests, 1);
  EXPECT_TRUE(after.Findings.empty());
}

} // namespace
