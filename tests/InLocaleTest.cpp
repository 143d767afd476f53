// The window as a user of another language meets it, in that locale (LANG), the texts that
// are expected given in the test's table for that locale: a move on each board shows that
// language's status line, and the memo's own menu is in it too, from Qt's catalogue where Qt
// has one for it.

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

class InLocaleTest : public TWindowTest {
    Q_OBJECT

private slots:
    void a_move_on_each_board_shows_the_status_line_data() {
        QTest::addColumn<int>("Board");
        for (TBoard B : {Panels, Shapes, Grid}) QTest::addRow("%s", map::BoardNames[B]) << int(B);
    }
    void a_move_on_each_board_shows_the_status_line() {
        QFETCH(int, Board);
        W->Click(CellAt(TBoard(Board), "24"));
        QCOMPARE(StatusOf(TBoard(Board)), Expected("Blue's turn, Score: Red. 4, Blue. 1"));
    }

    void the_memos_menu_is_in_the_same_language() {
        // The menu runs its own loop while it is open: it is read, then closed, from there.
        QStringList Items;
        QTimer::singleShot(0, [&] {
            auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!Menu) return;
            for (const QAction* A : Menu->actions())
                if (!A->isSeparator()) Items << A->text().section('\t', 0, 0).remove('&');
            Menu->close();
        });
        W->Click(MemoAt(), Qt::RightButton);
        QCOMPARE(Items.join(", "), Expected("Undo, Redo, Cut, Copy, Paste, Delete, Select All"));
    }

private:
    // The text in the language of the locale the test runs in.
    static QString Expected(const QString& English) {
        static const QHash<QString, QHash<QString, QString>> Texts{
            {"de_DE.UTF-8",
             {{"Blue's turn, Score: Red. 4, Blue. 1", "Blau ist am Zug – Rot 4, Blau 1"},
              {"Undo, Redo, Cut, Copy, Paste, Delete, Select All",
               "Rückgängig, Wiederherstellen, Ausschneiden, Kopieren, Einfügen, Löschen, Alles auswählen"}}},
            // Qt has no European Portuguese texts for the memo's menu: it stays English.
            {"pt_PT.UTF-8", {{"Blue's turn, Score: Red. 4, Blue. 1", "Vermelho 4, Azul (a jogar) 1"}}},
            {"pt_BR.UTF-8",
             {{"Blue's turn, Score: Red. 4, Blue. 1", "Vermelho 4 a 1 Azul (vez)"},
              {"Undo, Redo, Cut, Copy, Paste, Delete, Select All",
               "Desfazer, Refazer, Recortar, Copiar, Colar, Excluir, Selecionar tudo"}}},
        };
        const QString Locale = qEnvironmentVariable("LANG");
        if (!Texts.contains(Locale)) qFatal("no texts for the locale %s", qPrintable(Locale));
        return Texts[Locale].value(English, English);
    }
};

LUDRIX_TEST_MAIN(InLocaleTest)
#include "InLocaleTest.moc"
