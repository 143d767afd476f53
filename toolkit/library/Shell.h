#pragma once

#include "toolkit/library/Types.h"

namespace ludrix {

// Asks the desktop to open Address, an absolute address, with the user's default handler
// for it. Owner, the window asking, goes no further: the desktop's opener takes none. The
// address reaches the opener (on Linux, xdg-open) as one argument, never through a shell.
// Returns whether the desktop took the request: false also for an address that is not
// valid or not absolute.
bool ShellOpen(THandle Owner, const String& Address);
// The file:// address of a local file, given by its absolute path, escaped as addresses are.
String FileAddress(const String& Path);

}  // namespace ludrix
