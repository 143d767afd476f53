#include "toolkit/Application.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "toolkit/Accessible_p.h"
#include "toolkit/Font_p.h"
#include "toolkit/Form.h"
#include "toolkit/Language_p.h"

namespace ludrix {

TApplication* Application = nullptr;

namespace {

// What Qt is given of the command line: the program's name only, or all of it.
int NameOnlyCount = 1;
char* NameOnly[2] = {nullptr, nullptr};
int* Argc = &NameOnlyCount;
char** Argv = NameOnly;
// There is one application object, and one Qt application under it.
std::unique_ptr<QApplication> QtApplication;

// What Qt says while it brings up its platform. Should that fail, Qt gives up with advice
// to reinstall and aborts; the user is told instead, in one line, what is missing.
QStringList StartMessages;
QtMessageHandler QtHandler = nullptr;

QString Reason(const QString& Fatal) {
    const QString Said = StartMessages.join('\n');
    const QString Platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (Said.contains("could not connect to display")) {
        const QString Display = qEnvironmentVariable("DISPLAY");
        return Display.isEmpty() ? QPhrase("cannot open the display; set DISPLAY or WAYLAND_DISPLAY")
                                 : QPhrase("cannot open the display %1", {Display});
    }
    if (Said.contains("Failed to create wl_display")) {
        const QString Display = qEnvironmentVariable("WAYLAND_DISPLAY");
        return Display.isEmpty() ? QPhrase("cannot reach a Wayland compositor; set WAYLAND_DISPLAY")
                                 : QPhrase("cannot reach the Wayland compositor %1", {Display});
    }
    const int Known = Fatal.indexOf("Available platform plugins are: ");
    const QString Available = Known < 0 ? QString() : Fatal.mid(Known + 32).trimmed().chopped(1);
    if (Said.contains("Could not find the Qt platform plugin"))
        return QPhrase("there is no window system \"%1\" (QT_QPA_PLATFORM); there are: %2", {Platform, Available});
    return Platform.isEmpty() ? QPhrase("cannot start the window system")
                              : QPhrase("cannot start the window system \"%1\"", {Platform});
}

void SayLine(const QString& Line) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QString(Argv[0]).section('/', -1)), qPrintable(Line));
    std::fflush(stderr);
}

// One line on stderr, and exit status 1; nothing is torn down, as nothing has run yet.
[[noreturn]] void Refuse(const QString& Why) {
    SayLine(Why);
    std::_Exit(1);
}

void WhileStarting(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type != QtFatalMsg) {
        StartMessages << Message;
        return;
    }
    Refuse(Reason(Message));
}

// Qt takes its own options out of the command line; the rest stays where it is.
const char* ForQt(int& Count, char** Arguments) {
    Argc = &Count;
    Argv = Arguments;
    return Arguments[0];
}

}  // namespace

TApplication::TApplication(int& ArgCount, char** Arguments) : TApplication(ForQt(ArgCount, Arguments)) {}

TApplication::TApplication(const char* ProgramName) : TComponent(nullptr) {
    Argv[0] = const_cast<char*>(ProgramName);
    InstallAccessibility();
    QtHandler = qInstallMessageHandler(WhileStarting);
    QtApplication = std::make_unique<QApplication>(*Argc, Argv);
    // It started: what Qt said on the way is said now, as it would have been.
    qInstallMessageHandler(QtHandler);
    for (const QString& Message : std::exchange(StartMessages, {})) qWarning().noquote() << Message;
    InstallQtTexts();
    // The library's default face is Qt's too, so that no second family is ever loaded.
    QApplication::setFont(ToQFont(TFont{}));
    Application = this;
}

TApplication::~TApplication() {
    DestroyComponents();
    QtApplication.reset();
    Application = nullptr;
}

int TApplication::Run() {
    if (TForm* Main = MainForm()) Main->Show();
    const int Status = QApplication::exec();
    DestroyComponents();
    return Status;
}

void TApplication::SetIdentity(const String& DesktopEntry, const std::vector<TIconPicture>& Icon) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(DesktopEntry));
    QIcon WindowIcon;
    for (const TIconPicture& P : Icon) {
        // A pixmap takes an image of its own format in place: the pixels are neither decoded
        // nor copied.
        QImage Picture(reinterpret_cast<const uchar*>(P.Pixels), P.Width, P.Height, P.Width * 4,
                       QImage::Format_ARGB32_Premultiplied);
        WindowIcon.addPixmap(QPixmap::fromImage(std::move(Picture)));
    }
    QApplication::setWindowIcon(WindowIcon);
}

String TApplication::DataFolder() const {
    return QDir::cleanPath(QApplication::applicationDirPath() + "/" LUDRIX_DATA_FROM_PROGRAM).toStdString();
}

String TApplication::DataFile(const String& Name) const {
    const QFileInfo File(QString::fromStdString(DataFolder()) + "/" + QString::fromStdString(Name));
    return File.isFile() ? File.absoluteFilePath().toStdString() : String();
}

void TApplication::Note(const String& Line) const { SayLine(QString::fromStdString(Line)); }

void TApplication::CannotStart(const char* Why) { Refuse(QString::fromUtf8(Why)); }

}  // namespace ludrix
