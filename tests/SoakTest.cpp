// Random input across the whole window, checked after every event against a reference game
// per board that the soak plays from its own input. A click at the centre of a cell where
// the reference may move must play that move; any other change of a board must be a move
// the event could have made, or the reset it could have pressed. Each board's controls,
// lines of text and picture on the screen must show the reference's position. A handler
// that throws, or a warning from Qt, fails the run too.
//   SoakTest [SEED|random [EVENTS]]   a failure prints the seed and the event; give both back
//                                     to replay

#include <QDesktopServices>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>
#include <streambuf>
#include <utility>

#include "Harness.h"
#include "shared/ReferenceGame.h"
#include "shared/WindowMap.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

const TBoard Boards[] = {Panels, Shapes, Grid};
const QString Names[] = {"", "Red", "Blue"};
const QString PassTexts[] = {"No valid moves remaining for ", "No valid moves remaining for ", "No plays available for "};
const QPoint NoCell(-1, -1);

QPoint Centre(int Board, QPoint Cell) { return CellAt(Boards[Board], Cell.x(), Cell.y()); }
QRgb Rgb(map::TRgb C) { return qRgb(C.R, C.G, C.B); }

// What a board must show: the reference game, whether its last move left the opponent
// without a move, and the grid's current cell, which goes where a move is made.
struct TExpected {
    reference::TGame Game;
    bool Passed = false;
    QPoint Current{0, 0};

    bool Play(QPoint Cell) {
        const int Mover = Game.Player;
        if (!Game.Play(Cell.x(), Cell.y())) return false;
        Passed = !Game.Over && Game.Player == Mover;
        Current = Cell;
        return true;
    }
    void Reset() {
        Game = {};
        Passed = false;
    }
    int Count(char Piece) const {
        int N = 0;
        for (const std::string& Row : Game.Cells) N += std::count(Row.begin(), Row.end(), Piece);
        return N;
    }
    QList<QPoint> LegalCells() const {
        QList<QPoint> Cells;
        for (int C = 0; C < 8; ++C)
            for (int R = 0; R < 8; ++R)
                if (Game.Legal(C, R)) Cells << QPoint(C, R);
        return Cells;
    }
};

// All a player could tell about a board, and the grid's current cell.
struct TBoardState {
    QStringList Cells;
    int Player = 0;
    int Red = 0, Blue = 0;
    QString Status, Message;
    QPoint Current = NoCell;
};

TBoardState Snapshot(int Index) {
    const TBoard B = Boards[Index];
    const QPoint Current = B == Grid ? QPoint(Form1->Board3Grid->Col(), Form1->Board3Grid->Row()) : NoCell;
    return {Tags(B), PlayerOf(B), ScoreOf(B)[1], ScoreOf(B)[2], StatusOf(B), MessageOf(B), Current};
}

TBoardState Wanted(int Index, const TExpected& E) {
    TBoardState S;
    for (const std::string& Row : E.Game.Cells) S.Cells << QString::fromStdString(Row);
    S.Player = E.Game.Player;
    S.Red = E.Count('R');
    S.Blue = E.Count('B');
    const QString Score = QString(" Score: Red. %1, Blue. %2").arg(S.Red).arg(S.Blue);
    S.Status = E.Game.Over ? Score : Names[S.Player] + "'s turn," + Score;
    if (E.Game.Over)
        S.Message = S.Red == S.Blue ? "Game over, it's a draw!!"
                                    : "Game over, winner is " + Names[S.Blue < S.Red ? 1 : 2] + "!!";
    else if (E.Passed)
        S.Message = PassTexts[Index] + Names[S.Player % 2 + 1];
    S.Current = Boards[Index] == Grid ? E.Current : NoCell;
    return S;
}

