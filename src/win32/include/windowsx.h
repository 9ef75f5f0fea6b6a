// Message crackers of the shell's helper header: signed coordinates packed in an LPARAM.
#pragma once

#include "windef.h"

#define GET_X_LPARAM(lp) ((int)(SHORT)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(SHORT)HIWORD(lp))
