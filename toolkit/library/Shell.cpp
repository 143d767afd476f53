#include "toolkit/library/Shell.h"

#include <QUrl>

#include "toolkit/qtfaults/Opener_p.h"

namespace ludrix {

bool ShellOpen(THandle, const String& Address) {
    const QUrl Url(QString::fromStdString(Address), QUrl::StrictMode);
    if (!Url.isValid() || Url.isRelative()) return false;
    return OpenAddress(Url);
}

String FileAddress(const String& Path) {
    return QUrl::fromLocalFile(QString::fromStdString(Path)).toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace ludrix
