#include "ansiview_app/log_search.h"

namespace {

// Printable ASCII is shown as it is stored in every code page the viewer reads: no escapes,
// tabs or control pictures to leave out or map.
bool ShownAsStored(std::string_view line) {
  for (char c : line)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

} // namespace

TLogSearch::TLogSearch(TLines Lines) : FLines(std::move(Lines)) {}

TAnsiShownLine TLogSearch::Shown(int64_t Line) const {
  return TAnsiShownLine(FLines.Stored(Line), FLines.CodePage());
}

void TLogSearch::SetPattern(const std::string& Text, bool Regex) {
  if (Text.empty()) {
    Clear();
    return;
  }
  if (FPattern && Text == FText && Regex == FRegex) return;
  Clear();
  FPattern.emplace(Text, Regex ? search::PatternMode::kRegex : search::PatternMode::kPlain);
  FText = Text;
  FRegex = Regex;
}

void TLogSearch::Clear() {
  FSearch.reset();
  FPattern.reset();
  FHit.reset();
  FText.clear();
}

void TLogSearch::Start(bool Forward, int64_t Top) {
  if (!FPattern) return;
  search::SearchPosition from{Top, 0};
  if (FHit) from = Forward ? search::NextFrom(*FHit) : search::PreviousFrom(*FHit);
  search::LineSource lines{FLines.Count,
                           [this](int64_t line, std::string& scratch) -> std::string_view {
                             scratch = Shown(line).Utf8();
                             return scratch;
                           }};
  FSearch = std::make_unique<search::LineSearch>(*FPattern, std::move(lines), from,
                                                 Forward ? search::SearchDirection::kForward
                                                         : search::SearchDirection::kBackward);
  FError.clear();
}

search::SearchStatus TLogSearch::Step(search::StepBudget Budget) {
  if (!FSearch) return search::SearchStatus::kCancelled;
  const search::SearchStatus status = FSearch->Step(Budget);
  if (status == search::SearchStatus::kFound || status == search::SearchStatus::kFoundAfterWrap)
    FHit = FSearch->Hit();
  if (status == search::SearchStatus::kFailed) FError = FSearch->Error();
  return status;
}

void TLogSearch::Cancel() {
  if (FSearch) FSearch->Cancel();
}

bool TLogSearch::Current(int& Line, TAnsiColumns& Columns) const {
  if (!FHit || FHit->line >= FLines.Count()) return false;
  Line = static_cast<int>(FHit->line);
  const TAnsiShownLine shown = Shown(FHit->line);
  if (shown.ColumnsOfUtf8(FHit->match.begin, FHit->match.end, Columns)) return true;
  // An empty match: the place before the character it stands at, nothing selected.
  Columns.First = 1;
  Columns.Last = 0;
  for (const TAnsiShownChar& c : shown.Chars())
    if (c.Utf8 >= FHit->match.begin) {
      Columns = {c.Column, c.Column - 1};
      break;
    }
  return true;
}

void TLogSearch::OtherMatches(int Line, std::vector<TAnsiColumns>& Ranges) {
  if (!FPattern || Line >= FLines.Count()) return;
  const TAnsiShownLine shown = Shown(Line);
  std::vector<search::Match> matches;
  try {
    matches = FPattern->FindAll(shown.Utf8());
  } catch (const search::MatchError&) {
    return; // too costly to match here: the search itself says so
  }
  for (const search::Match& m : matches) {
    if (FHit && FHit->line == Line && FHit->match == m) continue;
    TAnsiColumns columns;
    if (shown.ColumnsOfUtf8(m.begin, m.end, columns)) Ranges.push_back(columns);
  }
}
