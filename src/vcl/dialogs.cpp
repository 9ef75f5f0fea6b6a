// InputQuery's form is laid out in dialog units of its font, so it grows with the font as
// the library's does: 180 units wide, the prompt and the field at 8 units from the left.
#include "vcl/dialogs.h"

#include <memory>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace {

// Dialog units: the average width of the Latin letters, and the font's height, measured on
// the screen with the form's font.
TPoint DialogUnits(TFont* Font) {
  HDC screen = GetDC(nullptr);
  TCanvas measure;
  measure.SetHandle(screen);
  measure.Font()->Assign(Font);
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    letters += c;
  for (char c = 'a'; c <= 'z'; ++c)
    letters += c;
  int width = measure.TextWidth(letters) / 52;
  TPoint units(width > 0 ? width : 1, measure.TextHeight(letters));
  measure.SetHandle(nullptr);
  ReleaseDC(nullptr, screen);
  return units;
}

int Across(int Units, TPoint DU) {
  return MulDiv(Units, DU.X, 4);
}

int Down(int Units, TPoint DU) {
  return MulDiv(Units, DU.Y, 8);
}

TButton* NewButton(TForm* Form, const char* Caption, TModalResult Result, int Left, int Top,
                   TPoint DU) {
  auto* b = new TButton(Form);
  b->SetParent(Form);
  b->SetCaption(Caption);
  b->SetModalResult(Result);
  b->SetBounds(Across(Left, DU), Top, Across(50, DU), Down(14, DU));
  return b;
}

} // namespace

bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value) {
  std::unique_ptr<TForm> form(new TForm(Application));
  form->SetBorderStyle(bsDialog);
  form->SetCaption(ACaption);
  form->SetPosition(poScreenCenter);
  TPoint du = DialogUnits(form->Font());
  form->SetClientWidth(Across(180, du));

  auto* prompt = new TLabel(form.get());
  prompt->SetParent(form.get());
  prompt->SetCaption(APrompt);
  prompt->SetLeft(Across(8, du));
  prompt->SetTop(Down(8, du));

  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetAccessibleLabel(prompt); // a reader names the field by the prompt
  edit->SetBounds(Across(8, du), prompt->Top() + prompt->Height() + 5, Across(164, du),
                  edit->Height());
  edit->SetMaxLength(255);
  edit->SetTextProp(Value);
  edit->SelectAll();

  int buttonTop = edit->Top() + edit->Height() + 15;
  NewButton(form.get(), "OK", mrOk, 38, buttonTop, du)->SetDefault(true);
  TButton* cancel = NewButton(form.get(), "Cancel", mrCancel, 92, buttonTop, du);
  cancel->SetCancel(true);
  form->SetClientHeight(buttonTop + cancel->Height() + 13);
  form->SetActiveControl(edit);

  if (form->ShowModal() != mrOk) return false;
  Value = edit->Text();
  return true;
}

std::string InputBox(const std::string& ACaption, const std::string& APrompt,
                     const std::string& ADefault) {
  std::string value = ADefault;
  InputQuery(ACaption, APrompt, value);
  return value;
}
