// Running out of memory: wherever one allocation fails, the page markers leave the text whole
// (the text before, plus the markers made so far, each in its place) and the constructor
// leaves nothing behind. The program's operator new is the counting one of
// support/failing_allocation.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "support/failing_allocation.h"
#include "viewer_fixture.h"

namespace {

std::string Marker(int page) {
  return "------------------------------ Page " + std::to_string(page) +
         "------------------------------------";
}

class ViewerMemory : public ViewerTest {
protected:
  // A viewer without a window: nothing is laid out or painted, so every allocation counted
  // is the list's own.
  void SetUp() override {
    ViewerTest::SetUp();
    view = new TViewProbe(form);
  }
  std::vector<std::string> Held() {
    std::vector<std::string> lines;
    for (int i = 0; i < view->Lines()->Count(); ++i)
      lines.push_back(view->Lines()->Get(i));
    return lines;
  }
};

// The text with the markers of pages 1..made in front of their pages.
std::vector<std::string> WithMarkers(const std::vector<std::string>& text, int made) {
  std::vector<std::string> out;
  for (size_t i = 0; i <= text.size(); ++i) {
    const int page = static_cast<int>(i / 44) + 1;
    if (i % 44 == 0 && page <= made) out.push_back(Marker(page));
    if (i < text.size()) out.push_back(text[i]);
  }
  return out;
}

TEST_F(ViewerMemory, InsertingMarkersOutOfMemoryLeavesTheTextWithTheMarkersMadeSoFar) {
  std::vector<std::string> text;
  for (int i = 0; i < 200; ++i) // five pages: five markers
    text.push_back("text line " + std::to_string(i) + " long enough to hold memory of its own");
  for (long after = 0;; ++after) {
    SCOPED_TRACE(testing::Message() << "allocation " << after << " fails");
    view->SetShowPages(false);
    SetLines(text);
    const size_t boxes = headless::MessageBoxes().size();
    bool failed = false;
    {
      failing_allocation::Scope fail(after);
      view->SetShowPages(true);
      failed = failing_allocation::Disarm();
    }
    const std::vector<std::string> held = Held();
    int made = 0;
    while (made < 5 && made < static_cast<int>(held.size()) &&
           std::find(held.begin(), held.end(), Marker(made + 1)) != held.end())
      ++made;
    EXPECT_EQ(held, WithMarkers(text, made));
    ASSERT_EQ(headless::MessageBoxes().size(), boxes + (made < 5 ? 1 : 0));
    if (made < 5) {
      EXPECT_EQ(headless::MessageBoxes().back().text, "Can`t insert page marker !");
    }
    if (!failed) {
      EXPECT_EQ(made, 5);
      break;
    }
  }
}

// The list grows once, to its new length, and no line is copied: beside what the text holds,
// the insertion needs no more than the list's new array and the markers.
TEST_F(ViewerMemory, InsertingMarkersTakesNoMoreThanTheNewArrayAndTheMarkers) {
  std::vector<std::string> text(44 * 1000, std::string(100, 'x'));
  SetLines(text);
  const size_t pages = text.size() / 44 + 1;
  const size_t newArray = (text.size() + pages) * sizeof(std::pair<std::string, TObject*>);
  const size_t markers = pages * (Marker(1000).size() + 1) * 2;
  failing_allocation::ResetPeak();
  const size_t before = failing_allocation::BytesHeld();
  view->SetShowPages(true);
  EXPECT_LE(failing_allocation::PeakBytes() - before, newArray + markers + 64 * 1024);
  EXPECT_EQ(view->Lines()->Count(), static_cast<int>(text.size() + pages));
}

// From the first allocation of the viewer's own constructor on: the base classes (TControl,
// TWinControl, TCustomControl and its canvas) are the library's, and its own tests make them
// fail.
TEST_F(ViewerMemory, AViewerThatCannotBeMadeLeavesNothingBehind) {
  delete new TViewProbe(form); // whatever is made once and kept is made now
  const long start = failing_allocation::Allocations();
  delete new TCustomControl(form);
  const long base = failing_allocation::Allocations() - start;
  MessageBoxA(nullptr, "the box log holds a record already", "Error", MB_OK);
  for (long after = base;; ++after) {
    SCOPED_TRACE(testing::Message() << "allocation " << after << " fails");
    const size_t boxes = headless::MessageBoxes().size();
    const long blocks = failing_allocation::BlocksHeld();
    TViewProbe* made = nullptr;
    bool failed = false;
    {
      failing_allocation::Scope fail(after);
      try {
        made = new TViewProbe(form);
      } catch (const std::bad_alloc&) {
      }
      failed = failing_allocation::Disarm();
    }
    if (!failed) {
      ASSERT_NE(made, nullptr);
      delete made;
      break;
    }
    EXPECT_EQ(made, nullptr);
    // Only the box that the failure of the list shows is kept: its text, in the box log.
    long kept = 0;
    if (headless::MessageBoxes().size() > boxes) {
      ASSERT_EQ(headless::MessageBoxes().size(), boxes + 1);
      EXPECT_EQ(headless::MessageBoxes().back().text, "Can`t create List for text lines");
      kept = 1;
    }
    EXPECT_EQ(failing_allocation::BlocksHeld(), blocks + kept) << "nothing made is left behind";
  }
}

} // namespace
