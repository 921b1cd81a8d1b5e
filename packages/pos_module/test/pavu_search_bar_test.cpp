/*
 * Drives a PavuSearchBar with simulated keys and clicks in a shown window and checks what it hands
 * to its callbacks. The debounce runs on a clock the tests advance by hand, so the 500 ms limit is
 * checked to the millisecond, while the scanner tests wait on the real event loop. SearchRun ties
 * one bar to its window, its clock and the recorded reports. The scan tests also register a
 * QueuedScannerPlatform in DI and, where a code should be read, queue it before tapping the scan
 * button.
 */
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "pos_module/test/event_loop_wait.h"
#include "tests/support/manual_debounce.h"
#include "zq_extensions_kit/src/manual_timers.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace pos_module;
using core_module::DI;

namespace {

// Runs the event loop in short waits until `done` holds; the bound is generous for loaded machines.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    // The condition is tested before the first wait, so one that already holds returns at once.
    // The count adds 10 ms per pass whatever the pass really took, so a slow machine gets more
    // real time, not fewer tries.
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (done()) return true;
        QTest::qWait(10);
    }
    // One more look, for a condition that came true during the last wait.
    return done();
}

// QTest delivers the click straight to the widget it is given, without hit testing. The child
// under the centre is therefore looked up here and the point mapped into its coordinates; a widget
// with no child there takes the click itself.
void tapOn(QWidget* w) {
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// A bar in a shown window, its debounce on a hand-moved clock; what it reports is recorded.
struct SearchRun {
    // The order of the members matters: they are destroyed in reverse, so the window and its bar
    // go first, while the debounce table and the clock behind it still exist.
    zq_extensions_kit::ManualTimers clock;
    core_module::DebounceTable table{pavu_test::oneShotsOn(clock)};
    std::vector<QString> changed, searched, scanned;
    int scanTaps = 0;
    QWidget window;
    // Owned by the window through the Qt parent, so it is not deleted here.
    core_module::PavuSearchBar* bar = nullptr;

    // Overwrites the hint, the three report callbacks, the debounce table and the look. Whatever
    // else the test sets, such as maxLength, controller or onScanTap, reaches the bar unchanged.
    explicit SearchRun(core_module::PavuSearchBar::Params params = {}) {
        params.hintText = "Goods name/Barcode";
        params.onChanged = [this](const QString& t) { changed.push_back(t); };
        params.onSearch = [this](const QString& t) { searched.push_back(t); };
        params.onScan = [this](const QString& t) { scanned.push_back(t); };
        params.debounce = &table;
        params.look = core_module::PavuSearchBar::Look::panel;
        bar = new core_module::PavuSearchBar(std::move(params), &window);
        window.resize(700, 60);
        bar->resize(700, 60);
        window.show();
        // Qt gives keyboard focus only inside the active window, so the activation comes before
        // setFocus.
        QApplication::setActiveWindow(&window);
        bar->textBox()->setFocus();
    }
    // The clock moves after every key, the last one included, so on return that key is already
    // gapMs old. Tests that count down to the report must subtract this. Characters have to fit
    // Latin-1.
    void type(const QString& text, int gapMs = 100) {
        for (const QChar c : text) {
            QTest::keyClick(bar->textBox(), c.toLatin1());
            clock.advance(gapMs);
        }
    }
    void key(Qt::Key key) { QTest::keyClick(bar->textBox(), key); }
};

TEST(PosSearchBar, ReportsTheTrimmedText500msAfterTheLastChange) {
    SearchRun run;
    // The gaps of 100 ms are shorter than the delay, so every key starts the wait again and
    // nothing is reported while typing.
    run.type(" milk ");
    run.clock.advance(399);  // the last key came 100 ms ago
    EXPECT_TRUE(run.changed.empty());
    // 100 ms from type, then 399 and 1, make exactly 500 ms since the last key.
    run.clock.advance(1);
    EXPECT_EQ(run.changed, std::vector<QString>{"milk"});
    // A long quiet time shows that the report comes once and does not repeat.
    run.clock.advance(5000);
    EXPECT_EQ(run.changed.size(), 1u);
}

// The trimmed text is compared with the last one reported when the delay ends, so a text that
// changes and returns in between is not reported twice.
TEST(PosSearchBar, ReportsNothingForATextAlreadyReported) {
    struct Case {
        const char* name;
        std::function<void(SearchRun&)> act;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {"the second letter deleted and typed again within the delay",
         [](SearchRun& r) {
             r.type("ab");
             // Lets "ab" be reported first, so that there is a last report to compare with.
             r.clock.advance(500);
             // key does not move the clock, so "a" stands for 0 ms before the "b" makes the text
             // "ab" again.
             r.key(Qt::Key_Backspace);
             r.type("b");
         },
         {"ab"}},
        {"spaces alone after a word report the empty text once",
         [](SearchRun& r) {
             r.type("tea");
             r.clock.advance(500);
             // The field is empty for no time at all before the spaces arrive. Their trimmed text
             // is "", which differs from "tea" and is reported; the fourth space later trims to ""
             // again and is not.
             for (int i = 0; i < 3; ++i) r.key(Qt::Key_Backspace);
             r.type("   ");
             r.clock.advance(500);
             r.type(" ");
         },
         {"tea", ""}},
        {"spaces alone from the start report nothing", [](SearchRun& r) { r.type("  "); }, {}},
        {"trailing blanks after a report",
         [](SearchRun& r) {
             r.type("tea");
             r.clock.advance(500);
             r.type("  ");
         },
         {"tea"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SearchRun run;
        c.act(run);
        // Lets a delay still pending from the case's last key run out before the reports are
        // compared.
        run.clock.advance(500);
        EXPECT_EQ(run.changed, c.expected);
    }
}

TEST(PosSearchBar, TheClearButtonFollowsTheTextAndReportsTheEmptyTextAfterTheDelay) {
    SearchRun run;
    EXPECT_FALSE(run.bar->showClear());
    // Without text the button does not exist, so callers must expect a null pointer and not a
    // hidden widget.
    EXPECT_EQ(run.bar->clearButton(), nullptr);
    run.type("rice");
    EXPECT_TRUE(run.bar->showClear());
    ASSERT_NE(run.bar->clearButton(), nullptr);
    EXPECT_TRUE(run.bar->clearButton()->isVisible());
    // "rice" has to be reported first; otherwise the empty text after the clear would not count as
    // a change.
    run.clock.advance(500);

    // A tap leaves the clock where it is, so the delay for the empty text starts here and ends
    // after 499 + 1 ms.
    tapOn(run.bar->clearButton());
    EXPECT_EQ(run.bar->textBox()->text(), "");
    EXPECT_EQ(run.bar->controller()->text(), "");
    EXPECT_EQ(run.bar->clearButton(), nullptr);  // at once
    EXPECT_EQ(run.changed, std::vector<QString>{"rice"});
    run.clock.advance(499);
    EXPECT_EQ(run.changed.size(), 1u);
    run.clock.advance(1);
    EXPECT_EQ(run.changed, (std::vector<QString>{"rice", ""}));
}

// Neither way of searching waits for the debounce: the clock stands at 100 ms after the last key
// when both reports are already there.
TEST(PosSearchBar, SubmitPassesTheTextAsTypedAndTheButtonTheTrimmedText) {
    SearchRun run;
    run.type(" 6901 ");
    run.key(Qt::Key_Return);
    EXPECT_EQ(run.searched, std::vector<QString>{" 6901 "});
    tapOn(run.bar->searchButton());
    EXPECT_EQ(run.searched, (std::vector<QString>{" 6901 ", "6901"}));
    EXPECT_EQ(run.bar->searchButton()->accessibleName(), "Search");
}

// A hidden button is not built, and its getter returns null.
TEST(PosSearchBar, HiddenButtonsAreLeftOut) {
    struct Case {
        const char* name;
        core_module::PavuSearchBar::Params params;
        bool search, sortFilter, scan, filter;
    };
    const Case cases[] = {
        {"all shown", {}, true, true, true, true},
        {"the record page's filter only",
         {.showScanButton = false, .hideSearchButton = true, .hideSortFilterButton = true},
         false,
         false,
         false,
         true},
        {"the serial selector's scan only",
         {.hideSearchButton = true, .hideSortFilterButton = true, .hideFilterButton = true},
         false,
         false,
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes a copy of the params, so the table of cases stays as written while SearchRun fills
        // in its callbacks.
        SearchRun run(c.params);
        EXPECT_EQ(run.bar->searchButton() != nullptr, c.search);
        EXPECT_EQ(run.bar->sortFilterButton() != nullptr, c.sortFilter);
        EXPECT_EQ(run.bar->scanButton() != nullptr, c.scan);
        EXPECT_EQ(run.bar->filterButton() != nullptr, c.filter);
    }
}

// An icon the picture set does not know paints as an empty square.
TEST(PosSearchBar, EveryButtonHasAKnownPicture) {
    SearchRun run(core_module::PavuSearchBar::Params{});
    const auto pictures = run.bar->findChildren<core_module::AssetImage*>();
    ASSERT_GE(pictures.size(), 4);  // the four buttons and the field's own
    for (const auto* picture : pictures)
        EXPECT_TRUE(core_module::AssetImage::isKnown(picture->path())) << picture->path().toStdString();
}

TEST(PosSearchBar, MaxLengthCapsTheText) {
    SearchRun run({.maxLength = 4});
    // The fifth and sixth key are dropped; the first four characters stay.
    run.type("123456");
    EXPECT_EQ(run.bar->textBox()->text(), "1234");
}

// A controller passed in belongs to the caller, one the bar makes itself dies with the bar.
// QPointer turns null when its object is destroyed, so both can be checked afterwards without
// touching freed memory.
TEST(PosSearchBar, ACallersControllerOutlivesTheBar) {
    QPointer<core_module::TextEditingController> mine = new core_module::TextEditingController("bread");
    QPointer<core_module::TextEditingController> own;
    {
        SearchRun run({.controller = mine});
        EXPECT_EQ(run.bar->textBox()->text(), "bread");
        mine->setText("butter");  // the caller writes, the field shows it
        EXPECT_EQ(run.bar->textBox()->text(), "butter");
        // A text written by the caller goes through the same debounce as typed text.
        run.clock.advance(500);
        EXPECT_EQ(run.changed, std::vector<QString>{"butter"});

        // No controller in the params, so this bar makes its own.
        SearchRun other;
        own = other.bar->controller();
        ASSERT_FALSE(own.isNull());
    }
    ASSERT_FALSE(mine.isNull());
    EXPECT_TRUE(own.isNull());
    // A connection left behind by the destroyed bar would fire here.
    mine->setText("jam");  // no bar left to hear it
    delete mine.data();
}

// The bar goes away with "salt" still waiting for its delay. Clock, table and controller are
// declared outside the block and outlive it, so a timer the bar failed to cancel would still fire
// in the advance below.
TEST(PosSearchBar, AChangeAfterTheBarIsGoneReportsNothing) {
    std::vector<QString> changed;
    zq_extensions_kit::ManualTimers clock;
    core_module::DebounceTable table{pavu_test::oneShotsOn(clock)};
    core_module::TextEditingController controller;
    {
        core_module::PavuSearchBar bar({.onChanged = [&](const QString& t) { changed.push_back(t); },
                                        .controller = &controller,
                                        .debounce = &table,
                                        .look = core_module::PavuSearchBar::Look::panel});
        controller.setText("salt");
    }
    clock.advance(500);
    EXPECT_TRUE(changed.empty());
}

// The test camera registered; every test leaves the scanner closed.
class PosSearchBarScan : public ::testing::Test {
protected:
    void SetUp() override { DI::registerSingleton<core_module::ScannerPlatform>(platform); }
    void TearDown() override {
        DI::unregister<core_module::ScannerPlatform>();
        // Objects released with deleteLater are destroyed now, so that none of them lives on into
        // the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(core_module::Scanner::instance().isOpen());
    }
    bool waitScannerClosed() {
        return waitUntil([] { return !core_module::Scanner::instance().isOpen(); }, 10000);
    }

    // gtest builds a new fixture for every test, so codes left in one test's queue do not reach
    // the next.
    std::shared_ptr<core_module::QueuedScannerPlatform> platform =
        std::make_shared<core_module::QueuedScannerPlatform>();
};

// onScan gets the code in both cases. With fillScanResult it is also written into the field, where
// it counts as a change and reaches onChanged after the delay.
TEST_F(PosSearchBarScan, AScannedCodeIsReportedAndWrittenWhenAsked) {
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fillScanResult" : "not filled");
        SearchRun run({.fillScanResult = fill});
        platform->queueCode("6901234567892");
        tapOn(run.bar->scanButton());
        ASSERT_TRUE(waitUntil([&] { return !run.scanned.empty(); }, 10000));
        EXPECT_EQ(run.scanned, std::vector<QString>{"6901234567892"});
        EXPECT_EQ(run.bar->textBox()->text(), fill ? "6901234567892" : "");
        run.clock.advance(500);
        EXPECT_EQ(run.changed, fill ? std::vector<QString>{"6901234567892"} : std::vector<QString>{});
        ASSERT_TRUE(waitScannerClosed());
    }
}

TEST_F(PosSearchBarScan, AnEmptyCodeOrAClosedScannerChangesNothing) {
    {
        SCOPED_TRACE("empty code");
        SearchRun run({.fillScanResult = true});
        // A text in the field would show if the empty code overwrote it.
        run.type("old");
        platform->queueCode("");
        tapOn(run.bar->scanButton());
        // The opening is awaited first, because a wait for the closed state alone would succeed
        // before the scanner had opened.
        ASSERT_TRUE(waitUntil([] { return core_module::Scanner::instance().isOpen(); }, 10000));
        ASSERT_TRUE(waitScannerClosed());
        ASSERT_TRUE(pos_module::testing::spinPastQueued());  // the scanner's answer has reached the bar
        EXPECT_TRUE(run.scanned.empty());
        EXPECT_EQ(run.bar->textBox()->text(), "old");
    }
    {
        SCOPED_TRACE("closed without a code");
        SearchRun run({.fillScanResult = true});
        tapOn(run.bar->scanButton());
        core_module::ScannerView* view = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (view = run.window.findChild<core_module::ScannerView*>()); }));
        // Popping the dialog ends the scan without a code, as when the user closes it.
        for (auto* route : run.window.findChildren<core_module::DialogRoute*>()) route->pop();
        ASSERT_TRUE(waitScannerClosed());
        ASSERT_TRUE(pos_module::testing::spinPastQueued());
        EXPECT_TRUE(run.scanned.empty());
        EXPECT_EQ(run.bar->textBox()->text(), "");
    }
}

// With onScanTap set the bar calls it and leaves the scanner alone, so the queued code is still
// pending at the end, even though fillScanResult is on.
TEST_F(PosSearchBarScan, OnScanTapReplacesTheCamera) {
    int taps = 0;
    SearchRun run({.onScanTap = [&] { ++taps; }, .fillScanResult = true});
    platform->queueCode("never read");
    tapOn(run.bar->scanButton());
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(core_module::Scanner::instance().isOpen());
    ASSERT_TRUE(pos_module::testing::spinPastQueued());  // no camera was started meanwhile
    EXPECT_EQ(platform->pending(), 1u);
    EXPECT_TRUE(run.scanned.empty());
}

}  // namespace
