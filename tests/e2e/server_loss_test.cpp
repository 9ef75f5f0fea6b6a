// When its X server goes away the program must end soon, and say it failed.
#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

TEST_F(E2eTest, EndsPromptlyWithAFailureWhenTheXServerGoesAway) {
  app_.WriteFile("cosm.opr", MorningHabits());
  ASSERT_TRUE(StartAndWaitForMainWindow());
  user_.Disconnect();
  server_.Stop();
  std::optional<int> code = app_.WaitExit(5000);
  ASSERT_TRUE(code.has_value()) << "the program is still running without its display";
  EXPECT_NE(*code, 0);
  EXPECT_LT(*code, 128) << "it ends by itself, not by a signal";
}

} // namespace
} // namespace e2e
