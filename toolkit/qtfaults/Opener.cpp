#include "toolkit/qtfaults/Opener_p.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>

#include "toolkit/library/Bus_p.h"
#include "toolkit/qtfaults/KnownFault_p.h"

namespace ludrix {

namespace {

const char* const Schemes[] = {"file", "http", "https", "mailto"};

// QT-FAULT(6.4.2): QDesktopServices joins the opener's path and the address into one command line and splits it again at its spaces, so an opener in a PATH folder whose name has a space runs another program; the opener is found here and given its one argument.
class TOpener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TOpener() override {
        for (const char* Scheme : Schemes) QDesktopServices::unsetUrlHandler(Scheme);
    }
    bool Started = false;

    Q_INVOKABLE void Open(const QUrl& Url) {
        const QString Program = QStandardPaths::findExecutable("xdg-open");
        Started = false;
        if (Program.isEmpty()) return;
        QProcess Process;
        Process.setProgram(Program);
        Process.setArguments({Url.toString(QUrl::FullyEncoded)});
        Process.setStandardInputFile(QProcess::nullDevice());
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        if (Environment.value("DBUS_SESSION_BUS_ADDRESS") == NoBus) Environment.remove("DBUS_SESSION_BUS_ADDRESS");
        Process.setProcessEnvironment(Environment);
        // The program ignores a broken pipe; what it starts gets the usual default.
        Process.setChildProcessModifier([] { std::signal(SIGPIPE, SIG_DFL); });
        Started = Process.startDetached();
    }
};

TOpener* Opener = nullptr;

}  // namespace

void InstallOpener() {
    if (!KnownFaultyQt()) return;
    Opener = new TOpener(QCoreApplication::instance());
    QObject::connect(Opener, &QObject::destroyed, [] { Opener = nullptr; });
    for (const char* Scheme : Schemes) QDesktopServices::setUrlHandler(Scheme, Opener, "Open");
}

bool OpenAddress(const QUrl& Url) {
    if (Opener) Opener->Started = true;
    return QDesktopServices::openUrl(Url) && (!Opener || Opener->Started);
}

}  // namespace ludrix

#include "Opener.moc"
