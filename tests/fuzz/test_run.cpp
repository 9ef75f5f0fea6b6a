// A whole test run on any questionnaire, driven headless as a person would drive it: the main
// window made as the program makes it, each listed test selected in turn, the advance button
// pressed until the result, an error or kPresses presses (a file may loop by design), and the
// first box of each question ticked. Every error must end in the application's error box
// with one of the messages the program defines; a press that hangs or explodes in cost is
// caught by the fuzzer's time and memory limits.
#include <fcntl.h>

#include <algorithm>
#include <cstdlib>

#include "app/Unit1.h"
#include "fuzz_support.h"
#include "support/program_lifetime.h"
#include "win32/headless/headless.h"
#include "win32/kernel/registry_hive.h"

namespace {

// Each test listed past the first few would only repeat the same work on a longer list.
constexpr int kTestsRun = 6;
constexpr int kPresses = 200;

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The messages of the reading rules and of a number line, as the error box shows them. A
// number line with a NUL byte in it is shown up to that byte, as every text is.
bool IsDefinedError(const std::string& text, std::string_view file) {
  static const std::string kEndOfData = "Unexpected end of the questionnaire file: ";
  static const std::string kFixed[] = {
      "The text on the screen was not found again in the questionnaire file.",
      "A question may have at most 9 options.",
      "A test may have at most 10 thresholds.",
      kEndOfData + "\"$env\" expected.",
      kEndOfData + "\"$end\" expected.",
      kEndOfData + "\"$vop-c\", \"$vop-r\" or \"$otv\" expected.",
  };
  for (const std::string& fixed : kFixed)
    if (text == fixed) return true;
  if (text.empty() || text[0] != '\'') return false;
  return EndsWith(text, "' is not a valid integer value.") ||
         file.find(text.substr(1) + '\0') != std::string_view::npos;
}

void CheckErrorBoxes(size_t from, std::string_view file) {
  const auto& boxes = headless::MessageBoxes();
  for (size_t k = from; k < boxes.size(); ++k)
    if (boxes[k].caption != "Test" || boxes[k].type != (MB_OK | MB_ICONERROR) ||
        !IsDefinedError(boxes[k].text, file))
      Broken("an error the program does not define: '" + boxes[k].text + "'");
}

void Pump() {
  headless::PumpMessages();
}

void ClickAt(TControl* control, int x, int y) {
  TPoint p = control->ClientToScreen(TPoint(x, y));
  headless::Click(POINT{p.X, p.Y});
  Pump();
}

void ClickCentre(TControl* control) {
  ClickAt(control, control->Width() / 2, control->Height() / 2);
}

// The program's start, with the sound switched off whatever the settings file says.
void StartProgram() {
  headless::Install();
  Application->SetTitle("Test");
  Application->CreateForm(Form1);
  Form1->Show();
  Pump();
  Form1->SoundOnBox->SetChecked(false);
  Pump();
}

void EndProgram() {
  Application->DestroyComponents();
  Form1 = nullptr;
  ReleaseProgramHandles();
}

// A click on the first row, then the arrow key down to the test: each key release selects.
void SelectTest(int index) {
  TListBox* list = Form1->ListBox1;
  ClickAt(list, 20, list->ItemHeight() / 2);
  for (int k = 0; k < index; ++k) {
    headless::PressKey(VK_DOWN);
    Pump();
  }
}

// Presses on until the result is acknowledged, an error is shown, or the presses run out.
void RunTest(std::string_view file) {
  for (int press = 0; press < kPresses; ++press) {
    const size_t boxes = headless::MessageBoxes().size();
    ++WorkUnits();
    ClickCentre(Form1->Button1);
    CheckErrorBoxes(boxes, file);
    if (headless::MessageBoxes().size() > boxes) return;
    if (Form1->Button1->Caption() == anketa::kResultCaption) {
      ClickCentre(Form1->Button1);
      return;
    }
    if (Form1->OptionCount > 0) ClickCentre(Form1->Options[0].Box);
  }
}

// The program reads cosm.opr from its current folder, so each input runs in the scratch
// folder; the fuzzer's own files stay where it was started.
class InScratchFolder {
public:
  InScratchFolder() : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (back_ < 0 || ::chdir(Scratch().Path().c_str()) != 0)
      Broken("cannot enter the scratch folder");
  }
  ~InScratchFolder() {
    if (::fchdir(back_) != 0) Broken("cannot leave the scratch folder");
    ::close(back_);
  }

private:
  int back_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No media folder, so no sound.
  ::setenv("XDG_RUNTIME_DIR", Scratch().Path().c_str(), 1);
  win32::SetRegistryHive(HKEY_LOCAL_MACHINE, Scratch().Write("machine.reg", "REGEDIT4\n"));
  // Libraries that set themselves up once (fonts) do it here, not inside the first input,
  // where the leak check would count what they keep.
  InScratchFolder here;
  StartProgram();
  EndProgram();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  Scratch().Write("cosm.opr", file);
  InScratchFolder here;
  StartProgram();
  const int tests = std::min(Form1->ListBox1->Items()->Count(), kTestsRun);
  for (int k = 0; k < tests; ++k) {
    // A test that ended without its result leaves the list hidden: only a new start helps.
    if (!Form1->ListBox1->Visible()) {
      EndProgram();
      StartProgram();
    }
    SelectTest(k);
    RunTest(file);
  }
  EndProgram();
  return 0;
}
