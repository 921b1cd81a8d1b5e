// What a cashier waits for in the real program's window, beside a bare Qt window doing the same
// through the same channels: the specification chooser of a goods of 200 SKUs opened by a press,
// and a keyboard-wedge scan until its cart line is drawn.
//
// The driver, real_window.py, runs the installed program as the end-to-end run does (Xvfb, the
// accessibility bus, the dev server with a bench seed) and prints one figure a line; each
// benchmark here reads them as its iterations' times. The anchors are this program itself, run
// with --bare-chooser or --bare-scan.
//
// The scan, medians of 90 rounds pinned to one core, project against anchor in turns:
// - a new cart line sized at the list's width before it shows, the tax box's rows kept for the
//   next cart, the zero-price switch read alone: 4.52 -> 4.23 ms (anchor 1.58 ms; 2.87x -> 2.68x).
// - a new cart line made inside the list instead of as a window moved into it, the permissions
//   read once a render: 4.40 -> 3.68 ms (anchor 1.53 ms; 2.88x -> 2.41x; both steps together).
// - the wedge scanner's reset timer made once a burst instead of once a key, its on-screen test
//   at a burst's first key only: 4.00 -> 3.62 ms (60 rounds; anchor 1.62 ms; 2.47x -> 2.23x).
// - no debug line when a scanned code is no serial: 3.76 -> 3.62 ms (120 rounds each, in turns;
//   anchor 1.56 ms; within the machine's noise turn by turn, ahead pooled).
// - the look-up's answer handed across as it is instead of its tree copied on each side: 3.73 ->
//   3.61 ms (180 rounds each, in turns; anchor 1.47 ms; 2.53x -> 2.45x; ahead in 5 turns of 6).
// - a painted box fills a repainted part inside its outline as plain rectangles instead of
//   rasterising the rounded outline for it: alone 3.49 -> 3.56 ms (90 rounds each), within the
//   machine's noise; see the next step.
// - a cart line paints its quantity's pop itself instead of making, polishing and showing a widget
//   for it: alone 3.53 -> 3.56 ms (90 rounds each); with the step above 3.50 -> 3.34 ms (240 rounds
//   each, in turns, in three sessions; anchor 1.49 ms; 2.35x -> 2.24x; ahead in 6 turns of 8; the
//   window's process 2.64 -> 2.44 ms of CPU a scan).
// - a removed line's cell kept hidden in the list and taken by the next new line, so a scan makes,
//   polishes and shapes no new cell (the same goods' texts keep their shapes): 3.30 -> 3.10 ms
//   (120 rounds each, in turns, in two sessions; anchor 1.34 ms; 2.47x -> 2.32x; ahead in 4 turns
//   of 4); on another core 3.39 -> 3.11 ms (120 rounds each; anchor 1.50 ms; 2.26x -> 2.07x).
// - tried on top of that and dropped, each within the machine's noise (60 to 120 rounds a side, in
//   turns): the cart's list filling its white itself so that the window and the boxes under it
//   paint nothing there; the cart's scroll bar keeping its size hint and skipping a repaint for
//   unchanged steps (the window's damage still holds the whole bar); the cell icons
//   rasterised once per size, colour and place in a pixel, with the line's tag and chip measured
//   once a render; the shortcut keys' badges as plain labels (eleven widgets fewer to hide).
// - tried on top of that and dropped, within the machine's noise: a collapsed tax box hidden with
//   its emptied cart keeping the rows and total it shows, so that the next cart of the same goods
//   sets and lays out none of them (2.97 -> 3.00 ms, 300 rounds each in ten turns; anchor 1.42 ms;
//   ahead in 4 turns of 10).
// - tried and dropped, behind: the look-up's store reads (serial, its goods, the barcode's goods)
//   in one deferred read transaction, one lock of the file instead of one a statement: 2.92 ->
//   3.00 ms (210 rounds each, in turns; ahead in 2 turns of 7).
// - the empty cart's shortcuts view painted as one widget whose accessible children are its
//   texts, so the first line hides one widget instead of some fifty: 3.04 -> 2.94 ms (270 rounds
//   each, in turns, in three sessions; ahead in 8 turns of 9); in the session with the anchor
//   (1.46 ms) 2.97 -> 2.89 ms, 2.03x -> 1.98x.
// - a cart line and a rounded fill painting their straight parts as plain rectangles and only
//   their corners through the rasteriser (the same pixels; stroking the whole outline was half of a
//   line's paint, 105 -> 69 us offscreen): 3.23 -> 3.14 ms (90 rounds each, in turns; anchor
//   1.41 ms; ahead in 2 turns of 3).
// - a text view keeping the shapes of the lines it painted while their texts, font and direction
//   stay (the tax box's caption and total shape nothing at a scan): with the step above 3.25 ->
//   3.07 ms (210 rounds each, in turns; anchor 1.41 ms; 2.30x -> 2.18x; ahead in 5 turns of 7), in a
//   later session 2.99 -> 2.96 ms (210 rounds each; ahead in 5 turns of 7); on top of the step above
//   alone 3.21 -> 3.14 ms (90 rounds each; ahead in 2 turns of 3). Pooled, 510 rounds each: 3.13 ->
//   3.03 ms (2.22x -> 2.15x).
// - not done: the cart's scroll bar painted by a small style instead of its style sheet (about
//   0.03 ms of paint offscreen; its style sheet draws its corners over the window's ground, a look
//   a style of its own would have to match pixel for pixel first).
// - the shortcuts view, the rounded fills and the text views' kept shapes together: in
//   scripts/bench's table 2.65 ms beside the anchor's 1.44 ms (1.84x; 21 rounds each).
// - where a scan's time goes now (perf -e cpu-clock on the core, from the wedge's first key to the
//   drawn line, 60 scans): the window's process 55% (its paint of the line's area 22%, the cart's
//   render 11% of which the tax box shown and laid out 5%, the keys 6%, the look-up's answer read 4%),
//   its sync thread 9% (the zero-price switch's read 3.5%, the goods' stored text parsed 2.8%), the
//   driver 16%, Xvfb 11%; the accessibility bus and registry take nothing inside it. The first damage
//   after the keys is one flush: the line's area and the list's scroll bar.
// - a cart line's quantity pop drawing its scaled frames through a font engine of its own (the same
//   face and pixels): an engine keeps glyphs for ten scales only, so the pop's twenty-odd scales
//   pushed out the unscaled glyphs the line's texts share with it, and each scan loaded them again
//   through FreeType (loads 1.4% -> 0.04% of the window, the pop's paint 2.1% -> 0.9%): 2.39 ->
//   2.33 ms (196 and 210 rounds, in turns, in three sessions; anchor 1.19 ms; 2.00x -> 1.95x; ahead
//   in 13 turns of 22; 2.40 -> 2.27 ms in the first session, 2.28 -> 2.38 ms in the last).
// - looked at and left: the zero-price switch read by a cache on the sync thread (a test writes the
//   company row straight into the file); the checkout record's file test on each scan (the lock of
//   the cart is that file); the total bar's labels measured and shaped again for their new texts.
//   The driver's "gave up waiting for the cart line" (about one run in ten to thirty) was its first
//   scan sent while the first sign-in's package dialog was still up (it goes 350 ms after the
//   download, by when the sync may have filled the grid): the cashier page hears no scan under a
//   dialog. The driver now waits for the window to show no dialog first.
// - where the scan's frame goes in the window (the window's paint, update-request and flush events
//   timed inside the installed Release program by a preloaded event filter, 14 scans, medians): the
//   wedge's keys 0.38 ms, Enter to the update request 0.57 ms, the update request to the flush
//   0.63 ms, the flush 0.25 ms. The paint: before the first widget 0.09 ms (the repaint manager and
//   the window's own ground), the grounds down to the list 0.12 ms (the stack's frame 0.01 ms, the
//   cashier content's style-sheet ground 0.02 ms, the white card 0.02 ms, the scroll area 0.01 ms),
//   the line 0.22 ms (0.07 ms offscreen), the scroll bar's style sheet 0.05 ms, the tax box 0.08 ms
//   and the total bar 0.07 ms (both with new amounts, in the same flush). The flush's six
//   rectangles are the line with the ground the shortcuts left under it (326x161), the bar, the tax
//   box and the total bar: nothing in it is painted without a change. Of the flush's wall time the
//   program's CPU is 0.02 ms; the rest is the core's other processes (Xvfb's copy from the
//   shared-memory pixmap 0.07 ms under perf, its damage reports, the driver reading them).
// - inside the line's paint (perf, 60 scans): its texts 54% (glyphs blended as 32-bit masks), the
//   rounded box 18%, the trash icon's paths 13%, the pop's first frame 12%: no part is drawn twice.
// - after the line is drawn, outside the figure (the driver waits for a still screen): the pop's 32
//   frames each repaint a 128x39 part of the line, yet the line paints all its parts each time
//   (0.14 ms a frame, 0.42 ms from request to flush; about 13 ms of the core a scan, which a next
//   scan within half a second shares). A line painting only the parts its dirty rectangle meets
//   would cut most of it; not done yet: a right-aligned text wider than its box draws left of it,
//   so the test needs each text's painted extent. The onboarding button's flowing border repaints
//   31 times a second, 0.49 ms a frame: one frame lands in about one scan window in thirteen.
// - looked at and left: the cashier content's one-rule style sheet (it puts every widget under it
//   on the style-sheet style, but its ground is 0.02 ms and its labels paint in 0.03 ms, like the
//   text views that paint themselves); the zero-price switch's read is mostly the enterprise
//   file's read transaction (its lock, header read and stat: 2.0% of the scan window against the
//   read's 3.2%), not the row.
// - the cashier content painting its grey ground itself as an opaque widget (its style sheet kept
//   for the widgets in it: dropped, the style-sheet style they lose gives the top bar other
//   heights), so the window, the root view, the router, the pages, the tab stack, the cashier page
//   and the scanner paint nothing under it (the scan's frame now starts at that ground); the wedge
//   scanner tests what shows of its content instead of itself, which the opaque content covers
//   whole: 2.55 -> 2.51 ms (252 rounds each, in 36 turns, on core 11; ahead in 22 turns of 36;
//   2.62 -> 2.55 ms in the first half, with the other cores busy, 2.47 -> 2.46 ms in the second;
//   the anchor after them 1.22 ms: 2.09x -> 2.05x). The cashier page's pictures in the five
//   shipped languages are the same pixels, but for the English one's quantity column, under a pop
//   still running (314 to 317 pixels, from run to run of one build).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kChooserValues = 200;
constexpr int kIterations = 7;

