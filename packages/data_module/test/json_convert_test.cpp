#include "json_test_support.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/sku_entity.h"
#include "data_module/src/entity/store_entity.h"

#include <thread>

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

// The converted value in a comparable form: its written JSON, or "null".
template <class T>
std::string shown(const std::optional<T>& v) {
    if (!v) return "null";
    if constexpr (std::is_same_v<T, QuantityElement>) {
        return std::to_string(v->value) + (v->isNull ? " unreadable" : "");
    } else {
        return json::codec::writeValue(*v).dump();
    }
}

std::string convertAs(const std::string& type, const Json& value) {
    auto& c = jsonConvert();
    if (type == "String") return shown(c.convert<std::string>(value));
    if (type == "int") return shown(c.convert<int64_t>(value));
    if (type == "double") return shown(c.convert<double>(value));
    if (type == "bool") return shown(c.convert<bool>(value));
    if (type == "num") return shown(c.convert<Number>(value));
    if (type == "DateTime") return shown(c.convert<QDateTime>(value));
    if (type == "Map") return shown(c.convert<JsonMap>(value));
    if (type == "QuantityElement") return shown(c.convert<QuantityElement>(value));
    if (type == "StoreEntity") return shown(c.convert<StoreEntity>(value));
    if (type == "List<String>") return shown(c.convert<List<std::string>>(value));
    ADD_FAILURE() << "no such type in the table: " << type;
    return {};
}

struct ConvertCase {
    const char* type;
    const char* input;   // JSON text
    const char* result;  // the converted value written as JSON, or null
    const char* line;    // the start of the debug line, or nullptr for none
};

class JsonConvertTest : public JsonTest {};

