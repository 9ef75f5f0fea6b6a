// One run of the real program: its own folder holding a copy of the executable (so its
// settings file is private to the test), the registry hive and whatever files the test
// puts there; started on a given display, watched until it ends.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

class AppProcess {
public:
  AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;
  // Ends a program still running and removes the folder.
  ~AppProcess();

  const std::string& folder() const { return folder_; }
  std::string SettingsPath() const;
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::optional<std::string> ReadFile(const std::string& name) const;

  // An environment variable for the next start, beside DISPLAY.
  void SetEnv(const std::string& name, const std::string& value) { env_.emplace_back(name, value); }
  // Starts the program in its folder on the display (an empty name: with no DISPLAY at all);
  // false when it cannot be started.
  bool Start(const std::string& display);
  bool Running();
  // The exit code once the program has ended within the time, 128 + signal when a signal
  // ended it; nothing on time-out.
  std::optional<int> WaitExit(int timeout_ms);
  // Sends a signal to the running program.
  void Signal(int sig);
  // What the program wrote to its standard output and error.
  std::string Log() const;
  void Kill();

  // Starts this program (an installed one, say) instead of the copy in the folder.
  void SetProgram(const std::string& path) { program_ = path; }
  // Starts the program in this folder instead of its own.
  void SetWorkingFolder(const std::string& path) { working_folder_ = path; }
  // Starts the program with these arguments (none by default).
  void SetArguments(std::vector<std::string> args) { args_ = std::move(args); }
  // Runs the program as this user (we must be root); its runtime folder becomes the user's.
  void SetUser(uid_t uid, gid_t gid);

private:
  std::string folder_;
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  std::vector<std::pair<std::string, std::string>> env_;
  std::string program_, working_folder_;
  std::vector<std::string> args_;
  std::optional<std::pair<uid_t, gid_t>> user_;
};

} // namespace e2e
