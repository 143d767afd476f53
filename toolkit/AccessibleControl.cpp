// What the library's interfaces share, in the order of AccessibleControl_p.h: the helpers
// (the library's types in Qt's terms, places on the screen, presses), the interface of a
// graphic control (InterfaceOf makes and keeps it), and that of a window the library paints.
#include "toolkit/AccessibleControl_p.h"

#include "toolkit/AccessibleRegistry_p.h"
#include "toolkit/FormWindow_p.h"
#include "toolkit/WinControl_p.h"

namespace ludrix {

namespace {

// A graphic control has no widget, so this gives its parent's, and a caller must then add Left and
// Top to reach the control itself. Null for a graphic control without a parent.
QWidget* WidgetOrParentOf(const TControl* C) {
    if (C->IsWindowed()) return WidgetOf(static_cast<const TWinControl*>(C));
    const TWinControl* P = ParentOf(C);
    return P ? WidgetOf(P) : nullptr;
}

TKeptInterfaces<> GraphicIds;

}  // namespace

QString ToQString(const String& S) { return QString::fromStdString(S); }

// The cast is unchecked and rests on a parent being windowed; a control without a parent gives
// null.
TWinControl* ParentOf(const TControl* C) { return static_cast<TWinControl*>(C->Parent()); }

QAccessible::Role ToQtRole(TAccessibleRole Role) {
    switch (Role) {
    case arNone: return QAccessible::NoRole;
    case arPane: return QAccessible::Client;
    case arText: return QAccessible::StaticText;
    case arLink: return QAccessible::Link;
    case arButton: return QAccessible::Button;
    case arTable: return QAccessible::Table;
    }
    // Reached only by a value with no case above, so a new role needs its own case or clients are
    // told it has none.
    return QAccessible::NoRole;
}

// Flags are only ever switched on: a false in State leaves standing what Qt already set, such as
// focusable.
void AddState(QAccessible::State& To, const TAccessibleState& State) {
    To.focusable = To.focusable || State.Focusable;
    To.focused = To.focused || State.Focused;
    To.selectable = To.selectable || State.Selectable;
    To.selected = To.selected || State.Selected;
}

QRect ScreenRect(const TControl* C) {
    QWidget* W = WidgetOrParentOf(C);
    if (!W) return {};
    if (C->IsWindowed()) return QRect(W->mapToGlobal(QPoint(0, 0)), W->size());
    // Left and Top count from the parent's widget: with that widget at (100, 50) on the screen, a
    // control at Left 10, Top 20 lands at (110, 70).
    return QRect(W->mapToGlobal(QPoint(C->Left(), C->Top())), QSize(C->Width(), C->Height()));
}

void ClickAt(QWidget* Inside, QPoint Local) {
    // Inside a window that is not a TFormWindow the click is dropped.
    if (auto* Form = dynamic_cast<TFormWindow*>(Inside->window())) Form->ClickAt(Inside, Local);
}

void ClickControl(const TControl* C) {
    QWidget* W = WidgetOrParentOf(C);
    if (!W) return;
    // The point must be in W's coordinates, and W is the parent's widget for a graphic control.
    // One at Left 10, Top 20, sized 40 by 16, is clicked at (30, 28).
    const QPoint Origin = C->IsWindowed() ? QPoint(0, 0) : QPoint(C->Left(), C->Top());
    ClickAt(W, Origin + QPoint(C->Width() / 2, C->Height() / 2));
}

bool IsTold(const TControl* C) {
    if (C->IsWindowed()) return WidgetOf(static_cast<const TWinControl*>(C)) != nullptr;
    return C->AccessibleRole() != arNone;
}

// The role is not looked at here, so a graphic control with arNone gets an interface too; IsTold
// is the test for that.
QAccessibleInterface* InterfaceOf(TControl* C) {
    if (C->IsWindowed()) return QAccessible::queryAccessibleInterface(WidgetOf(static_cast<TWinControl*>(C)));
    return GraphicIds.Get({C}, [&] { return new TGraphicAccessible(C); });
}

// A graphic control

QString TGraphicAccessible::text(QAccessible::Text T) const {
    return FControl && T == QAccessible::Name ? ToQString(FControl->AccessibleName()) : QString();
}

QAccessible::Role TGraphicAccessible::role() const {
    return FControl ? ToQtRole(FControl->AccessibleRole()) : QAccessible::NoRole;
}

QAccessible::State TGraphicAccessible::state() const {
    QAccessible::State S;
    S.invalid = !FControl;
    if (FControl) AddState(S, FControl->AccessibleState());
    return S;
}

// Each cast picks the base that Qt will read the void pointer as; a plain this would point at the
// wrong part of the object. A text that is present but empty still offers the text interface.
void* TGraphicAccessible::interface_cast(QAccessible::InterfaceType T) {
    if (!FControl) return nullptr;
    if (T == QAccessible::ActionInterface && FControl->AccessiblePressable())
        return static_cast<QAccessibleActionInterface*>(this);
    if (T == QAccessible::TextInterface && FControl->AccessibleText())
        return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

void TGraphicAccessible::Changed() {
    // Stores the new text while taking out the old, so the update event below can carry both: from
    // "Open" to "Close" it tells "Open" removed and "Close" inserted at 0.
    const QString Old = std::exchange(FShown, Text());
    Tell(QAccessibleEvent(this, QAccessible::NameChanged));
    Tell(QAccessibleTextUpdateEvent(this, 0, Old, FShown));
}

void TGraphicAccessible::Press() {
    if (FControl) ClickControl(FControl.Get());
}

QString TGraphicAccessible::Text() const {
    return FControl ? ToQString(FControl->AccessibleText().value_or(String())) : QString();
}

// A window the library paints

TControlAccessible* TWinControl::NewAccessible(THandle Window) { return new TControlAccessible(ToQWidget(Window), this); }

QAccessibleInterface* TControlAccessible::parent() const {
    // A grouped control names its group as parent, to agree with the tree that ChildrenOf gives.
    if (FControl && !FControl->AccessibleGroup().empty()) return HolderOf(FControl.Get());
    return QAccessibleWidget::parent();
}

QAccessible::Role TControlAccessible::role() const {
    return FControl ? ToQtRole(FControl->AccessibleRole()) : QAccessible::Client;
}

QString TControlAccessible::text(QAccessible::Text T) const {
    if (T == QAccessible::Name && FControl) {
        const QString Name = ToQString(FControl->AccessibleName());
        if (!Name.isEmpty()) return Name;
    }
    // Qt answers for an empty name, and for every other kind of text.
    return QAccessibleWidget::text(T);
}

QAccessible::State TControlAccessible::state() const {
    QAccessible::State S = QAccessibleWidget::state();
    if (FControl) AddState(S, FControl->AccessibleState());
    return S;
}

QStringList TControlAccessible::actionNames() const {
    return Pressable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
}

// While the control is pressable, an action other than the press does nothing and does not reach
// Qt, in step with actionNames, which then lists the press alone.
void TControlAccessible::doAction(const QString& Action) {
    if (Pressable() && Action == pressAction())
        ClickControl(FControl.Get());
    else if (!Pressable())
        QAccessibleWidget::doAction(Action);
}

QStringList TControlAccessible::keyBindingsForAction(const QString& Action) const {
    return Pressable() ? QStringList() : QAccessibleWidget::keyBindingsForAction(Action);
}

}  // namespace ludrix
