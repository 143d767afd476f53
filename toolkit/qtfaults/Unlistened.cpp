#include "toolkit/qtfaults/Unlistened_p.h"

#include <QApplication>
#include <QWidget>

#include "toolkit/qtfaults/KnownFault_p.h"

namespace ludrix {

namespace {

TListenedFactory Listened{};

// QT-FAULT(6.4.2): updateAccessibility makes the event's interface before it asks whether a client listens; the factory makes none while nobody listens, and what Qt made instead goes once a client comes.
QAccessibleInterface* WhileListened(const QString& ClassName, QObject* Object) {
    return QAccessible::isActive() ? Listened.Factory(ClassName, Object) : nullptr;
}

class TActivation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool Active) override {
        if (!Active) return;
        for (QWidget* W : QApplication::allWidgets()) {
            if (!Listened.Ours(W)) continue;
            QAccessibleInterface* I = QAccessible::queryAccessibleInterface(W);
            if (I && !Listened.Made(W, I)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(I));
        }
    }
};

}  // namespace

void InstallListenedFactory(const TListenedFactory& Factory) {
    if (!KnownFaultyQt()) {
        QAccessible::installFactory(Factory.Factory);
        return;
    }
    Listened = Factory;
    static TActivation Activation;
    QAccessible::installActivationObserver(&Activation);
    QAccessible::installFactory(WhileListened);
}

}  // namespace ludrix
