// What the end of the program releases, released between two inputs instead.
//
// The single-instance guard keeps its named mutex for the life of the process, by design.
// A fuzz target that makes the main window once per input would therefore meet its own
// earlier copy. Every handle that CreateMutexA gives out in a fuzz target is recorded (the
// targets link with the linker's --wrap for it), and closed here as the process's end
// would close it.
#pragma once

void ReleaseProgramHandles();
