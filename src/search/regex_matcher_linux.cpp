// Regular expressions through PCRE2: UTF-8 with Unicode properties, compiled by the JIT
// where it is available. A line that is not valid UTF-8 is matched as far as it is valid.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

#include "search/matcher.h"
#include "search/pattern.h"
#include "search/search_errors.h"

namespace search {
namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "unknown error";
  return reinterpret_cast<const char*>(buffer);
}

class RegexMatcher : public Matcher {
public:
  RegexMatcher(std::string_view text, bool case_sensitive) {
    uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (!case_sensitive) options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), options, &error,
                          &offset, nullptr);
    if (!code_) throw PatternError(ErrorText(error), offset);
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE); // the interpreter serves where it fails
    data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
  }
  ~RegexMatcher() override {
    pcre2_match_data_free(data_);
    pcre2_code_free(code_);
  }
  RegexMatcher(const RegexMatcher&) = delete;
  RegexMatcher& operator=(const RegexMatcher&) = delete;

  void Prepare(std::string_view line) override { line_ = line.empty() ? "" : line; }

  std::optional<Match> FindAt(size_t from) override {
    if (from > line_.size()) return std::nullopt;
    const int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(line_.data()), line_.size(),
                                   from, 0, data_, nullptr);
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) throw MatchError(ErrorText(result));
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data_);
    // \K may set the start past the end; the match is then the empty one at its end.
    return Match{std::min(bounds[0], bounds[1]), bounds[1]};
  }

private:
  pcre2_code* code_ = nullptr;
  pcre2_match_data* data_ = nullptr;
  std::string_view line_;
};

} // namespace

std::unique_ptr<Matcher> MakeRegexMatcher(std::string_view text, bool case_sensitive) {
  return std::make_unique<RegexMatcher>(text, case_sensitive);
}

bool RegexAvailable() {
  return true;
}

} // namespace search
