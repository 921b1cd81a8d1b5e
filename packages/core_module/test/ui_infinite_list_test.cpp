#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/keyed_column/keyed_column.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <map>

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

// Many items already loaded, as a bloc hands them over after its pages came.
PagingSnapshot loaded(int count, bool more) {
    return {
        .hasPages = true, .itemCount = count, .error = std::nullopt, .hasNextPage = more, .isLoading = false};
}

// Heights that differ from item to item, and a label that wraps at the list's width.
int varyingHeight(int index) {
    return 20 + (index * 37) % 90;
}

QWidget* varyingRow(int index) {
    auto* row = new QLabel(QStringLiteral("Row %1").arg(index));
    row->setAccessibleName(QStringLiteral("Row %1").arg(index));
    if (index % 7 == 3) {
        row->setWordWrap(true);
        row->setText(QString(QStringLiteral("long words ")).repeated(8 + index % 5));
    } else {
        row->setFixedHeight(varyingHeight(index));
    }
    return row;
}

QWidget* separatorAfter(int index) {
    auto* line = new QWidget;
    line->setFixedHeight(1 + index % 3);
    return line;
}

// Grid cells naming their items "Goods <index>"; `made` counts the cells made, `drawn` their draws.
KeyedColumn* goodsLabelCells(int* made = nullptr, int* drawn = nullptr) {
    return new KeyedColumnOf<QLabel, int>({.make =
                                               [made] {
                                                   if (made) ++*made;
                                                   return new QLabel;
                                               },
                                           .view = [](std::size_t index) { return int(index); },
                                           .draw =
                                               [drawn](QLabel& cell, const int& index, std::size_t) {
                                                   if (drawn) ++*drawn;
                                                   cell.setText(QStringLiteral("Goods %1").arg(index));
                                                   cell.setAccessibleName(cell.text());
                                               }});
}

// The rows of cells a grid has made at most: those of the view and its cache extent above and below.
int gridLinesAtMost(const PavuInfiniteListView& view, int lineStep) {
    return (view.scrollArea()->viewport()->height() + 2 * PavuInfiniteListView::kCacheExtent) / lineStep + 3;
}

// The y of each item's widget in the scrolled content, by index.
std::map<int, QRect> aliveGeometry(const PavuInfiniteListView& view) {
    std::map<int, QRect> shown;
    QWidget* content = view.scrollArea()->widget();
    for (int index = 0; index < view.builtItemCount(); ++index)
        if (QWidget* item = view.itemWidget(index))
            shown[index] = QRect(item->mapTo(content, QPoint(0, 0)), item->size());
    return shown;
}

