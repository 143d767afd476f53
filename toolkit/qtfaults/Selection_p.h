#pragma once
// The clipboard and the primary selection read straight from their owner on X11, within a
// deadline and up to a limit, on a connection of the library's own.

#include <QString>
#include <optional>

namespace ludrix {

// Whether the selections are read here: on X11 only; elsewhere Qt's clipboard reads them.
bool ReadsSelections();
// Whether the clipboard (or the primary selection) is owned by the program whose X11 window
// Window is: then Qt has its text at hand.
bool OwnsSelection(bool Primary, quintptr Window);
// Whether anyone owns the clipboard (or the primary selection), asked of the X server alone.
bool SelectionOwned(bool Primary);
// The text of the clipboard (or, Primary, the primary selection), at most MaxChars
// characters of it; empty when it holds no text, or its owner does not hand it over within
// the deadline (an answer after it is dropped).
QString SelectionText(bool Primary, int MaxChars);

}  // namespace ludrix
