#pragma once
// A control with a window of its own on the screen. It holds child controls, paints the
// graphic ones among them, and can take the keyboard focus.

#include <utility>
#include <vector>

#include "toolkit/library/Control.h"

namespace ludrix {

class TControlAccessible;
class TPaintedWidget;

class TWinControl : public TControl, public TControlParent {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    TWinControl* AsWindowed() override { return this; }
    const TWinControl* AsWindowed() const override { return this; }

    void SetParent(TControlParent* AParent) override;
    // Fills the window with its colour; controls that show more paint over it.
    void Paint(TCanvas& Canvas) override;
    void SetCursor(TCursor Value) override;
    void Invalidate() override;
    TRect ClientRect() const;
    // R is in this control's client coordinates.
    void InvalidateRect(const TRect& R) override;

    // Children in the order they were given this parent; later ones lie on top.
    const std::vector<TControl*>& Controls() const { return FControls; }

    void SetTabStop(bool Value);
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    // The window on the screen; null until the control first gets a parent that has one.
    THandle Handle() const { return FHandle; }

    // A key pressed while this control has the focus; returns whether it was used. Tab and
    // Shift+Tab never arrive here: they move the focus.
    virtual bool KeyDown(TVirtualKey Key, TShiftState Shift);
    // The same for a control made of a platform widget, before the platform's own handling;
    // returns whether it was used.
    virtual bool NativeKeyDown(TVirtualKey, TShiftState) { return false; }
    // A form sees every key before its focused control, Tab and Shift+Tab too (vkTab), which
    // still move the focus after it; returns whether it used the key.
    virtual bool PreviewKey(TVirtualKey, TShiftState) { return false; }

    // A window that the library paints is told to a client as a pane, or a button when it
    // has a name event; the interface its window is read through is made when a client first
    // asks for it. A control whose window holds more than its children (a grid's cells) makes
    // its own; one made of a platform widget is told as the platform tells that widget.
    TAccessibleRole AccessibleRole() const override { return OnAccessibleName ? arButton : arPane; }
    virtual TControlAccessible* NewAccessible(THandle Window);
    // The most characters a client may put in its text; 0 when it sets no limit of its own.
    virtual int AccessibleTextLimit() const { return 0; }
    // The children given that group (TControl::SetAccessibleGroup) are told as a table whose
    // rows are their tops and columns their lefts, each a cell with its one action, the
    // columns' and rows' headers named by the event (ARow -1 for a column's, ACol -1 for a row's).
    void SetAccessibleTable(const String& Group, TAccessibleCellNameEvent Headers);
    // The headers' event of that group's table; null when the group is no table.
    const TAccessibleCellNameEvent* AccessibleTableHeaders(const String& Group) const;

protected:
    // Makes the window inside Parent's; the default one is painted by the library.
    virtual THandle CreateHandle(THandle ParentHandle);
    // Gives a window made elsewhere (a form's) to this control.
    void AdoptHandle(THandle Handle);
    void AlignControls();
    void BoundsChanged(const TRect& Old) override;
    void ColorChanged() override;
    void FontChanged() override;
    // Brings what the window shows of the control's settings (text, font, colours) up to
    // date; the cursor is set apart, by SetCursor.
    virtual void ApplyStyle();
    void ChildBoundsChanged() override { AlignControls(); }

private:
    void AddControl(TControl* C) override;
    void RemoveControl(TControl* C) override;
    TColor ColorForChildren() const override { return Color(); }
    TFont FontForChildren() const override { return Font(); }
    TPoint ClientOrigin() const override { return FormOrigin(); }
    TWinControl* HoldingControl() override { return this; }
    void CreateWindow();
    void ApplyFocusPolicy();
    // What the painted window asks: its picture, in the part of it that is exposed.
    void PaintWindow(TPaintDevice& Device);

    THandle FHandle = nullptr;
    std::vector<TControl*> FControls;
    std::vector<std::pair<String, TAccessibleCellNameEvent>> FAccessibleTables;
    bool FTabStop = false;
    bool FAligning = false;
    friend class TPaintedWidget;
};

}  // namespace ludrix