int preferredHeight(QWidget* widget, int width) {
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

void scrollTo(PavuInfiniteListView& view, int value) {
    view.scrollArea()->verticalScrollBar()->setValue(value);
    QCoreApplication::sendPostedEvents();
}

// Steps down to the end of the content and back to its top by `step` (in viewports), calling
// `check` at each place.
void scrollDownAndUp(PavuInfiniteListView& view, double step, const std::function<void(int)>& check) {
    QScrollBar* bar = view.scrollArea()->verticalScrollBar();
    const int pixels = int(view.scrollArea()->viewport()->height() * step) + 13;
    for (int value = 0;; value += pixels) {
        scrollTo(view, value);
        check(bar->value());
        if (bar->value() >= bar->maximum()) break;
    }
    for (int value = bar->maximum(); value >= 0; value -= 3 * pixels) {
        scrollTo(view, value);
        check(bar->value());
    }
    scrollTo(view, 0);
    check(0);
}

// The list places its items where a box layout of every item (with its separators) would, while
// it keeps alive only those in and near the view.
TEST(PooledListView, PlacesEveryItemWhereAFullLayoutWouldAndKeepsOnlyThoseNearTheView) {
    constexpr int kItems = 300;
    const QMargins padding(6, 5, 4, 3);
    PavuInfiniteListView view(
        {.itemBuilder = varyingRow, .separatorBuilder = separatorAfter, .padding = padding});
    view.resize(240, 400);
    view.show();
    view.setPagingState(loaded(kItems, false));
    QScrollBar* bar = view.scrollArea()->verticalScrollBar();
    for (int i = 0; i < 200 && view.builtItemCount() < kItems; ++i) scrollTo(view, bar->maximum());
    ASSERT_EQ(view.builtItemCount(), kItems);

    // the old way: every item in a box layout at the same width
    QWidget reference;
    auto* column = new QVBoxLayout(&reference);
    column->setContentsMargins(padding);
    column->setSpacing(0);
    std::vector<QWidget*> rows;
    for (int index = 0; index < kItems; ++index) {
        if (index > 0) column->addWidget(separatorAfter(index - 1));
        rows.push_back(varyingRow(index));
        column->addWidget(rows.back());
    }
    reference.setFixedWidth(view.scrollArea()->viewport()->width());
    reference.resize(reference.width(), column->sizeHint().height());
    column->activate();
    const int itemsTop = view.itemWidget(view.builtItemCount() - 1)
                             ->parentWidget()
                             ->mapTo(view.scrollArea()->widget(), QPoint(0, 0))
                             .y();

    const int most =
        2 * (view.scrollArea()->viewport()->height() + 2 * PavuInfiniteListView::kReleaseExtent) / 20;
    scrollDownAndUp(view, 0.5, [&](int value) {
        SCOPED_TRACE(value);
        const auto shown = aliveGeometry(view);
        ASSERT_FALSE(shown.empty());
        EXPECT_LE(int(shown.size()), most);
        for (const auto& [index, rect] : shown) {
            SCOPED_TRACE(index);
            EXPECT_EQ(rect, rows[std::size_t(index)]->geometry().translated(0, itemsTop));
        }
        // the alive items cover the view
        const int viewBottom = value + view.scrollArea()->viewport()->height();
        EXPECT_LE(shown.begin()->second.top(), std::max(value, itemsTop + padding.top()));
        if (shown.rbegin()->first < kItems - 1) {
            EXPECT_GE(shown.rbegin()->second.bottom(), viewBottom);
        }
    });
    EXPECT_EQ(view.scrollArea()->widget()->height(),
              itemsTop + column->sizeHint().height() + view.statusView()->sizeHint().height());
}

// A grid places its cells where a grid layout of equal columns would, makes room for every loaded
// row at once and builds only the rows near the view: a 10,000-goods category is never 10,000 cells.
TEST(PooledGridView, TenThousandItemsScrollWithOnlyTheCellsNearTheViewAlive) {
    constexpr int kItems = 10000;
    constexpr int kColumns = 3;
    constexpr int kCellHeight = 170;
    constexpr int kSpacing = 8;
    int built = 0;
    int asked = 0;
    PavuInfiniteGridView view({.cells = goodsLabelCells(&built),
                               .gridDelegate = {.crossAxisCount = kColumns,
                                                .mainAxisSpacing = kSpacing,
                                                .crossAxisSpacing = kSpacing,
                                                .cellHeight = kCellHeight},
                               .onLoadMore = [&] { ++asked; }});
    view.resize(390, 600);
    view.show();
    pavu_test::drainPostedEvents();
    asked = 0;
    view.setPagingState(loaded(kItems, true));
    pavu_test::drainPostedEvents();
    const int rows = (kItems + kColumns - 1) / kColumns;
    EXPECT_EQ(view.scrollArea()->widget()->height(), rows * kCellHeight + (rows - 1) * kSpacing);
    EXPECT_EQ(asked, 0);

    // a grid layout of equal columns at the same width, for the cells' places in a row
    QWidget reference;
    auto* grid = new QGridLayout(&reference);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kSpacing);
    grid->setVerticalSpacing(kSpacing);
    for (int column = 0; column < kColumns; ++column) {
        auto* cell = new QLabel(QStringLiteral("Goods"));
        cell->setFixedHeight(kCellHeight);
        grid->addWidget(cell, 0, column);
    }
    reference.resize(view.scrollArea()->viewport()->width(), kCellHeight);
    grid->activate();

    const int viewport = view.scrollArea()->viewport()->height();
    const int rowsAtMost = gridLinesAtMost(view, kCellHeight + kSpacing);
    // straight to the end: the rows between are stepped over, and the end asks for more once
    scrollTo(view, view.scrollArea()->verticalScrollBar()->maximum());
    pavu_test::drainPostedEvents();
    EXPECT_LE(built, 2 * rowsAtMost * kColumns);
    EXPECT_NE(view.itemWidget(kItems - 1), nullptr);
    EXPECT_EQ(asked, 1);
    scrollTo(view, 0);

    int mostAlive = 0;
    scrollDownAndUp(view, 7.3, [&](int value) {
        SCOPED_TRACE(value);
        const auto shown = aliveGeometry(view);
        mostAlive = std::max(mostAlive, int(shown.size()));
        EXPECT_LE(int(shown.size()), rowsAtMost * kColumns);
        for (const auto& [index, rect] : shown) {
            SCOPED_TRACE(index);
            const QRect place = grid->itemAtPosition(0, index % kColumns)->widget()->geometry();
            EXPECT_EQ(rect, place.translated(0, (index / kColumns) * (kCellHeight + kSpacing)));
        }
        // every cell that can be seen is alive (a row whose spacing alone shows is not seen)
        for (int row = std::max(0, value - kCellHeight) / (kCellHeight + kSpacing) + (value >= kCellHeight);
             row < rows && row * (kCellHeight + kSpacing) < value + viewport; ++row)
            for (int index = row * kColumns; index < std::min(kItems, (row + 1) * kColumns); ++index)
                ASSERT_NE(view.itemWidget(index), nullptr) << index;
    });
    EXPECT_GT(mostAlive, 0);
    pavu_test::drainPostedEvents();
    EXPECT_EQ(asked, 1) << "one ask while no new state came";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LE(int(view.findChildren<QLabel*>().size()), rowsAtMost * kColumns)
        << "cells scrolled out are taken again, none kept per item";
}

