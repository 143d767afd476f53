#include "toolkit/library/FormWindow_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "toolkit/library/WinControl_p.h"

namespace ludrix {

namespace {

constexpr int NotchAngle = 120;

bool ToButton(Qt::MouseButton B, TMouseButton& Result) {
    switch (B) {
    case Qt::LeftButton: Result = mbLeft; return true;
    case Qt::RightButton: Result = mbRight; return true;
    case Qt::MiddleButton: Result = mbMiddle; return true;
    default: return false;
    }
}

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
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_F1: return vkF1;
    default:
        if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return Key0(Key - Qt::Key_0);
        if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return KeyA(Key - Qt::Key_A);
        return vkOther;
    }
}

TShiftState ShiftOf(const QInputEvent* E, Qt::MouseButtons Buttons, bool Double) {
    TShiftState S = ShiftStateOf(E->modifiers(), Buttons);
    S.Double = Double;
    return S;
}

QPoint Floor(const QPointF& P) { return QPoint(int(std::floor(P.x())), int(std::floor(P.y()))); }

// Runs one delivery to Target; the result tells whether Target is still there after it.
template <typename F>
bool Deliver(TControl* Target, F&& Step) {
    const TTracked<TControl> Watched(Target);
    Step();
    return bool(Watched);
}

// The control at P (Parent's client coordinates) that lies deepest; Parent if none.
TControl* ControlAtPos(TWinControl* Parent, TPoint P) {
    const auto& Children = Parent->Controls();
    // Windows lie above the graphic controls that their parent paints.
    for (auto It = Children.rbegin(); It != Children.rend(); ++It) {
        TControl* C = *It;
        if (TWinControl* W = C->AsWindowed(); W && C->BoundsRect().Contains(P))
            return ControlAtPos(W, Point(P.X - C->Left(), P.Y - C->Top()));
    }
    for (auto It = Children.rbegin(); It != Children.rend(); ++It) {
        TControl* C = *It;
        if (!C->AsWindowed() && C->TakesInput() && C->BoundsRect().Contains(P)) return C;
    }
    return Parent;
}

}  // namespace

TFormWindow::TFormWindow(TWinControl* Form, std::function<void()> Activated)
    : FForm(Form), FActivated(std::move(Activated)), FScroller(new QScrollArea(this)) {
    FScroller->setFrameShape(QFrame::NoFrame);
    FScroller->setWidgetResizable(true);
    FScroller->setFocusPolicy(Qt::NoFocus);
    // The window's own scroll bars: no focus, and no menu of their own.
    for (QScrollBar* Bar : {FScroller->horizontalScrollBar(), FScroller->verticalScrollBar()}) {
        Bar->setFocusPolicy(Qt::NoFocus);
        Bar->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

void TFormWindow::SetClient(QWidget* Client) { FScroller->setWidget(Client); }

void TFormWindow::SetTabOrder(const std::vector<TWinControl*>& Order) {
    FTabOrder.assign(Order.begin(), Order.end());
}

TWinControl* TFormWindow::FocusedControl() const {
    TWinControl* C = ControlOfWidget(focusWidget());
    return C == FForm ? nullptr : C;
}

void TFormWindow::ClickAt(const QWidget* Inside, QPoint Point) {
    // Margins of up to 50 pixels, as Qt's default, but never so wide that a small view puts
    // the point beyond its far edge.
    const QPoint InClient = Inside->mapTo(FScroller->widget(), Point);
    const QSize View = FScroller->viewport()->size();
    FScroller->ensureVisible(InClient.x(), InClient.y(), std::clamp((View.width() - 1) / 2, 0, 50),
                             std::clamp((View.height() - 1) / 2, 0, 50));
    const QPointer<QWindow> Window = windowHandle();
    if (!Window) return;
    const QPointF Pos = Inside->mapTo(this, Point);
    const QPointF Global = Inside->mapToGlobal(Point);
    const QScopedValueRollback<bool> Asked(FClickAsked, true);
    QMouseEvent Press(QEvent::MouseButtonPress, Pos, Pos, Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window, &Press);
    if (!Window) return;
    QMouseEvent Release(QEvent::MouseButtonRelease, Pos, Pos, Global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window, &Release);
}

void TFormWindow::resizeEvent(QResizeEvent*) { FScroller->setGeometry(rect()); }

void TFormWindow::showEvent(QShowEvent* Event) {
    if (Event->spontaneous() || FShown) return;
    // The first show makes the form active, whether or not the desktop gives it the focus.
    FShown = true;
    winId();  // the window exists from its first show; make sure of it
    windowHandle()->installEventFilter(this);
    const std::vector<TWinControl*> Order = TabOrder();
    if (!Order.empty()) Order.front()->SetFocus();
    FActivated();
}

bool TFormWindow::eventFilter(QObject*, QEvent* E) {
    try {
        switch (E->type()) {
        case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent*>(E), false);
        case QEvent::MouseButtonDblClick: return Press(static_cast<QMouseEvent*>(E), true);
        case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent*>(E));
        case QEvent::MouseMove: return Move(static_cast<QMouseEvent*>(E));
        case QEvent::Wheel: return Wheel(static_cast<QWheelEvent*>(E));
        case QEvent::KeyPress: return Key(static_cast<QKeyEvent*>(E));
        default: return false;
        }
    } catch (...) {
        ReportHandlerError(FForm, "input", std::current_exception());
        return true;
    }
}

