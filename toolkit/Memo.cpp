#include "toolkit/Memo.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace ludrix {

namespace {

QString Joined(const std::vector<String>& Lines) {
    QStringList Text;
    for (const String& Line : Lines) Text << QString::fromStdString(Line);
    return Text.join('\n');
}

}  // namespace

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetColor(clWindow);
}

std::vector<String> TMemo::Lines() const {
    auto* W = static_cast<QPlainTextEdit*>(Widget());
    if (!W) return FLines;
    std::vector<String> Result;
    for (const QString& Line : W->toPlainText().split('\n')) Result.push_back(Line.toStdString());
    return Result;
}

void TMemo::SetLines(const std::vector<String>& Value) {
    FLines = Value;
    if (auto* W = static_cast<QPlainTextEdit*>(Widget())) W->setPlainText(Joined(FLines));
}

QWidget* TMemo::CreateWidget(QWidget* ParentWidget) {
    auto* W = new QPlainTextEdit(ParentWidget);
    W->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    W->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    W->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    W->setTabChangesFocus(true);
    W->setPlainText(Joined(FLines));
    return W;
}

void TMemo::ApplyStyle() {
    auto* W = static_cast<QPlainTextEdit*>(Widget());
    if (!W) return;
    const TFont F = Font();
    W->setFont(ToQFont(F));
    QPalette Palette = W->palette();
    Palette.setColor(QPalette::Base, ToQColor(Color()));
    Palette.setColor(QPalette::Text, ToQColor(F.Color));
    W->setPalette(Palette);
}

}  // namespace ludrix
