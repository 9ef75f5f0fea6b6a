// The window of ansiview: one viewer filling the client area, titled with the name of the text
// it shows. Beyond the viewer's own keys, F5 turns the page markers on and off and Ctrl+Q
// closes; a link clicked is shown in the title, never opened.
#pragma once

#include <string>

#include "ansiview_app/text_source.h"
#include "vcl/forms.h"
#include "viewer/ansiview.h"

class TViewerForm : public TForm {
public:
  using inherited = TForm;
  static void DefineProperties(vcl::TPublished<TViewerForm>& p);
  explicit TViewerForm(TComponent* AOwner);

  TAnsiView* AnsiView1 = nullptr;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void AnsiView1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void AnsiView1LinkClicked(TObject* Sender, const std::string& Link);

  // Fills the viewer with the text of `source` and names it in the title (`name` as the
  // command line gave it); false with the reason when the text cannot be read.
  bool ShowText(TTextSource& source, const std::string& name, std::string& why);

private:
  std::string FTitle;
};

extern TViewerForm* ViewerForm;
