#include "toolkit/library/Conversions.h"

#include <charconv>

namespace ludrix {

String IntToStr(int Value) { return std::to_string(Value); }

int StrToInt(const String& Text) {
    const char* First = Text.data();
    const char* Last = First + Text.size();
    // A plus sign may stand where a minus sign could, but not before one.
    if (First != Last && *First == '+' && !(First + 1 != Last && First[1] == '-')) ++First;
    int Value = 0;
    auto [End, Error] = std::from_chars(First, Last, Value);
    if (First == Last || Error != std::errc() || End != Last)
        throw EConvertError("'" + Text + "' is not a valid integer value");
    return Value;
}

}  // namespace ludrix
