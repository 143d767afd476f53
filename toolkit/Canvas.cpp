#include "toolkit/Canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>

#include "toolkit/WinControl_p.h"

namespace ludrix {

void TCanvas::FillRect(const TRect& R) {
    FPainter.fillRect(ToQRect(R), ToQColor(Brush.Color));
}

void TCanvas::Frame3D(TRect& R, TColor Top, TColor Bottom) {
    const TColor Saved = Brush.Color;
    Brush.Color = Top;
    FillRect(Rect(R.Left, R.Top, R.Right - 1, R.Top + 1));
    FillRect(Rect(R.Left, R.Top, R.Left + 1, R.Bottom - 1));
    Brush.Color = Bottom;
    FillRect(Rect(R.Right - 1, R.Top, R.Right, R.Bottom));
    FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    Brush.Color = Saved;
    R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    FPainter.save();
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setBrush(ToQColor(Brush.Color));
    if (Pen.Width > 0) {
        FPainter.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
        // Qt's outline adds the pen's width to the rectangle; ours stays inside it.
        FPainter.drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
    } else {
        FPainter.setPen(Qt::NoPen);
        FPainter.drawEllipse(QRect(X1, Y1, X2 - X1, Y2 - Y1));
    }
    FPainter.restore();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
    const QFont QtFont = ToQFont(Font);
    FPainter.setFont(QtFont);
    FPainter.setPen(ToQColor(Font.Color));
    FPainter.drawText(QPointF(X, Y + QFontMetricsF(QtFont).ascent()), QString::fromStdString(Text));
}

int TCanvas::TextWidth(const String& Text) const { return ludrix::TextWidth(Font, Text); }

int TCanvas::TextHeight(const String&) const { return ludrix::TextHeight(Font); }

bool TCanvas::Exposed(const TRect& R) const {
    return FExposed.intersects(FPainter.transform().mapRect(ToQRect(R)));
}

TCanvas::TScope::TScope(TCanvas& Canvas, const TRect& Clip) : FCanvas(Canvas) {
    FCanvas.FPainter.save();
    FCanvas.FPainter.setClipRect(ToQRect(Clip), Qt::IntersectClip);
    FCanvas.FPainter.translate(Clip.Left, Clip.Top);
}

TCanvas::TScope::~TScope() { FCanvas.FPainter.restore(); }

}  // namespace ludrix
