/*
 * Checks that the order number rules survive being written and read back. saleOrderRule is read
 * into typed records for its list and time parts, whereas returnOrderRule is carried as raw JSON
 * of any kind. The tests compare whole maps or dumped text, so a missing key, a changed type or a
 * moved key shows up.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/order_rule_entity.h"

namespace data_module::testing {
namespace {

class OrderRuleEntityTest : public JsonTest {};

TEST_F(OrderRuleEntityTest, NewRecordsHoldNothingAndWriteEveryKeyAsNull) {
    for (const char* name : {"OrderRuleEntity", "OrderRuleSaleOrderRule", "OrderRuleSaleOrderRuleList",
                             "OrderRuleSaleOrderRuleTime"})
        EXPECT_TRUE(jsonConvert().registry().isRegistered(name)) << name;
    expectEmptyWrite<OrderRuleEntity>("saleOrderRule,returnOrderRule");
    expectEmptyWrite<OrderRuleSaleOrderRule>("list,time");
    expectEmptyWrite<OrderRuleSaleOrderRuleList>("nums,text,digit,state");
    expectEmptyWrite<OrderRuleSaleOrderRuleTime>("text,format,digit,state");
}

// The rule is stored as the text of toJson and read back with fromJson whenever a number is made.
TEST_F(OrderRuleEntityTest, WrittenThenReadGivesBackEveryField) {
    // Every key of the typed records is given, because toJson writes unset ones as null and the
    // comparison with `full` would then fail. returnOrderRule leaves keys out and adds an unknown
    // one on purpose: it must come back without being filled in or trimmed.
    const auto full = parse(R"({
        "saleOrderRule": {
            "list": {"nums": 10, "text": "A", "digit": 3, "state": true},
            "time": {"text": "T-", "format": "His", "digit": 4, "state": false}
        },
        "returnOrderRule": {"list": {"nums": 1}, "anything": [1, "two", null]}
    })");
    const auto first = OrderRuleEntity::fromJson(full);
    EXPECT_EQ(first.toJson(), full);
    const auto again = OrderRuleEntity::fromJson(parse(first.toJson().dump().c_str()));
    EXPECT_EQ(again, first);
    ASSERT_TRUE(again.saleOrderRule && again.saleOrderRule->list && again.saleOrderRule->time);
    EXPECT_EQ(again.saleOrderRule->list->nums, 10);
    EXPECT_EQ(again.saleOrderRule->list->text, "A");
    EXPECT_EQ(again.saleOrderRule->list->digit, 3);
    EXPECT_EQ(again.saleOrderRule->list->state, true);
    EXPECT_EQ(again.saleOrderRule->time->format, "His");
    EXPECT_EQ(again.saleOrderRule->time->state, false);
}

TEST_F(OrderRuleEntityTest, ReturnOrderRuleOfAnyShapePassesThroughUnchanged) {
    for (const char* value : {R"({"a":{"b":[1,2]}})", "[1,{\"x\":null},\"t\"]", "12", "1.5", R"("text")",
                              "true", "false", "null", "{}", "[]"}) {
        // Both top-level keys are spelled out, null included, since the writer emits both and the
        // result is compared with this map.
        SCOPED_TRACE(value);
        const std::string text = std::string(R"({"saleOrderRule":null,"returnOrderRule":)") + value + "}";
        const auto map = parse(text.c_str());
        const auto written = OrderRuleEntity::fromJson(map).toJson();
        EXPECT_EQ(written, map);
        EXPECT_EQ(OrderRuleEntity::fromJson(written).toJson(), map);
    }
}

TEST_F(OrderRuleEntityTest, ANullOrUnreadableNestedRuleStaysAbsent) {
    const auto rule = OrderRuleSaleOrderRule::fromJson(parse(R"({"list":null,"time":{"text":"Q"}})"));
    EXPECT_FALSE(rule.list);
    ASSERT_TRUE(rule.time);
    // The dumped text also fixes the key order and shows that a rule with one field set still
    // writes the other three as null.
    EXPECT_EQ(rule.toJson().dump(),
              R"({"list":null,"time":{"text":"Q","format":null,"digit":null,"state":null}})");
    EXPECT_FALSE(OrderRuleSaleOrderRule::fromJson(rule.toJson()).list);
}

TEST_F(OrderRuleEntityTest, FieldsReadByTheValueRules) {
    struct Case {
        const char* map;
        const char* written;
    };
    // Numbers given as text are parsed, and 9.9 is cut to 9. Unreadable input differs by type:
    // "ten" leaves nums null, but "TRUE" makes state false rather than null, since a text other
    // than the accepted ones counts as false.
    const Case cases[] = {
        {R"({"nums":"10","digit":"3"})", R"({"nums":10,"text":null,"digit":3,"state":null})"},
        {R"({"nums":9.9,"text":5})", R"({"nums":9,"text":"5","digit":null,"state":null})"},
        {R"({"state":"1"})", R"({"nums":null,"text":null,"digit":null,"state":true})"},
        {R"({"state":"TRUE"})", R"({"nums":null,"text":null,"digit":null,"state":false})"},
        {R"({"nums":"ten"})", R"({"nums":null,"text":null,"digit":null,"state":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(OrderRuleSaleOrderRuleList::fromJson(parse(c.map)).toJson().dump(), c.written);
    }
}

}  // namespace
}  // namespace data_module::testing