TEST_F(JsonConvertTest, ConvertsEachValueByTheRequestedTypeName) {
    const ConvertCase cases[] = {
        // whole numbers: digits, else a real number cut toward zero, else nothing without a line
        {"int", "5", "5", nullptr},
        {"int", "\"5\"", "5", nullptr},
        {"int", "\" 7 \"", "7", nullptr},
        {"int", "\"+8\"", "8", nullptr},
        {"int", "12.9", "12", nullptr},
        {"int", "\"12.7\"", "12", nullptr},
        {"int", "\"-12.7\"", "-12", nullptr},
        {"int", "\"-3.5\"", "-3", nullptr},
        {"int", "\"1e3\"", "1000", nullptr},
        {"int", "\"abc\"", "null", nullptr},
        {"int", "true", "null", nullptr},
        {"int", "\"NaN\"", "null", "asT<int> Unsupported operation: Infinity or NaN toInt"},
        {"int", "\"Infinity\"", "null", "asT<int> Unsupported operation"},
        {"int", "null", "null", nullptr},
        // texts: the text form of any value
        {"String", "\"x\"", "\"x\"", nullptr},
        {"String", "12", "\"12\"", nullptr},
        {"String", "12.0", "\"12.0\"", nullptr},
        {"String", "0.1", "\"0.1\"", nullptr},
        {"String", "1e21", "\"1e+21\"", nullptr},
        {"String", "1.5e-7", "\"1.5e-7\"", nullptr},
        {"String", "-2.5", "\"-2.5\"", nullptr},
        {"String", "true", "\"true\"", nullptr},
        // real numbers: a text that is not one is an error
        {"double", "3", "3.0", nullptr},
        {"double", "2.5", "2.5", nullptr},
        {"double", "\"2.50\"", "2.5", nullptr},
        {"double", "\" 1e2 \"", "100.0", nullptr},
        {"double", "\"x\"", "null", "asT<double> FormatException: Invalid double x"},
        {"double", "false", "null", "asT<double> FormatException"},
        // flags: "1" and "true" only; 1.0 is written "1.0" and is no flag
        {"bool", "true", "true", nullptr},
        {"bool", "false", "false", nullptr},
        {"bool", "1", "true", nullptr},
        {"bool", "\"1\"", "true", nullptr},
        {"bool", "0", "false", nullptr},
        {"bool", "\"0\"", "false", nullptr},
        {"bool", "\"true\"", "true", nullptr},
        {"bool", "\"false\"", "false", nullptr},
        {"bool", "\"TRUE\"", "false", nullptr},
        {"bool", "\"yes\"", "false", nullptr},
        {"bool", "2", "false", nullptr},
        {"bool", "1.0", "false", nullptr},
        // numbers pass as they are; nothing converts to one
        {"num", "7", "7", nullptr},
        {"num", "7.5", "7.5", nullptr},
        {"num", "\"7\"", "null", "asT<num> num unimplemented,you can try running the app again"},
        // dates
        {"DateTime", "\"2024-03-05T14:07:09.120Z\"", "\"2024-03-05T14:07:09.120Z\"", nullptr},
        {"DateTime", "\"2024-03-05 14:07:09\"", "\"2024-03-05T14:07:09.000\"", nullptr},
        {"DateTime", "\"2024-03-05\"", "\"2024-03-05T00:00:00.000\"", nullptr},
        {"DateTime", "\"2024-03-05T16:07:09.120+02:00\"", "\"2024-03-05T14:07:09.120Z\"", nullptr},
        {"DateTime", "\"2024-03-05 09:07:09-05:00\"", "\"2024-03-05T14:07:09.000Z\"", nullptr},
        {"DateTime", "\"2024-02-30 08:00\"", "\"2024-03-01T08:00:00.000\"", nullptr},
        {"DateTime", "\"20240305T080910 Z\"", "\"2024-03-05T08:09:10.000Z\"", nullptr},
        {"DateTime", "20240305", "\"2024-03-05T00:00:00.000\"", nullptr},  // a number's text form
        {"DateTime", "\" 2024-03-05\"", "null",
         "asT<DateTime> FormatException: Invalid date format  2024-03-05"},
        {"DateTime", "\"yesterday\"", "null", "asT<DateTime> FormatException: Invalid date format yesterday"},
        // maps: the value itself, which must be a map
        {"Map", "{\"b\":1,\"a\":[2]}", "{\"b\":1,\"a\":[2]}", nullptr},
        {"Map", "\"x\"", "null", "asT<Map<String, dynamic>> type 'String' is not a subtype"},
        {"Map", "[1]", "null", "asT<Map<String, dynamic>> type 'List<dynamic>' is not a subtype"},
        // registered types: a map through the registered reader
        {"StoreEntity", "{\"id\":\"3\",\"companyId\":12}", nullptr, nullptr},
        {"StoreEntity", "\"x\"", "null",
         "asT<StoreEntity> type 'String' is not a subtype of type 'Map<String, dynamic>'"},
        {"StoreEntity", "[{}]", "null", "asT<StoreEntity> type 'List<dynamic>'"},
        {"StoreEntity", "{\"payTypeList\":[null]}", "null",
         "asT<StoreEntity> type 'Null' is not a subtype of type 'StorePaymentEntity'"},
        // no rule for the name
        {"List<String>", "[\"a\"]", "null",
         "asT<List<String>> List<String> unimplemented,you can try running the app again"},
        // the quantity rule: never a line; doubles times 10,000, halves away from zero
        {"QuantityElement", "null", "null", nullptr},
        {"QuantityElement", "1.5", "15000", nullptr},
        {"QuantityElement", "\"1.5\"", "15000", nullptr},
        {"QuantityElement", "\"1.23456\"", "12346", nullptr},
        {"QuantityElement", "\"-1.23455\"", "-12346", nullptr},
        {"QuantityElement", "\"0.09255\"", "925", nullptr},
        {"QuantityElement", "\" 2 \"", "20000", nullptr},
        {"QuantityElement", "\"abc\"", "0 unreadable", nullptr},
        {"QuantityElement", "true", "0 unreadable", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.input);
        lines().clear();
        const std::string result = convertAs(c.type, Json::parse(c.input));
        if (c.result) {
            EXPECT_EQ(result, c.result);
        }
        if (c.line) {
            ASSERT_EQ(lines().size(), 1u) << allLines();
            EXPECT_EQ(lines()[0].rfind(c.line, 0), 0u) << lines()[0];
        } else {
            EXPECT_TRUE(lines().empty()) << allLines();
        }
    }
}

TEST_F(JsonConvertTest, ARegisteredTypeReadsTheMapThroughItsReader) {
    auto store = jsonConvert().convert<StoreEntity>(parse(R"({"id":"3","companyId":12,"unknown":1})"));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->id, 3);
    EXPECT_EQ(store->companyId, "12");
    EXPECT_FALSE(store->storeName);
}

// Before the data module's converter is installed on a thread, a plain one is made there: it
// has the registry but no quantity rule. Each thread has its own.
TEST_F(JsonConvertTest, APlainConverterIsMadeOnFirstUseAndHasNoQuantityRule) {
    std::optional<QuantityElement> quantity;
    std::optional<StoreEntity> store;
    std::optional<SkuEntity> sku;
    std::thread worker([&] {
        quantity = jsonConvert().convert<QuantityElement>(Json("1.5"));
        store = jsonConvert().convert<StoreEntity>(Json::parse(R"({"id":4})"));
        sku = jsonConvert().convert<SkuEntity>(Json::parse(R"({"count":"2.5","stock":3})"));
    });
    worker.join();
    EXPECT_FALSE(quantity);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->id, 4);
    ASSERT_TRUE(sku);
    EXPECT_EQ(sku->stock, 3);
    EXPECT_EQ(sku->count.value, 10000) << "without the rule a quantity field keeps its default";
    ASSERT_EQ(lines().size(), 2u) << allLines();
    EXPECT_EQ(lines()[0].rfind(
                  "asT<QuantityElement> QuantityElement unimplemented,you can try running the app again", 0),
              0u);

    // this thread's converter was installed by the fixture and keeps its rule
    EXPECT_EQ(jsonConvert().convert<QuantityElement>(Json("1.5"))->value, 15000);
}

