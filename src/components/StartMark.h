// TStartMark: shows its picture in a borderless window centred on the screen for ShowTime
// units of 600 ms. It all happens inside the Active setter, which returns once the window
// has closed; messages keep being handled while it waits.
#pragma once

#include "vcl/events.h"
#include "vcl/picture.h"
#include "vcl/properties.h"

class TStartMark : public TComponent {
public:
  using inherited = TComponent;
  static void DefineProperties(vcl::TPublished<TStartMark>& p);

  explicit TStartMark(TComponent* AOwner);
  ~TStartMark() override;

  int ShowTime() const { return FShowTime; }
  void SetShowTime(int Value) { FShowTime = Value; }
  TPicture* Picture() const { return FPicture; }
  // Copies the picture; no picture at all leaves the one we have.
  void SetPicture(TPicture* Value);
  bool Active() const { return FActive; }
  // True at run time shows the splash and returns when it has closed, every time.
  void SetActive(bool Value);

  // Published so form data may name a handler; the splash never raises it.
  TNotifyEvent OnClick;

private:
  void ShowSplash();

  int FShowTime = 2;
  TPicture* FPicture;
  bool FActive = false;
};
