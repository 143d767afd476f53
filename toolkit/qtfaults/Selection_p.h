#pragma once
// The clipboard, the primary selection and a drop's text read straight from their owner on
// X11, without waiting for it and up to a limit, on a connection of the library's own to the
// display Qt shows its windows on.

#include <QObject>
#include <QString>
#include <functional>

namespace ludrix {

enum class TSelection { Clipboard, Primary, Drop };

// Whether the selections are read here: on X11, once the library's own connection stands.
// Elsewhere, and when that connection is refused (said once, in one line on stderr), Qt's
// clipboard reads them.
bool ReadsSelections();
// Whether the selection is owned by the program whose X11 window Window is: then Qt has its
// text at hand.
bool OwnsSelection(TSelection Which, quintptr Window);
// Whether anyone owns the selection, asked of the X server alone.
bool SelectionOwned(TSelection Which);
// Asks the selection's owner for its text, at most MaxChars characters of it, and returns at
// once. Done gets the text when it comes, unless Context has gone by then. It gets nothing
// for a selection that holds no text, and nothing for an owner that hands nothing over
// within GiveUpSeconds of asking or of its last piece: that paste is given up, and a line on
// stderr says so. At most MaxWaiting pastes wait at once: one asked beyond them is refused at
// once (false), and counted in the give-up's line; what a paste held goes when it ends.
bool RequestSelectionText(TSelection Which, int MaxChars, QObject* Context, std::function<void(const QString&)> Done);
constexpr int GiveUpSeconds = 30;
// A person pastes a few times while an owner is slow; a client that asks thousands of times
// gets no more waiting, and each paste holds a window of the X server's and a timer.
constexpr std::size_t MaxWaiting = 16;
// Keeps the time of each drop offered to the program's windows, at which its text is then
// asked for. Once the application exists.
void WatchDrops();

}  // namespace ludrix
