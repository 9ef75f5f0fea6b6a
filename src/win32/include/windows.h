// The umbrella header: everything of our Win32 subset that exists.
#pragma once

#include "windef.h"
#include "wingdi.h"

#if __has_include("winbase.h")
#include "winbase.h"
#endif
#if __has_include("winnls.h")
#include "winnls.h"
#endif
#if __has_include("winuser.h")
#include "winuser.h"
#endif
#if __has_include("winreg.h")
#include "winreg.h"
#endif
#if __has_include("mmsystem.h")
#include "mmsystem.h"
#endif
