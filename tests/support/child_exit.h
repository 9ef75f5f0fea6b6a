// Whether a child process has ended, asked without waiting for it.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <optional>

namespace testsupport {

// The child's exit code once it has ended (128 + the signal that ended it, as a shell says),
// or nothing while it runs.
inline std::optional<int> EndedWith(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace testsupport
