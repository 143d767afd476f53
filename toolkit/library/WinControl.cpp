#include "toolkit/library/WinControl.h"

#include <QHash>
#include <QPainter>
#include <QPaintEvent>

#include "toolkit/library/Canvas_p.h"
#include "toolkit/library/Control_p.h"
#include "toolkit/library/WinControl_p.h"

namespace ludrix {

namespace {

QHash<const QWidget*, TWinControl*>& Registry() {
    static QHash<const QWidget*, TWinControl*> Map;
    return Map;
}

}  // namespace

TPaintedWidget::TPaintedWidget(TWinControl* Control, QWidget* Parent) : QWidget(Parent), FControl(Control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TPaintedWidget::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    TPaintDevice Device{Painter, Event->region()};
    FControl->PaintWindow(Device);
}

void TPaintedWidget::resizeEvent(QResizeEvent*) { FControl->AlignControls(); }

void TPaintedWidget::focusInEvent(QFocusEvent* Event) {
    NotifyAccessible(FControl, Event->reason() == Qt::MouseFocusReason ? TAccessibleChange::PressFocus : TAccessibleChange::Focus);
}

void TPaintedWidget::focusOutEvent(QFocusEvent*) {}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

void TWinControl::SetAccessibleTable(const String& Group, TAccessibleCellNameEvent Headers) {
    FAccessibleTables.emplace_back(Group, std::move(Headers));
}

const TAccessibleCellNameEvent* TWinControl::AccessibleTableHeaders(const String& Group) const {
    for (const auto& [Name, Headers] : FAccessibleTables)
        if (Name == Group) return &Headers;
    return nullptr;
}

TWinControl::~TWinControl() {
    for (TControl* C : FControls) Orphan(C);
    QWidget* W = WidgetOf(this);
    AdoptHandle(nullptr);
    delete W;
}

void TWinControl::AdoptHandle(THandle Handle) {
    if (FHandle) {
        // The children's windows go with this one.
        for (TControl* C : FControls)
            if (TWinControl* Child = C->AsWindowed()) Child->AdoptHandle(nullptr);
        Registry().remove(WidgetOf(this));
    }
    FHandle = Handle;
    if (FHandle) Registry().insert(WidgetOf(this), this);
}

TWinControl* ControlOfWidget(const QWidget* W) {
    for (; W; W = W->parentWidget())
        if (TWinControl* C = Registry().value(W)) return C;
    return nullptr;
}

THandle TWinControl::CreateHandle(THandle ParentHandle) {
    return ToHandle(new TPaintedWidget(this, ToQWidget(ParentHandle)));
}

void TWinControl::CreateWindow() {
    AdoptHandle(CreateHandle(ParentWindow()->FHandle));
    QWidget* W = WidgetOf(this);
    W->setGeometry(ToQRect(BoundsRect()));
    ApplyFocusPolicy();
    ApplyStyle();
    // Children given before this control had a window get theirs now.
    for (TControl* C : FControls)
        if (TWinControl* Child = C->AsWindowed(); Child && !Child->FHandle) Child->CreateWindow();
    W->show();
}

void TWinControl::SetParent(TControlParent* AParent) {
    if (AParent == Parent()) return;
    TControl::SetParent(AParent);
    QWidget* W = WidgetOf(this);
    if (!AParent) {
        if (W) W->setParent(nullptr);
    } else if (!W) {
        if (ParentWindow()->FHandle) CreateWindow();
    } else {
        W->setParent(WidgetOf(ParentWindow()));
        W->setGeometry(ToQRect(BoundsRect()));
        W->show();
    }
}

void TWinControl::AddControl(TControl* C) {
    FControls.push_back(C);
    if (C->Align() != alNone) AlignControls();
}

void TWinControl::RemoveControl(TControl* C) { std::erase(FControls, C); }

// A window moves itself, and Qt repaints what it uncovers: no area to invalidate here.
void TWinControl::BoundsChanged(const TRect&) {
    if (FHandle && Parent()) WidgetOf(this)->setGeometry(ToQRect(BoundsRect()));
    if (Parent()) ParentWindow()->ChildBoundsChanged();
}

void TWinControl::ColorChanged() {
    ApplyStyle();
    Invalidate();
}

void TWinControl::FontChanged() {
    ApplyStyle();
    for (TControl* C : FControls) ParentFontChanged(C);
    Invalidate();
}

void TWinControl::ApplyStyle() {}

void TWinControl::SetCursor(TCursor Value) {
    TControl::SetCursor(Value);
    if (FHandle) WidgetOf(this)->setCursor(Value == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TWinControl::Invalidate() {
    if (FHandle) WidgetOf(this)->update();
}

void TWinControl::InvalidateRect(const TRect& R) {
    if (FHandle && R.Width() > 0 && R.Height() > 0) WidgetOf(this)->update(ToQRect(R));
}

void TWinControl::SetTabStop(bool Value) {
    if (Value == FTabStop) return;
    FTabStop = Value;
    if (FHandle) ApplyFocusPolicy();
}

void TWinControl::ApplyFocusPolicy() { WidgetOf(this)->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::NoFocus); }

bool TWinControl::CanFocus() const { return FHandle && FTabStop; }

bool TWinControl::Focused() const { return FHandle && WidgetOf(this)->window()->focusWidget() == WidgetOf(this); }

void TWinControl::SetFocus() {
    if (FHandle) WidgetOf(this)->setFocus(Qt::OtherFocusReason);
}

void TWinControl::PaintWindow(TPaintDevice& Device) {
    TCanvas Canvas(Device);
    Canvas.Font = Font();
    CallHandler(this, "OnPaint", [&] { Paint(Canvas); });
    for (TControl* C : FControls) {
        if (C->AsWindowed() || !Canvas.Exposed(C->BoundsRect())) continue;
        TCanvas::TScope Scope(Canvas, C->BoundsRect());
        TCanvas ChildCanvas(Device);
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
    const QWidget* W = WidgetOf(this);
    return W ? Rect(0, 0, W->width(), W->height()) : Rect(0, 0, Width(), Height());
}

void TWinControl::AlignControls() {
    if (FAligning || !FHandle) return;
    FAligning = true;
    const int ClientWidth = WidgetOf(this)->width();
    int Bottom = WidgetOf(this)->height();
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        if (C->Align() != alBottom) continue;
        Bottom -= C->Height();
        C->SetBounds(0, Bottom, ClientWidth, C->Height());
    }
    FAligning = false;
}

}  // namespace ludrix
