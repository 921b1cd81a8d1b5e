// The attribute-value page of the goods editor's specification picker: read leniently from the
// shapes servers send, and never failing on any of them.

#include "erp_module/src/entity/goods_attribute_reference_group_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_value_entity.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/test/erp_json_support.h"

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using Value = GoodsAttributeReferenceValueEntity;
using Values = List<Value>;

// Adds nothing to ErpJsonTest except a suite name of its own.
class ErpAttributeValuePageTest : public ErpJsonTest {};

// Runs attributeValuePage over one table of answers. Where a count is absent or unreadable, total
// and pages become 0, current becomes 1 and size becomes the number of items in the list.
TEST_F(ErpAttributeValuePageTest, ReadsEveryListKeyAndCountFormAndKeepsOnlyUsableValues) {
    struct Case {
        const char* name;
        const char* info;
        // The rows fill these by position, in this order: total, size, current, pages.
        int64_t total, size, current, pages;
        Values values;
    };
    // The outer braces are the list, the next pair the value, and the inner pair its base part,
    // which holds the id and the name.
    const Values red = {{{.id = 1, .name = "Red"}}};
    // A list key set to null is passed over, but one holding an object or a text still decides and
    // gives no items. Counts and ids may come as texts, so " 30 " is 30 and "+2" is 2, while "2.5"
    // is not accepted. The switches count only as real booleans, which is why id 10 with
    // "state":"false" is kept. An unreadable id gives way to attributeId, as "x" does to 3.
    const Case cases[] = {
        {"items under data", R"({"total":1,"size":30,"current":1,"pages":1,"data":[{"id":1,"name":"Red"}]})",
         1, 30, 1, 1, red},
        {"items under records", R"({"records":[{"id":1,"name":"Red"}]})", 0, 1, 1, 0, red},
        {"items under list", R"({"list":[{"id":1,"name":"Red"}]})", 0, 1, 1, 0, red},
        {"items under rows", R"({"rows":[{"id":1,"name":"Red"}]})", 0, 1, 1, 0, red},
        {"a null list key gives way to the next", R"({"data":null,"rows":[{"id":1,"name":"Red"}]})", 0, 1, 1,
         0, red},
        {"the first list key that is there decides",
         R"({"data":{},"records":[{"id":1,"name":"Red"}]})",
         0,
         0,
         1,
         0,
         {}},
        {"a list key holding a text", R"({"data":"none"})", 0, 0, 1, 0, {}},
        {"no items at all", R"({})", 0, 0, 1, 0, {}},
        {"counts as texts",
         R"({"total":"12","size":" 30 ","current":"+2","pages":"-1","data":[]})",
         12,
         30,
         2,
         -1,
         {}},
        {"counts that are no whole numbers",
         R"({"total":"x","size":"2.5","current":true,"pages":null,"data":[]})",
         0,
         0,
         1,
         0,
         {}},
        {"size is the number of items, skipped ones too", R"({"data":[{"id":1,"name":"Red"},7,"x",null]})", 0,
         4, 1, 0, red},
        {"ids and names under their other keys",
         R"({"data":[{"attributeId":"2","attributeName":"Blue"},{"id":"x","attributeId":3,"valueName":"Green"},
                     {"id":4,"name":null,"attributeName":null,"valueName":5}]})",
         0, 3, 1, 0,
         Values{{{.id = 2, .name = "Blue"}}, {{.id = 3, .name = "Green"}}, {{.id = 4, .name = "5"}}}},
        {"values that are not usable are dropped",
         R"({"data":[{"id":0,"name":"Zero"},{"id":5,"name":""},{"id":6},{"id":7,"name":"Off","disabled":true},
                     {"id":8,"name":"Stopped","state":false},{"id":9,"name":"On","state":true,"disabled":false},
                     {"id":10,"name":"Texts","state":"false","disabled":"true"},{"id":"1.5","name":"Half"}]})",
         0, 8, 1, 0, Values{{{.id = 9, .name = "On"}}, {{.id = 10, .name = "Texts"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = attributeValuePage(parseJson(c.info));
        // Stops the test here if there is no page, since the checks below dereference it.
        ASSERT_TRUE(page);
        EXPECT_EQ(page->total, c.total);
        EXPECT_EQ(page->size, c.size);
        EXPECT_EQ(page->current, c.current);
        EXPECT_EQ(page->pages, c.pages);
        EXPECT_EQ(page->dataOrEmpty(), c.values);
    }
}

// A bare list goes through the same filter as a wrapped one. Null, a text, a number or a boolean
// still gives a page, only an empty one, rather than no page or an exception.
TEST_F(ErpAttributeValuePageTest, ABareListIsThePageAndAnyOtherShapeListsNothing) {
    struct Case {
        const char* info;
        Values values;
    };
    // Of the five entries in the first row two remain: id 0, the text "x" and the value with state
    // false are dropped.
    const Case cases[] = {
        {R"([{"id":1,"name":"Red"},{"id":0,"name":"Zero"},{"attributeId":2,"valueName":"Blue"},"x",
             {"id":3,"name":"Off","state":false}])",
         Values{{{.id = 1, .name = "Red"}}, {{.id = 2, .name = "Blue"}}}},
        {"[]", {}},
        {"null", {}},
        {"\"page\"", {}},
        {"3", {}},
        {"true", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        // Declared outside the macro, because ASSERT_NO_THROW runs its statement in a block of its
        // own and the checks below need the result.
        std::optional<PageEntity<Value>> page;
        ASSERT_NO_THROW(page = attributeValuePage(parseJson(c.info)));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->dataOrEmpty(), c.values);
        // The page number is 1 even when the answer was null.
        EXPECT_EQ(page->current, 1);
    }
}

