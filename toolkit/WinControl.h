#pragma once
// A control with a window of its own (a Qt widget). It holds child controls, paints the
// graphic ones among them, and can take the keyboard focus.

#include <vector>

#include "toolkit/Control.h"

class QPainter;
class QRegion;
class QWidget;

namespace ludrix {

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    bool IsWindowed() const override { return true; }

    void SetParent(TWinControl* AParent) override;
    // Fills the window with its colour; controls that show more paint over it.
    void Paint(TCanvas& Canvas) override;
    void SetCursor(TCursor Value) override;
    void Invalidate() override;
    TRect ClientRect() const;
    // R is in this control's client coordinates.
    void InvalidateRect(const TRect& R);

    // Children in the order they were given this parent; later ones lie on top.
    const std::vector<TControl*>& Controls() const { return FControls; }
    // The showing control at P (client coordinates) that lies deepest; this one if none.
    TControl* ControlAtPos(TPoint P);

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    // The on-screen window; null until the control first gets a parent that has one.
    QWidget* Widget() const { return FWidget; }
    // The control whose window is W or holds W.
    static TWinControl* FromWidget(const QWidget* W);

    // Called by the control's window.
    void PaintWindow(QPainter& Painter, const QRegion& Area);
    void AlignControls();
    // A key pressed while this control has the focus; returns whether it was used. Tab and
    // Shift+Tab never arrive here: they move the focus.
    virtual bool KeyDown(TVirtualKey Key, TShiftState Shift);

protected:
    // Makes the window inside ParentWidget; the default one is painted by PaintWindow.
    virtual QWidget* CreateWidget(QWidget* ParentWidget);
    // Gives a window made elsewhere (a form's) to this control.
    void AdoptWidget(QWidget* W);
    void BoundsChanged(const TRect& Old) override;
    void ColorChanged() override;
    void FontChanged() override;
    void VisibleChanged() override;
    // Brings the window's font, colours and cursor up to date.
    virtual void ApplyStyle();
    // A child's bounds or alignment changed.
    virtual void ChildBoundsChanged() { AlignControls(); }

private:
    void AddControl(TControl* C);
    void RemoveControl(TControl* C);
    void CreateWindow();
    void ApplyFocusPolicy();

    QWidget* FWidget = nullptr;
    std::vector<TControl*> FControls;
    bool FTabStop = false;
    bool FAligning = false;
    friend class TControl;
};

}  // namespace ludrix
