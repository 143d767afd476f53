// The guard in front of Qt's bridge on the accessibility bus. Qt's bridge answers every object
// of the program below one path of its own connection; the guard takes that path over and
// hands the bridge every call it does not answer itself. It answers from the object's own
// bounds: the children it has, the cells its table holds, the length of its text and what its
// control may hold.
#include "toolkit/qtfaults/AccessibilityGuard_p.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>

#include "toolkit/library/WinControl_p.h"
#include "toolkit/qtfaults/TextEdit_p.h"

namespace ludrix {

namespace {

// Where Qt's bridge answers: its own connection to the accessibility bus, and the path below
// which every object is named by its id, the application by "root".
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString NullPath = QStringLiteral("/org/a11y/atspi/null");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString AtSpi = QStringLiteral("org.a11y.atspi.");

QAccessibleInterface* InterfaceAt(const QString& Path) {
    const QString Id = Path.mid(ObjectsPath.size() + 1);
    if (Id == QLatin1String("root")) return QAccessible::queryAccessibleInterface(qApp);
    bool IsId = false;
    const QAccessible::Id N = Id.toUInt(&IsId);
    QAccessibleInterface* I = IsId ? QAccessible::accessibleInterface(N) : nullptr;
    return I && I->isValid() ? I : nullptr;
}

// How many arguments each method takes, as the bridge describes the objects it answers: read
// from an object's description the first time a call comes for an interface not yet read.
class TArgumentCounts {
public:
    TArgumentCounts() {
        FCounts.insert(Properties + ".Get", 2);
        FCounts.insert(Properties + ".Set", 3);
        FCounts.insert(Properties + ".GetAll", 1);
    }
    // -1 where the method is not described.
    int Of(const QString& Interface, const QString& Member, const QDBusVirtualObject* Bridge, const QString& Path) {
        if (!FRead.contains(Interface)) Read(Bridge->introspect(Path));
        FRead.insert(Interface, true);
        return FCounts.value(Interface + '.' + Member, -1);
    }

private:
    void Read(const QString& Description) {
        QXmlStreamReader Xml(QLatin1String("<node>") + Description + QLatin1String("</node>"));
        QString Interface, Method;  // Method is empty inside a signal
        while (!Xml.atEnd()) {
            if (Xml.readNext() != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes A = Xml.attributes();
            if (Xml.name() == QLatin1String("interface")) {
                Interface = A.value("name").toString();
                FRead.insert(Interface, true);
            } else if (Xml.name() == QLatin1String("method")) {
                Method = Interface + '.' + A.value("name").toString();
                FCounts.insert(Method, 0);
            } else if (Xml.name() == QLatin1String("signal")) {
                Method.clear();
            } else if (Xml.name() == QLatin1String("arg") && !Method.isEmpty() &&
                       A.value("direction") != QLatin1String("out")) {
                FCounts[Method] += 1;
            }
        }
    }

    QHash<QString, int> FCounts;  // by "interface.member"
    QHash<QString, bool> FRead;   // the interfaces whose methods are in FCounts
};

// One call to an object, with what is needed to answer it or to pass it on changed.
struct TCall {
    QDBusMessage Message;
    const QDBusConnection& Connection;
    QAccessibleInterface* const Object;