// The panels' and circles' colours, cell by cell, as R, B or . ; ? for anything else.
QStringList Coloured(TBoard B) {
    QStringList Rows;
    for (int Row = 0; Row < 8; ++Row) {
        QString Line;
        for (int Col = 0; Col < 8; ++Col) {
            const TColor C =
                B == Panels ? Form1->Board1Cells[Col][Row]->Color() : Form1->Board2Cells[Col][Row]->Brush().Color;
            Line += C == clRed ? 'R' : C == clBlue ? 'B' : C == clSilver ? '.' : '?';
        }
        Rows << Line;
    }
    return Rows;
}

// Empty when the board's controls and lines hold what the reference says; else the first
// thing that differs.
QString Mismatch(int Index, const TExpected& E) {
    const TBoardState Is = Snapshot(Index), Want = Wanted(Index, E);
    if (Is.Cells != Want.Cells) return "its controls hold another position than the reference";
    if (Boards[Index] != Grid && Coloured(Boards[Index]) != Want.Cells)
        return "its controls are coloured for another position than they hold";
    if (Is.Red != Want.Red || Is.Blue != Want.Blue)
        return QString("the score pair is %1, %2, not the count of the pieces").arg(Is.Red).arg(Is.Blue);
    // Once the game is over, nobody is to move and either code may stay.
    if (E.Game.Over ? Is.Player != 1 && Is.Player != 2 : Is.Player != Want.Player)
        return QString("player to move is %1, not %2").arg(Is.Player).arg(Want.Player);
    if (Is.Status != Want.Status) return QString("the status line reads '%1', not '%2'").arg(Is.Status, Want.Status);
    if (Is.Message != Want.Message)
        return QString("the message line reads '%1', not '%2'").arg(Is.Message, Want.Message);
    if (Is.Current != Want.Current)
        return QString("the current cell is %1%2, not %3%4")
            .arg(Is.Current.x()).arg(Is.Current.y()).arg(Want.Current.x()).arg(Want.Current.y());
    return {};
}

// What one event could do to each board, worked out from the input alone.
struct TChances {
    QList<QPoint> Cells[3];  // the cells it could play, if they are moves
    bool Reset[3] = {false, false, false};
    QPoint Deliberate[3] = {NoCell, NoCell, NoCell};  // the move it must play
};

// What a window point is over: a board and the cell there (or NoCell), a reset button.
struct TSpot {
    int Board = -1;
    QPoint Cell = NoCell;
    int Reset = -1;
};

// Everything the program writes to std::cerr, passed on and kept: the toolkit reports a
// handler that threw there.
class TErrorTap : public std::streambuf {
public:
    TErrorTap() : FOld(std::cerr.rdbuf(this)) {}
    ~TErrorTap() override { std::cerr.rdbuf(FOld); }
    QString Take() { return QString::fromStdString(std::exchange(FText, {})).trimmed(); }

protected:
    int overflow(int C) override {
        if (C == traits_type::eof()) return traits_type::not_eof(C);
        FText += char(C);
        return FOld->sputc(char(C));
    }
    std::streamsize xsputn(const char* S, std::streamsize N) override {
        FText.append(S, N);
        return FOld->sputn(S, N);
    }
    int sync() override { return FOld->pubsync(); }

private:
    std::streambuf* const FOld;
    std::string FText;
};

QStringList Warnings;

// Warnings that say nothing about the program, and why.
const char* const Harmless[] = {
    "occurs outside target window",  // input sent outside the window is part of the game here
    "This plugin does not support",  // the offscreen platform has no popups to raise and no browser
    "XDG_RUNTIME_DIR not set",       // a machine without a desktop session, where Qt uses its own
};

void Noted(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    for (const char* Text : Harmless)
        if (Message.contains(Text)) return;
    std::fprintf(stderr, "%s\n", qPrintable(Message));
    if (Type == QtFatalMsg) std::abort();
    if (Type != QtDebugMsg && Type != QtInfoMsg) Warnings << Message;
}

// Takes the credit line's page instead of a browser.
class TNoBrowser : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl&) {}
};

