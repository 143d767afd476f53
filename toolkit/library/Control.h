#pragma once
// A control: a component with bounds inside a parent, a colour and a font that it takes
// from the parent until it is given its own, and the mouse events that its form's window
// raises on it.

#include <optional>

#include "toolkit/library/Canvas.h"
#include "toolkit/library/Colors.h"
#include "toolkit/library/Component.h"
#include "toolkit/library/Font.h"
#include "toolkit/library/Types.h"

namespace ludrix {

class TControl;
class TWinControl;
struct TControlDescription;

// What a control asks of the control that holds it: a place, a repaint, and the colour and
// font it inherits. Windowed controls are the ones that hold others.
class TControlParent {
protected:
    ~TControlParent() = default;

    // R is in the parent's client coordinates.
    virtual void InvalidateRect(const TRect& R) = 0;
    virtual void AddControl(TControl* C) = 0;
    virtual void RemoveControl(TControl* C) = 0;
    // A child's bounds or alignment changed.
    virtual void ChildBoundsChanged() = 0;
    virtual TColor ColorForChildren() const = 0;
    virtual TFont FontForChildren() const = 0;
    // The windowed control that this parent is.
    virtual TWinControl* HoldingControl() = 0;
    // Where the parent's client area lies in its form's client area.
    virtual TPoint ClientOrigin() const = 0;

    // A parent going away leaves its children without one.
    static void Orphan(TControl* Child);
    // The parent's font changed: a child that has no font of its own shows the new one.
    static void ParentFontChanged(TControl* Child);

    friend class TControl;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    TControlParent* Parent() const { return FParent; }
    // The parent as the windowed control it is; null without one.
    TWinControl* ParentWindow() const;
    virtual void SetParent(TControlParent* AParent);
    // Takes the settings of its entry in a window description, once it has its parent: the
    // ones every control has here, its own kind's in its override.
    virtual void ApplyDescription(const TControlDescription& Entry);

    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width(); }
    int Height() const { return FBounds.Height(); }
    TRect BoundsRect() const { return FBounds; }
    void SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
    void SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
    void SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
    void SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);

    // clDefault takes the parent's colour.
    TColor Color() const;
    void SetColor(TColor Value);

    // The parent's font until the control is given one of its own.
    TFont Font() const;
    void SetFont(const TFont& Value);

    TCursor Cursor() const { return FCursor; }
    virtual void SetCursor(TCursor Value) { FCursor = Value; }

    // Position of this control's top-left corner in its form's client area.
    TPoint FormOrigin() const;

    // Asks for this control to be painted again.
    virtual void Invalidate();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // Raised by the form's window, in this control's own coordinates.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Click();
    // Whole notches; positive when the wheel is turned up.
    virtual void MouseWheel(int Notches, TShiftState Shift);

    // What an assistive client is told of the control. The name event names it whenever a
    // client asks, and by default makes it something to press, whose one action is a left
    // click at its centre. Controls of one parent given the same group are told as one group
    // of that name, in reading order.
    TAccessibleNameEvent OnAccessibleName;
    const String& AccessibleGroup() const { return FAccessibleGroup; }
    void SetAccessibleGroup(const String& Value) { FAccessibleGroup = Value; }
    // Each control answers for itself, asked each time a client asks and only while one
    // listens: what it is (a graphic control without a name event is not told), its name, the
    // text it reads (none for most), its state and whether it can be pressed.
    virtual TAccessibleRole AccessibleRole() const;
    virtual String AccessibleName() const;
    virtual std::optional<String> AccessibleText() const { return std::nullopt; }
    virtual TAccessibleState AccessibleState() const { return {}; }
    virtual bool AccessiblePressable() const { return bool(OnAccessibleName); }
    // What a client hears of the control apart from reading it: the event's answer, said each
    // time the control's text changes, and when a window takes the focus (after what it is
    // told of itself); an empty answer says nothing. A form's status lines are read by their
    // announcements as its status bar (TForm::SetAccessibleStatus). Asked only while a client
    // listens.
    TAccessibleNameEvent OnAccessibleAnnouncement;
    String AccessibleAnnouncement() const;
    // Tells a client a text once, apart from the window, as the control's announcement; and
    // that the name the control answers has changed. Neither does anything while no client
    // listens, which AccessibilityListens tells.
    void AccessibleAnnounce(const String& Text) const;
    void AccessibleNameChanged();
    static bool AccessibilityListens();

    // Controls made of a platform widget handle the mouse input they are given themselves.
    virtual bool HasNativeInput() const { return false; }

    // Graphic controls are painted by their parent; windowed ones paint their own window.
    // This control as a windowed one; null for a graphic control.
    virtual TWinControl* AsWindowed() { return nullptr; }
    virtual const TWinControl* AsWindowed() const { return nullptr; }
    virtual void Paint(TCanvas& Canvas);
    // Whether the pointer's input over it is its own; else it goes to what lies under it.
    virtual bool TakesInput() const { return true; }

protected:
    // The usual setter of a property that shows: nothing when the value is the same,
    // else the new value and a repaint.
    template <typename T>
    void SetShown(T& Field, const T& Value) {
        if (Field == Value) return;
        Field = Value;
        Invalidate();
    }

    virtual void BoundsChanged(const TRect& Old);
    virtual void ColorChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }

private:
    TControlParent* FParent = nullptr;
    TRect FBounds;
    TAlign FAlign = alNone;
    TColor FColor = clDefault;
    std::optional<TFont> FFont;
    TCursor FCursor = crDefault;
    String FAccessibleGroup;
    friend class TControlParent;
};

// A control without a window of its own: its parent paints it and routes its input.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TGraphicControl"; }
};

}  // namespace ludrix