    bool Is(const char* Interface, const char* Member) const {
        return Message.interface() == AtSpi + QLatin1String(Interface) && Message.member() == QLatin1String(Member);
    }
    // The interface asked, also when a property of it is asked.
    QString Interface() const { return Message.interface() == Properties ? Text(0) : Message.interface(); }
    int Int(int N) const { return Message.arguments().value(N).toInt(); }
    QString Text(int N) const { return Message.arguments().value(N).toString(); }
    void SetArgument(int N, const QVariant& Value) {
        QList<QVariant> Arguments = Message.arguments();
        if (N < Arguments.size()) Arguments[N] = Value;
        Message.setArguments(Arguments);
    }
    bool Reply(const QList<QVariant>& Values) {
        Connection.send(Message.createReply(Values));
        return true;
    }
    bool Refuse(QDBusError::ErrorType Error, const QString& Why) {
        Connection.send(Message.createErrorReply(Error, Why));
        return true;
    }
    // A reference to no object, as the bridge gives it.
    bool ReplyNoObject() {
        QDBusArgument Reference;
        Reference.beginStructure();
        Reference << Connection.baseService() << QDBusObjectPath(NullPath);
        Reference.endStructure();
        return Reply({QVariant::fromValue(Reference)});
    }
};

// QT-FAULT(6.4.2): the bridge reads a call's arguments without counting them, so a call with too few reads past their end.
bool GuardArguments(TCall& Call, TArgumentCounts& Counts, const QDBusVirtualObject* Bridge) {
    const int Count = Counts.Of(Call.Message.interface(), Call.Message.member(), Bridge, Call.Message.path());
    if (Call.Message.arguments().size() >= Count) return false;
    return Call.Refuse(QDBusError::InvalidArgs, QStringLiteral("%1 takes %2 arguments").arg(Call.Message.member()).arg(Count));
}

// QT-FAULT(6.4.2): the bridge reads the name of a property from a call for all of them, which names none.
bool GuardAllProperties(TCall& Call) {
    if (Call.Message.interface() != Properties || Call.Message.member() != QLatin1String("GetAll")) return false;
    return Call.Refuse(QDBusError::NotSupported, QStringLiteral("ask for each property by its name"));
}

// QT-FAULT(6.4.2): the bridge's answer to a text's ranges within a box cannot be sent (its type is not registered), and the client waits for ever.
bool GuardBoundedRanges(TCall& Call) {
    if (!Call.Is("Text", "GetBoundedRanges")) return false;
    return Call.Refuse(QDBusError::NotSupported, QStringLiteral("no ranges within a box"));
}

// QT-FAULT(6.4.2): the bridge answers a table's calls for a table's cell too, through the table the cell does not have.
bool GuardNoTable(TCall& Call) {
    if (Call.Interface() != AtSpi + QLatin1String("Table") || Call.Object->tableInterface()) return false;
    return Call.Refuse(QDBusError::UnknownInterface, QStringLiteral("no table here"));
}

// QT-FAULT(6.4.2): the bridge asks for a child at any index of 0 or more, and Qt's own scroll area then reads past its list of children.
bool GuardChildren(TCall& Call) {
    if (!Call.Is("Accessible", "GetChildAtIndex") || Call.Int(0) < Call.Object->childCount()) return false;
    return Call.ReplyNoObject();
}

// QT-FAULT(6.4.2): the bridge asks a table for a cell and uses it without looking whether there is one.
bool GuardTable(TCall& Call) {
    QAccessibleTableInterface* Table = Call.Object->tableInterface();
    if (!Table) return false;
    const auto NoCell = [&](int Row, int Column) { return !Table->cellAt(Row, Column); };
    if (Call.Is("Table", "GetRowExtentAt") || Call.Is("Table", "GetColumnExtentAt"))
        return NoCell(Call.Int(0), Call.Int(1)) && Call.Reply({0});
    if (Call.Is("Table", "IsSelected")) return NoCell(Call.Int(0), Call.Int(1)) && Call.Reply({false});
    if (Call.Is("Table", "GetRowHeader")) return NoCell(Call.Int(0), 0) && Call.ReplyNoObject();
    if (Call.Is("Table", "GetRowColumnExtentsAtIndex")) {
        const int Columns = Table->columnCount();
        if (Columns <= 0) return false;
        const int Row = Call.Int(0) / Columns, Column = Call.Int(0) % Columns;
        return NoCell(Row, Column) && Call.Reply({false, Row, Column, -1, -1, false});
    }
    return false;
}

// QT-FAULT(6.4.2): the bridge asks for the bounds of every character of a range, however far past the text's end it runs, and at the largest int it never stops.
bool GuardTextRange(TCall& Call) {
    QAccessibleTextInterface* Text = Call.Object->textInterface();
    if (!Text || !Call.Is("Text", "GetRangeExtents")) return false;
    const int Count = Text->characterCount();
    const int End = Call.Int(1) == -1 ? Count : Call.Int(1);
    Call.SetArgument(0, std::clamp(Call.Int(0), 0, Count));
    Call.SetArgument(1, std::clamp(End, 0, Count));
    return false;
}

// What of Text the object's control takes in place of Replaced characters of its text: all
// of it when the control sets no limit of its own. Half a character is no character.
QString Fitting(QString Text, QAccessibleTextInterface* Into, int Replaced, QObject* Object) {
    auto* W = qobject_cast<QWidget*>(Object);
    const TWinControl* Control = ControlOfWidget(W);
    const int Limit = Control && WidgetOf(Control) == W ? Control->AccessibleTextLimit() : 0;
    if (Limit <= 0) return Text;
    const int Room = std::max(0, Limit - Into->characterCount() + Replaced);
    if (Text.size() > Room) {
        Text.truncate(Room);
        if (!Text.isEmpty() && Text.back().isHighSurrogate()) Text.chop(1);
    }
    return Text;
}

// QT-FAULT(6.4.2): the bridge grows an inserted text to the length the client gives, and puts any text in whatever its control may hold.
bool GuardEditableText(TCall& Call) {
    QAccessibleEditableTextInterface* Editable = Call.Object->editableTextInterface();
    QAccessibleTextInterface* Text = Call.Object->textInterface();
    if (!Editable || !Text) return false;
    QObject* Object = Call.Object->object();
    if (Call.Is("EditableText", "InsertText")) {
        const QString Inserted = Call.Text(1).left(std::max(0, Call.Int(2)));
        const QString Fits = Fitting(Inserted, Text, 0, Object);
        Call.SetArgument(1, Fits);
        Call.SetArgument(2, int(Fits.size()));
    } else if (Call.Is("EditableText", "SetTextContents")) {
        Call.SetArgument(0, Fitting(Call.Text(0), Text, Text->characterCount(), Object));
    } else if (Call.Is("EditableText", "PasteText")) {
        // The library's text edit pastes as its keys do, without waiting for the clipboard.
        if (!PasteText(Object, Call.Int(0)))
            Editable->insertText(Call.Int(0), Fitting(QApplication::clipboard()->text(), Text, 0, Object));
        return Call.Reply({true});
    }
    return false;
}

// QT-FAULT(6.4.2): a platform button's press action answers at once but clicks 100 ms later, so a client's next action lands before it.
bool GuardButtonPress(TCall& Call) {
    auto* Button = qobject_cast<QAbstractButton*>(Call.Object->object());
    QAccessibleActionInterface* Actions = Call.Object->actionInterface();
    if (!Button || !Actions || !Call.Is("Action", "DoAction")) return false;
    if (Actions->actionNames().value(Call.Int(0)) != QAccessibleActionInterface::pressAction()) return false;
    if (Button->isEnabled()) Button->click();
    return Call.Reply({true});
}

class TBusGuard : public QDBusVirtualObject {
public:
    explicit TBusGuard(QDBusVirtualObject* Bridge) : QDBusVirtualObject(qApp), FBridge(Bridge) {}

