// A paged ERP list keeps its built cards only when the new state adds pages to what it shows; the
// items it answers are the state's, however they came in.
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <gtest/gtest.h>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using PagedCardsPaging = core_module::PagingState<int64_t, std::string>;
using PagedCards = erp_module::ErpPagedCards<std::string, QWidget>;

PagedCardsPaging pagedCardsPaging(std::vector<std::vector<std::string>> pages) {
    PagedCardsPaging paging;
    for (std::size_t i = 0; i < pages.size(); ++i) paging.keys.push_back(int64_t(i + 1));
    paging.pages = std::move(pages);
    return paging;
}

std::vector<std::string> pagedCardsItems(const PagedCards& cards) {
    std::vector<std::string> items;
    for (int i = 0; cards.item(i); ++i) items.push_back(*cards.item(i));
    return items;
}

bool pagedCardsSame(const std::string& shown, const std::string& next) {
    return shown == next;
}

// The same goods by its code alone (the first letter), as a picker compares its rows.
bool pagedCardsSameCode(const std::string& shown, const std::string& next) {
    return shown.front() == next.front();
}

TEST(ErpPagedCards, APageAddedKeepsTheCardsAndAnyOtherChangeBuildsThemAgain) {
    using Same = std::function<bool(const std::string&, const std::string&)>;
    struct Case {
        const char* name;
        PagedCardsPaging next;
        Same same;
        bool restKept;
        bool appended;
    };
    const Case cases[] = {
        {"a page added", pagedCardsPaging({{"a", "b"}, {"c"}}), pagedCardsSame, true, true},
        {"a page added, no comparison", pagedCardsPaging({{"a", "B"}, {"c"}}), Same{}, true, true},
        // the kept cards are shown the new values of their goods
        {"a page added, a shown goods with new values", pagedCardsPaging({{"a2", "b"}, {"c"}}),
         pagedCardsSameCode, true, true},
        {"the same pages again", pagedCardsPaging({{"a", "b"}}), pagedCardsSame, true, true},
        {"a shown item changed", pagedCardsPaging({{"a", "B"}, {"c"}}), pagedCardsSame, true, false},
        {"fewer items", pagedCardsPaging({{"a"}}), pagedCardsSame, true, false},
        {"the rest of the cards changed", pagedCardsPaging({{"a", "b"}, {"c"}}), pagedCardsSame, false,
         false},
        {"no pages", PagedCardsPaging{}, pagedCardsSame, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagedCards cards;
        cards.take(pagedCardsPaging({{"a", "b"}}));
        QWidget card;
        cards.hold(0, &card);
        EXPECT_EQ(cards.take(c.next, c.same, c.restKept), c.appended);
        EXPECT_EQ(pagedCardsItems(cards), c.next.items());
        EXPECT_EQ(cards.cards().size(), c.appended ? 1u : 0u);
    }
}

// Page after page (the first one onto none), the items stay in order; a refresh from the first page
// starts them again.
TEST(ErpPagedCards, PagesAddedOneByOneThenARefresh) {
    PagedCards cards;
    std::vector<std::vector<std::string>> pages;
    for (int page = 0; page < 50; ++page) {
        pages.push_back({});
        for (int i = 0; i < 20; ++i) pages.back().push_back(std::to_string(page * 20 + i));
        EXPECT_TRUE(cards.take(pagedCardsPaging(pages), pagedCardsSame));
    }
    const auto items = pagedCardsItems(cards);
    ASSERT_EQ(items.size(), 1000u);
    EXPECT_EQ(items.front(), "0");
    EXPECT_EQ(items.back(), "999");
    EXPECT_FALSE(cards.take(pagedCardsPaging({{"fresh"}}), pagedCardsSame));
    EXPECT_EQ(pagedCardsItems(cards), std::vector<std::string>{"fresh"});
}

}  // namespace