class TSoak {
public:
    TSoak(std::uint64_t Seed) : FRandom(Seed) { QDesktopServices::setUrlHandler("file", &FNoBrowser, "Open"); }
    ~TSoak() { QDesktopServices::unsetUrlHandler("file"); }

    // Returns the failing event's description, or nothing.
    QString Run(long Events) {
        const QImage Start = Screenshot(access::Window(Form1));
        for (int B = 0; B < 3; ++B) {
            QString Broken = Mismatch(B, FExpected[B]);
            if (Broken.isEmpty()) Broken = ScreenMismatch(B, Start);
            if (!Broken.isEmpty()) return QString("at the start, %1: %2").arg(map::BoardNames[B], Broken);
        }
        if (QString Said = Complaints(); !Said.isEmpty()) return "at the start: " + Said;
        for (long I = 1; I <= Events; ++I) {
            const TExpected Before[3] = {FExpected[0], FExpected[1], FExpected[2]};
            TChances Chances;
            const QString Event = Next(Chances);
            QString Failure = Complaints();
            QImage Shot;
            for (int B = 0; B < 3 && Failure.isEmpty(); ++B) {
                bool Changed = false;
                QString Broken = Check(B, Chances, Changed);
                // The screen costs most to read: after a change, and now and then.
                if (Broken.isEmpty() && (Changed || I % 200 == 0)) {
                    if (Shot.isNull()) Shot = Screenshot(access::Window(Form1));
                    Broken = ScreenMismatch(B, Shot);
                }
                if (!Broken.isEmpty()) Failure = Report(B, Broken, Chances, Before[B]);
            }
            // Painting for the screenshot runs handlers too.
            if (Failure.isEmpty()) Failure = Complaints();
            if (!Failure.isEmpty()) return QString("event %1: %2\n  %3").arg(I).arg(Event, Failure);
        }
        return {};
    }

    // How much play the run saw, board by board.
    QString Played() const {
        QStringList Lines;
        for (int B = 0; B < 3; ++B)
            Lines << QString("%1: %2 moves, %3 of them deliberate, %4 games ended")
                         .arg(map::BoardNames[B]).arg(Moves[B]).arg(Deliberate[B]).arg(Ends[B]);
        return Lines.join("; ");
    }

private:
    long Moves[3] = {0, 0, 0};
    long Deliberate[3] = {0, 0, 0};
    long Ends[3] = {0, 0, 0};

    // A board's failure, with what it takes to read it.
    QString Report(int B, const QString& Broken, const TChances& Chances, const TExpected& Before) {
        QString Could;
        for (QPoint C : Chances.Cells[B]) Could += QString(" %1%2").arg(C.x()).arg(C.y());
        if (Chances.Reset[B]) Could += " reset";
        return QString("%1: %2\n  the event could play:%3\n  window %4, its client area at %5\n"
                       "  before:   %6\n  after:    %7\n  expected: %8")
            .arg(map::BoardNames[B], Broken, Could.isEmpty() ? " nothing" : Could)
            .arg(QString("%1 x %2").arg(access::Window(Form1)->width()).arg(access::Window(Form1)->height()),
                 Describe(ToWindow(QPoint(0, 0))), Describe(Wanted(B, Before)), Describe(Snapshot(B)),
                 Describe(Wanted(B, FExpected[B])));
    }