// The dimmed barrier over the window and a 640 wide white card in its middle, as a dialog.
class BareDialog : public QWidget {
public:
    explicit BareDialog(QWidget* window) : QWidget(window) {
        setGeometry(window->rect());
        card_ = new QWidget(this);
        card_->setAutoFillBackground(true);
        card_->setFixedWidth(640);
        auto* column = new QVBoxLayout(card_);
        column->addWidget(new QLabel(QStringLiteral("Select Product")));
        auto* values = new QWidget;
        auto* grid = new QGridLayout(values);
        // the texts the bench seed gives the goods' 200 attribute values
        for (int i = 0; i < kChooserValues; ++i)
            grid->addWidget(new QLabel(QStringLiteral("Flavour %1").arg(i + 1)), i / 6, i % 6);
        auto* box = new QScrollArea;
        box->setWidgetResizable(true);
        box->setWidget(values);
        box->setMaximumHeight(230);
        column->addWidget(box);
        auto* close = new QPushButton(QStringLiteral("Close"));
        close->setAccessibleName(QStringLiteral("Close"));
        connect(close, &QPushButton::clicked, this, &QObject::deleteLater);
        column->addWidget(close);
        card_->adjustSize();
        card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138)); }

private:
    QWidget* card_ = nullptr;
};

