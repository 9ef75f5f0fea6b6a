// A throwaway PostgreSQL cluster of the test's own: made with initdb in a temporary folder,
// listening only on a socket in that folder, never the system's cluster. As root the server
// runs as the postgres user. Removed at the end.
#pragma once

#include <string>

class PgServer {
public:
  PgServer();
  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;
  ~PgServer();

  bool Start();
  bool Stop();
  // A libpq URI and a service name (in the service file below) for the cluster.
  std::string Uri() const;
  std::string ServiceFile() const { return folder_ + "/pg_service.conf"; }
  static constexpr const char* kService = "anketa_test";
  // What went wrong, when something did: the server's log.
  std::string Log() const;
  bool ready() const { return ready_; }

private:
  bool Run(const std::string& command) const;
  std::string folder_, bindir_;
  bool ready_ = false;
};