    // Takes the board's change to the reference: the deliberate move, a move the event could
    // make, a reset it could press, or no change at all. Empty when one of them explains it.
    QString Check(int B, const TChances& Chances, bool& Changed) {
        TExpected& E = FExpected[B];
        const bool Aimed = Chances.Deliberate[B] != NoCell;
        QList<TExpected> Outcomes;
        if (Aimed) {
            TExpected Want = E;
            Want.Play(Chances.Deliberate[B]);
            if (QString Broken = Mismatch(B, Want); !Broken.isEmpty()) {
                E = Want;  // what the failure shows as expected
                return "the move did not land as the reference plays it: " + Broken;
            }
            Outcomes << Want;
        } else {
            if (Mismatch(B, E).isEmpty()) return {};
            for (QPoint Cell : Chances.Cells[B])
                if (TExpected Want = E; Want.Play(Cell)) Outcomes << Want;
        }
        for (const TExpected& Want : Outcomes) {
            if (!Mismatch(B, Want).isEmpty()) continue;
            ++Moves[B];
            if (Aimed) ++Deliberate[B];
            if (Want.Game.Over) ++Ends[B];
            E = Want;
            Changed = true;
            return {};
        }
        if (Chances.Reset[B]) {
            TExpected Want = E;
            Want.Reset();
            if (Mismatch(B, Want).isEmpty()) {
                E = Want;
                Changed = true;
                return {};
            }
        }
        return "changed, but by no move or reset the event could make; against the unchanged reference, " +
               Mismatch(B, E);
    }

    // The screen shows each cell of the board that is in view as the reference has it.
    QString ScreenMismatch(int B, const QImage& Shot) {
        // The grid shows an empty cell in the window's own colour.
        const QRgb Empty = Boards[B] == Grid ? BtnFace().rgb() : Rgb(map::Silver);
        const auto& Cells = FExpected[B].Game.Cells;
        for (int C = 0; C < 8; ++C)
            for (int R = 0; R < 8; ++R) {
                const QPoint At = ToWindow(Centre(B, QPoint(C, R)));
                if (!InView(At)) continue;
                const QRgb Is = Shot.pixel(At);
                const char Shown = Is == Rgb(map::Red) ? 'R' : Is == Rgb(map::Blue) ? 'B' : Is == Empty ? '.' : '?';
                if (Shown != Cells[R][C])
                    return QString("the screen shows cell %1%2 as %3, the reference has %4")
                        .arg(C).arg(R).arg(Shown).arg(Cells[R][C]);
            }
        return {};
    }

    // A handler's error report or a warning since the last look.
    QString Complaints() {
        QString Said = FErrors.Take();
        if (Said.isEmpty() && !Warnings.isEmpty()) Said = "Qt warned: " + Warnings.join("\n  ");
        Warnings.clear();
        return Said;
    }

    int Uniform(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(FRandom); }
    bool Chance(int Percent) { return Uniform(1, 100) <= Percent; }

    QWindow* Window() { return W.Window(); }
    QWidget* Client() { return access::Widget(Form1); }
    QPoint ToWindow(QPoint ClientPoint) { return Client()->mapTo(access::Window(Form1), ClientPoint); }
    QPoint ToClient(QPoint WindowPoint) { return Client()->mapFrom(access::Window(Form1), WindowPoint); }
    // Whether a window point shows the client area: not a scroll bar, not outside.
    bool InView(QPoint WindowPoint) {
        const QWidget* Viewport = Client()->parentWidget();
        return QRect(Viewport->mapTo(access::Window(Form1), QPoint(0, 0)), Viewport->size()).contains(WindowPoint);
    }

    // Where a point of the window is as the client area is scrolled now. Hit: as the pointer
    // finds a control, only in view; else as a control that took the mouse sees the point.
    TSpot Under(QPoint WindowPoint, bool Hit) {
        TSpot S;
        if (Hit && !InView(WindowPoint)) return S;
        const QPoint P = ToClient(WindowPoint);
        int Col, Row;
        S.Board = map::BoardAt(P.x(), P.y(), Col, Row);
        S.Cell = Col >= 0 ? QPoint(Col, Row) : NoCell;
        for (int B = 0; B < map::BoardCount; ++B)
            if (map::ResetButtons[B].Contains(P.x(), P.y())) S.Reset = B;
        return S;
    }

