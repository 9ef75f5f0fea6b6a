#include "ansiview_app/log_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "viewer/ansiview_chars.h"

namespace {

// The bytes a search reads ahead at once, and the lines behind one it reads searching backward.
constexpr size_t kBlockBytes = 1u << 20;
constexpr int64_t kLinesBehind = 4096;

// Valid UTF-8 with no control character (C0, DEL or C1: escapes, tabs and their pictures).
bool PlainUtf8(std::string_view line, size_t from) {
  const TAnsiCharReader reader(CP_UTF8);
  for (size_t i = from; i < line.size();) {
    char32_t code = 0;
    const size_t bytes = reader.Next(line, i, code);
    // A byte that starts no character is read alone as U+FFFD, which takes three.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || (code == 0xFFFD && bytes == 1))
      return false;
    i += bytes;
  }
  return true;
}

// How many bytes at the start of `line` are printable ASCII, looked at eight at a time.
size_t PrintableAsciiPrefix(std::string_view line) {
  constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  size_t i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, line.data() + i, 8);
    // With every high bit clear, adding one sets it only in a DEL byte and taking 0x20 only in
    // a control byte (a borrow runs on only past one).
    if ((w | (w + kOnes) | (w - 0x20 * kOnes)) & kHigh) break;
  }
  while (i < line.size() && line[i] >= 0x20 && line[i] <= 0x7E)
    ++i;
  return i;
}

// A line that is shown as it is stored: nothing to leave out or map, so it is searched as it
// is. Printable ASCII is such a line in every code page the viewer reads, and plain UTF-8 in
// UTF-8.
bool ShownAsStored(std::string_view line, UINT code_page) {
  size_t i = PrintableAsciiPrefix(line);
  return i == line.size() || (code_page == CP_UTF8 && PlainUtf8(line, i));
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
  if (!Regex) FScan.emplace(Text, FPattern->CaseSensitive());
  FText = Text;
  FRegex = Regex;
}

void TLogSearch::Clear() {
  FSearch.reset();
  FPattern.reset();
  FScan.reset();
  FHit.reset();
  FText.clear();
}

void TLogSearch::Start(bool Forward, int64_t Top) {
  if (!FPattern) return;
  search::SearchPosition from{Top, 0};
  if (FHit) from = Forward ? search::NextFrom(*FHit) : search::PreviousFrom(*FHit);
  FForward = Forward;
  FBlock.Reset(0);
  search::LineSource lines{
      FLines.Count, [this](int64_t line, std::string& scratch) { return Searched(line, scratch); },
      FLines.Complete};
  if (FScan && FLines.Read)
    lines.pass_over = [this](int64_t from, int64_t to) { return PassOver(from, to); };
  FSearch = std::make_unique<search::LineSearch>(*FPattern, std::move(lines), from,
                                                 Forward ? search::SearchDirection::kForward
                                                         : search::SearchDirection::kBackward);
  FError.clear();
}

// A stored line: from the lines read ahead when the source reads them so, else alone.
std::string_view TLogSearch::Stored(int64_t Line, std::string& Scratch) {
  if (!FLines.Read) return Scratch = FLines.Stored(Line);
  // Backward, the block ends at the line; when long lines fill it before that, it is read
  // again over fewer lines.
  for (int64_t behind = FForward ? 1 : kLinesBehind; !FBlock.Holds(static_cast<size_t>(Line));) {
    const int64_t first = std::max<int64_t>(0, Line - behind + 1);
    FBlockCount = FLines.Count();
    FLines.Read(first, kBlockBytes, FBlock);
    if (first == Line && !FBlock.Holds(static_cast<size_t>(Line))) return {};
    behind = std::max<int64_t>(1, static_cast<int64_t>(FBlock.Size()) / 2);
  }
  return FBlock.At(static_cast<size_t>(Line));
}

// A line as it is searched: as stored when that is how it is shown, else its shown form.
std::string_view TLogSearch::Searched(int64_t Line, std::string& Scratch) {
  const std::string_view stored = Stored(Line, Scratch);
  const UINT code_page = FLines.CodePage();
  if (ShownAsStored(stored, code_page)) return stored;
  Scratch = TAnsiShownLine(stored, code_page).Utf8();
  return Scratch;
}

// The lines from From towards To that the block scan rules out, within the lines read ahead:
// the scan runs over their stored bytes and stops at the first line that needs a look.
int64_t TLogSearch::PassOver(int64_t From, int64_t To) {
  Stored(From, FScratch); // reads ahead from From, or back to it
  if (!FBlock.Holds(static_cast<size_t>(From))) return From;
  const std::string_view bytes(FBlock.Data(), FBlock.Bytes());
  const size_t from = static_cast<size_t>(From);
  const size_t end = FBlock.First() + FBlock.Size();
  const auto start_of = [&](size_t line) {
    return line < end ? FBlock.Offset(line) : bytes.size();
  };
  if (From < To) {
    const size_t last = std::min(static_cast<size_t>(To), end);
    const std::string_view lines = bytes.substr(0, start_of(last));
    const size_t place = FScan->Next(lines, FBlock.Offset(from));
    if (place == lines.size()) return static_cast<int64_t>(last);
    // Most often in the line itself, when every line has a byte beyond ASCII.
    if (place < start_of(from + 1)) return From;
    return static_cast<int64_t>(std::max(FBlock.LineAt(place), from));
  }
  const size_t first = std::max(static_cast<size_t>(To + 1), FBlock.First());
  const std::string_view lines = bytes.substr(0, start_of(from + 1));
  const size_t place = FScan->Last(lines, FBlock.Offset(first), lines.size());
  if (place == lines.size()) return static_cast<int64_t>(first) - 1;
  if (place >= FBlock.Offset(from)) return From;
  return static_cast<int64_t>(std::clamp(FBlock.LineAt(place), first, from));
}

search::SearchStatus TLogSearch::Step(search::StepBudget Budget) {
  if (!FSearch) return search::SearchStatus::kCancelled;
  // Lines may have changed between steps: a last line grew, or the text started again.
  const int64_t end = static_cast<int64_t>(FBlock.First() + FBlock.Size());
  if (end >= FBlockCount || FLines.Count() < FBlockCount) FBlock.Reset(0);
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
