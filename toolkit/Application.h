#pragma once
// The application object: it owns the forms and runs the message loop.

#include <vector>

#include "toolkit/Component.h"
#include "toolkit/FormDescription.h"

namespace ludrix {

class TForm;

class TApplication : public TComponent {
public:
    // The program takes no command line: only its name reaches the window system.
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
    TForm* MainForm() const { return FMainForm.Get(); }

    // Shows the main form and handles messages until it is closed; the forms are destroyed
    // before it returns the exit status.
    int Run();
    // The program's desktop entry (without ".desktop") and its icon, in the sizes given:
    // files of the program's own resources.
    void SetIdentity(const String& DesktopEntry, const std::vector<String>& IconFiles);

private:
    [[noreturn]] static void CannotStart(const char* Why);

    TTracked<TForm> FMainForm;
};

extern TApplication* Application;

}  // namespace ludrix
