#include "toolkit/library/Font_p.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace ludrix {

namespace {

QStringList Faces(const String& Name) {
    if (Name == "MS Sans Serif")
        return {"Liberation Sans", "Arimo", "Helvetica", "sans-serif"};
    return {QString::fromStdString(Name), "sans-serif"};
}

}  // namespace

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

int TextWidth(const TFont& Font, const String& Text) {
    return int(std::ceil(QFontMetricsF(ToQFont(Font)).horizontalAdvance(QString::fromStdString(Text))));
}

int TextHeight(const TFont& Font) { return int(std::ceil(QFontMetricsF(ToQFont(Font)).height())); }

}  // namespace ludrix
