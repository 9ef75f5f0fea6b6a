// A search of ansiview's lines as they are shown (escapes left out, in UTF-8 whatever their
// code page), its matches mapped back to the stored columns the viewer selects and tints.
// It runs in steps that the window calls from its timer; a next search goes on from the last
// match, a first one from the top line of the view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lines/line_block.h"
#include "search/block_scan.h"
#include "search/line_search.h"
#include "viewer/ansiview_shown.h"

class TLogSearch {
public:
  struct TLines {
    std::function<int64_t()> Count;             // the lines the view knows
    std::function<std::string(int64_t)> Stored; // a stored line
    std::function<UINT()> CodePage;
    // Optional, for a search at the pace of the disk: a run of stored lines from a first one,
    // about so many bytes, read at once; and whether Count() is final (until it is, a search
    // waits at the last line for more rather than wrap or miss).
    std::function<void(int64_t, size_t, lines::LineBlock&)> Read = {};
    std::function<bool()> Complete = {};
  };
  explicit TLogSearch(TLines Lines);

  // Takes a pattern in UTF-8, compiled when it differs from the last; throws
  // search::PatternError when it cannot be used. An empty text clears it.
  void SetPattern(const std::string& Text, bool Regex);
  bool HasPattern() const { return FPattern.has_value(); }
  void Clear();

  // Starts a search forward or backward: from the last match when there is one, else from
  // line Top. Step it until it is no longer running.
  void Start(bool Forward, int64_t Top);
  bool Running() const { return FSearch && FSearch->Status() == search::SearchStatus::kNotYet; }
  search::SearchStatus Step(search::StepBudget Budget = {});
  void Cancel();
  const std::string& Error() const { return FError; }

  // The current match: its line and stored columns; false when there is none.
  bool Current(int& Line, TAnsiColumns& Columns) const;
  // The stored columns of Line's matches other than the current one.
  void OtherMatches(int Line, std::vector<TAnsiColumns>& Ranges);

private:
  TAnsiShownLine Shown(int64_t Line) const;
  std::string_view Stored(int64_t Line, std::string& Scratch);
  std::string_view Searched(int64_t Line, std::string& Scratch);
  int64_t PassOver(int64_t From, int64_t To);

  TLines FLines;
  std::optional<search::Pattern> FPattern;
  std::optional<search::BlockScan> FScan; // a plain pattern's, over the lines read ahead
  std::string FText;
  bool FRegex = false;
  std::unique_ptr<search::LineSearch> FSearch;
  std::optional<search::SearchHit> FHit;
  std::string FError;
  // Stored lines read ahead for the search, and the count of lines when they were read: only
  // the last line then may have grown since, so a block that ends before it stays good.
  lines::LineBlock FBlock;
  int64_t FBlockCount = 0;
  bool FForward = true;
  std::string FScratch;
};