TControl* TFormWindow::ControlAt(const QPointF& WindowPos, TPoint& Local) const {
    const QPoint W = Floor(WindowPos);
    const QWidget* Viewport = FScroller->viewport();
    if (!FClickAsked && !QRect(Viewport->mapTo(this, QPoint(0, 0)), Viewport->size()).contains(W)) return nullptr;
    const QPoint C = WidgetOf(FForm)->mapFrom(this, W);
    TControl* Found = ControlAtPos(FForm, Point(C.x(), C.y()));
    Local = ToControl(Found, WindowPos);
    return Found;
}

TPoint TFormWindow::ToControl(const TControl* Control, const QPointF& WindowPos) const {
    const QPoint C = WidgetOf(FForm)->mapFrom(this, Floor(WindowPos));
    const TPoint Origin = Control->FormOrigin();
    return Point(C.x() - Origin.X, C.y() - Origin.Y);
}

bool TFormWindow::Press(QMouseEvent* E, bool Double) {
    // The second press of a double click comes twice: as this press, which Qt's widgets
    // never see, and then as the double click itself.
    if (E->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) return false;
    TMouseButton Button;
    if (!ToButton(E->button(), Button)) return false;
    TPoint P;
    TControl* Target = ControlAt(E->scenePosition(), P);
    if (!Target) return false;  // a scroll bar: Qt's own
    if (Button == mbLeft) {
        FCaptured = Target;
        FCapturedByDouble = Double;
    }
    if (Target->HasNativeInput()) return false;
    const TShiftState Shift = ShiftOf(E, E->buttons(), Double);
    FocusOnPress(Target);
    Deliver(Target, [&] { Target->MouseDown(Button, Shift, P.X, P.Y); });
    // Qt must not grab the mouse or move the focus for a control of ours.
    return true;
}

bool TFormWindow::Release(QMouseEvent* E) {
    TMouseButton Button;
    if (!ToButton(E->button(), Button)) return false;
    TControl* Target = nullptr;
    TPoint P;
    bool EndsDouble = false;
    if (Button == mbLeft) {
        Target = FCaptured.Get();
        EndsDouble = FCapturedByDouble;
        FCaptured = nullptr;
        if (Target) P = ToControl(Target, E->scenePosition());
    } else {
        Target = ControlAt(E->scenePosition(), P);
    }
    if (Target && !Target->HasNativeInput()) {
        const TShiftState Shift = ShiftOf(E, E->buttons(), false);
        const bool Alive = Deliver(Target, [&] { Target->MouseUp(Button, Shift, P.X, P.Y); });
        const bool Inside = P.X >= 0 && P.Y >= 0 && P.X < Target->Width() && P.Y < Target->Height();
        if (Alive && Button == mbLeft && !EndsDouble && Inside) Deliver(Target, [&] { Target->Click(); });
    }
    // Qt still ends whatever press it gave a platform widget; ours it never saw.
    return false;
}

