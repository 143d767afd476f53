#include "toolkit/Application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include "toolkit/Font.h"
#include "toolkit/Form.h"

namespace ludrix {

TApplication* Application = nullptr;

namespace {

int Argc = 1;
char* Argv[2] = {nullptr, nullptr};

}  // namespace

TApplication::TApplication(const char* ProgramName) : TComponent(nullptr) {
    Argv[0] = const_cast<char*>(ProgramName);
    FQt = std::make_unique<QApplication>(Argc, Argv);
    // The library's default face is Qt's too, so that no second family is ever loaded.
    QApplication::setFont(ToQFont(TFont{}));
    Application = this;
}

TApplication::~TApplication() {
    DestroyComponents();
    FQt.reset();
    Application = nullptr;
}

int TApplication::Run() {
    if (FMainForm) FMainForm->Show();
    const int Status = QApplication::exec();
    DestroyComponents();
    return Status;
}

void TApplication::SetIdentity(const String& DesktopEntry, const std::vector<String>& IconFiles) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(DesktopEntry));
    QIcon Icon;
    for (const String& File : IconFiles) Icon.addFile(QString::fromStdString(File));
    QApplication::setWindowIcon(Icon);
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

void TApplication::FormDestroyed(const TForm* Form) {
    if (Form == FMainForm) FMainForm = nullptr;
}

}  // namespace ludrix
