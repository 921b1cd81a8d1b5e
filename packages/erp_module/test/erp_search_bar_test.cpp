/*
 * Drives the search bar with key events and a debounce clock moved by hand, so its 500 ms pause
 * passes without real waiting. ErpSearchRun puts one bar into a window and records its changes,
 * searches and scans separately, which lets the tests tell an immediate report from a delayed one.
 * The scan tests register a queued scanner platform in DI before they press the scan button and
 * remove it afterwards. The last test checks the label that marks required fields.
 */
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "erp_module/src/ui/red_star_text.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPointer>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// A bar in a shown window; what it reports is recorded.
struct ErpSearchRun {
    // The bar points at this table and its callbacks write to the vectors below. Members are
    // destroyed in reverse order, so window goes first and takes the bar with it while both still
    // exist.
    ManualDebounce debounce;
    std::vector<QString> changed, searched, scanned;
    QWidget window;
    // The window owns the bar; this pointer turns null when a test deletes the bar early.
    QPointer<core_module::PavuSearchBar> bar;

    // The callbacks capture this, so a run has to stay where it was built and must not be copied
    // or moved.
    explicit ErpSearchRun(bool scanButton = true) {
        bar = new core_module::PavuSearchBar({.hintText = QStringLiteral("Find"),
                                              .onChanged = [this](const QString& t) { changed.push_back(t); },
                                              .onSearch = [this](const QString& t) { searched.push_back(t); },
                                              .onScan = [this](const QString& t) { scanned.push_back(t); },
                                              .showScanButton = scanButton,
                                              .debounce = &debounce.table},
                                             &window);
        window.resize(500, 80);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void type(const QString& text) {
        bar->textBox()->setFocus();
        QTest::keyClicks(bar->textBox(), text);
    }
    void advance(int64_t ms) { debounce.timers.advance(ms); }
};

TEST(ErpSearchBar, ReportsOneTrimmedChangePerBurstAndNothingForAddedBlanks) {
    ErpSearchRun run;
    run.type(QStringLiteral("ab"));
    run.advance(300);
    run.type(QStringLiteral("c "));
    // Typing "c " after 300 ms starts the pause again. 499 ms later, 799 in all, nothing is
    // reported yet, and one more millisecond gives the single "abc".
    run.advance(499);
    EXPECT_TRUE(run.changed.empty());
    run.advance(1);
    EXPECT_EQ(run.changed, std::vector<QString>{QStringLiteral("abc")});

    run.type(QStringLiteral("  "));  // blanks around the reported text
    // The pause runs out, but the trimmed text is still "abc", equal to the last report, so no
    // second one follows.
    run.advance(500);
    EXPECT_EQ(run.changed.size(), 1u);
    EXPECT_NE(run.bar->clearButton(), nullptr);  // the untrimmed text is not empty
}

TEST(ErpSearchBar, SubmitHandsOverTheUntrimmedTextAtOnceAndKeepsThePendingReport) {
    ErpSearchRun run;
    run.type(QStringLiteral(" tea "));
    QTest::keyClick(run.bar->textBox(), Qt::Key_Return);
    EXPECT_EQ(run.searched, std::vector<QString>{QStringLiteral(" tea ")});
    EXPECT_TRUE(run.changed.empty());
    // Return did not cancel the change that was waiting. It arrives after its pause and is
    // trimmed, unlike the searched text.
    run.advance(500);
    EXPECT_EQ(run.changed, std::vector<QString>{QStringLiteral("tea")});
}

TEST(ErpSearchBar, ClearSwapsTheSuffixAtOnceAndReportsTheEmptyTextLater) {
    struct Case {
        const char* name;
        bool scanButton;
    };
    for (const Case& c : {Case{"with scan button", true}, Case{"without", false}}) {
        SCOPED_TRACE(c.name);
        ErpSearchRun run(c.scanButton);
        EXPECT_EQ(run.bar->scanButton() != nullptr, c.scanButton);
        run.type(QStringLiteral("milk"));
        run.advance(500);
        ASSERT_NE(run.bar->clearButton(), nullptr);
        // The clear button takes the place of the scan button as long as there is text, even where
        // scanning is switched on.
        EXPECT_EQ(run.bar->scanButton(), nullptr);
        erpClick(run.bar->clearButton());
        EXPECT_EQ(run.bar->textBox()->text(), QString());
        EXPECT_EQ(run.bar->clearButton(), nullptr);
        EXPECT_EQ(run.bar->scanButton() != nullptr, c.scanButton);
        // Only "milk" has been reported so far; the empty text waits for its own pause.
        EXPECT_EQ(run.changed.size(), 1u);
        run.advance(500);
        EXPECT_EQ(run.changed, (std::vector<QString>{QStringLiteral("milk"), QString()}));
    }
}

TEST(ErpSearchBar, OnlySpacesShowTheClearButtonAndReportNothingNew) {
    ErpSearchRun run;
    run.type(QStringLiteral("   "));
    EXPECT_NE(run.bar->clearButton(), nullptr);
    run.advance(500);
    EXPECT_TRUE(run.changed.empty());  // "" was the last report already
}

TEST(ErpSearchBar, ABarRemovedBeforeItsPauseReportsNothing) {
    ErpSearchRun run;
    run.type(QStringLiteral("bread"));
    delete run.bar;
    run.advance(1000);
    EXPECT_TRUE(run.changed.empty());
    // No timer is left either, so the pending report went away together with the bar.
    EXPECT_EQ(run.debounce.timers.pending(), 0u);
}

class ErpSearchBarScan : public ::testing::Test {
protected:
    void SetUp() override { core_module::DI::registerSingleton<core_module::ScannerPlatform>(platform); }
    void TearDown() override {
        core_module::DI::unregister<core_module::ScannerPlatform>();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The fixture keeps its own pointer so that a test can queue codes on the very object
    // registered in DI.
    std::shared_ptr<core_module::QueuedScannerPlatform> platform =
        std::make_shared<core_module::QueuedScannerPlatform>();
};

TEST_F(ErpSearchBarScan, AScannedCodeFillsTheFieldReachesTheScanAtOnceAndTheChangeLater) {
    ErpSearchRun run;
    // Queued before the click, so the code is waiting when the scanner opens.
    platform->queueCode(QStringLiteral("6901234567892"));
    erpClick(run.bar->scanButton());
    ASSERT_TRUE(spinUntil([&] { return !run.scanned.empty(); }));
    EXPECT_EQ(run.scanned, std::vector<QString>{QStringLiteral("6901234567892")});
    EXPECT_EQ(run.bar->textBox()->text(), QStringLiteral("6901234567892"));
    // Text filled in by the scanner goes through the same pause as typed text.
    EXPECT_TRUE(run.changed.empty());
    run.advance(500);
    EXPECT_EQ(run.changed, std::vector<QString>{QStringLiteral("6901234567892")});
    // The scanner has to be closed before TearDown takes its platform out of DI.
    ASSERT_TRUE(spinUntil([] { return !core_module::Scanner::instance().isOpen(); }));
}

TEST_F(ErpSearchBarScan, AScannerLeftWithoutACodeChangesNothing) {
    ErpSearchRun run;
    erpClick(run.bar->scanButton());
    // Without this wait the loop below could run before the dialog exists and close nothing.
    ASSERT_TRUE(spinUntil([] { return core_module::Scanner::instance().isOpen(); }));
    for (auto* route : QApplication::topLevelWidgets()) {
        for (auto* dialog : route->findChildren<core_module::DialogRoute*>()) dialog->pop();
    }
    ASSERT_TRUE(spinUntil([] { return !core_module::Scanner::instance().isOpen(); }));
    // Gives a late scan callback the chance to arrive before the test claims there was none.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(run.scanned.empty());
    EXPECT_EQ(run.bar->textBox()->text(), QString());
}

TEST(ErpRedStarText, ShowsTheTextOrDashesAndTheMarkOnlyWhenRequired) {
    struct Case {
        bool required;
        std::optional<QString> text;
        QString reads;
    };
    // Without a text two dashes stand in, and the mark follows them too: a required empty label
    // reads "--* ".
    for (const Case& c :
         {Case{true, std::nullopt, QStringLiteral("--* ")}, Case{false, std::nullopt, QStringLiteral("--")},
          Case{true, QStringLiteral("Customer"), QStringLiteral("Customer* ")},
          Case{false, QStringLiteral("Customer"), QStringLiteral("Customer")}}) {
        SCOPED_TRACE(c.reads.toStdString());
        RedStarText label(c.required, c.text);
        EXPECT_EQ(label.plainText(), c.reads);
        // The plain text has no colours, so the red is looked for in the label's markup.
        EXPECT_EQ(label.text().contains(QStringLiteral("#ff3b30")), c.required);
    }
}

}  // namespace
}  // namespace erp_module::test
