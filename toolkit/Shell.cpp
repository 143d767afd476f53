#include "toolkit/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace ludrix {

bool ShellOpen(THandle, const String& Address) {
    const QUrl Url(QString::fromStdString(Address), QUrl::StrictMode);
    return Url.isValid() && !Url.isRelative() && QDesktopServices::openUrl(Url);
}

String FileAddress(const String& Path) {
    return QUrl::fromLocalFile(QString::fromStdString(Path)).toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace ludrix
