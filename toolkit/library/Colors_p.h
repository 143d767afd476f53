#pragma once
// Colours as Qt paints them. Private to the library.

#include <QColor>
#include <initializer_list>

#include "toolkit/library/Colors.h"

namespace ludrix {

// Resolves system colours against the application palette.
QColor ToQColor(TColor Color);
inline TColor FromQColor(const QColor& C) { return RGB(C.red(), C.green(), C.blue()); }

// How well one colour reads on another, from 1 to 21, as the web's accessibility
// guidelines measure it.
double Contrast(const QColor& A, const QColor& B);
// The first of Candidates that reads on Background at 4.5:1, the least a text needs; the
// last when none does.
QColor Legible(TColor Background, std::initializer_list<TColor> Candidates);

}  // namespace ludrix
