// Page markers: where they stand for texts of every length that matters, the marker text byte
// for byte, marker-like text lines removed with them, the second set that ShowPages adds over
// markers already there, the view brought to the top, and the failure boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace {

std::string Marker(int page) {
  return "------------------------------ Page " + std::to_string(page) +
         "------------------------------------";
}

// Text line i, told apart from every other.
std::string TextLine(int i) {
  return "text line " + std::to_string(i);
}

std::vector<std::string> TextLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(TextLine(i));
  return lines;
}

class ViewerPages : public ViewerTest {
protected:
  std::vector<std::string> Held() {
    std::vector<std::string> lines;
    for (int i = 0; i < view->Lines()->Count(); ++i)
      lines.push_back(view->Lines()->Get(i));
    return lines;
  }
};

// What the markers make of `count` text lines: a marker in front of every 44, and one more
// when the last page is full.
std::vector<std::string> Paginated(int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    if (i % 44 == 0) out.push_back(Marker(i / 44 + 1));
    out.push_back(TextLine(i));
  }
  if (count % 44 == 0) out.push_back(Marker(count / 44 + 1));
  return out;
}

TEST_F(ViewerPages, MarkersStandInFrontOfEveryPageOf44Lines) {
  EXPECT_EQ(Marker(1), std::string(30, '-') + " Page 1" + std::string(36, '-'));
  struct Case {
    int lines;
    std::vector<int> markerAt;
    int total;
  } cases[] = {
      {0, {0}, 1},             // an empty text holds the marker of page 1 alone
      {44, {0, 45}, 46},       // the page-2 marker is the last line
      {45, {0, 45}, 47},       // page 2 holds one line
      {100, {0, 45, 90}, 103}, // page 3 holds 12
      {1000, {0, 45, 900}, 1023},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines");
    view->SetShowPages(false);
    SetLines(TextLines(c.lines));
    view->SetShowPages(true);
    std::vector<std::string> held = Held();
    ASSERT_EQ(static_cast<int>(held.size()), c.total);
    for (int at : c.markerAt)
      EXPECT_EQ(held[static_cast<size_t>(at)], Marker(at / 45 + 1)) << "at " << at;
    EXPECT_EQ(held, Paginated(c.lines));
    view->SetShowPages(false);
    EXPECT_EQ(Held(), TextLines(c.lines)) << "taking them away gives the text back";
  }
}

TEST_F(ViewerPages, EveryLineHoldingTheMarkerPrefixGoesWithTheMarkers) {
  const std::string likeMarker = "quoted: ------------------------------ Page 7 ---";
  const std::string almost = "----------------------------- Page 1"; // 29 hyphens
  SetLines({"a", likeMarker, "b", almost});
  view->SetShowPages(true);
  EXPECT_EQ(Held(), (std::vector<std::string>{Marker(1), "a", likeMarker, "b", almost}))
      << "inserting removes nothing";
  view->SetShowPages(false);
  EXPECT_EQ(Held(), (std::vector<std::string>{"a", "b", almost}));

  // Assigned while ShowPages is set, the text loses such lines before it is paginated.
  view->SetShowPages(true);
  SetLines({Marker(3), "a", likeMarker, "b"});
  EXPECT_EQ(Held(), (std::vector<std::string>{Marker(1), "a", "b"}));
}

