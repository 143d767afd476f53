#pragma once
// The program's texts in the user's language. Every text the program shows, prints or tells
// a screen reader is one whole sentence, written in English as the program shows it, with
// numbered places %1 to %9 for what changes in it. The catalogue of the user's language
// gives the sentence in that language, its places where the language needs them; without a
// catalogue the English stays exactly as it is.

#include <initializer_list>

#include "toolkit/library/Types.h"

namespace ludrix {

// The sentence in the user's language, each %N replaced by the N-th of Values.
String Phrase(const char* English, std::initializer_list<String> Values = {});

// Marks a sentence that is kept as it is, to be put into the user's language by Phrase
// where it is used: for tables of sentences.
constexpr const char* Sentence(const char* English) { return English; }

// The language the catalogue in use is written in ("de", "pt_BR"); empty for English.
String PhraseLanguage();

// The name of a data file's version in that language, the language's code before its last
// dot ("how-to-play.de.html" for "how-to-play.html"); in English the name as it is.
String InLanguage(const String& FileName);

}  // namespace ludrix
