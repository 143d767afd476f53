#pragma once
// How controls tell an assistive client what changed. Private to the library.

#include "toolkit/library/Control.h"

namespace ludrix {

enum class TAccessibleChange {
    Text,     // a label's or a static text's caption
    Current,  // a grid's current cell
    Focus,    // a window took the focus
    PressFocus,  // ...by a press on it, whose own effect is what a client hears
    Refused,  // a grid refused a cell as its current one
    Name,     // the name the control answers, or a grid's cell's (TStringGrid::ChangedCell)
    Gone,     // the control is being destroyed
};

using TAccessibleNotifier = void (*)(TControl* Control, TAccessibleChange What);

// Set once, at the start, by the module that answers assistive clients.
void SetAccessibleNotifier(TAccessibleNotifier Notifier);
void NotifyAccessible(TControl* Control, TAccessibleChange What);

// A text a control tells a client once; and whether a client listens.
using TAccessibleAnnouncer = void (*)(const TControl* Control, const String& Text);
using TAccessibleListening = bool (*)();
void SetAccessibleAnnouncer(TAccessibleAnnouncer Announcer, TAccessibleListening Listening);

}  // namespace ludrix
