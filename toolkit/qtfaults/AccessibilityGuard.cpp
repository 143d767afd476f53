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
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <malloc.h>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "toolkit/library/Language_p.h"
#include "toolkit/qtfaults/KnownFault_p.h"
#include "toolkit/library/WinControl_p.h"
#include "toolkit/qtfaults/DeferredInput_p.h"
#include "toolkit/qtfaults/TextEdit_p.h"

namespace ludrix {

namespace {

// Where Qt's bridge answers: its own connection to the accessibility bus, and the path below
// which every object is named by its id, the application by "root".
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString NullPath = QStringLiteral("/org/a11y/atspi/null");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString Introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString AtSpi = QStringLiteral("org.a11y.atspi.");

QAccessibleInterface* InterfaceAt(const QString& Path) {
    const QString Id = Path.mid(ObjectsPath.size() + 1);
    if (Id == QLatin1String("root")) return QAccessible::queryAccessibleInterface(qApp);
    bool IsId = false;
    const QAccessible::Id N = Id.toUInt(&IsId);
    QAccessibleInterface* I = IsId ? QAccessible::accessibleInterface(N) : nullptr;
    return I && I->isValid() ? I : nullptr;
}

// What an object is, as the bridge describes it: its interfaces, each with its methods (the
// signature of what each takes) and its properties (type, and whether a client may set it).
struct TProperty {
    QString Type;
    bool Writable = false;
};
struct TInterface {
    QHash<QString, QString> Methods;  // name: the signature of the arguments taken
    QHash<QString, TProperty> Properties;
};
using TDescription = QHash<QString, TInterface>;

// The bridge describes an object by its interfaces' elements, one after the other.
TDescription Described(const QString& Xml) {
    TDescription Found;
    QXmlStreamReader Reader(QLatin1String("<node>") + Xml + QLatin1String("</node>"));
    TInterface* Interface = nullptr;
    QString* Method = nullptr;  // null inside a signal
    while (!Reader.atEnd()) {
        if (Reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes A = Reader.attributes();
        const QString Name = A.value("name").toString();
        if (Reader.name() == QLatin1String("interface")) {
            Interface = &Found[Name];
            Method = nullptr;
        } else if (!Interface) {
            continue;
        } else if (Reader.name() == QLatin1String("method")) {
            Method = &Interface->Methods[Name];
        } else if (Reader.name() == QLatin1String("signal")) {
            Method = nullptr;
        } else if (Reader.name() == QLatin1String("arg") && Method && A.value("direction") != QLatin1String("out")) {
            *Method += A.value("type");
        } else if (Reader.name() == QLatin1String("property")) {
            Interface->Properties.insert(Name, {A.value("type").toString(), A.value("access").contains(QLatin1String("write"))});
        }
    }
    // What the bridge answers without describing it: the interfaces a client reads first.
    Found[AtSpi + QLatin1String("Accessible")].Methods.insert(QStringLiteral("GetInterfaces"), QString());
    return Found;
}

// The objects' descriptions, read from the bridge: one for each set of interfaces it gives.
class TDescriptions {
public:
    const TDescription& Of(const QString& Xml) {
        auto At = FByXml.find(Xml);
        if (At == FByXml.end()) At = FByXml.insert(Xml, Described(Xml));
        return *At;
    }

private:
    QHash<QString, TDescription> FByXml;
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

// The signature of a variant's value, as it came over the bus.
QString SignatureOf(const QVariant& Value) {
    if (Value.metaType() == QMetaType::fromType<QDBusArgument>()) return qvariant_cast<QDBusArgument>(Value).currentSignature();
    return QString::fromLatin1(QDBusMetaType::typeToSignature(Value.metaType()));
}

// QT-FAULT(6.4.2): the bridge reads a call's arguments without looking at their number or types, and answers an interface's call on any object, through the interface the object has not.
// So a call is checked against the object's own description first: its interface, its method
// and the types of all it takes, a property's interface, name and type.
bool GuardDescribed(TCall& Call, const TDescription& Object) {
    const QString Interface = Call.Message.interface(), Member = Call.Message.member(), Signature = Call.Message.signature();
    // Whether the call takes other than Expected, and is refused.
    const auto Wrong = [&](const QString& Expected) {
        return Signature != Expected &&
               Call.Refuse(QDBusError::InvalidArgs, QStringLiteral("%1 takes (%2), not (%3)").arg(Member, Expected, Signature));
    };
    if (Interface == Introspectable || (Interface.isEmpty() && Member == QLatin1String("Introspect"))) {
        if (Member != QLatin1String("Introspect")) return Call.Refuse(QDBusError::UnknownMethod, QStringLiteral("no %1 here").arg(Member));
        return Wrong(QString());
    }
    if (Interface == Properties) {
        static const QHash<QString, QString> Signatures{{"Get", "ss"}, {"Set", "ssv"}, {"GetAll", "s"}};
        if (!Signatures.contains(Member)) return Call.Refuse(QDBusError::UnknownMethod, QStringLiteral("no %1 here").arg(Member));
        if (Wrong(Signatures[Member])) return true;
        const auto Named = Object.find(Call.Text(0));
        if (Named == Object.end()) return Call.Refuse(QDBusError::UnknownInterface, QStringLiteral("no %1 here").arg(Call.Text(0)));
        if (Member == QLatin1String("GetAll")) return false;
        const auto Property = Named->Properties.find(Call.Text(1));
        if (Property == Named->Properties.end())
            return Call.Refuse(QDBusError::UnknownProperty, QStringLiteral("no %1 here").arg(Call.Text(1)));
        if (Member == QLatin1String("Get")) return false;
        if (!Property->Writable) return Call.Refuse(QDBusError::PropertyReadOnly, QStringLiteral("%1 is read only").arg(Call.Text(1)));
        const QString Given = SignatureOf(qvariant_cast<QDBusVariant>(Call.Message.arguments().value(2)).variant());
        if (Given == Property->Type) return false;
        return Call.Refuse(QDBusError::InvalidSignature, QStringLiteral("%1 is of type %2, not %3").arg(Call.Text(1), Property->Type, Given));
    }
    const auto Described = Object.find(Interface);
    if (Described == Object.end()) return Call.Refuse(QDBusError::UnknownInterface, QStringLiteral("no %1 here").arg(Interface));
    const auto Method = Described->Methods.find(Member);
    if (Method == Described->Methods.end()) return Call.Refuse(QDBusError::UnknownMethod, QStringLiteral("no %1 here").arg(Member));
    return Wrong(*Method);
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
    Text = Showable(std::move(Text));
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
        // The library's text edit pastes as its keys do, without waiting for the clipboard, and
        // refuses a paste while too many wait for their text.
        const TPasted Pasted = PasteText(Object, Call.Int(0));
        if (Pasted == TPasted::Refused)
            return Call.Refuse(QDBusError::LimitsExceeded, QStringLiteral("too many pastes wait for their text"));
        if (Pasted == TPasted::NotAnEdit)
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

// QT-FAULT(6.4.2): the bridge takes Value.SetCurrentValue's value from where a property's Set has it, past the call's one argument.
// The guard sets the value itself, within the control's bounds, for the property's Set too.
bool GuardValue(TCall& Call) {
    QAccessibleValueInterface* Value = Call.Object->valueInterface();
    const bool Method = Call.Is("Value", "SetCurrentValue");
    const bool Property = Call.Message.interface() == Properties && Call.Message.member() == QLatin1String("Set") &&
                          Call.Text(0) == AtSpi + QLatin1String("Value") && Call.Text(1) == QLatin1String("CurrentValue");
    if (!Value || (!Method && !Property)) return false;
    const QVariant Given = Method ? Call.Message.arguments().value(0) : qvariant_cast<QDBusVariant>(Call.Message.arguments().value(2)).variant();
    const double V = Given.toDouble();
    if (!std::isfinite(V)) return Call.Refuse(QDBusError::InvalidArgs, QStringLiteral("no value %1").arg(V));
    const double Low = Value->minimumValue().toDouble(), High = Value->maximumValue().toDouble();
    Value->setCurrentValue(std::clamp(V, std::min(Low, High), std::max(Low, High)));
    return Call.Reply({});
}

// QT-FAULT(6.4.2): the bridge sets the application's id for Properties.Set but never answers the call.
// The guard answers it once the bridge has set it.
bool SetsApplicationId(const TCall& Call) {
    return Call.Message.interface() == Properties && Call.Message.member() == QLatin1String("Set") &&
           Call.Text(0) == AtSpi + QLatin1String("Application") && Call.Text(1) == QLatin1String("Id");
}

// Where the object's window starts on the screen, as the bridge counts window coordinates.
QPoint WindowOrigin(QAccessibleInterface* Object) {
    for (QAccessibleInterface* I = Object; I; I = I->parent())
        if (I->role() == QAccessible::Window) return I->rect().topLeft();
    return {};
}

// QT-FAULT(6.4.2): the bridge maps a point in window coordinates through the object's own window, which an object its parent draws has not.
// The point is given to the bridge on the screen instead.
bool GuardWindowPoint(TCall& Call) {
    constexpr uint Screen = 0, Window = 1;
    if (!Call.Is("Text", "GetOffsetAtPoint") && !Call.Is("Component", "GetAccessibleAtPoint") && !Call.Is("Component", "Contains"))
        return false;
    if (Call.Message.arguments().value(2).toUInt() != Window) return false;
    const QPoint Origin = WindowOrigin(Call.Object);
    const auto OnScreen = [](qint64 Value) { return int(std::clamp<qint64>(Value, INT_MIN, INT_MAX)); };
    Call.SetArgument(0, OnScreen(qint64(Call.Int(0)) + Origin.x()));
    Call.SetArgument(1, OnScreen(qint64(Call.Int(1)) + Origin.y()));
    Call.SetArgument(2, Screen);
    return false;
}

void SayUnguarded() {
    // Translators: printed once, on the terminal, when a screen reader or other assistive
    // client connects and the program cannot protect itself from that client's malformed
    // requests; the program goes on all the same. "Qt" is a name; keep it.
    const QString Line = QPhrase(Sentence("Qt's accessibility bridge was not found; requests of assistive clients are not checked"));
    std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                 ForTerminal(Line.toStdString()).c_str());
    std::fflush(stderr);
}

// Where the bridge puts its own object, whose child answers for the accessible objects.
// LUDRIX_ATSPI_BRIDGE_PATH names another place, for the test of a bridge the guard cannot find.
QString BridgePath() {
    const QString Given = qEnvironmentVariable("LUDRIX_ATSPI_BRIDGE_PATH");
    return Given.isEmpty() ? QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller") : Given;
}

// The bridge looks for it once a client is there, so a little while.
constexpr int Tries = 100;
constexpr int TryEveryMs = 50;

// QT-FAULT(6.4.2): the bridge hands a call to its object from the moment it registers it, before the program can put anything in front of it.
// So the guard takes the bridge's path first, when a client comes and the bridge has its
// connection but has not registered yet; the bridge's own registration then fails, and the
// guard finds the bridge's object among the children of the bridge's other object on the bus.
// A call that comes before the guard has found it waits.
class TBusGuard : public QDBusVirtualObject {
public:
    explicit TBusGuard(QDBusVirtualObject* Bridge) : QDBusVirtualObject(qApp), FBridge(Bridge) {}

    QString introspect(const QString& Path) const override { return FBridge ? FBridge->introspect(Path) : QString(); }
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
        TrimAfterFloods();
        HandInputAfterCalls();
        if (!FBridge && !Find()) {
            if (FGivenUp) return false;
            // A client that calls faster than the bridge comes is answered at once beyond these.
            if (FWaiting.size() >= MaxWaitingCalls) {
                Connection.send(Message.createErrorReply(QDBusError::LimitsExceeded, QStringLiteral("too many calls wait")));
                return true;
            }
            FWaiting.push_back({Message, Connection});
            return true;
        }
        return Answer(Message, Connection);
    }

    // Looks for the bridge until it is there or the tries are over.
    void Look(int TriesLeft) {
        if (FBridge || Find()) return;
        if (TriesLeft > 0) {
            QTimer::singleShot(TryEveryMs, this, [this, TriesLeft] { Look(TriesLeft - 1); });
            return;
        }
        GiveUp();
    }

private:
    bool Find() {
        QObject* Owner = QDBusConnection(BridgeConnection).objectRegisteredAt(BridgePath());
        FBridge = Owner ? Owner->findChild<QDBusVirtualObject*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!FBridge) return false;
        for (const auto& [Message, Connection] : std::exchange(FWaiting, {})) Answer(Message, Connection);
        return true;
    }

    // Qt's behaviour from now on: the place is left to whatever comes, and who waited is told.
    void GiveUp() {
        FGivenUp = true;
        SayUnguarded();
        for (const auto& [Message, Connection] : std::exchange(FWaiting, {}))
            Connection.send(Message.createErrorReply(QDBusError::UnknownObject, QStringLiteral("no accessible objects")));
        QDBusConnection(BridgeConnection).unregisterObject(ObjectsPath);
    }

    bool Answer(const QDBusMessage& Message, const QDBusConnection& Connection) {
        if (Message.type() != QDBusMessage::MethodCallMessage) return FBridge->handleMessage(Message, Connection);
        QAccessibleInterface* Object = InterfaceAt(Message.path());
        if (!Object) {
            if (Message.member() == QLatin1String("Introspect")) return FBridge->handleMessage(Message, Connection);
            Connection.send(Message.createErrorReply(QDBusError::UnknownObject, QStringLiteral("no object %1").arg(Message.path())));
            return true;
        }
        TCall Call{Message, Connection, Object};
        if (GuardDescribed(Call, FDescriptions.Of(FBridge->introspect(Message.path())))) return true;
        for (auto* Guard : {GuardAllProperties, GuardBoundedRanges, GuardChildren, GuardTable, GuardTextRange, GuardEditableText,
                            GuardButtonPress, GuardValue, GuardWindowPoint})
            if (Guard(Call)) return true;
        const bool Handled = FBridge->handleMessage(Call.Message, Connection);
        if (SetsApplicationId(Call)) Call.Reply({});
        return Handled || SetsApplicationId(Call);
    }

    // The messages of a flood of calls are freed once answered, but the allocator keeps their
    // room, in the bus thread's arena too: once a thousand calls have come and then none for a
    // tenth of a second, it goes back to the system. A reader's few calls a key never get there.
    void TrimAfterFloods() {
        if (++FCalls < 1000) return;
        if (!FTrim) {
            FTrim = new QTimer(this);
            FTrim->setSingleShot(true);
            FTrim->setInterval(100);
            connect(FTrim, &QTimer::timeout, this, [this] {
                FCalls = 0;
                malloc_trim(0);
            });
        }
        FTrim->start();
    }
    // Answering a client, Qt may wait for the bus in a loop that sets input aside; once the
    // calls stop for a moment, that input is handed over (DeferredInput.cpp).
    void HandInputAfterCalls() {
        if (!FHand) {
            FHand = new QTimer(this);
            FHand->setSingleShot(true);
            FHand->setInterval(50);
            connect(FHand, &QTimer::timeout, this, [] { HandDeferredInput(); });
        }
        FHand->start();
    }
    QTimer* FHand = nullptr;
    static constexpr std::size_t MaxWaitingCalls = 1024;
    unsigned FCalls = 0;
    QTimer* FTrim = nullptr;

    QPointer<QDBusVirtualObject> FBridge;
    TDescriptions FDescriptions;
    std::vector<std::pair<QDBusMessage, QDBusConnection>> FWaiting;
    bool FGivenUp = false;
};

void Install(int TriesLeft) {
    QDBusConnection Bus(BridgeConnection);
    if (!Bus.isConnected()) {
        if (TriesLeft > 0)
            QTimer::singleShot(TryEveryMs, qApp, [TriesLeft] { Install(TriesLeft - 1); });
        else
            SayUnguarded();
        return;
    }
    QObject* There = Bus.objectRegisteredAt(ObjectsPath);
    if (dynamic_cast<TBusGuard*>(There)) return;
    // A bridge already there (as a later Qt might register it sooner) is put behind the guard.
    auto* Bridge = qobject_cast<QDBusVirtualObject*>(There);
    if (There) Bus.unregisterObject(ObjectsPath);
    auto* Guard = new TBusGuard(Bridge);
    Bus.registerVirtualObject(ObjectsPath, Guard, QDBusConnection::SubPath);
    QMetaObject::invokeMethod(Guard, [Guard] { Guard->Look(Tries); }, Qt::QueuedConnection);
}

}  // namespace

void GuardAccessibilityBus() {
    // Another Qt's bridge may register and answer otherwise: it is left to do so.
    if (KnownFaultyQt()) Install(Tries);
}

}  // namespace ludrix
