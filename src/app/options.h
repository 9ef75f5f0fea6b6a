// What anketa does when it is started with arguments: check a questionnaire (and repair a
// copy of it), or tell its usage or version. Started without any, it opens its window.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Carries out what the arguments ask and returns the exit code; nothing when the window is
// to start. Touches no display: it runs without an X server.
std::optional<int> RunOptions(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err);
