#pragma once

#include "toolkit/Form.h"

namespace ludrix {

// Asks the desktop to open Address (a web address) with the user's default handler, on
// behalf of the window Owner. No command line is built: the desktop's own service does it.
// Returns whether the desktop took the request.
bool ShellOpen(THandle Owner, const String& Address);

}  // namespace ludrix
