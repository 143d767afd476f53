#include "toolkit/library/Language.h"

#include <iconv.h>
#include <langinfo.h>
#include <libintl.h>

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <vector>

#include "toolkit/library/Language_p.h"

namespace ludrix {

namespace {

constexpr const char* Domain = "ludrix-reversi";

// The catalogues lie where the install puts them, counted from the program's own folder,
// and the build stages them the same way beside the built program.
const char* Catalogues() {
    [[maybe_unused]] static const bool Bound = [] {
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

// The catalogue's sentence; gettext keeps a context before the English, parted by EOT.
const char* Lookup(const TSentence& Said) {
    if (!*Said.Context()) return dgettext(Catalogues(), Said.English());
    const String Key = String(Said.Context()) + '\004' + Said.English();
    const char* Found = dgettext(Catalogues(), Key.c_str());
    return Found == Key.c_str() ? Said.English() : Found;
}
const char* Lookup(const TPlural& Said, unsigned long Count) {
    if (!*Said.Context()) return dngettext(Catalogues(), Said.One(), Said.Many(), Count);
    const String Key = String(Said.Context()) + '\004' + Said.One();
    const char* Found = dngettext(Catalogues(), Key.c_str(), Said.Many(), Count);
    return Found == Key.c_str() ? Said.One() : Found;
}

}  // namespace

namespace {

// A language's name is a name: an entry of LANGUAGE, or a locale setting, that holds a "/"
// or ".." would have gettext read a catalogue from another folder. Such entries are left out,
// the others still choosing; what was left out, as "LANGUAGE=../x".
std::vector<String> KeepLanguageNames() {
    auto IsName = [](const String& Entry) { return Entry.find('/') == String::npos && Entry.find("..") == String::npos; };
    std::vector<String> Left;
    if (const char* Value = std::getenv("LANGUAGE")) {
        String Kept;
        const String List = Value;
        for (size_t From = 0; From <= List.size();) {
            const size_t End = std::min(List.find(':', From), List.size());
            const String Entry = List.substr(From, End - From);
            if (!IsName(Entry)) Left.push_back("LANGUAGE=" + Entry);
            else if (!Entry.empty()) Kept += (Kept.empty() ? "" : ":") + Entry;
            From = End + 1;
        }
        if (Left.size()) Kept.empty() ? unsetenv("LANGUAGE") : setenv("LANGUAGE", Kept.c_str(), 1);
    }
    for (const char* Setting : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* Value = std::getenv(Setting); Value && !IsName(Value)) {
            Left.push_back(String(Setting) + "=" + Value);
            unsetenv(Setting);
        }
    return Left;
}

}  // namespace

void UseUsersLanguage() {
    [[maybe_unused]] static const bool Set = [] {
        const std::vector<String> Left = KeepLanguageNames();
        std::setlocale(LC_ALL, "");
        Catalogues();
        if (!Left.empty()) {
            String Settings;
            for (const String& S : Left) Settings += (Settings.empty() ? "" : ", ") + S;
            // Translators: the one line printed when a language setting names a folder rather
            // than a language: %1 is the setting, such as LANGUAGE=../x (several between
            // commas); keep it as it is.
            const String Line = Phrase(Plural("%1 names a folder, not a language, and is left out",
                                              "%1 name folders, not languages, and are left out"),
                                       Left.size(), {Settings});
            std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, ForTerminal(Line).c_str());
            std::fflush(stderr);
        }
        return true;
    }();
}


String Phrase(const TSentence& Said, std::initializer_list<String> Values) {
    return Fill(Lookup(Said), Values.begin(), Values.size());
}

String Phrase(const TPlural& Said, unsigned long Count, std::initializer_list<String> Values) {
    return Fill(Lookup(Said, Count), Values.begin(), Values.size());
}

String ForTerminal(const String& Text) {
    const char* Codeset = nl_langinfo(CODESET);
    // In the C locale the bytes go out as they are: the English is ASCII, and a file's name
    // is best shown in its own bytes.
    if (std::strcmp(Codeset, "UTF-8") == 0 || std::strcmp(Codeset, "ANSI_X3.4-1968") == 0) return Text;
    const iconv_t Converter = iconv_open((String(Codeset) + "//TRANSLIT").c_str(), "UTF-8");
    if (Converter == iconv_t(-1)) return Text;
    String Result;
    char* In = const_cast<char*>(Text.data());
    size_t InLeft = Text.size();
    char Buffer[256];
    while (InLeft > 0) {
        char* Out = Buffer;
        size_t OutLeft = sizeof Buffer;
        const size_t Done = iconv(Converter, &In, &InLeft, &Out, &OutLeft);
        Result.append(Buffer, size_t(Out - Buffer));
        // A byte that is no UTF-8, or a letter the encoding has nothing near for.
        if (Done == size_t(-1) && errno != E2BIG) {
            Result += '?';
            ++In;
            --InLeft;
            while (InLeft > 0 && (static_cast<unsigned char>(*In) & 0xC0) == 0x80) ++In, --InLeft;
        }
    }
    iconv_close(Converter);
    return Result;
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

namespace {
QString QFill(const char* Said, const QStringList& Values) {
    std::vector<String> Strings;
    for (const QString& V : Values) Strings.push_back(V.toStdString());
    return QString::fromStdString(Fill(Said, Strings.data(), Strings.size()));
}
}  // namespace

QString QPhrase(const TSentence& Said, const QStringList& Values) { return QFill(Lookup(Said), Values); }

QString QPhrase(const TPlural& Said, unsigned long Count, const QStringList& Values) {
    return QFill(Lookup(Said, Count), Values);
}

}  // namespace ludrix
