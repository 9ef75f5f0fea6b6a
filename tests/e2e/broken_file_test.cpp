// Broken questionnaires: the program reports what it must in a box titled "Test", never hangs
// or dies, and can still be used and closed normally.
#include <chrono>
#include <thread>

#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

struct BrokenCase {
  const char* name;
  std::optional<std::string> file; // nothing: no questionnaire at all
  bool error_box;                  // at the press of Start
  bool again;                      // and again at the next press
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<BrokenCase> Cases() {
  std::string example = MorningHabits();
  return {
      {"InvalidScore",
       Replace(example, "At the first alarm\r\n2\r\n", "At the first alarm\r\ntwo\r\n"), true,
       false},
      // The first question takes the options of the second as well: odd, but no error.
      {"MissingEnv", Replace(example, "0\r\n$env\r\n$vop-r", "0\r\n$vop-r"), false, false},
      {"NoStop", std::string("$nam\r\nShort\r\nNo questions here.\r\n$otv\r\n0\r\n3\r\n"), true,
       true},
      {"LineFeedsOnly", WithoutCarriageReturns(example), false, false},
      {"EmptyFile", std::string(), false, false},
      {"NoFile", std::nullopt, false, false},
  };
}

class BrokenFile : public E2eTest, public ::testing::WithParamInterface<BrokenCase> {
protected:
  void PressStart() { ClickClient(149, 500); }
  bool NoErrorBoxFor(int ms) {
    return !WaitFor([&] { return ErrorBox().has_value(); }, ms);
  }
};

TEST_P(BrokenFile, ReportsWhereDueAndGoesOn) {
  const BrokenCase& c = GetParam();
  if (c.file) app_.WriteFile("cosm.opr", *c.file);
  ASSERT_TRUE(StartAndWaitForMainWindow());
  EXPECT_TRUE(NoErrorBoxFor(300)) << "nothing is reported at start-up";

  ClickClient(336, 32); // the first test of the list, if there is one
  PressStart();
  if (c.error_box) {
    ASSERT_TRUE(WaitFor([&] { return ErrorBox().has_value(); })) << "an error box titled Test";
    ASSERT_TRUE(DismissErrorBox());
  } else {
    EXPECT_TRUE(NoErrorBoxFor(500));
  }
  // A bad score leaves the question on screen and the next press moves on; missing
  // thresholds fail the same way at every press.
  PressStart();
  if (c.again) {
    ASSERT_TRUE(WaitFor([&] { return ErrorBox().has_value(); })) << "the next press fails again";
    ASSERT_TRUE(DismissErrorBox());
  } else {
    EXPECT_TRUE(NoErrorBoxFor(500));
  }

  ASSERT_TRUE(app_.Running()) << "the program goes on";
  std::optional<int> code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value()) << "and still closes when asked";
  EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(Questionnaires, BrokenFile, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
