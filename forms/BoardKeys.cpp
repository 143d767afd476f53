// The boards for a player who hears them: what each move did, said once when it is over; a
// refused cell, said on every board; and the keys that read and play every board. Ctrl+1 to
// Ctrl+3 take the keys into a board, where a cursor of its own, never shown, goes from cell
// to cell; the grid's current cell is not that cursor, and its own keys stay its own while it
// has the focus. Nothing here runs while no assistive client listens, but the keys.

#include <algorithm>

#include "forms/U_Ludrix.h"

namespace ludrix {

namespace {

// What a move did, by its player: %1 the cell played, %2 the cells it turned.
constexpr TPlayerSentences MoveLines{{{
    // Translators: what a screen reader says of a move of Red: %1 is the cell played, such as
    // "c5", %2 the cells it turned, such as "d5, e5".
    Sentence("Red %1, turns %2"),
    // Translators: the same of a move of Blue.
    Sentence("Blue %1, turns %2"),
}}};

// An empty cell where the player to move may play, as the keys read it.
constexpr TPlayerSentences LegalCells{{{
    // Translators: what a screen reader says of an empty cell where Red may play: %1 is the
    // cell, such as "c5".
    Sentence("%1, empty, a move for Red"),
    // Translators: the same where Blue may play.
    Sentence("%1, empty, a move for Blue"),
}}};

constexpr TPlayerSentences MovesFor{{{
    // Translators: what a screen reader says when asked for the moves: %1 lists the cells
    // where Red may play, such as "c4, d3, e6, f5".
    Sentence("Moves for Red: %1"),
    // Translators: the same for Blue.
    Sentence("Moves for Blue: %1"),
}}};

String Join(const std::vector<String>& Items, const char* Between) {
    String Result;
    for (const String& Item : Items) {
        if (!Result.empty()) Result += Between;
        Result += Item;
    }
    return Result;
}

// The status line as a sentence said after another: without the blank that starts it once
// the game is over.
String Spoken(const String& Line) { return Line.empty() || Line[0] != ' ' ? Line : Line.substr(1); }

}  // namespace

int TForm1::CodeAt(int Board, int Col, int Row) const {
    if (Board == 1) return Board1Cells[Col][Row]->Tag();
    if (Board == 2) return Board2Cells[Col][Row]->Tag();
    return StrToInt(Board3Grid->Cells(Col, Row));
}

std::vector<TPoint> TForm1::TurnedBy(int Board, int Player, int Col, int Row) const {
    std::vector<TPoint> Turned;
    if (CodeAt(Board, Col, Row) != 0) return Turned;
    for (int D = 1; D <= 8; ++D) {
        std::vector<TPoint> Line;
        int X = Col + Dirs[D].X, Y = Row + Dirs[D].Y;
        while (InBoard(X, Y) && CodeAt(Board, X, Y) == Opponent(Player)) {
            Line.push_back(Point(X, Y));
            X += Dirs[D].X;
            Y += Dirs[D].Y;
        }
        if (!Line.empty() && InBoard(X, Y) && CodeAt(Board, X, Y) == Player)
            Turned.insert(Turned.end(), Line.begin(), Line.end());
    }
    return Turned;
}

int TForm1::PlayerOf(int Board) const {
    const int Player = Board == 1 ? Board1Player : Board == 2 ? Board2Player : Board3Player;
    for (int Row = 0; Row <= 7; ++Row)
        for (int Col = 0; Col <= 7; ++Col)
            if (!TurnedBy(Board, Player, Col, Row).empty()) return Player;
    return 0;
}

void TForm1::Say(const String& Text) const { AccessibleAnnounce(Text); }

void TForm1::BeginMove(int Board, int Col, int Row) {
    if (!AccessibilityListens()) return;
    const int Mover = Board == 1 ? Board1Player : Board == 2 ? Board2Player : Board3Player;
    FNews[Board] = {Mover, Point(Col, Row), TurnedBy(Board, Mover, Col, Row)};
    FMoving = true;
}

void TForm1::EndMove(int Board) {
    if (!FMoving) return;
    FMoving = false;
    const TMoveNews& News = FNews[Board];
    std::vector<String> Turned;
    for (const TPoint& P : News.Turned) Turned.push_back(Notation(P.X, P.Y));
    const String Move = Phrase(MoveLines[News.Mover], {Notation(News.Cell.X, News.Cell.Y), Join(Turned, ", ")});
    const TArray<TLabel*, 1, 3> Status{{{Label1, Label2, Label3}}};
    const TArray<TLabel*, 1, 3> Message{{{Label1B, Label2b, Label3B}}};
    const String Line = Spoken(Status[Board]->Caption()), Said = Message[Board]->Caption();
    FLastMove[Board] = BoardLine(Board, Said.empty() ?
        // Translators: two sentences said one after the other, such as what a move did and the
        // board's status line that follows it.
        Phrase(Sentence("%1. %2"), {Move, Line}) :
        // Translators: the same with a third, the board's message line.
        Phrase(Sentence("%1. %2. %3"), {Move, Line, Said}));
    String Told = FLastMove[Board];
    const auto Now = std::chrono::steady_clock::now();
    std::vector<int> Carried;
    for (int Other = 1; Other <= 3; ++Other)
        if (Other != Board && Now < FSaidUntil[Other] && FCarried[Other] < 2) {
            ++FCarried[Other];
            Told = Phrase(Sentence("%1. %2"), {Told, BoardLine(Other, Spoken(Status[Other]->Caption()))});
            Carried.push_back(Other);
        }
    // A reader says about fifteen letters a second; the turns carried are said as long.
    FSaidUntil[Board] = Now + std::chrono::milliseconds(500 + 1000 * std::chrono::milliseconds::rep(Told.size()) / 15);
    FCarried[Board] = 0;
    for (int Other : Carried) FSaidUntil[Other] = FSaidUntil[Board];
    Say(Told);
    FLastCell = {Board, News.Cell};
    // A reader that has read the cells reads them again.
    std::vector<TPoint> Changed = News.Turned;
    Changed.push_back(News.Cell);
    for (const TPoint& P : Changed) {
        if (Board == 1) Board1Cells[P.X][P.Y]->AccessibleNameChanged();
        if (Board == 2) Board2Cells[P.X][P.Y]->AccessibleNameChanged();
        if (Board == 3) Board3Grid->AccessibleCellChanged(P.X, P.Y);
    }
}

void TForm1::Refused(int Board, int Col, int Row) {
    if (!AccessibilityListens() || FLastCell == std::pair(Board, Point(Col, Row))) return;
    FLastCell = {Board, Point(Col, Row)};
    Say(RefusedCell(Board, Col, Row));
}

void TForm1::PlayAt(int Board, int Col, int Row) {
    if (Board == 1) PanelClick(Board1Cells[Col][Row]);
    if (Board == 2) ShapeMouseUp(Board2Cells[Col][Row], mbLeft, {}, 0, 0);
    if (Board == 3) Board3Grid->SelectCell(Col, Row);
}

bool TForm1::BoardKey(TVirtualKey Key, TShiftState Shift) {
    FLastCell = {0, Point(-1, -1)};
    if (Key == vkF1 && !Shift.Ctrl && !Shift.Alt) {
        // Translators: what a screen reader says for F1: the keys of the boards. Keep the key
        // names as your keyboard writes them, and the letters a to h, N, R, W, L, M and S.
        Say(Phrase(Sentence("Keys: Control+1, 2 or 3 takes the keys into a board, Escape brings them back. In a board, a "
                   "letter a to h and a number 1 to 8 go to a column and a row, the arrows go a cell, N and "
                   "Shift+N go to the next and the previous move, Enter or Space plays, R reads the row, W the "
                   "whole board, L the moves, M the last move, S every board's score. On the right board, "
                   "while it has the focus, the arrows still play.")));
        return true;
    }
    const bool Moves = Key == vkLeft || Key == vkRight || Key == vkUp || Key == vkDown || Key == vkHome ||
                       Key == vkEnd || Key == vkPrior || Key == vkNext;
    if (Shift.Ctrl && !Shift.Alt && !Shift.Shift && Key >= Key0(1) && Key <= Key0(3)) {
        const int Board = Key - vk0;
        FKeysIn = Board;
        ReadKey(Board, vkOther, {});
        return true;
    }
    if (FKeysIn) {
        if (Key == vkTab) {
            FKeysIn = 0;
            return false;
        }
        if (Key == vkEscape) {
            // Translators: what a screen reader says when Escape takes the keys out of a board,
            // back to the control that has the focus.
            Say(BoardLine(FKeysIn, Phrase(Sentence("the keys are back in the window"))));
            FKeysIn = 0;
            return true;
        }
        if (Shift.Ctrl || Shift.Alt) return false;
        // The grid's own keys stay its own while it has the focus.
        if (Moves && ActiveControl() == Board3Grid) return false;
        ReadKey(FKeysIn, Key, Shift);
        // A board that has the keys takes them all, so that none reaches the focused control.
        return true;
    }
    return false;
}

bool TForm1::ReadKey(int Board, TVirtualKey Key, TShiftState Shift) {
    TPoint& At = FCursor[Board];
    const int Player = PlayerOf(Board);
    auto Review = [&](int Col, int Row) {
        const int Code = CodeAt(Board, Col, Row);
        if (Code == 0 && Player && !TurnedBy(Board, Player, Col, Row).empty())
            return Phrase(LegalCells[Player], {Notation(Col, Row)});
        return CellName(Col, Row, Code);
    };
    auto Legal = [&] {
        std::vector<TPoint> Found;
        for (int Row = 0; Row <= 7; ++Row)
            for (int Col = 0; Col <= 7; ++Col)
                if (Player && !TurnedBy(Board, Player, Col, Row).empty()) Found.push_back(Point(Col, Row));
        return Found;
    };
    auto RowLine = [&](int Row) {
        std::vector<String> Cells;
        for (int Col = 0; Col <= 7; ++Col) Cells.push_back(Review(Col, Row));
        // Translators: what a screen reader says of a row of a board: %1 is its number, 1 to 8,
        // %2 its cells from a to h, each as a screen reader says it, between semicolons.
        return Phrase(Sentence("Row %1: %2"), {IntToStr(Row + 1), Join(Cells, "; ")});
    };
    const TArray<TLabel*, 1, 3> Status{{{Label1, Label2, Label3}}};
    const TArray<TLabel*, 1, 3> Message{{{Label1B, Label2b, Label3B}}};
    // The game is over, or nobody can move: its message line says so.
    auto Over = [&] { return BoardLine(Board, Message[Board]->Caption()); };
    switch (Key) {
    case vkOther:  // the keys came into the board
        Say(BoardLine(Board, Phrase(Sentence("%1. %2"), {Spoken(Status[Board]->Caption()), Review(At.X, At.Y)})));
        return true;
    case vkLeft: At.X = std::max(0, At.X - 1); break;
    case vkRight: At.X = std::min(7, At.X + 1); break;
    case vkUp: At.Y = std::max(0, At.Y - 1); break;
    case vkDown: At.Y = std::min(7, At.Y + 1); break;
    case vkHome: At.X = 0; break;
    case vkEnd: At.X = 7; break;
    case vkPrior: At.Y = 0; break;
    case vkNext: At.Y = 7; break;
    case vkReturn:
    case vkSpace: PlayAt(Board, At.X, At.Y); return true;
    default:
        if (Key >= KeyA(0) && Key <= KeyA(7)) {
            At.X = Key - vkA;
            break;
        }
        if (Key >= Key0(1) && Key <= Key0(8)) {
            At.Y = Key - vk0 - 1;
            break;
        }
        if (Key == KeyA('N' - 'A')) {
            const std::vector<TPoint> Found = Legal();
            if (Found.empty()) {
                Say(Over());
                return true;
            }
            // The next in reading order after the cursor, round the end; Shift goes back.
            const int Here = At.Y * 8 + At.X;
            TPoint Next = Shift.Shift ? Found.back() : Found.front();
            for (const TPoint& P : Found) {
                const int There = P.Y * 8 + P.X;
                if (!Shift.Shift && There > Here) {
                    Next = P;
                    break;
                }
                if (Shift.Shift && There < Here) Next = P;
            }
            At = Next;
            break;
        }
        if (Key == KeyA('R' - 'A')) {
            Say(RowLine(At.Y));
            return true;
        }
        if (Key == KeyA('W' - 'A')) {
            std::vector<String> Rows;
            for (int Row = 0; Row <= 7; ++Row) Rows.push_back(RowLine(Row));
            Say(BoardLine(Board, Join(Rows, "\n")));
            return true;
        }
        if (Key == KeyA('L' - 'A')) {
            std::vector<String> Cells;
            for (const TPoint& P : Legal()) Cells.push_back(Notation(P.X, P.Y));
            Say(Cells.empty() ? Over() : BoardLine(Board, Phrase(MovesFor[Player], {Join(Cells, ", ")})));
            return true;
        }
        if (Key == KeyA('M' - 'A')) {
            // Translators: what a screen reader says when asked for the last move of a board
            // that has had none since it started.
            Say(FLastMove[Board].empty() ? BoardLine(Board, Phrase(Sentence("no move yet"))) : FLastMove[Board]);
            return true;
        }
        if (Key == KeyA('S' - 'A')) {
            std::vector<String> Lines;
            for (int B = 1; B <= 3; ++B)
                for (TLabel* Line : {Status[B], Message[B]})
                    if (const String Said = BoardLine(B, Line->Caption()); !Said.empty()) Lines.push_back(Said);
            Say(Join(Lines, "\n"));
            return true;
        }
        return false;
    }
    Say(Review(At.X, At.Y));
    return true;
}

}  // namespace ludrix
