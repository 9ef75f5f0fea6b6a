// ansiview's command line: the one file to show ("-" for standard input), the encoding to read
// it in ("auto" unless --encoding names one), whether to follow the file as it grows and to
// number the lines, or a request for the usage or the version. A bad command line is told with
// a usage line and exit code 2, as anketa's own is.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct TViewerOptions {
  std::string file;
  std::string encoding = "auto";
  bool follow = false;      // -f: lines written to the file later are shown as they come
  bool lineNumbers = false; // -N: a line number before every line
};

// Fills `options` and returns nothing when the window is to show the file; otherwise carries
// out what the arguments ask (help, version, a usage error) and returns the exit code.
std::optional<int> ReadArguments(const std::vector<std::string>& args, TViewerOptions& options,
                                 std::ostream& out, std::ostream& err);
