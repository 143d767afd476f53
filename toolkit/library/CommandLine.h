#pragma once
// What a desktop program answers without a window: --help and --version, on standard
// output, before the window system is brought up. Every other argument is left alone.

#include "toolkit/library/Language.h"

namespace ludrix {

// Answers --help with the sentence Usage in the user's language (its %1 the program's name)
// and --version with the program's name and Version, and ends the program with status 0;
// else returns.
void AnswerCommandLine(int Argc, char* Argv[], const TSentence& Usage, const String& Version);

}  // namespace ludrix
