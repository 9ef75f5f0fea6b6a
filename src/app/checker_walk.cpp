// The walk through the tests and their questions, press by press.
#include "app/checker_walk.h"

#include <algorithm>
#include <array>

#include "app/reading_rules.h"

namespace {

const char* RoleName(TRole role) {
  switch (role) {
  case TRole::TestName:
    return "test name";
  case TRole::Description:
    return "description";
  case TRole::QuestionText:
    return "question text";
  case TRole::OptionText:
    return "option text";
  case TRole::ResultTitle:
    return "result title";
  default:
    return "result text";
  }
}

// The places where a text of a role is shown: one or two.
struct TPlaces {
  std::array<TTextPlace, 2> At;
  size_t Count;
  const TTextPlace* begin() const { return At.data(); }
  const TTextPlace* end() const { return At.data() + Count; }
};

TPlaces PlacesOf(TRole role) {
  switch (role) {
  case TRole::TestName:
    return {{TTextPlace::TestList, TTextPlace::Heading}, 2};
  case TRole::ResultTitle:
    return {{TTextPlace::Heading}, 1};
  case TRole::OptionText:
    return {{TTextPlace::OptionBox}, 1};
  default:
    return {{TTextPlace::Panel}, 1};
  }
}

const char* PlaceName(TTextPlace place) {
  switch (place) {
  case TTextPlace::Heading:
    return "the heading";
  case TTextPlace::TestList:
    return "the list of tests";
  case TTextPlace::Panel:
    return "the text panel";
  default:
    return "the box beside the option";
  }
}

std::string Measured(const TTextFit& fit) {
  if (!fit.InLines)
    return std::to_string(fit.Needed) + " pixels wide, room for " + std::to_string(fit.Room);
  if (fit.Needed <= fit.Room) return "a word in it is wider than the place";
  return std::to_string(fit.Needed) + " lines, room for " + std::to_string(fit.Room);
}

// A single "&" marks the next letter as a shortcut; "&&" shows one "&".
bool HasShortcutMark(std::string_view text) {
  for (size_t i = text.find('&'); i < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (i + 1 < text.size() && text[i + 1] == '&') {
      ++i;
      continue;
    }
    return true;
  }
  return false;
}

bool IsWholeNumberText(std::string_view text) {
  const size_t digits = text[0] == '+' || text[0] == '-' ? 1 : 0;
  return digits < text.size() &&
         text.find_first_not_of("0123456789", digits) == std::string_view::npos;
}

} // namespace

// The reader reads the bytes in memory: the file's own lines, without reading it again.
TWalk::TWalk(const TFileLines& lines, TFindings& findings)
    : lines_(lines), equal_(lines), findings_(findings) {
  file_.OpenBytes(lines.Data());
}

int TWalk::Run() {
  // Rule 1: the line after every "$nam", from the top. The rule reads the whole file; the
  // markers are looked up among the lines instead: a search goes on after the name it read,
  // so a "$nam" right after a match is that match's name, not a marker.
  std::vector<int> names;
  int next = 0;
  for (int marker : lines_.TestMarkers()) {
    if (marker < next) continue;
    names.push_back(marker + 1);
    next = marker + 2;
  }
  room_ = std::make_unique<TTextRoom>(static_cast<int>(names.size()));
  if (names.empty())
    findings_.Add(1, TSeverity::Error, "no test is listed: no line is exactly \"$nam\"");
  for (int name : names)
    WalkTest(name);
  return static_cast<int>(names.size());
}

// Positions the file on a line, as if every line before it had been read again.
void TWalk::GoTo(int index) {
  file_.ReadLineAt(lines_.Start(index), CurrentLine);
}

std::string TWalk::LineName(int index) const {
  return "line " + std::to_string(lines_.EditorLine(index));
}

TFinding& TWalk::Report(int index, TSeverity severity, std::string message) {
  return findings_.Add(lines_.EditorLine(index), severity, std::move(message));
}

void TWalk::Note(TFinding& finding, int index, std::string message) {
  TFindings::Note(finding, lines_.EditorLine(index), std::move(message));
}

void TWalk::WalkTest(int nameLine) {
  testMarker_ = nameLine - 1;
  if (nameLine >= lines_.Count()) {
    Report(testMarker_, TSeverity::Error, "\"$nam\" ends the file: the test has no name");
    return;
  }
  CheckText(nameLine, TRole::TestName);
  const int description = nameLine + 1;
  if (description >= lines_.Count()) {
    Report(nameLine, TSeverity::Error, "the test has no description: the file ends");
    return;
  }
  CheckSelection(nameLine);
  CheckText(description, TRole::Description);

  // Each press of the advance button finds the text on the screen again and reads on.
  TTotals totals;
  int place = description;
  int passedFrom = description + 1;
  for (;;) {
    ComeBackTo(place);
    const std::optional<int> section = ReadOn(passedFrom);
    if (!section) return;
    if (Text(*section) == kResultsMarker) {
      WalkResults(*section, totals);
      return;
    }
    const std::optional<int> optionsEnd = WalkQuestion(*section, totals);
    if (!optionsEnd) return;
    place = *section + 1;
    passedFrom = *optionsEnd + 1;
  }
}

