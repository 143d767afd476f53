#include "toolkit/library/Application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "toolkit/accessibility/Accessible_p.h"
#include "toolkit/library/Bus_p.h"
#include "toolkit/library/Font_p.h"
#include "toolkit/library/Form.h"
#include "toolkit/library/Language_p.h"
#include "toolkit/qtfaults/DisplayLoss_p.h"
#include "toolkit/qtfaults/Opener_p.h"
#include "toolkit/qtfaults/StartFailure_p.h"

namespace ludrix {

TApplication* Application = nullptr;

namespace {

// What Qt is given of the command line: the program's name only, or all of it.
int NameOnlyCount = 1;
char* NameOnly[2] = {nullptr, nullptr};
int* Argc = &NameOnlyCount;
char** Argv = NameOnly;
// There is one application object, and one Qt application under it. The application object
// owns it: were it a static object, an exit() from inside its event loop (Qt's X11 platform
// calls one when the server goes) would destroy it under the running loop.
QApplication* QtApplication = nullptr;
// What the command line gives Qt for one of its options (-platform, -display; Qt takes
// --platform too), ahead of what the environment says. Read before Qt starts, as Qt takes its
// options out of the command line.
QString Asked(const char* Option, const char* Variable) {
    for (int I = 1; I + 1 < *Argc; ++I) {
        const char* A = Argv[I];
        if (A[0] == '-' && A[1] == '-') ++A;
        if (std::strcmp(A, Option) == 0) return QString::fromLocal8Bit(Argv[I + 1]);
    }
    return qEnvironmentVariable(Variable);
}
QString AskedPlatform, AskedDisplay;

// The window system could not start: the user is told, in one line, what is missing.
QString Reason(const TStartFailure& Failure) {
    const QString& Platform = AskedPlatform;
    if (Failure.What == TStartFailure::NoDisplay) {
        const QString& Display = AskedDisplay;
        // Translators: the one line printed, after the program's name, when there is no display
        // to show the window on. DISPLAY and WAYLAND_DISPLAY are the names of settings: keep them.
        return Display.isEmpty() ? QPhrase(Sentence("cannot open the display; set DISPLAY or WAYLAND_DISPLAY"))
                                 // Translators: the same when the display %1 (such as :1) cannot be opened.
                                 : QPhrase(Sentence("cannot open the display %1"), {Display});
    }
    if (Failure.What == TStartFailure::NoCompositor) {
        const QString Display = qEnvironmentVariable("WAYLAND_DISPLAY");
        // Translators: the one line printed when no Wayland compositor answers. Wayland is a
        // name; WAYLAND_DISPLAY the name of a setting: keep them.
        return Display.isEmpty() ? QPhrase(Sentence("cannot reach a Wayland compositor; set WAYLAND_DISPLAY"))
                                 // Translators: the same for the compositor %1 (such as wayland-0).
                                 : QPhrase(Sentence("cannot reach the Wayland compositor %1"), {Display});
    }
    if (Failure.What == TStartFailure::NoPlatform)
        // Translators: the one line printed for a window system the program does not have: %1 is
        // the one asked for, %2 the list of those there are (such as "wayland, xcb").
        // QT_QPA_PLATFORM is the name of the setting: keep it.
        return QPhrase(Sentence("there is no window system \"%1\" (QT_QPA_PLATFORM); there are: %2"), {Platform, Failure.Available});
    // Translators: the one line printed when the window system does not start.
    return Platform.isEmpty() ? QPhrase(Sentence("cannot start the window system"))
                              // Translators: the same for the window system %1 asked for (such as xcb).
                              : QPhrase(Sentence("cannot start the window system \"%1\""), {Platform});
}

void SayLine(const QString& Line) {
    // The program's name as its bytes are, the line in the terminal's encoding.
    const char* Slash = std::strrchr(Argv[0], '/');
    const String Said = String(Slash ? Slash + 1 : Argv[0]) + ": " + ForTerminal(Line.toStdString()) + "\n";
    std::fputs(Said.c_str(), stderr);
    std::fflush(stderr);
}

// One line on stderr, and exit status 1; nothing is torn down, as nothing has run yet.
[[noreturn]] void Refuse(const QString& Why) {
    SayLine(Why);
    std::_Exit(1);
}

void RefuseStart(const TStartFailure& Failure) { Refuse(Reason(Failure)); }

[[noreturn]] void RefuseDpi(const QString& Setting, const QString& Given) {
    // Translators: the one line printed for a font resolution the window cannot take; %1 is
    // the name of the setting, %2 its value, neither to be translated.
    Refuse(QPhrase(Sentence("%1=%2 is no font resolution the window can take; give one from 10 to 1536 dots an inch"),
                   {Setting, Given}));
}

// Qt takes its own options out of the command line; the rest stays where it is.
const char* ForQt(int& Count, char** Arguments) {
    Argc = &Count;
    Argv = Arguments;
    return Arguments[0];
}

// The display went away under the program: there is nothing left to show or save.
void DisplayClosed() {
    // Translators: the one line the program prints when the X server or the Wayland
    // compositor it shows its window on goes away.
    Refuse(QPhrase(Sentence("the display closed")));
}

// TERM, INT and HUP close the window as the desktop's close does; the signal handler only
// writes its number to a pipe that the event loop reads.
int SignalPipe[2] = {-1, -1};
int Caught = 0;
constexpr int ClosingSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int Signal) {
    const int Saved = errno;
    const char Number = char(Signal);
    [[maybe_unused]] const ssize_t Written = write(SignalPipe[1], &Number, 1);
    errno = Saved;
}

void CloseOnSignals() {
    if (SignalPipe[0] < 0 && pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK)) return;
    auto* Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QtApplication);
    QObject::connect(Notifier, &QSocketNotifier::activated, [] {
        char Number = 0;
        while (read(SignalPipe[0], &Number, 1) == 1)
            if (!Caught) Caught = Number;
        QApplication::closeAllWindows();
    });
    struct sigaction Action {};
    Action.sa_handler = OnSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (int Signal : ClosingSignals) {
        // A signal the program was started with ignored stays ignored, as nohup asks.
        struct sigaction Was {};
        if (sigaction(Signal, nullptr, &Was) == 0 && Was.sa_handler != SIG_IGN) sigaction(Signal, &Action, nullptr);
    }
}

