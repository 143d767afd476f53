#pragma once
// What assistive clients read of the library's controls, through Qt's accessibility: the
// form's window is a frame, and every other control is told as it answers for itself
// (TControl's Accessible* members): labels and static texts are labels, or links when they
// answer clicks; a control with an accessible name is a button; a grid is a table of cells;
// controls given one group sit in a group of that name. Actions are left clicks given to
// the form's window, so that its input rules decide as for the mouse. Private to the library.
//
// Accessible.cpp            the factory of the windows' interfaces, and the start-up
// AccessibleRegistry*       the interfaces of what has no widget, kept by id
// AccessibleControl*        what every interface shares; graphic controls and windows
// AccessibleGroup.cpp       groups, and where a control sits for a client
// AccessibleNotify.cpp      telling clients what changed
// AccessibleAnnounce.cpp    what a client hears apart from reading: announcements, status bar
// AccessibleBus*            what a client sends, looked at before Qt's bridge answers it
// StringGridAccessible.cpp  the grid's table and cells

namespace ludrix {

// Called once, at start-up. Qt finds the library's interfaces by its windows' own classes,
// before it tries the classes they derive from. Qt asks for interfaces while nobody listens
// too; the library makes none then.
void InstallAccessibility();
// How many interfaces the library has made so far: none while nobody listens.
int AccessibleInterfacesMade();

}  // namespace ludrix
