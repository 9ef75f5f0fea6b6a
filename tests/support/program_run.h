// One run of a program built here, in a folder of its own: the files a test writes for it,
// its arguments, a file as its standard input, what it prints and its exit code.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ProgramRun {
public:
  explicit ProgramRun(std::string program);
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
  // Ends a program still running and removes the folder.
  ~ProgramRun();

  // A file in the run's folder; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // Starts the program in its folder on the display (empty: with no DISPLAY at all), its
  // standard input read from `input` when that names a file.
  bool Start(const std::vector<std::string>& args, const std::string& display,
             const std::string& input = "");
  bool Running();
  // The exit code once the program has ended within the time; nothing on time-out.
  std::optional<int> WaitExit(int timeout_ms);
  void Kill();
  pid_t pid() const { return pid_; }
  std::string Output() const; // standard output
  std::string Errors() const; // standard error

private:
  std::string program_, folder_;
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
};

} // namespace testsupport
