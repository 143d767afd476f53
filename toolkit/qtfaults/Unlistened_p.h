#pragma once
// Qt asks the interface factories for an interface while no assistive client listens, as it
// shows a widget: a factory installed here is asked only while one listens.

#include <QAccessible>

class QWidget;

namespace ludrix {

// What a factory installed here makes interfaces for (Ours), and whether an interface of
// such a widget is one it made (Made).
struct TListenedFactory {
    QAccessible::InterfaceFactory Factory;
    bool (*Ours)(QWidget* W);
    bool (*Made)(QWidget* W, QAccessibleInterface* I);
};

// Installs the factory. Where the running Qt is known to ask while nobody listens, it is
// asked only while a client listens, and when one comes, the interfaces Qt made meanwhile for
// its widgets go, so that the next query asks it.
void InstallListenedFactory(const TListenedFactory& Factory);

}  // namespace ludrix