// A scale the window cannot be drawn at leaves Qt with no window and no word, or a window of
// hundreds of megabytes: refused, whichever setting of Qt's asks for it. A resolution in dots
// an inch is a scale of 96 to 1.
constexpr double LeastScale = 0.1, MostScale = 16, LeastDpi = 10, MostDpi = 1536;
bool Within(const QString& Given, double Least, double Most) {
    bool Number = false;
    const double Value = Given.toDouble(&Number);
    return Number && Value >= Least && Value <= Most;
}

void CheckScale() {
    const QString Factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (!Factor.isEmpty() && !Within(Factor, LeastScale, MostScale))
        // Translators: the one line printed for a scale the window cannot take; %1 is the
        // value given, QT_SCALE_FACTOR the name of the setting, not to be translated.
        Refuse(QPhrase(Sentence("QT_SCALE_FACTOR=%1 is no scale the window can take; give one from 0.1 to 16"), {Factor}));
    // A factor for each screen in turn ("1;1.5"), or by the screen's name ("DP-1=1.5;HDMI-1=2").
    const QString Screens = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
    for (const QString& Entry : Screens.split(';', Qt::SkipEmptyParts))
        if (!Within(Entry.section('=', -1), LeastScale, MostScale))
            // Translators: the one line printed for a setting of the screens' scales that the
            // window cannot take; %1 is the name of the setting, %2 its value, neither to be
            // translated.
            Refuse(QPhrase(Sentence("%1=%2 is no scale the window can take; give one from 0.1 to 16"),
                           {QStringLiteral("QT_SCREEN_SCALE_FACTORS"), Screens}));
    const QString FontDpi = qEnvironmentVariable("QT_FONT_DPI");
    if (!FontDpi.isEmpty() && !Within(FontDpi, LeastDpi, MostDpi)) RefuseDpi(QStringLiteral("QT_FONT_DPI"), FontDpi);
}