// Rule 2: the description shown is the line after the last line equal to the name. The rule
// reads the whole file for every test; its matches are worked out once per name from the
// lines instead: a search goes on after the description it read, so a line equal to the name
// right after a match is that match's description, not a match.
TWalk::TDescriptions TWalk::Descriptions(int nameLine) {
  const int first = equal_.FirstEqualLine(nameLine);
  // A name that stands on no other line, the common case, needs no search nor keeping.
  if (first == nameLine && equal_.NextEqualLine(nameLine) < 0) {
    const int description = std::min(nameLine + 1, lines_.Count());
    return {1, description, description};
  }
  auto known = descriptions_.find(first);
  if (known != descriptions_.end()) return known->second;
  TDescriptions found;
  for (int match = first, next = 0; match >= 0; match = equal_.NextEqualLine(match)) {
    if (match < next) continue;
    const int description = std::min(match + 1, lines_.Count());
    if (found.Count++ == 0) found.First = description;
    found.Last = description;
    next = match + 2;
  }
  return descriptions_.emplace(first, found).first->second;
}

void TWalk::CheckSelection(int nameLine) {
  const TDescriptions descriptions = Descriptions(nameLine);
  const int shown = descriptions.Last;
  if (shown != nameLine + 1) {
    TFinding& f = Report(nameLine, TSeverity::Error,
                         "the name also stands on " + LineName(shown - 1) +
                             ": selecting the test shows the line after that as its description");
    Note(f, shown - 1, "the name stands here again");
  } else if (descriptions.Count > 1) {
    TFinding& f = Report(nameLine, TSeverity::Warning,
                         "the name also stands on " + LineName(descriptions.First - 1) +
                             ": keep test names unique");
    Note(f, descriptions.First - 1, "the name stands here too");
  }
}

// Rule 3: the first line equal to the text on the screen is where the run goes on. The rule
// reads from the first line at every press; the place is looked up among the lines instead
// and the file goes straight there.
void TWalk::ComeBackTo(int place) {
  const int found = equal_.FirstEqualLine(place);
  if (found < 0)
    throw EQuestionnaireError(
        "The text on the screen was not found again in the questionnaire file");
  // Reading goes on from the place in either case: the walk follows the author's layout.
  GoTo(place);
  if (found == place) return;
  TFinding& f = Report(place, TSeverity::Error,
                       Quote(Text(place)) + " also stands on " + LineName(found) +
                           ": the run goes on from there");
  Note(f, found, "the run goes on from here");
}

// Reads on from the place to the next section, as the run does; the lines from `passedFrom`
// on are the ones the author meant to be passed over.
std::optional<int> TWalk::ReadOn(int passedFrom) {
  try {
    ReadOnToSection(file_, CurrentLine);
  } catch (const EQuestionnaireError&) {
    Report(testMarker_, TSeverity::Error, "the test has no \"$otv\": the file ends first");
    return std::nullopt;
  }
  const int section = Here();
  if (section < passedFrom) return std::nullopt; // a text taken for a marker, reported with it
  for (int i = passedFrom; i < section; ++i) {
    if (Text(i) == kTestMarker) {
      TFinding& f = Report(testMarker_, TSeverity::Error,
                           "the test has no \"$otv\" before the next test: its run goes on "
                           "into that test");
      Note(f, i, "the next test begins here");
      return std::nullopt;
    }
    if (IsMarker(Text(i)))
      Report(i, TSeverity::Error, Quote(Text(i)) + " is out of place: the run passes over it");
  }
  return section;
}

