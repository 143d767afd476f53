#pragma once
// The program's texts in the user's language. Every text the program shows, prints or tells
// a screen reader is one whole sentence, written in English as the program shows it, with
// numbered places %1 to %9 for what changes in it. The catalogue of the user's language
// gives the sentence in that language, its places where the language needs them; without a
// catalogue the English stays exactly as it is.
//
// A sentence reaches the catalogue only as the template has it: it is made by one of the
// marks below, from string literals that the template's extraction reads (tools/po.sh), and
// Phrase takes nothing else.

#include <cstddef>
#include <initializer_list>

#include "toolkit/library/Types.h"

namespace ludrix {

class TSentence;
class TPlural;
template <std::size_t N>
consteval TSentence Sentence(const char (&English)[N]);
template <std::size_t C, std::size_t N>
consteval TSentence SentenceIn(const char (&Context)[C], const char (&English)[N]);
template <std::size_t N1, std::size_t N2>
consteval TPlural Plural(const char (&One)[N1], const char (&Many)[N2]);
template <std::size_t C, std::size_t N1, std::size_t N2>
consteval TPlural PluralIn(const char (&Context)[C], const char (&One)[N1], const char (&Many)[N2]);

// A sentence as the catalogue knows it: its English, and the context that tells it from the
// same English said elsewhere (none: the empty one).
class TSentence {
public:
    constexpr const char* English() const { return FEnglish; }
    constexpr const char* Context() const { return FContext; }

private:
    constexpr TSentence(const char* Context, const char* English) : FContext(Context), FEnglish(English) {}
    template <std::size_t N>
    friend consteval TSentence Sentence(const char (&English)[N]);
    template <std::size_t C, std::size_t N>
    friend consteval TSentence SentenceIn(const char (&Context)[C], const char (&English)[N]);
    const char* FContext;
    const char* FEnglish;
};

// A sentence with a count in it, in English for one and for many; the catalogue has as many
// forms as its language counts with, and the count picks one.
class TPlural {
public:
    constexpr const char* One() const { return FOne; }
    constexpr const char* Many() const { return FMany; }
    constexpr const char* Context() const { return FContext; }

private:
    constexpr TPlural(const char* Context, const char* One, const char* Many)
        : FContext(Context), FOne(One), FMany(Many) {}
    template <std::size_t N1, std::size_t N2>
    friend consteval TPlural Plural(const char (&One)[N1], const char (&Many)[N2]);
    template <std::size_t C, std::size_t N1, std::size_t N2>
    friend consteval TPlural PluralIn(const char (&Context)[C], const char (&One)[N1], const char (&Many)[N2]);
    const char* FContext;
    const char* FOne;
    const char* FMany;
};

// The marks: Sentence("Reset 1"); SentenceIn("a button", "Reset"), where the same English
// says two things; Plural("%1 piece", "%1 pieces"), PluralIn(...) likewise.
template <std::size_t N>
consteval TSentence Sentence(const char (&English)[N]) {
    return TSentence("", English);
}
template <std::size_t C, std::size_t N>
consteval TSentence SentenceIn(const char (&Context)[C], const char (&English)[N]) {
    return TSentence(Context, English);
}
template <std::size_t N1, std::size_t N2>
consteval TPlural Plural(const char (&One)[N1], const char (&Many)[N2]) {
    return TPlural("", One, Many);
}
template <std::size_t C, std::size_t N1, std::size_t N2>
consteval TPlural PluralIn(const char (&Context)[C], const char (&One)[N1], const char (&Many)[N2]) {
    return TPlural(Context, One, Many);
}

// The program's locale, from the environment as every gettext program takes it: LANGUAGE (a
// list, such as "fr:de") first, unless the locale is C or POSIX, then LC_ALL, LC_MESSAGES,
// LANG. Once, at the program's start, before anything is said; later calls do nothing.
void UseUsersLanguage();

// The sentence in the user's language, each %N replaced by the N-th of Values.
String Phrase(const TSentence& Said, std::initializer_list<String> Values = {});
// The form of the sentence for Count, each %N replaced by the N-th of Values.
String Phrase(const TPlural& Said, unsigned long Count, std::initializer_list<String> Values = {});

// The language the catalogue in use is written in ("de", "pt_BR"); empty for English.
String PhraseLanguage();

// The name of a data file's version in that language, the language's code before its last
// dot ("how-to-play.de.html" for "how-to-play.html"); in English the name as it is.
String InLanguage(const String& FileName);

// A text of the program (UTF-8) in the terminal's encoding, the locale's: what cannot be
// written in it is written as near as the encoding allows.
String ForTerminal(const String& Text);

}  // namespace ludrix