// What assistive technology sees: the cells in view with their names, in the order of the items,
// also after scrolling back up builds the earlier ones again; those built beyond the view's edge
// read as not shown.
TEST(PooledGridView, AssistiveTechnologyReadsTheCellsInViewInTheirOrder) {
    core_module::installAccessibleControls();
    PavuInfiniteGridView view(
        {.cells = goodsLabelCells(), .gridDelegate = {.crossAxisCount = 3, .cellHeight = 100}});
    view.resize(300, 400);
    view.show();
    view.setPagingState(loaded(600, false));
    QCoreApplication::sendPostedEvents();
    scrollTo(view, 20000);
    scrollTo(view, 2000);
    scrollTo(view, 1500);  // the rows above come before those alive
    ASSERT_EQ(view.itemWidget(0), nullptr);
    ASSERT_NE(view.itemWidget(50), nullptr);

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(view.itemWidget(50)->parentWidget());
    ASSERT_NE(box, nullptr);
    std::vector<int> order;
    for (int i = 0; i < box->childCount(); ++i) {
        QAccessibleInterface* child = box->child(i);
        if (child->state().invisible) continue;
        const QString name = child->text(QAccessible::Name);
        ASSERT_TRUE(name.startsWith(QStringLiteral("Goods "))) << name.toStdString();
        order.push_back(name.mid(6).toInt());
    }
    ASSERT_FALSE(order.empty());
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_LE(order.front(), 45);
    EXPECT_GE(order.back(), 53);
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end(), [](int a, int b) { return b != a + 1; }),
              order.end())
        << "one run of items";
    // just the cells some part of which shows
    std::vector<int> inView;
    for (int index = 0; index < 600; ++index)
        if (QWidget* cell = view.itemWidget(index); cell && !cell->visibleRegion().isEmpty())
            inView.push_back(index);
    EXPECT_EQ(order, inView);
}

