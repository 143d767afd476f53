#pragma once
// A top-level window. Its client area scrolls when the window is smaller than its
// contents. A control aligned to the bottom stays at the bottom of what scrolls: of the
// window when that is larger than the contents, else of the whole scroll range.

#include <functional>
#include <map>

#include "toolkit/FormDescription.h"
#include "toolkit/WinControl.h"

class QPointF;

namespace ludrix {

class TFormWindow;

// An opaque reference to a form's window, for requests made on its behalf.
using THandle = const void*;

using THandlerTable = std::map<String, TNotifyEvent>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    void SetClientSize(int AWidth, int AHeight);
    THandle Handle() const;

    void Show();

    // The focused control of this form, whether or not the form's window is active.
    TWinControl* ActiveControl() const;

    // Raised once, when the form is first shown.
    TNotifyEvent OnActivate;

    // The window the desktop shows; the form's own widget is its client area.
    QWidget* Window() const;

    // For the input router: the showing control at a point of the window, and the point in
    // that control's coordinates; null where the point is on no control of ours.
    TControl* ControlAtWindowPos(const QPointF& WindowPos, TPoint& Local) const;
    TPoint WindowPosToControl(const TControl* Control, const QPointF& WindowPos) const;

    // Called by the window.
    void Shown();

protected:
    // Creates the described controls, binding handler names through Handlers.
    void LoadDescription(const TFormDescription& Description, const THandlerTable& Handlers);
    // The described control of that name and class; else an EDescriptionError.
    template <typename T>
    T* Find(const char* ControlName) const {
        TComponent* Found = FindComponent(ControlName);
        if (auto* Result = dynamic_cast<T*>(Found)) return Result;
        NotDescribed(ControlName, Found);
    }
    void ChildBoundsChanged() override;

private:
    [[noreturn]] void NotDescribed(const char* ControlName, const TComponent* Found) const;
    void UpdateScrollRange();

    TFormWindow* FWindow = nullptr;
    String FCaption;
    std::vector<TWinControl*> FTabOrder;
    bool FActivated = false;
};

}  // namespace ludrix
