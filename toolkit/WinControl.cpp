#include "toolkit/WinControl.h"

#include <QHash>
#include <QPainter>
#include <QKeyEvent>
#include <QPaintEvent>

#include "toolkit/WinControl_p.h"

namespace ludrix {

namespace {

QHash<const QWidget*, TWinControl*>& Registry() {
    static QHash<const QWidget*, TWinControl*> Map;
    return Map;
}

}  // namespace

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

TPaintedWidget::TPaintedWidget(TWinControl* Control, QWidget* Parent) : QWidget(Parent), FControl(Control) {
    // Qt then erases nothing before a paint event, so Paint has to cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TPaintedWidget::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    FControl->PaintWindow(Painter, Event->region());
}

void TPaintedWidget::resizeEvent(QResizeEvent*) { FControl->AlignControls(); }

namespace {

TVirtualKey ToVirtualKey(int Key) {
    switch (Key) {
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    default: return vkOther;
    }
}

}  // namespace

void TPaintedWidget::keyPressEvent(QKeyEvent* Event) {
    const TShiftState Shift = ShiftStateOf(Event->modifiers());
    bool Used = false;
    CallHandler(FControl, "OnKeyDown", [&] { Used = FControl->KeyDown(ToVirtualKey(Event->key()), Shift); });
    if (!Used) QWidget::keyPressEvent(Event);
}

void TPaintedWidget::focusInEvent(QFocusEvent*) {}

void TPaintedWidget::focusOutEvent(QFocusEvent*) {}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    for (TControl* C : FControls) C->FParent = nullptr;
    QWidget* W = FWidget;
    AdoptWidget(nullptr);
    delete W;
}

void TWinControl::AdoptWidget(QWidget* W) {
    if (FWidget) {
        // The children's windows go with this one.
        for (TControl* C : FControls)
            if (auto* Child = dynamic_cast<TWinControl*>(C)) Child->AdoptWidget(nullptr);
        Registry().remove(FWidget);
    }
    FWidget = W;
    if (FWidget) Registry().insert(FWidget, this);
}

TWinControl* TWinControl::FromWidget(const QWidget* W) {
    for (; W; W = W->parentWidget())
        if (TWinControl* C = Registry().value(W)) return C;
    return nullptr;
}

QWidget* TWinControl::CreateWidget(QWidget* ParentWidget) { return new TPaintedWidget(this, ParentWidget); }

void TWinControl::CreateWindow() {
    AdoptWidget(CreateWidget(Parent()->Widget()));
    FWidget->setGeometry(ToQRect(BoundsRect()));
    ApplyFocusPolicy();
    ApplyStyle();
    // Children given before this control had a window get theirs now.
    for (TControl* C : FControls)
        if (auto* Child = dynamic_cast<TWinControl*>(C); Child && !Child->FWidget) Child->CreateWindow();
    if (Visible()) FWidget->show();
}

void TWinControl::SetParent(TWinControl* AParent) {
    if (AParent == Parent()) return;
    TControl::SetParent(AParent);
    if (!AParent) {
        if (FWidget) FWidget->setParent(nullptr);
    } else if (!FWidget) {
        if (AParent->FWidget) CreateWindow();
    } else {
        FWidget->setParent(AParent->FWidget);
        FWidget->setGeometry(ToQRect(BoundsRect()));
        if (Visible()) FWidget->show();
    }
}

void TWinControl::AddControl(TControl* C) {
    FControls.push_back(C);
    if (C->Align() != alNone) AlignControls();
}

void TWinControl::RemoveControl(TControl* C) { std::erase(FControls, C); }

// A window moves itself, and Qt repaints what it uncovers: no area to invalidate here.
void TWinControl::BoundsChanged(const TRect&) {
    if (FWidget && Parent()) FWidget->setGeometry(ToQRect(BoundsRect()));
    if (Parent()) Parent()->ChildBoundsChanged();
}

void TWinControl::VisibleChanged() {
    if (FWidget) FWidget->setVisible(Visible());
}

void TWinControl::ColorChanged() {
    ApplyStyle();
    Invalidate();
}

void TWinControl::FontChanged() {
    ApplyStyle();
    for (TControl* C : FControls)
        if (!C->FFont) C->FontChanged();
    Invalidate();
}

void TWinControl::ApplyStyle() {}

void TWinControl::SetCursor(TCursor Value) {
    TControl::SetCursor(Value);
    if (FWidget) FWidget->setCursor(Value == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TWinControl::Invalidate() {
    if (FWidget) FWidget->update();
}

void TWinControl::InvalidateRect(const TRect& R) {
    if (FWidget && R.Width() > 0 && R.Height() > 0) FWidget->update(ToQRect(R));
}

TControl* TWinControl::ControlAtPos(TPoint P) {
    // Windows lie above the graphic controls that their parent paints.
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        auto* C = dynamic_cast<TWinControl*>(*It);
        if (C && C->Visible() && C->BoundsRect().Contains(P))
            return C->ControlAtPos(Point(P.X - C->Left(), P.Y - C->Top()));
    }
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        if (!C->IsWindowed() && C->Visible() && C->BoundsRect().Contains(P)) return C;
    }
    return this;
}

void TWinControl::SetTabStop(bool Value) {
    if (Value == FTabStop) return;
    FTabStop = Value;
    if (FWidget) ApplyFocusPolicy();
}

void TWinControl::ApplyFocusPolicy() { FWidget->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::NoFocus); }

bool TWinControl::CanFocus() const { return FWidget && FTabStop && Showing(); }

bool TWinControl::Focused() const { return FWidget && FWidget->window()->focusWidget() == FWidget; }

void TWinControl::SetFocus() {
    if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
}

void TWinControl::PaintWindow(QPainter& Painter, const QRegion& Area) {
    TCanvas Canvas(Painter, Area);
    Canvas.Font = Font();
    CallHandler(this, "OnPaint", [&] { Paint(Canvas); });
    for (TControl* C : FControls) {
        if (C->IsWindowed() || !C->Visible() || !Canvas.Exposed(C->BoundsRect())) continue;
        TCanvas::TScope Scope(Canvas, C->BoundsRect());
        TCanvas ChildCanvas(Painter, Area);
        ChildCanvas.Font = C->Font();
        CallHandler(C, "OnPaint", [&] { C->Paint(ChildCanvas); });
    }
}

bool TWinControl::KeyDown(TVirtualKey, TShiftState) { return false; }

void TWinControl::Paint(TCanvas& Canvas) {
    Canvas.Brush.Color = Color();
    Canvas.FillRect(ClientRect());
}

TRect TWinControl::ClientRect() const {
    return FWidget ? Rect(0, 0, FWidget->width(), FWidget->height()) : Rect(0, 0, Width(), Height());
}

void TWinControl::AlignControls() {
    if (FAligning || !FWidget) return;
    FAligning = true;
    const int ClientWidth = FWidget->width();
    int Bottom = FWidget->height();
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        if (C->Align() != alBottom || !C->Visible()) continue;
        Bottom -= C->Height();
        C->SetBounds(0, Bottom, ClientWidth, C->Height());
    }
    FAligning = false;
}

}  // namespace ludrix
