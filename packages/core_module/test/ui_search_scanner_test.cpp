/*
 * Checks a search bar's debounce and a barcode scanner's key timing to the millisecond, on a clock
 * the tests move by hand. ManualClock makes the one-shot timers for both; SearchRun and ScanRun
 * each tie one clock to a component and collect what its callbacks report. Time moves through
 * advance, called directly or by the typing helpers, and due timers fire inside that call. Most
 * expectations therefore come in pairs, one step before a limit and one on it. The clock has to
 * outlive the timers it made, which the member order of both run types provides.
 */
#include "core_module/src/helper/search_bar_debounce.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/scanner/pavu_barcode_scanner.h"

#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <map>

using namespace core_module;
using namespace std::chrono_literals;

namespace {

// A clock moved by hand; its one-shot timers fire when it passes their time.
class ManualClock {
public:
    int64_t nowMs() const { return now_; }
    int64_t nowMicros() const { return now_ * 1000; }

    // The factory and its handles keep a pointer to this clock, so the clock must neither move nor
    // die before them.
    OneShotTimerFactory factory() {
        return [this](std::chrono::milliseconds timeout, std::function<void()> fire) {
            const int id = nextId_++;
            // Stored as an absolute time: a 500 ms timer started at 400 is due at 900.
            timers_.emplace(id, Timer{now_ + timeout.count(), std::move(fire)});
            return std::make_unique<Handle>(this, id);
        };
    }

    // Fires due timers one by one in order of time, with now_ set to each one's moment. From 400,
    // advance(300) with timers at 500 and 600 runs them at 500 and 600 and ends at 700. A timer
    // started by a callback fires in the same call if it falls due by the end.
    void advance(int64_t ms) {
        const int64_t end = now_ + ms;
        for (;;) {
            auto due = timers_.end();
            // The strict comparison keeps the first found on a tie, so of two timers due together
            // the one made earlier, with the lower id, fires first.
            for (auto it = timers_.begin(); it != timers_.end(); ++it)
                if (it->second.at <= end && (due == timers_.end() || it->second.at < due->second.at))
                    due = it;
            if (due == timers_.end()) break;
            now_ = due->second.at;
            // Moved out and erased before it runs, because the callback may destroy its own handle
            // or start new timers, and both change the map.
            auto fire = std::move(due->second.fire);
            timers_.erase(due);
            fire();
        }
        now_ = end;
    }

    std::size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        int64_t at;
        std::function<void()> fire;
    };
    struct Handle : OneShotTimer {
        Handle(ManualClock* clock, int id) : clock(clock), id(id) {}
        // Dropping the handle cancels the timer. After it has fired its id is no longer in the
        // map, and the erase does nothing.
        ~Handle() override { clock->timers_.erase(id); }
        ManualClock* clock;
        int id;
    };

    int64_t now_ = 0;
    // Ids are never used twice, so a handle kept after its timer fired cannot cancel a later one.
    int nextId_ = 0;
    std::map<int, Timer> timers_;
};

// Members are destroyed from the bottom up: the bar goes first, while the table, the lists its
// callbacks write to and the clock are still there.
struct SearchRun {
    ManualClock clock;
    DebounceTable table{clock.factory()};
    std::vector<QString> changed, searched;
    std::unique_ptr<PavuSearchBar> bar;

    SearchRun() { bar = make(); }
    // Each bar made here shares the run's table and reports into the same two lists, which lets a
    // test put two bars side by side.
    std::unique_ptr<PavuSearchBar> make() {
        return std::make_unique<PavuSearchBar>(
            PavuSearchBar::Params{.hintText = QStringLiteral("Search"),
                                  .onChanged = [this](const QString& t) { changed.push_back(t); },
                                  .onSearch = [this](const QString& t) { searched.push_back(t); },
                                  .debounce = &table});
    }
    void type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClick(bar->textBox(), c.toLatin1());
            // Time moves after the key, so when this returns the last key is 100 ms old. "milk"
            // has its keys at 0, 100, 200 and 300 and leaves the clock at 400.
            clock.advance(100);
        }
    }
};

