#pragma once
// Integer to decimal text and back.

#include <stdexcept>

#include "toolkit/library/Types.h"

namespace ludrix {

class EConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

String IntToStr(int Value);
// Decimal digits with an optional sign; anything else, or a value that does not fit,
// raises EConvertError.
int StrToInt(const String& Text);

}  // namespace ludrix