int RunBareChooser(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* open = new QPushButton(QStringLiteral("Open"));
    open->setAccessibleName(QStringLiteral("Open"));
    QObject::connect(open, &QPushButton::clicked, &window, [&window] { new BareDialog(&window); });
    column->addWidget(open, 0, Qt::AlignTop | Qt::AlignLeft);
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

// Takes a wedge's keys until Enter and puts the code in a line at the top of its list.
class BareScanWindow : public QWidget {
public:
    BareScanWindow() {
        setFocusPolicy(Qt::StrongFocus);
        lines_ = new QVBoxLayout(this);
        lines_->addStretch(1);
        resize(1280, 800);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            typed_ += event->text();
            return;
        }
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->addWidget(new QLabel(typed_ + QStringLiteral(" x1")), 1);
        auto* remove = new QPushButton(QStringLiteral("Delete"));
        remove->setAccessibleName(QStringLiteral("Delete ") + typed_);
        connect(remove, &QPushButton::clicked, line, &QObject::deleteLater);
        row->addWidget(remove);
        lines_->insertWidget(0, line);
        typed_.clear();
    }

private:
    QVBoxLayout* lines_ = nullptr;
    QString typed_;
};

int RunBareScan(int argc, char** argv) {
    QApplication app(argc, argv);
    BareScanWindow window;
    window.show();
    return app.exec();
}

