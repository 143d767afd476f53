// Build-time tool: the page the credit line opens, in one language. Every text that the
// template of the catalogues takes from the page (po/its/how-to-play.its: title, headings,
// paragraphs, list items) is replaced by its translation from the language's compiled
// catalogue; the rest of the page stays byte for byte as it is, and the page says which
// language it is in and, under who made the program, who translated it.
//   page-in-language LANGUAGE PAGE MO OUT

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/library/Language.h"

namespace {

// A compiled catalogue: its originals and translations, as gettext's .mo format lays them out.
QHash<QString, QString> ReadCatalogue(const std::string& Mo) {
    QHash<QString, QString> Texts;
    const qsizetype Size = qsizetype(Mo.size());
    // A catalogue cut short reads as zeros past its end, and as no text.
    auto Word = [&](qsizetype At) -> quint32 {
        if (At < 0 || At > Size - 4) return 0;
        quint32 Value;
        std::memcpy(&Value, Mo.data() + At, sizeof Value);
        return qFromLittleEndian(Value);
    };
    if (Word(0) != 0x950412de) return Texts;
    const quint32 Count = Word(8), Originals = Word(12), Translations = Word(16);
    auto Text = [&](quint32 Table, quint32 I) {
        const qsizetype At = Word(Table + 8 * qsizetype(I) + 4), Length = Word(Table + 8 * qsizetype(I));
        return At + Length > Size ? QString() : QString::fromUtf8(Mo.data() + At, Length);
    };
    for (quint32 I = 0; I < Count; ++I) Texts.insert(Text(Originals, I), Text(Translations, I));
    return Texts;
}

// The page's own sentences, which the template takes from here.
// Translators: your names, one a line (an address after a name if you like), as the page in
// your language shows them under "Who made it". Left as it is, the page names nobody.
constexpr ludrix::TSentence Credits = ludrix::Sentence("translator-credits");
// Translators: the line above the translators' names on the page.
constexpr ludrix::TSentence CreditsLead = ludrix::SentenceIn("the page's credits", "Translated by:");

QString Key(const ludrix::TSentence& S) {
    const QString English = QString::fromUtf8(S.English());
    return *S.Context() ? QString::fromUtf8(S.Context()) + QChar(4) + English : English;
}

// After the paragraph that says who made the program, a paragraph that names the translators.
QString WithTranslators(const QString& Html, const QHash<QString, QString>& Texts) {
    const QString Names = Texts.value(Key(Credits));
    const qsizetype Makers = Html.indexOf("<h2 id=\"makers\">");
    const qsizetype After = Makers < 0 ? -1 : Html.indexOf("</p>", Makers);
    if (Names.isEmpty() || Names == Credits.English() || After < 0) return Html;
    QString Said = "\n<p>" + Texts.value(Key(CreditsLead), CreditsLead.English()).toHtmlEscaped();
    for (const QString& Name : Names.split('\n', Qt::SkipEmptyParts)) Said += "<br />\n" + Name.trimmed().toHtmlEscaped();
    return QString(Html).insert(After + 4, Said + "</p>");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: page-in-language LANGUAGE PAGE MO OUT\n");
        return 2;
    }
    QFile Page(argv[2]), Mo(argv[3]), Out(argv[4]);
    if (!Page.open(QIODevice::ReadOnly) || !Mo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "page-in-language: cannot read %s or %s\n", argv[2], argv[3]);
        return 1;
    }
    const QHash<QString, QString> Texts = ReadCatalogue(Mo.readAll().toStdString());
    QString Html = QString::fromUtf8(Page.readAll());
    const QString Language = QString::fromLocal8Bit(argv[1]);
    Html.replace("<html lang=\"en\">", "<html lang=\"" + QString(Language).replace('_', '-') + "\">");
    // Each text as the template has it: its blanks and line breaks run together into one.
    static const QRegularExpression Element(R"((<(title|h1|h2|p|li|dt|dd)(?: [^>]*)?>)(.*?)(</\2>))",
                                            QRegularExpression::DotMatchesEverythingOption);
    QString Result;
    qsizetype Done = 0;
    for (QRegularExpressionMatchIterator It = Element.globalMatch(Html); It.hasNext();) {
        const QRegularExpressionMatch M = It.next();
        const QString English = M.captured(3).simplified();
        const QString Translated = Texts.value(English);
        // The catalogues' check holds every one of them translated.
        if (Translated.isEmpty()) {
            std::fprintf(stderr, "page-in-language: %s has no translation of \"%s\"\n", argv[3], qPrintable(English));
            return 1;
        }
        Result += Html.mid(Done, M.capturedStart(3) - Done) + Translated;
        Done = M.capturedEnd(3);
    }
    Result = WithTranslators(Result + Html.mid(Done), Texts);
    if (!Out.open(QIODevice::WriteOnly) || Out.write(Result.toUtf8()) < 0) {
        std::fprintf(stderr, "page-in-language: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
