// The window as the form data makes it: controls in order and place, captions in the
// program's code page, the background that drags the window, the cue file names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace {

using MainWindow = MainWindowTest;

TEST_F(MainWindow, FormDataMakesTheControlsInOrderAndPlace) {
  WriteQuestionnaire(kMorningHabits + CrLf({"$nam", "Second test", "D2", "$otv", "$stop", "$end"}));
  Start();
  EXPECT_EQ(Form1->Caption(), "");
  EXPECT_EQ(Form1->ClientWidth(), 649);
  EXPECT_EQ(Form1->ClientHeight(), 526);
  EXPECT_EQ(Form1->BorderStyle(), bsDialog);
  EXPECT_TRUE(Form1->BorderIcons().Empty());
  LONG style = GetWindowLongA(Form1->Handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  // Centred on the desktop.
  RECT r{};
  GetWindowRect(Form1->Handle(), &r);
  EXPECT_NEAR((r.left + r.right) / 2, 1024 / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, 768 / 2, 1);
  EXPECT_EQ(Form1->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(Form1->Font()->Height(), -11);

  // Every component of the form, in the order of the form data.
  const std::vector<std::string> components = {
      "Image1",       "Label1",     "ListBox1",  "StaticText1", "Button1",   "Button2",
      "MediaPlayer1", "SoundOnBox", "AnsiView1", "StartMark1",  "Titlebar1", "DisableSecondCopy",
      "zetHotKey1",
  };
  std::vector<std::string> names;
  for (int i = 0; i < Form1->ComponentCount(); ++i)
    names.push_back(Form1->Components(i)->Name());
  EXPECT_EQ(names, components);

  // Left, Top, Width and Height as the form data gives them, for every control of a fixed size.
  struct Place {
    TControl* control;
    const char* name;
    int left, top, width, height;
  } places[] = {
      {Form1->Image1, "Image1", 0, 0, 649, 526},
      {Form1->ListBox1, "ListBox1", 296, 24, 345, 281},
      {Form1->StaticText1, "StaticText1", 8, 24, 281, 393},
      {Form1->Button1, "Button1", 112, 488, 75, 25},
      {Form1->Button2, "Button2", 208, 488, 75, 25},
      {Form1->MediaPlayer1, "MediaPlayer1", 432, 32, 29, 30},
      {Form1->SoundOnBox, "SoundOnBox", 496, 0, 17, 17},
      {Form1->AnsiView1, "AnsiView1", 520, 0, 137, 17},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    ASSERT_NE(p.control, nullptr);
    EXPECT_EQ(p.control->Name(), p.name);
    EXPECT_EQ(p.control->Left(), p.left);
    EXPECT_EQ(p.control->Top(), p.top);
    EXPECT_EQ(p.control->Width(), p.width);
    EXPECT_EQ(p.control->Height(), p.height);
  }
  // The heading sizes itself to its caption: only its corner is fixed.
  EXPECT_EQ(Form1->Label1->Left(), 8);
  EXPECT_EQ(Form1->Label1->Top(), 8);

  EXPECT_TRUE(Form1->Image1->Stretch());
  EXPECT_EQ(Form1->Image1->Picture()->Width(), 371);
  EXPECT_EQ(Form1->Image1->Picture()->Height(), 228);
  EXPECT_EQ(Form1->Label1->Caption(), "");
  EXPECT_EQ(Form1->Label1->Color(), clInfoBk);
  EXPECT_EQ(Form1->Label1->Font()->Height(), -13);
  EXPECT_TRUE(Form1->Label1->Font()->Style().Contains(fsBold));
  EXPECT_EQ(Form1->ListBox1->ItemHeight(), 13);
  EXPECT_FALSE(Form1->ListBox1->Sorted());
  EXPECT_EQ(Form1->ListBox1->Items()->Count(), 2);
  EXPECT_EQ(Form1->ListBox1->Items()->Get(0), "Morning habits");
  EXPECT_EQ(Form1->ListBox1->Items()->Get(1), "Second test");
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), -1);
  EXPECT_FALSE(Form1->StaticText1->Visible());
  EXPECT_FALSE(Form1->StaticText1->AutoSize());
  EXPECT_EQ(Form1->StaticText1->Color(), clInfoBk);
  EXPECT_EQ(Form1->Button1->Caption(), "&Start");
  EXPECT_EQ(Form1->Button2->Caption(), "&\xC2\xFB\xF5\xEE\xE4"); // "&Выход" in cp1251
  EXPECT_FALSE(Form1->MediaPlayer1->Visible());
  EXPECT_EQ(Form1->SoundOnBox->Caption(), "");
  // The label of the sound switch is a text viewer with one line.
  TAnsiView* label = Form1->AnsiView1;
  EXPECT_EQ(label->Lines()->Count(), 1);
  EXPECT_EQ(label->Lines()->Get(0), "\xC8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xFC "
                                    "\xE7\xE2\xF3\xEA\xE8"); // "Использовать звуки"
  EXPECT_EQ(label->Font()->Name(), "Courier New");
  EXPECT_EQ(label->Font()->Height(), -12);
  EXPECT_EQ(label->TextColor(), clBlack);
  EXPECT_EQ(label->Color(), clWhite);
  EXPECT_EQ(label->SelectColor(), clTeal);
  EXPECT_TRUE(label->HideScrollBars());
  EXPECT_EQ(label->BackgroundStyle(), bsTiled);
  EXPECT_EQ(label->BackgroundBitmap()->Width(), 32);
  EXPECT_EQ(label->BackgroundBitmap()->Height(), 32);
  EXPECT_EQ(Form1->TotalScore, 0);
  EXPECT_EQ(Form1->OptionKind, okNone);
  EXPECT_EQ(Form1->OptionCount, 0);
  EXPECT_TRUE(Form1->QuestionnaireFile.IsOpen());
  EXPECT_EQ(Application->Title(), "Test");
}