    // Presses and releases, with what each may play, after the rules of the form's window
    // and of each board (toolkit/library/FormWindow_p.h, README.md).
    void Press(Qt::MouseButton Button, Qt::KeyboardModifiers Keys, QPoint At, TChances& Chances) {
        const TSpot S = Under(At, true);
        if (Button == Qt::LeftButton) {
            FPressed = S;
            if (S.Board == map::GridBoard && S.Cell != NoCell && !(Keys & Qt::ShiftModifier))
                Chances.Cells[map::GridBoard] << S.Cell;
        }
        QTest::mousePress(Window(), Button, Keys, At);
    }
    void Release(Qt::MouseButton Button, Qt::KeyboardModifiers Keys, QPoint At, TChances& Chances) {
        Released(Button, At, Chances);
        QTest::mouseRelease(Window(), Button, Keys, At);
    }
    // The release that ends a double click clicks no panel.
    void Released(Qt::MouseButton Button, QPoint At, TChances& Chances, bool EndsDouble = false) {
        if (Button != Qt::LeftButton) {
            if (const TSpot S = Under(At, true); S.Board == map::ShapeBoard && S.Cell != NoCell)
                Chances.Cells[map::ShapeBoard] << S.Cell;
            return;
        }
        const TSpot S = Under(At, false);
        if (FPressed.Board == map::PanelBoard && !EndsDouble && S.Board == map::PanelBoard && S.Cell == FPressed.Cell &&
            S.Cell != NoCell)
            Chances.Cells[map::PanelBoard] << S.Cell;
        if (FPressed.Board == map::ShapeBoard && FPressed.Cell != NoCell)
            Chances.Cells[map::ShapeBoard] << FPressed.Cell;
        if (FPressed.Reset >= 0 && S.Reset == FPressed.Reset) Chances.Reset[S.Reset] = true;
        FPressed = {};
    }
    void DoubleClick(Qt::MouseButton Button, QPoint At, TChances& Chances) {
        // The first click as any; the second press moves no grid cell. It goes as one
        // burst, so a first press that scrolled is made up for by looking again afterwards.
        if (Button == Qt::LeftButton) FPressed = Under(At, true);
        if (Button == Qt::LeftButton && FPressed.Board == map::GridBoard && FPressed.Cell != NoCell)
            Chances.Cells[map::GridBoard] << FPressed.Cell;
        Released(Button, At, Chances);
        QTest::mouseDClick(Window(), Button, {}, At);
        if (Button == Qt::LeftButton) FPressed = Under(At, true);
        Released(Button, At, Chances, true);
    }

    // The keys and the wheel reach the focused control: they move the grid's current cell,
    // and Space and Enter press a reset button.
    void Key(Qt::Key Key, Qt::KeyboardModifiers Keys, TChances& Chances) {
        const TWinControl* F = Form1->ActiveControl();
        const TButton* Resets[] = {Form1->ResetBtn1, Form1->ResetBtn2, Form1->ResetBtn3};
        for (int B = 0; B < 3; ++B)
            if (F == Resets[B] && (Key == Qt::Key_Space || Key == Qt::Key_Return || Key == Qt::Key_Enter))
                Chances.Reset[B] = true;
        if (F == Form1->Board3Grid) {
            const bool Ctrl = Keys & Qt::ControlModifier;
            const QPoint From = FExpected[map::GridBoard].Current;
            QPoint To = NoCell;
            if (Key == Qt::Key_Up && !Ctrl) To = From + QPoint(0, -1);
            if (Key == Qt::Key_Down && !Ctrl) To = From + QPoint(0, 1);
            if (Key == Qt::Key_Left) To = Ctrl ? QPoint(0, From.y()) : From + QPoint(-1, 0);
            if (Key == Qt::Key_Right) To = Ctrl ? QPoint(7, From.y()) : From + QPoint(1, 0);
            if (Key == Qt::Key_Home) To = Ctrl ? QPoint(0, 0) : QPoint(0, From.y());
            if (Key == Qt::Key_End) To = Ctrl ? QPoint(7, 7) : QPoint(7, From.y());
            if (Key == Qt::Key_PageUp) To = QPoint(From.x(), 0);
            if (Key == Qt::Key_PageDown) To = QPoint(From.x(), 7);
            if (To != NoCell) Chances.Cells[map::GridBoard] << To;
        }
        W.Key(Key, Keys);
    }
    void Wheel(int Angle, QPoint At, TChances& Chances) {
        // Whether this one completes a notch depends on the ones before; which way it goes does not.
        if (Form1->ActiveControl() == Form1->Board3Grid && Angle)
            Chances.Cells[map::GridBoard] << FExpected[map::GridBoard].Current + QPoint(0, Angle > 0 ? -1 : 1);
        W.Wheel(At, Angle);
    }

