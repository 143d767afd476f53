#include "app/Icon.h"
#include "forms/U_Ludrix.h"
#include "toolkit/library/Application.h"
#include "toolkit/library/CommandLine.h"

int main(int argc, char* argv[]) {
    // Translators: what --help prints: %1 is the program's name. Keep the options as they
    // are; align their explanations.
    ludrix::AnswerCommandLine(argc, argv,
                              ludrix::Sentence("Usage: %1 [--help | --version]\n"
                                               "Three Reversi boards for two players at one mouse.\n"
                                               "\n"
                                               "  --help     print this help and exit\n"
                                               "  --version  print the version and exit"),
                              LUDRIX_VERSION);
    // Every other argument is Qt's to take (-platform, -display...).
    ludrix::TApplication App(argc, argv);
    // Who the program is to the desktop: its desktop entry, and the icon in its window.
    App.SetIdentity("org.ludrix.Reversi", WindowIcon());
    App.CreateForm(ludrix::Form1);
    return App.Run();
}
