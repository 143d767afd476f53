#pragma once
// The main window: three Reversi boards built three ways. Each board keeps its position in
// its own controls; the form holds each board's player to move and score pair.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "forms/BoardView.h"
#include "toolkit/library/Arrays.h"
#include "toolkit/library/Button.h"
#include "toolkit/library/Conversions.h"
#include "toolkit/library/Form.h"
#include "toolkit/library/Language.h"
#include "toolkit/library/StringGrid.h"
#include "toolkit/library/Label.h"
#include "toolkit/library/Memo.h"
#include "toolkit/library/PaintBox.h"
#include "toolkit/library/Panel.h"
#include "toolkit/library/Shape.h"
#include "toolkit/library/StaticText.h"

namespace ludrix {

// Player codes: 0 empty, 1 Red, 2 Blue.
inline const TArray<String, 1, 2> PlayerNames{{{"Red", "Blue"}}};

// Entry 0 is never visited; directions are tried from 1 to 8 in this order.
inline constexpr TArray<TPoint, 0, 8> Dirs{{{
    {0, 0}, {1, 1}, {1, 0}, {1, -1}, {0, 1}, {0, -1}, {-1, 1}, {-1, 0}, {-1, -1},
}}};

// A sentence for each player, as PlayerNames counts them: each says the player's name in
// its own words, so that no sentence is joined from pieces.
using TPlayerSentences = TArray<TSentence, 1, 2>;

// The pass text of the panel and shape boards, naming the player who has no move.
inline constexpr TPlayerSentences NoValidMoves{{{
    // Translators: the second line above the left or middle board when Red has no move and
    // Blue moves again. It has 180 pixels before the next board's line: about 34 Latin
    // letters, 15 full-width characters.
    Sentence("No valid moves remaining for Red"),
    // Translators: the same line when Blue has no move.
    Sentence("No valid moves remaining for Blue"),
}}};

bool InBoard(int X, int Y);

// The main window as it is laid out.
const TFormDescription& Form1Window();

class TForm1 : public TForm {
public:
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TLabel* Label1B = nullptr;
    TButton* ResetBtn1 = nullptr;
    TButton* ResetBtn2 = nullptr;
    TButton* ResetBtn3 = nullptr;
    TLabel* Label2b = nullptr;
    TLabel* Label3B = nullptr;
    TMemo* Memo1 = nullptr;

    int CellSize = 0;
    int BoardLeft = 0;
    int BoardTop = 0;
    TColor EmptyColor = clSilver;

    TArray<TArray<TPanel*, 0, 7>, 0, 7> Board1Cells{};
    int Board1Player = 0;
    TScorePair Board1Score{};

    TArray<TArray<TShape*, 0, 7>, 0, 7> Board2Cells{};
    int Board2Player = 0;
    TPanel* Board2Frame = nullptr;
    TScorePair Board2Score{};

    TStringGrid* Board3Grid = nullptr;
    int Board3Player = 0;
    TScorePair Board3Score{};

    // The credit line along the bottom, and the page of the program's data folder that it
    // opens: how to play, who made the program, its licence.
    // Translators: the credit line, bold, centred along the bottom of the window; it opens the
    // page that tells how to play. It has the window's width, 688 pixels, in a larger bold
    // face: about 75 Latin letters, 50 full-width characters. "Ludrix Reversi" is the
    // program's name: keep it as it is.
    static constexpr TSentence CreditCaption = Sentence("Made by the Ludrix Reversi developers - how to play");
    static constexpr const char* CreditPage = "how-to-play.html";

    // Each board as every feature reads and plays it, in the window's order.
    std::unique_ptr<TBoardView> PanelView, ShapeView, GridView;
    std::vector<TBoardView*> Boards() const { return {PanelView.get(), ShapeView.get(), GridView.get()}; }

    explicit TForm1(TComponent* AOwner);
    const char* ClassName() const override { return "TForm1"; }

    void FormActivate(TObject* Sender);
    void StaticText1Click(TObject* Sender);
    void ResetBtn1Click(TObject* Sender);
    void ResetBtn2Click(TObject* Sender);
    void ResetBtn3Click(TObject* Sender);
    void PanelClick(TObject* Sender);
    void ShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);

