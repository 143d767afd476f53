#pragma once
// The session bus the program runs with.

namespace ludrix {

// The session bus address the program runs with when the desktop gave none: no bus at all,
// so that none is started for it. What the program starts is not given it.
inline constexpr char NoBus[] = "disabled:";

}  // namespace ludrix
