/*
 * Windows needs nothing started before the first window, so StartPlatform is empty.
 */
#include "startup/platform_start.h"

void StartPlatform() {}
