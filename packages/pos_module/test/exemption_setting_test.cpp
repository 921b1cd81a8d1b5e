// The tax exemption dialog over lines with promotion children: the listed order, the tax column
// of each layout, and what Confirm and the closing buttons answer.
#include "pos_module/src/screen/settlement/exemption/exemption_setting_desk_layout.h"
#include "pos_module/src/screen/settlement/exemption/exemption_setting_mobile_layout.h"
#include "pos_module/src/screen/settlement/exemption/exemption_setting_page.h"
#include "pos_module/src/screen/settlement/exemption/exemption_toggle_row.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>

#include <functional>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// The amounts and the rate go in as plain strings, so "0.8" reaches the dialog unformatted and a
// test can see it come out as "0.80". Leaving out the last two arguments gives a line with neither
// a tax type nor a specification.
data_module::SkuVoItem exLine(const char* name, const char* taxable, const char* tax, const char* rate,
                              std::optional<data_module::TaxTypeEntity> type = std::nullopt,
                              std::optional<std::string> specification = std::nullopt) {
    data_module::SkuVoItem line;
    line.name = name;
    line.taxableAmount = taxable;
    line.taxAmount = tax;
    line.rate = rate;
    line.goodsTaxType = std::move(type);
    line.specificationName = std::move(specification);
    return line;
}

// A non-zero emptyRate marks a type whose rate is not to be shown: with 1, "Exempt" is labelled by
// its name, while with 0 "VAT" at "16" becomes "VAT(16.0000%)".
data_module::TaxTypeEntity exTaxType(const char* name, const char* rate, int64_t emptyRate = 0) {
    data_module::TaxTypeEntity type;
    type.taxName = name;
    type.taxRate = rate;
    type.emptyRateFlag = emptyRate;
    return type;
}

// A bundle with two children, then a plain line without a tax type.
std::vector<data_module::SkuVoItem> exLines() {
    auto bundle = exLine("Bundle", "100", "16", "16", exTaxType("VAT", "16"), "Large");
    // The children hang in sub rather than in the returned list, so the list has two entries and
    // the dialog is expected to show four.
    bundle.sub = {exLine("Cup", "10", "0", "0", exTaxType("Exempt", "0", 1)),
                  exLine("Lid", "5", "0.8", "16")};
    // Tea's specification is an empty string while the children have none at all; the desk table
    // must show "--" for both.
    return {bundle, exLine("Tea", "20", "3.2", "16", std::nullopt, "")};
}

// Taps a button given either as the gesture detector itself or as a widget that contains one. The
// cast comes first because findChild searches descendants and not the widget it is called on. A
// failed assertion here leaves this helper but not the calling test, which runs on with a failure
// recorded.
void exTap(QWidget* button) {
    auto* tap = qobject_cast<zu_devora_zar::SingleGestureDetector*>(button);
    if (!tap) tap = button->findChild<zu_devora_zar::SingleGestureDetector*>();
    ASSERT_TRUE(tap);
    tap->tap();
}

TEST(ExemptionSettingLines, ChildrenFollowTheirLineAndTheTaxLabelFollowsTheType) {
    const auto flat = flattenExemptionLines(exLines());
    // Asserted, not expected, because the lines below index up to flat[3].
    ASSERT_EQ(flat.size(), 4u);
    EXPECT_EQ(flat[0].name, "Bundle");
    EXPECT_EQ(flat[1].name, "Cup");
    EXPECT_EQ(flat[2].name, "Lid");
    EXPECT_EQ(flat[3].name, "Tea");
    EXPECT_EQ(exemptionTaxLabel(flat[0]), "VAT(16.0000%)");
    EXPECT_EQ(exemptionTaxLabel(flat[1]), "Exempt");  // a type without a rate: its name alone
    EXPECT_EQ(exemptionTaxLabel(flat[2]), "16");      // no type: the bare rate
}

// Gives each test a shown window with a router and a navigator on it, which is what
// ExemptionSettingPage::show needs to open its dialog. Tests that only read texts build the page
// directly and push no route.
class ExemptionSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static, so the texts are loaded once per process however many tests
        // run.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        window.resize(1000, 900);
        window.show();
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    // The registration would otherwise outlive the fixture and keep a navigator whose router
    // points at a destroyed window.
    void TearDown() override { core_module::DI::unregister<core_module::AppNavigator>(); }

    // Finds the dialog page that was opened last, or returns null when none appears in time, so
    // callers assert on it. Pending deletions run first: in the looping tests the page of the
    // previous case may still be a child of the window, and findChild could return that one.
    ExemptionSettingPage* shownPage() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the dialogs closed before
        ExemptionSettingPage* page = nullptr;
        testing::spinUntil([&] { return (page = window.findChild<ExemptionSettingPage*>()) != nullptr; });
        return page;
    }
    // HomeRoute stays at the bottom of the stack, so a size of 1 means no dialog and 2 means one
    // is open.
    bool dialogOpen() const { return root->stack().size() > 1; }

    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    // Declared before the router, which holds a plain pointer to it as host, so the window is
    // destroyed after the router.
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

