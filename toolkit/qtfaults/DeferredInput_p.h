#pragma once
// Input that Qt set aside while it ran a loop of its own that excludes input, handed over once
// that loop is done (DeferredInput.cpp).

namespace ludrix {

// Has Qt look at the input it set aside: a window's close, a click or a key that came while it
// waited in a loop of its own for an answer. Cheap; a no-op on another Qt or platform.
void HandDeferredInput();

}  // namespace ludrix
