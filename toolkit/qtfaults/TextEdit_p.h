#pragma once
// Qt's plain text edit with what it does wrong in Qt 6.4.2 worked around: pastes and drops
// that crash or wait for the clipboard's owner, drags that take the next click or are never
// freed, and an undo history that never lets go. It holds at most the number of characters
// it is made with: a paste, drop or insertion past it takes what fits.

#include <QPlainTextEdit>
#include <QTextCursor>

namespace ludrix {

enum class TSelection;

class TTextEdit : public QPlainTextEdit {
public:
    TTextEdit(int MaxLength, QWidget* Parent);

    // A new text starts with no history, as Qt's own does.
    void NewText(const QString& Text);
    // Pastes the clipboard at Position, as the keys paste it at the cursor; false when the
    // paste is refused, too many waiting for their text already.
    bool PasteAt(int Position);

protected:
    bool canInsertFromMimeData(const QMimeData* Source) const override;
    void insertFromMimeData(const QMimeData* Source) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

    // Characters that may still be put in place of At's selection (the cursor's, unless given).
    int Room() const { return Room(textCursor()); }
    int Room(const QTextCursor& At) const;
    // Puts in as much of Text as fits in place of the cursor's selection.
    void Insert(QString Text) {
        QTextCursor C = textCursor();
        Insert(C, std::move(Text));
    }

private:
    void Insert(QTextCursor& At, QString Text);
    bool Paste(TSelection Which, QTextCursor At);
    void Land(QTextCursor At, QString Text);
    void Changed(int Position, int Removed, int Added);
    void Forget();

    const int FMaxLength;
    qint64 FHistory = 0;
    bool FForgetting = false;
    bool FMoving = false;  // inside a move, which may be in Qt's drag loop
};

// What the memo shows of a text put in it: a line break for a carriage return, and none of the
// other control characters but the tab, which it cannot show; a NUL among them would end the
// text for a client of the accessibility bus, which would then count less than the memo holds.
QString Showable(QString Text);

// For the accessibility bridge: pastes the clipboard into Edit at Position as PasteAt does,
// when Edit is such a text edit.
enum class TPasted { NotAnEdit, Asked, Refused };
TPasted PasteText(QObject* Edit, int Position);

}  // namespace ludrix
