// Kernel services: time, errors, handles, named mutexes, profile files.
#pragma once

#include <windef.h>

DWORD WINAPI GetTickCount();
