// What the start-up of the platform leaves running: the accessibility bridge listens to the
// window system's model, unless the desktop's switch NO_AT_BRIDGE=1 leaves it out.
#include <gtest/gtest.h>

#include "startup/platform_start.h"
#include "support/scoped_env.h"
#include "win32/user/accessibility.h"

namespace {

TEST(PlatformStart, TheBridgeListensUnlessNoAtBridgeIsOne) {
  struct Case {
    const char* value; // nullptr: the variable is not set
    bool listening;
  };
  const Case cases[] = {{nullptr, true}, {"1", false}, {"0", true}, {"", true}};
  for (const Case& c : cases) {
    win32::SetAccessibleListener(nullptr);
    ScopedEnv env("NO_AT_BRIDGE", c.value);
    StartPlatform();
    EXPECT_EQ(win32::AccListening(), c.listening)
        << "NO_AT_BRIDGE=" << (c.value ? c.value : "(not set)");
  }
  win32::SetAccessibleListener(nullptr);
}

} // namespace
