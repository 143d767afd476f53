// The door to Qt's accessibility: the factory that gives the library's windows their
// interfaces, and the start-up that installs it to be asked only while a client listens; the interfaces of
// what has no widget, kept by id; what the controls tell of their changes, told to clients; and
// what a client hears apart from reading the window: a control's announcements, each a
// notification of its own, and the form's status bar, which the window's frame holds after its
// children, and the form's hint, said once. None of the last three shows in the window.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <deque>
#include <utility>
#include <vector>

#include "toolkit/accessibility/Accessible_p.h"
#include "toolkit/library/Form.h"
#include "toolkit/library/FormWindow_p.h"
#include "toolkit/library/WinControl_p.h"
#include "toolkit/qtfaults/AccessibilityGuard_p.h"
#include "toolkit/qtfaults/Unlistened_p.h"

namespace ludrix {

namespace {

// A window made of a platform widget is read as the platform reads it; only its name, if its
// control gives one, is the control's. Given when a client first reads the form, as the
// platform asks nothing of the control.
void NameNativeWindows(QWidget* Frame) {
    for (QWidget* W : Frame->findChildren<QWidget*>()) {
        TWinControl* C = ControlOfWidget(W);
        if (!C || !C->HasNativeInput() || WidgetOf(C) != W) continue;
        if (const String Name = C->AccessibleName(); !Name.empty()) W->setAccessibleName(ToQString(Name));
    }
}

// The form's window is a frame, with the form's status bar; a window the library paints is
// read as its control tells.
QAccessibleInterface* NewInterface(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String(TFormWindow::staticMetaObject.className())) {
        NameNativeWindows(static_cast<QWidget*>(Object));
        return NewFrameInterface(static_cast<TFormWindow*>(Object));
    }
    if (ClassName != QLatin1String(TPaintedWidget::staticMetaObject.className())) return nullptr;
    auto* Painted = static_cast<TPaintedWidget*>(Object);
    return Painted->Control()->NewAccessible(ToHandle(Painted));
}

// Asked only while a client listens (qtfaults/Unlistened.cpp).
QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
    QAccessibleInterface* I = NewInterface(ClassName, Object);
    if (I) CountMade();
    return I;
}

bool IsLibraryWindow(QWidget* W) { return dynamic_cast<TFormWindow*>(W) || dynamic_cast<TPaintedWidget*>(W); }

bool IsOwn(QWidget* W, QAccessibleInterface* I) {
    if (dynamic_cast<TFormWindow*>(W)) return I->role() == QAccessible::Window;
    return dynamic_cast<TControlAccessible*>(I) != nullptr;
}

// A client came: the guard goes in front of Qt's bridge.
class TActivation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool Active) override {
        if (!Active) return;
        GuardAccessibilityBus();
        // The form's hint follows the first focus a client is told of, whatever control has it.
        static bool Watching = false;
        if (!std::exchange(Watching, true))
            QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* Now) {
                if (Now) TellHintOnce(Now->window());
            });
        if (QWidget* Now = QApplication::focusWidget()) TellHintOnce(Now->window());
    }
};

}  // namespace

int AccessibleInterfacesMade() { return MadeSoFar(); }

void InstallAccessibility() {
    static TActivation Activation;
    QAccessible::installActivationObserver(&Activation);
    InstallListenedFactory({Factory, IsLibraryWindow, IsOwn});
    SetAccessibleNotifier(NotifyClients);
    SetAccessibleAnnouncer(Announce, [] { return QAccessible::isActive(); });
}


namespace {

std::vector<TKeptInterfacesBase*>& Registries() {
    static std::vector<TKeptInterfacesBase*> List;
    return List;
}

int Made = 0;

}  // namespace

TKeptInterfacesBase::TKeptInterfacesBase() { Registries().push_back(this); }

TKeptInterfacesBase::~TKeptInterfacesBase() { std::erase(Registries(), this); }

void ForgetInterfacesOf(const TControl* C) {
    for (TKeptInterfacesBase* R : Registries()) R->Forget(C);
}

void CountMade() { ++Made; }

int MadeSoFar() { return Made; }


void Tell(QAccessibleEvent&& Event) { QAccessible::updateAccessibility(&Event); }

void NotifyClients(TControl* C, TAccessibleChange What) {
    if (What == TAccessibleChange::Gone) {
        ForgetInterfacesOf(C);
        return;
    }
    // Nothing is made or told while nobody listens.
    if (!QAccessible::isActive()) return;
    if (What == TAccessibleChange::Text) {
        if (TWinControl* Windowed = C->AsWindowed()) {
            if (QWidget* W = WidgetOf(Windowed)) Tell(QAccessibleEvent(W, QAccessible::NameChanged));
        } else if (IsTold(C)) {
            static_cast<TGraphicAccessible*>(InterfaceOf(C))->Changed();
        }
        if (C->OnAccessibleAnnouncement) Announce(C, C->AccessibleAnnouncement());
        return;
    }
    if (What == TAccessibleChange::Name && !C->AsWindowed()) {
        if (IsTold(C)) Tell(QAccessibleEvent(InterfaceOf(C), QAccessible::NameChanged));
        return;
    }
    // A window's name, or a grid's cell's, is its interface's to tell.
    if (!C->AsWindowed() || !WidgetOf(C->AsWindowed())) return;
    if (auto* Own = dynamic_cast<TControlAccessible*>(InterfaceOf(C))) Own->Changed(What);
    if (What == TAccessibleChange::Focus && C->OnAccessibleAnnouncement) Announce(C, C->AccessibleAnnouncement());
}