// A group reads its id, name and switch under its own keys, not its values' keys, and keeps the
// named values of the first list key that holds a list.
TEST_F(ErpAttributeValuePageTest, AGroupReadsItsOwnKeysAndItsNamedValues) {
    // The group's own part and its values are expected separately, because they are compared
    // separately below.
    struct Case {
        const char* name;
        const char* info;
        GoodsAttributeReferenceItem entry;  // the group's own id, name and switch
        Values values;
    };
    // Two rules differ from the page's. A switched-off value is kept here and marked disabled, as
    // "Slim" is, where the page drops it. A list key holding a text is passed over, so
    // "sub":"none" gives way to attributeList, and the values key after it is then ignored. With
    // none of its own keys present, a group has id 0 and an empty name.
    const Case cases[] = {
        {"plain keys",
         R"({"id":12,"name":"Colour","sub":[{"id":1,"name":"Red"}]})",
         {.id = 12, .name = "Colour"},
         Values{{{.id = 1, .name = "Red"}}}},
        {"the group's other keys",
         R"({"id":"x","attributeGroupId":"13","attributeGroupName":"Size","values":[{"attributeId":2,"valueName":"XL"}]})",
         {.id = 13, .name = "Size"},
         Values{{{.id = 2, .name = "XL"}}}},
        {"the last name key",
         R"({"id":14,"name":null,"groupName":7,"children":[]})",
         {.id = 14, .name = "7"},
         {}},
        {"a value's keys name no group",
         R"({"attributeId":15,"attributeName":"Red","valueName":"Blue"})",
         {.id = 0, .name = ""},
         {}},
        {"switched off by either key",
         R"({"id":16,"name":"Off","state":false})",
         {.id = 16, .name = "Off", .disabled = true},
         {}},
        {"values without a name are left out",
         R"({"id":17,"name":"Fit","attributeList":[{"id":3,"name":""},{"id":4,"name":"Slim","state":false},"x"]})",
         {.id = 17, .name = "Fit"},
         Values{{{.id = 4, .name = "Slim", .disabled = true}}}},
        {"the first list key that holds a list",
         R"({"id":18,"name":"Cut","sub":"none","attributeList":[{"id":5,"name":"Wide"}],"values":[{"id":6,"name":"No"}]})",
         {.id = 18, .name = "Cut"},
         Values{{{.id = 5, .name = "Wide"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto group = GoodsAttributeReferenceGroupEntity::fromJson(parseJson(c.info));
        // The cast to the base part limits the comparison to id, name and switch; the values are
        // left to the next check.
        EXPECT_EQ(static_cast<const GoodsAttributeReferenceItem&>(group), c.entry);
        EXPECT_EQ(group.values, c.values);
    }
}

}  // namespace
}  // namespace erp_module::test
