// Where an exception that escapes an event or message handler goes. Controls and forms report
// it here; the application object fills the hook in when it is made, so the control layer
// needs no knowledge of the application.
#pragma once

#include <functional>

#include "vcl/system.h"

namespace vcl {

using TExceptionHook = std::function<void(TObject* Sender)>;

void SetExceptionHook(TExceptionHook Hook);
// Hands the exception being handled (call it inside a catch block) to the hook; without a
// hook it is dropped.
void HandleAppException(TObject* Sender);

} // namespace vcl
