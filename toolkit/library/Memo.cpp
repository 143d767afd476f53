#include "toolkit/library/Memo.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "toolkit/library/Canvas_p.h"
#include "toolkit/library/Colors_p.h"
#include "toolkit/library/Font_p.h"
#include "toolkit/library/FormDescription.h"
#include "toolkit/qtfaults/Selection_p.h"
#include "toolkit/library/WinControl_p.h"

namespace ludrix {

namespace {

QString Joined(const std::vector<String>& Lines) {
    QStringList Text;
    for (const String& Line : Lines) Text << QString::fromStdString(Line);
    return Text.join('\n');
}

// The memo's window. Every insertion that may not fit, and every paste or drop, goes
// through Insert, which takes only what fits under the memo's limit.
class TMemoWidget : public QPlainTextEdit {
public:
    TMemoWidget(const TMemo* Memo, QWidget* Parent) : QPlainTextEdit(Parent), FMemo(Memo) {
        // The memo's edge is the sunken client edge that the grid has too, not the style's.
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth);
        connect(document(), &QTextDocument::contentsChange, this, &TMemoWidget::Changed);
    }

    // A new text starts with no history, as Qt's own does.
    void NewText(const QString& Text) {
        setPlainText(Text);
        FHistory = 0;
    }

protected:
    bool event(QEvent* Event) override {
        const bool Result = QPlainTextEdit::event(Event);
        if (Event->type() == QEvent::Paint) {
            QPainter Painter(this);
            TPaintDevice Device{Painter, static_cast<QPaintEvent*>(Event)->region()};
            TCanvas Canvas(Device);
            TRect Edge = Rect(0, 0, width(), height());
            Canvas.ClientEdge(Edge);
        }
        return Result;
    }

