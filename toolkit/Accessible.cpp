// The door to Qt's accessibility: the factory that gives the library's windows their
// interfaces, only while a client listens, and the start-up that installs it.
#include "toolkit/Accessible_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include "toolkit/AccessibleBus_p.h"
#include "toolkit/AccessibleControl_p.h"
#include "toolkit/AccessibleRegistry_p.h"
#include "toolkit/FormWindow_p.h"
#include "toolkit/WinControl_p.h"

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

// QT-FAULT(6.4.2): updateAccessibility makes the event's interface before it asks whether a client listens.
// So the factory makes none while nobody listens, and what Qt made instead is replaced once a
// client comes (TActivation).
QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
    if (!QAccessible::isActive()) return nullptr;
    QAccessibleInterface* I = NewInterface(ClassName, Object);
    if (I) CountMade();
    return I;
}

bool IsOwn(QWidget* W, QAccessibleInterface* I) {
    if (dynamic_cast<TFormWindow*>(W)) return I->role() == QAccessible::Window;
    return dynamic_cast<TControlAccessible*>(I) != nullptr;
}

// A client came: the guard goes in front of Qt's bridge, and the interfaces Qt made for the
// library's windows while nobody listened go.
class TActivation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool Active) override {
        if (!Active) return;
        GuardAccessibilityBus();
        for (QWidget* W : QApplication::allWidgets()) {
            if (!dynamic_cast<TFormWindow*>(W) && !dynamic_cast<TPaintedWidget*>(W)) continue;
            QAccessibleInterface* I = QAccessible::queryAccessibleInterface(W);
            if (I && !IsOwn(W, I)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(I));
        }
    }
};

}  // namespace

int AccessibleInterfacesMade() { return MadeSoFar(); }

void InstallAccessibility() {
    static TActivation Activation;
    QAccessible::installActivationObserver(&Activation);
    QAccessible::installFactory(Factory);
    SetAccessibleNotifier(NotifyClients);
}

}  // namespace ludrix
