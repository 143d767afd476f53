#pragma once
// Qt's default textAtOffset, asked for a word or a sentence at the text's end, never ends.

#include <QAccessible>

namespace ludrix {

// Whether Offset and Type, in a text of Count characters, ask Qt's default textAtOffset for
// what it would look for for ever, where the running Qt is known to: then Start and End are
// the empty text at the end, which is the answer to give.
bool AnsweredAtTextEnd(int Offset, QAccessible::TextBoundaryType Type, int Count, int* Start, int* End);

}  // namespace ludrix