// The cells scrolled out are taken for the items scrolled in: a grid of 10,000 scrolled to its end
// and back makes no more cells than it has alive at once, each alive cell names its own item, and
// assistive technology still reads them in the items' order.
TEST(PooledGridView, TheCellsScrolledOutAreTakenForTheItemsScrolledIn) {
    core_module::installAccessibleControls();
    int built = 0;
    int drawn = 0;
    PavuInfiniteGridView view(
        {.cells = goodsLabelCells(&built, &drawn), .gridDelegate = {.crossAxisCount = 3, .cellHeight = 100}});
    view.resize(300, 400);
    view.show();
    view.setPagingState(loaded(10000, false));
    QCoreApplication::sendPostedEvents();
    int mostAlive = view.aliveItemCount();
    scrollDownAndUp(view, 3.1, [&](int value) {
        mostAlive = std::max(mostAlive, view.aliveItemCount());
        const int firstSeen = value / 108 + (value % 108 >= 100);  // a line whose cells show
        for (int index = firstSeen * 3; index < std::min(10000, firstSeen * 3 + 9); ++index) {
            auto* cell = static_cast<QLabel*>(view.itemWidget(index));
            ASSERT_NE(cell, nullptr) << index;
            ASSERT_EQ(cell->text(), QStringLiteral("Goods %1").arg(index));
        }
    });
    scrollTo(view, view.scrollArea()->verticalScrollBar()->maximum());
    ASSERT_NE(view.itemWidget(9999), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(view.itemWidget(9999))->text(), QStringLiteral("Goods 9999"));
    for (int index = 0; index < 10000; ++index) {
        if (auto* cell = static_cast<QLabel*>(view.itemWidget(index))) {
            EXPECT_EQ(cell->accessibleName(), QStringLiteral("Goods %1").arg(index));
        }
    }
    EXPECT_GT(drawn, 1000);
    EXPECT_LE(built, 2 * mostAlive) << "cells are taken again, not made per item";

    scrollTo(view, 2000);
    scrollTo(view, 1500);  // the rows above come before those alive
    ASSERT_NE(view.itemWidget(50), nullptr);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(view.itemWidget(50)->parentWidget());
    ASSERT_NE(box, nullptr);
    std::vector<int> order;
    for (int i = 0; i < box->childCount(); ++i) {
        QAccessibleInterface* child = box->child(i);
        if (child->state().invisible) continue;
        order.push_back(child->text(QAccessible::Name).mid(6).toInt());
    }
    ASSERT_FALSE(order.empty());
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

struct PoolCase {
    const char* name;
    bool keepsEveryItem;
    bool firstAliveAtTheEnd;
};

// An owner that reads its rows back keeps them all; any other gets the earlier ones released.
TEST(PooledListView, KeepsEveryItemOnlyWhenAskedTo) {
    const PoolCase cases[] = {{"released", false, false}, {"kept", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PavuInfiniteListView view({.itemBuilder = varyingRow, .keepsEveryItem = c.keepsEveryItem});
        view.resize(200, 300);
        view.show();
        view.setPagingState(loaded(200, false));
        QScrollBar* bar = view.scrollArea()->verticalScrollBar();
        for (int i = 0; i < 100 && view.builtItemCount() < 200; ++i) scrollTo(view, bar->maximum());
        EXPECT_EQ(view.builtItemCount(), 200);
        EXPECT_EQ(view.itemWidget(0) != nullptr, c.firstAliveAtTheEnd);
        EXPECT_NE(view.itemWidget(199), nullptr);
        EXPECT_EQ(view.aliveItemCount() == 200, c.keepsEveryItem);
    }
}

// An item that grows pushes the items below it down, as in a layout.
TEST(PooledListView, AnItemThatChangesItsHeightMovesTheItemsBelow) {
    PavuInfiniteListView view({.itemBuilder = [](int index) {
        auto* row = new QLabel(QString::number(index));
        row->setFixedHeight(40);
        return row;
    }});
    view.resize(200, 300);
    view.show();
    view.setPagingState(loaded(50, false));
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(view.itemWidget(3), nullptr);
    const int before = view.itemWidget(3)->y();
    const int extent = view.scrollArea()->widget()->height();
    view.itemWidget(1)->setFixedHeight(100);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return view.itemWidget(3)->y() == before + 60; }));
    EXPECT_EQ(view.itemWidget(1)->height(), 100);
    EXPECT_EQ(view.itemWidget(2)->y(), view.itemWidget(1)->y() + 100);
    EXPECT_TRUE(pavu_test::spinUntil([&] { return view.scrollArea()->widget()->height() == extent + 60; }));
}