    void ShowStatus(TLabel* Lbl, int Player, TOpenArray<int> Scores);
    // What a screen reader hears when a board refuses a cell: "Board 1: b1 is not a legal
    // move for Red"; on a board whose game is over, its message line.
    static String RefusedCell(const TBoardView& Board, int Col, int Row);
    // A cell in the board's notation, columns a to h from the left, rows 1 to 8 from the top:
    // "c5"; and what an assistive client hears of it: "c5, red", in the user's language.
    static String Notation(int Col, int Row);
    // A board's headers for a screen reader: a column's (ARow -1) is its letter, a row's its number.
    static String BoardHeaders(TObject*, int ACol, int ARow);
    static String CellName(int Col, int Row, int Player);
    // The same of cells at a place said otherwise, such as a run "a1 to c1".
    static String CellName(const String& Place, int Player);
    // A run of cells along a line, said by its ends: "a1 to c1".
    static String CellRun(TPoint From, TPoint To);

private:
    // Whether the turn passes to the opponent after the board-full test or before it.
    enum TTurnVariant { tvSwitchAfterFullTest, tvSwitchFirst };
    using TMoveTest = std::function<bool(int Col, int Row)>;

    static int Opponent(int Player) { return Player % 2 + 1; }
    // A move of Player that placed one piece and turned N - 1.
    static void CountMove(TScorePair& Score, int Player, int N) {
        Score[Player] += N;
        Score[Opponent(Player)] -= N - 1;
    }
    // Closes every successful move: next player, passes, game over.
    void TurnSequence(TTurnVariant Variant, int& Player, const TScorePair& Score, TLabel* Status, TLabel* Message,
                      const TPlayerSentences& PassTexts, const TMoveTest& CanMove);
    void ShowGameOver(const TScorePair& Score, TLabel* Status, TLabel* Message);

    // What a move did, heard once when it is over: begun before the move, told after it;
    // while it lasts the board's lines announce nothing of their own, and the board's move
    // code hands the cells it turns to Turning(), none while nobody listens.
    void BeginMove(TBoardView& Board, int Col, int Row);
    std::vector<TPoint>* Turning() { return FMoving ? &FNews.Turned : nullptr; }
    void EndMove(TBoardView& Board);
    void Refused(const TBoardView& Board, int Col, int Row);
    // A key of the window, before its focused control; Ctrl+1 to Ctrl+3 take the keys into a
    // board, Escape brings them back (BoardKeys.cpp).
    bool BoardKey(TVirtualKey Key, TShiftState Shift);
    bool ReadKey(TBoardView& Board, TVirtualKey Key, TShiftState Shift);
    void Say(const String& Text) const;

    struct TMoveNews {
        int Mover = 0;
        TPoint Cell{-1, -1};
        std::vector<TPoint> Turned;
    };
    TMoveNews FNews;  // of the move being made
    bool FMoving = false;
    TBoardView* FKeysIn = nullptr;  // the board that has the keys
    // The keys' cursor as a sighted player sees it: a ring over its cell while a board has
    // the keys, made the first time one does (BoardKeys.cpp).
    TPaintBox* FKeysMark = nullptr;
    void ShowKeysMark();
    // The cell last played or refused, and by whom, until a key comes: a screen reader's click
    // may reach the window twice, its pointer's and then its press action's, and the second
    // is not news; a second click of the same kind is.
    struct TLastCell {
        const TBoardView* Board = nullptr;
        TPoint Cell{-1, -1};
        bool ByClient = false;
    };
    TLastCell FLastCell;
    // Whether a refusal there is the second half of a screen reader's click.
    bool Echoes(const TBoardView& Board, int Col, int Row) const;

    void BuildPanelBoard();
    void BuildShapeBoard();
    void BuildGridBoard();
    void MakeBoardViews();
    // Each board's own move code. The step at which the walk from P in direction D meets a
    // piece of Player beyond at least one opposing piece, 0 when it closes no line; and a
    // move of Player at P, made, each piece it turns added to Turned when given.
    int PanelClosingStep(TPoint P, int Player, int D) const;
    bool PanelIsValidMove(TPoint P, int Player) const;
    void PanelMakeMove(TPoint P, int Player, std::vector<TPoint>* Turned);
    // A move of the player to move at (Col, Row), tested, and with DoFlip made; the pieces
    // turned plus the one placed, 0 when it is no move. Each piece it turns (or would) is added
    // to Turned when given.
    int ShapeCheck(int Col, int Row, bool DoFlip, std::vector<TPoint>* Turned = nullptr);
    int GridCheck(int ACol, int ARow, bool DoFlip, std::vector<TPoint>* Turned = nullptr);
};

extern TForm1* Form1;

}  // namespace ludrix
