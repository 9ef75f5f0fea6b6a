// ansiview's command line: the one file to show ("-" for standard input) and the encoding to
// read it in ("auto" unless --encoding names one), or a request for the usage or the version. A bad
// command line is told with a usage line and exit code 2, as anketa's own is.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Sets `file` and `encoding` and returns nothing when the window is to show the file;
// otherwise carries out what the arguments ask (help, version, a usage error) and returns the
// exit code.
std::optional<int> ReadArguments(const std::vector<std::string>& args, std::string& file,
                                 std::string& encoding, std::ostream& out, std::ostream& err);
