#include "toolkit/library/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/library/Language.h"

namespace ludrix {

void AnswerCommandLine(int Argc, char* Argv[], const TSentence& Usage, const String& Version) {
    const char* Slash = std::strrchr(Argv[0], '/');
    const String Name = Slash ? Slash + 1 : Argv[0];
    for (int I = 1; I < Argc; ++I) {
        String Answer;
        if (std::strcmp(Argv[I], "--help") == 0) {
            Answer = Phrase(Usage, {Name});
        } else if (std::strcmp(Argv[I], "--version") == 0) {
            Answer = Name + " " + Version;
        } else {
            continue;
        }
        std::fputs(ForTerminal(Answer + "\n").c_str(), stdout);
        std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
}

}  // namespace ludrix
