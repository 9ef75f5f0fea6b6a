// InputQuery on a real X server: typed text comes back with OK and Enter, Cancel and Escape
// leave the value as it was, and text goes both ways through the clipboard with another client.
#include <gtest/gtest.h> // first: Xlib's macros must not meet GoogleTest's names

#include <X11/keysym.h>

#include <memory>

#include "e2e/x_clipboard.h"
#include "e2e/x_user.h"
#include "support/program_run.h"
#include "support/x_server.h"

namespace {

class InputQueryOnX : public ::testing::Test {
protected:
  void SetUp() override {
    if (!server_.Start(800, 600) || !user_.Connect(server_.display()))
      GTEST_SKIP() << "no Xvfb with XTest";
  }
  void TearDown() override { user_.Disconnect(); }

  // Starts the query with its value and waits for its form.
  e2e::TopWindow Open(const std::string& value) {
    probe_ = std::make_unique<testsupport::ProgramRun>(INPUT_QUERY_PROBE);
    EXPECT_TRUE(probe_->Start({value}, server_.display()));
    std::optional<e2e::TopWindow> w;
    EXPECT_TRUE(e2e::WaitFor([&] { return (w = user_.FindByTitle("Query")).has_value(); }));
    return w.value_or(e2e::TopWindow{});
  }
  // What the program printed once it ended.
  std::string Answer() {
    EXPECT_TRUE(probe_->WaitExit(5000).has_value());
    return probe_->Output();
  }
  void Type(const std::string& latin) {
    for (char c : latin)
      user_.Tap(static_cast<unsigned long>(c));
  }
  // The buttons sit on the bottom line, "OK" left of the middle and "Cancel" right of it.
  void ClickButton(const e2e::TopWindow& w, bool ok) {
    int x = w.place.x + w.place.width * (ok ? 63 : 117) / 180;
    user_.Click(x, w.place.y + w.place.height - 26);
  }

  testsupport::XServer server_;
  e2e::XUser user_;
  std::unique_ptr<testsupport::ProgramRun> probe_;
};

TEST_F(InputQueryOnX, EnterAndOkReturnTheTypedText) {
  for (bool by_click : {false, true}) {
    e2e::TopWindow w = Open("old");
    Type("abc"); // replaces the selected value
    if (by_click)
      ClickButton(w, true);
    else
      user_.Tap(XK_Return);
    EXPECT_EQ(Answer(), "OK abc\n") << (by_click ? "the OK button" : "Enter");
  }
}

TEST_F(InputQueryOnX, EscapeAndCancelLeaveTheValue) {
  for (bool by_click : {false, true}) {
    e2e::TopWindow w = Open("old");
    Type("abc");
    if (by_click)
      ClickButton(w, false);
    else
      user_.Tap(XK_Escape);
    EXPECT_EQ(Answer(), "CANCEL old\n") << (by_click ? "the Cancel button" : "Escape");
  }
}

// Pasted from another client, and copied back to it: Windows-1251 inside, UTF-8 outside.
TEST_F(InputQueryOnX, TextGoesBothWaysThroughTheClipboard) {
  Open("");
  {
    e2e::ClipboardOffer offer(server_.display(), "Привет «x»");
    ASSERT_TRUE(offer.owned());
    user_.TapWith(XK_Control_L, XK_v);
    // The field's own copy takes the clipboard from the offer.
    user_.TapWith(XK_Control_L, XK_a);
    user_.TapWith(XK_Control_L, XK_c);
    EXPECT_TRUE(e2e::WaitFor([&] { return !offer.owned(); }, 3000));
  }
  EXPECT_EQ(e2e::PasteUtf8(server_.display()), "Привет «x»");
  user_.Tap(XK_Return);
  EXPECT_EQ(Answer(), "OK \xCF\xF0\xE8\xE2\xE5\xF2 \xABx\xBB\n");
}

} // namespace
