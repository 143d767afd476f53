#include "toolkit/library/Font_p.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

#include "toolkit/library/Language.h"

namespace ludrix {

namespace {

// The Latin faces lack the Chinese, Japanese and Korean scripts, and which face fontconfig
// falls back on follows the locale, not the catalogue in use; each of these languages gets
// the face made for it, right after the Latin ones, which keep the widths. Their lines are
// about as tall as the Latin face's, so that the memo's lines still fit it.
QString FaceOfLanguage() {
    static const QString Face = [] {
        const String Language = PhraseLanguage();
        if (Language == "ja") return QString("IPAGothic");
        if (Language == "ko") return QString("NanumGothic");
        if (Language == "zh_CN" || Language == "zh_TW") return QString("WenQuanYi Micro Hei");
        return QString();
    }();
    return Face;
}

QStringList Faces(const String& Name) {
    QStringList Result = Name == "MS Sans Serif" ? QStringList{"Liberation Sans", "Arimo", "Helvetica"}
                                                  : QStringList{QString::fromStdString(Name)};
    if (!FaceOfLanguage().isEmpty()) Result << FaceOfLanguage();
    return Result << "sans-serif";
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
