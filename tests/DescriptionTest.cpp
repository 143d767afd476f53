// A window description that names a handler or control the form does not have stops the
// program at start-up, saying which form and which name.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "Harness.h"

using namespace ludrix;

namespace {

const TFormDescription Described{
    .Name = "Broken",
    .ClientWidth = 100,
    .ClientHeight = 100,
    .Font = TFont{},  // spelled out: GCC 12 would warn that a defaulted one may be uninitialized
    .Controls = {{.Kind = ckLabel, .Name = "Label1"}, {.Kind = ckButton, .Name = "Button1", .OnClick = "Button1Click"}},
};

// A form built from a description, given these handlers, that then looks up one control.
class TLookingForm : public TForm {
public:
    TLookingForm(TComponent* AOwner, const TFormDescription& D, const THandlerTable& Handlers, const char* Label,
                 const char* Button)
        : TForm(AOwner) {
        LoadDescription(D, Handlers);
        if (Label) Find<TLabel>(Label);
        if (Button) Find<TButton>(Button);
    }
};

const THandlerTable Complete = {{"Button1Click", [](TObject*) {}}};

// The form the program's own start-up is asked to create in a child process.
class TBrokenForm : public TLookingForm {
public:
    explicit TBrokenForm(TComponent* AOwner) : TLookingForm(AOwner, Described, {}, nullptr, nullptr) {}
};

}  // namespace

class DescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void names_the_form_and_what_is_missing_data() {
        QTest::addColumn<QString>("Activate");  // the form's OnActivate in the description
        QTest::addColumn<bool>("Handlers");     // whether the form gives the button's handler
        QTest::addColumn<QString>("Label");     // looked up as a label
        QTest::addColumn<QString>("Button");    // looked up as a button
        QTest::addColumn<QString>("Error");
        QTest::newRow("all there") << "" << true << "Label1" << "Button1" << "";
        QTest::newRow("a click handler the form lacks")
            << "" << false << "" << ""
            << "Broken: the window description names a handler \"Button1Click\" that the form does not have";
        QTest::newRow("an activation handler the form lacks")
            << "FormActivate" << true << "" << ""
            << "Broken: the window description names a handler \"FormActivate\" that the form does not have";
        QTest::newRow("a control the description lacks")
            << "" << true << "Label9" << "" << "Broken: the window description has no control named \"Label9\"";
        QTest::newRow("a control of another kind")
            << "" << true << "" << "Label1" << "Broken: the control \"Label1\" is a TLabel, not the kind the form looks for";
    }
    void names_the_form_and_what_is_missing() {
        QFETCH(QString, Activate);
        QFETCH(bool, Handlers);
        QFETCH(QString, Label);
        QFETCH(QString, Button);
        QFETCH(QString, Error);
        TFormDescription D = Described;
        const QByteArray ActivateName = Activate.toUtf8(), LabelName = Label.toUtf8(), ButtonName = Button.toUtf8();
        if (!Activate.isEmpty()) D.OnActivate = ActivateName.constData();
        QString Said;
        try {
            delete new TLookingForm(Application, D, Handlers ? Complete : THandlerTable{},
                                    Label.isEmpty() ? nullptr : LabelName.constData(),
                                    Button.isEmpty() ? nullptr : ButtonName.constData());
        } catch (const EDescriptionError& E) {
            Said = E.what();
        }
        QCOMPARE(Said, Error);
        QCOMPARE(Application->Components().size(), size_t(0));
    }

    // The program's start-up: one line on stderr, exit status 1, no abort.
    void start_up_stops_with_one_line() {
        // A desktop session's runtime folder, so that Qt has nothing to say about it.
        QTemporaryDir Runtime;
        QFile::setPermissions(Runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcess Child;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert("XDG_RUNTIME_DIR", Runtime.path());
        Child.setProcessEnvironment(Environment);
        Child.start(QCoreApplication::applicationFilePath(), {"--create-broken-form"});
        QVERIFY(Child.waitForFinished(20000));
        QCOMPARE(Child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Child.exitCode(), 1);
        const QStringList Lines = QString::fromUtf8(Child.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(Lines.size(), 1);
        QCOMPARE(Lines[0], "DescriptionTest: Broken: the window description names a handler \"Button1Click\" that the form "
                           "does not have");
    }
};

int main(int argc, char* argv[]) {
    TApplication App(argv[0]);
    if (argc > 1 && QByteArray(argv[1]) == "--create-broken-form") {
        TBrokenForm* Form = nullptr;
        App.CreateForm(Form);
        return 0;
    }
    DescriptionTest Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "DescriptionTest.moc"
