#include "forms/BoardView.h"

#include "toolkit/library/Language.h"

namespace ludrix {

namespace {

// Once a game is over its status line starts with a blank, where the others name the player
// to move; said after the board's name or another sentence, the blank is not said.
String Spoken(const String& Line) { return Line.empty() || Line[0] != ' ' ? Line : Line.substr(1); }

}  // namespace

String BoardLine(int Board, const String& Line) {
    const String Said = Spoken(Line);
    // Translators: what a screen reader hears when a line above a board changes, and reads of
    // it as the window's status bar: %1 is the board's number (1 to 3), %2 the line itself,
    // already in your language.
    return Said.empty() ? String() : Phrase(Sentence("Board %1: %2"), {IntToStr(Board), Said});
}

int TBoardView::Mover() const {
    for (int Row = 0; Row <= 7; ++Row)
        for (int Col = 0; Col <= 7; ++Col)
            if (!WouldTurn(Col, Row).empty()) return Player();
    return 0;
}

std::vector<TPoint> TBoardView::Moves() const {
    std::vector<TPoint> Found;
    for (int Row = 0; Row <= 7; ++Row)
        for (int Col = 0; Col <= 7; ++Col)
            if (!WouldTurn(Col, Row).empty()) Found.push_back(Point(Col, Row));
    return Found;
}

String TBoardView::Line(const String& Text) const { return BoardLine(FNumber, Text); }

String TBoardView::StatusSaid() const { return Spoken(FStatus->Caption()); }

}  // namespace ludrix
