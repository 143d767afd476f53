// The board that the reference game shows after the given input, one row a line (R red,
// B blue, . empty), for the end-to-end tests to compare with the screen.
//   reference MOVE...            each MOVE "CR", column and row digits; a move that is not
//                                allowed changes nothing, as a refused click does
//   reference MOVE... held DC DR the grid's arrow key held after the moves: the current
//                                cell, at the last move, goes by (DC, DR) while that plays
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/ReferenceGame.h"

int main(int Argc, char** Argv) {
    ludrix::reference::TGame Game;
    int Col = 0, Row = 0;
    for (int I = 1; I < Argc; ++I) {
        if (!std::strcmp(Argv[I], "held") && I + 2 < Argc) {
            const int DC = std::atoi(Argv[I + 1]), DR = std::atoi(Argv[I + 2]);
            while (Game.Play(Col + DC, Row + DR)) Col += DC, Row += DR;
            break;
        }
        if (std::strlen(Argv[I]) != 2) return std::fprintf(stderr, "reference: not a move: %s\n", Argv[I]), 2;
        if (Game.Play(Argv[I][0] - '0', Argv[I][1] - '0')) Col = Argv[I][0] - '0', Row = Argv[I][1] - '0';
    }
    for (const std::string& Line : Game.Cells) std::printf("%s\n", Line.c_str());
    return 0;
}
