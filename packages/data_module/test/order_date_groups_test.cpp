/*
 * Checks how orders are gathered under the date in their time text, with an exact decimal total
 * for each date. groupOrdersByDate takes all pages at once, while addOrdersByDate extends a list
 * the caller keeps, so groups can grow call by call. Dates stay where they first occurred and are
 * not sorted, and orders keep the sequence in which they came.
 */
#include "json_test_support.h"

#include "data_module/src/order_date_groups.h"

namespace data_module::testing {
namespace {

// A null pointer leaves the field unset, which is how the cases build an order without a time or
// an amount.
OrderEntity order(int64_t id, const char* timeStr, const char* actual) {
    OrderEntity o;
    o.id = id;
    if (timeStr) o.timeStr = timeStr;
    if (actual) o.actual = actual;
    return o;
}

struct Group {
    std::string date;
    std::string value;
    std::vector<int64_t> ids;
};

class OrderDateGroupsTest : public JsonTest {};

TEST_F(OrderDateGroupsTest, OrdersGroupByTheirDateInTheOrderDatesFirstOccur) {
    struct Case {
        const char* name;
        List<List<OrderEntity>> pages;
        std::vector<Group> groups;
    };
    // Totals are decimal texts without trailing zeros: "1245.50" and "0.10" give "1245.6". Adding
    // 0.1 and 0.2 as doubles would give 0.30000000000000004 instead of "0.3".
    const Case cases[] = {
        {"no pages", {}, {}},
        {"an empty page", {{}}, {}},
        {"one date",
         {{order(1, "2024-03-05 09:12:44", "1245.50"), order(2, "2024-03-05 10:00:00", "0.10")}},
         {{"2024-03-05", "1245.6", {1, 2}}}},
        {"exact decimals",
         {{order(1, "2024-03-05 09:00", "0.1"), order(2, "2024-03-05 09:01", "0.2")}},
         {{"2024-03-05", "0.3", {1, 2}}}},
        {"dates keep their first place across pages",
         {{order(1, "2024-03-06 09:00", "10"), order(2, "2024-03-05 18:00", "5")},
          {order(3, "2024-03-05 08:00", "2.5"), order(4, "2024-03-06 07:00", "1"),
           order(5, "2024-03-04 23:59", "3")}},
         {{"2024-03-06", "11", {1, 4}}, {"2024-03-05", "7.5", {2, 3}}, {"2024-03-04", "3", {5}}}},
        {"missing or unreadable amounts count 0",
         {{order(1, "2024-03-05 09:00", nullptr), order(2, "2024-03-05 09:01", "n/a"),
           order(3, "2024-03-05", "-4")}},
         {{"2024-03-05", "-4", {1, 2, 3}}}},
        {"the date is the text before the first blank",
         {{order(1, "05/03/2024  09:00", "1"), order(2, "05/03/2024", "1"), order(3, nullptr, "1"),
           order(4, " 09:00", "2")}},
         {{"05/03/2024", "2", {1, 2}}, {"", "3", {3, 4}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto groups = groupOrdersByDate(c.pages);
        // The loop indexes the expected groups by the actual count, so a difference has to stop
        // the test here.
        ASSERT_EQ(groups.size(), c.groups.size());
        for (std::size_t i = 0; i < groups.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(groups[i].datetime, c.groups[i].date);
            EXPECT_EQ(groups[i].value, c.groups[i].value);
            std::vector<int64_t> ids;
            for (const auto& o : groups[i].orders) ids.push_back(o.id.value_or(-1));
            EXPECT_EQ(ids, c.groups[i].ids);
        }
    }
}

// A group from the function converts like any other: its written map reads back the same.
TEST_F(OrderDateGroupsTest, GroupsWriteTheirDateTotalAndOrders) {
    List<OrderListDataEntity> groups;
    addOrdersByDate(groups, {order(1, "2024-03-05 09:00", "1270.50")});
    // The list is all that passes between the two calls, so the second must find the existing
    // group and add to its total: 1270.50 + 29.50 is written as "1300".
    addOrdersByDate(groups, {order(2, "2024-03-05 09:30", "29.50")});
    ASSERT_EQ(groups.size(), 1u);
    const Json written = groups[0].toJson();
    EXPECT_EQ(written["datetime"], "2024-03-05");
    EXPECT_EQ(written["value"], "1300");
    EXPECT_EQ(written["orders"].size(), 2u);
    EXPECT_EQ(OrderListDataEntity::fromJson(written), groups[0]);
}

}  // namespace
}  // namespace data_module::testing
