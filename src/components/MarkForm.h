// TMark: the splash form, a borderless window holding one auto-sized picture. Its layout
// comes from MarkForm.dfm; the splash component sizes and places it before showing it.
#pragma once

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/properties.h"

class TMark : public TForm {
public:
  using inherited = TForm;
  static void DefineProperties(vcl::TPublished<TMark>& p);

  explicit TMark(TComponent* AOwner);

  TImage* Logo = nullptr;
};
