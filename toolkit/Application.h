#pragma once
// The application object: it owns the forms and runs the message loop.

#include <memory>
#include <vector>

#include "toolkit/Component.h"
#include "toolkit/FormDescription.h"

class QApplication;

namespace ludrix {

class TForm;

class TApplication : public TComponent {
public:
    // The program takes no command line: only its name reaches Qt.
    explicit TApplication(const char* ProgramName);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // The first form created is the main form; closing it ends Run. A form whose window
    // description names what the form does not have ends the program: it says what is
    // missing in one line and exits with status 1.
    template <typename T>
    void CreateForm(T*& Reference) {
        try {
            Reference = new T(this);
        } catch (const EDescriptionError& Error) {
            CannotStart(Error.what());
        }
        if (!FMainForm) FMainForm = Reference;
    }
    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and handles messages until it is closed; the forms are destroyed
    // before it returns the exit status.
    int Run();
    // The program's desktop entry (without ".desktop") and its icon, in the sizes given:
    // files of the program's own resources.
    void SetIdentity(const String& DesktopEntry, const std::vector<String>& IconFiles);

    void FormDestroyed(const TForm* Form);

private:
    [[noreturn]] static void CannotStart(const char* Why);

    std::unique_ptr<QApplication> FQt;
    TForm* FMainForm = nullptr;
};

extern TApplication* Application;

}  // namespace ludrix