TEST_F(MainWindow, TheBackgroundAndTheHeadingDragTheWindowButTheListDoesNot) {
  WriteQuestionnaire(kMorningHabits);
  Start();
  SelectTest(0); // the heading now has text to press on
  auto windowOrigin = [] {
    RECT r{};
    GetWindowRect(Form1->Handle(), &r);
    return POINT{r.left, r.top};
  };
  auto drag = [](POINT from, int dx, int dy) {
    headless::MouseMove(from);
    headless::MouseDown(from);
    headless::MouseMove({from.x + dx / 2, from.y + dy / 2});
    headless::MouseMove({from.x + dx, from.y + dy});
    headless::MouseUp({from.x + dx, from.y + dy});
    headless::PumpMessages();
  };

  POINT start = windowOrigin();
  drag(ScreenPoint(Form1, 150, 450), 30, 20); // the picture
  POINT moved = windowOrigin();
  EXPECT_EQ(moved.x, start.x + 30);
  EXPECT_EQ(moved.y, start.y + 20);

  drag(ScreenPoint(Form1->Label1, 2, 2), -10, 5); // the heading
  POINT again = windowOrigin();
  EXPECT_EQ(again.x, moved.x - 10);
  EXPECT_EQ(again.y, moved.y + 5);

  Form1->ListBox1->SetItemIndex(-1);
  drag(ScreenPoint(Form1->ListBox1, 20, 6), 40, 40); // the list takes the press itself
  EXPECT_EQ(windowOrigin().x, again.x);
  EXPECT_EQ(windowOrigin().y, again.y);
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 0);

  EXPECT_EQ(SendMessageA(Form1->Handle(), WM_NCHITTEST, 0,
                         MAKELPARAM(ScreenPoint(Form1, 5, 300).x, ScreenPoint(Form1, 5, 300).y)),
            HTCAPTION);
}

