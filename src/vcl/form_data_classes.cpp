// The library's own classes that form data may name, in one list.
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/mplayer.h"
#include "vcl/properties.h"
#include "vcl/stdctrls.h"
#include "vcl/string_list.h"

namespace vcl {

// Registers, through RegisterClass, each library class that form data may name: bases such as
// TComponent and TControl as well as concrete controls, graphics objects and string lists.
// ReadComponentFromText calls this before each parse.
void RegisterFormDataClasses() {
  RegisterClass<TComponent>();
  RegisterClass<TFont>();
  RegisterClass<TBrush>();
  RegisterClass<TPen>();
  RegisterClass<TControl>();
  RegisterClass<TWinControl>();
  RegisterClass<TGraphicControl>();
  RegisterClass<TCustomControl>();
  RegisterClass<TForm>();
  RegisterClass<TLabel>();
  RegisterClass<TButton>();
  RegisterClass<TCheckBox>();
  RegisterClass<TRadioButton>();
  RegisterClass<TListBox>();
  RegisterClass<TCustomEdit>();
  RegisterClass<TEdit>();
  RegisterClass<TStaticText>();
  RegisterClass<TImage>();
  RegisterClass<TMediaPlayer>();
  RegisterClass<TPicture>();
  RegisterClass<TBitmap>();
  RegisterClass<TStrings>();
  RegisterClass<TStringList>();
}

} // namespace vcl
