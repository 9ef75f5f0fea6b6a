// This machine and this process as an attempt records them, and the rule that reads an
// attempt whose process is gone as abandoned.
#pragma once

#include <functional>
#include <string>

namespace journal {

std::string HostName();
// The kernel's id of this boot ("" when the system does not tell it).
std::string BootId();
long long ProcessId();
bool ProcessAlive(long long pid);

// What the reader knows of the machine it runs on.
struct Machine {
  std::string host;
  std::string boot_id;
  std::function<bool(long long)> alive;
};
Machine ThisMachine();

// The state an attempt reads as. Only an attempt in progress of this very machine is judged:
// started in an earlier boot, or by a process no longer alive, it is abandoned. Another
// host's attempt, or one whose process still runs, stands as stored.
std::string StateAsRead(const std::string& stored_state, const std::string& host,
                        const std::string& boot_id, long long pid, const Machine& here);

} // namespace journal