TEST_F(JsonConvertTest, ASingleValueGoesThroughConvert) {
    EXPECT_EQ(fromJsonAsT<int64_t>(Json("12")), 12);
    EXPECT_EQ(fromJsonAsT<std::string>(Json(12)), "12");
    EXPECT_EQ(fromJsonAsT<std::string>(Json("as is")), "as is");
    EXPECT_FALSE(fromJsonAsT<StoreEntity>(Json()));
    EXPECT_EQ(fromJsonAsT<JsonMap>(parse(R"({"k":1})"))->json(), parse(R"({"k":1})"));

    auto store = fromJsonAsT<StoreEntity>(parse(R"({"storeName":"North","payTypeList":[{"id":1}]})"));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->storeName, "North");
    ASSERT_TRUE(store->payTypeList);
    EXPECT_EQ(store->payTypeList->at(0).id, 1);
    EXPECT_TRUE(lines().empty()) << allLines();

    // one bad element inside a single entity: the entity is absent, with the line, no error
    EXPECT_FALSE(fromJsonAsT<StoreEntity>(parse(R"({"payTypeList":[{"id":1},null]})")));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].rfind("asT<StoreEntity> ", 0), 0u);

    // an object asked for as a list
    lines().clear();
    EXPECT_FALSE(fromJsonAsT<List<StoreEntity>>(parse(R"({"id":1})")));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].rfind("asT<List<StoreEntity>> ", 0), 0u);
}

// Values built in code never passed the HTTP layer's depth check: their text form is written
// without a call per level.
TEST_F(JsonConvertTest, AFieldNestedFarDeeperThanAStackReadsAsItsText) {
    constexpr int kDepth = 100000;
    Json deep = Json::array();
    Json* level = &deep;
    for (int i = 1; i < kDepth; ++i) {
        level->push_back(Json::array());
        level = &level->back();
    }
    const std::string text = std::string(kDepth, '[') + std::string(kDepth, ']');
    EXPECT_EQ(json::textForm(deep), text);

    Json record = Json::object();
    record["storeName"] = std::move(deep);  // moved: a copy would recurse
    const auto store = fromJsonAsT<StoreEntity>(record);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->storeName, text);
}

TEST_F(JsonConvertTest, AListIsReadElementByElementByTheRegisteredElementType) {
    auto stores = fromJsonAsT<List<StoreEntity>>(parse(R"([{"id":1},{"id":2,"companyId":7},{}])"));
    ASSERT_TRUE(stores);
    ASSERT_EQ(stores->size(), 3u);
    EXPECT_EQ((*stores)[0].id, 1);
    EXPECT_EQ((*stores)[1].companyId, "7");
    EXPECT_FALSE((*stores)[2].id);

    auto none = fromJsonAsT<List<StoreEntity>>(parse("[]"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_F(JsonConvertTest, AListOfAnUnregisteredTypeIsAbsentWithItsLine) {
    EXPECT_FALSE(fromJsonAsT<List<std::string>>(parse("[]")));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0], "List<String> not found");

    lines().clear();
    EXPECT_FALSE(fromJsonAsT<StoreEntity>(parse("[{}]")));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0], "StoreEntity not found");
}

TEST_F(JsonConvertTest, ATopLevelListRaisesForNonObjectsAndForFailingElements) {
    EXPECT_THROW(fromJsonAsT<List<std::string>>(parse(R"(["a","b"])")), json::JsonTypeError);
    EXPECT_THROW(fromJsonAsT<List<StoreEntity>>(parse(R"([{"id":1},null])")), json::JsonTypeError);
    EXPECT_THROW(fromJsonAsT<List<StoreEntity>>(parse(R"([{"id":1},3])")), json::JsonTypeError);
    // the element reads, but its own list holds a null: the reader's error comes out
    EXPECT_THROW(fromJsonAsT<List<StoreEntity>>(parse(R"([{"id":1},{"payTypeList":[null]}])")),
                 json::JsonTypeError);
    EXPECT_THROW(fromJsonAsT<List<StorePaymentEntity>>(parse(R"([{"children":"x"}])")), json::JsonTypeError);
    EXPECT_TRUE(lines().empty()) << allLines();
}

}  // namespace
}  // namespace data_module::testing