    // The cells where the reference may move whose centre is in view.
    QList<QPoint> VisibleMoves(int B) {
        QList<QPoint> Cells;
        for (QPoint Cell : FExpected[B].LegalCells())
            if (InView(ToWindow(Centre(B, Cell)))) Cells << Cell;
        return Cells;
    }

    // Anywhere in or just outside the window, mostly on and around the boards, and often
    // near where a player would click.
    QPoint RandomPoint() {
        const QSize Size = access::Window(Form1)->size();
        if (Chance(30)) return QPoint(Uniform(-15, Size.width() + 15), Uniform(-15, Size.height() + 15));
        const int B = Uniform(0, 2);
        if (Chance(40)) {
            const QList<QPoint> Cells = FExpected[B].LegalCells();
            if (!Cells.isEmpty())
                return ToWindow(Centre(B, Cells[Uniform(0, Cells.size() - 1)]) +
                                QPoint(Uniform(-9, 9), Uniform(-9, 9)));
        }
        const map::TBox& Box = map::Boards[B];
        const int Margin = 6;
        return ToWindow(QPoint(Box.Left - Margin + Uniform(0, Box.Width + 2 * Margin),
                               Box.Top - Margin + Uniform(0, Box.Height + 2 * Margin)));
    }

    Qt::MouseButton RandomButton() {
        const Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return Buttons[Uniform(0, 3)];
    }

    Qt::KeyboardModifiers RandomKeys() {
        const int R = Uniform(0, 9);
        return R < 6 ? Qt::NoModifier : R < 8 ? Qt::ShiftModifier : Qt::ControlModifier;
    }

    static QString Describe(const TBoardState& S) {
        QString Text = QString("%1 | player %2, %3-%4 | '%5' | '%6'")
                           .arg(S.Cells.join(' ')).arg(S.Player).arg(S.Red).arg(S.Blue).arg(S.Status, S.Message);
        if (S.Current != NoCell) Text += QString(" | current %1%2").arg(S.Current.x()).arg(S.Current.y());
        return Text;
    }
    static QString Describe(QPoint P) { return QString("(%1, %2)").arg(P.x()).arg(P.y()); }
    static QString Describe(Qt::MouseButton B) {
        return B == Qt::LeftButton ? "left" : B == Qt::RightButton ? "right" : "middle";
    }
    static QString Describe(Qt::KeyboardModifiers K) {
        return K == Qt::ShiftModifier ? " with Shift" : K == Qt::ControlModifier ? " with Ctrl" : "";
    }

