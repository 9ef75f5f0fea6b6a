// The test run: selecting a test, the advance button, the answer controls, the result.
// The run keeps no state of its own: whether the panel is visible tells whether a test is
// selected, and the caption "&OK" tells whether a result is on screen.
#include <cstdint>
#include <memory>

#include "app/Unit1.h"
#include "app/reading_rules.h"

namespace {

// Scores add up as 32-bit integers do on the machine: they wrap, they do not trap.
int AddScores(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Holds a control being built until it is complete; Free, not delete, as every object goes.
struct TFreeObject {
  void operator()(TObject* object) const { object->Free(); }
};
template <class T> using TBuilding = std::unique_ptr<T, TFreeObject>;

constexpr int kOptionColumnLeft = 296;
constexpr int kOptionTextLeft = 320;
constexpr int kFirstOptionTop = 24;
constexpr int kOptionPitch = 60;
constexpr int kBoxSize = 17;

} // namespace

void TForm1::ListBox1KeyUp(TObject* Sender, WORD& Key, TShiftState Shift) {
  ListBox();
}

void TForm1::ListBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                             int Y) {
  ListBox();
}

void TForm1::ListBox() {
  int index = ListBox1->ItemIndex();
  if (index < 0) return;
  StaticText1->Show();
  const std::string name = ListBox1->Items()->Get(index);
  // Every line equal to the name counts, so the description after the last one stays.
  ReadDescription(QuestionnaireFile, CurrentLine, name, [&](const std::string& description) {
    StaticText1->SetCaption(description);
    Label1->SetCaption(name);
  });
}

void TForm1::Button1Click(TObject* Sender) {
  if (!StaticText1->Visible()) return;

  if (Button1->Caption() == anketa::kResultCaption) {
    ListBox1->Show();
    Label1->SetCaption("");
    StaticText1->SetCaption("");
    Button1->SetCaption(anketa::kStartAgainCaption);
    StaticText1->Hide();
    return;
  }

  if (!RecordPress()) return;
  TotalScore = AddScores(TotalScore, QuestionScore);
  QuestionScore = 0;
  ListBox1->Hide();
  Button1->SetCaption(anketa::kNextCaption);
  FreeOptions();

  // The place is found again from the text on screen: the description, then each question.
  TNextSection next = FindPlace(QuestionnaireFile, CurrentLine, StaticText1->Caption());
  if (next == TNextSection::Results) {
    otveti();
    return;
  }
  // The cue starts before the question is read; a cue that fails leaves the question unread.
  if (SoundEnabled) PlayCue("\\RECYCLE.WAV");
  if (next == TNextSection::MultipleChoice) {
    Check();
  } else {
    StaticText1->SetCaption(ReadNextLine(QuestionnaireFile, CurrentLine));
    variant();
  }
}

// The journal's part of a press comes before the run's own steps: a refusal leaves the
// screen as it is. The press that starts a test comes from the list, still shown.
bool TForm1::RecordPress() {
  if (!Recorder) return true;
  if (ListBox1->Visible())
    return Recorder->StartTest(ListBox1->Items()->Get(ListBox1->ItemIndex()));
  if (!QuestionOnScreen) return true;
  if (!Recorder->RecordAnswer(AnswerOnScreen())) return false;
  QuestionOnScreen = false;
  return true;
}

TRecordedAnswer TForm1::AnswerOnScreen() const {
  TRecordedAnswer answer{StaticText1->Caption(), {}, QuestionScore};
  for (int k = 0; k < OptionCount; ++k)
    answer.Options.push_back(
        {Options[k].Text->Caption(), Options[k].Box->Tag(), Options[k].Box->Checked()});
  return answer;
}

void TForm1::variant() {
  BuildOptions(okRadio);
}

void TForm1::Check() {
  StaticText1->SetCaption(ReadNextLine(QuestionnaireFile, CurrentLine));
  BuildOptions(okCheck);
}

