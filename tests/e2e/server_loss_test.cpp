// When its X server goes away the program must end soon, and say it failed.
#include "e2e/e2e_fixture.h"

#include <signal.h>

#include <algorithm>

namespace e2e {
namespace {

TEST_F(E2eTest, EndsPromptlyWithAFailureWhenTheXServerGoesAway) {
  app_.WriteFile("cosm.opr", MorningHabits());
  ASSERT_TRUE(StartAndWaitForMainWindow());
  // What a write to the connection of a server that has gone raises: it must not end the
  // program before the program has noticed the loss and said so.
  app_.Signal(SIGPIPE);
  user_.Disconnect();
  server_.Stop();
  std::optional<int> code = app_.WaitExit(5000);
  ASSERT_TRUE(code.has_value()) << "the program is still running without its display";
  std::string log = app_.Log();
  EXPECT_EQ(*code, 1) << "128 and over: a signal ended it\n" << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("lost the connection to the X display"), std::string::npos) << log;
}

} // namespace
} // namespace e2e
