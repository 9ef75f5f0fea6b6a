// The rule that reads an attempt as abandoned, on its own: only this machine's attempts in
// progress are judged.
#include "journal/machine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using journal::Machine;
using journal::StateAsRead;

TEST(AbandonedRule, JudgesOnlyThisMachinesAttemptsInProgress) {
  const Machine here{"lab-07", "boot-now", [](long long pid) { return pid == 100; }};
  struct Case {
    const char* stored;
    const char* host;
    const char* boot;
    long long pid;
    const char* read;
  } cases[] = {
      {"in progress", "lab-07", "boot-now", 100, "in progress"}, // a live copy
      {"in progress", "lab-07", "boot-now", 200, "abandoned"},   // its process is gone
      {"in progress", "lab-07", "boot-then", 100, "abandoned"},  // an earlier boot
      {"in progress", "lab-08", "boot-now", 200, "in progress"}, // another machine
      {"in progress", "lab-08", "boot-then", 200, "in progress"},
      {"in progress", "", "boot-now", 200, "in progress"}, // no host to judge by
      {"finished", "lab-07", "boot-then", 200, "finished"},
      {"abandoned", "lab-07", "boot-now", 100, "abandoned"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StateAsRead(c.stored, c.host, c.boot, c.pid, here), c.read)
        << c.stored << " " << c.host << " " << c.boot << " " << c.pid;
}

TEST(AbandonedRule, KnowsALiveProcessFromAGoneOne) {
  EXPECT_TRUE(journal::ProcessAlive(getpid()));
  EXPECT_TRUE(journal::ProcessAlive(1)); // not ours to signal, but alive
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(journal::ProcessAlive(child));
  EXPECT_FALSE(journal::ProcessAlive(0));
  EXPECT_FALSE(journal::ProcessAlive(-1));
  EXPECT_FALSE(journal::ProcessAlive(1LL << 40));
  EXPECT_EQ(journal::BootId().size(), 36u);
}

} // namespace
