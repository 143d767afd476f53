#pragma once
// The game written again from the rules, apart from the program: what a board must show
// after a move. Plain C++, no Qt, shared by both soaks.

#include <array>
#include <string>

namespace ludrix::reference {

// Cells as [row][col]: '.' empty, 'R' red, 'B' blue.
using TCells = std::array<std::string, 8>;

inline const TCells StartCells = {"........", "........", "........", "...RB...",
                                  "...BR...", "........", "........", "........"};

struct TGame {
    TCells Cells = StartCells;
    int Player = 1;  // 1 Red, 2 Blue
    bool Over = false;

    static char Piece(int P) { return P == 1 ? 'R' : 'B'; }

    // How many pieces a move of P at (Col, Row) turns; 0 when it is not a move.
    int Turns(int P, int Col, int Row) const {
        if (Col < 0 || Row < 0 || Col > 7 || Row > 7 || Cells[Row][Col] != '.') return 0;
        const char Own = Piece(P), Opp = Piece(P % 2 + 1);
        int Total = 0;
        for (int DX = -1; DX <= 1; ++DX)
            for (int DY = -1; DY <= 1; ++DY) {
                if (!DX && !DY) continue;
                int X = Col + DX, Y = Row + DY, Seen = 0;
                while (X >= 0 && X < 8 && Y >= 0 && Y < 8 && Cells[Y][X] == Opp) X += DX, Y += DY, ++Seen;
                if (Seen && X >= 0 && X < 8 && Y >= 0 && Y < 8 && Cells[Y][X] == Own) Total += Seen;
            }
        return Total;
    }
    bool Legal(int Col, int Row) const { return !Over && Turns(Player, Col, Row) > 0; }
    bool CanMove(int P) const {
        for (int C = 0; C < 8; ++C)
            for (int R = 0; R < 8; ++R)
                if (Turns(P, C, R)) return true;
        return false;
    }

    // Plays the player to move at (Col, Row); false, changing nothing, when that is no move.
    // The next player moves unless they have no move; when nobody can, the game is over.
    bool Play(int Col, int Row) {
        if (!Legal(Col, Row)) return false;
        const char Own = Piece(Player), Opp = Piece(Player % 2 + 1);
        for (int DX = -1; DX <= 1; ++DX)
            for (int DY = -1; DY <= 1; ++DY) {
                if (!DX && !DY) continue;
                int X = Col + DX, Y = Row + DY;
                while (X >= 0 && X < 8 && Y >= 0 && Y < 8 && Cells[Y][X] == Opp) X += DX, Y += DY;
                if (!(X >= 0 && X < 8 && Y >= 0 && Y < 8 && Cells[Y][X] == Own)) continue;
                for (int TX = Col + DX, TY = Row + DY; TX != X || TY != Y; TX += DX, TY += DY) Cells[TY][TX] = Own;
            }
        Cells[Row][Col] = Own;
        const int Next = Player % 2 + 1;
        if (CanMove(Next))
            Player = Next;
        else if (!CanMove(Player))
            Over = true;
        return true;
    }
};

}  // namespace ludrix::reference
