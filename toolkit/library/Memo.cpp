#include "toolkit/library/Memo.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include "toolkit/library/Canvas_p.h"
#include "toolkit/library/Colors_p.h"
#include "toolkit/library/Font_p.h"
#include "toolkit/library/FormDescription.h"
#include "toolkit/qtfaults/TextEdit_p.h"
#include "toolkit/library/WinControl_p.h"

namespace ludrix {

namespace {

QString Joined(const std::vector<String>& Lines) {
    QStringList Text;
    for (const String& Line : Lines) Text << QString::fromStdString(Line);
    return Text.join('\n');
}

// The memo's window. Every insertion that may not fit, and every paste or drop, takes only
// what fits under the memo's limit.
class TMemoWidget : public TTextEdit {
public:
    explicit TMemoWidget(QWidget* Parent) : TTextEdit(TMemo::MaxLength(), Parent) {
        // The memo's edge is the sunken client edge that the grid has too, not the style's.
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth);
    }

protected:
    bool event(QEvent* Event) override {
        const bool Result = TTextEdit::event(Event);
        if (Event->type() == QEvent::Paint) {
            QPainter Painter(this);
            TPaintDevice Device{Painter, static_cast<QPaintEvent*>(Event)->region()};
            TCanvas Canvas(Device);
            TRect Edge = Rect(0, 0, width(), height());
            Canvas.ClientEdge(Edge);
        }
        return Result;
    }

    void keyPressEvent(QKeyEvent* Event) override {
        if (Inserts(Event) && Event->text().size() > Room()) {
            Insert(Event->text());
            return;
        }
        TTextEdit::keyPressEvent(Event);
    }

    void inputMethodEvent(QInputMethodEvent* Event) override {
        if (Event->commitString().size() > Room()) {
            Insert(Event->commitString());
            Event->setCommitString(QString());
        }
        TTextEdit::inputMethodEvent(Event);
    }

private:
    // Whether a key types its text: printable, or Enter; not a shortcut.
    static bool Inserts(const QKeyEvent* Event) {
        const QString Text = Event->text();
        if (Text.isEmpty() || Event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        return Text.at(0).isPrint() || Text.at(0) == '\r' || Text.at(0) == '\n';
    }

    static constexpr int EdgeWidth = 2;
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
    auto* W = new TMemoWidget(ToQWidget(ParentHandle));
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
