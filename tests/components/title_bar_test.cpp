/*
 * Tests how a TTitlebar owned by a form changes that form's window when its Visible property is
 * set. Hiding takes the caption off the window style, and showing puts it back. The fixture builds
 * forms of a fixed size and reads the style and the window and client rectangles straight from the
 * window handle, so each check sees the real window and not the form's own properties. The cases
 * cover each border style, repeated calls, a window remade after hiding, when the handle is
 * created, a missing or wrong owner, and design mode.
 */
#include "components/TitleBar.h"

#include "components_fixture.h"

namespace {

class TitleBarTest : public ComponentsTest {
protected:
  // Application owns the form; only the looping tests free theirs.
  TForm* MakeForm(TFormBorderStyle border) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(border);
    form->SetBounds(100, 50, 400, 300);
    return form;
  }
  static LONG Style(TForm* form) { return GetWindowLongA(form->Handle(), GWL_STYLE); }
  static SIZE WindowSize(TForm* form) {
    RECT r{};
    GetWindowRect(form->Handle(), &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  static SIZE ClientSize(TForm* form) {
    RECT r{};
    GetClientRect(form->Handle(), &r);
    // GetClientRect always reports a top-left of 0,0, so right and bottom are the width and
    // height.
    return SIZE{r.right, r.bottom};
  }
  // WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so a window left with only one of those
  // bits counts as having no caption.
  static bool HasCaption(TForm* form) { return (Style(form) & WS_CAPTION) == WS_CAPTION; }
  static int CaptionHeight() { return GetSystemMetrics(SM_CYCAPTION); }
};

// The dialog loses only its caption band: it keeps WS_DLGFRAME and DS_MODALFRAME, its client stays
// 649 by 526, and the window is exactly one caption height shorter, in both the real window and
// the form's Height.
TEST_F(TitleBarTest, TheMainWindowEndsWithADialogFrameAroundItsWholeClientArea) {
  TForm* form = MakeForm(bsDialog);
  form->SetClientWidth(649);
  form->SetClientHeight(526);
  auto* bar = new TTitlebar(form);
  SIZE before = WindowSize(form);

  bar->SetVisible(false);

  LONG style = Style(form);
  EXPECT_EQ(style & WS_CAPTION, WS_DLGFRAME);
  EXPECT_TRUE(style & DS_MODALFRAME);
  EXPECT_EQ(ClientSize(form).cx, 649);
  EXPECT_EQ(ClientSize(form).cy, 526);
  EXPECT_EQ(WindowSize(form).cy, before.cy - CaptionHeight());
  EXPECT_EQ(form->Height(), WindowSize(form).cy);
  // The client area starts right under the dialog frame: no title bar above it.
  POINT origin{0, 0};
  ClientToScreen(form->Handle(), &origin);
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  // With no caption the frame is equally thick at the top and the left. A 3-pixel frame gives 3 on
  // both axes, while a caption would add its height to the vertical gap only.
  EXPECT_EQ(origin.y - window.top, origin.x - window.left);
  EXPECT_FALSE(bar->Visible());
}

// Only the single, sizeable and dialog styles are hidden. The none and tool-window styles keep
// their style and height unchanged.
TEST_F(TitleBarTest, HidingDependsOnTheBorderStyle) {
  struct Case {
    TFormBorderStyle border;
    bool hides;
    LONG frameBits; // of WS_CAPTION after hiding
    // Pixels the client gains in both width and height. For bsSingle the fixed frame becomes a
    // 1-pixel border on each side, so with SM_CXDLGFRAME at 3 each axis gains 2 * (3 - 1) = 4.
    int clientGrowth;
  } cases[] = {
      // A single form keeps a thin border where its fixed frame was.
      {bsSingle, true, WS_BORDER, 2 * (GetSystemMetrics(SM_CXDLGFRAME) - 1)},
      {bsSizeable, true, WS_BORDER, 0},
      {bsDialog, true, WS_DLGFRAME, 0},
      {bsNone, false, 0, 0},
      {bsToolWindow, false, 0, 0},
      {bsSizeToolWin, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border);
    TForm* form = MakeForm(c.border);
    auto* bar = new TTitlebar(form);
    LONG styleBefore = Style(form);
    SIZE windowBefore = WindowSize(form), clientBefore = ClientSize(form);

    bar->SetVisible(false);

    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(ClientSize(form).cx, clientBefore.cx + c.clientGrowth);
    EXPECT_EQ(ClientSize(form).cy, clientBefore.cy + c.clientGrowth);
    if (c.hides) {
      EXPECT_EQ(Style(form) & WS_CAPTION, c.frameBits);
      // The window height drops by exactly one caption, even where the client also grows.
      EXPECT_EQ(WindowSize(form).cy, windowBefore.cy - CaptionHeight());
    } else {
      EXPECT_EQ(Style(form), styleBefore);
      EXPECT_EQ(WindowSize(form).cy, windowBefore.cy);
    }
    form->Free();
  }
}

// A second hide finds the window already hidden and leaves the style and height as the first hide
// set them.
TEST_F(TitleBarTest, HidingTwiceChangesNothingTheSecondTime) {
  TForm* form = MakeForm(bsDialog);
  auto* bar = new TTitlebar(form);
  bar->SetVisible(false);
  LONG style = Style(form);
  SIZE size = WindowSize(form);
  bar->SetVisible(false);
  EXPECT_EQ(Style(form), style);
  EXPECT_EQ(WindowSize(form).cy, size.cy);
}

// Hiding and then showing brings the window and client heights back to where they started. An
// extra of 0 makes the style-bit check pass trivially for the single and sizeable styles.
TEST_F(TitleBarTest, ShowingAfterHidingBringsTheCaptionBack) {
  struct Case {
    TFormBorderStyle border;
    LONG extra;
  } cases[] = {{bsSingle, 0}, {bsSizeable, 0}, {bsDialog, DS_MODALFRAME}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border);
    TForm* form = MakeForm(c.border);
    auto* bar = new TTitlebar(form);
    SIZE windowBefore = WindowSize(form), clientBefore = ClientSize(form);
    bar->SetVisible(false);
    bar->SetVisible(true);
    EXPECT_TRUE(bar->Visible());
    EXPECT_TRUE(HasCaption(form));
    EXPECT_EQ(Style(form) & c.extra, c.extra);
    EXPECT_EQ(WindowSize(form).cy, windowBefore.cy);
    EXPECT_EQ(ClientSize(form).cy, clientBefore.cy);
    form->Free();
  }
}

TEST_F(TitleBarTest, ShowingWhileShownChangesNothingEvenWithoutACaption) {
  TForm* form = MakeForm(bsSingle);
  auto* bar = new TTitlebar(form);
  // Removes the caption behind the component's back. A show on a bar that is still visible must
  // then leave the window bare and at the same height.
  LONG bare = Style(form) & ~WS_CAPTION;
  SetWindowLongA(form->Handle(), GWL_STYLE, bare);
  SIZE size = WindowSize(form);
  bar->SetVisible(true);
  EXPECT_EQ(Style(form), bare);
  EXPECT_EQ(WindowSize(form).cy, size.cy);
}

// After the remade window gets its caption back at the hidden height, hiding again removes the
// caption without shrinking the window. The client therefore gets the caption's height back, and
// the form's Height agrees.
TEST_F(TitleBarTest, HidingAgainAfterTheWindowWasRemadeKeepsTheHeight) {
  TForm* form = MakeForm(bsSingle);
  auto* bar = new TTitlebar(form);
  bar->SetVisible(false);
  SIZE hidden = WindowSize(form);
  // A new border style remakes the window, caption and all; the switch does not notice.
  form->SetBorderStyle(bsDialog);
  ASSERT_TRUE(HasCaption(form));
  ASSERT_EQ(WindowSize(form).cy, hidden.cy);
  bar->SetVisible(false);
  EXPECT_FALSE(HasCaption(form));
  EXPECT_EQ(WindowSize(form).cy, hidden.cy);
  EXPECT_EQ(form->Height(), hidden.cy);
}

// The form has no handle until the hide, and the hide creates it so the caption is removed from a
// real window.
TEST_F(TitleBarTest, HidingMakesTheFormsWindowAtOnce) {
  auto* form = new TForm(Application);
  form->SetBorderStyle(bsDialog);
  auto* bar = new TTitlebar(form);
  ASSERT_FALSE(form->HandleAllocated());
  bar->SetVisible(false);
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_FALSE(HasCaption(form));
}

// With no owner the value is only stored, starting as true.
TEST_F(TitleBarTest, WithoutAFormToWorkOn) {
  TTitlebar orphan(nullptr);
  EXPECT_TRUE(orphan.Visible());
  orphan.SetVisible(false);
  EXPECT_FALSE(orphan.Visible());
  orphan.SetVisible(true);
  EXPECT_TRUE(orphan.Visible());

  // An owner that is not a form is an error, and the value stays as it was.
  TComponent notAForm(nullptr);
  // An owner that is not a form makes the setter throw EInvalidCast before it stores anything, so
  // Visible still reads true.
  auto* misplaced = new TTitlebar(&notAForm);
  EXPECT_THROW(misplaced->SetVisible(false), EInvalidCast);
  EXPECT_TRUE(misplaced->Visible());
}

// While designing, both calls only record the value, and neither creates the form's handle.
TEST_F(TitleBarTest, DesignModeOnlyStoresTheValue) {
  auto* form = new TForm(Application);
  form->SetDesigning(true);
  auto* bar = new TTitlebar(form);
  bar->SetVisible(false);
  EXPECT_FALSE(bar->Visible());
  EXPECT_FALSE(form->HandleAllocated());
  bar->SetVisible(true);
  EXPECT_TRUE(bar->Visible());
  EXPECT_FALSE(form->HandleAllocated());
}

} // namespace
