/*
 * Holds the receipt print template to its JSON form and to the printing questions asked of it. A
 * stored answer carries the template as JSON text, so it is decoded twice before the entity reads
 * it. The tests then follow it through writing, reading back and damage to single sections, and
 * end with the derived answers: whether an entry or the notes print, which paper width applies and
 * which goods columns appear. Reading is lenient, so a wrong kind of value empties its own place
 * and leaves the rest intact.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/receipt_entity.h"

namespace data_module::testing {
namespace {

class ReceiptTemplateTest : public JsonTest {};

// The template inside a print-configuration answer, as the template worker decodes it.
ReceiptEntity templateOf(const char* file) {
    // The value of templateValue is a string that itself holds JSON, so the outer answer is parsed
    // by seed and the inner text by a second parse. Handing the string straight to fromJson would
    // give the entity a text instead of a map.
    return ReceiptEntity::fromJson(Json::parse(seed(file)["templateValue"].get<std::string>()));
}

// The key strings fix the order as well as the names, so moving a field in a writer fails here
// even if no value changes.
TEST_F(ReceiptTemplateTest, AnEmptyTemplateWritesItsFourteenKeysAsNull) {
    expectEmptyWrite<ReceiptEntity>(
        "templateName,paperSize,invoiceTimes,topMargins,bottomMargins,leftMargins,rightMargins,themeColor,"
        "company,"
        "document,customer,table,total,other");
    expectEmptyWrite<ReceiptValue>("value,enabled,source,width");
    expectEmptyWrite<ReceiptCompany>(
        "companyName,companyPhone,companyEmail,companyAddress,storeAddress,storeName,companyLogo,taxIdName,"
        "taxId");
    expectEmptyWrite<ReceiptDocument>(
        "documentTitle,documentNumber,documentDate,receiptNo,peopleName,paymentIdentifier,servedBy,remark,"
        "invoiceJurisdiction");
    expectEmptyWrite<ReceiptCustomer>("customName,customEmail,customPhone,taxId");
    expectEmptyWrite<receipt_template::ReceiptTable>("goodsName,quantity,price,taxRate,total");
    expectEmptyWrite<ReceiptTotal>(
        "total,actual,totalQuantity,change,discount,taxSummary,payment,pointEarnPoints,refundEarnPoints,"
        "pointDeductPoints,refundDeductPoints,coupon");
    expectEmptyWrite<ReceiptOther>("notes,customField1,customField2,showSerialNo,showSpecification");
}

TEST_F(ReceiptTemplateTest, AnEntryReadsItsValuesByTheirTypes) {
    // The switch and the width arrive as texts: "1" becomes true and "2" becomes 2. They are
    // written back as a real boolean and number, so the output is normalised and not a copy of the
    // input. The absent source still gets its key, with null.
    const auto entry = ReceiptValue::fromJson(parse(R"({"value":"Total","enabled":"1","width":"2"})"));
    EXPECT_EQ(entry.value, "Total");
    EXPECT_EQ(entry.enabled, true);
    EXPECT_EQ(entry.width, 2);
    EXPECT_FALSE(entry.source);
    EXPECT_EQ(entry.toJson().dump(), R"({"value":"Total","enabled":true,"source":null,"width":2})");
}

TEST_F(ReceiptTemplateTest, ATemplateWrittenAsTextAndReadBackIsEqual) {
    for (const char* file : {"print_config_sale_receipt.json", "print_config_refund_receipt.json"}) {
        SCOPED_TRACE(file);
        const ReceiptEntity stored = templateOf(file);
        const std::string text = stored.toJson().dump();
        const ReceiptEntity again = ReceiptEntity::fromJson(Json::parse(text));
        // Equality compares the records, and the text comparison below also catches a change in
        // key order or in the kind of a written value.
        EXPECT_EQ(again, stored);
        EXPECT_EQ(again.toJson().dump(), text);
    }
    // empty entries and sections stay empty: written as null, read back as none
    const ReceiptEntity refund = templateOf("print_config_refund_receipt.json");
    const ReceiptEntity again = ReceiptEntity::fromJson(Json::parse(refund.toJson().dump()));
    EXPECT_FALSE(again.invoiceTimes);
    // The assertion ends the test when the section is missing, because the lines below dereference
    // it and reading through an empty optional is undefined.
    ASSERT_TRUE(again.company);
    EXPECT_FALSE(again.company->companyPhone);
    ASSERT_TRUE(again.company->taxId);
    // An entry may be half filled: this one has a value but no switch, and the missing switch must
    // come back as none, not as false.
    EXPECT_FALSE(again.company->taxId->enabled);
    EXPECT_EQ(again.company->taxId->value, "P051234567X");
    ASSERT_TRUE(again.other && again.other->notes);
    // An empty text is a value of its own and must not collapse into none on the way through JSON.
    EXPECT_EQ(again.other->notes->value, "");
}

TEST_F(ReceiptTemplateTest, ASectionThatIsNoMapStaysEmptyWhileTheRestReads) {
    struct Case {
        const char* section;
        const char* value;
    };
    // The wrong kinds cover a text, a list, a boolean and a number. The list holds a proper map
    // inside, yet it is still no map itself and is not unwrapped. The paper size shows that a
    // single entry obeys the same rule as a section.
    const Case cases[] = {
        {"customer", R"("hidden")"}, {"table", R"([{"value":"Item"}])"}, {"company", "true"}, {"total", "3"},
        {"paperSize", R"("80mm")"},
    };
    const Json sale = Json::parse(seed("print_config_sale_receipt.json")["templateValue"].get<std::string>());
    // The yardstick is the undamaged template after reading and writing, not the raw map, so
    // normalised values such as "1" turned into true do not count as differences.
    const Json whole = ReceiptEntity::fromJson(sale).toJson();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " = " + c.value);
        // Each case damages a fresh copy; reusing one map would carry the earlier damage into
        // later cases and fail the comparison of the other keys.
        Json map = sale;
        map[c.section] = Json::parse(c.value);
        const ReceiptEntity read = ReceiptEntity::fromJson(map);
        const Json written = read.toJson();
        EXPECT_TRUE(written[c.section].is_null());
        for (const auto& [key, value] : whole.items()) {
            if (key == c.section) continue;
            EXPECT_EQ(written[key], value) << key;
        }
    }
    // the refund answer carries its customer block as a text
    const ReceiptEntity refund = templateOf("print_config_refund_receipt.json");
    EXPECT_FALSE(refund.customer);
    EXPECT_TRUE(refund.document && refund.table);
    // an entry given as a text is an empty entry
    const auto company =
        ReceiptCompany::fromJson(parse(R"({"companyName":"Pavu","companyPhone":{"value":"1"}})"));
    EXPECT_FALSE(company.companyName);
    // The phone is a proper map in the same section and still reads, so the loss stops at the bad
    // entry.
    EXPECT_TRUE(company.companyPhone);
}

TEST_F(ReceiptTemplateTest, AnEntryPrintsOnlyWhenSwitchedOn) {
    struct Case {
        const char* entry;  // nullptr: no entry at all
        bool printed;
    };
    // The switch alone decides, and it must be clearly on: true, "true" and 1 count, while null, a
    // missing switch, 0 and the unknown text "yes" leave the entry out. The value plays no part.
    const Case cases[] = {
        {nullptr, false},
        {"{}", false},
        {R"({"value":"Total"})", false},
        {R"({"value":"Total","enabled":null})", false},
        {R"({"value":"Total","enabled":false})", false},
        {R"({"value":"Total","enabled":"false"})", false},
        {R"({"value":"Total","enabled":0})", false},
        {R"({"value":"Total","enabled":"yes"})", false},
        {R"({"value":"Total","enabled":true})", true},
        {R"({"value":"Total","enabled":"true"})", true},
        {R"({"value":"Total","enabled":1})", true},
        {R"({"value":"","enabled":true})", true},  // a switch-only entry prints without a value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "no entry");
        // No entry and an entry read from {} are different inputs, an empty optional and a filled
        // one with empty fields, and both must answer false.
        const Opt<ReceiptValue> entry =
            c.entry ? Opt<ReceiptValue>(ReceiptValue::fromJson(parse(c.entry))) : std::nullopt;
        EXPECT_EQ(isPrinted(entry), c.printed);
    }
}

TEST_F(ReceiptTemplateTest, TheNotesPrintWheneverTheyHaveAText) {
    struct Case {
        const char* other;
        bool printed;
    };
    // Here the rule is the reverse of the ordinary entry: the text decides and the switch is
    // ignored. "Thank you" prints even with enabled false, while an empty or missing text does not
    // print even with enabled true.
    const Case cases[] = {
        {"{}", false},
        {R"({"notes":{"value":"Thank you","enabled":false}})", true},
        {R"({"notes":{"value":"Thank you"}})", true},
        {R"({"notes":{"value":"","enabled":true}})", false},
        {R"({"notes":{"enabled":true}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        EXPECT_EQ(ReceiptOther::fromJson(parse(c.other)).printsNotes(), c.printed);
    }
}

TEST_F(ReceiptTemplateTest, ThePaperSizeSelectsTheWidthWithoutItsSwitch) {
    struct Case {
        const char* paperSize;  // nullptr: no entry
        ReceiptPaperWidth width;
    };
    // The value must match one of the known texts exactly. "76mm" is unknown, " 58mm" has a
    // leading space and "58MM" differs in case, so all three fall back to 80 mm, as do a missing
    // value and a missing entry. The 58 mm case is switched off and still counts.
    const Case cases[] = {
        {R"({"value":"80mm","enabled":true})", ReceiptPaperWidth::mm80},
        {R"({"value":"58mm","enabled":false})", ReceiptPaperWidth::mm58},
        {R"({"value":"50mm"})", ReceiptPaperWidth::mm50},
        {R"({"value":"76mm","enabled":true})", ReceiptPaperWidth::mm80},
        {R"({"value":" 58mm"})", ReceiptPaperWidth::mm80},
        {R"({"value":"58MM"})", ReceiptPaperWidth::mm80},
        {R"({"enabled":true})", ReceiptPaperWidth::mm80},
        {nullptr, ReceiptPaperWidth::mm80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paperSize ? c.paperSize : "no entry");
        // Starting from an empty map leaves the key out altogether when the case has no entry,
        // instead of storing a null under it.
        Json map = Json::object();
        if (c.paperSize) map["paperSize"] = parse(c.paperSize);
        EXPECT_EQ(ReceiptEntity::fromJson(map).paperWidth(), c.width);
    }
    EXPECT_EQ(paperWidthText(ReceiptPaperWidth::mm58), "58mm");
    // The stored template gives 58 mm, which differs from the fallback, so this passes only if the
    // value was really read.
    EXPECT_EQ(paperWidthText(templateOf("print_config_sale_receipt.json").paperWidth()), "58mm");
}

TEST_F(ReceiptTemplateTest, TheGoodsTableHasTheSwitchedOnColumnsInTheirOrder) {
    using Kind = ReceiptColumnKind;
    struct Case {
        const char* name;
        const char* table;  // nullptr: no table section
        ReceiptKind receipt;
        std::vector<ReceiptColumn> columns;
    };
    // The columns stand in reverse of the printed order, so the expected order cannot come from
    // the map. The widths also vary in kind: the price has the text "1" and the tax rate has none,
    // which counts as 1.
    const char* full = R"({"total":{"value":"Amount","enabled":true,"width":2},
        "taxRate":{"value":"Tax","enabled":true},"price":{"value":"Price","enabled":true,"width":"1"},
        "quantity":{"value":"Qty","enabled":true,"width":1},"goodsName":{"value":"Item","enabled":true,"width":3}})";
    // A column needs its switch on, and a refund also drops the total although it is switched on.
    // A null or missing width gives 1, and a missing heading gives an empty text instead of
    // removing the column.
    const Case cases[] = {
        {"every column of a sale, in the fixed order",
         full,
         ReceiptKind::sale,
         {{Kind::goodsName, "Item", 3},
          {Kind::quantity, "Qty", 1},
          {Kind::price, "Price", 1},
          {Kind::taxRate, "Tax", 1},
          {Kind::total, "Amount", 2}}},
        {"a refund has no line total",
         full,
         ReceiptKind::refund,
         {{Kind::goodsName, "Item", 3},
          {Kind::quantity, "Qty", 1},
          {Kind::price, "Price", 1},
          {Kind::taxRate, "Tax", 1}}},
        {"switched-off and missing columns are left out",
         R"({"goodsName":{"value":"Item","enabled":true},"price":{"value":"Price","enabled":false},
            "total":{"value":"Amount","enabled":"1","width":null}})",
         ReceiptKind::sale,
         {{Kind::goodsName, "Item", 1}, {Kind::total, "Amount", 1}}},
        {"a column without a heading keeps its place",
         R"({"quantity":{"enabled":true,"width":"2"}})",
         ReceiptKind::sale,
         {{Kind::quantity, "", 2}}},
        {"no table", nullptr, ReceiptKind::sale, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json map = Json::object();
        if (c.table) map["table"] = parse(c.table);
        EXPECT_EQ(ReceiptEntity::fromJson(map).goodsColumns(c.receipt), c.columns);
    }
    const auto sale = templateOf("print_config_sale_receipt.json").goodsColumns(ReceiptKind::sale);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments. The stored template yields no tax rate column, so the total
    // follows the price directly.
    EXPECT_EQ(sale, (std::vector<ReceiptColumn>{{Kind::goodsName, "Item", 3},
                                                {Kind::quantity, "Qty", 1},
                                                {Kind::price, "Price", 1},
                                                {Kind::total, "Amount", 2}}));
}

}  // namespace
}  // namespace data_module::testing
