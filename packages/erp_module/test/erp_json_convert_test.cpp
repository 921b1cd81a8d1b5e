/*
 * Pins the rules by which a JSON value becomes a C++ value, and what happens when it cannot. Probe
 * records and a large table drive the global converter by type, while other tests look at the
 * registry of class names, lists, required fields and the encoder. Three outcomes are kept apart:
 * a value, a quiet or logged absence, and a conversion error. The converter is shared by the
 * process, so the fixture installs it before each of its tests, and one test resets it to see the
 * state before start-up.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/json/erp_entity_codec.h"
#include "erp_module/src/json/erp_json_encoder.h"

namespace erp_module::test {

// A record that no registry knows, and records with a list and a required field, for the rules
// that the registered records (which hold no list) cannot show.
struct UnlistedProbeRecord {
    // Its name is not in the registry, so the record can be declared and defined, but reading a
    // list of it gives only the debug line "List<UnlistedProbeRecord> not found".
    PAVU_ENTITY(UnlistedProbeRecord);
    PAVU_FIELD(Opt<int64_t>, id);
};
struct ListProbeRecord {
    PAVU_ENTITY(ListProbeRecord);
    PAVU_FIELD(Opt<List<int64_t>>, ids);
    PAVU_FIELD(Opt<std::string>, name);
};
struct RequiredProbeRecord {
    PAVU_ENTITY(RequiredProbeRecord);
    // Unlike an optional field, this one has an unset state that cannot be written: toJson throws
    // until the field holds a value.
    PAVU_ERP_REQUIRED(int64_t, id);
};
PAVU_DEFINE_ERP_ENTITY(UnlistedProbeRecord)
PAVU_DEFINE_ERP_ENTITY(ListProbeRecord)
PAVU_DEFINE_ERP_ENTITY(RequiredProbeRecord)

namespace {

// Turns any converted value into text, so that one table column can hold the results of all target
// types. Texts get single quotes, which keeps the text '12' apart from the number 12. An unset
// value is "none", whereas a quantity that is present but marked null ends in "/absent".
template <class T>
std::string shown(const std::optional<T>& v) {
    if (!v) return "none";
    if constexpr (std::is_same_v<T, std::string>)
        return "'" + *v + "'";
    else if constexpr (std::is_same_v<T, int64_t>)
        return std::to_string(*v);
    else if constexpr (std::is_same_v<T, double>)
        return Json(*v).dump();
    else if constexpr (std::is_same_v<T, bool>)
        return *v ? "true" : "false";
    else if constexpr (std::is_same_v<T, QDateTime>)
        return v->toString(Qt::ISODate).toStdString();
    else if constexpr (std::is_same_v<T, JsonMap>)
        return v->json().dump();
    else if constexpr (std::is_same_v<T, QuantityElement>)
        return std::to_string(v->value) + (v->isNull ? "/absent" : "");
    else
        return "id=" + std::to_string(v->id.value_or(-1));
}

struct Row {
    const char* type;
    // This is JSON source, not the value itself: 12 is a number, while a text needs its own quotes
    // inside the literal.
    const char* value;
    const char* result;
    // Tells a logged refusal from a quiet one; both convert to "none".
    bool debugLine;
};

// The target type is a template argument, so the name in the table has to be mapped to a call by
// hand. A name not listed falls through to WarehouseEntity, so a new type needs its own line
// before the last one.
std::string convertAs(const std::string& type, const Json& value) {
    const JsonConvert& c = jsonConvert();
    if (type == "String") return shown(c.convert<std::string>(value));
    // Text is parsed and cut toward zero: "-3.7" gives -3, "1e3" gives 1000 and "0xC" gives 12.
    // Booleans, maps and lists give nothing, without a debug line.
    if (type == "int") return shown(c.convert<int64_t>(value));
    // Hexadecimal text is refused here although an integer accepts it, and the refusals in the
    // table are logged.
    if (type == "double") return shown(c.convert<double>(value));
    // An out-of-range month rolls over: month 13 of 2024 becomes January 2025.
    if (type == "DateTime") return shown(c.convert<QDateTime>(value));
    // Each value kind but null gives true or false. The outcomes match a comparison of the value's
    // text with "1" and "true", which is why 1.0 and "TRUE" are false.
    if (type == "bool") return shown(c.convert<bool>(value));
    if (type == "Map") return shown(c.convert<JsonMap>(value));
    // The stored integer is the amount times 10000, rounded: 1.23456 gives 12346, not 12345. Text
    // that is no number gives a quantity marked null, while JSON null gives no quantity at all.
    if (type == "QuantityElement") return shown(c.convert<QuantityElement>(value));
    return shown(c.convert<WarehouseEntity>(value));
}

TEST(ErpJsonEncoder, AMapNestedPastAnyStackIsWrittenWithItsQuantities) {
    constexpr int kLevels = 100000;
    Json value = Json::array();
    Json* inner = &value;
    // Each array receives exactly one element, so the pointer to the innermost one stays valid
    // while the nest grows.
    for (int i = 0; i < kLevels; ++i) inner = &inner->emplace_back(Json::array());
    inner->push_back(quantityJson(core_module::QuantityElement::from("1.5")));
    // The nest is moved because copying an nlohmann value descends one call per level.
    const auto text = erpJsonEncode(std::move(value));
    // The outermost array exists before the loop, so 100000 rounds give 100001 brackets on each
    // side.
    EXPECT_EQ(text, std::string(kLevels + 1, '[') + "\"1.5\"" + std::string(kLevels + 1, ']'));
}

}  // namespace

TEST_F(ErpJsonTest, EveryRequestedTypeAgainstEveryValueKind) {
    // value kinds: number, float, text with blanks, hexadecimal text, Boolean, map, list, null
    const Row rows[] = {
        {"String", "12", "'12'", false},
        {"String", "12.9", "'12.9'", false},
        {"String", "\" 12 \"", "' 12 '", false},
        {"String", "\"0xC\"", "'0xC'", false},
        {"String", "true", "'true'", false},
        {"String", "{\"id\":3}", "'{\"id\":3}'", false},
        {"String", "[1]", "'[1]'", false},
        {"String", "null", "none", false},
        {"int", "12", "12", false},
        {"int", "12.9", "12", false},
        {"int", "\" 12 \"", "12", false},
        {"int", "\"0xC\"", "12", false},
        {"int", "\"-3.7\"", "-3", false},
        {"int", "\"1e3\"", "1000", false},
        {"int", "true", "none", false},
        {"int", "{\"id\":3}", "none", false},
        {"int", "[1]", "none", false},
        {"int", "\"abc\"", "none", false},
        {"int", "\"NaN\"", "none", true},
        {"int", "null", "none", false},
        {"double", "5", "5.0", false},
        {"double", "12.9", "12.9", false},
        {"double", "\" 12 \"", "12.0", false},
        {"double", "\"2.50\"", "2.5", false},
        {"double", "\"0xC\"", "none", true},
        {"double", "true", "none", true},
        {"double", "{\"id\":3}", "none", true},
        {"double", "[1]", "none", true},
        {"double", "\"NaN\"", "none", true},  // refused: no non-finite prices or rates
        {"double", "\"Infinity\"", "none", true},
        {"double", "null", "none", false},
        {"DateTime", "\"2024-05-14T09:12:40\"", "2024-05-14T09:12:40", false},
        {"DateTime", "\"2024-13-01 08:00\"", "2025-01-01T08:00:00", false},
        {"DateTime", "\"20240514T091240\"", "2024-05-14T09:12:40", false},
        {"DateTime", "12", "none", true},
        {"DateTime", "\" 12 \"", "none", true},
        {"DateTime", "true", "none", true},
        {"DateTime", "{\"id\":3}", "none", true},
        {"DateTime", "null", "none", false},
        {"bool", "1", "true", false},
        {"bool", "12", "false", false},
        {"bool", "1.0", "false", false},
        {"bool", "\"1\"", "true", false},
        {"bool", "\"true\"", "true", false},
        {"bool", "\"TRUE\"", "false", false},
        {"bool", "\"yes\"", "false", false},
        {"bool", "\"0xC\"", "false", false},
        {"bool", "true", "true", false},
        {"bool", "false", "false", false},
        {"bool", "{\"id\":3}", "false", false},
        {"bool", "[1]", "false", false},
        {"bool", "null", "none", false},
        {"Map", "12", "none", true},
        {"Map", "\" 12 \"", "none", true},
        {"Map", "true", "none", true},
        {"Map", "{\"id\":3}", "{\"id\":3}", false},
        {"Map", "[1]", "none", true},
        {"Map", "null", "none", false},
        {"QuantityElement", "12", "120000", false},
        {"QuantityElement", "12.9", "129000", false},
        {"QuantityElement", "\"1.23456\"", "12346", false},
        {"QuantityElement", "\"abc\"", "0/absent", false},
        {"QuantityElement", "true", "0/absent", false},
        {"QuantityElement", "{\"id\":3}", "0/absent", false},
        {"QuantityElement", "null", "none", false},
        {"WarehouseEntity", "12", "none", true},
        {"WarehouseEntity", "\"0xC\"", "none", true},
        {"WarehouseEntity", "true", "none", true},
        {"WarehouseEntity", "{\"id\":3}", "id=3", false},
        {"WarehouseEntity", "[1]", "none", true},
        {"WarehouseEntity", "null", "none", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " of " + row.value);
        DebugLines lines;
        EXPECT_EQ(convertAs(row.type, parseJson(row.value)), row.result);
        EXPECT_EQ(lines.anyStartsWith(std::string("asT<")), row.debugLine);
        if (row.debugLine) {
            const std::string name = std::string(row.type) == "Map" ? "Map<String, dynamic>" : row.type;
            EXPECT_TRUE(lines.anyStartsWith("asT<" + name + "> "));
        }
    }
}

TEST_F(ErpJsonTest, AKeyHoldingNullBehavesAsAnAbsentKey) {
    const auto withNulls =
        WarehouseEntity::fromJson(parseJson(R"({"id":null,"name":null,"stock":null,"burden":null})"));
    const auto empty = WarehouseEntity::fromJson(Json::object());
    EXPECT_EQ(withNulls, empty);
    EXPECT_EQ(withNulls.toJson(), empty.toJson());
    EXPECT_FALSE(withNulls.stock.has_value());
}

TEST(ErpJsonConvertGlobal, BeforeStartUpAQuantityIsUnimplementedAfterItTheErpConverterAnswers) {
    // The converter is global to the process, so an earlier test may have installed the ERP one;
    // the state before start-up has to be restored first.
    detail::resetJsonConvertForTests();
    {
        DebugLines lines;
        auto before = fromJsonAsT<QuantityElement>(Json("12.5"));
        // The missing support is no error: the call succeeds with nothing inside and writes one
        // line.
        ASSERT_TRUE(before.isRight());
        EXPECT_FALSE(before.right().has_value());
        ASSERT_EQ(lines.lines.size(), 1u);
        EXPECT_NE(lines.lines[0].find(
                      "asT<QuantityElement> QuantityElement unimplemented,you can try running the app again"),
                  std::string::npos);
        EXPECT_EQ(dynamic_cast<ErpModuleJsonConvert*>(&jsonConvert()), nullptr);
        EXPECT_EQ(jsonConvert().classCollection().size(),
                  162u);  // the plain converter has its own full registry
    }
    initErpJsonConvert();
    DebugLines lines;
    EXPECT_NE(dynamic_cast<ErpModuleJsonConvert*>(&jsonConvert()), nullptr);
    auto after = fromJsonAsT<QuantityElement>(Json("12.5"));
    ASSERT_TRUE(after.isRight() && after.right());
    EXPECT_EQ(after.right()->value, 125000);
    EXPECT_TRUE(fromJsonAsT<QuantityElement>(Json()).right() == std::nullopt);
    EXPECT_TRUE(lines.lines.empty());
}

TEST(ErpJsonRegistry, HoldsTheHundredSixtyTwoNamesInOrderWithTheBuiltClassesEntered) {
    JsonConvertClassCollection collection;
    ASSERT_EQ(collection.size(), 162u);
    EXPECT_EQ(collection.entries().front().name, "BusinessConfigEntity");
    EXPECT_EQ(collection.entries().back().name, "SaleListVo");
    for (std::size_t i = 0; i < collection.size(); ++i)
        EXPECT_EQ(collection.entries()[i].name, kErpTypeOrder[i]);
    EXPECT_TRUE(collection.contains("CustomerEntity"));
    // A quantity is converted outside the registry, and a list is found through the name of its
    // element type.
    EXPECT_FALSE(collection.contains("QuantityElement"));
    EXPECT_FALSE(collection.contains("List<WarehouseEntity>"));
    EXPECT_NE(collection["WarehouseEntity"], nullptr);
    EXPECT_NE(collection["TransferStockRecordEntity"], nullptr);
    EXPECT_EQ(collection["UnlistedProbeRecord"], nullptr);
}

TEST_F(ErpJsonTest, ListsKeepOrderRefuseNonObjectsAndNameWhatIsNotRegistered) {
    auto two = fromJsonAsT<List<WarehouseEntity>>(parseJson(R"([{"id":2},{"id":1}])"));
    ASSERT_TRUE(two.isRight() && two.right());
    ASSERT_EQ(two.right()->size(), 2u);
    EXPECT_EQ((*two.right())[0].id, 2);
    EXPECT_EQ((*two.right())[1].id, 1);
    EXPECT_TRUE(fromJsonAsT<List<WarehouseEntity>>(Json::array()).right()->empty());
    auto optionals = fromJsonAsT<List<std::optional<WarehouseEntity>>>(parseJson(R"([{"id":2}])"));
    ASSERT_TRUE(optionals.isRight() && optionals.right());
    EXPECT_EQ((*optionals.right())[0]->id, 2);
    // a list of dynamic values is the decoded list as it is
    EXPECT_EQ(fromJsonAsT<List<Json>>(parseJson("[1,null]")).right()->size(), 2u);

    DebugLines lines;
    auto unlisted = fromJsonAsT<List<UnlistedProbeRecord>>(parseJson(R"([{"id":1}])"));
    ASSERT_TRUE(unlisted.isRight());
    EXPECT_FALSE(unlisted.right().has_value());
    EXPECT_EQ(lines.lines, std::vector<std::string>{"List<UnlistedProbeRecord> not found"});

    // One element that is not a map fails the whole list as an error, and null counts as such an
    // element. An unregistered type, as above, is only logged.
    for (const char* text : {R"([{"id":1},3])", R"([{"id":1},null])", "[1,2]"}) {
        SCOPED_TRACE(text);
        auto bad = fromJsonAsT<List<WarehouseEntity>>(parseJson(text));
        ASSERT_TRUE(bad.isLeft());
        EXPECT_NE(std::string(bad.left().what()).find("is not a subtype of type 'Map<String, dynamic>'"),
                  std::string::npos);
    }
    // Integers are refused as elements here, while a list field of a record accepts them.
    EXPECT_TRUE(fromJsonAsT<List<int64_t>>(parseJson("[1,2]")).isLeft());
    EXPECT_FALSE(fromJsonAsT<WarehouseEntity>(Json()).right().has_value());
}

// A list field is strict and a nested record is lenient. A value that is no list, or an element
// that cannot be converted, throws for the whole record; a nested record of the wrong kind is left
// unset and logged. Null in place of the list counts as absent, but null inside it throws.
TEST_F(ErpJsonTest, AListFieldThatIsNoListOrHoldsNullFailsItsRecordANestedRecordOnlyStaysAbsent) {
    EXPECT_EQ(ListProbeRecord::fromJson(parseJson(R"({"ids":["1",2.5]})")).ids, (List<int64_t>{1, 2}));
    for (const char* text :
         {R"({"ids":"x"})", R"({"ids":{"a":1}})", R"({"ids":[1,null]})", R"({"ids":[1,"abc"]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ListProbeRecord::fromJson(parseJson(text)), JsonConvertError);
    }
    EXPECT_FALSE(ListProbeRecord::fromJson(parseJson(R"({"ids":null})")).ids.has_value());

    DebugLines lines;
    auto record =
        TransferStockRecordEntity::fromJson(parseJson(R"({"id":1,"userData":"gone","number":"DB1"})"));
    EXPECT_FALSE(record.userData.has_value());
    EXPECT_EQ(record.number, "DB1");
    EXPECT_TRUE(lines.anyStartsWith("asT<TransferStockRecordUserData> "));
}

TEST_F(ErpJsonTest, ARequiredFieldIsUnsetUntilReadAndWritingItUnsetIsTheConversionError) {
    RequiredProbeRecord fresh;
    EXPECT_FALSE(fresh.id.isSet());
    try {
        (void)fresh.toJson();
        FAIL() << "no error";
    } catch (const JsonConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("Field 'id'"), std::string::npos);
    }
    // The checked form returns the same failure as a left value instead of throwing.
    EXPECT_TRUE(checkedToJson(fresh).isLeft());
    auto read = RequiredProbeRecord::fromJson(parseJson(R"({"id":"7"})"));
    EXPECT_EQ(*read.id, 7);
    ASSERT_TRUE(checkedToJson(read).isRight());
    EXPECT_EQ(checkedToJson(read).right().dump(), R"({"id":7})");
    EXPECT_EQ(preset<int64_t>, 0);
    EXPECT_EQ(preset<std::string>, "");
    EXPECT_EQ(preset<bool>, false);
    EXPECT_EQ(preset<double>, 0.0);
}

}  // namespace erp_module::test
