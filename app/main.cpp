#include "forms/U_Ludrix.h"
#include "toolkit/Application.h"

int main(int, char* argv[]) {
    ludrix::TApplication App(argv[0]);
    // Who the program is to the desktop: its desktop entry, and the icon in its window.
    App.SetIdentity("org.ludrix.Reversi", {":/icons/org.ludrix.Reversi-16.png", ":/icons/org.ludrix.Reversi-32.png",
                                           ":/icons/org.ludrix.Reversi-48.png", ":/icons/org.ludrix.Reversi-64.png",
                                           ":/icons/org.ludrix.Reversi-128.png", ":/icons/org.ludrix.Reversi-256.png"});
    App.CreateForm(ludrix::Form1);
    return App.Run();
}
