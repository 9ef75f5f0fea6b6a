/*
 * Starts Xvfb as a child process and learns its display number through a pipe: given -displayfd,
 * the server writes the number it picked to the pipe's write end, and Start reads it back before a
 * deadline. Stop sends SIGTERM and turns to SIGKILL after about three seconds. A failed start and
 * the destructor both call Stop, so neither leaves a server behind.
 */
#include "support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testsupport {

namespace {

// The server writes its display number and a newline once it accepts clients.
bool ReadLine(int fd, std::string* out, int timeout_ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  char c;
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    // Each poll waits at most 50 ms so the deadline is rechecked; a read of 0 means the server
    // closed the pipe.
    if (poll(&p, 1, 50) <= 0) continue;
    if (read(fd, &c, 1) <= 0) return false;
    if (c == '\n') return true;
    *out += c;
  }
  return false;
}

} // namespace

bool XServer::Start(int width, int height, int dpi) {
  int fds[2];
  // O_CLOEXEC keeps both ends out of Xvfb; only the duplicate made below survives exec.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    int keep = dup(fds[1]); // without close-on-exec
    std::string fd = std::to_string(keep);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string dots = std::to_string(dpi);
    // When dpi is 0 the null pointer stands where -dpi would and ends the list, so dots is never
    // read.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", dpi > 0 ? "-dpi" : static_cast<char*>(nullptr), dots.c_str(),
           static_cast<char*>(nullptr));
    // Reached only if exec failed; _exit skips the atexit handlers and stdio buffers copied by
    // fork.
    _exit(127);
  }
  // The parent closes its write end so that a read sees end of file once the child's copy closes.
  close(fds[1]);
  std::string number;
  bool ok = ReadLine(fds[0], &number, 15000) && !number.empty();
  close(fds[0]);
  if (!ok) {
    Stop();
    return false;
  }
  display_ = ":" + number;
  return true;
}

void XServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (int i = 0; i < 300; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

} // namespace testsupport