    QString introspect(const QString& Path) const override { return FBridge ? FBridge->introspect(Path) : QString(); }
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
        if (Message.type() == QDBusMessage::MethodCallMessage) {
            if (QAccessibleInterface* Object = InterfaceAt(Message.path())) {
                TCall Call{Message, Connection, Object};
                if (FBridge && GuardArguments(Call, FCounts, FBridge)) return true;
                for (auto* Guard : {GuardAllProperties, GuardBoundedRanges, GuardNoTable, GuardChildren, GuardTable, GuardTextRange, GuardEditableText,
                                    GuardButtonPress})
                    if (Guard(Call)) return true;
                return FBridge && FBridge->handleMessage(Call.Message, Connection);
            }
        }
        return FBridge && FBridge->handleMessage(Message, Connection);
    }

private:
    QPointer<QDBusVirtualObject> FBridge;
    TArgumentCounts FCounts;
};

// The bridge puts itself on the bus right after it tells that a client came.
constexpr int Tries = 100;
constexpr int TryEveryMs = 50;

void Guard(int TriesLeft) {
    QDBusConnection Bus(BridgeConnection);
    QObject* There = Bus.isConnected() ? Bus.objectRegisteredAt(ObjectsPath) : nullptr;
    if (dynamic_cast<TBusGuard*>(There)) return;
    auto* Bridge = qobject_cast<QDBusVirtualObject*>(There);
    if (!Bridge) {
        if (TriesLeft > 0) QTimer::singleShot(TryEveryMs, qApp, [TriesLeft] { Guard(TriesLeft - 1); });
        return;
    }
    Bus.unregisterObject(ObjectsPath);
    Bus.registerVirtualObject(ObjectsPath, new TBusGuard(Bridge), QDBusConnection::SubPath);
}

}  // namespace

void GuardAccessibilityBus() {
    QMetaObject::invokeMethod(qApp, [] { Guard(Tries); }, Qt::QueuedConnection);
}

}  // namespace ludrix
