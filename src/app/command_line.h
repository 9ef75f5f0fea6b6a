// The command line as options and plain arguments. A program describes the options it knows
// in a table; the parser knows nothing of what they mean.
//
// Accepted forms: "--name", "--name=value", "--name value", "-n", "-n value", "-nvalue",
// letters of switches run together ("-ab"). "--" ends the options; a lone "-" is an argument.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/sysutils.h"

struct TOptionSpec {
  std::string_view Name; // the long form, without "--"
  char Letter = 0;       // the short form, or 0 for none
  bool TakesValue = false;
};

struct TCommandLine {
  std::vector<std::pair<std::string, std::string>> Options; // name and value, in order given
  std::vector<std::string> Arguments;

  bool Has(std::string_view name) const;
  // The value given last; "" when the option is absent.
  std::string Value(std::string_view name) const;
};

// An unknown option, a missing value or a value given to a switch.
class ECommandLineError : public Exception {
public:
  using Exception::Exception;
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args,
                              std::span<const TOptionSpec> specs);
