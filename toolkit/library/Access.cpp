#include "toolkit/library/Access.h"

#include <QCoreApplication>

#include "toolkit/accessibility/Accessible_p.h"
#include "toolkit/library/Form.h"
#include "toolkit/library/FormWindow_p.h"
#include "toolkit/library/WinControl_p.h"

namespace ludrix::access {

namespace {

TFormWindow* FormWindow(const TForm* Form) { return static_cast<TFormWindow*>(WidgetOf(Form)->window()); }

}  // namespace

QWidget* Window(const TForm* Form) { return FormWindow(Form); }

QWidget* Widget(const TWinControl* Control) { return WidgetOf(Control); }

TControl* Captured(const TForm* Form) { return FormWindow(Form)->Captured(); }

int AccessibleInterfacesMade() { return ludrix::AccessibleInterfacesMade(); }

void RunPendingEvents() { QCoreApplication::processEvents(); }

}  // namespace ludrix::access
