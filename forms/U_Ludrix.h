#pragma once
// The main window: three Reversi boards built three ways. Each board keeps its position in
// its own controls; the form holds each board's player to move and score pair.

#include <chrono>
#include <functional>
#include <vector>

#include "toolkit/library/Arrays.h"
#include "toolkit/library/Button.h"
#include "toolkit/library/Conversions.h"
#include "toolkit/library/Form.h"
#include "toolkit/library/Language.h"
#include "toolkit/library/StringGrid.h"
#include "toolkit/library/Label.h"
#include "toolkit/library/Memo.h"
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

// Red's count at 1, Blue's at 2.
using TScorePair = TArray<int, 1, 2>;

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
    // What a screen reader hears of a board's status or message line apart from the window,
    // and reads as the window's status bar: "Board 2: Blue's turn, Score: Red. 4, Blue. 1";
    // nothing for an empty line.
    static String BoardLine(int Board, const String& Line);
    // What it hears when a board refuses a cell: "Board 1: b1 is not a legal move for Red".
    String RefusedCell(int Board, int Col, int Row) const;
    // A cell in the board's notation, columns a to h from the left, rows 1 to 8 from the top:
    // "c5"; and what an assistive client hears of it: "c5, red", in the user's language.
    static String Notation(int Col, int Row);
    // A board's headers for a screen reader: a column's (ARow -1) is its letter, a row's its number.
    static String BoardHeaders(TObject*, int ACol, int ARow);
    static String CellName(int Col, int Row, int Player);

    // The boards as the keyboard reads and plays them (BoardKeys.cpp): the code on a board's
    // cell (0 empty, 1 Red, 2 Blue), the board's player to move, and the cells a move of
    // Player would turn, none when it is no move.
    int CodeAt(int Board, int Col, int Row) const;
    int PlayerOf(int Board) const;
    std::vector<TPoint> TurnedBy(int Board, int Player, int Col, int Row) const;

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
    // while it lasts the board's lines announce nothing of their own.
    void BeginMove(int Board, int Col, int Row);
    void EndMove(int Board);
    void Refused(int Board, int Col, int Row);
    // A key of the window, before its focused control; Ctrl+1 to Ctrl+3 take the keys into a
    // board, Escape brings them back (BoardKeys.cpp).
    bool BoardKey(TVirtualKey Key, TShiftState Shift);
    bool ReadKey(int Board, TVirtualKey Key, TShiftState Shift);
    void PlayAt(int Board, int Col, int Row);
    void Say(const String& Text) const;

    struct TMoveNews {
        int Mover = 0;
        TPoint Cell{-1, -1};
        std::vector<TPoint> Turned;
    };
    TArray<TMoveNews, 1, 3> FNews{};
    bool FMoving = false;
    TArray<String, 1, 3> FLastMove{};
    // When each board's last move was told, and until when it is likely still being said:
    // the reader stops at the next click or key, so news that comes from another board
    // before then carries the turn of the board cut short, twice at most.
    TArray<std::chrono::steady_clock::time_point, 1, 3> FSaidUntil{};
    TArray<int, 1, 3> FCarried{};
    TArray<TPoint, 1, 3> FCursor{};
    int FKeysIn = 0;  // the board that has the keys, 0 for none
    // The cell last played or refused, until a key comes: a screen reader's click may reach
    // the window twice, its pointer's and then its fallback's, and the second is not news.
    std::pair<int, TPoint> FLastCell{0, {-1, -1}};

    void BuildPanelBoard();
    void BuildShapeBoard();
    void BuildGridBoard();
};

extern TForm1* Form1;

}  // namespace ludrix
