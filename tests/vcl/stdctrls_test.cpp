/*
 * Tests the standard controls against their windows. The form text kProbeDfm is registered as the
 * resource ProbeForm.dfm, and NewForm builds TProbeForm from it, binding child objects to the
 * published fields by name and their events to the published handlers. Each test starts with the
 * form shown and its messages pumped. It then drives controls by code or by simulated clicks and
 * keys, and checks both the VCL state and what the window itself reports. The media player and
 * clipboard tests share the fixture and use the form only as an owner, if at all.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "vcl/clipbrd.h"
#include "vcl/mplayer.h"
#include "vcl/properties.h"
#include "vcl/resources.h"
#include "vcl/stdctrls.h"
#include "vcl_fixture.h"
#include "win32/kernel/audio_sink.h"

namespace {

class TProbeForm : public TForm {
public:
  using inherited = TForm;
  explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) {}
  // These field and handler names must match the object names and On... values in kProbeDfm, or
  // reading the form fails.
  static void DefineProperties(vcl::TPublished<TProbeForm>& p) {
    p.Field("Panel", &TProbeForm::Panel);
    p.Field("List", &TProbeForm::List);
    p.Field("Start", &TProbeForm::Start);
    p.Field("Sound", &TProbeForm::Sound);
    p.Handler("StartClick", &TProbeForm::StartClick);
    p.Handler("SoundClick", &TProbeForm::SoundClick);
    p.Handler("ListKeyUp", &TProbeForm::ListKeyUp);
    p.Handler("ListMouseUp", &TProbeForm::ListMouseUp);
  }
  void StartClick(TObject*) { ++StartClicks; }
  // Stores the checked state as OnClick sees it, which shows whether the handler runs before or
  // after the change.
  void SoundClick(TObject*) { SoundStates.push_back(Sound->Checked()); }
  void ListKeyUp(TObject*, WORD& Key, TShiftState) { KeysUp.push_back(Key); }
  void ListMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    // Stores the selection as it is when the mouse button is released.
    Selected.push_back(List->ItemIndex());
  }

  TStaticText* Panel = nullptr;
  TListBox* List = nullptr;
  TButton* Start = nullptr;
  TCheckBox* Sound = nullptr;
  int StartClicks = 0;
  std::vector<bool> SoundStates;
  std::vector<WORD> KeysUp;
  std::vector<int> Selected;
};

// Panel starts hidden with AutoSize off, so it keeps the 120 by 60 it is given. The list starts
// with two items, and TabOrder puts Start first.
const char kProbeDfm[] = R"(object ProbeForm: TProbeForm
  Left = 10
  Top = 10
  BorderStyle = bsDialog
  BorderIcons = []
  ClientHeight = 300
  ClientWidth = 400
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Panel: TStaticText
    Left = 8
    Top = 24
    Width = 120
    Height = 60
    AutoSize = False
    Caption = 'Some words that wrap'
    Color = clInfoBk
    ParentColor = False
    TabOrder = 2
    Visible = False
  end
  object List: TListBox
    Left = 200
    Top = 24
    Width = 150
    Height = 100
    ItemHeight = 13
    Items.Strings = (
      'one'
      'two')
    TabOrder = 3
    OnKeyUp = ListKeyUp
    OnMouseUp = ListMouseUp
  end
  object Start: TButton
    Left = 112
    Top = 250
    Width = 75
    Height = 25
    Caption = '&Start'
    TabOrder = 0
    OnClick = StartClick
  end
  object Sound: TCheckBox
    Left = 300
    Top = 0
    Width = 17
    Height = 17
    TabOrder = 1
    OnClick = SoundClick
  end
end
)";

class StdControls : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    // The registered length leaves out the terminating zero.
    vcl::RegisterResource("ProbeForm.dfm", kProbeDfm, sizeof kProbeDfm - 1);
    // Creates the form with Application as owner and fills it from the registered form text.
    form = vcl::NewForm<TProbeForm>(Application);
    form->Show();
    Pump();
  }
  TProbeForm* form = nullptr;
};

TEST_F(StdControls, FormDataReachesTheWindows) {
  RECT client{};
  // ClientWidth and ClientHeight set the client area, not the outer window size.
  GetClientRect(form->Handle(), &client);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 300);
  HWND start = form->Start->Handle();
  // The rectangle is taken relative to the parent, so it compares directly with Left, Top, Width
  // and Height from the text.
  RECT r = PlaceInParent(start);
  EXPECT_EQ(r.left, 112);
  EXPECT_EQ(r.top, 250);
  EXPECT_EQ(r.right - r.left, 75);
  EXPECT_EQ(r.bottom - r.top, 25);
  EXPECT_EQ(WindowText(start), "&Start");
  EXPECT_EQ(SendMessageA(form->List->Handle(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_FALSE(IsWindowVisible(form->Panel->Handle()));

  form->Panel->Show();
  Pump();
  EXPECT_TRUE(IsWindowVisible(form->Panel->Handle()));
  // The panel keeps its fixed size and shows the control's own colour.
  EXPECT_EQ(form->Panel->Width(), 120);
  // Pixel (117, 57) lies just inside the corner of the 120 by 60 panel, so the clInfoBk fill
  // reaches the whole fixed area.
  EXPECT_EQ(ClientPixel(form->Panel->Handle(), 117, 57), SysPixel(COLOR_INFOBK));
  // The caption bytes reach the window unchanged and read back the same from the window and from
  // Caption.
  form->Start->SetCaption("\xC4\xE0\xEB\xE5\xE5 >>");
  EXPECT_EQ(WindowText(start), "\xC4\xE0\xEB\xE5\xE5 >>");
  EXPECT_EQ(form->Start->Caption(), "\xC4\xE0\xEB\xE5\xE5 >>");
}

TEST_F(StdControls, ButtonClicksReachOnClick) {
  headless::Click(ScreenPoint(form->Start, 10, 10));
  Pump();
  EXPECT_EQ(form->StartClicks, 1);
}

TEST_F(StdControls, CheckBoxClicksOnlyOnAChange) {
  // Setting the current state again fires no OnClick; only the change to true fires it, and only
  // once.
  form->Sound->SetChecked(false); // already unticked
  EXPECT_TRUE(form->SoundStates.empty());
  form->Sound->SetChecked(true);
  form->Sound->SetChecked(true);
  EXPECT_EQ(form->SoundStates, std::vector<bool>{true});
  EXPECT_EQ(SendMessageA(form->Sound->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  // A click on the box toggles it off and fires OnClick, which sees the new state false.
  headless::Click(ScreenPoint(form->Sound, 8, 8));
  Pump();
  EXPECT_EQ(form->SoundStates, (std::vector<bool>{true, false}));
  EXPECT_EQ(SendMessageA(form->Sound->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(StdControls, RadioButtonsOfOneParentFormAGroup) {
  std::vector<std::string> clicks;
  const char* kNames[] = {"R0", "R1", "R2"};
  TRadioButton* radios[3];
  for (int i = 0; i < 3; ++i) {
    radios[i] = new TRadioButton(form);
    radios[i]->SetBounds(10, 100 + 20 * i, 17, 17);
    radios[i]->SetParent(form);
    radios[i]->SetName(kNames[i]);
    radios[i]->OnClick = [&clicks](TObject* s) {
      clicks.push_back(static_cast<TComponent*>(s)->Name());
    };
  }
  // A radio button under another parent is in another group.
  auto* other = new TCustomControl(form);
  other->SetBounds(150, 100, 50, 50);
  other->SetParent(form);
  auto* apart = new TRadioButton(form);
  apart->SetParent(other);
  apart->SetChecked(true);
  // Clears anything recorded during setup, so only the changes below are counted.
  clicks.clear();
  Pump();

  // Setting Checked from code also fires OnClick, which is why R1 appears in clicks. Clicking R2
  // then unchecks R1 in both the control and its window.
  radios[1]->SetChecked(true);
  headless::Click(ScreenPoint(radios[2], 8, 8));
  Pump();
  EXPECT_FALSE(radios[1]->Checked());
  EXPECT_TRUE(radios[2]->Checked());
  EXPECT_EQ(SendMessageA(radios[1]->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  headless::Click(ScreenPoint(radios[2], 8, 8)); // already ticked: nothing happens
  Pump();
  EXPECT_EQ(clicks, (std::vector<std::string>{"R1", "R2"}));
  EXPECT_TRUE(apart->Checked());
}

TEST_F(StdControls, ListBoxKeepsItsItemsAndSelection) {
  TListBox* list = form->List;
  list->Items()->Add("three");
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(list->ItemIndex(), -1);
  // With an item height of 13, y = 18 lands in the second row, index 1.
  headless::Click(ScreenPoint(list, 20, 13 + 5)); // the second item
  Pump();
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(form->Selected, std::vector<int>{1});
  // The click left the list focused, so the key goes to it: the selection moves to the added third
  // item, and OnKeyUp receives VK_DOWN.
  headless::PressKey(VK_DOWN);
  Pump();
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(form->KeysUp, std::vector<WORD>{VK_DOWN});
  // Deleting the first item moves the remaining items up by one.
  list->Items()->Delete(0);
  EXPECT_EQ(list->Items()->Strings(0), "two");
  list->SetItemIndex(0);
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETCURSEL, 0, 0), 0);
  // Clearing the items resets the selection to -1.
  list->Items()->Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETCOUNT, 0, 0), 0);
}

TEST_F(StdControls, StaticTextSizesItselfUnlessFixed) {
  auto* text = new TStaticText(form);
  text->SetParent(form);
  text->SetCaption("A fairly long caption");
  // With AutoSize on, the caption decides the size. Once AutoSize is off, later captions leave the
  // given bounds as they are.
  EXPECT_GT(text->Width(), 60);
  int oneLine = text->Height();
  text->SetAutoSize(false);
  text->SetBounds(0, 0, 50, 60);
  text->SetCaption("Another long text that must wrap");
  EXPECT_EQ(text->Width(), 50);
  EXPECT_EQ(text->Height(), 60);
  EXPECT_GT(oneLine, 8);
}

TEST_F(StdControls, MediaPlayerReportsTheSystemsTextWhenOpenFails) {
  auto* player = new TMediaPlayer(form);
  // The file does not exist, so Open raises EMCIDeviceError with the same text the system gives
  // for the Error() code.
  player->SetFileName("\\no\\such\\RECYCLE.WAV");
  try {
    player->Open();
    FAIL() << "opened";
  } catch (const EMCIDeviceError& e) {
    char text[256] = {};
    ASSERT_TRUE(mciGetErrorStringA(player->Error(), text, sizeof text));
    EXPECT_EQ(e.Message, text);
    EXPECT_FALSE(e.Message.empty());
  }
  // An unknown code gets a fixed text.
  EXPECT_EQ(vcl::MCIErrorText(0xFFFF), "Unknown error code");
}

TEST_F(StdControls, MediaPlayerOpensAndPlaysWithoutWaiting) {
  // The recording sink takes the place of the audio output, so the test can count the open, play
  // and close events.
  auto sink = std::make_shared<win32::RecordingAudioSink>();
  win32::SetAudioSink(sink);
  std::string path = ::testing::TempDir() + "cue.wav";
  {
    // 0.01 s of 8-bit mono silence.
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    // The RIFF size counts the 36 header bytes that follow it plus the 80 data bytes.
    u32(36 + 80);
    f << "WAVEfmt ";
    u32(16);
    // PCM format 1, one channel, 8000 samples per second, 8000 bytes per second, block align 1 and
    // 8 bits per sample, so 80 samples last 0.01 s.
    u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
    f << "data";
    u32(80);
    f << std::string(80, '\x80');
  }
  auto* player = new TMediaPlayer(form);
  player->SetFileName(path);
  player->Open();
  MCIDEVICEID first = player->DeviceID();
  // A nonzero DeviceID shows the open succeeded.
  EXPECT_NE(first, 0u);
  player->Play();
  EXPECT_EQ(player->Error(), 0u);
  player->Open(); // closes the file it had open first
  player->Play();
  player->Close();
  // Two opens and two plays are expected, and two closes: one from opening again and one from
  // Close.
  int opens = 0, plays = 0, closes = 0;
  for (const auto& e : sink->Events()) {
    opens += e.kind == win32::AudioEvent::Kind::kOpen;
    plays += e.kind == win32::AudioEvent::Kind::kPlay;
    closes += e.kind == win32::AudioEvent::Kind::kClose;
  }
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(closes, 2);
  win32::SetAudioSink(nullptr);
  std::remove(path.c_str());
}

TEST_F(StdControls, ClipboardCarriesText) {
  // Bytes set as CF_TEXT come back unchanged.
  Clipboard()->SetTextBuf("\xCF\xF0\xE8\xE2\xE5\xF2 line\r\nnext");
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->AsText(), "\xCF\xF0\xE8\xE2\xE5\xF2 line\r\nnext");
  Clipboard()->SetAsText("other");
  EXPECT_EQ(Clipboard()->AsText(), "other");
  const WCHAR unicode[] = {0x041F, 0x65E5, 0x2713, '!', 0};
  Clipboard()->SetUnicodeBuf(unicode);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_UNICODETEXT));
  EXPECT_EQ(Clipboard()->AsUnicode(), std::basic_string<WCHAR>(unicode));
  EXPECT_EQ(Clipboard()->AsText(), "\xCF?" "?!");
}

} // namespace
