#include "forms/U_Ludrix.h"

#include "toolkit/Application.h"
#include "toolkit/Shell.h"

#include <vector>

namespace ludrix {

TForm1* Form1 = nullptr;

bool InBoard(int X, int Y) { return X >= 0 && X <= 7 && Y >= 0 && Y <= 7; }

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

    // A screen reader hears each board's two lines as they change, with the board's name, and
    // reads them all as the window's status bar.
    const std::vector<std::vector<TLabel*>> Lines{{Label1, Label1B}, {Label2, Label2b}, {Label3, Label3B}};
    std::vector<TControl*> Status;
    for (int Board = 1; Board <= 3; ++Board)
        for (TLabel* Line : Lines.at(Board - 1)) {
            Line->OnAccessibleAnnouncement = [Board](TObject* Sender) {
                return BoardLine(Board, As<TLabel>(Sender)->Caption());
            };
            Status.push_back(Line);
        }
    SetAccessibleStatus(Status);
    Memo1->OnAccessibleName = [](TObject*) { return String("About this program"); };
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
    const String Page = Application->DataFile(CreditPage);
    // Without its page the click opens nothing and the window stays as it is: whoever
    // started the program learns why.
    if (Page.empty())
        Application->Note(String("the page ") + CreditPage + " is not installed in " + Application->DataFolder());
    else
        ShellOpen(Handle(), FileAddress(Page));
}

void TForm1::ShowStatus(TLabel* Lbl, int Player, TOpenArray<int> Scores) {
    const String Prefix = Player >= 1 ? PlayerNames[Player] + "'s turn," : String();
    Lbl->SetCaption(Prefix + " Score: Red. " + IntToStr(Scores[0]) + ", Blue. " + IntToStr(Scores[Scores.High()]));
}

String TForm1::BoardLine(int Board, const String& Line) {
    // A frame around a line the board shows, which is a sentence of its own.
    return Line.empty() ? String() : "Board " + IntToStr(Board) + ": " + Line;
}

String TForm1::RefusedCell(int Col, int Row) const {
    return "column " + IntToStr(Col + 1) + ", row " + IntToStr(Row + 1) + ": not a legal move for " +
           PlayerNames[Board3Player];
}

String TForm1::CellName(int Board, int Col, int Row, int Player) {
    return "Board " + IntToStr(Board) + ", column " + IntToStr(Col + 1) + ", row " + IntToStr(Row + 1) + ", " +
           (Player >= 1 && Player <= 2 ? PlayerNames[Player] : String("empty"));
}

void TForm1::TurnSequence(TTurnVariant Variant, int& Player, const TScorePair& Score, TLabel* Status,
                          TLabel* Message, const String& PassText, const TMoveTest& CanMove) {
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
            Message->SetCaption(PassText + PlayerNames[Opponent(Mover)]);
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
        Message->SetCaption("Game over, it's a draw!!");
    else
        Message->SetCaption("Game over, winner is " + PlayerNames[Score[2] < Score[1] ? 1 : 2] + "!!");
    ShowStatus(Status, 0, Score);
}

}  // namespace ludrix
