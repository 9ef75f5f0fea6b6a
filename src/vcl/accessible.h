// What a control tells a screen reader beyond what its window says: a control drawn by the
// library or the program (a TLabel, which has no window; a viewer) gives its role, name, text
// and windowless children. Linux hands it to our window system's accessibility model; on
// Windows the system reads the real controls itself and this is left unused.
#pragma once

#include <string>
#include <vector>

#include "vcl/types.h"

class TControl;
class TWinControl;

enum TAccessibleRole { arDefault, arFrame, arDialog, arLabel, arText, arImage, arPanel };

struct TAccessibleLink {
  int Start = 0; // characters of the text
  int End = 0;
  std::string Uri;
};

struct TAccessibleChild {
  TControl* Source = nullptr;
  TAccessibleRole Role = arLabel;
  std::string Name; // the code page's text, as captions are
  std::string Text;
  TRect Bounds; // in the parent's client coordinates
};

struct TAccessibleInfo {
  TAccessibleRole Role = arDefault;
  bool HasName = false;
  std::string Name;
  bool HasText = false;
  std::string Text;
  TWinControl* LabelledBy = nullptr;
  TWinControl* DescribedBy = nullptr;
  std::vector<TAccessibleChild> Children;
  std::vector<TAccessibleLink> Links;
};

// The seam (accessible_linux.cpp / accessible_windows.cpp): a control's window is made, is
// about to go, or what the control says has changed.
void ExposeAccessible(TWinControl* Control);
void WithdrawAccessible(TWinControl* Control);
void AccessibleTextChanged(TControl* Control);
