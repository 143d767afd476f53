#pragma once
// What a client sends on the accessibility bus, looked at before Qt's bridge answers it.
// Private to the library.

namespace ludrix {

// Puts the guard in front of Qt's bridge once the bridge is on the bus; called when a client
// comes. Calls that the bridge would answer by crashing, by never answering or by taking a
// client's numbers as they come are answered from the object's own bounds, or passed on with
// their numbers brought within them; every other call goes to the bridge as it came. A
// bridge not on the bus within 5 s is given up on, and answers unguarded.
void GuardAccessibilityBus();

}  // namespace ludrix
