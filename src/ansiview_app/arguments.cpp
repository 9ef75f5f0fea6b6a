#include "ansiview_app/arguments.h"

namespace {

constexpr const char* kUsage = "usage: ansiview [--help] [--version] FILE|-";

constexpr const char* kHelp = R"(
Shows FILE, or standard input for -, in a window: a log or ANSI art with its colours and
links. A file in UTF-8 is shown through Windows-1251 (what it lacks shows as ?); any other
file is taken as Windows-1251 text.

  drag, Ctrl+A     select, select everything
  Ctrl+C           copy the selection
  Escape           drop the selection
  arrows, Page Up, Page Down, Home, End, Space, F2, F3, F4
                   move through the text (with Ctrl: left and right)
  F5               page markers on or off
  Ctrl+Q           close
  a click on a link shows it in the title; nothing is opened

  -h, --help       show this help
  --version        show the version
)";

int UsageError(std::ostream& err, const std::string& message) {
  err << "ansiview: " << message << "\n" << kUsage << "\n";
  return 2;
}

} // namespace

std::optional<int> ReadArguments(const std::vector<std::string>& args, std::string& file,
                                 std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      out << kUsage << "\n" << kHelp;
      return 0;
    } else if (arg == "--version") {
      out << "ansiview " << ANKETA_VERSION << "\n";
      return 0;
    } else {
      return UsageError(err, "unknown option " + arg);
    }
  }
  if (files.empty()) return UsageError(err, "no file named");
  if (files.size() > 1) return UsageError(err, "one file at a time");
  file = files.front();
  return std::nullopt;
}