// A cell whose own tap empties the list is let go after its click has run, not under it, and is
// taken again for the goods that come next.
TEST(PooledGridView, ACellReleasedByItsOwnTapOutlivesTheTap) {
    PavuInfiniteGridView* grid = nullptr;
    int taps = 0;
    int made = 0;
    auto* cells = new KeyedColumnOf<QPushButton, int>(
        {.make =
             [&] {
                 ++made;
                 auto* cell = new QPushButton;
                 QObject::connect(cell, &QPushButton::clicked, cell, [&, cell] {
                     ++taps;
                     grid->setPagingState(loaded(0, false));
                     cell->setText(QStringLiteral("tapped"));  // still alive here
                 });
                 return cell;
             },
         .view = [](std::size_t index) { return int(index); },
         .draw = [](QPushButton& cell, const int& index,
                    std::size_t) { cell.setText(QStringLiteral("Goods %1").arg(index)); }});
    PavuInfiniteGridView view({.cells = cells, .gridDelegate = {.crossAxisCount = 2, .cellHeight = 60}});
    grid = &view;
    view.resize(200, 300);
    view.show();
    view.setPagingState(loaded(10, false));
    QCoreApplication::sendPostedEvents();
    QPointer<QWidget> tapped = view.itemWidget(1);
    ASSERT_TRUE(tapped);
    QTest::mouseClick(tapped, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(view.aliveItemCount(), 0);
    ASSERT_TRUE(tapped);
    EXPECT_TRUE(tapped->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(tapped);
    const int madeBefore = made;
    view.setPagingState(loaded(1, false));
    QCoreApplication::sendPostedEvents();
    auto* again = static_cast<QPushButton*>(view.itemWidget(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(made, madeBefore) << "taken again, not made anew";
    EXPECT_EQ(again->text(), QStringLiteral("Goods 0"));
}

// A new cell height moves every row and the end of the content at once.
TEST(PooledGridView, ANewCellHeightMovesTheRowsAndTheExtent) {
    PavuInfiniteGridView view(
        {.cells = goodsLabelCells(),
         .gridDelegate = {.crossAxisCount = 3, .mainAxisSpacing = 4, .cellHeight = 50}});
    view.resize(300, 200);
    view.show();
    view.setPagingState(loaded(30, false));  // ten rows
    QCoreApplication::sendPostedEvents();
    struct Case {
        int height;
        int extent;
    };
    for (const Case c : {Case{80, 10 * 80 + 9 * 4}, Case{30, 10 * 30 + 9 * 4}}) {
        SCOPED_TRACE(c.height);
        view.setCellHeight(c.height);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return view.scrollArea()->widget()->height() == c.extent; }))
            << view.scrollArea()->widget()->height();
        for (QWidget* cell : view.aliveItems()) EXPECT_EQ(cell->height(), c.height);
        ASSERT_NE(view.itemWidget(4), nullptr);
        EXPECT_EQ(view.itemWidget(4)->y(), c.height + 4);
    }
}

// What a goods cell of these tests shows.
struct GridGoodsShown {
    QString name;
    QString price;
    bool operator==(const GridGoodsShown&) const = default;
};

struct GridGoodsItem {
    std::string id;
    GridGoodsShown shown;
};

// A cell is drawn from the value it shows, compared whole: a price changed in place redraws that
// cell alone, other goods at an index are shown by the cell kept with their key, and the goods
// that stay keep their cells.
TEST(PooledGridView, ACellShowsItsGoodsValueAndIsDrawnAgainOnlyWhenItDiffers) {
    std::vector<GridGoodsItem> goods;
    for (int i = 0; i < 30; ++i)
        goods.push_back(
            {"sku" + std::to_string(i), {QStringLiteral("Goods %1").arg(i), QStringLiteral("%1.5").arg(i)}});
    int drawn = 0;
    auto* cells = new KeyedColumnOf<QLabel, GridGoodsShown>(
        {.make = [] { return new QLabel; },
         .view = [&](std::size_t index) { return goods[index].shown; },
         .draw =
             [&](QLabel& cell, const GridGoodsShown& shown, std::size_t) {
                 ++drawn;
                 cell.setText(shown.name + QLatin1Char(' ') + shown.price);
                 cell.setAccessibleName(shown.name);
             }});
    PavuInfiniteGridView view({.cells = cells,
                               .itemKey = [&](int index) { return goods[std::size_t(index)].id; },
                               .gridDelegate = {.crossAxisCount = 3, .cellHeight = 50}});
    view.resize(300, 2000);  // every cell in view
    view.show();
    view.setPagingState(loaded(30, false));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(view.aliveItemCount(), 30);
    auto text = [&](int index) { return static_cast<QLabel*>(view.itemWidget(index))->text(); };
    EXPECT_EQ(text(4), QStringLiteral("Goods 4 4.5"));

    QWidget* fifth = view.itemWidget(4);
    QWidget* seventh = view.itemWidget(6);
    goods[4].shown.price = QStringLiteral("9.9");
    int before = drawn;
    view.reloadItems();
    EXPECT_EQ(drawn, before + 1) << "only the cell whose value changed";
    EXPECT_EQ(view.itemWidget(4), fifth);
    EXPECT_EQ(text(4), QStringLiteral("Goods 4 9.9"));

    // another goods in the sixth place, and the seventh moved up to it: each keeps or takes a cell
    goods.erase(goods.begin() + 5);
    goods.push_back({"sku-new", {QStringLiteral("Goods new"), QStringLiteral("1")}});
    before = drawn;
    view.reloadItems();
    EXPECT_EQ(view.itemWidget(5), seventh) << "the cell stays with its goods";
    EXPECT_EQ(text(5), QStringLiteral("Goods 6 6.5"));
    EXPECT_EQ(text(29), QStringLiteral("Goods new 1"));
    EXPECT_EQ(drawn, before + 1) << "only the new goods' cell";
    for (int index = 0; index < 30; ++index)
        EXPECT_EQ(view.itemWidget(index)->accessibleName(), goods[std::size_t(index)].shown.name) << index;
}

// The focused cell stays with its goods while the grid scrolls far away and back: the same cell,
// its name and the focus kept, no other cell showing its goods.
TEST(PooledGridView, TheFocusedCellKeepsItsGoodsAndNameWhileScrolledFar) {
    auto* cells =
        new KeyedColumnOf<QPushButton, int>({.make = [] { return new QPushButton; },
                                             .view = [](std::size_t index) { return int(index); },
                                             .draw =
                                                 [](QPushButton& cell, const int& index, std::size_t) {
                                                     cell.setText(QStringLiteral("Goods %1").arg(index));
                                                     cell.setAccessibleName(cell.text());
                                                 }});
    PavuInfiniteGridView view({.cells = cells, .gridDelegate = {.crossAxisCount = 3, .cellHeight = 100}});
    view.resize(300, 400);
    view.show();
    view.activateWindow();
    view.setPagingState(loaded(3000, false));
    QCoreApplication::sendPostedEvents();
    QWidget* focused = view.itemWidget(4);
    ASSERT_NE(focused, nullptr);
    focused->setFocus();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return focused->hasFocus(); }));
    QScrollBar* bar = view.scrollArea()->verticalScrollBar();
    for (const int value : {bar->maximum() / 2, bar->maximum(), 0}) {
        SCOPED_TRACE(value);
        scrollTo(view, value);
        EXPECT_EQ(view.itemWidget(4), focused);
        EXPECT_TRUE(focused->hasFocus());
        EXPECT_EQ(focused->accessibleName(), QStringLiteral("Goods 4"));
        for (QWidget* cell : view.aliveItems()) {
            if (cell != focused) {
                EXPECT_NE(cell->accessibleName(), QStringLiteral("Goods 4"));
            }
        }
    }
    EXPECT_EQ(focused->geometry().top(), 108);  // back at its place
}

