#include "toolkit/Font.h"

#include <QFont>
#include <QStringList>

namespace ludrix {

namespace {

QStringList Faces(const String& Name) {
    if (Name == "MS Sans Serif")
        return {"Liberation Sans", "Arimo", "Helvetica", "sans-serif"};
    return {QString::fromStdString(Name), "sans-serif"};
}

}  // namespace

// A height of -11 gives 11 pixels; a height of 13 gives (91 + 4) / 8, also 11.
QFont ToQFont(const TFont& Font) {
    QFont Result;
    Result.setFamilies(Faces(Font.Name));
    // A positive height includes the leading; the face's em is close enough to 7/8 of it.
    Result.setPixelSize(Font.Height < 0 ? -Font.Height : (Font.Height * 7 + 4) / 8);
    Result.setBold(Font.Style.Bold);
    Result.setItalic(Font.Style.Italic);
    Result.setUnderline(Font.Style.Underline);
    return Result;
}

}  // namespace ludrix
