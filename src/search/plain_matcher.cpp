// The plain pattern: a Boyer-Moore-Horspool search over the line, or over its case-folded
// copy when the case does not count; only in lines that the guard bytes let through.
#include <functional>
#include <string>

#include "search/case_folder.h"
#include "search/guard_bytes.h"
#include "search/matcher.h"

namespace search {
namespace {

class PlainMatcher : public Matcher {
public:
  PlainMatcher(std::string needle, bool case_sensitive)
      : case_sensitive_(case_sensitive), needle_(Folded(std::move(needle))),
        searcher_(needle_.begin(), needle_.end()), guard_(needle_, case_sensitive_) {}

  void Prepare(std::string_view line) override {
    passed_over_ = !guard_.MayMatch(line);
    haystack_ = case_sensitive_ || passed_over_ ? line : folder_.Fold(line);
  }

  std::optional<Match> FindAt(size_t from) override {
    if (passed_over_) return std::nullopt;
    const size_t start = case_sensitive_ ? from : folder_.Folded(from);
    if (start > haystack_.size()) return std::nullopt;
    const auto found = searcher_(haystack_.begin() + start, haystack_.end());
    if (found.first == haystack_.end() && !needle_.empty()) return std::nullopt;
    const auto begin = static_cast<size_t>(found.first - haystack_.begin());
    const size_t end = begin + needle_.size();
    if (case_sensitive_) return Match{begin, end};
    return Match{folder_.Original(begin), folder_.Original(end)};
  }

private:
  std::string Folded(std::string needle) {
    return case_sensitive_ ? needle : std::string(folder_.Fold(needle));
  }

  bool case_sensitive_;
  CaseFolder folder_; // before the needle, which it folds
  std::string needle_;
  std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
  GuardBytes guard_;
  std::string_view haystack_;
  bool passed_over_ = false; // the line holds no guard byte
};

} // namespace

std::unique_ptr<Matcher> MakePlainMatcher(std::string_view text, bool case_sensitive) {
  return std::make_unique<PlainMatcher>(std::string(text), case_sensitive);
}

} // namespace search
