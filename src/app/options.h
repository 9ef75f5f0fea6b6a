// What anketa does when it is started with arguments: check a questionnaire (and repair a
// copy of it), tell its usage or version, or go to the folder or file its window is to open.
// Started without any, it opens its window on cosm.opr in the current folder.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Carries out what the arguments ask and returns the exit code; nothing when the window is
// to start. Started on a folder or a file, it makes that folder (or the file's) the current
// one and names the file in `questionnaire`, which it leaves alone otherwise. Touches no
// display: it runs without an X server.
std::optional<int> RunOptions(const std::vector<std::string>& args, std::string& questionnaire,
                              std::ostream& out, std::ostream& err);
