// The results journal kept by the real program: a run read back with --results, the
// participant's code typed and cancelled, and a program killed at random moments.
#include "e2e/e2e_fixture.h"

#include <X11/keysym.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>

namespace e2e {
namespace {

// The description panel in client coordinates; PanelShown wants 80% of it in kInfoBk, 0.8 × 281 ×
// 393 ≈ 88,346 pixels.
constexpr Box kPanel{8, 24, 281, 393};
// The test list; ListShown wants 0.8 × 345 × 281 = 77,556 white pixels.
constexpr Box kList{296, 24, 345, 281};
constexpr int kAdvanceX = 149, kAdvanceY = 500;

// Drives the program with the results journal switched on, then reads the journal back through the
// program's own --results mode or directly with SQLite.
class JournalE2e : public E2eTest {
protected:
  bool ListShown() { return CountColour(kList, kWhite) >= 0.8 * kList.width * kList.height; }
  bool PanelShown() { return CountColour(kPanel, kInfoBk) >= 0.8 * kPanel.width * kPanel.height; }

  // Writes anketa.ini with a [Results] section; each line of `results` must end in "\r\n" itself.
  void Settings(const std::string& results) {
    app_.WriteFile("anketa.ini", "[Results]\r\n" + results);
  }
  std::string Journal() const { return app_.folder() + "/results.db"; }
  // Clicks 40 px in and 8 px down the list, on its first row; a failed ASSERT here returns from
  // this helper only, and the calling test goes on.
  void SelectTheTest() {
    ClickClient(kList.x + 40, kList.y + 8);
    ASSERT_TRUE(WaitFor([&] { return PanelShown(); })) << "the test is selected";
  }
  void PressAdvance() { ClickClient(kAdvanceX, kAdvanceY); }
  void TypeText(const std::string& text) {
    for (char c : text)
      user_.Tap(c == '-' ? XK_minus : static_cast<unsigned long>(c));
  }
  // The program's own dialog (titled "Test" like the main window), once it shows.
  bool DialogShown() {
    // The dialog is told from the main window by its kind, since both are titled "Test".
    return WaitFor([&] {
      return user_
          .Find([](const TopWindow& t) {
            return t.viewable && t.title == "Test" && t.kind != "TForm1";
          })
          .has_value();
    });
  }
  bool DialogGone() {
    return WaitFor([&] {
      return !user_
                  .Find([](const TopWindow& t) {
                    return t.viewable && t.title == "Test" && t.kind != "TForm1";
                  })
                  .has_value();
    });
  }