// The next page is asked for once when a cell of the last four items is made, not again while no
// new state came, never while a load is under way, and once more when the next page has come.
TEST(PooledGridView, TheNextPageIsAskedOnceWhenACellOfTheLastFourIsMade) {
    int asked = 0;
    PavuInfiniteGridView view({.cells = goodsLabelCells(),
                               .gridDelegate = {.crossAxisCount = 3, .cellHeight = 100},
                               .onLoadMore = [&] { ++asked; }});
    view.resize(300, 400);
    view.show();
    view.setPagingState(loaded(300, true));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(asked, 0);
    QScrollBar* bar = view.scrollArea()->verticalScrollBar();
    // down until the line of item 296 is made
    for (int value = 0; !view.itemWidget(296); value += 150) scrollTo(view, value);
    pavu_test::drainPostedEvents();
    EXPECT_EQ(asked, 1);
    scrollTo(view, 0);
    scrollTo(view, bar->maximum());
    pavu_test::drainPostedEvents();
    EXPECT_EQ(asked, 1) << "once while no new state came";

    PagingSnapshot loading = loaded(300, true);
    loading.isLoading = true;
    view.setPagingState(loading);
    scrollTo(view, 0);
    scrollTo(view, bar->maximum());
    pavu_test::drainPostedEvents();
    EXPECT_EQ(asked, 1) << "never while a load is under way";

    view.setPagingState(loaded(320, true));
    pavu_test::drainPostedEvents();
    for (int value = bar->value(); !view.itemWidget(316); value += 150) scrollTo(view, value);
    pavu_test::drainPostedEvents();
    EXPECT_EQ(asked, 2);
}

