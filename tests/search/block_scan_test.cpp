// The block scan of a plain search: every place where a match begins or a byte other than
// printable ASCII and line ends stands, found forward and backward alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/block_scan.h"

namespace search {
namespace {

// `places` are the offsets, in rising order, where a match begins or a byte other than printable
// ASCII and line ends stands.
struct ScanCase {
  const char* what;
  std::string bytes;
  std::string pattern;
  bool case_sensitive;
  std::vector<size_t> places;
};

std::vector<size_t> PlacesForward(const BlockScan& scan, std::string_view bytes) {
  std::vector<size_t> places;
  // Next returns the size when nothing is left; going on from at + 1 lets matches overlap.
  for (size_t at = scan.Next(bytes, 0); at < bytes.size(); at = scan.Next(bytes, at + 1))
    places.push_back(at);
  return places;
}

std::vector<size_t> PlacesBackward(const BlockScan& scan, std::string_view bytes) {
  std::vector<size_t> places;
  // Last looks in [0, before) and returns before when it finds nothing, which ends the walk.
  for (size_t before = bytes.size(); before > 0;) {
    const size_t at = scan.Last(bytes, 0, before);
    if (at == before) break;
    // Places are found last first, so each goes to the front to keep rising order.
    places.insert(places.begin(), at);
    before = at;
  }
  return places;
}

TEST(BlockScan, FindsEveryPlaceForwardAndBackward) {
  const std::string far(40, 'x');
  // A pattern that needs bytes beyond ASCII turns every such byte into a place, as the Cyrillic
  // and Kelvin cases show.
  const ScanCase cases[] = {
      {"a word in either case", "a needle, a NeEdLe\n", "needle", false, {2, 12}},
      {"a capital keeps the case", "needle Needle\n", "Needle", true, {7}},
      {"line ends are no places", "a needle\r\nb\rneedle", "needle", false, {2, 12}},
      {"the last line without an end", "x\nneedle", "needle", false, {2}},
      {"a match cut off by the end is none", "x nee", "needle", false, {}},
      {"an escape inside the word", "nee\x1b[1mdle", "needle", false, {3}},
      {"tab and DEL", "a\tb\x7F", "zz", false, {1, 3}},
      {"every byte beyond ASCII", "\xD0\x9F\xD1\x80", "zz", false, {0, 1, 2, 3}},
      {"a Cyrillic word in an ASCII line: nothing", "privet mir", "привет", false, {}},
      {"a Cyrillic word: the Cyrillic bytes",
       "a Привет",
       "привет",
       false,
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"the long s folds to s", "S s", "\xC5\xBF", false, {0, 2}},
      {"the Kelvin sign beside k", "\xE2\x84\xAA k", "k", false, {0, 1, 2, 4}},
      {"punctuation is matched as it is", "a.b a,b A.B", "a.b", false, {0, 8}},
      {"at every offset past sixteen bytes",
       far + "needle" + far + "NEEDLE" + far,
       "needle",
       false,
       {40, 86}},
      {"an empty pattern: everywhere", "ab", "", false, {0, 1}},
  };
  for (const ScanCase& c : cases) {
    const BlockScan scan(c.pattern, c.case_sensitive);
    EXPECT_EQ(PlacesForward(scan, c.bytes), c.places) << c.what;
    EXPECT_EQ(PlacesBackward(scan, c.bytes), c.places) << c.what << ", backward";
  }
}

TEST(BlockScan, AMatchIsFoundWhereverItStandsAgainstTheSixteenByteSteps) {
  const BlockScan scan("needle", false);
  // Offsets 0 to 39 put the match at every spot against 16-byte steps, and the tails vary how much
  // follows it.
  for (size_t offset = 0; offset < 40; ++offset) {
    for (size_t after = 0; after < 20; ++after) {
      const std::string bytes = std::string(offset, '-') + "neEDle" + std::string(after, '-');
      EXPECT_EQ(scan.Next(bytes, 0), offset) << offset << " then " << after;
      EXPECT_EQ(scan.Last(bytes, 0, bytes.size()), offset) << offset << " then " << after;
      // From one past the match nothing else is found, so the size comes back.
      EXPECT_EQ(scan.Next(bytes, offset + 1), bytes.size()) << offset << " then " << after;
    }
  }
}

} // namespace
} // namespace search
