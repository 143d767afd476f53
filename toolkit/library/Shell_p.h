#pragma once
// What the application object sets up for ShellOpen.

namespace ludrix {

// Makes the desktop's opener the handler of the addresses ShellOpen hands on; a handler
// set later (by a test) takes its place.
void InstallOpener();

}  // namespace ludrix
