#include "toolkit/InputRouter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "toolkit/Form.h"
#include "toolkit/WinControl_p.h"

namespace ludrix {

namespace {

// One mouse: what it holds is shared by all forms. The pointers are cleared by Forget
// before their controls go, so they never dangle.
struct TMouseState {
    TControl* Captured = nullptr;    // took the mouse with a left press
    bool CapturedByDouble = false;   // ...and that press ended a double click
    TControl* Current = nullptr;     // the control whose handler is running
    int WheelRest = 0;               // eighths of a degree not yet a whole notch
} State;

bool ToButton(Qt::MouseButton B, TMouseButton& Result) {
    switch (B) {
    case Qt::LeftButton: Result = mbLeft; return true;
    case Qt::RightButton: Result = mbRight; return true;
    case Qt::MiddleButton: Result = mbMiddle; return true;
    default: return false;
    }
}

TShiftState ShiftOf(const QInputEvent* E, Qt::MouseButtons Buttons, bool Double) {
    TShiftState S = ShiftStateOf(E->modifiers(), Buttons);
    S.Double = Double;
    return S;
}

// Runs one delivery; afterwards Alive tells whether the control survived it.
template <typename F>
bool Deliver(TControl* Target, F&& Step) {
    State.Current = Target;
    Step();
    const bool Alive = State.Current == Target;
    State.Current = nullptr;
    return Alive;
}

constexpr int NotchAngle = 120;

class TWindowFilter : public QObject {
public:
    TWindowFilter(TForm* Form, QObject* Parent) : QObject(Parent), FForm(Form) {}

    bool eventFilter(QObject*, QEvent* E) override {
        try {
            switch (E->type()) {
            case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent*>(E), false);
            case QEvent::MouseButtonDblClick: return Press(static_cast<QMouseEvent*>(E), true);
            case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent*>(E));
            case QEvent::MouseMove: return Move(static_cast<QMouseEvent*>(E));
            case QEvent::Wheel: return Wheel(static_cast<QWheelEvent*>(E));
            default: return false;
            }
        } catch (...) {
            ReportHandlerError(FForm, "input", std::current_exception());
            return true;
        }
    }

private:
    bool Press(QMouseEvent* E, bool Double) {
        // The second press of a double click comes twice: as this press, which Qt's widgets
        // never see, and then as the double click itself.
        if (E->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) return false;
        TMouseButton Button;
        if (!ToButton(E->button(), Button)) return false;
        TPoint P;
        TControl* Target = FForm->ControlAtWindowPos(E->scenePosition(), P);
        if (!Target) return false;  // a scroll bar: Qt's own
        if (Button == mbLeft) {
            State.Captured = Target;
            State.CapturedByDouble = Double;
        }
        if (Target->HasNativeInput()) return false;
        const TShiftState Shift = ShiftOf(E, E->buttons(), Double);
        Deliver(Target, [&] { Target->MouseDown(Button, Shift, P.X, P.Y); });
        // Qt must not grab the mouse or move the focus for a control of ours.
        return true;
    }

    bool Release(QMouseEvent* E) {
        TMouseButton Button;
        if (!ToButton(E->button(), Button)) return false;
        TControl* Target = nullptr;
        TPoint P;
        bool EndsDouble = false;
        if (Button == mbLeft) {
            Target = State.Captured;
            EndsDouble = State.CapturedByDouble;
            State.Captured = nullptr;
            if (Target) P = FForm->WindowPosToControl(Target, E->scenePosition());
        } else {
            Target = FForm->ControlAtWindowPos(E->scenePosition(), P);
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

    bool Move(QMouseEvent* E) {
        TPoint P;
        TControl* Target = State.Captured;
        if (Target)
            P = FForm->WindowPosToControl(Target, E->scenePosition());
        else
            Target = FForm->ControlAtWindowPos(E->scenePosition(), P);
        if (Target && !Target->HasNativeInput()) {
            const TShiftState Shift = ShiftOf(E, E->buttons(), false);
            Deliver(Target, [&] { Target->MouseMove(Shift, P.X, P.Y); });
        }
        return false;
    }

    bool Wheel(QWheelEvent* E) {
        TWinControl* Focused = FForm->ActiveControl();
        if (!Focused) return true;
        if (Focused->HasNativeInput()) {
            QWidget* Under = FForm->Window()->childAt(E->position().toPoint());
            if (TWinControl::FromWidget(Under) == Focused) return false;
            QWidget* W = Focused->Widget();
            QWheelEvent Copy(W->mapFromGlobal(E->globalPosition()), E->globalPosition(), E->pixelDelta(),
                             E->angleDelta(), E->buttons(), E->modifiers(), E->phase(), E->inverted(), E->source());
            QApplication::sendEvent(W, &Copy);
            return true;
        }
        State.WheelRest += E->angleDelta().y();
        const int Notches = State.WheelRest / NotchAngle;
        State.WheelRest -= Notches * NotchAngle;
        const TShiftState Shift = ShiftOf(E, E->buttons(), false);
        for (int I = 0; I < Notches || I < -Notches; ++I)
            if (!Deliver(Focused, [&] { Focused->MouseWheel(Notches > 0 ? 1 : -1, Shift); })) break;
        return true;
    }

    TForm* const FForm;
};

}  // namespace

void TInputRouter::Attach(TForm* Form) {
    Form->Window()->winId();  // the window exists from its first show; make sure of it
    QWindow* Window = Form->Window()->windowHandle();
    Window->installEventFilter(new TWindowFilter(Form, Window));
}

void TInputRouter::Forget(const TControl* Control) {
    if (State.Captured == Control) State.Captured = nullptr;
    if (State.Current == Control) State.Current = nullptr;
}

TControl* TInputRouter::Captured() { return State.Captured; }

}  // namespace ludrix
