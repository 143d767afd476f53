#include "toolkit/library/Canvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "toolkit/library/Canvas_p.h"
#include "toolkit/library/Colors_p.h"
#include "toolkit/library/Font_p.h"
#include "toolkit/library/Types_p.h"

namespace ludrix {

namespace {

enum TAxis { Across, Down };

// The window's own coordinate of a canvas coordinate: scopes only move the origin.
int WindowCoordinate(const QPainter& Painter, TAxis Axis, int V) {
    const QTransform& World = Painter.worldTransform();
    return V + qRound(Axis == Across ? World.dx() : World.dy());
}

// From the window's own coordinates to the device's pixels: Qt's device transform holds
// the scopes' moves too.
QTransform WindowToDevice(const QPainter& Painter) {
    return Painter.worldTransform().inverted() * Painter.deviceTransform();
}

double ScaleOf(const QTransform& Device, TAxis Axis) { return Axis == Across ? Device.m11() : Device.m22(); }
double ScaleOf(const QPainter& Painter, TAxis Axis) { return ScaleOf(WindowToDevice(Painter), Axis); }

// The device pixel edge that a canvas coordinate falls on: the one a line fixed there, or
// else the scaled coordinate rounded half up, as Qt rounds the edges it fills and clips to.
int Edge(const TPaintDevice& Device, TAxis Axis, int V) {
    const int W = WindowCoordinate(Device.Painter, Axis, V);
    const auto Fixed = Device.FixedEdges[Axis].find(W);
    if (Fixed != Device.FixedEdges[Axis].end()) return Fixed->second;
    const QTransform ToDevice = WindowToDevice(Device.Painter);
    const double Origin = Axis == Across ? ToDevice.dx() : ToDevice.dy();
    return int(std::floor(W * ScaleOf(ToDevice, Axis) + Origin + 0.5));
}

void FixEdge(TPaintDevice& Device, TAxis Axis, int V, int DeviceEdge) {
    Device.FixedEdges[Axis][WindowCoordinate(Device.Painter, Axis, V)] = DeviceEdge;
}

// Device pixels across a line Width wide: its scaled width rounded, and never none.
int DeviceWidth(const QPainter& Painter, TAxis Axis, int Width) {
    if (Width <= 0) return 0;
    return std::max(1, int(std::floor(Width * ScaleOf(Painter, Axis) + 0.5)));
}

QRect DeviceRect(const TPaintDevice& Device, const TRect& R) {
    const int Left = Edge(Device, Across, R.Left), Top = Edge(Device, Down, R.Top);
    return QRect(Left, Top, Edge(Device, Across, R.Right) - Left, Edge(Device, Down, R.Bottom) - Top);
}

// While it lives, the painter's coordinates are the device's pixels.
class TDevicePixels {
public:
    explicit TDevicePixels(QPainter& Painter) : FPainter(Painter), FWorld(Painter.worldTransform()) {
        Painter.setWorldTransform(WindowToDevice(Painter).inverted());
    }
    ~TDevicePixels() { FPainter.setWorldTransform(FWorld); }
    TDevicePixels(const TDevicePixels&) = delete;
    TDevicePixels& operator=(const TDevicePixels&) = delete;

private:
    QPainter& FPainter;
    const QTransform FWorld;
};

void FillDevice(QPainter& Painter, const QRect& R, TColor Color) {
    TDevicePixels Pixels(Painter);
    Painter.fillRect(R, ToQColor(Color));
}

}  // namespace

void TCanvas::FillRect(const TRect& R) { FillDevice(FDevice.Painter, DeviceRect(FDevice, R), Brush.Color); }

void TCanvas::FillLine(const TRect& R) {
    QRect D = DeviceRect(FDevice, R);
    if (R.Width() <= R.Height()) {
        D.setWidth(DeviceWidth(FDevice.Painter, Across, R.Width()));
        FixEdge(FDevice, Across, R.Right, D.left() + D.width());
    } else {
        D.setHeight(DeviceWidth(FDevice.Painter, Down, R.Height()));
        FixEdge(FDevice, Down, R.Bottom, D.top() + D.height());
    }
    FillDevice(FDevice.Painter, D, Brush.Color);
}

void TCanvas::Frame3D(TRect& R, TColor Top, TColor Bottom) {
    const QRect D = DeviceRect(FDevice, R);
    const int X = DeviceWidth(FDevice.Painter, Across, 1), Y = DeviceWidth(FDevice.Painter, Down, 1);
    const int Right = D.left() + D.width(), Low = D.top() + D.height();
    FillDevice(FDevice.Painter, QRect(D.left(), D.top(), D.width() - X, Y), Top);
    FillDevice(FDevice.Painter, QRect(D.left(), D.top(), X, D.height() - Y), Top);
    FillDevice(FDevice.Painter, QRect(Right - X, D.top(), X, D.height()), Bottom);
    FillDevice(FDevice.Painter, QRect(D.left(), Low - Y, D.width(), Y), Bottom);
    FixEdge(FDevice, Across, R.Left + 1, D.left() + X);
    FixEdge(FDevice, Across, R.Right - 1, Right - X);
    FixEdge(FDevice, Down, R.Top + 1, D.top() + Y);
    FixEdge(FDevice, Down, R.Bottom - 1, Low - Y);
    R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
}

void TCanvas::ClientEdge(TRect& R) {
    Frame3D(R, clBtnShadow, clBtnHighlight);
    Frame3D(R, cl3DDkShadow, cl3DLight);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    QRect D = DeviceRect(FDevice, Rect(X1, Y1, X2, Y2));
    // A circle stays round: the larger side gives way, half on each side.
    if (X2 - X1 == Y2 - Y1) {
        const int Side = std::min(D.width(), D.height());
        D = QRect(D.left() + (D.width() - Side) / 2, D.top() + (D.height() - Side) / 2, Side, Side);
    }
    QPainter& Painter = FDevice.Painter;
    const int P = DeviceWidth(Painter, Across, 1);
    Painter.save();
    {
        TDevicePixels Pixels(Painter);
        Painter.setRenderHint(QPainter::Antialiasing, false);
        Painter.setBrush(ToQColor(Brush.Color));
        // Qt's outline lies around the rectangle it is given; ours stays inside D. A one-pixel
        // outline is drawn on the rectangle's edge pixels, a wider one (at a scale) centred
        // on its edge.
        if (P == 1) {
            Painter.setPen(QPen(ToQColor(Pen.Color), 1));
            Painter.drawEllipse(D.adjusted(0, 0, -1, -1));
        } else {
            Painter.setPen(QPen(ToQColor(Pen.Color), P));
            const double Half = P / 2.0;
            Painter.drawEllipse(QRectF(D).adjusted(Half, Half, -Half, -Half));
        }
    }
    Painter.restore();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
    const QFont QtFont = ToQFont(Font);
    FDevice.Painter.setFont(QtFont);
    FDevice.Painter.setPen(ToQColor(Font.Color));
    FDevice.Painter.drawText(QPointF(X, Y + QFontMetricsF(QtFont).ascent()), QString::fromStdString(Text));
}

int TCanvas::TextWidth(const String& Text) const { return ludrix::TextWidth(Font, Text); }

bool TCanvas::Exposed(const TRect& R) const {
    return FDevice.Exposed.intersects(FDevice.Painter.transform().mapRect(ToQRect(R)));
}

TCanvas::TScope::TScope(TCanvas& Canvas, const TRect& Clip) : FCanvas(Canvas) {
    QPainter& Painter = FCanvas.FDevice.Painter;
    Painter.save();
    const QRect Device = DeviceRect(FCanvas.FDevice, Clip);
    {
        TDevicePixels Pixels(Painter);
        Painter.setClipRect(Device, Qt::IntersectClip);
    }
    Painter.translate(Clip.Left, Clip.Top);
}

TCanvas::TScope::~TScope() { FCanvas.FDevice.Painter.restore(); }

}  // namespace ludrix
