// The main window: the list of tests, the text panel, the advance and exit buttons, the sound
// switch, and the answer controls that a running test creates.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/questionnaire_file.h"
#include "app/results_recorder.h"
#include "components/DisableSecondCopy.h"
#include "components/StartMark.h"
#include "components/TitleBar.h"
#include "components/zetHotKey.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/mplayer.h"
#include "vcl/stdctrls.h"
#include "viewer/ansiview.h"

enum TOptionKind { okNone, okRadio, okCheck };

// One answer of the question on screen: its box (score in Tag) and the text beside it.
struct TOptionSlot {
  TButtonControl* Box = nullptr;
  TStaticText* Text = nullptr;
};

constexpr int kOptionSlots = 9;
// The text beside an option's box, in pixels; it wraps within this room.
constexpr int kOptionTextWidth = 320;
constexpr int kOptionTextHeight = 60;

class TForm1 : public TForm {
public:
  using inherited = TForm;
  static void DefineProperties(vcl::TPublished<TForm1>& p);
  explicit TForm1(TComponent* AOwner);

  // Controls of the form data.
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TStaticText* StaticText1 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TMediaPlayer* MediaPlayer1 = nullptr;
  TCheckBox* SoundOnBox = nullptr;
  TAnsiView* AnsiView1 = nullptr; // the label of the sound switch
  TStartMark* StartMark1 = nullptr;
  TTitlebar* Titlebar1 = nullptr;
  TDisableSecondCopy* DisableSecondCopy = nullptr;
  TzetHotKey* zetHotKey1 = nullptr;

  // Handlers named by the form data.
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void ListBox1KeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void ListBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void SoundOnBoxClick(TObject* Sender);
  void zetHotKey1HotKey(TObject* Sender);

  // The test run.
  void ListBox();
  void variant();
  void Check();
  void otveti();
  void RadioButtonClick(TObject* Sender);
  void CheckBoxClick(TObject* Sender);

  // Runner state.
  TQuestionnaireFile QuestionnaireFile;
  std::string CurrentLine;
  std::string MediaFolder;
  bool SoundEnabled = false;
  int TotalScore = 0;
  int QuestionScore = 0;
  TOptionKind OptionKind = okNone;
  std::array<TOptionSlot, kOptionSlots> Options{}; // slot k of the question is Options[k - 1]
  int OptionCount = 0;
  // A question is on screen whose answer the next press adds to the total.
  bool QuestionOnScreen = false;
  // The results journal; null when none is set.
  std::unique_ptr<TResultsRecorder> Recorder;

  // The questionnaire FormCreate opens, by its path from the current folder. The program
  // entry names another before it makes the window when it is started on a file.
  static std::string QuestionnaireName;
  // The settings file: the program's full path with ".ini" appended.
  static std::string SettingsFileName();

protected:
  VCL_BEGIN_MESSAGE_MAP
  VCL_MESSAGE_HANDLER(WM_NCHITTEST, WMNCHitTest)
  VCL_MESSAGE_HANDLER(WM_JOURNALSENT, WMJournalSent)
  VCL_END_MESSAGE_MAP(TForm)

  void WMNCHitTest(TMessage& Message);
  void WMJournalSent(TMessage& Message);

private:
  void ReadMediaFolder();
  void ReadSoundSetting();
  void BuildOptions(TOptionKind Kind);
  void FreeOptions();
  void PlayCue(const char* CueName);
  bool RecordPress();
  TRecordedAnswer AnswerOnScreen() const;
};

extern TForm1* Form1;

// Captions of the advance button, in the program's code page (cp1251).
namespace anketa {
inline constexpr const char* kStartAgainCaption = "&\xD1\xF2\xE0\xF0\xF2"; // "&Старт"
inline constexpr const char* kNextCaption = "\xC4\xE0\xEB\xE5\xE5 >>";     // "Далее >>"
inline constexpr const char* kResultCaption = "&OK";
} // namespace anketa
