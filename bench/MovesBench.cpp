// The cost of a move, with its repaint, on each board, against one repaint of the whole
// window; and the area a move repaints against the area of the cells it changed. Input goes
// through the window, as a player's does, on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QPaintEvent>
#include <QRegion>
#include <cstdio>
#include <map>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

TWindowFixture* W = nullptr;
const char* const Names[] = {"panel", "shape", "grid"};

void Flush() {
    for (int I = 0; I < 3; ++I) QApplication::processEvents();
}

// One move of the recorded game an iteration, with its repaint; a finished game is set up
// again off the clock.
void PlayMoves(benchmark::State& State, TBoard Board) {
    W->Click(ResetAt(Board));
    Flush();
    int Next = 0;
    for (auto _ : State) {
        W->Click(CellAt(Board, positions::Game[Next]));
        Flush();
        if (++Next == positions::Game.size()) {
            State.PauseTiming();
            W->Click(ResetAt(Board));
            Flush();
            Next = 0;
            State.ResumeTiming();
        }
    }
}

void BM_MovePanel(benchmark::State& State) { PlayMoves(State, Panels); }
void BM_MoveShape(benchmark::State& State) { PlayMoves(State, Shapes); }
void BM_MoveGrid(benchmark::State& State) { PlayMoves(State, Grid); }
// Every widget of the window asked to repaint all of itself, and flushed the same way as a
// move's repaint.
void RepaintWholeWindow() {
    access::Window(Form1)->update();
    for (QWidget* Widget : access::Window(Form1)->findChildren<QWidget*>()) Widget->update();
    Flush();
}
void BM_RepaintWholeWindow(benchmark::State& State) {
    for (auto _ : State) RepaintWholeWindow();
}
BENCHMARK(BM_MovePanel);
BENCHMARK(BM_MoveShape);
BENCHMARK(BM_MoveGrid);
BENCHMARK(BM_RepaintWholeWindow);

// Adds up, in window coordinates, what the window's widgets are asked to paint.
class TPaintRecorder : public QObject {
public:
    QRegion Painted;
    bool eventFilter(QObject* O, QEvent* E) override {
        if (E->type() == QEvent::Paint && O->isWidgetType()) {
            auto* Widget = static_cast<QWidget*>(O);
            if (Widget->window() == access::Window(Form1))
                Painted += static_cast<QPaintEvent*>(E)->region().translated(Widget->mapTo(Widget->window(), QPoint(0, 0)));
        }
        return false;
    }
};

long Area(const QRegion& R) {
    long Sum = 0;
    for (const QRect& Rect : R) Sum += long(Rect.width()) * Rect.height();
    return Sum;
}

void ReportRepaintArea() {
    TPaintRecorder Recorder;
    QApplication::instance()->installEventFilter(&Recorder);
    for (TBoard B : {Panels, Shapes, Grid}) {
        W->Click(ResetAt(B));
        Flush();
        for (const QString& Move : {positions::Game[0], positions::Game[1]}) {
            const QStringList Before = Tags(B);
            const QPoint Current(Form1->Board3Grid->Col(), Form1->Board3Grid->Row());
            Recorder.Painted = QRegion();
            W->Click(CellAt(B, Move));
            Flush();
            const QStringList After = Tags(B);
            QSet<QPoint> Changed;
            for (int C = 0; C < 8; ++C)
                for (int R = 0; R < 8; ++R)
                    if (Before[R][C] != After[R][C]) Changed << QPoint(C, R);
            // Accepting a move on the grid also repaints the cell that was current.
            if (B == Grid) Changed << Current;
            const long Cells = 400L * Changed.size();
            const long InBoard = Area(Recorder.Painted & QRectOf(map::Boards[B]));
            std::printf("repaint area, move %s on the %s board: %ld px repainted in the board for %ld px of changed cells "
                        "(ratio %.2f); %ld px in all, with the status line\n",
                        qPrintable(Move), Names[B], InBoard, Cells, double(InBoard) / Cells, Area(Recorder.Painted));
        }
    }
    Recorder.Painted = QRegion();
    RepaintWholeWindow();
    std::printf("repaint area, whole window: %ld px of %d\n", Area(Recorder.Painted),
                access::Window(Form1)->width() * access::Window(Form1)->height());
    QApplication::instance()->removeEventFilter(&Recorder);
}

// Prints each board's move time against the whole window's repaint, after the usual table.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& R : Runs) Times[R.benchmark_name()] = R.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double Whole = Times["BM_RepaintWholeWindow"];
        for (const char* Board : {"Panel", "Shape", "Grid"}) {
            const std::string Name = std::string("BM_Move") + Board;
            if (Times.count(Name) && Whole > 0)
                std::printf("move on the %s board / whole-window repaint: %.3f\n", Board, Times[Name] / Whole);
        }
    }
    std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char* argv[]) {
    TApplication App(argv[0]);
    benchmark::Initialize(&argc, argv);
    TWindowFixture Fixture;
    W = &Fixture;
    Flush();
    ReportRepaintArea();
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
