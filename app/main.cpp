#include "app/Icon.h"
#include "forms/U_Ludrix.h"
#include "toolkit/library/Application.h"
#include "toolkit/library/CommandLine.h"

int main(int argc, char* argv[]) {
    // The user's language, before the first word.
    ludrix::UseUsersLanguage();
    // Translators: what --help prints: %1 is the program's name, to keep as it is. Keep the
    // options (--help, --version) as they are and in the same column, start each explanation
    // in one column as in the English (11 columns after the two blanks), and keep each line
    // within 79 characters, a full-width character counting as two.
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
