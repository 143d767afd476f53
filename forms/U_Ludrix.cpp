#include "forms/U_Ludrix.h"

#include "toolkit/library/Application.h"
#include "toolkit/library/Shell.h"

#include <vector>

namespace ludrix {

TForm1* Form1 = nullptr;

bool InBoard(int X, int Y) { return X >= 0 && X <= 7 && Y >= 0 && Y <= 7; }

namespace {

// The status line: one sentence for each player to move, and one for the ended game
// (nobody to move, 0), each with Red's count at %1 and Blue's at %2.
constexpr TArray<TSentence, 0, 2> StatusLines{{{
    // Translators: the first line above a board once its game is over, with Red's and Blue's
    // piece counts. It starts with a blank, where the other two name the player to move. It
    // has 180 pixels before the next board's line: about 34 Latin letters, 15 full-width
    // characters.
    Sentence(" Score: Red. %1, Blue. %2"),
    // Translators: the first line above a board while Red is to move, with Red's and Blue's
    // piece counts (up to 64). It has 180 pixels before the next board's line: about 34 Latin
    // letters, 15 full-width characters.
    Sentence("Red's turn, Score: Red. %1, Blue. %2"),
    // Translators: the same line while Blue is to move.
    Sentence("Blue's turn, Score: Red. %1, Blue. %2"),
}}};

// Translators: the second line above a board when its game is over. It has 180 pixels
// before the next board's line: about 34 Latin letters, 15 full-width characters.
constexpr TPlayerSentences WinnerLines{{{Sentence("Game over, winner is Red!!"),
                                         // Translators: the same line when Blue has won.
                                         Sentence("Game over, winner is Blue!!")}}};

// What an assistive client hears of a cell, by what is on it: 0 nothing, 1 Red, 2 Blue.
constexpr TArray<TSentence, 0, 2> CellNames{{{
    // Translators: what a screen reader says of an empty cell of a board: %1 is the cell in
    // the board's notation, a column letter a to h and a row number 1 to 8, such as "c5".
    Sentence("%1, empty"),
    // Translators: the same of a cell that holds a red piece.
    Sentence("%1, red"),
    // Translators: the same of a cell that holds a blue piece.
    Sentence("%1, blue"),
}}};

// What a screen reader hears when a board refuses a cell, by the player to move.
constexpr TPlayerSentences RefusedCells{{{
    // Translators: what a screen reader says when a click or a key asks a board for a cell
    // where Red cannot play: %1 is the cell, such as "b1".
    Sentence("%1 is not a legal move for Red"),
    // Translators: the same when Blue is to move.
    Sentence("%1 is not a legal move for Blue"),
}}};

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    auto Bind = [this](void (TForm1::*Handler)(TObject*)) {
        return [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
    };
    LoadDescription(Form1Window(), {
                                       {"FormActivate", Bind(&TForm1::FormActivate)},
                                       {"StaticText1Click", Bind(&TForm1::StaticText1Click)},
                                       {"ResetBtn1Click", Bind(&TForm1::ResetBtn1Click)},
                                       {"ResetBtn2Click", Bind(&TForm1::ResetBtn2Click)},
                                       {"ResetBtn3Click", Bind(&TForm1::ResetBtn3Click)},
                                   });
    Label1 = Find<TLabel>("Label1");
    Label2 = Find<TLabel>("Label2");
    Label3 = Find<TLabel>("Label3");
    StaticText1 = Find<TStaticText>("StaticText1");
    Label1B = Find<TLabel>("Label1B");
    ResetBtn1 = Find<TButton>("ResetBtn1");
    ResetBtn2 = Find<TButton>("ResetBtn2");
    ResetBtn3 = Find<TButton>("ResetBtn3");
    Label2b = Find<TLabel>("Label2b");
    Label3B = Find<TLabel>("Label3B");
    Memo1 = Find<TMemo>("Memo1");

    MakeBoardViews();
    // A screen reader hears each board's two lines as they change, with the board's name, and
    // reads them all as the window's status bar.
    std::vector<TControl*> Status;
    for (TBoardView* Board : Boards())
        for (TLabel* Line : {Board->Status(), Board->Message()}) {
            // While a move lasts, the move tells what its lines say, once it is over.
            Line->OnAccessibleAnnouncement = [this, Board](TObject* Sender) {
                return FMoving ? String() : Board->Line(As<TLabel>(Sender)->Caption());
            };
            Status.push_back(Line);
        }
    SetAccessibleStatus(Status);
    // Translators: what a screen reader calls the text box under the boards.
    Memo1->OnAccessibleName = [](TObject*) { return Phrase(Sentence("About this program")); };
    // Translators: what a screen reader says of the window when it first comes, after its
    // title. Keep the key names as your keyboard writes them.
    OnAccessibleHint = [](TObject*) {
        return Phrase(Sentence("Three Reversi boards, each with its Reset button, and a text box. Control+1, 2 or 3 plays a "
                                "board from the keys; F1 tells the keys."));
    };
    OnKeyPreview = [this](TObject*, TVirtualKey Key, TShiftState Shift) {
        const bool Had = FKeysIn != nullptr;
        const bool Taken = BoardKey(Key, Shift);
        if (Had || FKeysIn) ShowKeysMark();
        return Taken;
    };
}

void TForm1::MakeBoardViews() {
    PanelView = std::make_unique<TBoardView>(
        1, Label1, Label1B, Board1Player, Board1Score,
        TBoardView::TCode{
            .At = [this](int Col, int Row) { return Board1Cells[Col][Row]->Tag(); },
            .WouldTurn =
                [this](int Col, int Row) {
                    std::vector<TPoint> Turned;
                    const TPoint P = Point(Col, Row);
                    if (Board1Cells[Col][Row]->Tag() != 0) return Turned;
                    for (int D = 1; D <= 8; ++D) {
                        const int Steps = PanelClosingStep(P, Board1Player, D);
                        for (int K = 1; K < Steps; ++K) Turned.push_back(Point(Col + K * Dirs[D].X, Row + K * Dirs[D].Y));
                    }
                    return Turned;
                },
            .Play = [this](int Col, int Row) { PanelClick(Board1Cells[Col][Row]); },
            .Changed = [this](int Col, int Row) { Board1Cells[Col][Row]->AccessibleNameChanged(); },
            .Shown = [this](int Col, int Row) { return Board1Cells[Col][Row]->Color(); },
            .Place = [this](int Col, int Row) { return std::pair<TWinControl*, TRect>(Board1Cells[Col][Row], Rect(0, 0, CellSize, CellSize)); },
        });
    ShapeView = std::make_unique<TBoardView>(
        2, Label2, Label2b, Board2Player, Board2Score,
        TBoardView::TCode{
            .At = [this](int Col, int Row) { return Board2Cells[Col][Row]->Tag(); },
            .WouldTurn =
                [this](int Col, int Row) {
                    std::vector<TPoint> Turned;
                    ShapeCheck(Col, Row, false, &Turned);
                    return Turned;
                },
            .Play = [this](int Col, int Row) { ShapeMouseUp(Board2Cells[Col][Row], mbLeft, {}, 0, 0); },
            .Changed = [this](int Col, int Row) { Board2Cells[Col][Row]->AccessibleNameChanged(); },
            .Shown = [this](int Col, int Row) { return Board2Cells[Col][Row]->Brush().Color; },
            .Place = [this](int Col, int Row) { return std::pair<TWinControl*, TRect>(Board2Frame, Board2Cells[Col][Row]->BoundsRect()); },
        });
    GridView = std::make_unique<TBoardView>(
        3, Label3, Label3B, Board3Player, Board3Score,
        TBoardView::TCode{
            .At = [this](int Col, int Row) { return StrToInt(Board3Grid->Cells(Col, Row)); },
            .WouldTurn =
                [this](int Col, int Row) {
                    std::vector<TPoint> Turned;
                    GridCheck(Col, Row, false, &Turned);
                    return Turned;
                },
            .Play = [this](int Col, int Row) { Board3Grid->SelectCell(Col, Row); },
            .Changed = [this](int Col, int Row) { Board3Grid->AccessibleCellChanged(Col, Row); },
            // As GridDrawCell paints it.
            .Shown =
                [this](int Col, int Row) {
                    const int Code = StrToInt(Board3Grid->Cells(Col, Row));
                    return Code == 1 ? clRed : Code == 2 ? clBlue : Color();
                },
            .Place =
                [this](int Col, int Row) {
                    const TRect Client = Board3Grid->GridClientRect(), Cell = Board3Grid->CellRect(Col, Row);
                    return std::pair<TWinControl*, TRect>(Board3Grid, Rect(Client.Left + Cell.Left, Client.Top + Cell.Top,
                                                                           Client.Left + Cell.Right, Client.Top + Cell.Bottom));
                },
        });
}

void TForm1::FormActivate(TObject*) {
    CellSize = 20;
    BoardLeft = 50;
    BoardTop = 100;
    EmptyColor = clSilver;

    BuildPanelBoard();
    ResetBtn1Click(this);
    Label1->SetLeft(BoardLeft);
    Label1B->SetLeft(BoardLeft);

    BuildShapeBoard();
    ResetBtn2Click(this);
    Label2->SetLeft(9 * CellSize + BoardLeft);
    Label2b->SetLeft(Label2->Left());

    BuildGridBoard();
    ResetBtn3Click(this);
    Label3->SetLeft(Board3Grid->Left());
    Label3B->SetLeft(Label3->Left());
}

void TForm1::StaticText1Click(TObject*) {
    // The page in the user's language, where there is one; else the English one.
    String Page = Application->DataFile(InLanguage(CreditPage));
    if (Page.empty()) Page = Application->DataFile(CreditPage);
    // Without its page the click opens nothing and the window stays as it is: whoever
    // started the program learns why.
    if (Page.empty())
        // Translators: one line on the terminal, after the program's name: %1 is the page's
        // file name (how-to-play.html), %2 the folder it was looked for in; both stay as they are.
        Application->Note(Phrase(Sentence("the page %1 is not installed in %2"), {CreditPage, Application->DataFolder()}));
    else
        ShellOpen(Handle(), FileAddress(Page));
}

void TForm1::ShowStatus(TLabel* Lbl, int Player, TOpenArray<int> Scores) {
    Lbl->SetCaption(Phrase(StatusLines[Player >= 1 ? Player : 0], {IntToStr(Scores[0]), IntToStr(Scores[Scores.High()])}));
}

String TForm1::RefusedCell(const TBoardView& Board, int Col, int Row) {
    if (Board.Over()) return Board.Line(Board.MessageSaid());
    return Board.Line(Phrase(RefusedCells[Board.Player()], {Notation(Col, Row)}));
}

String TForm1::Notation(int Col, int Row) {
    String Cell(1, char('a' + Col));
    Cell += IntToStr(Row + 1);
    return Cell;
}

String TForm1::BoardHeaders(TObject*, int ACol, int ARow) {
    return ARow < 0 ? String(1, char('a' + ACol)) : IntToStr(ARow + 1);
}

String TForm1::CellName(int Col, int Row, int Player) { return CellName(Notation(Col, Row), Player); }

String TForm1::CellName(const String& Place, int Player) {
    return Phrase(CellNames[Player >= 1 && Player <= 2 ? Player : 0], {Place});
}

String TForm1::CellRun(TPoint From, TPoint To) {
    // Translators: a run of cells along a row, a column or a diagonal of a board, said by its
    // ends: %1 and %2 are cells, such as "a1" and "c1".
    return Phrase(Sentence("%1 to %2"), {Notation(From.X, From.Y), Notation(To.X, To.Y)});
}

void TForm1::TurnSequence(TTurnVariant Variant, int& Player, const TScorePair& Score, TLabel* Status,
                          TLabel* Message, const TPlayerSentences& PassTexts, const TMoveTest& CanMove) {
    auto AnyMove = [&] {
        for (int Col = 0; Col <= 7; ++Col)
            for (int Row = 0; Row <= 7; ++Row)
                if (CanMove(Col, Row)) return true;
        return false;
    };
    const int Mover = Player;
    if (Score[1] + Score[2] < 64) {
        Player = Opponent(Mover);
        if (AnyMove()) {
            Message->SetCaption("");
            ShowStatus(Status, Player, Score);
            return;
        }
        Player = Mover;
        if (AnyMove()) {
            Message->SetCaption(Phrase(PassTexts[Opponent(Mover)]));
            ShowStatus(Status, Player, Score);
            return;
        }
    }
    // Over: the board is full, or nobody can move. The grid switched the player to move
    // before it looked, and that switch stays.
    Player = Variant == tvSwitchFirst ? Opponent(Mover) : Mover;
    ShowGameOver(Score, Status, Message);
}

void TForm1::ShowGameOver(const TScorePair& Score, TLabel* Status, TLabel* Message) {
    if (Score[1] == Score[2])
        // Translators: the second line above a board when its game ends in a draw. It has 180
        // pixels before the next board's line: about 34 Latin letters, 15 full-width characters.
        Message->SetCaption(Phrase(Sentence("Game over, it's a draw!!")));
    else
        Message->SetCaption(Phrase(WinnerLines[Score[2] < Score[1] ? 1 : 2]));
    ShowStatus(Status, 0, Score);
}

}  // namespace ludrix
