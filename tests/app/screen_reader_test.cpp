// What a screen reader is told of the main window: a frame named by the title, the heading and
// the panel as labels, the answer boxes named by their option texts and described by the
// panel, the sound switch labelled by its viewer, the advance button's name without the marker.
#include <gtest/gtest.h>

#include <algorithm>

#include "main_window_fixture.h"
#include "win32/user/accessibility.h"

namespace {

using win32::AccNode;
using win32::AccRole;

using ScreenReader = MainWindowTest;

AccNode NodeOf(TWinControl* control) {
  return AccNode{control->Handle(), 0};
}

std::vector<std::string> LabelTexts(HWND form) {
  std::vector<std::string> out;
  for (const AccNode& n : win32::AccChildrenOf({form, 0}))
    if (win32::AccRoleOf(n) == AccRole::kLabel) out.push_back(win32::AccTextOf(n));
  return out;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ScreenReader, TheMainWindowReadsAsTheProgramMeansIt) {
  WriteQuestionnaire(kMorningHabits);
  Start();
  HWND form = Form1->Handle();
  EXPECT_EQ(win32::AccRoleOf({form, 0}), AccRole::kFrame);
  EXPECT_EQ(win32::AccNameOf({form, 0}), "Test");
  EXPECT_EQ(win32::AccNameOf(NodeOf(Form1->Button1)), "Start");
  EXPECT_EQ(win32::AccRoleOf(NodeOf(Form1->SoundOnBox)), AccRole::kCheckBox);
  EXPECT_EQ(win32::AccNameOf(NodeOf(Form1->SoundOnBox)), "Использовать звуки");
  EXPECT_EQ(win32::AccLabelledBy(NodeOf(Form1->SoundOnBox)), Form1->AnsiView1->Handle());
  EXPECT_EQ(win32::AccRoleOf(NodeOf(Form1->AnsiView1)), AccRole::kText);
  EXPECT_EQ(win32::AccTextOf(NodeOf(Form1->AnsiView1)), "Использовать звуки");
  auto items = win32::AccChildrenOf(NodeOf(Form1->ListBox1));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(win32::AccNameOf(items[0]), "Morning habits");

  SelectTest(0);
  EXPECT_TRUE(Contains(LabelTexts(form), "Morning habits")) << "the heading, which has no window";
  EXPECT_EQ(win32::AccRoleOf(NodeOf(Form1->StaticText1)), AccRole::kLabel);
  EXPECT_EQ(win32::AccTextOf(NodeOf(Form1->StaticText1)),
            "Two questions about how you start the day.");

  PressAdvance();
  EXPECT_EQ(win32::AccNameOf(NodeOf(Form1->Button1)), "Далее >>");
  const AccNode box = NodeOf(Form1->Options[0].Box);
  EXPECT_EQ(win32::AccRoleOf(box), AccRole::kRadioButton);
  EXPECT_EQ(win32::AccNameOf(box), "At the first alarm");
  EXPECT_EQ(win32::AccDescriptionOf(box), "How do you wake up?");
  EXPECT_FALSE(win32::AccStatesOf(box) & win32::kAccChecked);
  EXPECT_TRUE(win32::AccDoAction(box, 0));
  Pump();
  EXPECT_TRUE(win32::AccStatesOf(box) & win32::kAccChecked);
}

} // namespace
