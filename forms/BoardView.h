#pragma once
// One board as the form and every feature read and play it. The position stays in the
// board's own controls and its player to move and score in the form; the board's own move
// code tests and makes its moves, and tells what it turns as it turns it, so that nothing
// walks the position a second time to find out.

#include <chrono>
#include <functional>
#include <vector>

#include "toolkit/library/Arrays.h"
#include "toolkit/library/Conversions.h"
#include "toolkit/library/Label.h"
#include "toolkit/library/WinControl.h"

namespace ludrix {

// Red's count at 1, Blue's at 2.
using TScorePair = TArray<int, 1, 2>;

class TBoardView {
public:
    // The board's own code: the code on a cell (0 empty, 1 Red, 2 Blue); the cells a move of
    // the player to move there would turn, in the order of the rules' directions, none when
    // it is no move; and a play there, as a click does.
    struct TCode {
        std::function<int(int Col, int Row)> At;
        std::function<std::vector<TPoint>(int Col, int Row)> WouldTurn;
        std::function<void(int Col, int Row)> Play;
        // A reader that has read the cell reads it again.
        std::function<void(int Col, int Row)> Changed;
        // The colour the cell shows; where a mark over it goes: the control that paints it, and
        // its place there.
        std::function<TColor(int Col, int Row)> Shown;
        std::function<std::pair<TWinControl*, TRect>(int Col, int Row)> Place;
    };

    TBoardView(int Number, TLabel* Status, TLabel* Message, int& Player, TScorePair& Score, TCode Code)
        : FNumber(Number), FStatus(Status), FMessage(Message), FPlayer(&Player), FScore(&Score), FCode(std::move(Code)) {}

    // 1 to 3, as the window's reader names the board.
    int Number() const { return FNumber; }
    TLabel* Status() const { return FStatus; }
    TLabel* Message() const { return FMessage; }
    int Player() const { return *FPlayer; }
    const TScorePair& Score() const { return *FScore; }

    int At(int Col, int Row) const { return FCode.At(Col, Row); }
    std::vector<TPoint> WouldTurn(int Col, int Row) const { return FCode.WouldTurn(Col, Row); }
    void Play(int Col, int Row) const { FCode.Play(Col, Row); }
    void Changed(int Col, int Row) const { FCode.Changed(Col, Row); }
    TColor Shown(int Col, int Row) const { return FCode.Shown(Col, Row); }
    std::pair<TWinControl*, TRect> Place(int Col, int Row) const { return FCode.Place(Col, Row); }

    // The player to move while a move is left, 0 once nobody can move.
    int Mover() const;
    bool Over() const { return Mover() == 0; }
    // Where the player to move may play, in reading order.
    std::vector<TPoint> Moves() const;

    // What the board's reader hears of a line: "Board 2: Blue's turn, Score: Red. 4, Blue. 1";
    // nothing for an empty line.
    String Line(const String& Text) const;
    // The status line as a sentence, and the message line.
    String StatusSaid() const;
    String MessageSaid() const { return FMessage->Caption(); }

    // What the features keep of the board: what its last move did, as it was told, and until
    // when it is likely still being said, with the other boards' moves that carried its turn
    // meanwhile; and the keys' cursor.
    String LastMove;
    std::chrono::steady_clock::time_point SaidUntil{};
    int Carried = 0;
    TPoint Cursor = Point(3, 3);

private:
    int FNumber;
    TLabel* FStatus;
    TLabel* FMessage;
    int* FPlayer;
    TScorePair* FScore;
    TCode FCode;
};

// Says a board's line with the board's number: "Board %1: %2"; nothing for an empty line.
String BoardLine(int Board, const String& Line);

}  // namespace ludrix
