#include "entity_test_support.h"

#include "data_module/src/entity/category_brand_entity.h"
#include "data_module/src/entity/category_node_entity.h"

#include <unordered_set>

namespace data_module::testing {
namespace {

class CategoryTest : public JsonTest {};

// Each node's name and its children's, depth first: "a(b(c),d)".
std::string shapeOf(const CategoryNodeEntity& node) {
    std::string shape = node.name.value_or("?");
    if (node.sub && !node.sub->empty()) {
        shape += "(";
        for (std::size_t i = 0; i < node.sub->size(); ++i) shape += (i ? "," : "") + shapeOf(node.sub->at(i));
        shape += ")";
    }
    return shape;
}

TEST_F(CategoryTest, NodesReadAndWriteTheirSixKeys) {
    const RewriteCase cases[] = {
        {"node", R"({})", R"({"id":null,"pid":null,"name":null,"data":null,"code":null,"sub":null})"},
        {"node", R"({"id":12,"pid":0,"name":"Drinks","sub":[]})",
         R"({"id":"12","pid":"0","name":"Drinks","data":null,"code":null,"sub":[]})"},
        {"node", R"({"sub":[{"id":1},null]})",
         "fails: type 'Null' is not a subtype of type 'CategoryNodeEntity'"},
        {"node", R"({"sub":[{"sub":[{"sub":"x"}]}]})", "fails: type 'Null'"},
        {"node", R"({"sub":{"id":1}})", "fails: type '_Map<String, dynamic>' is not a subtype"},
    };
    expectRewrites({{"node", rewritten<CategoryNodeEntity>}}, cases);

    // the goods grid makes its "All" node by hand
    CategoryNodeEntity all;
    all.id = "-1";
    all.name = "All";
    EXPECT_EQ(all.toJson().dump(),
              R"({"id":"-1","pid":null,"name":"All","data":null,"code":null,"sub":null})");
}

TEST_F(CategoryTest, ADeepTreeKeepsItsStructureAndOrderThroughItsStoredText) {
    // four levels, children deliberately not in id order
    const Json tree = parse(R"([
        {"id":"9","pid":"0","name":"Food","data":"","code":"F","sub":[
            {"id":"93","pid":"9","name":"Snacks","data":null,"code":"F3","sub":[
                {"id":"932","pid":"93","name":"Crisps","data":"","code":"F32","sub":[
                    {"id":"9322","pid":"932","name":"Salted","data":"","code":"F322","sub":[]},
                    {"id":"9321","pid":"932","name":"Spicy","data":"","code":"F321","sub":null}]},
                {"id":"931","pid":"93","name":"Nuts","data":"","code":"F31","sub":[]}]},
            {"id":"91","pid":"9","name":"Bakery","data":"","code":"F1","sub":[]}]},
        {"id":"1","pid":"0","name":"Drinks","data":"","code":"D","sub":[]}])");
    const auto nodes = fromJsonAsT<List<CategoryNodeEntity>>(tree);
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 2u);
    EXPECT_EQ(shapeOf(nodes->at(0)), "Food(Snacks(Crisps(Salted,Spicy),Nuts),Bakery)");

    Json stored = Json::array();
    for (const auto& node : *nodes) stored.push_back(node.toJson());
    EXPECT_EQ(stored, tree);
    const auto back = fromJsonAsT<List<CategoryNodeEntity>>(Json::parse(stored.dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *nodes);
    EXPECT_FALSE(back->at(0).sub->at(0).sub->at(0).sub->at(1).sub.has_value());
}

TEST_F(CategoryTest, BrandsWriteSixKeysAndNeverTheMark) {
    const RewriteCase cases[] = {
        {"brand", R"({})", R"({"id":null,"name":null,"code":null,"pid":null,"state":null,"data":null})"},
        {"brand", R"({"isSelected":true,"id":4})",
         R"({"id":"4","name":null,"code":null,"pid":null,"state":null,"data":null})"},
        {"brand", R"({"state":"1"})",
         R"({"id":null,"name":null,"code":null,"pid":null,"state":true,"data":null})"},
        {"brand", R"({"state":"TRUE"})",
         R"({"id":null,"name":null,"code":null,"pid":null,"state":false,"data":null})"},
        {"brand", R"({"state":0,"name":"Acme","code":"A1","pid":"0","data":"x"})",
         R"({"id":null,"name":"Acme","code":"A1","pid":"0","state":false,"data":"x"})"},
    };
    expectRewrites({{"brand", rewritten<CategoryBrandEntity>}}, cases);
    EXPECT_FALSE(CategoryBrandEntity::fromJson(parse(R"({"isSelected":true})")).isSelected);
}

TEST_F(CategoryTest, BrandsAreTheSameEntryByIdAndMark) {
    const auto entry = [](const char* json, bool selected) {
        CategoryBrandEntity e = CategoryBrandEntity::fromJson(Json::parse(json));
        e.isSelected = selected;
        return e;
    };
    struct Case {
        const char* what;
        CategoryBrandEntity a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same id, other names", entry(R"({"id":"4","name":"Acme"})", false),
         entry(R"({"id":"4","name":"ACME Ltd"})", false), true},
        {"same id, both marked", entry(R"({"id":"4","state":true})", true),
         entry(R"({"id":"4","state":false})", true), true},
        {"same id, one marked", entry(R"({"id":"4"})", true), entry(R"({"id":"4"})", false), false},
        {"other ids", entry(R"({"id":"4","name":"Acme"})", false),
         entry(R"({"id":"5","name":"Acme"})", false), false},
        {"no ids", entry(R"({"name":"a"})", false), entry(R"({"name":"b"})", false), true},
        {"an id and none", entry(R"({"id":"4"})", false), entry(R"({})", false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        if (c.equal) {
            EXPECT_EQ(std::hash<CategoryBrandEntity>{}(c.a), std::hash<CategoryBrandEntity>{}(c.b));
        }
    }
    // a set of chosen entries holds each entry once, and a marked copy is another entry
    std::unordered_set<CategoryBrandEntity> chosen{entry(R"({"id":"4","name":"Acme"})", true),
                                                   entry(R"({"id":"4","name":"Other"})", true),
                                                   entry(R"({"id":"4"})", false)};
    EXPECT_EQ(chosen.size(), 2u);
}

}  // namespace
}  // namespace data_module::testing
