#include "toolkit/library/Control.h"

#include "toolkit/library/Control_p.h"
#include "toolkit/library/FormDescription.h"

namespace ludrix {

namespace {

TAccessibleNotifier Notifier = nullptr;
TAccessibleAnnouncer Announcer = nullptr;
TAccessibleListening Listening = nullptr;

}  // namespace

void SetAccessibleNotifier(TAccessibleNotifier Value) { Notifier = Value; }

void NotifyAccessible(TControl* Control, TAccessibleChange What) {
    if (Notifier) Notifier(Control, What);
}

void SetAccessibleAnnouncer(TAccessibleAnnouncer AnnounceWith, TAccessibleListening ListeningWith) {
    Announcer = AnnounceWith;
    Listening = ListeningWith;
}

void TControl::AccessibleAnnounce(const String& Text) const {
    if (Announcer) Announcer(this, Text);
}

void TControl::AccessibleNameChanged() { NotifyAccessible(this, TAccessibleChange::Name); }

bool TControl::AccessibilityListens() { return Listening && Listening(); }

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
    NotifyAccessible(this, TAccessibleChange::Gone);
    if (FParent) {
        FParent->InvalidateRect(FBounds);
        FParent->RemoveControl(this);
    }
}

void TControl::SetParent(TControlParent* AParent) {
    if (AParent == FParent) return;
    if (FParent) {
        FParent->InvalidateRect(FBounds);
        FParent->RemoveControl(this);
    }
    FParent = AParent;
    if (FParent) {
        FParent->AddControl(this);
        Invalidate();
    }
}

void TControl::ApplyDescription(const TControlDescription& E) {
    if (E.Font) SetFont(*E.Font);
    if (E.Color != clDefault) SetColor(E.Color);
    SetBounds(E.Left, E.Top, E.Width, E.Height);
    SetAlign(E.Align);
    SetCursor(E.Cursor);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const TRect New = Rect(ALeft, ATop, ALeft + AWidth, ATop + AHeight);
    if (New == FBounds) return;
    const TRect Old = FBounds;
    FBounds = New;
    BoundsChanged(Old);
}

void TControl::BoundsChanged(const TRect& Old) {
    if (!FParent) return;
    FParent->InvalidateRect(Old);
    FParent->InvalidateRect(FBounds);
    FParent->ChildBoundsChanged();
}

void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    if (FParent) FParent->ChildBoundsChanged();
}

TColor TControl::Color() const {
    if (FColor == clDefault) return FParent ? FParent->ColorForChildren() : clBtnFace;
    return FColor;
}

void TControl::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    ColorChanged();
}

TFont TControl::Font() const {
    if (FFont) return *FFont;
    return FParent ? FParent->FontForChildren() : TFont{};
}

void TControl::SetFont(const TFont& Value) {
    if (FFont == Value) return;
    FFont = Value;
    FontChanged();
}

// The form's own bounds place its window on the desktop, not inside a client area.
TPoint TControl::FormOrigin() const {
    if (!FParent) return TPoint{};
    const TPoint Client = FParent->ClientOrigin();
    return Point(Client.X + Left(), Client.Y + Top());
}

void TControl::Invalidate() {
    if (FParent) FParent->InvalidateRect(FBounds);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) CallHandler(this, "OnMouseDown", [&] { OnMouseDown(this, Button, Shift, X, Y); });
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) CallHandler(this, "OnMouseUp", [&] { OnMouseUp(this, Button, Shift, X, Y); });
}

void TControl::MouseMove(TShiftState, int, int) {}

void TControl::Click() {
    if (OnClick) CallHandler(this, "OnClick", [&] { OnClick(this); });
}

void TControl::MouseWheel(int, TShiftState) {}

void TControl::Paint(TCanvas&) {}

TAccessibleRole TControl::AccessibleRole() const { return OnAccessibleName ? arButton : arNone; }

String TControl::AccessibleName() const {
    String Name;
    // The event's Sender is the control, as for every other event.
    if (OnAccessibleName)
        CallHandler(this, "OnAccessibleName", [&] { Name = OnAccessibleName(const_cast<TControl*>(this)); });
    return Name;
}

String TControl::AccessibleAnnouncement() const {
    String Text;
    if (OnAccessibleAnnouncement)
        CallHandler(this, "OnAccessibleAnnouncement", [&] { Text = OnAccessibleAnnouncement(const_cast<TControl*>(this)); });
    return Text;
}

TWinControl* TControl::ParentWindow() const { return FParent ? FParent->HoldingControl() : nullptr; }

void TControlParent::Orphan(TControl* Child) { Child->FParent = nullptr; }

void TControlParent::ParentFontChanged(TControl* Child) {
    if (!Child->FFont) Child->FontChanged();
}

}  // namespace ludrix