TEST_F(ViewerPages, ShowPagesOverMarkersAlreadyThereAddsASecondSet) {
  SetLines({Marker(1), "a", "b"}); // assigned while ShowPages is off: kept as text
  view->SetShowPages(true);
  EXPECT_EQ(Held(), (std::vector<std::string>{Marker(1), Marker(1), "a", "b"}));
  view->SetShowPages(true); // the current value: nothing is paginated again
  EXPECT_EQ(Held().size(), 4u);
  view->SetShowPages(false);
  EXPECT_EQ(Held(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ViewerPages, TheViewGoesToTheTopAndTheMarkersLeaveTheRangeAlone) {
  UseSixBySixteenFont();
  SetClientCells(20, 10);
  SetLineCount(200, 8);
  view->ScrollTo(3, 50);
  view->SetShowPages(true);
  EXPECT_EQ(view->FLeftCol, 0);
  EXPECT_EQ(view->FTopLine, 0);
  EXPECT_EQ(view->FVScrollMax, 205 - 10) << "laid out again with the markers counted";
  EXPECT_EQ(view->FMaxLineLength, 8) << "the long marker lines do not widen the range";
  EXPECT_EQ(view->FHScrollMax, 0);
  view->ScrollTo(0, 50);
  view->SetShowPages(false);
  EXPECT_EQ(view->FTopLine, 0);
  EXPECT_EQ(view->FVScrollMax, 200 - 10);
}

TEST_F(ViewerPages, ASortedListRefusesTheInsertionWithOneBoxAndAllowsTheRemoval) {
  auto* list = static_cast<TStringList*>(view->Lines());
  list->Add("b");
  list->Add("a");
  list->SetSorted(true); // a sorted list takes no line at a place of its own
  view->ScrollTo(0, 0);
  view->SetShowPages(true);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, "Can`t insert page marker !");
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Error");
  EXPECT_EQ(headless::MessageBoxes()[0].type, static_cast<UINT>(MB_OK));
  EXPECT_EQ(headless::MessageBoxes()[0].owner, nullptr);
  EXPECT_EQ(Held(), (std::vector<std::string>{"a", "b"})) << "no line was added";
}

// The removal reads lines and deletes those that hold the marker text, whatever the list.
TEST_F(ViewerPages, RemovalTakesOffEveryMarkerWithNoBoxOnEveryList) {
  const std::string likeMarker = "zz quoted ------------------------------ Page 7 ---";
  struct Case {
    const char* name;
    bool sorted;
    std::vector<std::string> lines; // shown while ShowPages is set
    std::vector<std::string> left;
  } cases[] = {
      {"unsorted", false, {Marker(1), "b", likeMarker, "a", Marker(2)}, {"b", "a"}},
      {"sorted, a marker first", true, {Marker(1), Marker(2), "a", "b"}, {"a", "b"}},
      {"sorted, a marker-like text line last", true, {"a", "b", likeMarker}, {"a", "b"}},
      {"sorted, markers first and a marker-like line last",
       true,
       {Marker(1), "a", "b", likeMarker},
       {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->SetShowPages(false);
    auto* list = static_cast<TStringList*>(view->Lines());
    list->SetSorted(false);
    list->Clear();
    view->SetShowPages(true); // the marker of page 1 alone, taken away by the next line
    list->Clear();
    for (const std::string& s : c.lines)
      list->Add(s);
    list->SetSorted(c.sorted);
    ASSERT_EQ(Held(), c.lines) << "the case is written in the order the list keeps";
    const size_t boxes = headless::MessageBoxes().size();
    view->SetShowPages(false);
    EXPECT_EQ(headless::MessageBoxes().size(), boxes);
    EXPECT_EQ(Held(), c.left);
  }
}

// Assigned while ShowPages is set, the text loses its markers and gets new ones: on a sorted
// list the removal works and the insertion fails, with one box.
TEST_F(ViewerPages, AssigningLinesWithShowPagesSetShowsABoxOnlyOnASortedList) {
  view->SetShowPages(true);
  ASSERT_EQ(headless::MessageBoxes().size(), 0u);
  SetLines({Marker(4), "b", "a"});
  EXPECT_EQ(headless::MessageBoxes().size(), 0u);
  EXPECT_EQ(Held(), (std::vector<std::string>{Marker(1), "b", "a"}));

  static_cast<TStringList*>(view->Lines())->SetSorted(true);
  SetLines({Marker(4), "b", "a"});
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, "Can`t insert page marker !");
  EXPECT_EQ(Held(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
