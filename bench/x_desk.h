// A private X server for a benchmark program and the person at it (XTest), made once on first
// use. Without Xvfb or XTest the program says so, and its benchmarks skip themselves.
#pragma once

#include <cstdio>

#include "e2e/x_user.h"
#include "support/x_server.h"

struct XDesk {
  // `who` names the benchmarks in the message given when there is no X server.
  explicit XDesk(const char* who) {
    if (!server.Start(1024, 768) || !user.Connect(server.display()))
      std::fprintf(stderr, "%s benchmarks: no Xvfb with XTest\n", who);
  }
  testsupport::XServer server;
  e2e::XUser user;
};