TEST(PavuSearchBarDebounce, ReportsOnce500msAfterTheLastKey) {
    SearchRun run;
    run.type("milk");  // the fourth key came 100 ms ago
    // 100 + 399 makes 499 ms since the last key; the next step of 1 reaches 500.
    run.clock.advance(399);
    EXPECT_TRUE(run.changed.empty());
    run.clock.advance(1);
    EXPECT_EQ(run.changed, std::vector<QString>{"milk"});
    run.clock.advance(2000);
    EXPECT_EQ(run.changed.size(), 1u);
}

TEST(PavuSearchBarDebounce, ReportsOnlyAChangedTrimmedText) {
    struct Case {
        const char* name;
        std::function<void(SearchRun&)> act;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {"a letter typed and deleted",
         [](SearchRun& r) {
             // The text is empty again when the debounce runs out, the same as at the start, so
             // there is nothing to report.
             r.type("a");
             QTest::keyClick(r.bar->textBox(), Qt::Key_Backspace);
         },
         {}},
        {"trailing blanks after a report",
         [](SearchRun& r) {
             r.type("tea");
             r.clock.advance(500);
             // The text did change, but trimmed it is still "tea", the value last reported.
             r.type("  ");
         },
         {"tea"}},
        {"caret moves only",
         [](SearchRun& r) {
             r.type("tea");
             r.clock.advance(500);
             QTest::keyClick(r.bar->textBox(), Qt::Key_Left);
         },
         {"tea"}},
        {"blanks around a word", [](SearchRun& r) { r.type(" tea "); }, {"tea"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SearchRun run;
        c.act(run);
        // Lets a debounce still running come to its end, so an expected silence is a real one and
        // not just a report still to come.
        run.clock.advance(500);
        EXPECT_EQ(run.changed, c.expected);
    }
}

TEST(PavuSearchBarDebounce, TheClearButtonHidesAtOnceAndReportsTheEmptyTextLater) {
    SearchRun run;
    run.type("tea");
    run.clock.advance(500);
    ASSERT_NE(run.bar->clearButton(), nullptr);
    // The click is a real mouse event, so the button has to be on screen for it.
    run.bar->show();
    QTest::mouseClick(run.bar->clearButton(), Qt::LeftButton);
    EXPECT_EQ(run.bar->clearButton(), nullptr);
    EXPECT_EQ(run.bar->textBox()->text(), QString());
    run.clock.advance(499);
    EXPECT_EQ(run.changed, std::vector<QString>{"tea"});
    run.clock.advance(1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(run.changed, (std::vector<QString>{"tea", ""}));
}

TEST(PavuSearchBarDebounce, EnterSearchesAtOnceWithTheUntrimmedTextAndTheChangeStillFollows) {
    SearchRun run;
    run.type("tea ");
    QTest::keyClick(run.bar->textBox(), Qt::Key_Return);
    EXPECT_EQ(run.searched, std::vector<QString>{"tea "});
    EXPECT_TRUE(run.changed.empty());
    // Goes to 900, at least 500 ms after both the last character at 300 and the Enter at 400, so
    // the trimmed report is due whichever of them it counts from.
    run.clock.advance(500);
    EXPECT_EQ(run.changed, std::vector<QString>{"tea"});
}

TEST(PavuSearchBarDebounce, NothingIsReportedOnceTheBarIsGone) {
    SearchRun run;
    run.type("tea");
    // The table outlives the bar here, so the pending count of zero below means that the bar's
    // going cancelled its timer in the shared table.
    run.bar.reset();
    run.clock.advance(1000);
    EXPECT_TRUE(run.changed.empty());
    EXPECT_EQ(run.clock.pending(), 0u);
}

TEST(PavuSearchBarDebounce, TwoBarsNeverCancelEachOther) {
    SearchRun run;
    auto second = run.make();
    run.type("tea");
    // Typed at 300 while the first bar waits for 700. Its own report is due at 800, where the next
    // step ends, so both arrive, in that order. With one timer for both bars, "tea" would be lost.
    QTest::keyClick(second->textBox(), 'x');
    run.clock.advance(500);
    EXPECT_EQ(run.changed, (std::vector<QString>{"tea", "x"}));
}

struct ScanRun {
    ManualClock clock;
    std::vector<QString> scanned;
    QWidget window;
    // Owned by the window, which is declared after the clock and so takes the scanner down before
    // the clock goes.
    PavuBarcodeScanner* scanner;

    ScanRun() {
        scanner = new PavuBarcodeScanner(new QWidget,
                                         {.onScanned = [this](const QString& c) { scanned.push_back(c); },
                                          .scannerId = QStringLiteral("cashier"),
                                          .clock = [this] { return clock.nowMicros(); },
                                          .resetTimer = clock.factory()},
                                         &window);
        window.resize(200, 200);
        scanner->resize(200, 200);
        window.show();
    }
    // `at` is a time on the clock, not a step: with the clock at 100, a key at 220 advances it by
    // 120. Times must not run backwards within a test. An empty text stands for a key that types
    // no character.
    void key(int at, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        clock.advance(at - clock.nowMs());
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        // Handed straight to the scanner, so neither focus nor an active window matters.
        scanner->handleKeyEvent(event);
    }
    void chars(const QList<int>& times, const QString& text) {
        // Each character comes with the same key code, so a right result shows that the scanner
        // reads the event's text.
        for (qsizetype i = 0; i < text.size(); ++i) key(times[i], Qt::Key_A, text.mid(i, 1));
    }
    // `count` digits, one every `everyMs` from 0; answers what was typed
    QString burst(int count, int everyMs) {
        QList<int> times;
        QString text;
        for (int i = 0; i < count; ++i) {
            times << i * everyMs;
            // The digits start over after 9: 16 of them give 0123456789012345.
            text += QChar('0' + i % 10);
        }
        chars(times, text);
        return text;
    }
};

TEST(PavuBarcodeScannerKeys, TellsAScannerBurstFromTyping) {
    struct Case {
        const char* name;
        QList<int> times;
        QString text;
        int enterAt;
        std::vector<QString> expected;
    };
    // The gap between characters decides, and 120 ms still belongs to the burst. In the fourth
    // case the gap from 50 to 300 drops "ab", and "123" is collected from 300 on. At 200 ms apart
    // each key starts afresh, so just "3" is left at Enter, which is too short.
    const Case cases[] = {
        {"keys at 0, 100 and 220 ms", {0, 100, 220}, "123", 260, {"123"}},
        {"exactly 120 ms apart still continues", {0, 120, 240}, "123", 250, {"123"}},
        {"200 ms apart: typing, dropped", {0, 200, 400}, "123", 450, {}},
        {"a slow key restarts the buffer", {0, 50, 300, 350, 400}, "ab123", 450, {"123"}},
        {"two characters are too few", {0, 50}, "12", 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScanRun run;
        run.chars(c.times, c.text);
        run.key(c.enterAt, Qt::Key_Return);
        EXPECT_EQ(run.scanned, c.expected);
        // Enter empties the buffer whether or not a code was reported, so a rejected rest cannot
        // run into the next scan.
        EXPECT_TRUE(run.scanner->buffer().isEmpty());
    }
}

TEST(PavuBarcodeScannerKeys, ABurstLongerThanTheScanTimeoutIsDropped) {
    ScanRun run;
    // Each gap of 70 ms would pass by itself, so it is the length of the whole burst that rejects
    // it.
    run.burst(35, 70);  // 2.38 s from first to last
    run.key(35 * 70, Qt::Key_Return);
    EXPECT_TRUE(run.scanned.empty());
}

TEST(PavuBarcodeScannerKeys, TwoSecondsOfSilenceDropTheBuffer) {
    ScanRun run;
    run.chars({0, 50, 100}, "123");
    // The last key came at 100, so the buffer must survive until 2099 and be gone at 2100.
    run.clock.advance(1999);
    EXPECT_EQ(run.scanner->buffer(), "123");
    run.clock.advance(1);
    EXPECT_TRUE(run.scanner->buffer().isEmpty());
}

TEST(PavuBarcodeScannerKeys, TheSilenceIsCountedFromTheLastKeyOfALongBurst) {
    ScanRun run;
    const QString text = run.burst(16, 100);  // 1.5 s from first to last
    // The last key came at 1500, so this stops at 3499. A timer left running from the first key
    // would have emptied the buffer at 2000.
    run.clock.advance(1999);
    EXPECT_EQ(run.scanner->buffer(), text);
    run.clock.advance(1);
    EXPECT_TRUE(run.scanner->buffer().isEmpty());
}

TEST(PavuBarcodeScannerKeys, BurstsInARowAreEachHeard) {
    ScanRun run;
    run.chars({0, 30, 60}, "123");
    run.key(90, Qt::Key_Return);
    run.chars({100, 130, 160}, "456");  // straight after the last Enter
    run.key(190, Qt::Key_Return);
    run.chars({2500, 2530, 2560}, "789");  // after the first bursts' timers would have run out
    run.clock.advance(1000);
    // The 120 ms limit holds between characters and not before Enter, which may follow later as
    // long as the silence timer has not run out.
    run.key(run.clock.nowMs(), Qt::Key_Return);  // a second after its last key: still its code
    EXPECT_EQ(run.scanned, (std::vector<QString>{"123", "456", "789"}));
}

TEST(PavuBarcodeScannerKeys, ThePadsEnterAndKeysWithoutCharacterNeitherEndNorBreakACode) {
    ScanRun run;
    run.chars({0, 50}, "12");
    run.key(80, Qt::Key_Shift);
    // The keypad's Enter brings a text of its own, "\r", which must neither end the code nor be
    // added to it.
    run.key(100, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
    EXPECT_TRUE(run.scanned.empty());
    // 100 ms after the "2" at 50, so the burst still holds across the two keys between them.
    run.key(150, Qt::Key_3, QStringLiteral("3"));
    run.key(190, Qt::Key_Return);
    EXPECT_EQ(run.scanned, std::vector<QString>{"123"});
}

TEST(PavuBarcodeScannerKeys, HearsTheWindowsKeysAndLetsThemThrough) {
    ScanRun run;
    auto* field = new QLineEdit(&run.window);
    field->show();
    field->setFocus();
    run.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&run.window));
    for (const char c : QByteArray("A12")) {
        // Sent through the window and not to the scanner directly. The letter's key code without
        // Shift types a small one, hence "a12" below.
        QTest::keyClick(run.window.windowHandle(), Qt::Key(c), {});
        run.clock.advance(30);
    }
    QTest::keyClick(run.window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(run.scanned, std::vector<QString>{"a12"});
    EXPECT_EQ(field->text(), "a12");  // the focused field still got every key
}

TEST(PavuBarcodeScannerKeys, AScannerHiddenDuringABurstDropsItAndHearsTheNextOnceShown) {
    ScanRun run;
    run.chars({0, 30}, "12");
    run.scanner->hide();
    // The key and the Enter reach the scanner while it is hidden and must leave nothing behind for
    // the scan after show().
    run.key(60, Qt::Key_3, QStringLiteral("3"));
    run.key(90, Qt::Key_Return);
    EXPECT_TRUE(run.scanned.empty());
    run.scanner->show();
    run.chars({3000, 3030, 3060}, "456");
    run.key(3090, Qt::Key_Return);
    EXPECT_EQ(run.scanned, std::vector<QString>{"456"});
}

TEST(PavuBarcodeScannerKeys, AScannerIsHeardWhereItsContentShows) {
    struct Case {
        const char* name;
        bool opaqueContent;
        bool coveredFromAbove;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {"a content painting an opaque ground", true, false, {"123"}},
        {"an opaque widget over the scanner", false, true, {}},
        {"an opaque content under an opaque widget", true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScanRun run;
        run.scanner->child()->setAttribute(Qt::WA_OpaquePaintEvent, c.opaqueContent);
        if (c.coveredFromAbove) {
            auto* cover = new QWidget(&run.window);
            // A sibling of the scanner in the same window, lying exactly over it. Being added
            // after the window was shown, it stays hidden until its own show().
            cover->setAutoFillBackground(true);
            cover->setGeometry(run.scanner->geometry());
            cover->show();
            cover->raise();
        }
        run.chars({0, 30, 60}, "123");
        run.key(90, Qt::Key_Return);
        EXPECT_EQ(run.scanned, c.expected);
    }
}

TEST(PavuBarcodeScannerKeys, AHiddenScannerHearsNothing) {
    ScanRun run;
    run.scanner->hide();
    run.chars({0, 50, 100}, "123");
    run.key(150, Qt::Key_Return);
    EXPECT_TRUE(run.scanned.empty());
}

}  // namespace
