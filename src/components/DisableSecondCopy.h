// TDisableSecondCopy: lets one copy of the program run. Setting Enabled to True marks this
// copy with a named mutex; a later copy finds the name taken, brings the first copy's
// application window forward and ends with exit code 0, showing nothing.
#pragma once

#include "vcl/component.h"
#include "vcl/properties.h"

class TDisableSecondCopy : public TComponent {
public:
  using inherited = TComponent;
  static void DefineProperties(vcl::TPublished<TDisableSecondCopy>& p);

  explicit TDisableSecondCopy(TComponent* AOwner);

  bool Enabled() const { return FEnabled; }
  // True runs the check every time, to its end; a second copy never returns from it.
  void SetEnabled(bool Value);

private:
  void CheckForSecondCopy();

  bool FEnabled = false;
};