// What the screen gives once Qt is up: its resolution (Xft.dpi on X11) and the scale Qt makes
// of it, of its size in millimetres (QT_USE_PHYSICAL_DPI), and of the factors together.
void CheckScreenScale() {
    for (const QScreen* Screen : QGuiApplication::screens()) {
        const double Scale = Screen->devicePixelRatio(), Dpi = Screen->logicalDotsPerInch();
        // Unless a setting scales the window, its scale is the screen's resolution's.
        const bool Set = !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ||
                         !qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS") ||
                         !qEnvironmentVariableIsEmpty("QT_USE_PHYSICAL_DPI");
        if (!(Dpi * Scale >= LeastDpi && Dpi * Scale <= MostDpi) && !Set)
            RefuseDpi(QStringLiteral("Xft.dpi"), QString::number(Dpi * Scale));
        if (!(Scale >= LeastScale && Scale <= MostScale))
            // Translators: the one line printed when the screen's resolution or size, or the
            // scale settings together, make a scale the window cannot take; %1 is that
            // scale, such as 1041.67. QT_SCREEN_SCALE_FACTORS is not to be translated.
            Refuse(QPhrase(Sentence("the screen gives the window a scale of %1, which it cannot take; set one from 0.1 to 16 in QT_SCREEN_SCALE_FACTORS"),
                           {QString::number(Scale, 'f', 2)}));
        if (!(Dpi >= LeastDpi && Dpi <= MostDpi)) RefuseDpi(QStringLiteral("Xft.dpi"), QString::number(Dpi));
    }
}

// The window is drawn in exact colours: on a screen of fewer than 16 bits a pixel, Qt's
// painting gives up and the window stays black.
void CheckDepth() {
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (Screen && Screen->depth() < 16)
        // Translators: the one line printed for a screen of too few colours; %1 is its bits
        // a pixel: 1, 2, 4, 8 or 15.
        Refuse(QPhrase(Plural("the screen has %1 bit a pixel; the window needs 16 or more",
                              "the screen has %1 bits a pixel; the window needs 16 or more"),
                       static_cast<unsigned long>(Screen->depth()), {QString::number(Screen->depth())}));
}

}  // namespace

TApplication::TApplication(int& ArgCount, char** Arguments) : TApplication(ForQt(ArgCount, Arguments)) {}

TApplication::TApplication(const char* ProgramName) : TComponent(nullptr) {
    UseUsersLanguage();
    Argv[0] = const_cast<char*>(ProgramName);
    // A reader of stderr that has gone is no reason to end.
    std::signal(SIGPIPE, SIG_IGN);
    // With no session bus, Qt's bus library would start one of its own (dbus-launch and a
    // dbus-daemon) at every start, and leave it behind: there is none to reach instead.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) qputenv("DBUS_SESSION_BUS_ADDRESS", NoBus);
    CheckScale();
    InstallAccessibility();
    AskedPlatform = Asked("-platform", "QT_QPA_PLATFORM");
    AskedDisplay = Asked("-display", "DISPLAY");
    CatchStartFailure(RefuseStart);
    QtApplication = new QApplication(*Argc, Argv);
    CheckDepth();
    CheckScreenScale();
    InstallOpener();
    // It started: what Qt said on the way is said now, as it would have been.
    StartedWindowSystem();
    CatchDisplayLoss(DisplayClosed);
    InstallQtTexts();
    CloseOnSignals();
    // The library's default face is Qt's too, so that no second family is ever loaded.
    QApplication::setFont(ToQFont(TFont{}));
    Application = this;
}

TApplication::~TApplication() {
    DestroyComponents();
    delete std::exchange(QtApplication, nullptr);
    Application = nullptr;
    // Closed by a signal: once all is torn down, the signal ends the program as it would have.
    if (Caught) {
        std::signal(Caught, SIG_DFL);
        std::raise(Caught);
    }
}

int TApplication::Run() {
    if (TForm* Main = MainForm()) Main->Show();
    SetEventLoopRunning(true);
    const int Status = QApplication::exec();
    SetEventLoopRunning(false);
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
