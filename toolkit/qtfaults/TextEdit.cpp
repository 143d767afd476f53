#include "toolkit/qtfaults/TextEdit_p.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "toolkit/qtfaults/Selection_p.h"

namespace ludrix {

TTextEdit::TTextEdit(int MaxLength, QWidget* Parent) : QPlainTextEdit(Parent), FMaxLength(MaxLength) {
    connect(document(), &QTextDocument::contentsChange, this, &TTextEdit::Changed);
    WatchDrops();
}

void TTextEdit::NewText(const QString& Text) {
    setPlainText(Text);
    FHistory = 0;
}

// A paste whose source is missing or holds no text (an empty clipboard or selection, an
// owner that has gone, an image) inserts nothing.
// QT-FAULT(6.4.2): Qt's insertFromMimeData crashes on an X11 clipboard nobody owns; the edit inserts text itself.
// (QWidgetTextControl reads the first of the source's formats, and such a source has none.)
bool TTextEdit::canInsertFromMimeData(const QMimeData* Source) const { return Source && Source->hasText(); }

void TTextEdit::insertFromMimeData(const QMimeData* Source) {
    if (!canInsertFromMimeData(Source)) return;
    // Of a huge text, only the part that may fit is looked at.
    QString Text = Source->text();
    Text.truncate(2 * qsizetype(Room()) + 1);
    Insert(Text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // QT-FAULT(6.4.2): ensureCursorVisible inside a drop reads a stale layout and crashes; it waits for the drop.
    // (The drop's edit block is still open, and Qt redoes the text's layout only when it closes.)
    QTimer::singleShot(0, this, [this] { ensureCursorVisible(); });
}

void TTextEdit::keyPressEvent(QKeyEvent* Event) {
    if (Event->matches(QKeySequence::Paste) && ReadsSelections()) {
        Paste(TSelection::Clipboard, textCursor());
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}

// QT-FAULT(6.4.2): Qt's own menu asks the clipboard's owner whether it holds text before it
// opens, and waits for the answer: on X11 the same menu is made here, and its Paste reads as
// the keys do.
void TTextEdit::contextMenuEvent(QContextMenuEvent* Event) {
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
    Add("&Paste", QKeySequence::Paste, Editable && SelectionOwned(TSelection::Clipboard),
        [this] { Paste(TSelection::Clipboard, textCursor()); });
    Add("Delete", QKeySequence::UnknownKey, Editable && Selected, [this] { textCursor().removeSelectedText(); });
    Menu->addSeparator();
    Add("Select All", QKeySequence::SelectAll, !document()->isEmpty(), [this] { selectAll(); });
    Menu->popup(Event->globalPos());
}

// The middle button pastes the primary selection where it is released, as Qt's own does.
void TTextEdit::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::MiddleButton || !ReadsSelections()) return QPlainTextEdit::mouseReleaseEvent(Event);
    setTextCursor(cursorForPosition(Event->position().toPoint()));
    Paste(TSelection::Primary, textCursor());
}

// QT-FAULT(6.4.2): after a drag out of QPlainTextEdit, drag after drag takes each click; the edit ends the press.
// Qt's drag of selected text starts at a move and ends inside it, in Qt's drag loop, which
// keeps the button's release from the edit. After a drag out of the edit, Qt's auto-scroll
// timer then goes on sending moves with the button held, each starting another drag that
// takes the next click. So the edit gets its release when a drag is over, and such a move,
// with the button in fact up, gets only that.
// QT-FAULT(6.4.2): a drag asked for while another is still in Qt's drag loop is refused,
// and its drag object, with the text it carries, is never freed (some 3 kB a drag). A move
// with the button held that comes in through that loop starts no drag.
void TTextEdit::mouseMoveEvent(QMouseEvent* Event) {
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

// QT-FAULT(6.4.2): a drop from another program reads its text as Qt's clipboard does, waiting
// for the source and reading all of it; such a drop is read as a paste is, at the place where
// it was dropped. A drop of the program's own text is at hand.
void TTextEdit::dropEvent(QDropEvent* Event) {
    if (Event->source() || isReadOnly() || !canInsertFromMimeData(Event->mimeData()) || !ReadsSelections())
        return QPlainTextEdit::dropEvent(Event);
    const QTextCursor At = cursorForPosition(Event->position().toPoint());
    // A copy: the source keeps its text.
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    // The drop's caret goes as it does at the end of Qt's own drop.
    QDragLeaveEvent Leave;
    QPlainTextEdit::dragLeaveEvent(&Leave);
    Paste(TSelection::Drop, At);
}

bool TTextEdit::PasteAt(int Position) {
    QTextCursor At(document());
    At.setPosition(std::clamp(Position, 0, document()->characterCount() - 1));
    if (ReadsSelections()) return Paste(TSelection::Clipboard, At);
    if (const QMimeData* Source = QGuiApplication::clipboard()->mimeData(); canInsertFromMimeData(Source))
        Land(At, Source->text());
    return true;
}

TPasted PasteText(QObject* Edit, int Position) {
    auto* E = dynamic_cast<TTextEdit*>(Edit);
    if (!E) return TPasted::NotAnEdit;
    return E->PasteAt(Position) ? TPasted::Asked : TPasted::Refused;
}

// On X11 the edit reads the clipboard (or the primary selection, or a drop) itself, without
// waiting, no more of it than may fit; what the program owns itself, Qt has at hand. The text
// goes where the paste was asked, in place of what was selected there, that place moved along
// by any edit made while the text was on its way; the cursor goes to its end unless it was
// moved meanwhile.
bool TTextEdit::Paste(TSelection Which, QTextCursor At) {
    if (Which != TSelection::Drop && OwnsSelection(Which, window()->winId())) {
        const QMimeData* Source = QGuiApplication::clipboard()->mimeData(
            Which == TSelection::Primary ? QClipboard::Selection : QClipboard::Clipboard);
        if (canInsertFromMimeData(Source)) Land(At, Source->text());
        return true;
    }
    const int Fits = Room(At);
    if (Fits == 0 && !At.hasSelection()) return true;
    // One line break may come as two characters, "\r\n".
    return RequestSelectionText(Which, 2 * Fits + 1, this, [this, At](const QString& Text) { Land(At, Text); });
}

void TTextEdit::Land(QTextCursor At, QString Text) {
    if (isReadOnly()) return;
    const bool Follow = At == textCursor();
    Text.truncate(2 * qsizetype(Room(At)) + 1);
    Insert(At, Text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    if (Follow) setTextCursor(At);
    QTimer::singleShot(0, this, [this] { ensureCursorVisible(); });
}

int TTextEdit::Room(const QTextCursor& At) const {
    const int Length = document()->characterCount() - 1;
    return std::max(0, FMaxLength - Length + (At.selectionEnd() - At.selectionStart()));
}

QString Showable(QString Text) {
    Text.replace(u'\r', u'\n');
    Text.removeIf([](QChar C) { return (C.unicode() < 0x20 && C != u'\t' && C != u'\n') || C.unicode() == 0x7f; });
    return Text;
}

void TTextEdit::Insert(QTextCursor& At, QString Text) {
    Text = Showable(std::move(Text));
    const int Fits = Room(At);
    if (Text.size() > Fits) {
        Text.truncate(Fits);
        // Half a character is no character.
        if (!Text.isEmpty() && Text.back().isHighSurrogate()) Text.chop(1);
    }
    if (Text.isEmpty() && !At.hasSelection()) return;
    At.insertText(Text);
}

// The undo history keeps every character an edit put in or took out, in the document's text
// and in its list of steps, and never lets go of them: full-memo pastes alone grew it by some
// 130 MB a thousand. Qt's document cannot drop only its oldest steps, and
// QT-FAULT(6.4.2): turning its undo off and on again keeps the text the history held
// unless the document's text buffer happens to be nearly full. So once the edits since the
// history began have moved more characters than the budget, or made more steps than it (a
// drag of text within the edit costs some 3 kB a step for a few characters), the edit takes
// its text anew, which lets go of both, and keeps its selection and scroll position. The
// budget keeps eight replacements of a full 32,767 characters, a quarter of a million typed
// characters, or 500 steps undoable.
namespace {
constexpr qint64 HistoryBudget = 8 * 2 * 32768;
constexpr int StepBudget = 500;
}  // namespace

void TTextEdit::Changed(int, int Removed, int Added) {
    FHistory += qint64(Removed) + Added;
    if ((FHistory <= HistoryBudget && document()->availableUndoSteps() <= StepBudget) || FForgetting) return;
    FForgetting = true;
    // Not inside the edit that is still being made.
    QTimer::singleShot(0, this, [this] { Forget(); });
}

void TTextEdit::Forget() {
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

}  // namespace ludrix
