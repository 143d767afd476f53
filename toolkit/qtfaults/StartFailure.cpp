#include "toolkit/qtfaults/StartFailure_p.h"

#include <QDebug>
#include <QStringList>
#include <cstdlib>
#include <utility>

namespace ludrix {

namespace {

QStringList StartMessages;
QtMessageHandler QtHandler = nullptr;
TStartRefusal Refusal = nullptr;

TStartFailure Read(const QString& Fatal) {
    const QString Said = StartMessages.join('\n');
    if (Said.contains("could not connect to display")) return {TStartFailure::NoDisplay};
    if (Said.contains("Failed to create wl_display")) return {TStartFailure::NoCompositor};
    if (Said.contains("Could not find the Qt platform plugin")) {
        const QLatin1String Plugins("Available platform plugins are: ");
        const int Known = Fatal.indexOf(Plugins);
        return {TStartFailure::NoPlatform, Known < 0 ? QString() : Fatal.mid(Known + Plugins.size()).trimmed().chopped(1)};
    }
    return {};
}

// QT-FAULT(6.4.2): a window system that cannot start makes Qt call qFatal with advice to reinstall the program, and abort; the fatal message is read instead for what is missing.
void WhileStarting(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type != QtFatalMsg) {
        StartMessages << Message;
        return;
    }
    Refusal(Read(Message));
    std::_Exit(1);
}

}  // namespace

void CatchStartFailure(TStartRefusal Refuse) {
    Refusal = Refuse;
    QtHandler = qInstallMessageHandler(WhileStarting);
}

void StartedWindowSystem() {
    qInstallMessageHandler(QtHandler);
    for (const QString& Message : std::exchange(StartMessages, {})) qWarning().noquote() << Message;
}

}  // namespace ludrix
