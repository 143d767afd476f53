#pragma once
// What assistive clients read of the library's controls, through Qt's accessibility: the
// form's window is a frame; labels and static texts are labels, or links when they answer
// clicks; a control with an accessible name is a button; a grid is a table of cells;
// controls given one group sit in a group of that name. Actions are left clicks given to
// the form's window, so that its input rules decide as for the mouse. Private to the library.

namespace ludrix {

// Called before the Qt application is made, so that the library's interfaces come before
// Qt's own for the library's windows. Qt asks for them only while a client listens.
void InstallAccessibility();
// How many interfaces the library has made so far: none while nobody listens.
int AccessibleInterfacesMade();

}  // namespace ludrix