    // A paste whose source is missing or holds no text (an empty clipboard or selection,
    // an owner that has gone, an image) inserts nothing.
    // QT-FAULT(6.4.2): Qt's insertFromMimeData crashes on an X11 clipboard nobody owns; the memo inserts text itself.
    // (QWidgetTextControl reads the first of the source's formats, and such a source has none.)
    bool canInsertFromMimeData(const QMimeData* Source) const override { return Source && Source->hasText(); }
    void insertFromMimeData(const QMimeData* Source) override {
        if (!canInsertFromMimeData(Source)) return;
        // One line break a "\r\n", as the document counts it; of a huge text, only the
        // part that may fit is looked at.
        QString Text = Source->text();
        Text.truncate(2 * qsizetype(Room()) + 1);
        Insert(Text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
        // QT-FAULT(6.4.2): ensureCursorVisible inside a drop reads a stale layout and crashes; it waits for the drop.
        // (The drop's edit block is still open, and Qt redoes the text's layout only when it closes.)
        QTimer::singleShot(0, this, [this] { ensureCursorVisible(); });
    }

    void keyPressEvent(QKeyEvent* Event) override {
        if (Event->matches(QKeySequence::Paste) && ReadsSelections()) {
            Paste(false);
            return;
        }
        if (Inserts(Event) && Event->text().size() > Room()) {
            Insert(Event->text());
            return;
        }
        QPlainTextEdit::keyPressEvent(Event);
    }

    void inputMethodEvent(QInputMethodEvent* Event) override {
        if (Event->commitString().size() > Room()) {
            Insert(Event->commitString());
            Event->setCommitString(QString());
        }
        QPlainTextEdit::inputMethodEvent(Event);
    }

    // QT-FAULT(6.4.2): after a drag out of QPlainTextEdit, drag after drag takes each click; the memo ends the press.
    // Qt's drag of selected text starts at a move and ends inside it, in Qt's drag loop,
    // which keeps the button's release from the memo. After a drag out of the memo, Qt's
    // auto-scroll timer then goes on sending moves with the button held, each starting
    // another drag that takes the next click. So the memo gets its release when a drag is
    // over, and such a move, with the button in fact up, gets only that.
    // QT-FAULT(6.4.2): a drag asked for while another is still in Qt's drag loop is refused,
    // and its drag object, with the text it carries, is never freed (some 3 kB a drag). A move
    // with the button held that comes in through that loop starts no drag.
    // Qt's own menu asks the clipboard's owner whether it holds text before it opens, and
    // waits for the answer: on X11 the memo's menu, the same, is made here, and its Paste
    // reads as the keys do.
    void contextMenuEvent(QContextMenuEvent* Event) override {
        if (!ReadsSelections()) return QPlainTextEdit::contextMenuEvent(Event);
        // Shown and gone as Qt's own is: no loop of its own.
        auto* Menu = new QMenu(this);
        Menu->setAttribute(Qt::WA_DeleteOnClose);
        const auto Add = [&](const char* Text, QKeySequence::StandardKey Key, bool Enabled, auto Do) {
            QString Shown = QCoreApplication::translate("QWidgetTextControl", Text);
            const QString Keys = QKeySequence(Key).toString(QKeySequence::NativeText);
            if (!Keys.isEmpty()) Shown += '\t' + Keys;
            Menu->addAction(Shown, this, Do)->setEnabled(Enabled);
        };
        const bool Selected = textCursor().hasSelection(), Editable = !isReadOnly();
        Add("&Undo", QKeySequence::Undo, Editable && document()->isUndoAvailable(), [this] { undo(); });
        Add("&Redo", QKeySequence::Redo, Editable && document()->isRedoAvailable(), [this] { redo(); });
        Menu->addSeparator();
        Add("Cu&t", QKeySequence::Cut, Editable && Selected, [this] { cut(); });
        Add("&Copy", QKeySequence::Copy, Selected, [this] { copy(); });
        Add("&Paste", QKeySequence::Paste, Editable && SelectionOwned(false), [this] { Paste(false); });
        Add("Delete", QKeySequence::UnknownKey, Editable && Selected, [this] { textCursor().removeSelectedText(); });
        Menu->addSeparator();
        Add("Select All", QKeySequence::SelectAll, !document()->isEmpty(), [this] { selectAll(); });
        Menu->popup(Event->globalPos());
    }

    // The middle button pastes the primary selection where it is released, as Qt's own does.
    void mouseReleaseEvent(QMouseEvent* Event) override {
        if (Event->button() != Qt::MiddleButton || !ReadsSelections()) return QPlainTextEdit::mouseReleaseEvent(Event);
        setTextCursor(cursorForPosition(Event->position().toPoint()));
        Paste(true);
    }

    void mouseMoveEvent(QMouseEvent* Event) override {
        const bool Held = Event->buttons() & Qt::LeftButton;
        if ((!Held || QGuiApplication::mouseButtons() & Qt::LeftButton) && !(Held && FMoving)) {
            const QScopedValueRollback Moving(FMoving, true);
            QPlainTextEdit::mouseMoveEvent(Event);
        }
        if (Held && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            QMouseEvent Release(QEvent::MouseButtonRelease, Event->position(), Event->scenePosition(),
                                Event->globalPosition(), Qt::LeftButton, Qt::NoButton, Event->modifiers());
            QPlainTextEdit::mouseReleaseEvent(&Release);
        }
    }

private:
    // On X11 the memo reads the clipboard (or the primary selection) itself, within a
    // deadline and no more of it than may fit; what the program owns itself, Qt has at hand.
    void Paste(bool Primary) {
        if (OwnsSelection(Primary, window()->winId()))
            return insertFromMimeData(
                QGuiApplication::clipboard()->mimeData(Primary ? QClipboard::Selection : QClipboard::Clipboard));
        QMimeData Source;
        Source.setText(SelectionText(Primary, 2 * Room() + 1));
        if (!Source.text().isEmpty()) insertFromMimeData(&Source);
    }

    // Whether a key types its text: printable, or Enter; not a shortcut.
    static bool Inserts(const QKeyEvent* Event) {
        const QString Text = Event->text();
        if (Text.isEmpty() || Event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        return Text.at(0).isPrint() || Text.at(0) == '\r' || Text.at(0) == '\n';
    }

    // Characters that may still be typed in place of the selection.
    int Room() const {
        const QTextCursor C = textCursor();
        const int Length = document()->characterCount() - 1;
        return std::max(0, FMemo->MaxLength() - Length + (C.selectionEnd() - C.selectionStart()));
    }

    void Insert(QString Text) {
        const int Fits = Room();
        if (Text.size() > Fits) {
            Text.truncate(Fits);
            // Half a character is no character.
            if (!Text.isEmpty() && Text.back().isHighSurrogate()) Text.chop(1);
        }
        if (Text.isEmpty() && !textCursor().hasSelection()) return;
        textCursor().insertText(Text);
    }

    // The undo history keeps every character an edit put in or took out, in the document's
    // text and in its list of steps, and never lets go of them: full-memo pastes alone grew
    // it by some 130 MB a thousand. Qt's document cannot drop only its oldest steps, and
    // QT-FAULT(6.4.2): turning its undo off and on again keeps the text the history held
    // unless the document's text buffer happens to be nearly full. So once the edits since the history began have moved more characters than the budget,
    // or made more steps than it (a drag of text within the memo costs some 3 kB a step for a
    // few characters), the memo takes its text anew, which lets go of both, and keeps its
    // selection and scroll position. The budget keeps eight whole-memo replacements, a
    // quarter of a million typed characters, or 500 steps undoable.
    void Changed(int, int Removed, int Added) {
        FHistory += qint64(Removed) + Added;
        if ((FHistory <= HistoryBudget && document()->availableUndoSteps() <= StepBudget) || FForgetting) return;
        FForgetting = true;
        // Not inside the edit that is still being made.
        QTimer::singleShot(0, this, [this] { Forget(); });
    }

    void Forget() {
        const QTextCursor Was = textCursor();
        const int Scrolled = verticalScrollBar()->value();
        // The text as the document holds it: toPlainText would turn no-break spaces into spaces.
        NewText(document()->toRawText().replace(QChar::ParagraphSeparator, '\n'));
        QTextCursor C(document());
        C.setPosition(Was.anchor());
        C.setPosition(Was.position(), QTextCursor::KeepAnchor);
        setTextCursor(C);
        verticalScrollBar()->setValue(Scrolled);
        FForgetting = false;
    }

    static constexpr int EdgeWidth = 2;
    static constexpr qint64 HistoryBudget = 8 * 2 * 32768;
    static constexpr int StepBudget = 500;
    const TMemo* const FMemo;
    qint64 FHistory = 0;
    bool FForgetting = false;
    bool FMoving = false;  // inside a move, which may be in Qt's drag loop
};

}  // namespace

TControl* ckMemo(TComponent* AOwner) { return new TMemo(AOwner); }

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetColor(clWindow);
}

std::vector<String> TMemo::Lines() const {
    auto* W = static_cast<QPlainTextEdit*>(WidgetOf(this));
    if (!W) return FLines;
    std::vector<String> Result;
    for (const QString& Line : W->toPlainText().split('\n')) Result.push_back(Line.toStdString());
    return Result;
}

void TMemo::SetLines(const std::vector<String>& Value) {
    // What the user sees, edits and all, is what a new value is compared with.
    if (Value == Lines()) return;
    FLines = Value;
    if (auto* W = static_cast<TMemoWidget*>(WidgetOf(this))) W->NewText(Joined(FLines));
}

void TMemo::ApplyDescription(const TControlDescription& E) {
    TWinControl::ApplyDescription(E);
    SetLines(E.Lines);
}

THandle TMemo::CreateHandle(THandle ParentHandle) {
    auto* W = new TMemoWidget(this, ToQWidget(ParentHandle));
    W->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    W->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    W->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    W->setTabChangesFocus(true);
    W->NewText(Joined(FLines));
    return ToHandle(W);
}

void TMemo::ApplyStyle() {
    auto* W = static_cast<QPlainTextEdit*>(WidgetOf(this));
    if (!W) return;
    const TFont F = Font();
    W->setFont(ToQFont(F));
    QPalette Palette = W->palette();
    Palette.setColor(QPalette::Base, ToQColor(Color()));
    // On its own fixed colour, a dark desktop's light text would not read: then it is black.
    Palette.setColor(QPalette::Text, Legible(Color(), {F.Color, clBlack}));
    W->setPalette(Palette);
}

}  // namespace ludrix
