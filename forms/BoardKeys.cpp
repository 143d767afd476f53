// The boards for a player who hears them: what each move did, said once when it is over; a
// refused cell, said on every board; and the keys that read and play every board. Ctrl+1 to
// Ctrl+3 take the keys into a board, where a cursor of its own, never shown, goes from cell
// to cell; the grid's current cell is not that cursor, and its own keys stay its own while it
// has the focus. Nothing here runs while no assistive client listens, but the keys.

#include <algorithm>

#include "forms/U_Ludrix.h"

#include <cmath>

namespace ludrix {

namespace {

// How light a colour looks, as the contrast of two colours counts it: 0 black, 1 white.
double Luminance(TColor Color) {
    auto Linear = [](int Value) {
        const double F = Value / 255.0;
        return F <= 0.04045 ? F / 12.92 : std::pow((F + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(Color & 0xff) + 0.7152 * Linear((Color >> 8) & 0xff) + 0.0722 * Linear((Color >> 16) & 0xff);
}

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

constexpr TArray<TPlural, 1, 2> MovesFor{{{
    // Translators: what a screen reader says when asked for the moves: %1 is how many there
    // are, %2 lists the cells where Red may play, such as "e3, f4, c5, d6".
    Plural("%1 move for Red: %2", "%1 moves for Red: %2"),
    // Translators: the same for Blue.
    Plural("%1 move for Blue: %2", "%1 moves for Blue: %2"),
}}};

// Where a player's pieces are: %1 how many, %2 the cells, a run of a row as one.
constexpr TArray<TPlural, 1, 2> PiecesOf{{{
    // Translators: what a screen reader says of where Red's pieces are: %1 is how many, %2
    // lists the cells, in reading order, such as "d4, a5 to c5, e5".
    Plural("Red, %1 piece: %2", "Red, %1 pieces: %2"),
    // Translators: the same for Blue.
    Plural("Blue, %1 piece: %2", "Blue, %1 pieces: %2"),
}}};
constexpr TPlayerSentences NoPieces{{{
    // Translators: what a screen reader says of where Red's pieces are when Red has none.
    Sentence("Red, no pieces"),
    // Translators: the same for Blue.
    Sentence("Blue, no pieces"),
}}};

// What a move of the player to move on the cursor's cell would turn, asked before it is played.
constexpr TPlayerSentences WouldTurn{{{
    // Translators: what a screen reader says when asked what Red's move on a cell would turn:
    // %1 is the cell, such as "c5", %2 the cells it would turn, such as "d5, e5".
    Sentence("Red on %1 turns %2"),
    // Translators: the same for Blue.
    Sentence("Blue on %1 turns %2"),
}}};

// The letters of a text as a reader says them: its characters, not its bytes.
size_t Letters(const String& Text) {
    return size_t(std::count_if(Text.begin(), Text.end(), [](char C) { return (static_cast<unsigned char>(C) & 0xc0) != 0x80; }));
}

String Join(const std::vector<String>& Items, const char* Between) {
    String Result;
    for (const String& Item : Items) {
        if (!Result.empty()) Result += Between;
        Result += Item;
    }
    return Result;
}

}  // namespace

void TForm1::Say(const String& Text) const { AccessibleAnnounce(Text); }

void TForm1::BeginMove(TBoardView& Board, int Col, int Row) {
    if (!AccessibilityListens()) return;
    FNews = {Board.Player(), Point(Col, Row), {}};
    FMoving = true;
}

void TForm1::EndMove(TBoardView& Board) {
    if (!FMoving) return;
    FMoving = false;
    std::vector<String> Turned;
    for (const TPoint& P : FNews.Turned) Turned.push_back(Notation(P.X, P.Y));
    const String Move = Phrase(MoveLines[FNews.Mover], {Notation(FNews.Cell.X, FNews.Cell.Y), Join(Turned, ", ")});
    const String Status = Board.StatusSaid(), Said = Board.MessageSaid();
    Board.LastMove = Board.Line(Said.empty() ?
        // Translators: two sentences said one after the other, such as what a move did and the
        // board's status line that follows it.
        Phrase(Sentence("%1. %2"), {Move, Status}) :
        // Translators: the same with a third, the board's message line.
        Phrase(Sentence("%1. %2. %3"), {Move, Status, Said}));
    String Told = Board.LastMove;
    // The reader stops at the next click or key, so news that comes from another board while
    // a board's last move is likely still being said carries the turn of the board cut
    // short, twice at most.
    const auto Now = std::chrono::steady_clock::now();
    std::vector<TBoardView*> Carried;
    for (TBoardView* Other : Boards())
        if (Other != &Board && Now < Other->SaidUntil && Other->Carried < 2) {
            ++Other->Carried;
            Told = Phrase(Sentence("%1. %2"), {Told, Other->Line(Other->StatusSaid())});
            Carried.push_back(Other);
        }
    // A reader says about fifteen letters a second. This board's turn is heard once the
    // reader has said the move and the status line's first part, whose turn it is; news of
    // another board before then cuts it short (a reader stops at every key and click), and
    // carries it. Later, it was heard, and nothing is carried.
    const size_t Turn = Told.find(Status) + std::min(Status.find(','), Status.size());
    Board.SaidUntil = Now + std::chrono::milliseconds(500 + 1000 * std::chrono::milliseconds::rep(Letters(Told.substr(0, Turn))) / 15);
    Board.Carried = 0;
    for (TBoardView* Other : Carried) Other->SaidUntil = Board.SaidUntil;
    Say(Told);
    FLastCell = {&Board, FNews.Cell, ClickFromClient()};
    // A reader that has read the cells reads them again.
    for (const TPoint& P : FNews.Turned) Board.Changed(P.X, P.Y);
    Board.Changed(FNews.Cell.X, FNews.Cell.Y);
}

bool TForm1::Echoes(const TBoardView& Board, int Col, int Row) const {
    return FLastCell.Board == &Board && FLastCell.Cell == Point(Col, Row) && FLastCell.ByClient != ClickFromClient();
}

void TForm1::Refused(const TBoardView& Board, int Col, int Row) {
    if (!AccessibilityListens() || Echoes(Board, Col, Row)) return;
    FLastCell = {&Board, Point(Col, Row), ClickFromClient()};
    Say(RefusedCell(Board, Col, Row));
}

void TForm1::ShowKeysMark() {
    if (!FKeysMark && !FKeysIn) return;
    if (!FKeysMark) {
        FKeysMark = new TPaintBox(this);
        // A ring of four pixels in black or white, whichever stands out more from the cell
        // (at least 4.5 to 1 on any colour), inside one pixel of the other, so that against any
        // neighbour one of the two stands out as much.
        FKeysMark->OnPaint = [this](TObject*) {
            if (!FKeysIn) return;
            const bool OnDark = Luminance(ColorToRGB(FKeysIn->Shown(FKeysIn->Cursor.X, FKeysIn->Cursor.Y))) < 0.179;
            const TColor Ring = OnDark ? clWhite : clBlack, Edge = OnDark ? clBlack : clWhite;
            TCanvas& Canvas = FKeysMark->Canvas();
            TRect Band = Rect(0, 0, FKeysMark->Width(), FKeysMark->Height());
            for (const TColor Color : {Edge, Ring, Ring, Ring, Ring}) Canvas.Frame3D(Band, Color, Color);
        };
    }
    FKeysMark->SetParent(nullptr);
    if (!FKeysIn) return;
    const auto [Parent, Place] = FKeysIn->Place(FKeysIn->Cursor.X, FKeysIn->Cursor.Y);
    FKeysMark->SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
    FKeysMark->SetParent(Parent);
}

bool TForm1::BoardKey(TVirtualKey Key, TShiftState Shift) {
    FLastCell = {};
    if (Key == vkF1 && !Shift.Ctrl && !Shift.Alt) {
        // Translators: what a screen reader says for F1: the keys of the boards. Keep the key
        // names as your keyboard writes them, and the letters a to h, N, T, R, V, X, W, P, L,
        // M, I and S.
        Say(Phrase(Sentence("Keys: Control+1, 2 or 3 takes the keys into a board, Escape brings them back. In a board, a "
                   "letter a to h and a number 1 to 8 go to a column and a row, the arrows go a cell, N and "
                   "Shift+N go to the next and the previous move, T tells what a move there would turn, Enter or "
                   "Space plays. R reads the row, V the column, X the diagonals, W the whole board, P where the "
                   "pieces are, L the moves, M the last move, I this board's lines, S every board's lines.")));
        return true;
    }
    if (Shift.Ctrl && !Shift.Alt && !Shift.Shift && Key >= Key0(1) && Key <= Key0(3)) {
        FKeysIn = Boards().at(size_t(Key - Key0(1)));
        ReadKey(*FKeysIn, vkOther, {});
        return true;
    }
    if (FKeysIn) {
        if (Key == vkTab) {
            FKeysIn = nullptr;
            return false;
        }
        if (Key == vkEscape) {
            // Translators: what a screen reader says when Escape takes the keys out of a board,
            // back to the control that has the focus.
            Say(FKeysIn->Line(Phrase(Sentence("the keys are back in the window"))));
            FKeysIn = nullptr;
            return true;
        }
        // Ctrl+Home and Ctrl+End go to the corners, as on the grid; the window's other Ctrl and
        // Alt keys stay the window's.
        if (Shift.Ctrl && !Shift.Alt && (Key == vkHome || Key == vkEnd)) {
            FKeysIn->Cursor.Y = Key == vkHome ? 0 : 7;
            ReadKey(*FKeysIn, Key, {});
            return true;
        }
        if (Shift.Ctrl || Shift.Alt) return false;
        // A board that has the keys takes them all, so that none reaches the focused control,
        // the grid's own keys among them.
        ReadKey(*FKeysIn, Key, Shift);
        return true;
    }
    return false;
}

bool TForm1::ReadKey(TBoardView& Board, TVirtualKey Key, TShiftState Shift) {
    TPoint& At = Board.Cursor;
    const int Player = Board.Mover();
    auto Legal = [&](TPoint P) { return Player && Board.At(P.X, P.Y) == 0 && !Board.WouldTurn(P.X, P.Y).empty(); };
    auto Review = [&](TPoint P) {
        return Legal(P) ? Phrase(LegalCells[Player], {Notation(P.X, P.Y)}) : CellName(P.X, P.Y, Board.At(P.X, P.Y));
    };
    // The cells of a line as the keys read them, a run of empty cells where nobody may play
    // said once: "a1 to c1, empty; d1, empty, a move for Red; ...".
    auto LineSaid = [&](const std::vector<TPoint>& Cells) {
        std::vector<String> Said;
        auto Plain = [&](TPoint P) { return Board.At(P.X, P.Y) == 0 && !Legal(P); };
        for (size_t I = 0, J = 0; I < Cells.size(); I = J + 1) {
            J = I;
            while (Plain(Cells[I]) && J + 1 < Cells.size() && Plain(Cells[J + 1])) ++J;
            // Translators: what a screen reader says of two or more empty cells in a row, a
            // column or a diagonal: %1 is the run, such as "a1 to c1"; "empty" is said of all
            // of them.
            Said.push_back(J > I ? Phrase(SentenceIn("a run of cells", "%1, empty"), {CellRun(Cells[I], Cells[J])})
                                 : Review(Cells[I]));
        }
        return Join(Said, "; ");
    };
    auto Along = [](TPoint From, TPoint Step) {
        std::vector<TPoint> Cells;
        for (TPoint P = From; InBoard(P.X, P.Y); P = Point(P.X + Step.X, P.Y + Step.Y)) Cells.push_back(P);
        return Cells;
    };
    auto RowLine = [&](int Row) {
        // Translators: what a screen reader says of a row of a board: %1 is its number, 1 to 8,
        // %2 its cells from a to h, each as a screen reader says it, between semicolons; a run
        // of empty cells is said once, such as "a1 to c1, empty".
        return Phrase(Sentence("Row %1: %2"), {IntToStr(Row + 1), LineSaid(Along(Point(0, Row), Point(1, 0)))});
    };
    // The game is over, or nobody can move: its message line says so.
    auto Over = [&] { return Board.Line(Board.MessageSaid()); };
    switch (Key) {
    case vkOther:  // the keys came into the board
        // A finished board says so, and a cell of it is no news.
        Say(Board.Line(Player ? Phrase(Sentence("%1. %2"), {Board.StatusSaid(), Review(At)})
                              : Phrase(Sentence("%1. %2"), {Board.StatusSaid(), Board.MessageSaid()})));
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
    case vkSpace: Board.Play(At.X, At.Y); return true;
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
            const std::vector<TPoint> Found = Board.Moves();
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
        if (Key == KeyA('T' - 'A')) {
            // What playing here would turn, as the board's own move code has it.
            if (!Player) {
                Say(Over());
            } else if (!Legal(At)) {
                Say(Board.At(At.X, At.Y) ? Review(At) : RefusedCell(Board, At.X, At.Y));
            } else {
                std::vector<String> Turned;
                for (const TPoint& P : Board.WouldTurn(At.X, At.Y)) Turned.push_back(Notation(P.X, P.Y));
                Say(Phrase(WouldTurn[Player], {Notation(At.X, At.Y), Join(Turned, ", ")}));
            }
            return true;
        }
        if (Key == KeyA('R' - 'A')) {
            Say(RowLine(At.Y));
            return true;
        }
        if (Key == KeyA('V' - 'A')) {
            // Translators: what a screen reader says of a column of a board: %1 is its letter, a
            // to h, %2 its cells from row 1 to 8, as in a row.
            Say(Phrase(Sentence("Column %1: %2"), {String(1, char('a' + At.X)), LineSaid(Along(Point(At.X, 0), Point(0, 1)))}));
            return true;
        }
        if (Key == KeyA('X' - 'A')) {
            // The two diagonals through the cursor, each from its top end down.
            std::vector<String> Lines;
            const int Up = std::min(At.X, At.Y), UpRight = std::min(7 - At.X, At.Y);
            for (const auto& [From, Step] : {std::pair(Point(At.X - Up, At.Y - Up), Point(1, 1)),
                                            std::pair(Point(At.X + UpRight, At.Y - UpRight), Point(-1, 1))}) {
                const std::vector<TPoint> Cells = Along(From, Step);
                // Translators: what a screen reader says of a diagonal of a board: %1 and %2 are
                // the cells at its ends, such as "a1" and "h8", %3 its cells, as in a row.
                Lines.push_back(Phrase(Sentence("Diagonal %1 to %2: %3"), {Notation(Cells.front().X, Cells.front().Y),
                                                                          Notation(Cells.back().X, Cells.back().Y),
                                                                          LineSaid(Cells)}));
            }
            Say(Join(Lines, "\n"));
            return true;
        }
        if (Key == KeyA('W' - 'A')) {
            std::vector<String> Rows;
            for (int Row = 0; Row <= 7; ++Row) Rows.push_back(RowLine(Row));
            Say(Board.Line(Join(Rows, "\n")));
            return true;
        }
        if (Key == KeyA('P' - 'A')) {
            // Each colour's pieces in reading order, a run along a row as one.
            std::vector<String> Colours;
            for (int Colour = 1; Colour <= 2; ++Colour) {
                std::vector<String> Runs;
                int Count = 0;
                for (int Row = 0; Row <= 7; ++Row)
                    for (int Col = 0, End = 0; Col <= 7; Col = End + 1) {
                        End = Col;
                        if (Board.At(Col, Row) != Colour) continue;
                        while (End < 7 && Board.At(End + 1, Row) == Colour) ++End;
                        Count += End - Col + 1;
                        Runs.push_back(End > Col ? CellRun(Point(Col, Row), Point(End, Row)) : Notation(Col, Row));
                    }
                Colours.push_back(Count ? Phrase(PiecesOf[Colour], unsigned(Count), {IntToStr(Count), Join(Runs, ", ")})
                                        : Phrase(NoPieces[Colour]));
            }
            Say(Board.Line(Phrase(Sentence("%1. %2"), {Colours[0], Colours[1]})));
            return true;
        }
        if (Key == KeyA('L' - 'A')) {
            std::vector<String> Cells;
            const std::vector<TPoint> Found = Board.Moves();
            for (const TPoint& P : Found) Cells.push_back(Notation(P.X, P.Y));
            Say(Cells.empty() ? Over()
                              : Board.Line(Phrase(MovesFor[Player], unsigned(Cells.size()),
                                                  {IntToStr(int(Cells.size())), Join(Cells, ", ")})));
            return true;
        }
        if (Key == KeyA('M' - 'A')) {
            // Translators: what a screen reader says when asked for the last move of a board
            // that has had none since it started.
            Say(Board.LastMove.empty() ? Board.Line(Phrase(Sentence("no move yet"))) : Board.LastMove);
            return true;
        }
        if (Key == KeyA('I' - 'A')) {
            // This board's lines alone.
            const String Message = Board.MessageSaid();
            Say(Board.Line(Message.empty() ? Board.StatusSaid() : Phrase(Sentence("%1. %2"), {Board.StatusSaid(), Message})));
            return true;
        }
        if (Key == KeyA('S' - 'A')) {
            std::vector<String> Lines;
            for (TBoardView* B : Boards())
                for (TLabel* Line : {B->Status(), B->Message()})
                    if (const String Said = B->Line(Line->Caption()); !Said.empty()) Lines.push_back(Said);
            Say(Join(Lines, "\n"));
            return true;
        }
        return false;
    }
    Say(Review(At));
    return true;
}

}  // namespace ludrix
