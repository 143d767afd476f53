#pragma once
// The library's own side of the user's language: Qt's own texts in the same language as
// ours, and the same sentences taking Qt's strings.

#include <QString>
#include <QStringList>

#include "toolkit/library/Language.h"

namespace ludrix {

// Qt's own texts (the text box's menu, among them) from Qt's catalogue of the language our
// texts are in, when Qt has one. Once the application exists.
void InstallQtTexts();

// Phrase, for Qt's strings.
QString QPhrase(const TSentence& Said, const QStringList& Values = {});
QString QPhrase(const TPlural& Said, unsigned long Count, const QStringList& Values = {});

}  // namespace ludrix
