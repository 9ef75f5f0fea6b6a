#include "pg_server.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kPort = 54329; // names the socket file only: the server has no TCP port

std::string Bindir() {
  if (FILE* pipe = popen("pg_config --bindir 2>/dev/null", "r")) {
    char line[4096] = {};
    const bool read = fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string dir = read ? line : "";
    dir.erase(dir.find_last_not_of("\n") + 1);
    if (!dir.empty() && std::filesystem::exists(dir + "/initdb")) return dir;
  }
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql"))
    if (std::filesystem::exists(version.path() / "bin/initdb")) return version.path() / "bin";
  return "";
}

} // namespace

PgServer::PgServer() : bindir_(Bindir()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "anketa-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data()) || bindir_.empty()) return;
  folder_ = pattern;
  if (geteuid() == 0) {
    const passwd* postgres = getpwnam("postgres");
    if (!postgres || chown(folder_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) return;
  }
  std::ofstream(ServiceFile()) << "[" << kService << "]\nhost=" << folder_ << "\nport=" << kPort
                               << "\nuser=postgres\ndbname=postgres\n";
  ready_ = Run("initdb -D data -A trust -U postgres -E UTF8 --locale=C --no-sync") && Start();
}

PgServer::~PgServer() {
  if (folder_.empty()) return;
  Stop();
  std::filesystem::remove_all(folder_);
}

bool PgServer::Run(const std::string& command) const {
  const std::string as = geteuid() == 0 ? "runuser -u postgres -- " : "";
  const std::string line = "cd '" + folder_ + "' && " + as + bindir_ + "/" + command + " >>'" +
                           folder_ + "/commands.log' 2>&1";
  return std::system(line.c_str()) == 0;
}

bool PgServer::Start() {
  return Run("pg_ctl -D data -l server.log -w -t 60 -o \"-k " + folder_ + " -p " +
             std::to_string(kPort) + " -c listen_addresses='' -c fsync=off\" start");
}

bool PgServer::Stop() {
  return Run("pg_ctl -D data -m fast -w -t 60 stop");
}

std::string PgServer::Uri() const {
  std::string host;
  for (char c : folder_)
    host += c == '/' ? std::string("%2F") : std::string(1, c);
  return "postgresql:///postgres?host=" + host + "&port=" + std::to_string(kPort) +
         "&user=postgres";
}

std::string PgServer::Log() const {
  std::string log;
  for (const char* name : {"/commands.log", "/server.log"}) {
    std::ifstream in(folder_ + name);
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return log;
}
