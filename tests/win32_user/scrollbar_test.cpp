// Scroll bars in the frame: their state and the codes that clicks and thumb drags send.
#include <gtest/gtest.h>

#include "recorder.h"

using test::MakeTop;
using test::Recorder;

namespace {

class ScrollBars : public ::testing::Test {
protected:
  // 200 x 200 at (0,0), no frame: the vertical bar is x 184..200, arrows 16 high.
  void SetUp() override {
    test::FreshDesktop();
    w = MakeTop(WS_POPUP | WS_VSCROLL | WS_VISIBLE, {0, 0, 200, 200});
    SetScrollRange(w, SB_VERT, 0, 100, FALSE);
    SetScrollPos(w, SB_VERT, 50, TRUE);
    headless::PumpMessages();
    Recorder::Get().Clear();
  }
  std::vector<std::pair<int, int>> Codes() {
    std::vector<std::pair<int, int>> out;
    for (auto& m : Recorder::Get().log)
      if (m.hwnd == w && m.msg == WM_VSCROLL)
        out.push_back({LOWORD(m.wparam), static_cast<SHORT>(HIWORD(m.wparam))});
    return out;
  }
  HWND w;
};

TEST_F(ScrollBars, RangePositionAndVisibility) {
  int lo, hi;
  GetScrollRange(w, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  EXPECT_EQ(SetScrollPos(w, SB_VERT, 500, FALSE), 50); // returns the old position
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 100);            // clamped to the range
  RECT c;
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 184);

  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 90, 0};
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), 80); // a page of 20 stops at 80
  SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(w, SB_VERT, &got);
  EXPECT_EQ(got.nPage, 20u);
  EXPECT_EQ(got.nPos, 80);

  // An empty range hides the bar and gives its room to the client area.
  SetScrollRange(w, SB_VERT, 0, 0, TRUE);
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 200);
  EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);
  ShowScrollBar(w, SB_BOTH, TRUE);
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 184);
  EXPECT_EQ(c.bottom, 184);
}

TEST_F(ScrollBars, ArrowsAndPageAreasSendTheirCodesThenEndScroll) {
  // Thumb at 50 of 0..100: the track runs 16..184 less the arrows, thumb 16 long.
  struct {
    POINT p;
    int code;
  } cases[] = {
      {{190, 5}, SB_LINEUP},
      {{190, 195}, SB_LINEDOWN},
      {{190, 30}, SB_PAGEUP},
      {{190, 170}, SB_PAGEDOWN},
  };
  for (auto& c : cases) {
    Recorder::Get().Clear();
    headless::Click(c.p);
    headless::PumpMessages();
    EXPECT_EQ(Codes(), (std::vector<std::pair<int, int>>{{c.code, 0}, {SB_ENDSCROLL, 0}})) << c.p.y;
  }
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 50); // the application moves the thumb, not the bar
}

TEST_F(ScrollBars, ThumbDragTracksThenSetsThePosition) {
  // Track 16..184 (168 px), thumb 16 px: positions 0..100 over 152 px of travel.
  int thumb_top = 16 + 152 * 50 / 100;
  headless::MouseMove({190, thumb_top + 5});
  headless::MouseDown({190, thumb_top + 5});
  headless::MouseMove({190, thumb_top + 5 + 76}); // half the travel: position 100
  SCROLLINFO mid{sizeof mid, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
  headless::PumpMessages();
  GetScrollInfo(w, SB_VERT, &mid);
  EXPECT_EQ(mid.nTrackPos, 100);
  EXPECT_EQ(mid.nPos, 50);
  headless::MouseMove({190, 1000});               // beyond the end: stays at the maximum
  headless::MouseMove({190, thumb_top + 5 - 38}); // back to 25
  // The tracking position is still there while the final position is handled.
  int track_at_release = -1;
  Recorder::Get().handler = [&](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (h == w && msg == WM_VSCROLL && LOWORD(wp) == SB_THUMBPOSITION) {
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(w, SB_VERT, &si);
      track_at_release = si.nTrackPos;
    }
    return false;
  };
  headless::MouseUp({190, thumb_top + 5 - 38});
  headless::PumpMessages();
  EXPECT_EQ(track_at_release, 25);
  EXPECT_EQ(
      Codes(),
      (std::vector<std::pair<int, int>>{
          {SB_THUMBTRACK, 100}, {SB_THUMBTRACK, 25}, {SB_THUMBPOSITION, 25}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 50);
}

TEST_F(ScrollBars, HorizontalBarUsesItsOwnMessage) {
  HWND h = MakeTop(WS_POPUP | WS_HSCROLL | WS_VISIBLE, {300, 0, 500, 100});
  SetScrollRange(h, SB_HORZ, 0, 10, TRUE);
  headless::PumpMessages();
  Recorder::Get().Clear();
  headless::Click({495, 90});
  headless::PumpMessages();
  std::vector<WPARAM> codes;
  for (auto& m : Recorder::Get().log)
    if (m.hwnd == h && m.msg == WM_HSCROLL) codes.push_back(m.wparam);
  EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINERIGHT, SB_ENDSCROLL}));
}

TEST_F(ScrollBars, HeldArrowRepeatsWhileTheMouseStaysOnIt) {
  headless::MouseMove({190, 195});
  headless::MouseDown({190, 195});
  headless::PumpMessages();
  headless::AdvanceTime(399);
  headless::PumpMessages();
  EXPECT_EQ(Codes().size(), 1u);
  headless::AdvanceTime(1);
  headless::PumpMessages();
  headless::AdvanceTime(50);
  headless::PumpMessages();
  EXPECT_EQ(Codes().size(), 3u);
  headless::MouseMove({190, 100}); // off the arrow: the repeat pauses
  headless::PumpMessages();
  headless::AdvanceTime(200);
  headless::PumpMessages();
  headless::MouseUp({190, 100});
  headless::PumpMessages();
  EXPECT_EQ(Codes(), (std::vector<std::pair<int, int>>{
                         {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  // A wait with a deadline is not cut short by a repeat that has stopped.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 300, QS_ALLINPUT),
            static_cast<DWORD>(WAIT_TIMEOUT));
}

} // namespace
