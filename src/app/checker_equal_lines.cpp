// Which lines are equal to the lines the walk asks about. Most lines of a file can never be
// asked about (markers, option texts, scores), and a text of another first byte or length
// cannot equal one that can: only the lines that pass that test are hashed. Most of those
// stand once in the file (every name, every description): a bitmap of their hashes, small
// enough to stay in the cache, tells them from the few that may stand twice; of those, only
// the lines whose whole hashes are equal are compared, text by text.
#include "app/checker_equal_lines.h"

#include <algorithm>
#include <array>

namespace {

// The shapes of the asked texts: a line of none of them is equal to none of them.
class TFilter {
public:
  void Add(uint16_t shape) { bits_[shape / 64] |= uint64_t(1) << (shape % 64); }
  bool Passes(uint16_t shape) const { return (bits_[shape / 64] >> (shape % 64)) & 1; }

private:
  std::array<uint64_t, 65536 / 64> bits_{};
};

// Which hashes were met once and which twice or more, by some of their bits. The two marks of
// a place lie side by side, in one line of the cache.
class TSeen {
public:
  explicit TSeen(size_t expected) {
    size_t bits = size_t(1) << 10;
    while (bits < expected * 16 && bits < kMostBits)
      bits *= 2;
    marks_.assign(bits / 64, TMarks{});
    mask_ = bits - 1;
  }
  // Where a hash is kept; the same place for equal hashes.
  uint32_t Place(uint64_t hash) const { return uint32_t(hash & mask_); }
  void Add(uint32_t place) {
    const uint64_t bit = uint64_t(1) << (place % 64);
    TMarks& marks = marks_[place / 64];
    marks.Twice |= marks.Once & bit;
    marks.Once |= bit;
  }
  bool Twice(uint32_t place) const { return (marks_[place / 64].Twice >> (place % 64)) & 1; }

private:
  static constexpr size_t kMostBits = size_t(1) << 22; // 1 MiB of marks
  struct TMarks {
    uint64_t Once = 0;
    uint64_t Twice = 0;
  };
  std::vector<TMarks> marks_;
  uint64_t mask_ = 0;
};

} // namespace

TEqualLines::TEqualLines(const TFileLines& lines) : lines_(lines), asked_(lines.AskedLines()) {
  first_.resize(asked_.size());
  for (size_t i = 0; i < asked_.size(); ++i)
    first_[i] = asked_[i].Line;
  ChainEqualLines();
}

// The lines that pass the filter are hashed once, in file order; the bitmap then picks those
// whose hashes may stand twice, and those of equal hashes are told apart by their texts, in
// file order: a text's first line is the first one met, each later one chained to the one
// before it.
void TEqualLines::ChainEqualLines() {
  TFilter filter;
  for (const TFileLines::TAskedLine& asked : asked_)
    filter.Add(lines_.Shape(asked.Line));
  std::vector<THashedLine> passing;
  passing.reserve(asked_.size());
  TSeen seen(asked_.size());
  size_t asked = 0; // the next asked line, hashed already
  for (int i = 0; i < lines_.Count(); ++i) {
    if (!filter.Passes(lines_.Shape(i))) continue;
    const bool known = asked < asked_.size() && asked_[asked].Line == i;
    const uint32_t hash = known ? asked_[asked++].Hash : uint32_t(HashText(lines_.Text(i)));
    passing.push_back({hash, i});
    seen.Add(seen.Place(hash));
  }
  std::vector<THashedLine> twice;
  for (const THashedLine& p : passing)
    if (seen.Twice(seen.Place(p.Hash))) twice.push_back(p);
  std::sort(twice.begin(), twice.end());
  for (size_t from = 0, to; from < twice.size(); from = to) {
    for (to = from + 1; to < twice.size() && twice[to].Hash == twice[from].Hash; ++to) {
    }
    if (to - from > 1) ChainEqualTexts(std::span(twice.data() + from, to - from));
  }
  std::sort(next_.begin(), next_.end());
}

// Lines of one hash, in file order: mostly of one text, but a text may share its hash.
void TEqualLines::ChainEqualTexts(std::span<const THashedLine> lines) {
  struct TText {
    int First;
    int Last;
  };
  std::vector<TText> texts;
  for (const THashedLine& line : lines) {
    const std::string_view text = lines_.Text(line.Line);
    auto same = std::find_if(texts.begin(), texts.end(),
                             [&](const TText& t) { return lines_.Text(t.First) == text; });
    if (same == texts.end()) {
      texts.push_back({line.Line, line.Line});
      continue;
    }
    next_.emplace_back(same->Last, line.Line);
    same->Last = line.Line;
    SetFirst(line.Line, same->First);
  }
}

void TEqualLines::SetFirst(int line, int first) {
  const auto found =
      std::lower_bound(asked_.begin(), asked_.end(), line,
                       [](const TFileLines::TAskedLine& a, int l) { return a.Line < l; });
  if (found != asked_.end() && found->Line == line) first_[size_t(found - asked_.begin())] = first;
}

int TEqualLines::FirstEqualLine(int asked) const {
  if (asked >= lines_.Count()) return lines_.FirstEmptyLine();
  if (lastAsked_ + 1 < asked_.size() && asked_[lastAsked_ + 1].Line == asked) ++lastAsked_;
  if (lastAsked_ >= asked_.size() || asked_[lastAsked_].Line != asked) {
    const auto found =
        std::lower_bound(asked_.begin(), asked_.end(), asked,
                         [](const TFileLines::TAskedLine& a, int line) { return a.Line < line; });
    if (found == asked_.end() || found->Line != asked) return -1;
    lastAsked_ = size_t(found - asked_.begin());
  }
  return first_[lastAsked_];
}

int TEqualLines::NextEqualLine(int index) const {
  if (next_.empty()) return -1;
  const auto found = std::lower_bound(next_.begin(), next_.end(), std::pair(index, -1));
  return found != next_.end() && found->first == index ? found->second : -1;
}