// Rule 4 as the run builds the options; returns the line of "$env".
std::optional<int> TWalk::WalkQuestion(int marker, TTotals& totals) {
  const bool multiple = Text(marker) == kMultipleChoiceMarker;
  const int question = marker + 1;
  if (question >= lines_.Count()) {
    Report(marker, TSeverity::Error, "the question has no text: the file ends");
    return std::nullopt;
  }
  ReadNextLine(file_, CurrentLine);
  CheckText(question, TRole::QuestionText);
  TTotals own; // unanswered scores 0
  int count = 0;
  int passedFrom = question + 1;
  std::optional<int> optionsEnd;
  try {
    for (;;) {
      if (!NextOptionOrTooMany(count)) break;
      const TPassed passed = CheckPassed(marker, passedFrom, Here());
      if (passed.MeantEnd) {
        optionsEnd = passed.MeantEnd;
        break;
      }
      if (!passed.Clean) return std::nullopt;
      passedFrom = lines_.Count(); // nothing is searched for until the next option
      ReadOptionText(file_, CurrentLine);
      CheckText(Here(), TRole::OptionText);
      try {
        const int64_t score = ReadScore(file_, CurrentLine);
        own.Lowest =
            multiple ? own.Lowest + std::min<int64_t>(0, score) : std::min(own.Lowest, score);
        own.Highest =
            multiple ? own.Highest + std::max<int64_t>(0, score) : std::max(own.Highest, score);
      } catch (const EConvertError&) {
        ReportBadNumber(Here(), "score");
      }
      ReadLineAfterScore(file_, CurrentLine);
      passedFrom = Here();
      ++count;
    }
  } catch (const EQuestionnaireError&) {
    // The search for an option ran to the end: say what it passed that should have stopped it.
    const TPassed passed = CheckPassed(marker, passedFrom, lines_.Count());
    if (passed.Clean)
      Report(marker, TSeverity::Error, "the question has no \"$env\": the file ends first");
    return std::nullopt;
  }
  totals.Lowest += own.Lowest;
  totals.Highest += own.Highest;
  return optionsEnd ? *optionsEnd : Here();
}

// The run stops with an error at an option beyond the most a question holds; the walk goes
// on, as the next press does, to see the rest of the file.
bool TWalk::NextOptionOrTooMany(int count) {
  try {
    return NextOption(file_, CurrentLine, count);
  } catch (const EQuestionnaireError&) {
    if (CurrentLine != kOptionMarker || count < kMaxOptions) throw;
  }
  if (count == kMaxOptions)
    Report(Here(), TSeverity::Error,
           "a question holds at most " + std::to_string(kMaxOptions) +
               " options: the run stops with an error here");
  return true;
}

// The search for "$var" passes over the lines from `from` to `to`. An "$env" among them is
// surely meant to end the question, and the walk goes on from there as the author meant; a
// later marker means the end is missing, and the walk of the test ends.
TPassed TWalk::CheckPassed(int marker, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (Text(i) == kOptionsEndMarker) {
      const bool afterBlank = i > 0 && Text(i - 1).empty();
      Report(i, TSeverity::Error,
             std::string("\"$env\"") + (afterBlank ? " after a blank line" : "") +
                 " is passed over: it must follow the last score line directly");
      return {false, i};
    }
    if (IsMarker(Text(i))) {
      TFinding& f = Report(marker, TSeverity::Error,
                           "the question has no \"$env\" after its last score: its options run "
                           "on past " +
                               Quote(Text(i)) + " on " + LineName(i));
      Note(f, i, "the options run on past this line");
      return {false, std::nullopt};
    }
  }
  return {true, std::nullopt};
}

void TWalk::CheckText(int index, TRole role) {
  const std::string_view text = Text(index);
  const char* name = RoleName(role);
  if (IsMarker(text)) {
    Report(index, TSeverity::Error, Quote(text) + " stands where the " + name + " should be");
    return;
  }
  if (text.empty()) {
    Report(index, TSeverity::Warning, std::string("the ") + name + " is empty");
    return;
  }
  if (HasShortcutMark(text))
    Report(index, TSeverity::Warning,
           std::string("\"&\" in the ") + name +
               " is not shown: it underlines the letter after it (write \"&&\" for \"&\")");
  for (TTextPlace place : PlacesOf(role)) {
    const TTextFit fit = room_->Measure(place, text);
    if (!fit.Fits())
      Report(index, TSeverity::Warning,
             std::string("the ") + name + " is too long for " + PlaceName(place) + ": " +
                 Measured(fit));
  }
}

void TWalk::ReportBadNumber(int index, const char* what) {
  const std::string_view text = Text(index);
  std::string message;
  if (text.empty()) {
    message = std::string("the ") + what + " line is empty: a number is expected";
  } else if (IsMarker(text)) {
    message = Quote(text) + " stands where the " + what + " should be";
  } else {
    message = std::string(what) + " " + Quote(text) + " is not a valid number";
    if (IsBlank(text.back()))
      message += " (trailing blank)";
    else if (IsWholeNumberText(text))
      message += " (out of range)";
  }
  Report(index, TSeverity::Error, message);
}

int WalkTests(const TFileLines& lines, TFindings& findings) {
  return TWalk(lines, findings).Run();
}
