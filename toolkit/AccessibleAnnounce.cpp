// What a client hears apart from reading the window: a control's announcements, each a
// notification of its own, and the form's status bar, which the window's frame holds after
// its children. Neither shows in the window.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <deque>

#include "toolkit/AccessibleControl_p.h"
#include "toolkit/AccessibleRegistry_p.h"
#include "toolkit/Form.h"
#include "toolkit/FormWindow_p.h"
#include "toolkit/WinControl_p.h"

namespace ludrix {

namespace {

// The frame that a control's window sits in.
QWidget* FrameOf(const TControl* C) {
    const TWinControl* W = C->IsWindowed() ? static_cast<const TWinControl*>(C) : ParentOf(C);
    QWidget* Widget = W ? WidgetOf(W) : nullptr;
    return Widget ? Widget->window() : nullptr;
}

// One announcement: a notification shown once, holding its text for good. A client is sent
// only the object that shows and asks for its text later, so one object told twice in a row
// would be heard twice with its second text: each announcement has an object of its own.
class TAnnouncementAccessible : public TLeafAccessible {
public:
    TAnnouncementAccessible(QWidget* Frame, QString Text) : FFrame(Frame), FText(std::move(Text)) {}

    bool isValid() const override { return bool(FFrame); }
    QAccessibleInterface* parent() const override {
        return FFrame ? QAccessible::queryAccessibleInterface(FFrame.data()) : nullptr;
    }
    QString text(QAccessible::Text T) const override { return T == QAccessible::Name ? FText : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> FFrame;
    const QString FText;
};

// The latest announcements; older ones go, long after a client has read them.
std::deque<QAccessible::Id>& Announced() {
    static std::deque<QAccessible::Id> Ids;
    return Ids;
}
constexpr std::size_t KeptAnnouncements = 16;

void Show(QWidget* Frame, const QString& Text) {
    auto* I = new TAnnouncementAccessible(Frame, Text);
    CountMade();
    Announced().push_back(QAccessible::registerAccessibleInterface(I));
    Tell(QAccessibleEvent(I, QAccessible::ObjectShow));
    if (Announced().size() > KeptAnnouncements) {
        QAccessible::deleteAccessibleInterface(Announced().front());
        Announced().pop_front();
    }
}

// The form's status lines, as one status bar of no size: the screen reader's command for
// the status bar reads it, and a review of what shows passes it by.
class TStatusBarAccessible : public TLeafAccessible {
public:
    explicit TStatusBarAccessible(TForm* Form) : FForm(Form) {}

    bool isValid() const override { return bool(FForm); }
    QAccessibleInterface* parent() const override {
        QWidget* Frame = FForm ? FrameOf(FForm.Get()) : nullptr;
        return Frame ? QAccessible::queryAccessibleInterface(Frame) : nullptr;
    }
    // One line a status line that announces something now.
    QString text(QAccessible::Text T) const override {
        if (T != QAccessible::Name || !FForm) return {};
        QStringList Lines;
        for (TControl* C : FForm->AccessibleStatus())
            if (const String Line = C->AccessibleAnnouncement(); !Line.empty()) Lines << ToQString(Line);
        return Lines.join(u'\n');
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }

private:
    TTracked<TForm> FForm;
};

TKeptInterfaces<> StatusBarIds;

// The form's window: a frame holding the form's children, then its status bar if it has
// status lines.
class TFrameAccessible : public QAccessibleWidget {
public:
    TFrameAccessible(QWidget* W, TForm* Form) : QAccessibleWidget(W, QAccessible::Window), FForm(Form) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (StatusBar() ? 1 : 0); }
    QAccessibleInterface* child(int Index) const override {
        if (Index == QAccessibleWidget::childCount()) return StatusBar();
        return QAccessibleWidget::child(Index);
    }
    int indexOfChild(const QAccessibleInterface* I) const override {
        if (I && I == StatusBar()) return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(I);
    }

private:
    QAccessibleInterface* StatusBar() const {
        TForm* Form = FForm.Get();
        if (!Form || Form->AccessibleStatus().empty()) return nullptr;
        return StatusBarIds.Get({Form}, [&] { return new TStatusBarAccessible(Form); });
    }

    TTracked<TForm> FForm;
};

}  // namespace

void Announce(const TControl* From, const String& Text) {
    if (Text.empty() || !QAccessible::isActive()) return;
    // After what the event that brought it tells, as a focus that moves with it.
    QMetaObject::invokeMethod(
        qApp,
        [Frame = QPointer<QWidget>(FrameOf(From)), Said = ToQString(Text)] {
            if (Frame && QAccessible::isActive()) Show(Frame.data(), Said);
        },
        Qt::QueuedConnection);
}

QAccessibleInterface* NewFrameInterface(TFormWindow* Window) {
    return new TFrameAccessible(Window, dynamic_cast<TForm*>(Window->Form()));
}

}  // namespace ludrix
