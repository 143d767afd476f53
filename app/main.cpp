#include "forms/U_Ludrix.h"
#include "toolkit/Application.h"

int main(int, char* argv[]) {
    ludrix::TApplication App(argv[0]);
    App.CreateForm(ludrix::Form1);
    return App.Run();
}
