// On Windows the system's own accessibility layer reads the real controls.
#include "vcl/accessible.h"

void ExposeAccessible(TWinControl*) {}
void WithdrawAccessible(TWinControl*) {}
void AccessibleTextChanged(TControl*) {}
