/*
 * Splits the arguments into options and plain arguments, checked against a table of option specs.
 * Parser walks the arguments once, front to back, with an index that the option handlers also
 * advance when a value comes from the following argument. Each option found is appended under its
 * long name, so the short and long forms look the same to Has and Value. Any problem throws
 * ECommandLineError, and no partial result is returned.
 */
#include "app/command_line.h"

#include <algorithm>

namespace {

class Parser {
public:
  Parser(const std::vector<std::string>& args, std::span<const TOptionSpec> specs)
      : args_(args), specs_(specs) {}

  TCommandLine Parse() {
    bool optionsEnded = false;
    while (next_ < args_.size()) {
      const std::string& arg = args_[next_++];
      // An empty argument has arg[0] == '\0', so it is a plain argument too, as is anything after
      // "--".
      if (optionsEnded || arg == "-" || arg[0] != '-') {
        line_.Arguments.push_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg[1] == '-') {
        LongOption(std::string_view(arg).substr(2));
      } else {
        Letters(std::string_view(arg).substr(1));
      }
    }
    return std::move(line_);
  }

private:
  void LongOption(std::string_view text) {
    const size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    const TOptionSpec* spec = Find([&](const TOptionSpec& s) { return s.Name == name; });
    if (!spec) Fail("unknown option --" + std::string(name));
    if (equals == std::string_view::npos) {
      // Without '=', a value-taking option consumes the following argument whatever it looks like:
      // "--test" "-x" gives ("test", "-x").
      Add(*spec, spec->TakesValue ? NextValue(*spec) : "");
    } else if (!spec->TakesValue) {
      Fail("--" + std::string(name) + " takes no value");
    } else {
      Add(*spec, std::string(text.substr(equals + 1)));
    }
  }

  // "-ab": switches a and b; "-ovalue" or "-o value": an option with its value.
  void Letters(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const char letter = text[i];
      const TOptionSpec* spec = Find([&](const TOptionSpec& s) { return s.Letter == letter; });
      if (!spec) Fail("unknown option -" + std::string(1, letter));
      if (!spec->TakesValue) {
        Add(*spec, "");
        continue;
      }
      // A letter that takes a value ends the group: the rest of the group is its value
      // ("-oout.opr" gives output=out.opr), or the next argument when the letter is last ("-o
      // out.opr").
      Add(*spec, i + 1 < text.size() ? std::string(text.substr(i + 1)) : NextValue(*spec));
      return;
    }
  }

  std::string NextValue(const TOptionSpec& spec) {
    if (next_ == args_.size()) Fail("--" + std::string(spec.Name) + " needs a value");
    return args_[next_++];
  }

  template <class Match> const TOptionSpec* Find(Match match) const {
    auto found = std::find_if(specs_.begin(), specs_.end(), match);
    return found == specs_.end() ? nullptr : &*found;
  }

  void Add(const TOptionSpec& spec, std::string value) {
    line_.Options.emplace_back(std::string(spec.Name), std::move(value));
  }

  [[noreturn]] static void Fail(const std::string& message) { throw ECommandLineError(message); }

  const std::vector<std::string>& args_;
  std::span<const TOptionSpec> specs_;
  size_t next_ = 0;
  TCommandLine line_;
};

} // namespace

bool TCommandLine::Has(std::string_view name) const {
  return std::any_of(Options.begin(), Options.end(),
                     [&](const auto& option) { return option.first == name; });
}

std::string TCommandLine::Value(std::string_view name) const {
  for (auto option = Options.rbegin(); option != Options.rend(); ++option)
    if (option->first == name) return option->second;
  return "";
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args,
                              std::span<const TOptionSpec> specs) {
  return Parser(args, specs).Parse();
}
