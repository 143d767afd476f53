#include "app/Icon.h"
#include "forms/U_Ludrix.h"
#include "toolkit/Application.h"

int main(int, char* argv[]) {
    ludrix::TApplication App(argv[0]);
    // Who the program is to the desktop: its desktop entry, and the icon in its window.
    App.SetIdentity("org.ludrix.Reversi", WindowIcon());
    App.CreateForm(ludrix::Form1);
    return App.Run();
}
