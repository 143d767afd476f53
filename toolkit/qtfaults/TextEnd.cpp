#include "toolkit/qtfaults/TextEnd_p.h"

#include "toolkit/qtfaults/KnownFault_p.h"

namespace ludrix {

// QT-FAULT(6.4.2): the default textAtOffset looks for the end of a word or a sentence from the text's end (or -1) onwards, where a text that ends in a letter has none, for ever; that is answered here with the empty text at the end.
bool AnsweredAtTextEnd(int Offset, QAccessible::TextBoundaryType Type, int Count, int* Start, int* End) {
    if (!KnownFaultyQt()) return false;
    const bool ToItsEnd = Type == QAccessible::LineBoundary || Type == QAccessible::ParagraphBoundary ||
                          Type == QAccessible::NoBoundary;
    if ((Offset != -1 && Offset != Count) || ToItsEnd) return false;
    *Start = *End = Count;
    return true;
}

}  // namespace ludrix
