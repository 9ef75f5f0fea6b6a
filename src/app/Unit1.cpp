#include "app/Unit1.h"

#include <memory>

#include "app/reading_rules.h"
#include "vcl/inifiles.h"
#include "vcl/properties.h"
#include "vcl/registry.h"

TForm1* Form1 = nullptr;
std::string TForm1::QuestionnaireName = kDefaultQuestionnaire;

namespace {

constexpr const char* kMediaKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kMediaValue = "MediaPath";
constexpr const char* kSoundSection = "SoundOn";
constexpr const char* kSoundKey = "SoundOn";

} // namespace

void TForm1::DefineProperties(vcl::TPublished<TForm1>& p) {
  p.Field("Image1", &TForm1::Image1);
  p.Field("Label1", &TForm1::Label1);
  p.Field("ListBox1", &TForm1::ListBox1);
  p.Field("StaticText1", &TForm1::StaticText1);
  p.Field("Button1", &TForm1::Button1);
  p.Field("Button2", &TForm1::Button2);
  p.Field("MediaPlayer1", &TForm1::MediaPlayer1);
  p.Field("SoundOnBox", &TForm1::SoundOnBox);
  p.Field("AnsiView1", &TForm1::AnsiView1);
  p.Field("StartMark1", &TForm1::StartMark1);
  p.Field("Titlebar1", &TForm1::Titlebar1);
  p.Field("DisableSecondCopy", &TForm1::DisableSecondCopy);
  p.Field("zetHotKey1", &TForm1::zetHotKey1);
  p.Handler("FormCreate", &TForm1::FormCreate);
  p.Handler("FormCloseQuery", &TForm1::FormCloseQuery);
  p.Handler("ListBox1KeyUp", &TForm1::ListBox1KeyUp);
  p.Handler("ListBox1MouseUp", &TForm1::ListBox1MouseUp);
  p.Handler("Button1Click", &TForm1::Button1Click);
  p.Handler("Button2Click", &TForm1::Button2Click);
  p.Handler("SoundOnBoxClick", &TForm1::SoundOnBoxClick);
  p.Handler("zetHotKey1HotKey", &TForm1::zetHotKey1HotKey);
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {}

std::string TForm1::SettingsFileName() {
  std::string path(4096, '\0');
  DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(n < path.size() ? n : 0);
  return path + ".ini";
}

void TForm1::FormCreate(TObject* Sender) {
  // The single-instance guard is armed here, first of all: a second copy must end before it
  // touches the questionnaire or the settings.
  DisableSecondCopy->SetEnabled(true);
  Recorder = MakeResultsRecorder(SettingsFileName(), QuestionnaireName, Handle());

  // The sound switch has no caption: the viewer beside it says what it does.
  SoundOnBox->SetAccessibleLabel(AnsiView1);
  QuestionnaireFile.Open(QuestionnaireName);
  for (const std::string& name : ReadTestNames(QuestionnaireFile, CurrentLine))
    ListBox1->Items()->Add(name);

  TotalScore = 0;
  OptionKind = okNone;

  // A registry value of the wrong type ends the start-up here; the window still opens.
  ReadMediaFolder();
  ReadSoundSetting();
}

void TForm1::ReadMediaFolder() {
  auto registry = std::make_unique<TRegistry>();
  registry->SetRootKey(HKEY_LOCAL_MACHINE);
  if (!registry->OpenKeyReadOnly(kMediaKey)) return;
  MediaFolder = registry->ReadString(kMediaValue); // an expandable string stays unexpanded
  registry->CloseKey();
}

void TForm1::ReadSoundSetting() {
  TIniFile settings(SettingsFileName());
  // Setting the box runs SoundOnBoxClick only when its state changes; SoundEnabled still ends
  // up equal to the box, since both start out off.
  SoundOnBox->SetChecked(settings.ReadBool(kSoundSection, kSoundKey, SoundOnBox->Checked()));
}

void TForm1::FormCloseQuery(TObject* Sender, bool& CanClose) {
  QuestionnaireFile.Close();
  // A failed write raises, which abandons the close: the setting would otherwise be lost.
  TIniFile settings(SettingsFileName());
  settings.WriteString(kSoundSection, kSoundKey, SoundOnBox->Checked() ? "1" : "0");
  CanClose = true;
}

void TForm1::Button2Click(TObject* Sender) {
  Close();
}

void TForm1::zetHotKey1HotKey(TObject* Sender) {
  Close();
}

void TForm1::SoundOnBoxClick(TObject* Sender) {
  SoundEnabled = SoundOnBox->Checked();
}

void TForm1::WMJournalSent(TMessage& Message) {
  if (Recorder) Recorder->SendReported();
}

// The window has no title bar: its picture and heading serve as one.
void TForm1::WMNCHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Message.Result == HTCLIENT) Message.Result = HTCAPTION;
}
