// A paging state holds each page's rows once: a copy of the state and a page appended share the
// rows loaded before, and two states are equal when they hold the same pages, not rows that read
// alike.
#include "core_module/src/ui/paging/paging_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RowsPaging = core_module::PagingState<int, std::string>;

std::vector<std::string> pagingStateRows(const std::string& prefix, int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back(prefix + std::to_string(i));
    return rows;
}

TEST(PagingStatePages, AppendedPagesAndCopiesShareTheRowsLoadedBefore) {
    auto rows = pagingStateRows("a", 3);
    const std::string* moved = rows.data();
    auto paging = RowsPaging::firstPage(std::move(rows), true);
    // the rows handed over are the page's own, not a copy of them
    EXPECT_EQ(&paging.pages->front()[0], moved);
    const std::string* first = &(*paging.pages)[0][0];

    auto next = paging;
    next.appendPage(2, pagingStateRows("b", 2), false);
    EXPECT_EQ(&(*next.pages)[0][0], first);
    EXPECT_EQ(&(*paging.pages)[0][0], first);
    EXPECT_EQ(paging.pages->size(), 1u);  // the earlier state keeps its own pages

    auto third = next;
    third.appendPage(3, pagingStateRows("c", 1), false);
    EXPECT_EQ(&(*third.pages)[0][0], first);
    EXPECT_EQ(&(*third.pages)[1][0], &(*next.pages)[1][0]);
}

TEST(PagingStatePages, EqualWhenTheyHoldTheSamePages) {
    const auto loaded = RowsPaging::firstPage(pagingStateRows("a", 3), true);
    auto appended = loaded;
    appended.appendPage(2, pagingStateRows("b", 2), false);
    auto appendedAgain = appended;
    appendedAgain.isLoading = true;
    appendedAgain.isLoading = false;
    // a refresh answering rows alike is equal; one of other rows is not
    const auto refreshed = RowsPaging::firstPage(pagingStateRows("a", 3), true);
    const auto refreshedOther = RowsPaging::firstPage(pagingStateRows("x", 3), true);
    auto edited = loaded;
    edited.pages->front() = edited.pages->front().edited([](auto& rows) { rows[1] = "changed"; });
    auto emptied = appended;
    emptied.pages.reset();
    emptied.keys.clear();
    auto loading = appended;
    loading.isLoading = true;

    struct Case {
        const char* name;
        const RowsPaging& left;
        const RowsPaging& right;
        bool equal;
    };
    const Case cases[] = {
        {"a copy", loaded, RowsPaging(loaded), true},
        {"a copy after a change undone", appended, appendedAgain, true},
        {"a page appended", loaded, appended, false},
        {"a refresh of rows alike", loaded, refreshed, true},
        {"a refresh of other rows", loaded, refreshedOther, false},
        {"a row edited", loaded, edited, false},
        {"no pages", appended, emptied, false},
        {"loading", appended, loading, false},
        {"two states without pages", RowsPaging{}, RowsPaging{}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
    }
}

// A row that counts how often it is compared.
struct PagingStateCountedRow {
    int value = 0;
    static inline int comparisons = 0;
    bool operator==(const PagingStateCountedRow& other) const {
        ++comparisons;
        return value == other.value;
    }
};

TEST(PagingStatePages, CopiesCompareWithoutReadingTheirRows) {
    using CountedPaging = core_module::PagingState<int, PagingStateCountedRow>;
    auto paging = CountedPaging::firstPage(std::vector<PagingStateCountedRow>(65536), true);
    paging.appendPage(2, std::vector<PagingStateCountedRow>(65536), false);
    auto copy = paging;
    copy.isLoading = true;
    copy.isLoading = false;
    PagingStateCountedRow::comparisons = 0;
    EXPECT_EQ(copy, paging);
    EXPECT_EQ(PagingStateCountedRow::comparisons, 0);
    // pages of other counts differ without reading a row either
    copy.appendPage(3, std::vector<PagingStateCountedRow>(1), false);
    EXPECT_NE(copy, paging);
    EXPECT_EQ(PagingStateCountedRow::comparisons, 0);
}

TEST(PagingStatePages, ItemsReadInOrderOverEveryPage) {
    auto paging = RowsPaging::firstPage(pagingStateRows("a", 2), true);
    paging.appendPage(2, {}, true);
    paging.appendPage(3, pagingStateRows("c", 3), false);
    const std::vector<std::string> expected{"a0", "a1", "c0", "c1", "c2"};

    EXPECT_EQ(paging.itemCount(), 5);
    EXPECT_EQ(paging.snapshot().itemCount, 5);
    EXPECT_EQ(paging.items(), expected);
    std::vector<std::string> visited;
    paging.forEachItem([&](const std::string& row) { visited.push_back(row); });
    EXPECT_EQ(visited, expected);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(paging.itemAt(i), nullptr);
        EXPECT_EQ(*paging.itemAt(i), expected[std::size_t(i)]);
    }
    EXPECT_EQ(paging.itemAt(5), nullptr);
    EXPECT_EQ(paging.itemAt(-1), nullptr);
    EXPECT_EQ(RowsPaging{}.itemAt(0), nullptr);
    EXPECT_EQ(paging.nextPageIndex(), 4);
}

}  // namespace
