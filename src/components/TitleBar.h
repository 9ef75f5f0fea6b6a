// TTitlebar: takes the caption bar off the form that owns it, or puts it back, through the
// window's style bits, correcting the form's height by the caption so the client area keeps
// its size. It acts when Visible is set, also while the form is being read.
#pragma once

#include "vcl/component.h"
#include "vcl/properties.h"

class TForm;

class TTitlebar : public TComponent {
public:
  using inherited = TComponent;
  static void DefineProperties(vcl::TPublished<TTitlebar>& p);

  explicit TTitlebar(TComponent* AOwner);

  // Also our record of whether the caption is shown.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

private:
  void HideCaption();
  void ShowCaption();

  bool FVisible;
};
