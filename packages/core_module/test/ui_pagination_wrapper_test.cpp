/*
 * Checks the pagination bar first through its two sizing functions and then as a shown widget
 * driven by taps, typed keys and controller calls. The fixture builds each bar around one
 * controller and records what its callbacks report, so a test can compare the controller's page,
 * the field's text and the reported pages after one action. The controller counts pages from 0,
 * while the field and the page callback count from 1. Tests that act more than once empty the
 * record in between when earlier reports would blur the result.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paginator/paginator_button.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "tests/support/layout_wait.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace core_module;

namespace {

TEST(PaginationWrapperSizes, PageCountAndPaginatorWidth) {
    struct Case {
        int total;
        int pageSize;
        int pages;
        int width;
    };
    // Pages round up and are at least one: 21 records at 20 a page need 2, and 0 records still
    // give 1. The widths fit 84 px plus 44 px for each page, up to five: 3 pages give 84 + 3 * 44
    // = 216, and both 5 and 50 pages give 304.
    const Case cases[] = {
        {0, 20, 1, 128},   {20, 20, 1, 128},    {21, 20, 2, 172}, {41, 20, 3, 216},
        {100, 20, 5, 304}, {1000, 20, 50, 304}, {7, 6, 2, 172},   {5, 0, 1, 128},  // no page size: one page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.total << " / " << c.pageSize);
        EXPECT_EQ(paginationPageCount(c.total, c.pageSize), c.pages);
        // Takes the expected page count, not the computed one, so a wrong count cannot also fail
        // the width check.
        EXPECT_EQ(paginationPaginatorWidth(c.pages), c.width);
    }
}

// The bar holds a pointer to the controller and its callbacks capture the fixture. Each test keeps
// its bar in a local variable, which is destroyed before these members.
class PageBar : public ::testing::Test {
protected:
    void SetUp() override { R::setColorThemeExtension({R::baseThemeColors()[0]}); }

    std::unique_ptr<PaginationWrapper> make(int total, bool input = true) {
        auto bar = std::make_unique<PaginationWrapper>(PaginationWrapper::Params{
            .total = total,
            .pageSize = 20,
            .controller = &controller,
            .onPageChanged = [this](int page) { pages.push_back(page); },
            .showPageInput = input,
            .onPageInputActive = [this](bool active) { active_.push_back(active); },
            .showShadow = true,
        });
        bar->show();
        // The tests read widget widths, so the layout has to settle before the bar is handed out.
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(pavu_test::settleLayout(*bar));
        return bar;
    }

    NumberPaginatorController controller;
    std::vector<int> pages;
    std::vector<bool> active_;
};

TEST_F(PageBar, NoRecordsGiveOnePageWithBothArrowsDisabled) {
    auto bar = make(0);
    EXPECT_EQ(bar->totalText(), "Total: 0");
    EXPECT_EQ(bar->pageSizeText(), "20 /page");
    EXPECT_EQ(bar->paginator()->slotLabels(), QStringList{"1"});
    EXPECT_FALSE(bar->paginator()->prevButton()->isEnabledButton());
    EXPECT_FALSE(bar->paginator()->nextButton()->isEnabledButton());
    EXPECT_EQ(bar->paginator()->width(), 128);
    EXPECT_EQ(bar->pageInput()->text(), "1");
    EXPECT_TRUE(pages.empty());
}

TEST_F(PageBar, AButtonTapReportsTheOneBasedPageAndTheFieldFollows) {
    auto bar = make(41);
    EXPECT_EQ(bar->paginator()->width(), 216);
    EXPECT_EQ(bar->paginator()->slotLabels().join(","), "1,2,3");
    // Button index 2 is the third page: the callback gets 3 and the controller holds 2.
    ASSERT_TRUE(bar->paginator()->pageButton(2)->gestureDetector()->tap());
    EXPECT_EQ(pages, std::vector<int>{3});
    EXPECT_EQ(controller.currentPage(), 2);
    EXPECT_EQ(bar->pageInput()->text(), "3");
    EXPECT_TRUE(active_.empty());
}

TEST_F(PageBar, TypedPagesAreLimitedAndReported) {
    struct Case {
        const char* typed;
        const char* shown;
        std::vector<int> reported;
    };
    const Case cases[] = {
        {"2", "2", {2}},
        {"9", "3", {3}},  // above the page count: the last page
        {"0", "1", {}},   // below 1: "1", already the field's text
        {"x", "", {}},    // not a digit: filtered out, nothing to report
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The controller outlives each case's bar, so it goes back to the first page before the
        // next bar is built; the field then starts at "1".
        controller.setCurrentPage(0);
        pages.clear();
        active_.clear();
        auto bar = make(41);
        // With the "1" selected, the typed key replaces it instead of joining it to make a
        // two-digit number.
        bar->pageInput()->selectAll();
        QTest::keyClicks(bar->pageInput(), QString::fromLatin1(c.typed));
        EXPECT_EQ(bar->pageInput()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(pages, c.reported);
        if (!c.reported.empty()) {
            EXPECT_EQ(controller.currentPage(), c.reported.back() - 1);
        }
        // the field reports activity whenever its text changed
        EXPECT_EQ(active_.empty(), QString::fromLatin1(c.shown) == "1");
    }
}

TEST_F(PageBar, DeletingTheTextReportsNothingAndSubmittingTheCurrentPageReportsItAgain) {
    auto bar = make(41);
    QTest::keyClick(bar->pageInput(), Qt::Key_Backspace);
    EXPECT_EQ(bar->pageInput()->text(), "");
    EXPECT_TRUE(pages.empty());
    QTest::keyClicks(bar->pageInput(), "2");
    EXPECT_EQ(pages, std::vector<int>{2});
    QTest::keyClick(bar->pageInput(), Qt::Key_Return);
    EXPECT_EQ(pages, (std::vector<int>{2, 2}));
    EXPECT_EQ(active_.back(), false);  // the edit ended
}

TEST_F(PageBar, WithoutTheInputTheBarEndsAfterThePaginator) {
    auto bar = make(100, false);
    EXPECT_EQ(bar->pageInput(), nullptr);
    controller.navigateToPage(3);
    EXPECT_EQ(pages, std::vector<int>{4});
    EXPECT_TRUE(active_.empty());
}

TEST_F(PageBar, ANewTotalKeepsThePageAndReportsNothing) {
    auto bar = make(41);
    controller.navigateToPage(1);
    // Drops the report of page 2 from the navigation, so whatever is recorded next comes from the
    // rebuild.
    pages.clear();
    bar->rebuild({.total = 200,
                  .pageSize = 20,
                  .controller = &controller,
                  .onPageChanged = [this](int page) { pages.push_back(page); },
                  .showPageInput = true});
    ASSERT_TRUE(pavu_test::settleLayout(*bar));
    EXPECT_EQ(bar->paginator()->numberPages(), 10);
    EXPECT_EQ(bar->paginator()->width(), 304);
    EXPECT_EQ(controller.currentPage(), 1);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(bar->pageInput()->text(), "2");
    // Nothing is selected here, so the key joins the "2" already in the field.
    QTest::keyClicks(bar->pageInput(), "0");  // "20" is above 10 pages
    EXPECT_EQ(bar->pageInput()->text(), "10");
    EXPECT_EQ(pages, std::vector<int>{10});
}

// A total alone keeps what the bar was built with; the same total builds nothing again.
TEST_F(PageBar, ANewTotalAloneKeepsTheBarsParams) {
    auto bar = make(41);
    QLineEdit* input = bar->pageInput();
    bar->setTotal(41);
    // The same field object shows that an equal total left the bar's widgets alone. After the next
    // total the old pointer is only compared, never followed.
    EXPECT_EQ(bar->pageInput(), input);
    bar->setTotal(200);
    ASSERT_TRUE(pavu_test::settleLayout(*bar));
    EXPECT_EQ(bar->totalText(), "Total: 200");
    EXPECT_EQ(bar->paginator()->numberPages(), 10);
    ASSERT_NE(bar->pageInput(), nullptr);
    EXPECT_NE(bar->pageInput(), input);
    // The callback and controller given at construction still work after the new total: index 4 is
    // reported as page 5, and as the sole entry it shows that neither total reported a page.
    controller.navigateToPage(4);
    EXPECT_EQ(pages, std::vector<int>{5});
    EXPECT_EQ(bar->pageInput()->text(), "5");
}

}  // namespace
