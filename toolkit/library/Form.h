#pragma once
// A top-level window. Its client area scrolls when the window is smaller than its
// contents. A control aligned to the bottom stays at the bottom of what scrolls: of the
// window when that is larger than the contents, else of the whole scroll range.

#include <functional>
#include <map>
#include <vector>

#include "toolkit/library/FormDescription.h"
#include "toolkit/library/WinControl.h"

namespace ludrix {

class TFormWindow;

using THandlerTable = std::map<String, TNotifyEvent>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    // The size of the window inside its frame. ClientRect() is the area that scrolls: at
    // least that size, and as large as the contents.
    void SetClientSize(int AWidth, int AHeight);

    void Show();

    // The focused control of this form, whether or not the form's window is active.
    TWinControl* ActiveControl() const;

    // Raised once, when the form is first shown.
    TNotifyEvent OnActivate;

    // The controls whose announcements (OnAccessibleAnnouncement) a client reads, in this
    // order, as the window's status bar: a part that a client alone sees. Those that announce
    // nothing now are left out.
    void SetAccessibleStatus(const std::vector<TControl*>& Lines);
    std::vector<TControl*> AccessibleStatus() const;
    // Whether the click being handled is an assistive client's (a control's press action),
    // not the pointer's.
    bool ClickFromClient() const;
    // What a client is told the window holds: announced once a run, after the first focus a
    // client is told of; asked only by a client.
    TAccessibleNameEvent OnAccessibleHint;

    // Sees every key of the window before its focused control (TWinControl::PreviewKey).
    std::function<bool(TObject* Sender, TVirtualKey Key, TShiftState Shift)> OnKeyPreview;
    bool PreviewKey(TVirtualKey Key, TShiftState Shift) override { return OnKeyPreview && OnKeyPreview(this, Key, Shift); }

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
    std::vector<TTracked<TControl>> FAccessibleStatus;
};

}  // namespace ludrix
