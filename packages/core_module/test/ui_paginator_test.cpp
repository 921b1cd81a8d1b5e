/*
 * Checks which page squares a row shows, how typed page numbers are held in range, and how the
 * paginator widget behaves when it is tapped or steered. Pages are counted from zero in calls, in
 * the controller and in reports, while labels count from one. The widget tests share a fixture
 * whose controller and list of reported pages outlive the widget, so a test can steer from one
 * side and read the result on the other. Time comes from a clock the test sets, which makes the
 * limit on quick taps testable without waiting.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/paginator/max_value_text_input_formatter.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paginator/paginator_button.h"

#include <gtest/gtest.h>
#include <QTest>

using namespace core_module;
using namespace std::chrono_literals;

namespace {

// Raises each page by one for its label, so slots 0, 1, 2, gap, 19 read "1, 2, 3, ..., 20".
QString slotText(const std::vector<int>& squares) {
    QStringList out;
    for (int p : squares) out << (p == kPaginatorEllipsis ? QStringLiteral("...") : QString::number(p + 1));
    return out.join(QStringLiteral(", "));
}

TEST(NumberPaginatorSlots, FiveSlotsOverTwentyPages) {
    struct Case {
        int current;
        const char* labels;
    };
    // The first and last page stay in view in these rows. Pages 0 and 1 share one row, as do 18
    // and 19. From page 2 on, the current page stands alone in the middle, even though the gap
    // before it then hides a single page.
    const Case cases[] = {
        {0, "1, 2, 3, ..., 20"},     {1, "1, 2, 3, ..., 20"},     {2, "1, ..., 3, ..., 20"},
        {10, "1, ..., 11, ..., 20"}, {17, "1, ..., 18, ..., 20"}, {18, "1, ..., 18, 19, 20"},
        {19, "1, ..., 18, 19, 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(slotText(numberPaginatorSlots(5, 20, c.current)), QString::fromLatin1(c.labels));
    }
}

// The row has as many squares as there are pages when these fit, not one for each slot: one page
// with five slots gives one square.
TEST(NumberPaginatorSlots, FewPagesShowWithoutEllipses) {
    EXPECT_EQ(slotText(numberPaginatorSlots(5, 5, 0)), "1, 2, 3, 4, 5");
    EXPECT_EQ(slotText(numberPaginatorSlots(5, 5, 4)), "1, 2, 3, 4, 5");
    EXPECT_EQ(slotText(numberPaginatorSlots(5, 1, 0)), "1");
    EXPECT_EQ(slotText(numberPaginatorSlots(3, 2, 1)), "1, 2");
}

TEST(MaxValueFormatter, KeepsValidNumbersAndLimitsTheRest) {
    const MaxValueTextInputFormatter f{.maxValue = 12};
    // The old text differs from both limits, 1 and 12, so the result shows whether a typed text
    // was moved into range or turned down.
    const TextEditingValue old{QStringLiteral("3"), 1};
    struct Case {
        const char* typed;
        const char* kept;
        qsizetype cursor;
    };
    const Case cases[] = {
        {"", "", 0},                     // deleting everything leaves the field empty
        {"7", "7", 1},                   // in range: as typed
        {"12", "12", 2}, {"0", "1", 1},  // below 1
        {"99", "12", 2},                 // above the largest, caret after it
        {"3a", "3", 1},                  // no whole number: the old text stays
        {"-", "3", 1},   {"1.5", "3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto out = f.formatEditUpdate(old, TextEditingValue::atEnd(QString::fromLatin1(c.typed)));
        EXPECT_EQ(out.text, QString::fromLatin1(c.kept));
        EXPECT_EQ(out.cursor, c.cursor);
    }
}

class Paginator : public ::testing::Test {
protected:
    // The buttons take their colours from the shared theme, and the arrow test compares against
    // it, so it is set before each test.
    void SetUp() override { R::setColorThemeExtension({R::baseThemeColors()[0]}); }

    // 7 squares wide: two arrows and five squares
    std::unique_ptr<NumberPaginator> make(int pages, int initial = 0) {
        // The callback holds the fixture and the parameters hold the controller's address, so the
        // paginator must go before the fixture does. A local pointer in the test body ensures
        // that.
        auto p = std::make_unique<NumberPaginator>(NumberPaginator::Params{
            .numberPages = pages,
            .initialPage = initial,
            .onPageChange = [this](int page) { reported.push_back(page); },
            .config = {.height = 32},
            .controller = &controller,
        });
        p->resize(7 * kMinTouchTarget, kMinTouchTarget);  // five squares between the arrows
        p->show();
        return p;
    }

    NumberPaginatorController controller;
    // Keeps repeats and order, so a page reported twice shows up twice.
    std::vector<int> reported;
};

TEST_F(Paginator, StartPageIsSetButNotReported) {
    auto p = make(20, 10);
    EXPECT_EQ(controller.currentPage(), 10);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(p->slotCount(), 5);
    EXPECT_EQ(p->slotLabels().join(","), "1,...,11,...,20");
    // each number has room to be drawn in its square
    for (const int page : {0, 10, 19}) {
        SCOPED_TRACE(page);
        // Stops the test here when the page has no square, since the next lines use the pointer.
        ASSERT_NE(p->pageButton(page), nullptr);
        const auto children = p->pageButton(page)->findChildren<QWidget*>();
        ASSERT_FALSE(children.empty());
        const QRect drawn = children.back()->geometry();
        EXPECT_GT(drawn.width(), 0);
        EXPECT_GT(drawn.height(), 0);
    }
}

TEST_F(Paginator, ALabelledPageBarNamesItsButtonsByWhatItPages) {
    auto plain = make(3);
    // The labelled bar gets a controller of its own, so the two bars cannot move each other's
    // page.
    NumberPaginatorController other;
    NumberPaginator labelled({.numberPages = 3, .controller = &other, .label = "Customer List"});
    labelled.resize(7 * kMinTouchTarget, kMinTouchTarget);
    labelled.show();
    EXPECT_EQ(plain->prevButton()->accessibleName(), "Previous page");
    EXPECT_EQ(plain->pageButton(0)->accessibleName(), "1");
    EXPECT_EQ(labelled.prevButton()->accessibleName(), "Previous page of Customer List");
    EXPECT_EQ(labelled.nextButton()->accessibleName(), "Next page of Customer List");
    ASSERT_NE(labelled.pageButton(1), nullptr);
    EXPECT_EQ(labelled.pageButton(1)->accessibleName(), "Page 2 of Customer List");
    // the names outlive a rebuild
    labelled.setNumberPages(4);
    EXPECT_EQ(labelled.nextButton()->accessibleName(), "Next page of Customer List");
}

TEST_F(Paginator, ArrowsAreDisabledAtTheEnds) {
    auto p = make(3);
    EXPECT_FALSE(p->prevButton()->isEnabledButton());
    EXPECT_EQ(p->prevButton()->color().rgba(), R::color().backgroundGray.rgba());
    EXPECT_FALSE(p->prevButton()->border().has_value());
    EXPECT_TRUE(p->nextButton()->isEnabledButton());
    // Page 2 is the last of three. The move goes through the controller, without a tap, and the
    // arrows must follow it.
    controller.navigateToPage(2);
    EXPECT_TRUE(p->prevButton()->isEnabledButton());
    EXPECT_FALSE(p->nextButton()->isEnabledButton());
}

// Page 0 is both the first and the last page here, so both arrows are off at once.
TEST_F(Paginator, OnePageShowsOneButtonAndNoArrows) {
    auto p = make(1);
    EXPECT_EQ(p->slotLabels(), QStringList{"1"});
    EXPECT_FALSE(p->prevButton()->isEnabledButton());
    EXPECT_FALSE(p->nextButton()->isEnabledButton());
}

TEST_F(Paginator, TappingTheCurrentPageReportsItAgainButNotTwiceWithin150ms) {
    auto p = make(20);
    ASSERT_NE(p->pageButton(2), nullptr);
    // Time moves only where the test adds to it. The taps fall at 1000, 1200 and 1300: the second
    // comes 200 after the first and is reported, the third 100 after the second and is dropped.
    auto now = 1000ms;
    p->setClock([&] { return now; });
    EXPECT_TRUE(p->pageButton(2)->gestureDetector()->tap());
    EXPECT_EQ(reported, std::vector<int>{2});
    // the row was rebuilt; the new button of page 3 is the current one
    ASSERT_NE(p->pageButton(2), nullptr);
    EXPECT_TRUE(p->pageButton(2)->isSelected());
    now += 200ms;
    EXPECT_TRUE(p->pageButton(2)->gestureDetector()->tap());
    now += 100ms;
    p->pageButton(2)->gestureDetector()->tap();  // within 150 ms: dropped
    EXPECT_EQ(reported, (std::vector<int>{2, 2}));
}

TEST_F(Paginator, ArrowsMoveThePageAndReportIt) {
    auto p = make(20);
    auto now = 1000ms;
    p->setClock([&] { return now; });
    p->nextButton()->gestureDetector()->tap();
    now += 200ms;
    p->nextButton()->gestureDetector()->tap();
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->slotLabels().join(","), "1,...,3,...,20");
}

TEST_F(Paginator, DestroyedPaginatorReportsNothing) {
    // The widget is gone at the end of this statement while the controller lives on in the
    // fixture. A listener left behind would be called by the next line.
    make(5).reset();
    controller.navigateToPage(3);
    EXPECT_TRUE(reported.empty());
}

}  // namespace