void TForm1::BuildOptions(TOptionKind Kind) {
  OptionKind = Kind;
  QuestionOnScreen = true;
  int top = kFirstOptionTop;
  while (NextOption(QuestionnaireFile, CurrentLine, OptionCount)) {
    const std::string text = ReadOptionText(QuestionnaireFile, CurrentLine);

    TBuilding<TStaticText> label(new TStaticText(this));
    label->SetParent(this);
    label->SetColor(clInfoBk);
    label->SetLeft(kOptionTextLeft);
    label->SetTop(top);
    label->SetCaption(text);
    label->SetHeight(kOptionTextHeight);
    label->SetWidth(kOptionTextWidth);

    TBuilding<TButtonControl> box;
    if (Kind == okRadio) {
      box.reset(new TRadioButton(this));
      box->OnClick = Bind(this, &TForm1::RadioButtonClick);
    } else {
      box.reset(new TCheckBox(this));
      box->OnClick = Bind(this, &TForm1::CheckBoxClick);
    }
    box->SetParent(this);
    // A reader names the box by the option text just before it and describes it by the panel.
    box->SetAccessibleDescription(StaticText1);
    box->SetLeft(kOptionColumnLeft);
    box->SetTop(top);
    box->SetHeight(kBoxSize);
    box->SetWidth(kBoxSize);

    // A score line that does not convert takes its two controls with it: no orphans.
    box->SetTag(ReadScore(QuestionnaireFile, CurrentLine));

    Options[OptionCount] = {box.release(), label.release()};
    ++OptionCount;
    top += kOptionPitch;
    ReadLineAfterScore(QuestionnaireFile, CurrentLine);
  }
}

void TForm1::FreeOptions() {
  for (int k = 0; k < OptionCount; ++k) {
    FreeAndNil(Options[k].Box);
    FreeAndNil(Options[k].Text);
  }
  OptionCount = 0;
}

void TForm1::RadioButtonClick(TObject* Sender) {
  for (int k = 0; k < OptionCount; ++k)
    if (Options[k].Box->Checked()) QuestionScore = Options[k].Box->Tag();
}

void TForm1::CheckBoxClick(TObject* Sender) {
  QuestionScore = 0;
  for (int k = 0; k < OptionCount; ++k)
    if (Options[k].Box->Checked()) QuestionScore = AddScores(QuestionScore, Options[k].Box->Tag());
}

void TForm1::otveti() {
  const std::vector<int> thresholds = ReadThresholds(QuestionnaireFile, CurrentLine);
  // The last threshold in file order that the total reaches wins, not the highest one.
  int resultNumber = 1;
  for (size_t k = 0; k < thresholds.size(); ++k)
    if (TotalScore >= thresholds[k]) resultNumber = static_cast<int>(k) + 1;

  // The journal keeps the result on screen when the scan ends, even by a failing cue.
  const int total = TotalScore;
  bool shown = false;
  std::string title;
  auto record = [&] {
    if (Recorder && shown) Recorder->FinishTest(total, resultNumber, title);
  };
  try {
    ReadResultBlocks(QuestionnaireFile, CurrentLine, resultNumber,
                     [&](const std::string& blockTitle, const std::string& text) {
                       Label1->SetCaption(blockTitle);
                       StaticText1->SetCaption(text);
                       TotalScore = 0;
                       OptionKind = okNone;
                       Button1->SetCaption(anketa::kResultCaption);
                       title = blockTitle;
                       shown = true;
                       if (SoundEnabled) PlayCue("\\NOTIFY.WAV");
                     });
  } catch (...) {
    record();
    throw;
  }
  record();
}

// Opening closes the cue before, which cuts it off; playing does not wait for the end.
void TForm1::PlayCue(const char* CueName) {
  MediaPlayer1->SetFileName(MediaFolder + CueName);
  MediaPlayer1->Open();
  MediaPlayer1->Play();
}