bool TFormWindow::Move(QMouseEvent* E) {
    TPoint P;
    TControl* Target = FCaptured.Get();
    if (Target)
        P = ToControl(Target, E->scenePosition());
    else
        Target = ControlAt(E->scenePosition(), P);
    if (Target && !Target->HasNativeInput()) {
        const TShiftState Shift = ShiftOf(E, E->buttons(), false);
        Deliver(Target, [&] { Target->MouseMove(Shift, P.X, P.Y); });
    }
    return false;
}

bool TFormWindow::Wheel(QWheelEvent* E) {
    TWinControl* Focused = FocusedControl();
    if (!Focused) return true;
    if (Focused->HasNativeInput()) {
        if (ControlOfWidget(childAt(E->position().toPoint())) == Focused) return false;
        QWidget* W = WidgetOf(Focused);
        QWheelEvent Copy(W->mapFromGlobal(E->globalPosition()), E->globalPosition(), E->pixelDelta(), E->angleDelta(),
                         E->buttons(), E->modifiers(), E->phase(), E->inverted(), E->source());
        QApplication::sendEvent(W, &Copy);
        return true;
    }
    FWheelRest += E->angleDelta().y();
    const int Notches = FWheelRest / NotchAngle;
    FWheelRest -= Notches * NotchAngle;
    const TShiftState Shift = ShiftOf(E, E->buttons(), false);
    for (int I = 0; I < Notches || I < -Notches; ++I)
        if (!Deliver(Focused, [&] { Focused->MouseWheel(Notches > 0 ? 1 : -1, Shift); })) break;
    return true;
}

bool TFormWindow::Key(QKeyEvent* E) {
    // The desktop's key to quit closes the window, and with it the program, whichever
    // control has the focus.
    if (E->matches(QKeySequence::Quit)) {
        close();
        return true;
    }
    const bool Plain = !(E->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool Tab = Plain && (E->key() == Qt::Key_Tab || E->key() == Qt::Key_Backtab);
    const TShiftState Shift = ShiftStateOf(E->modifiers());
    const TVirtualKey VKey = ToVirtualKey(E->key());
    bool Used = false;
    if (VKey != vkOther) {
        CallHandler(FForm, "OnKeyPreview", [&] { Used = FForm->PreviewKey(VKey, Shift); });
        if (Used && !Tab) return true;
    }
    if (Tab) {
        MoveFocus(E->key() == Qt::Key_Tab && !(E->modifiers() & Qt::ShiftModifier));
        return true;
    }
    TWinControl* Focused = FocusedControl();
    if (!Focused) return false;
    if (Focused->HasNativeInput()) {
        CallHandler(Focused, "OnKeyDown", [&] { Used = Focused->NativeKeyDown(VKey, Shift); });
        return Used;
    }
    CallHandler(Focused, "OnKeyDown", [&] { Used = Focused->KeyDown(VKey, Shift); });
    return Used;
}

void TFormWindow::FocusOnPress(TControl* Target) {
    if (TWinControl* W = Target->AsWindowed(); W && W->CanFocus() && !W->Focused()) WidgetOf(W)->setFocus(Qt::MouseFocusReason);
}

void TFormWindow::MoveFocus(bool Forward) {
    const std::vector<TWinControl*> Order = TabOrder();
    if (Order.empty()) return;
    const size_t Count = Order.size();
    const size_t Here = std::find(Order.begin(), Order.end(), FocusedControl()) - Order.begin();
    size_t Next;
    if (Here == Count)
        Next = Forward ? 0 : Count - 1;
    else
        Next = Forward ? (Here + 1) % Count : (Here + Count - 1) % Count;
    WidgetOf(Order[Next])->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

std::vector<TWinControl*> TFormWindow::TabOrder() const {
    std::vector<TWinControl*> Order;
    auto Add = [&](TWinControl* C) {
        if (C->CanFocus() && std::find(Order.begin(), Order.end(), C) == Order.end()) Order.push_back(C);
    };
    for (const TTracked<TWinControl>& C : FTabOrder)
        if (C) Add(C.Get());
    const std::function<void(const TWinControl*)> Walk = [&](const TWinControl* Parent) {
        for (TControl* C : Parent->Controls()) {
            TWinControl* W = C->AsWindowed();
            if (!W) continue;
            Add(W);
            Walk(W);
        }
    };
    Walk(FForm);
    return Order;
}

}  // namespace ludrix
