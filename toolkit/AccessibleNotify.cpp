// What the controls tell of their changes, told to clients: a text that changed, and what
// the control's own interface tells of its focus and its current part. A control that goes
// takes its kept interfaces with it.
#include <QAccessible>

#include "toolkit/AccessibleControl_p.h"
#include "toolkit/AccessibleRegistry_p.h"
#include "toolkit/WinControl_p.h"

namespace ludrix {

void Tell(QAccessibleEvent&& Event) { QAccessible::updateAccessibility(&Event); }

void NotifyClients(TControl* C, TAccessibleChange What) {
    if (What == TAccessibleChange::Gone) {
        ForgetInterfacesOf(C);
        return;
    }
    // Nothing is made or told while nobody listens.
    if (!QAccessible::isActive()) return;
    if (What == TAccessibleChange::Text) {
        if (C->IsWindowed()) {
            if (QWidget* W = WidgetOf(static_cast<TWinControl*>(C))) Tell(QAccessibleEvent(W, QAccessible::NameChanged));
        } else if (IsTold(C)) {
            static_cast<TGraphicAccessible*>(InterfaceOf(C))->Changed();
        }
        return;
    }
    if (!C->IsWindowed() || !WidgetOf(static_cast<TWinControl*>(C))) return;
    if (auto* Own = dynamic_cast<TControlAccessible*>(InterfaceOf(C))) Own->Changed(What);
}

}  // namespace ludrix
