#include "toolkit/library/Form.h"

#include <algorithm>

#include "toolkit/library/FormWindow_p.h"
#include "toolkit/library/WinControl_p.h"

namespace ludrix {

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner), FWindow(new TFormWindow(this, [this] {
          if (OnActivate) CallHandler(this, "OnActivate", [&] { OnActivate(this); });
      })) {
    auto* Client = new TPaintedWidget(this, nullptr);
    FWindow->SetClient(Client);
    AdoptHandle(ToHandle(Client));
    SetColor(clBtnFace);
}

TForm::~TForm() {
    // Owned controls go first, while the window that holds theirs is still there.
    DestroyComponents();
    QWidget* W = FWindow;
    AdoptHandle(nullptr);
    FWindow = nullptr;
    delete W;
}

void TForm::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    FWindow->setWindowTitle(QString::fromStdString(Value));
}

void TForm::SetClientSize(int AWidth, int AHeight) { FWindow->resize(AWidth, AHeight); }

void TForm::Show() { FWindow->show(); }

void TForm::SetAccessibleStatus(const std::vector<TControl*>& Lines) {
    FAccessibleStatus.assign(Lines.begin(), Lines.end());
}

std::vector<TControl*> TForm::AccessibleStatus() const {
    std::vector<TControl*> Result;
    for (const TTracked<TControl>& Line : FAccessibleStatus)
        if (TControl* C = Line.Get()) Result.push_back(C);
    return Result;
}

bool TForm::ClickFromClient() const { return FWindow->ClickAsked(); }

TWinControl* TForm::ActiveControl() const { return FWindow->FocusedControl(); }

void TForm::NotDescribed(const char* ControlName, const TComponent* Found) const {
    const String Quoted = String(1, '"') + ControlName + '"';
    throw EDescriptionError(Name() + ": " +
                            (Found ? "the control " + Quoted + " is a " + Found->ClassName() + ", not the kind the form looks for"
                                   : "the window description has no control named " + Quoted));
}

void TForm::ChildBoundsChanged() {
    AlignControls();
    UpdateScrollRange();
}

void TForm::UpdateScrollRange() {
    // What must stay reachable: every free control, and the bottom-aligned ones below them.
    int Right = 0, Bottom = 0, Aligned = 0;
    for (const TControl* C : Controls()) {
        if (C->Align() == alBottom) {
            Aligned += C->Height();
        } else {
            Right = std::max(Right, C->Left() + C->Width());
            Bottom = std::max(Bottom, C->Top() + C->Height());
        }
    }
    const QSize Extent(Right, Bottom + Aligned);
    QWidget* Client = WidgetOf(this);
    if (Client->minimumSize() != Extent) Client->setMinimumSize(Extent);
}

void TForm::LoadDescription(const TFormDescription& D, const THandlerTable& Handlers) {
    auto Handler = [&](const char* HandlerName) {
        const auto Found = Handlers.find(HandlerName);
        if (Found == Handlers.end())
            throw EDescriptionError(String(D.Name) + ": the window description names a handler \"" + HandlerName +
                                    "\" that the form does not have");
        return Found->second;
    };
    SetName(D.Name);
    SetCaption(D.Caption);
    SetColor(D.Color);
    SetFont(D.Font);
    FWindow->move(D.Left, D.Top);
    SetClientSize(D.ClientWidth, D.ClientHeight);
    if (D.OnActivate) OnActivate = Handler(D.OnActivate);

    std::vector<std::pair<int, TWinControl*>> Ordered;
    for (const TControlDescription& E : D.Controls) {
        if (!E.Kind) throw EDescriptionError(String(D.Name) + ": the window description names no kind for \"" + E.Name + "\"");
        TControl* C = E.Kind(this);
        C->SetName(E.Name);
        C->SetParent(this);
        if (E.OnClick) C->OnClick = Handler(E.OnClick);
        C->ApplyDescription(E);
        // Only windowed controls take the focus.
        if (TWinControl* W = C->AsWindowed(); W && E.TabOrder >= 0) Ordered.emplace_back(E.TabOrder, W);
    }
    std::stable_sort(Ordered.begin(), Ordered.end(), [](auto& A, auto& B) { return A.first < B.first; });
    std::vector<TWinControl*> TabOrder;
    for (auto& [Order, C] : Ordered) TabOrder.push_back(C);
    FWindow->SetTabOrder(TabOrder);
}

}  // namespace ludrix
