#include "toolkit/library/Language.h"

#include <libintl.h>

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>
#include <filesystem>
#include <vector>

#include "toolkit/library/Language_p.h"

namespace ludrix {

namespace {

constexpr const char* Domain = "ludrix-reversi";

// The catalogues lie where the install puts them, counted from the program's own folder,
// and the build stages them the same way beside the built program. The locale is the
// user's from the start, so that what is said before the window system is up is in the
// user's language too.
const char* Catalogues() {
    [[maybe_unused]] static const bool Bound = [] {
        std::setlocale(LC_ALL, "");
        std::error_code Failed;
        const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Failed);
        const std::filesystem::path Folder = (Program.parent_path() / LUDRIX_LOCALE_FROM_PROGRAM).lexically_normal();
        bindtextdomain(Domain, Folder.c_str());
        bind_textdomain_codeset(Domain, "UTF-8");
        return true;
    }();
    return Domain;
}

// The sentence with each %N replaced by the N-th value; a % before anything else stays.
String Fill(const char* Said, const String* Values, size_t Count) {
    String Result;
    for (const char* C = Said; *C; ++C) {
        const size_t Place = C[0] == '%' && C[1] >= '1' && C[1] <= '9' ? size_t(C[1] - '1') : Count;
        if (Place < Count) {
            Result += Values[Place];
            ++C;
        } else {
            Result += *C;
        }
    }
    return Result;
}

}  // namespace

String Phrase(const char* English, std::initializer_list<String> Values) {
    return Fill(dgettext(Catalogues(), English), Values.begin(), Values.size());
}

String PhraseLanguage() {
    // The empty message is the catalogue's header; it names the catalogue's language.
    // Without a catalogue the empty message comes back as it is.
    const String Header = dgettext(Catalogues(), "");
    const size_t Start = Header.find("\nLanguage: ");
    if (Start == String::npos) return {};
    const size_t From = Start + 11;
    return Header.substr(From, Header.find('\n', From) - From);
}

String InLanguage(const String& FileName) {
    const String Language = PhraseLanguage();
    const size_t Dot = FileName.rfind('.');
    if (Language.empty() || Dot == String::npos) return FileName;
    return FileName.substr(0, Dot) + "." + Language + FileName.substr(Dot);
}

void InstallQtTexts() {
    // Our window is laid out left to right, whatever a catalogue of Qt's says of its language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const QString Language = QString::fromStdString(PhraseLanguage());
    if (Language.isEmpty()) return;
    // Qt's texts of the window's controls, or, for a language that has only Qt's older
    // catalogue, that one.
    const QString Folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* Texts = new QTranslator(qApp);
    if (Texts->load("qtbase_" + Language, Folder, "") || Texts->load("qt_" + Language, Folder, ""))
        QCoreApplication::installTranslator(Texts);
    else
        delete Texts;
}

QString QPhrase(const char* English, const QStringList& Values) {
    std::vector<String> Strings;
    for (const QString& V : Values) Strings.push_back(V.toStdString());
    return QString::fromStdString(Fill(dgettext(Catalogues(), English), Strings.data(), Strings.size()));
}

}  // namespace ludrix