namespace {

// The frame that a control's window sits in.
QWidget* FrameOf(const TControl* C) {
    const TWinControl* W = C->AsWindowed() ? C->AsWindowed() : C->ParentWindow();
    QWidget* Widget = W ? WidgetOf(W) : nullptr;
    return Widget ? Widget->window() : nullptr;
}

// One announcement: a notification shown once, holding its text for good. A client is sent
// only the object that shows and asks for its text later, so one object told twice in a row
// would be heard twice with its second text: each announcement has an object of its own.
class TAnnouncementAccessible : public TLeafAccessible {
public:
    TAnnouncementAccessible(QWidget* Frame, QString Text) : FFrame(Frame), FText(std::move(Text)) {}

    bool isValid() const override { return bool(FFrame); }
    QAccessibleInterface* parent() const override {
        return FFrame ? QAccessible::queryAccessibleInterface(FFrame.data()) : nullptr;
    }
    QString text(QAccessible::Text T) const override { return T == QAccessible::Name ? FText : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> FFrame;
    const QString FText;
};

// The latest announcements; older ones go, long after a client has read them.
std::deque<QAccessible::Id>& Announced() {
    static std::deque<QAccessible::Id> Ids;
    return Ids;
}
constexpr std::size_t KeptAnnouncements = 16;

void Show(QWidget* Frame, const QString& Text) {
    auto* I = new TAnnouncementAccessible(Frame, Text);
    CountMade();
    Announced().push_back(QAccessible::registerAccessibleInterface(I));
    Tell(QAccessibleEvent(I, QAccessible::ObjectShow));
    if (Announced().size() > KeptAnnouncements) {
        QAccessible::deleteAccessibleInterface(Announced().front());
        Announced().pop_front();
    }
}

// The form's status lines, as one status bar of no size: the screen reader's command for
// the status bar reads it, and a review of what shows passes it by.
class TStatusBarAccessible : public TLeafAccessible {
public:
    explicit TStatusBarAccessible(TForm* Form) : FForm(Form) {}

    bool isValid() const override { return bool(FForm); }
    QAccessibleInterface* parent() const override {
        QWidget* Frame = FForm ? FrameOf(FForm.Get()) : nullptr;
        return Frame ? QAccessible::queryAccessibleInterface(Frame) : nullptr;
    }
    // One line a status line that announces something now.
    QString text(QAccessible::Text T) const override {
        if (T != QAccessible::Name || !FForm) return {};
        QStringList Lines;
        for (TControl* C : FForm->AccessibleStatus())
            if (const String Line = C->AccessibleAnnouncement(); !Line.empty()) Lines << ToQString(Line);
        return Lines.join(u'\n');
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }

private:
    TTracked<TForm> FForm;
};

TKeptInterfaces<> StatusBarIds;

// The form's window: a frame holding the form's children, then its status bar if it has
// status lines.
class TFrameAccessible : public QAccessibleWidget {
public:
    TFrameAccessible(QWidget* W, TForm* Form) : QAccessibleWidget(W, QAccessible::Window), FForm(Form) {}

    // The hint, once: a frame's description would be said again each time the window comes.
    void TellHintOnce() {
        TForm* Form = FForm.Get();
        if (FHintTold || !Form || !Form->OnAccessibleHint) return;
        FHintTold = true;
        String Hint;
        CallHandler(Form, "OnAccessibleHint", [&] { Hint = Form->OnAccessibleHint(Form); });
        Announce(Form, Hint);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (StatusBar() ? 1 : 0); }
    QAccessibleInterface* child(int Index) const override {
        if (Index == QAccessibleWidget::childCount()) return StatusBar();
        return QAccessibleWidget::child(Index);
    }
    int indexOfChild(const QAccessibleInterface* I) const override {
        if (I && I == StatusBar()) return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(I);
    }

private:
    QAccessibleInterface* StatusBar() const {
        TForm* Form = FForm.Get();
        if (!Form || Form->AccessibleStatus().empty()) return nullptr;
        return StatusBarIds.Get({Form}, [&] { return new TStatusBarAccessible(Form); });
    }

    TTracked<TForm> FForm;
    bool FHintTold = false;
};

}  // namespace

void TellHintOnce(QWidget* Frame) {
    if (!dynamic_cast<TFormWindow*>(Frame) || !QAccessible::isActive()) return;
    if (auto* I = dynamic_cast<TFrameAccessible*>(QAccessible::queryAccessibleInterface(Frame))) I->TellHintOnce();
}

void Announce(const TControl* From, const String& Text) {
    if (Text.empty() || !QAccessible::isActive()) return;
    const QString Said = ToQString(Text);
    // After what the event that brought it tells, as a focus that moves with it.
    QMetaObject::invokeMethod(
        qApp,
        [Frame = QPointer<QWidget>(FrameOf(From)), Said] {
            if (Frame && QAccessible::isActive()) Show(Frame.data(), Said);
        },
        Qt::QueuedConnection);
}

QAccessibleInterface* NewFrameInterface(TFormWindow* Window) {
    return new TFrameAccessible(Window, dynamic_cast<TForm*>(Window->Form()));
}

}  // namespace ludrix
