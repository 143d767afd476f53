#include "toolkit/Form.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/InputRouter.h"
#include "toolkit/Label.h"
#include "toolkit/Memo.h"
#include "toolkit/StaticText.h"
#include "toolkit/WinControl_p.h"

namespace ludrix {

// The desktop's window: a scroll area over the form's client area.
class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm* Form) : Scroller(new QScrollArea(this)), FForm(Form) {
        Scroller->setFrameShape(QFrame::NoFrame);
        Scroller->setWidgetResizable(true);
        Scroller->setFocusPolicy(Qt::NoFocus);
        // The window's own scroll bars: no focus, and no menu of their own.
        for (QScrollBar* Bar : {Scroller->horizontalScrollBar(), Scroller->verticalScrollBar()}) {
            Bar->setFocusPolicy(Qt::NoFocus);
            Bar->setContextMenuPolicy(Qt::NoContextMenu);
        }
    }

    QScrollArea* const Scroller;

protected:
    void resizeEvent(QResizeEvent*) override { Scroller->setGeometry(rect()); }
    void showEvent(QShowEvent* Event) override {
        if (!Event->spontaneous()) FForm->Shown();
    }

private:
    TForm* const FForm;
};

namespace {

TControl* CreateDescribed(TForm* Form, const TControlDescription& D) {
    switch (D.Kind) {
    case ckLabel: return new TLabel(Form);
    case ckButton: return new TButton(Form);
    case ckStaticText: return new TStaticText(Form);
    case ckMemo: return new TMemo(Form);
    }
    throw std::invalid_argument("unknown kind of control");
}

QPoint Floor(const QPointF& P) { return QPoint(int(std::floor(P.x())), int(std::floor(P.y()))); }

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), FWindow(new TFormWindow(this)) {
    auto* Client = new TPaintedWidget(this, nullptr);
    FWindow->Scroller->setWidget(Client);
    AdoptWidget(Client);
    SetColor(clBtnFace);
}

TForm::~TForm() {
    // Owned controls go first, while the window that holds theirs is still there.
    DestroyComponents();
    TInputRouter::Forget(this);
    if (Application) Application->FormDestroyed(this);
    QWidget* W = FWindow;
    AdoptWidget(nullptr);
    FWindow = nullptr;
    delete W;
}

void TForm::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    FWindow->setWindowTitle(QString::fromStdString(Value));
}

void TForm::SetClientSize(int AWidth, int AHeight) { FWindow->resize(AWidth, AHeight); }
THandle TForm::Handle() const { return FWindow; }
QWidget* TForm::Window() const { return FWindow; }

void TForm::Show() { FWindow->show(); }

void TForm::Shown() {
    if (FActivated) return;
    // The first show makes the form active, whether or not the desktop gives it the focus.
    FActivated = true;
    TInputRouter::Attach(this);
    auto First = std::find_if(FTabOrder.begin(), FTabOrder.end(), [](TWinControl* C) { return C->CanFocus(); });
    if (First != FTabOrder.end()) (*First)->SetFocus();
    if (OnActivate) CallHandler(this, "OnActivate", [&] { OnActivate(this); });
}

TWinControl* TForm::ActiveControl() const {
    TWinControl* C = FromWidget(FWindow->focusWidget());
    return C == this ? nullptr : C;
}

TControl* TForm::ControlAtWindowPos(const QPointF& WindowPos, TPoint& Local) const {
    const QPoint W = Floor(WindowPos);
    const QWidget* Viewport = FWindow->Scroller->viewport();
    if (!QRect(Viewport->mapTo(FWindow, QPoint(0, 0)), Viewport->size()).contains(W)) return nullptr;
    const QPoint C = Widget()->mapFrom(FWindow, W);
    TControl* Found = const_cast<TForm*>(this)->ControlAtPos(Point(C.x(), C.y()));
    Local = WindowPosToControl(Found, WindowPos);
    return Found;
}

TPoint TForm::WindowPosToControl(const TControl* Control, const QPointF& WindowPos) const {
    const QPoint C = Widget()->mapFrom(FWindow, Floor(WindowPos));
    const TPoint Origin = Control->FormOrigin();
    return Point(C.x() - Origin.X, C.y() - Origin.Y);
}

void TForm::NotDescribed(const char* ControlName, const TComponent* Found) const {
    const String Quoted = "\"" + String(ControlName) + "\"";
    throw EDescriptionError(Name() + ": " +
                            (Found ? "the control " + Quoted + " is a " + Found->ClassName() + ", not the kind the form looks for"
                                   : "the window description has no control named " + Quoted));
}

void TForm::ChildBoundsChanged() {
    // Alignment goes first, because the range is computed from the bounds it leaves.
    AlignControls();
    UpdateScrollRange();
}

void TForm::UpdateScrollRange() {
    // What must stay reachable: every free control, and the bottom-aligned ones below them.
    int Right = 0, Bottom = 0, Aligned = 0;
    for (const TControl* C : Controls()) {
        if (!C->Visible()) continue;
        if (C->Align() == alBottom) {
            Aligned += C->Height();
        } else {
            Right = std::max(Right, C->Left() + C->Width());
            Bottom = std::max(Bottom, C->Top() + C->Height());
        }
    }
    const QSize Extent(Right, Bottom + Aligned);
    if (Widget()->minimumSize() != Extent) Widget()->setMinimumSize(Extent);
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
        TControl* C = CreateDescribed(this, E);
        C->SetName(E.Name);
        C->SetParent(this);
        if (E.Font) C->SetFont(*E.Font);
        if (E.Color != clDefault) C->SetColor(E.Color);
        C->SetBounds(E.Left, E.Top, E.Width, E.Height);
        C->SetAlign(E.Align);
        C->SetCursor(E.Cursor);
        if (E.OnClick) C->OnClick = Handler(E.OnClick);
        if (auto* L = dynamic_cast<TLabel*>(C)) L->SetCaption(E.Caption);
        if (auto* B = dynamic_cast<TButton*>(C)) B->SetCaption(E.Caption);
        if (auto* S = dynamic_cast<TStaticText*>(C)) {
            S->SetCaption(E.Caption);
            S->SetAlignment(E.Alignment);
        }
        if (auto* M = dynamic_cast<TMemo*>(C)) M->SetLines(E.Lines);
        if (auto* W = dynamic_cast<TWinControl*>(C); W && E.TabOrder >= 0) Ordered.emplace_back(E.TabOrder, W);
    }
    std::stable_sort(Ordered.begin(), Ordered.end(), [](auto& A, auto& B) { return A.first < B.first; });
    FTabOrder.clear();
    for (auto& [Order, C] : Ordered) FTabOrder.push_back(C);
    // Qt's focus chain follows the tab order; controls made later come after, in the order made.
    QWidget* Previous = nullptr;
    for (TWinControl* C : FTabOrder) {
        if (!C->TabStop()) continue;
        if (Previous) QWidget::setTabOrder(Previous, C->Widget());
        Previous = C->Widget();
    }
}

}  // namespace ludrix
