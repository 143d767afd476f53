#pragma once
// Qt that cannot start its window system aborts with advice to reinstall: while it starts,
// what it says is kept, and its fatal message is read for what is missing.

#include <QString>

namespace ludrix {

// What Qt's messages while it started tell of why it could not.
struct TStartFailure {
    enum { NoDisplay, NoCompositor, NoPlatform, Other } What = Other;
    // For NoPlatform: the platforms Qt names instead, as it lists them.
    QString Available;
};
// Says why in one line and ends the program; it never returns.
using TStartRefusal = void (*)(const TStartFailure& Why);

// From here until StartedWindowSystem: Qt's messages are kept, and its fatal one is given to
// Refuse instead.
void CatchStartFailure(TStartRefusal Refuse);
// Qt started: the message handler is Qt's again, and what Qt said on the way is said now.
void StartedWindowSystem();

}  // namespace ludrix
