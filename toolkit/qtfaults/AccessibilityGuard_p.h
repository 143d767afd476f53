#pragma once
// What a client sends on the accessibility bus, looked at before Qt's bridge answers it.
// Private to the library.

namespace ludrix {

// Puts the guard in front of Qt's bridge; called when a client comes, before the bridge puts
// itself on the bus. Calls that the bridge would answer by crashing, by never answering or by taking a
// client's numbers as they come are answered from the object's own bounds, or passed on with
// their numbers brought within them; a call the object's description does not take is
// refused; every other call goes to the bridge as it came. When the bridge is not found
// within 5 s, the guard says so in one line and leaves its path.
void GuardAccessibilityBus();

}  // namespace ludrix
