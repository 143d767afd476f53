#include "toolkit/Canvas.h"

#include <QFontMetricsF>

#include "toolkit/Canvas_p.h"
#include "toolkit/Colors_p.h"
#include "toolkit/Font_p.h"
#include "toolkit/Types_p.h"

namespace ludrix {

void TCanvas::FillRect(const TRect& R) {
    FDevice.Painter.fillRect(ToQRect(R), ToQColor(Brush.Color));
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

void TCanvas::ClientEdge(TRect& R) {
    Frame3D(R, clBtnShadow, clBtnHighlight);
    Frame3D(R, cl3DDkShadow, cl3DLight);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    FDevice.Painter.save();
    FDevice.Painter.setRenderHint(QPainter::Antialiasing, false);
    FDevice.Painter.setBrush(ToQColor(Brush.Color));
    if (Pen.Width > 0) {
        FDevice.Painter.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
        // Qt's outline adds the pen's width to the rectangle; ours stays inside it.
        FDevice.Painter.drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
    } else {
        FDevice.Painter.setPen(Qt::NoPen);
        FDevice.Painter.drawEllipse(QRect(X1, Y1, X2 - X1, Y2 - Y1));
    }
    FDevice.Painter.restore();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
    const QFont QtFont = ToQFont(Font);
    FDevice.Painter.setFont(QtFont);
    FDevice.Painter.setPen(ToQColor(Font.Color));
    FDevice.Painter.drawText(QPointF(X, Y + QFontMetricsF(QtFont).ascent()), QString::fromStdString(Text));
}

int TCanvas::TextWidth(const String& Text) const { return ludrix::TextWidth(Font, Text); }

int TCanvas::TextHeight(const String&) const { return ludrix::TextHeight(Font); }

bool TCanvas::Exposed(const TRect& R) const {
    return FDevice.Exposed.intersects(FDevice.Painter.transform().mapRect(ToQRect(R)));
}

TCanvas::TScope::TScope(TCanvas& Canvas, const TRect& Clip) : FCanvas(Canvas) {
    FCanvas.FDevice.Painter.save();
    FCanvas.FDevice.Painter.setClipRect(ToQRect(Clip), Qt::IntersectClip);
    FCanvas.FDevice.Painter.translate(Clip.Left, Clip.Top);
}

TCanvas::TScope::~TScope() { FCanvas.FDevice.Painter.restore(); }

}  // namespace ludrix
