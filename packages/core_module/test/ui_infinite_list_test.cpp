#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace core_module;

namespace {

TEST(PagingErrorText, BlankMessagesFallBack) {
    struct Case {
        const char* name;
        std::optional<PagingError> error;
        const char* text;
    };
    const Case cases[] = {
        {"API message", PagingError{PagingError::Kind::apiError, " Timeout "}, " Timeout "},
        {"API message of blanks", PagingError{PagingError::Kind::apiError, "   "},
         "No network, please try again later"},
        {"text", PagingError{PagingError::Kind::text, "Server busy"}, "Server busy"},
        {"empty text", PagingError{PagingError::Kind::text, ""}, "No network, please try again later"},
        {"other object", PagingError{PagingError::Kind::other, "std::bad_alloc"},
         "No network, please try again later"},
        {"no error", std::nullopt, "No network, please try again later"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pagingErrorText(c.error), QString::fromLatin1(c.text));
    }
}

TEST(PagingStatusOf, SixSituations) {
    const PagingError e{PagingError::Kind::text, "x"};
    struct Case {
        const char* name;
        PagingSnapshot s;
        PagingStatus status;
    };
    const Case cases[] = {
        {"no pages", {false, 0, std::nullopt, true, false}, PagingStatus::loadingFirstPage},
        {"no pages, error", {false, 0, e, true, false}, PagingStatus::firstPageError},
        {"empty page", {true, 0, std::nullopt, true, true}, PagingStatus::noItemsFound},
        {"items, more", {true, 5, std::nullopt, true, false}, PagingStatus::ongoing},
        {"items, more, error", {true, 5, e, true, false}, PagingStatus::subsequentPageError},
        {"items, no more", {true, 5, std::nullopt, false, false}, PagingStatus::completed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pagingStatus(c.s), c.status);
    }
}

TEST(PagingStateNextPageIndex, OneWithoutPagesElseAfterTheLastKey) {
    PagingState<int64_t, int> paging;
    EXPECT_EQ(paging.nextPageIndex(), 1);
    paging.keys = {1, 2};
    EXPECT_EQ(paging.nextPageIndex(), 3);
    paging.keys = {4};  // the last key counts, not how many pages there are
    EXPECT_EQ(paging.nextPageIndex(), 5);
}

// The feature's side: pages keyed 1, 2, 3 ...
class Feed : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<PavuInfiniteListView>(PavuInfiniteListView::Params{
            .itemBuilder =
                [this](int index) {
                    ++built;
                    auto* l = new QLabel(QString::number(index));
                    l->setFixedHeight(100);
                    return l;
                },
            .onRefresh = [this] { refresh(); },
            .onLoadMore = [this] { loadMore(); },
        });
        view->resize(200, 50);
        view->show();
    }
    void loadMore() {
        requests.push_back(state.keys.empty() ? 1 : state.keys.back() + 1);
        state.isLoading = true;
        view->setPagingState(state.snapshot());
    }
    void arrive(int count, bool more) {
        if (!state.pages) state.pages.emplace();
        state.pages->push_back(std::vector<int>(std::size_t(count), 0));
        state.keys.push_back(requests.back());
        state.isLoading = false;
        state.hasNextPage = more;
        view->setPagingState(state.snapshot());
    }
    void refresh() {
        state = {};
        view->setPagingState(state.snapshot());
    }
    // One frame: what the view queued for after this one has run.
    static void frame() { pavu_test::drainPostedEvents(); }

    PagingState<int, int> state;
    std::vector<int> requests;
    int built = 0;
    std::unique_ptr<PavuInfiniteListView> view;
};

TEST_F(Feed, AsksForTheNextPageOncePerThresholdCrossing) {
    frame();
    ASSERT_EQ(requests, std::vector<int>{1});  // the first page, after the first frame
    arrive(10, true);
    frame();
    // items 100 high, 250 of cache below a view under 150 high: items 0..3 are built, none of
    // the last four
    ASSERT_LT(view->scrollArea()->viewport()->height(), 150);
    EXPECT_EQ(view->builtItemCount(), 4);
    EXPECT_EQ(requests, std::vector<int>{1});
    view->scrollArea()->verticalScrollBar()->setValue(300);  // item 6 is built
    frame();
    EXPECT_EQ(view->builtItemCount(), 7);
    EXPECT_EQ(requests, (std::vector<int>{1, 2}));
    view->scrollArea()->verticalScrollBar()->setValue(400);
    view->setPagingState(state.snapshot());
    frame();
    EXPECT_EQ(requests, (std::vector<int>{1, 2}));  // page 2 is loading: no second request
    arrive(10, true);
    for (int i = 0; i < 10 && requests.size() < 3; ++i) {
        view->scrollArea()->verticalScrollBar()->setValue(view->scrollArea()->verticalScrollBar()->maximum());
        frame();
    }
    EXPECT_EQ(requests, (std::vector<int>{1, 2, 3}));
}

TEST_F(Feed, NeverAsksWhileALoadIsUnderWay) {
    frame();
    arrive(2, true);
    state.isLoading = true;  // the bloc loads on its own
    view->setPagingState(state.snapshot());
    frame();
    EXPECT_EQ(requests, std::vector<int>{1});
    state.isLoading = false;
    view->setPagingState(state.snapshot());
    frame();
    EXPECT_EQ(requests, (std::vector<int>{1, 2}));  // two items: item 0 is already past the threshold
}

TEST_F(Feed, RefreshStartsAgainAtPageOne) {
    frame();
    arrive(2, true);
    frame();
    arrive(2, false);
    frame();
    ASSERT_EQ(requests, (std::vector<int>{1, 2}));
    ASSERT_NE(qobject_cast<TextView*>(view->statusView()), nullptr);
    EXPECT_EQ(qobject_cast<TextView*>(view->statusView())->text(), "No more data");
    view->refresh();
    frame();
    EXPECT_EQ(requests, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(view->builtItemCount(), 0);
}

TEST_F(Feed, FailedFirstPageShowsItsTextAndRetryRefreshes) {
    frame();
    state.isLoading = false;
    state.error = PagingError{PagingError::Kind::apiError, "  "};
    view->setPagingState(state.snapshot());
    auto* failed = qobject_cast<ListEmptyView*>(view->statusView());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), "No network, please try again later");
    ASSERT_NE(failed->button(), nullptr);
    state.error.reset();
    state.pages.emplace();  // leaves the first-page situation so the refresh is visible
    view->setPagingState(state.snapshot());
    failed = nullptr;
    state.pages.reset();
    state.error = PagingError{PagingError::Kind::text, "Busy"};
    view->setPagingState(state.snapshot());
    failed = qobject_cast<ListEmptyView*>(view->statusView());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), "Busy");
    QTest::mouseClick(failed->button()->findChild<QWidget*>(), Qt::LeftButton);
    frame();
    EXPECT_FALSE(state.error.has_value());  // Retry called the refresh
}

TEST_F(Feed, EmptyPageShowsLoadingWhileLoadingElseTheEmptyView) {
    frame();
    state.pages.emplace(1);
    state.isLoading = true;
    view->setPagingState(state.snapshot());
    EXPECT_NE(qobject_cast<LoadingIndicator*>(view->statusView()), nullptr);
    state.isLoading = false;
    view->setPagingState(state.snapshot());
    auto* empty = qobject_cast<ListEmptyView*>(view->statusView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "Nothing to see here.");
}

}  // namespace