TEST_F(MainWindow, CueNamesAreThePlainConcatenationOfFolderAndName) {
  struct Case {
    std::string valueLine;
    std::string cue;
  } cases[] = {
      {"\"MediaPath\"=\"C:\\\\Media\"", "C:\\Media\\RECYCLE.WAV"},
      {"\"MediaPath\"=\"C:\\\\Media\\\\\"", "C:\\Media\\\\RECYCLE.WAV"}, // doubled backslash
      {"", "\\RECYCLE.WAV"},                                             // no media folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cue);
    Application->DestroyComponents();
    headless::Install();
    SetMediaPathLine(c.valueLine);
    WriteQuestionnaire(kMorningHabits);
    Start(/*sound=*/true);
    SelectTest(0);
    PressAdvance();
    EXPECT_EQ(Form1->MediaPlayer1->FileName(), c.cue);
    // No such file here: the open fails and is reported.
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
  }
  // The folder with the shipped sounds, written with a trailing separator, still opens.
  Application->DestroyComponents();
  headless::Install();
  SetMediaPathLine("\"MediaPath\"=\"" + media_ + "/\"");
  WriteQuestionnaire(kMorningHabits);
  Start(/*sound=*/true);
  SelectTest(0);
  PressAdvance();
  EXPECT_EQ(CuesOpened(), std::vector<std::string>{media_ + "/\\RECYCLE.WAV"});
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// Looks like the program: paper behind, grey 3-D controls, the tooltip-coloured panel.
TEST_F(MainWindow, PixelsOfTheMainWindow) {
  WriteQuestionnaire(kMorningHabits + CrLf({"$nam", "Second test", "D2", "$otv", "$stop", "$end"}));
  Start();
  SelectTest(0);
  headless::Image shot = headless::WindowPixels(Form1->Handle());
  headless::SavePng(shot, std::string(ANKETA_BINARY_DIR) + "/main-window-headless.png");
  RECT window{};
  GetWindowRect(Form1->Handle(), &window);
  auto at = [&](TControl* c, int x, int y) {
    POINT p = ScreenPoint(c, x, y);
    return shot.At(p.x - window.left, p.y - window.top);
  };
  auto light = [](uint32_t px) {
    return ((px >> 16) & 0xFF) > 0xC0 && ((px >> 8) & 0xFF) > 0xC0 && (px & 0xFF) > 0xA0;
  };
  EXPECT_TRUE(light(at(Form1, 150, 460)));                // the paper
  EXPECT_EQ(at(Form1->Button1, 3, 12), 0xC0C0C0u);        // button face
  EXPECT_EQ(at(Form1->StaticText1, 270, 380), 0xFFFFE1u); // tooltip colour
  EXPECT_EQ(at(Form1->ListBox1, 300, 270), 0xFFFFFFu);    // the list's window colour
  EXPECT_EQ(at(Form1->Label1, 0, Form1->Label1->Height() - 1), 0xFFFFE1u); // heading ground

  // A question: a column of boxes, each with its text on the tooltip colour beside it.
  PressAdvance();
  Pump();
  shot = headless::WindowPixels(Form1->Handle());
  headless::SavePng(shot, std::string(ANKETA_BINARY_DIR) + "/main-window-question-headless.png");
  EXPECT_EQ(at(Form1->Options[1].Text, 310, 55), 0xFFFFE1u);
  EXPECT_EQ(at(Form1->Options[1].Box, 8, 8), 0xFFFFFFu); // inside the radio button
}

// The sound switch's label shows its caption in black over the light-grey texture tiled from
// its corner, and a click on it is the label's own: the switch stays as it was.
TEST_F(MainWindow, TheSoundLabelShowsItsCaptionOverTheTilesAndAClickLeavesTheSwitchAlone) {
  WriteQuestionnaire(kMorningHabits);
  Start();
  TAnsiView* label = Form1->AnsiView1;
  EXPECT_EQ(label->ClientWidth(), 137) << "no scroll bars";
  EXPECT_EQ(label->ClientHeight(), 17);
  headless::Image shot = headless::WindowPixels(Form1->Handle());
  RECT window{};
  GetWindowRect(Form1->Handle(), &window);
  POINT origin = ScreenPoint(label, 0, 0);
  TBitmap* tile = label->BackgroundBitmap();
  // The bottom row lies below the one row of text: only the texture shows there, in five
  // tiles; the form's edge cuts the label at 129.
  int visible = Form1->ClientWidth() - label->Left();
  int wrong = 0;
  for (int x = 0; x < visible; ++x)
    wrong += shot.At(origin.x - window.left + x, origin.y - window.top + 16) !=
             (tile->ScanLine(16)[x % 32] & 0xFFFFFF);
  EXPECT_EQ(wrong, 0);

  // Its one row shows the caption in black, drawn clear over the texture: every pixel is the
  // tile's or darker, and some glyph pixels are wholly black.
  int black = 0, lighter = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < visible; ++x) {
      uint32_t pixel = shot.At(origin.x - window.left + x, origin.y - window.top + y);
      uint32_t tilePixel = tile->ScanLine(y)[x % 32] & 0xFFFFFF;
      black += pixel == 0;
      for (int shift : {0, 8, 16})
        lighter += (pixel >> shift & 0xFF) > (tilePixel >> shift & 0xFF);
    }
  EXPECT_GT(black, 20);
  EXPECT_EQ(lighter, 0);

  ClickCentre(label);
  EXPECT_FALSE(Form1->SoundOnBox->Checked());
  EXPECT_FALSE(Form1->SoundEnabled);
}

} // namespace