// After a new width the wrapped rows take new heights as they are built again: the alive items
// still follow one another without gap or overlap, and the content ends where the last one does.
TEST(PooledListView, ANewWidthKeepsTheItemsEdgeToEdge) {
    constexpr int kItems = 120;
    PavuInfiniteListView view({.itemBuilder = varyingRow});
    view.resize(300, 300);
    view.show();
    view.setPagingState(loaded(kItems, false));
    QScrollBar* bar = view.scrollArea()->verticalScrollBar();
    for (int i = 0; i < 200 && view.builtItemCount() < kItems; ++i) scrollTo(view, bar->maximum());
    ASSERT_EQ(view.builtItemCount(), kItems);
    scrollTo(view, bar->maximum() / 2);
    const auto edgeToEdge = [&](int value) {
        SCOPED_TRACE(value);
        const auto shown = aliveGeometry(view);
        ASSERT_FALSE(shown.empty());
        for (auto it = shown.begin(); std::next(it) != shown.end(); ++it) {
            SCOPED_TRACE(it->first);
            EXPECT_EQ(std::next(it)->first, it->first + 1);
            EXPECT_EQ(std::next(it)->second.top(), it->second.bottom() + 1);
            EXPECT_EQ(it->second.height(), preferredHeight(view.itemWidget(it->first), it->second.width()));
        }
    };
    view.resize(140, 300);  // the wrapped rows grow, those alive at once
    QCoreApplication::sendPostedEvents();
    edgeToEdge(bar->value());
    scrollDownAndUp(view, 0.7, edgeToEdge);
}

}  // namespace
