/*
 * Runs the program under test as a forked child inside a private temporary folder. The constructor
 * creates the folder, links or copies the executable and machine.reg into it, and adds an
 * owner-only run folder that Start passes as XDG_RUNTIME_DIR. The setters only store values that
 * the next Start reads. Start forks a child that may switch user, changes into the working folder,
 * sends standard input to /dev/null and output and errors to output.log, sets DISPLAY and the
 * extra variables, then runs the program. Running reaps the child through testsupport::EndedWith
 * and keeps its exit code; WaitExit, Signal, Kill and the destructor build on it.
 */
#include "e2e/app_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/child_exit.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramName = "anketa";

// A hard link when the file system allows one, a copy otherwise.
void Place(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

} // namespace

AppProcess::AppProcess() {
  std::string pattern = (fs::temp_directory_path() / "anketa-e2e-XXXXXX").string();
  // mkdtemp fills in the XXXXXX of pattern in place, so the finished name is read back from it.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the run");
  folder_ = pattern;
  fs::path program = ANKETA_PROGRAM;
  Place(program, fs::path(folder_) / kProgramName);
  Place(program.parent_path() / "machine.reg", fs::path(folder_) / "machine.reg");
  // The single-instance lock lives in the runtime folder: each test has its own, so tests
  // running side by side do not count as copies of one another.
  fs::create_directory(fs::path(folder_) / "run");
  fs::permissions(fs::path(folder_) / "run", fs::perms::owner_all, fs::perm_options::replace);
}

AppProcess::~AppProcess() {
  Kill();
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

std::string AppProcess::SettingsPath() const {
  return (fs::path(folder_) / (std::string(kProgramName) + ".ini")).string();
}

void AppProcess::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(fs::path(folder_) / name, std::ios::binary);
  out << bytes;
}

std::optional<std::string> AppProcess::ReadFile(const std::string& name) const {
  std::ifstream in(fs::path(folder_) / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void AppProcess::SetUser(uid_t uid, gid_t gid) {
  user_ = std::make_pair(uid, gid);
  if (chown((fs::path(folder_) / "run").c_str(), uid, gid) != 0)
    throw std::runtime_error("cannot give the runtime folder to the user");
}

bool AppProcess::Start(const std::string& display) {
  std::string program = program_.empty() ? (fs::path(folder_) / kProgramName).string() : program_;
  std::string folder = working_folder_.empty() ? folder_ : working_folder_;
  std::string log = (fs::path(folder_) / "output.log").string();
  // argv[0] is kProgramName even when program_ names another file; the other entries point into
  // the strings of args_, which the forked child still holds when it calls execv.
  std::vector<char*> argv{const_cast<char*>(kProgramName)};
  for (std::string& arg : args_)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Cleared so that a code from an earlier run is not returned for this one.
  exit_code_.reset();
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // The log is opened before any switch of user, with the test's own rights.
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Groups are dropped and the group ids set before the user id, since once setresuid gives up
    // root the other two calls would fail; exit codes 125, 126 and 127 tell apart the steps a
    // child could not complete.
    if (user_ && (setgroups(0, nullptr) != 0 ||
                  setresgid(user_->second, user_->second, user_->second) != 0 ||
                  setresuid(user_->first, user_->first, user_->first) != 0))
      _exit(125);
    if (chdir(folder.c_str()) != 0) _exit(126);
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out, 1);
    dup2(out, 2);
    if (display.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", display.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (fs::path(folder_) / "run").c_str(), 1);
    for (const auto& [name, value] : env_)
      setenv(name.c_str(), value.c_str(), 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return true;
}

bool AppProcess::Running() {
  if (pid_ <= 0) return false;
  exit_code_ = testsupport::EndedWith(pid_);
  // No code yet means the child still runs; once it has ended, pid_ becomes -1, so later calls
  // return false at once while exit_code_ keeps the code.
  if (!exit_code_) return true;
  pid_ = -1;
  return false;
}

std::optional<int> AppProcess::WaitExit(int timeout_ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Running()) {
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return exit_code_;
}

std::string AppProcess::Log() const {
  return ReadFile("output.log").value_or("");
}

void AppProcess::Signal(int sig) {
  if (Running()) kill(pid_, sig);
}

void AppProcess::Kill() {
  if (!Running()) return;
  kill(pid_, SIGKILL);
  // Reaps the killed child so that it leaves no zombie.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

} // namespace e2e
