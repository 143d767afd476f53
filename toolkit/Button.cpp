#include "toolkit/Button.h"

#include <QPushButton>

namespace ludrix {

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }

void TButton::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    ApplyStyle();
}

QWidget* TButton::CreateWidget(QWidget* ParentWidget) {
    auto* W = new QPushButton(ParentWidget);
    // A focused button answers Enter as well as Space.
    W->setAutoDefault(true);
    QObject::connect(W, &QPushButton::clicked, W, [this] { Click(); });
    return W;
}

void TButton::ApplyStyle() {
    auto* W = static_cast<QPushButton*>(Widget());
    if (!W) return;
    W->setText(QString::fromStdString(FCaption));
    W->setFont(ToQFont(Font()));
}

}  // namespace ludrix
