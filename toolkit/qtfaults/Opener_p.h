#pragma once
// Addresses opened with the desktop's opener (xdg-open) given the address as its one
// argument, where Qt would split the opener's path at its spaces.

class QUrl;

namespace ludrix {

// Where the running Qt is known to split the opener's path: the program's own opener is made
// the handler of the addresses the library opens; a handler set later (by a test) takes its
// place.
void InstallOpener();
// Opens Url as QDesktopServices does, through that opener where it is installed: whether an
// opener was started.
bool OpenAddress(const QUrl& Url);

}  // namespace ludrix