// Runs the driver for one work and side, taking each figure it prints ("ms <milliseconds>") as an
// iteration's time; its other lines are passed on.
void RunDriver(benchmark::State& state, const char* work, const char* side) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // the system Python: it has the accessibility bindings (python3-pyatspi)
    const std::string command =
        std::string("/usr/bin/python3 '") + PAVU_SOURCE_DIR + "/bench/real_window/real_window.py' --build '" +
        PAVU_BUILD_DIR + "' --source '" + PAVU_SOURCE_DIR + "' --anchor '" + self + "' --work " + work +
        " --side " + side + " --iterations " + std::to_string(state.max_iterations);
    std::unique_ptr<FILE, int (*)(FILE*)> driver(popen(command.c_str(), "r"), pclose);
    if (!driver) {
        state.SkipWithError("the driver did not start");
        return;
    }
    char line[512];
    auto nextFigure = [&]() -> double {
        while (std::fgets(line, sizeof line, driver.get())) {
            double ms = 0;
            if (std::sscanf(line, "ms %lf", &ms) == 1) return ms;
            std::fputs(line, stderr);
        }
        return -1;
    };
    for (auto _ : state) {
        const double ms = nextFigure();
        if (ms < 0) {
            state.SkipWithError("the driver ended before its figures (its output is above)");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_SpecificationChooserOf200SkusInTheRealWindow(benchmark::State& state) {
    RunDriver(state, "chooser", "project");
}
BENCHMARK(BM_SpecificationChooserOf200SkusInTheRealWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseManualTime();

void BM_AnchorBareDialogOf200Labels(benchmark::State& state) {
    RunDriver(state, "chooser", "anchor");
}
BENCHMARK(BM_AnchorBareDialogOf200Labels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseManualTime();

void BM_WedgeScanToTheDrawnCartLine(benchmark::State& state) {
    RunDriver(state, "scan", "project");
}
BENCHMARK(BM_WedgeScanToTheDrawnCartLine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseManualTime();

void BM_AnchorBareWedgeLabel(benchmark::State& state) {
    RunDriver(state, "scan", "anchor");
}
BENCHMARK(BM_AnchorBareWedgeLabel)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-chooser") == 0) return RunBareChooser(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--bare-scan") == 0) return RunBareScan(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
