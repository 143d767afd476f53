#pragma once
// Whether the Qt the program runs on is one that the faults worked around in this folder
// were found in. A part whose fault comes and goes with Qt's release takes its workaround
// only there, so that a Qt that mends the fault is left to do it its own way.

namespace ludrix {

// True when the running Qt (qVersion(), not the one built against) is 6.4.2, the release the
// watches of tests/QtFaultsTest.cpp show each fault on.
bool KnownFaultyQt();

}  // namespace ludrix
