/*
 * Gathers this machine's host name, its boot id and whether a process is alive, and uses them to
 * judge whether a stored in-progress attempt is still running.
 */
#include "journal/machine.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "journal/journal.h"

namespace journal {

std::string HostName() {
  char name[256] = {};
  // The size minus one keeps a terminating zero even when the name is cut short.
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::string BootId() {
  std::ifstream file("/proc/sys/kernel/random/boot_id");
  std::string id;
  std::getline(file, id);
  return id;
}

long long ProcessId() {
  return getpid();
}

bool ProcessAlive(long long pid) {
  if (pid <= 0 || pid != static_cast<pid_t>(pid)) return false;
  // Signal 0 only probes; EPERM means the process exists but belongs to another user.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

Machine ThisMachine() {
  return {HostName(), BootId(), ProcessAlive};
}

std::string StateAsRead(const std::string& stored_state, const std::string& host,
                        const std::string& boot_id, long long pid, const Machine& here) {
  if (stored_state != kInProgress || host.empty() || host != here.host) return stored_state;
  if (boot_id != here.boot_id || !here.alive(pid)) return kAbandoned;
  return stored_state;
}

} // namespace journal