  // What `anketa --results --csv ARGS... JOURNAL` prints, with ids, times, the host, the
  // folder and the questionnaire's hash masked.
  std::string ResultsCsv(std::vector<std::string> args) {
    // A second process of the same program, given an empty display, so it reads the journal
    // without X.
    AppProcess reader;
    reader.SetProgram(app_.folder() + "/anketa");
    // With {"--answers"} the command becomes --results --csv --answers <journal>.
    args.insert(args.begin(), {"--results", "--csv"});
    args.push_back(Journal());
    reader.SetArguments(args);
    EXPECT_TRUE(reader.Start(""));
    std::optional<int> code = reader.WaitExit(10000);
    EXPECT_EQ(code, 0) << reader.Log();
    return Masked(reader.Log());
  }
  std::string Masked(std::string text) const {
    // Zero-filled with one byte held back, so the name stays terminated even if gethostname
    // truncates it.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // Patterns run before the literals, and the 8-4-4-4-12 UUID shape cannot match the 64-digit
    // hash.
    const std::pair<std::string, std::string> rules[] = {
        {"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}", "<id>"},
        {"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?(Z|[+-]\\d\\d:?\\d\\d)", "<time>"},
        {"[0-9a-f]{64}", "<sha256>"},
    };
    for (const auto& [pattern, mask] : rules)
      text = std::regex_replace(text, std::regex(pattern), mask);
    // Every occurrence of the folder and of the host name is masked.
    for (const auto& [literal, mask] :
         {std::pair<std::string, std::string>{app_.folder(), "<folder>"}, {host, "<host>"}})
      for (size_t at; (at = text.find(literal)) != std::string::npos;)
        text.replace(at, literal.size(), mask);
    return text;
  }
};

// q1's first option scores 2 and q2's two options 1 + 2, so total is 2 + 3 = 5, which gives result
// 2, "Early bird".
TEST_F(JournalE2e, TheWorkedExampleIsReadBackWithResults) {
  app_.WriteFile("cosm.opr", MorningHabits());
  Settings("Journal=results.db\r\n");
  ASSERT_TRUE(StartAndWaitForMainWindow());
  SelectTheTest();
  PressAdvance();
  // The first question shows with both radio buttons empty.
  ASSERT_TRUE(WaitFor([&] { return BoxEmpty(1) && BoxEmpty(2); }));
  ClickClient(304, 32);
  ASSERT_TRUE(WaitFor([&] { return BoxTicked(1); }));
  PressAdvance();
  ASSERT_TRUE(WaitFor([&] { return BoxEmpty(1) && BoxEmpty(2); }));
  ClickClient(304, 32);
  ClickClient(304, 92);
  ASSERT_TRUE(WaitFor([&] { return BoxTicked(1) && BoxTicked(2); }));
  PressAdvance();
  ASSERT_TRUE(WaitFor([&] {
    // Almost no panel colour where the first option's text was: the result replaced the options.
    return CountColour({320, 24, 320, 60}, kInfoBk) < 100;
  })) << "the result shows";
  EXPECT_FALSE(ErrorBox());
  EXPECT_EQ(CloseWithExitButton(), 0);

  // With no Participant setting the participant column holds the effective user's login.
  const std::string login = ::getpwuid(::geteuid())->pw_name;
  EXPECT_EQ(ResultsCsv({}),
            "attempt,started,ended,participant,host,test,state,total,result,result_title,"
            "questionnaire,questionnaire_sha256\r\n"
            "<id>,<time>,<time>," +
                login +
                ",<host>,Morning habits,finished,5,2,Early bird,<folder>/cosm.opr,<sha256>\r\n");
  EXPECT_EQ(ResultsCsv({"--answers"}),
            "attempt,started,participant,test,number,question,options,chosen,score,answered\r\n"
            "<id>,<time>," +
                login +
                ",Morning habits,1,How do you wake up?,\"1) At the first alarm = 2\n"
                "2) After several alarms = 0\",1,2,<time>\r\n"
                "<id>,<time>," +
                login +
                ",Morning habits,2,What do you have in the morning?,\"1) A glass of water = 1\n"
                "2) A full breakfast = 2\",1 2,3,<time>\r\n");
}

TEST_F(JournalE2e, AParticipantCodeIsAskedCancelledAndTyped) {
  app_.WriteFile("cosm.opr", MorningHabits());
  Settings("Journal=results.db\r\nParticipant=ask\r\n");
  ASSERT_TRUE(StartAndWaitForMainWindow());
  SelectTheTest();

  PressAdvance();
  ASSERT_TRUE(DialogShown()) << "Start asks for the participant's code";
  TypeText("x");
  // Escape cancels the code dialog after something was typed, and no attempt should start.
  user_.Tap(XK_Escape);
  ASSERT_TRUE(DialogGone());
  EXPECT_TRUE(WaitFor([&] { return ListShown() && PanelShown(); }))
      << "Cancel leaves the test selected in the list";

  PressAdvance();
  ASSERT_TRUE(DialogShown());
  TypeText("p-7");
  user_.Tap(XK_Return);
  ASSERT_TRUE(DialogGone());
  ASSERT_TRUE(WaitFor([&] { return BoxEmpty(1) && BoxEmpty(2); })) << "the test starts";
  EXPECT_EQ(CloseWithExitButton(), 0);

  // Only the typed code's attempt is recorded; closed on its first question, it is abandoned with
  // no total or result.
  EXPECT_EQ(ResultsCsv({}),
            "attempt,started,ended,participant,host,test,state,total,result,result_title,"
            "questionnaire,questionnaire_sha256\r\n"
            "<id>,<time>,<time>,p-7,<host>,Morning habits,abandoned,,,,<folder>/cosm.opr,"
            "<sha256>\r\n");
}

TEST_F(JournalE2e, AJournalThatCannotBeOpenedRefusesTheTestWithItsBox) {
  app_.WriteFile("cosm.opr", MorningHabits());
  // A regular file where the journal's folder should be, so the database cannot be created under
  // it.
  app_.WriteFile("plain-file", "not a folder");
  Settings("Journal=plain-file/results.db\r\n");
  ASSERT_TRUE(StartAndWaitForMainWindow());
  SelectTheTest();
  PressAdvance();
  ASSERT_TRUE(WaitFor([&] { return ErrorBox().has_value(); })) << "a box says why";
  ASSERT_TRUE(DismissErrorBox());
  EXPECT_TRUE(WaitFor([&] { return ListShown() && PanelShown(); }))
      << "the test has not started: the list and the description stay";
  // No radio button in the first slot, so no question was shown.
  EXPECT_FALSE(BoxEmpty(1)) << "no question";
  EXPECT_EQ(CloseWithExitButton(), 0);
}

// A questionnaire of radio-button questions, each worth its number when the first option is
// ticked.
std::string ManyQuestions(int count) {
  // Question q's "Yes" scores q and "No" 0; count = 2 gives Question 1 (Yes = 1) and Question 2
  // (Yes = 2), then one result.
  std::string out = "$nam\r\nMany\r\nMany questions.\r\n";
  for (int q = 1; q <= count; ++q)
    out += "$vop-c\r\nQuestion " + std::to_string(q) + "\r\n$var\r\nYes\r\n" + std::to_string(q) +
           "\r\n$var\r\nNo\r\n0\r\n$env\r\n";
  return out + "$otv\r\n0\r\n$stop\r\n1\r\nDone\r\nAll answered.\r\n$end\r\n";
}

struct JournalCheck {
  std::string integrity;
  int answers = -1;
};

JournalCheck CheckJournal(const std::string& path) {
  JournalCheck check;
  // Closed on both paths, since sqlite3_open_v2 can hand back a handle even when it fails.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // Appends the first column of each row, so several integrity errors run together into one
    // string.
    auto text = [](void* out, int, char** values, char**) {
      *static_cast<std::string*>(out) += values[0] ? values[0] : "";
      return 0;
    };
    sqlite3_exec(db, "PRAGMA integrity_check", text, &check.integrity, nullptr);
    std::string count;
    sqlite3_exec(db, "SELECT count(*) FROM answers", text, &count, nullptr);
    // An empty count means the query gave no row, e.g. no answers table yet.
    check.answers = count.empty() ? -1 : std::atoi(count.c_str());
  }
  sqlite3_close(db);
  return check;
}

// Killed at a random moment of a run, the program leaves a sound journal holding every answer
// whose press had repainted the window. ANKETA_KILL_SEED repeats a run.
TEST_F(JournalE2e, KilledAtRandomMomentsLosesNoAnswerThatShowedItsNextQuestion) {
  constexpr int kQuestions = 6, kRounds = 4;
  const char* given = std::getenv("ANKETA_KILL_SEED");
  // The seed is printed so a failing run can be repeated with ANKETA_KILL_SEED.
  const unsigned seed = given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "kill test seed: " << seed << " (ANKETA_KILL_SEED repeats it)\n";
  std::mt19937 random(seed);
  app_.WriteFile("cosm.opr", ManyQuestions(kQuestions));
  Settings("Journal=results.db\r\n");

  int kept = 0; // answers the journal must hold
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    // Which press of 1..6 is followed by the kill, and after 0 to 12 ms.
    const int killPress = std::uniform_int_distribution<int>(1, kQuestions)(random);
    const int killDelayUs = std::uniform_int_distribution<int>(0, 12000)(random);
    ASSERT_TRUE(StartAndWaitForMainWindow());
    SelectTheTest();
    PressAdvance();
    ASSERT_TRUE(WaitFor([&] { return BoxEmpty(1); }));
    // Each round opens a new attempt in the same journal, so `kept` carries over from round to
    // round.
    for (int press = 1;; ++press) {
      ClickClient(304, 32);
      ASSERT_TRUE(WaitFor([&] { return BoxTicked(1); }));
      PressAdvance();
      if (press == killPress) {
        ::usleep(killDelayUs);
        // Seen repainted before the kill: the answer was committed before the repaint.
        if (BoxEmpty(1)) ++kept;
        break;
      }
      ASSERT_TRUE(WaitFor([&] { return BoxEmpty(1); }));
      ++kept;
    }
    // SIGKILL gives the program no chance to finish or close the journal.
    app_.Signal(SIGKILL);
    ASSERT_TRUE(app_.WaitExit(5000).has_value());
    const JournalCheck check = CheckJournal(Journal());
    std::cout << "round " << round << ": killed " << killDelayUs << " µs after press " << killPress
              << "; " << kept << " answers must be kept, the journal holds " << check.answers
              << "\n";
    EXPECT_EQ(check.integrity, "ok");
    // The journal may hold more than `kept`: an answer committed but not yet repainted at the
    // kill.
    EXPECT_GE(check.answers, kept) << "killed " << killDelayUs << " µs after press " << killPress;
    // Later rounds must keep everything this journal already holds, so the floor rises to it.
    kept = std::max(kept, check.answers);
  }
}

} // namespace
} // namespace e2e
