#pragma once
// The application object: it brings up the window system, owns the forms, and runs the
// event loop.

#include <cstdint>
#include <vector>

#include "toolkit/library/Component.h"
#include "toolkit/library/FormDescription.h"

namespace ludrix {

class TForm;

// A picture of the window's icon: Width x Height pixels, row by row, each 0xAARRGGBB with
// its colour already multiplied by its alpha. The pixels must outlive the application.
struct TIconPicture {
    int Width;
    int Height;
    const std::uint32_t* Pixels;
};

class TApplication : public TComponent {
public:
    // Only the program's name reaches the window system; or, given the whole command line,
    // the window system takes its own options from it (-platform, -display...). Should it
    // not start, the program says why in one line and exits with status 1.
    explicit TApplication(const char* ProgramName);
    TApplication(int& ArgCount, char** Arguments);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // The first form created is the main form, the one that Run shows. A form whose
    // window description names what the form does not have ends the program: it says what
    // is missing in one line and exits with status 1.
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

    // Shows the main form and handles events until the last window is closed; the forms
    // are destroyed before it returns the exit status.
    int Run();
    // The program's desktop entry (without ".desktop") and its window's icon, in the sizes
    // given; the pictures are shown as they are, not copied.
    void SetIdentity(const String& DesktopEntry, const std::vector<TIconPicture>& Icon);

    // The program's data folder, absolute: where the install puts it from the program's own
    // folder, and where the build stages it beside the built program. It may not exist.
    String DataFolder() const;
    // The absolute path of the file Name in the data folder, or empty when it is not there.
    String DataFile(const String& Name) const;
    // One line on stderr after the program's name: for what the window cannot show.
    void Note(const String& Line) const;

private:
    [[noreturn]] static void CannotStart(const char* Why);

    TTracked<TForm> FMainForm;
};

extern TApplication* Application;

}  // namespace ludrix
