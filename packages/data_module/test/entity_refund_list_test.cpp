/*
 * Guards the refund group, a record with a list of orders and a separate list of lines, infoList,
 * that must be set before the group can be written. That field has three states: unset, set to
 * none and set to a list. Writing an unset one throws RequiredFieldError, while reading a map
 * without lines succeeds and leaves the error for the later write. A broken order or line makes
 * the whole conversion fail and leaves a log line.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/refund_list_data_entity.h"

namespace data_module::testing {
namespace {

class RefundListTest : public JsonTest {};

TEST_F(RefundListTest, ANewGroupCannotBeWrittenUntilItsLinesAreSet) {
    RefundListDataEntity group;
    EXPECT_TRUE(group.orders.empty());
    EXPECT_FALSE(group.infoList.isSet());
    // A try block is used instead of EXPECT_THROW because the message is inspected too: it has to
    // name the missing field.
    try {
        (void)group.toJson();
        ADD_FAILURE() << "written without lines";
    } catch (const RequiredFieldError& e) {
        EXPECT_NE(std::string(e.what()).find("'infoList'"), std::string::npos) << e.what();
    }

    // set to none: written as null, as the last key
    group.infoList = std::nullopt;
    OrderEntity order;
    order.id = 70031;
    group.orders.push_back(order);
    const Json written = group.toJson();
    EXPECT_EQ(keysOf(written), "datetime,value,orders,memberName,orderNumber,orderId,infoList");
    EXPECT_TRUE(written["infoList"].is_null());
    ASSERT_EQ(written["orders"].size(), 1u);
    EXPECT_EQ(written["orders"][0]["id"], 70031);
    // The value was not set by this test, so "0" is the starting value of a new group.
    EXPECT_EQ(written["value"], "0");
    // A second new group must not see the order added to the first one, which would happen if the
    // starting list were shared between instances.
    EXPECT_TRUE(RefundListDataEntity{}.orders.empty());
}

TEST_F(RefundListTest, AGroupReadFromAMapHasLinesOnlyWhenTheMapGivesThem) {
    struct Case {
        const char* map;
        bool linesSet;
        std::size_t lineCount;
    };
    // A null in the map counts as not given, unlike none assigned in code. A group whose lines
    // were set to none can therefore be written, but its own output reads back as unset and cannot
    // be written again.
    const Case cases[] = {
        {R"({"orderId":42,"infoList":[]})", true, 0},
        {R"({"orderId":42,"infoList":[{"id":1,"nums":"2"},{"id":2}]})", true, 2},
        {R"({"orderId":42})", false, 0},
        {R"({"orderId":42,"infoList":null})", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto group = RefundListDataEntity::fromJson(parse(c.map));
        EXPECT_EQ(group.orderId, "42");
        EXPECT_EQ(group.value, "0");
        ASSERT_EQ(group.infoList.isSet(), c.linesSet);
        if (c.linesSet) {
            // There are two layers to open: the first star reaches the optional list inside the
            // set field, the second reaches the list itself. Both checks must stop the test before
            // the size is taken.
            ASSERT_TRUE(*group.infoList);
            EXPECT_EQ((*group.infoList)->size(), c.lineCount);
            EXPECT_EQ(RefundListDataEntity::fromJson(group.toJson()), group);
        } else {
            EXPECT_THROW((void)group.toJson(), RequiredFieldError);
        }
    }
}

TEST_F(RefundListTest, ABadOrderOrLineFailsTheWholeGroup) {
    // The inputs break the group at different depths: a null among the orders or lines, a map or a
    // text where a list belongs, and a null inside the serial list of a line.
    for (const char* map :
         {R"({"orders":[{"id":1},null],"infoList":[]})", R"({"infoList":[null]})", R"({"infoList":{"id":1}})",
          R"({"orders":"70031","infoList":[]})", R"({"infoList":[{"serial":[null]}]})"}) {
        SCOPED_TRACE(map);
        // The captured log is emptied for each map, otherwise the line left by an earlier case
        // would satisfy the search and hide a missing one.
        lines().clear();
        EXPECT_FALSE(fromJsonAsT<RefundListDataEntity>(parse(map)));
        EXPECT_NE(allLines().find("asT<RefundListDataEntity>"), std::string::npos) << allLines();
    }
}

TEST_F(RefundListTest, AFullGroupIsWrittenBackAsItWasRead) {
    const Json stored = parse(
        R"({"datetime":"2024-03-06","value":"351.75","orders":[{"id":70031,"number":"PR2403060001","total":306.25,
            "actualRefundAmount":"306.25","timeStr":"2024-03-06 11:02:10","infoList":[{"id":78001,"nums":"2",
            "returnNums":"0.5","returnPriceTaxIncluded":306.25}]},{"id":70030,"actualRefundAmount":"45.50"}],
            "memberName":"Amina Otieno","orderNumber":"PR2403060001","orderId":"70031",
            "infoList":[{"id":78001,"nums":"2","returnNums":"0.5","selected":true,"taxSelectionType":"SINGLE_RATE",
            "taxSelectionId":3,"taxSnapshot":{"selectionType":"SINGLE_RATE","taxAmount":"42.24"}}]})");
    const auto group = fromJsonAsT<RefundListDataEntity>(stored);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->orders.size(), 2u);
    // The total came as the number 306.25 and is held as text; further down it must be written as
    // a bare number again, without quotes.
    EXPECT_EQ(group->orders[0].total, "306.25");
    ASSERT_TRUE(group->infoList.isSet() && *group->infoList);
    const auto& line = (*group->infoList)->at(0);
    EXPECT_TRUE(line.selected);
    EXPECT_EQ(line.returnNums.toJson(), "0.5");

    const Json written = group->toJson();
    EXPECT_EQ(written["orders"][0]["total"].dump(), "306.25");
    const Json lineOut = written["infoList"][0];
    // The line came in with seven keys, and the writer adds those the input left out. For the same
    // reason the output is compared with a second reading and not with the stored map.
    EXPECT_EQ(lineOut.size(), 65u);  // the line's own writer, tax selection included
    EXPECT_EQ(lineOut["taxSnapshot"]["taxAmount"], "42.24");
    const auto again = RefundListDataEntity::fromJson(Json::parse(written.dump()));
    EXPECT_EQ(again, *group);
    EXPECT_EQ(again.toJson(), written);
    EXPECT_TRUE(lines().empty()) << allLines();
}

}  // namespace
}  // namespace data_module::testing