    QString Next(TChances& Chances) {
        const int Kind = Uniform(0, 999);  // in thousandths
        if (Kind < 150) {  // a player's move: a click at the centre of a cell where the reference may move
            const int B = Uniform(0, 2);
            const QList<QPoint> Cells = VisibleMoves(B);
            if (Cells.isEmpty()) return "no move to play";
            const QPoint Cell = Cells[Uniform(0, Cells.size() - 1)];
            const QPoint At = ToWindow(Centre(B, Cell));
            const Qt::MouseButton Button = B == map::ShapeBoard ? RandomButton() : Qt::LeftButton;
            Chances.Deliberate[B] = Cell;
            Press(Button, {}, At, Chances);
            Release(Button, {}, At, Chances);
            return QString("%1 click at %2, a move at %3%4 on the %5")
                .arg(Describe(Button), Describe(At)).arg(Cell.x()).arg(Cell.y()).arg(map::BoardNames[B]);
        }
        if (Kind < 600) {  // press here, maybe move, release there
            const Qt::MouseButton B = RandomButton();
            const Qt::KeyboardModifiers K = RandomKeys();
            const QPoint From = RandomPoint();
            const QPoint To = Chance(50) ? From : RandomPoint();
            Press(B, K, From, Chances);
            if (From != To && Chance(50)) QTest::mouseMove(Window(), (From + To) / 2);
            if (From != To) QTest::mouseMove(Window(), To);
            Release(B, K, To, Chances);
            return QString("%1 press at %2, release at %3%4")
                .arg(Describe(B), Describe(From), Describe(To), Describe(K));
        }
        if (Kind < 660) {
            const QPoint At = RandomPoint();
            const Qt::MouseButton B = RandomButton();
            DoubleClick(B, At, Chances);
            return QString("%1 double click at %2").arg(Describe(B), Describe(At));
        }
        if (Kind < 740) {
            const int Angle = Chance(70) ? 120 * (Chance(50) ? 1 : -1) : Uniform(-60, 60);
            const QPoint At = RandomPoint();
            Wheel(Angle, At, Chances);
            return QString("wheel %1 at %2").arg(Angle).arg(Describe(At));
        }
        if (Kind < 970) {
            const Qt::Key Keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Home,
                                    Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Backtab,
                                    Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,  Qt::Key_A,     Qt::Key_Z};
            Qt::Key K = Keys[Uniform(0, std::size(Keys) - 1)];
            // Space and Enter press whichever reset button has the focus, "Reset 1" from the
            // start: rarer, so that games on that board also get to their end.
            if ((K == Qt::Key_Space || K == Qt::Key_Return || K == Qt::Key_Enter) && Chance(80))
                K = Keys[Uniform(0, 9)];
            const Qt::KeyboardModifiers M = K == Qt::Key_Backtab ? Qt::ShiftModifier : RandomKeys();
            Key(K, M, Chances);
            return QString("key %1%2").arg(QKeySequence(K).toString(), Describe(M));
        }
        if (Kind < 972) {
            const int B = Uniform(0, 2);
            const QPoint At = ToWindow(ResetAt(Boards[B]));
            Press(Qt::LeftButton, {}, At, Chances);
            Release(Qt::LeftButton, {}, At, Chances);
            return QString("click on Reset %1 at %2").arg(B + 1).arg(Describe(At));
        }
        const QSize Size(Uniform(250, 900), Uniform(200, 650));
        access::Window(Form1)->resize(Size);
        QApplication::processEvents();
        return QString("resize to %1 x %2").arg(Size.width()).arg(Size.height());
    }

    std::mt19937_64 FRandom;
    TErrorTap FErrors;
    TNoBrowser FNoBrowser;
    TWindowFixture W;
    TExpected FExpected[3];
    TSpot FPressed;  // what the last left press was over
};

}  // namespace

int main(int argc, char* argv[]) {
    const bool Given = argc > 1 && std::string(argv[1]) != "random";
    const std::uint64_t Seed = Given ? std::stoull(argv[1]) : std::random_device()();
    const long Events = argc > 2 ? std::stol(argv[2]) : 30000;
    std::printf("soak: seed %llu, %ld events\n", static_cast<unsigned long long>(Seed), Events);
    std::fflush(stdout);
    qInstallMessageHandler(Noted);
    TApplication App(argv[0]);
    QString Failure, Played;
    {
        TSoak Soak(Seed);
        Failure = Soak.Run(Events);
        Played = Soak.Played();
    }
    if (!Failure.isEmpty()) {
        std::printf("FAIL: seed %llu, %s\n  replay: %s %llu %ld\n", static_cast<unsigned long long>(Seed),
                    qPrintable(Failure), argv[0], static_cast<unsigned long long>(Seed), Events);
        return 1;
    }
    std::printf("soak: %ld events, every board kept every rule (%s)\n", Events, qPrintable(Played));
    return 0;
}

#include "SoakTest.moc"
