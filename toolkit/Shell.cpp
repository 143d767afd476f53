#include "toolkit/Shell.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>

#include "toolkit/Application_p.h"

namespace ludrix {

bool ShellOpen(THandle, const String& Address) {
    const QUrl Url(QString::fromStdString(Address), QUrl::StrictMode);
    if (!Url.isValid() || Url.isRelative()) return false;
    // QT-FAULT(6.4.2): QDesktopServices joins the opener's path and the address into one
    // command line and splits it again at its spaces, so an opener in a PATH folder whose name
    // has a space runs another program. The opener is found here and given its one argument.
    const QString Opener = QStandardPaths::findExecutable("xdg-open");
    if (Opener.isEmpty()) return false;
    QProcess Process;
    Process.setProgram(Opener);
    Process.setArguments({Url.toString(QUrl::FullyEncoded)});
    Process.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    if (Environment.value("DBUS_SESSION_BUS_ADDRESS") == NoBus) Environment.remove("DBUS_SESSION_BUS_ADDRESS");
    Process.setProcessEnvironment(Environment);
    // The program ignores a broken pipe; what it starts gets the usual default.
    Process.setChildProcessModifier([] { std::signal(SIGPIPE, SIG_DFL); });
    return Process.startDetached();
}

String FileAddress(const String& Path) {
    return QUrl::fromLocalFile(QString::fromStdString(Path)).toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace ludrix