TEST_F(ExemptionSettingTest, TheDeskTableListsEachLineWithItsTaxLabel) {
    ExemptionSettingPage page({.isExempt = false, .taxAmount = "20", .skuVoItems = exLines()});
    auto* desk = qobject_cast<ExemptionSettingDeskLayout*>(page.wrapper()->desktop());
    ASSERT_TRUE(desk);
    EXPECT_EQ(page.wrapper()->shown(), desk);
    // The columns are name, specification, tax label, taxable amount and tax amount; both amounts
    // are shown with two decimals and no currency symbol.
    const std::vector<QStringList> expected = {
        {"Bundle", "Large", "VAT(16.0000%)", "100.00", "16.00"},
        {"Cup", "--", "Exempt", "10.00", "0.00"},
        {"Lid", "--", "16", "5.00", "0.80"},
        {"Tea", "--", "16", "20.00", "3.20"},
    };
    EXPECT_EQ(desk->rowTexts(), expected);
    EXPECT_FALSE(desk->toggleRow()->isSelected());
    EXPECT_EQ(desk->toggleRow()->iconPath(), "images/checkbox_normal.svg");
}

TEST_F(ExemptionSettingTest, TheMobileCardsShowTheBareRateAndCurrencyAmounts) {
    ExemptionSettingPage page({.isExempt = true, .taxAmount = "20", .skuVoItems = exLines()});
    auto* mobile = qobject_cast<ExemptionSettingMobileLayout*>(page.wrapper()->mobile());
    ASSERT_TRUE(mobile);
    EXPECT_TRUE(mobile->toggleRow()->isSelected());
    EXPECT_EQ(mobile->toggleRow()->iconPath(), "images/checkbox_select.svg");
    const auto cards = mobile->cardTexts();
    ASSERT_EQ(cards.size(), 4u);
    // The name and the specification share one text, "Bundle,Large", and the rate is the bare "16"
    // where the desk table has "VAT(16.0000%)".
    EXPECT_EQ(cards[0], QStringList({"Bundle,Large", "Taxable Amount:", "KSh100.00", "Rate(%):", "16",
                                     "Tax Amount:", "KSh16.00"}));
    EXPECT_EQ(cards[1].first(), "Cup");
    // Index 4 is the rate's value. Cup shows "0" here although its desk label is "Exempt".
    EXPECT_EQ(cards[1][4], "0");
    EXPECT_EQ(cards[3].first(), "Tea");
}

TEST_F(ExemptionSettingTest, ConfirmReturnsTheToggledFlagWithTheSameAmount) {
    struct Case {
        const char* name;
        bool opening;
        int toggles;
        bool expected;
    };
    // Both starting flags occur, and an even number of taps has to come back to the start: true
    // with two taps stays true.
    const Case cases[] = {
        {"no tap", false, 0, false},
        {"one tap", false, 1, true},
        {"two taps", true, 2, true},
        {"one tap off", true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The task ends when the dialog closes, so it is held here and awaited after the tap on
        // Confirm. The third decimal of "20.004" would expose an amount that was rounded for
        // display and then returned.
        auto opening = ExemptionSettingPage::show(c.opening, exLines(), "20.004");
        auto* page = shownPage();
        ASSERT_TRUE(page);
        auto* desk = qobject_cast<ExemptionSettingDeskLayout*>(page->wrapper()->desktop());
        for (int i = 0; i < c.toggles; ++i) desk->toggleRow()->tapTarget()->tap();
        EXPECT_EQ(desk->isSelected(), c.expected);
        exTap(desk->confirmButton());
        const auto result = pavu_test::await(std::move(opening));
        EXPECT_FALSE(dialogOpen());
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, (ExemptionSettingResult{c.expected, "20.004"}));
    }
}

TEST_F(ExemptionSettingTest, CancelCloseAndTheHeaderCloseReturnNothing) {
    // Each entry is a function because the button does not exist until that case's dialog has been
    // opened.
    const std::vector<std::pair<const char*, std::function<QWidget*(ExemptionSettingPage*)>>> closers = {
        {"desk Close",
         [](ExemptionSettingPage* p) {
             return static_cast<ExemptionSettingDeskLayout*>(p->wrapper()->desktop())->closeTextButton();
         }},
        {"desk header close",
         [](ExemptionSettingPage* p) {
             return static_cast<ExemptionSettingDeskLayout*>(p->wrapper()->desktop())->closeButton();
         }},
        {"mobile Cancel",
         [](ExemptionSettingPage* p) {
             return static_cast<ExemptionSettingMobileLayout*>(p->wrapper()->mobile())->cancelButton();
         }},
        {"mobile header close",
         [](ExemptionSettingPage* p) {
             return static_cast<ExemptionSettingMobileLayout*>(p->wrapper()->mobile())->closeButton();
         }},
    };
    for (const auto& [name, closer] : closers) {
        SCOPED_TRACE(name);
        auto opening = ExemptionSettingPage::show(false, exLines(), "20");
        auto* page = shownPage();
        ASSERT_TRUE(page);
        // The flag is flipped before closing, so an empty answer also shows that a pending change
        // is dropped.
        static_cast<ExemptionSettingDeskLayout*>(page->wrapper()->desktop())->toggleRow()->tapTarget()->tap();
        exTap(closer(page));
        EXPECT_FALSE(pavu_test::await(std::move(opening)));
        EXPECT_FALSE(dialogOpen());
    }
}

// The exemption page (the desktop layout at every width) in the theme the root view gives the application.
TEST_F(ExemptionSettingTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // Declared before the page, so the theme is in force while the page is built and until it is
    // destroyed.
    const pavu_test::ApplicationThemeScope theme;
    ExemptionSettingPage page({.isExempt = false, .taxAmount = "20", .skuVoItems = exLines()});
    page.resize(1000, 700);
    page.show();
    // Lets calls the page queued to itself run before its look is examined.
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(page), "");
}

}  // namespace
}  // namespace pos_module
