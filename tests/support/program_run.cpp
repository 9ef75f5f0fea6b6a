/*
 * Each ProgramRun gets a fresh temporary folder from its constructor. Start spawns the program in
 * that folder and sends its standard output and error to files there, which Output and Errors read
 * back. Running polls the child without blocking and keeps its exit code, and WaitExit and Kill
 * build on it. pid_ is -1 whenever no child is known to be running.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/child_exit.h"

extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Reads a file whole as bytes; a missing file gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The environment of the test with DISPLAY replaced (or taken away).
std::vector<std::string> Environment(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

// posix_spawn needs a null-terminated array of char*; these point into strings, which must outlive
// the array and stay unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings)
    out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

} // namespace

ProgramRun::ProgramRun(std::string program) : program_(std::move(program)) {
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs the writable buffer that data()
  // gives.
  std::string pattern = (fs::temp_directory_path() / "program-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the run");
  folder_ = pattern;
}

ProgramRun::~ProgramRun() {
  Kill();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(folder_, ec);
}

std::string ProgramRun::Write(const std::string& name, const std::string& bytes) const {
  fs::path path = fs::path(folder_) / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

bool ProgramRun::Start(const std::vector<std::string>& args, const std::string& display,
                       const std::string& input) {
  std::vector<std::string> argv{fs::path(program_).filename().string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = Environment(display);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // With no input file the child reads /dev/null, so a read of standard input sees end of file at
  // once instead of waiting.
  posix_spawn_file_actions_addopen(&files, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY,
                                   0);
  const std::string out = (fs::path(folder_) / "stdout").string();
  const std::string err = (fs::path(folder_) / "stderr").string();
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in order in the child, so the opens above resolve before the change of folder.
  posix_spawn_file_actions_addchdir_np(&files, folder_.c_str());
  exit_code_.reset();
  // The temporary pointer arrays last until the end of this statement, which covers the call.
  const int failed = posix_spawn(&pid_, program_.c_str(), &files, nullptr, Pointers(argv).data(),
                                 Pointers(env).data());
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns an error number; on failure pid_ goes back to -1 so Running reports false.
  if (failed) pid_ = -1;
  return !failed;
}

bool ProgramRun::Running() {
  if (pid_ <= 0) return false;
  // EndedWith reaps an ended child, so its status can be read only once; it is kept in exit_code_.
  exit_code_ = testsupport::EndedWith(pid_);
  if (!exit_code_) return true;
  pid_ = -1;
  return false;
}

std::optional<int> ProgramRun::WaitExit(int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Running()) {
    // The deadline is checked only between polls, so the wait can overrun by one 10 ms sleep.
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return exit_code_;
}

void ProgramRun::Kill() {
  if (!Running()) return;
  // SIGKILL cannot be caught, so the blocking waitpid returns promptly and reaps the child.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string ProgramRun::Output() const {
  return ReadAll(fs::path(folder_) / "stdout");
}

std::string ProgramRun::Errors() const {
  return ReadAll(fs::path(folder_) / "stderr");
}

} // namespace testsupport
