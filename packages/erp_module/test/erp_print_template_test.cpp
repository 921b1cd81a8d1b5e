/*
 * Follows a print template from the server's list of records to a decoded template and back to
 * JSON. A record holds its template as plain text, one record is chosen from the list, and only
 * then does decodePrintTemplate parse that text, so a broken template does no harm until it is
 * decoded. Decoding answers a failure value with a message instead of throwing. Inside a template,
 * sections and descriptors may each be absent, and a bad one is dropped while the rest is still
 * read. The last test runs the whole path against a dev server for each known module.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/entity/print_template_record_entity.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/pdf/print_template_source.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// An absent isDefault stands for a record that does not say whether it is the default, and an
// absent value for a record without a template. The id only serves to tell the records of a case
// apart.
PrintTemplateRecordEntity printTemplateRecord(std::optional<bool> isDefault, std::optional<std::string> value,
                                              const char* id) {
    PrintTemplateRecordEntity record;
    record.id = id;
    record.isDefault = isDefault;
    record.templateValue = std::move(value);
    return record;
}

}  // namespace

TEST_F(ErpJsonTest, PrintTemplateRecordsEnterTheRegistry) {
    for (const char* name : {"PrintTemplateEntity", "PrintTemplateValueEntity", "PrintTemplateCompany",
                             "PrintTemplateDocument", "PrintTemplateCustomer", "PrintTemplateTable",
                             "PrintTemplateTotal", "PrintTemplateOther", "PrintTemplateRecordEntity"}) {
        SCOPED_TRACE(name);
        // The lookup answers a pointer that is null for a name that was not registered, so it is
        // asserted before the entry's read function is looked at.
        const auto* entry = jsonConvert().classCollection()[name];
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->read, nullptr);
    }
    // Converts a whole list of descriptors by type. The text "2" becomes the width 2, and the
    // empty map beside it is a valid descriptor that does not fail the list.
    auto descriptors = fromJsonAsT<List<PrintTemplateValueEntity>>(parseJson(R"([{"width":"2"},{}])"));
    ASSERT_TRUE(descriptors.isRight() && descriptors.right());
    EXPECT_EQ((*descriptors.right())[0].width, 2);
}

TEST_F(ErpJsonTest, AnEmptyTemplateOrSectionWritesEachOfItsKeysWithNull) {
    struct Case {
        const char* name;
        // The types are written through a function each, so one loop can check them all although
        // each has its own fromJson and toJson.
        std::function<Json()> written;
        std::vector<std::string> keys;
    };
    // The functions in the table hold this by reference, so it has to be declared before them and
    // live as long as they do.
    const Json empty = Json::object();
    const Case cases[] = {
        {"PrintTemplateEntity",
         [&] { return PrintTemplateEntity::fromJson(empty).toJson(); },
         {"templateName", "company", "document", "customer", "table", "total", "description", "paperSize",
          "topMargins", "bottomMargins", "leftMargins", "rightMargins", "themeColor", "other"}},
        {"PrintTemplateValueEntity",
         [&] { return PrintTemplateValueEntity::fromJson(empty).toJson(); },
         {"name", "label", "type", "elType", "defaultValue", "namePath", "model", "value", "enabled",
          "source", "width"}},
        {"PrintTemplateCompany",
         [&] { return PrintTemplateCompany::fromJson(empty).toJson(); },
         {"companyName", "companyLogo", "companyPhone", "companyEmail", "companyAddress", "taxIdName",
          "taxId"}},
        {"PrintTemplateDocument",
         [&] { return PrintTemplateDocument::fromJson(empty).toJson(); },
         {"documentTitle", "documentNumber", "documentDate", "paymentTerms", "expirationDate", "salesperson",
          "salespersonPhone", "salespersonEmail", "paymentStamp", "printTime", "printNum", "deliveryMethod",
          "shippingAddress", "sourceWarehouse", "destinationWarehouse", "creator"}},
        {"PrintTemplateCustomer",
         [&] { return PrintTemplateCustomer::fromJson(empty).toJson(); },
         {"customName", "customPhone", "customEmail", "taxId", "customAddress"}},
        {"PrintTemplateTable",
         [&] { return PrintTemplateTable::fromJson(empty).toJson(); },
         {"lineNumber", "fundAccount", "settlementNumber", "skuNo", "goodsName", "description", "category",
          "brand", "spec", "warehouse", "unit", "quantity", "price", "discount", "taxRate", "tax", "amount",
          "remark"}},
        {"PrintTemplateTotal",
         [&] { return PrintTemplateTotal::fromJson(empty).toJson(); },
         {"subtotal", "totalQuantity", "discountAmount", "tax", "totalAmount", "paymentAmount",
          "payablesBalance", "taxSummary"}},
        {"PrintTemplateOther",
         [&] { return PrintTemplateOther::fromJson(empty).toJson(); },
         {"termsAndConditions", "notes", "footerContent"}},
        {"PrintTemplateRecordEntity",
         [&] { return PrintTemplateRecordEntity::fromJson(empty).toJson(); },
         {"id", "module", "templateValue", "type", "isDefault"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json written = c.written();
        // Compared as whole vectors, so the order in which a type writes its keys is pinned
        // together with their names.
        EXPECT_EQ(keysOf(written), c.keys);
        EXPECT_TRUE(allNull(written));
    }

    // a section that is there without keys is a section with every descriptor absent
    const auto withEmptySections =
        PrintTemplateEntity::fromJson(parseJson(R"({"company": {}, "table": {}, "other": {}})"));
    ASSERT_TRUE(withEmptySections.company && withEmptySections.table && withEmptySections.other);
    // A section given as an empty map equals one made in code, yet it is present. That is what
    // sets it apart from a section the template does not mention.
    EXPECT_EQ(*withEmptySections.company, PrintTemplateCompany{});
    const Json written = withEmptySections.toJson();
    // The empty table is not written back as an empty map but with its full set of 18 null keys,
    // while document, which was not given, is a single null.
    EXPECT_EQ(written["table"].size(), 18u);
    EXPECT_TRUE(allNull(written["table"]));
    EXPECT_TRUE(written["document"].is_null());
}

TEST_F(ErpJsonTest, ASectionOrDescriptorThatIsNoMapStaysAbsentWhileTheRestReads) {
    // Text, a list, a number and a boolean: one of each kind of JSON value, other than null, that
    // is not a map.
    for (const char* bad : {R"("header")", "[1, 2]", "7", "true"}) {
        SCOPED_TRACE(bad);
        Json tpl = parseJson(R"({"company": {"companyName": {"value": "Pavu Mart", "enabled": true},
                                             "companyPhone": {"value": "0700", "enabled": "1"}},
                                 "themeColor": {"value": "#E7E7E7"},
                                 "other": {"notes": {"value": "Thanks"}}})");
        // Each half of the round changes its own copy, so the bad section does not carry over into
        // the check of the bad descriptor.
        Json withBadSection = tpl;
        withBadSection["company"] = parseJson(bad);
        // Made anew in each round, so the line looked for below comes from this round's
        // conversion.
        DebugLines debug;
        const auto noCompany = PrintTemplateEntity::fromJson(withBadSection);
        EXPECT_FALSE(noCompany.company);
        // The dropped section leaves a trace in the debug output that names its type, which is the
        // only sign that something was there and could not be read.
        EXPECT_TRUE(debug.anyStartsWith("asT<PrintTemplateCompany> "));
        ASSERT_TRUE(noCompany.themeColor && noCompany.other && noCompany.other->notes);
        EXPECT_EQ(noCompany.themeColor->value, "#E7E7E7");
        EXPECT_EQ(noCompany.other->notes->value, "Thanks");

        // The same bad value one level lower costs only the descriptor: the company section stays,
        // and its phone is still read, with the text "1" as an enabled switch.
        Json withBadDescriptor = tpl;
        withBadDescriptor["company"]["companyName"] = parseJson(bad);
        const auto noName = PrintTemplateEntity::fromJson(withBadDescriptor);
        ASSERT_TRUE(noName.company);
        EXPECT_FALSE(noName.company->companyName);
        ASSERT_TRUE(noName.company->companyPhone);
        EXPECT_EQ(noName.company->companyPhone->enabled, true);
        EXPECT_EQ(noName.themeColor->value, "#E7E7E7");
    }
}

TEST_F(ErpJsonTest, DescriptorSwitchesAndWidthsFollowTheConverterRules) {
    struct Case {
        const char* json;
        std::optional<bool> enabled;
        std::optional<int64_t> width;
    };
    // A text that is no known switch, such as "yes", reads as false and not as absent; only the
    // missing key leaves the switch open. A width loses its fraction, so "2.5" gives 2, and text
    // without a number, empty text and null leave it absent without touching the switch beside it.
    const Case cases[] = {
        {R"({"enabled": "1", "width": "3"})", true, 3},
        {R"({"enabled": "true", "width": 2})", true, 2},
        {R"({"enabled": "0", "width": "2.5"})", false, 2},
        {R"({"enabled": "false", "width": "wide"})", false, std::nullopt},
        {R"({"enabled": "yes", "width": ""})", false, std::nullopt},
        {R"({"enabled": 1, "width": null})", true, std::nullopt},
        {R"({"enabled": false})", false, std::nullopt},
        {R"({})", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto descriptor = PrintTemplateValueEntity::fromJson(parseJson(c.json));
        EXPECT_EQ(descriptor.enabled, c.enabled);
        EXPECT_EQ(descriptor.width, c.width);
    }
}

TEST_F(ErpJsonTest, ThePrintTemplateChoiceTakesTheFirstDefaultElseTheFirst) {
    // The smallest text that decodes to a template, enough wherever a case only needs a template
    // to be there.
    const std::string value = "{}";
    struct Case {
        const char* name;
        List<PrintTemplateRecordEntity> records;
        std::optional<std::string> chosenId;
        bool hasTemplate;
    };
    // The choice is made first and the template is looked for afterwards. A default record without
    // a template is therefore still chosen and the answer is no template, even though the record
    // before it has one. With two defaults the earlier wins, and without any default the first
    // record is taken, whether its flag is false or absent.
    const Case cases[] = {
        {"an empty list", {}, std::nullopt, false},
        {"no default",
         {printTemplateRecord(false, value, "a"), printTemplateRecord(std::nullopt, value, "b")},
         "a",
         true},
        {"the second is default",
         {printTemplateRecord(false, value, "a"), printTemplateRecord(true, value, "b")},
         "b",
         true},
        {"two defaults",
         {printTemplateRecord(true, value, "a"), printTemplateRecord(true, value, "b")},
         "a",
         true},
        {"one record", {printTemplateRecord(false, value, "a")}, "a", true},
        {"the default has no template",
         {printTemplateRecord(false, value, "a"), printTemplateRecord(true, std::nullopt, "b")},
         "b",
         false},
        {"the first has no template, no default",
         {printTemplateRecord(false, std::nullopt, "a"), printTemplateRecord(false, value, "b")},
         "a",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chosen = choosePrintTemplateRecord(c.records);
        // An empty list gives no record to read an id from, so the expected id is absent there as
        // well.
        EXPECT_EQ(chosen ? chosen->id : std::nullopt, c.chosenId);
        EXPECT_EQ(chosenTemplateValue(c.records).has_value(), c.hasTemplate);
    }

    // "isDefault" read from the server's texts
    const auto records = fromJsonAsT<List<PrintTemplateRecordEntity>>(
        parseJson(R"([{"id": 1, "isDefault": "0", "templateValue": "{}"},
                      {"id": 2, "isDefault": "1", "templateValue": "{\"paperSize\": {\"value\": \"A5\"}}"}])"));
    ASSERT_TRUE(records.isRight() && records.right());
    // Runs the three steps in a row: "0" and "1" become flags, the second record is chosen for its
    // flag, and its text decodes to a template with the paper size A5.
    const auto text = chosenTemplateValue(*records.right());
    ASSERT_TRUE(text);
    const auto decoded = decodePrintTemplate(*text);
    ASSERT_TRUE(decoded.isRight());
    EXPECT_EQ(decoded.right().paperSize->value, "A5");
}

TEST_F(ErpJsonTest, APrintTemplateRecordKeepsItsTemplateTextAsItCame) {
    const auto record = PrintTemplateRecordEntity::fromJson(parseJson(
        R"({"id": 12, "module": "receipt_order", "templateValue": "{ \"notes\" :1 ,\"x\":\"\u00e9\"}",
                      "type": "1", "isDefault": "true"})"));
    EXPECT_EQ(record.id, "12");
    EXPECT_EQ(record.type, 1);
    EXPECT_EQ(record.isDefault, true);
    // The uneven spacing survives because the template text is not parsed here. The escape for the
    // accented letter belongs to the outer JSON, so parsing the record has already turned it into
    // the two UTF-8 bytes c3 a9.
    EXPECT_EQ(record.templateValue, "{ \"notes\" :1 ,\"x\":\"\xc3\xa9\"}");

    // Goes through the encoder and a fresh parse, so the quotes inside the template text must be
    // escaped on the way out and restored on the way in.
    const auto again = PrintTemplateRecordEntity::fromJson(parseJson(erpJsonEncode(record.toJson())));
    EXPECT_EQ(again, record);

    // a text that is no template is read without complaint; only decoding it fails
    const auto broken = PrintTemplateRecordEntity::fromJson(parseJson(R"({"templateValue": "{not json"})"));
    EXPECT_EQ(broken.templateValue, "{not json");
}

// Two kinds of text are refused: those that cannot be parsed, among them the empty text and a
// number too large for a double, and those that are valid JSON but not an object. The empty object
// is neither and gives a template with everything absent.
TEST_F(ErpJsonTest, DecodingATemplateTextAnswersAFailureValueInsteadOfThrowing) {
    const auto empty = decodePrintTemplate("{}");
    ASSERT_TRUE(empty.isRight());
    EXPECT_EQ(empty.right(), PrintTemplateEntity{});
    EXPECT_TRUE(allNull(empty.right().toJson()));

    for (const char* text : {"{not json", "", "[]", R"([{"company": {}}])", R"("a text")", "42", "null",
                             R"({"company": )", R"({"company": {"companyName": {"width": 1e400}}})"}) {
        SCOPED_TRACE(text);
        // Starts out empty, so if decoding did throw, the assertion after it would stop the round
        // before the result is used.
        std::optional<PrintTemplateResult> result;
        EXPECT_NO_THROW(result = decodePrintTemplate(text));
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->isLeft());
        EXPECT_FALSE(result->left().message.empty());
    }
    EXPECT_EQ(decodePrintTemplate("[1]").left().message, "The print template is not a JSON object");
    // Only the start of the message is compared, since rfind with position 0 finds the text at the
    // very beginning or not at all. What follows the colon differs with the input.
    EXPECT_EQ(decodePrintTemplate("{x").left().message.rfind("The print template is not valid JSON: ", 0),
              0u);
    // a number past every range ended the program (found by the print template's fuzz target)
    EXPECT_EQ(decodePrintTemplate(R"({"company": 1e400})")
                  .left()
                  .message.rfind("The print template is not valid JSON: ", 0),
              0u);
}

TEST_F(ErpJsonTest, ATemplateNestedTooDeepIsRefusedLikeOneThatIsNoJson) {
    // A reader that calls itself once per level could use up the stack at such a depth, and that
    // ends the program instead of raising an exception. The depth has to be refused before it gets
    // that far.
    constexpr std::size_t kLevels = 100000;
    // As many closing as opening brackets, so the text is well-formed and its depth is the only
    // reason to refuse it.
    const std::string deep = std::string(kLevels, '[') + std::string(kLevels, ']');
    // The nesting stands once in place of a section and once inside company under "name", which is
    // not among that section's keys. The limit thus holds for parts of the text that no field
    // reads.
    for (const auto& text :
         {R"({"company": )" + deep + "}", R"({"company": {"name": {"value": )" + deep + "}}}"}) {
        std::optional<PrintTemplateResult> result;
        EXPECT_NO_THROW(result = decodePrintTemplate(text));
        ASSERT_TRUE(result->isLeft());
        EXPECT_EQ(result->left().message, "The print template nests too deep");
    }
}

TEST_F(ErpJsonTest, TheTemplateOfEachDocumentKindRoundTripsFromTheServer) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    auto api = std::make_unique<zq_http_kit::ApiClient>(
        server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    // Takes the modules from the shared list, so a module added there is asked for here too, and
    // the dev server must then answer it with two records, the second being the default.
    for (const auto module : kPrintTemplateModules) {
        SCOPED_TRACE(std::string(module));
        Json query = Json::object();
        query["module"] = std::string(module);
        query["type"] = 1;
        auto answer =
            pavu_test::await(api->get<List<PrintTemplateRecordEntity>>("/base/printConfig/getConfigByTypeWeb")
                                 .query(query)
                                 .converter(&convertErpList<PrintTemplateRecordEntity>)
                                 .execute());
        ASSERT_TRUE(answer.isRight() && answer.right());
        const auto& records = *answer.right();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].module, std::string(module));

        const auto chosen = choosePrintTemplateRecord(records);
        ASSERT_TRUE(chosen && chosen->templateValue);
        EXPECT_EQ(chosen->id, records[1].id);  // the default one, its id given as text or number alike
        const auto decoded = decodePrintTemplate(*chosen->templateValue);
        ASSERT_TRUE(decoded.isRight());
        const auto& tpl = decoded.right();
        // These parts have to be there before the lines below reach into them, because reading
        // through an absent one is undefined.
        ASSERT_TRUE(tpl.document && tpl.document->documentTitle && tpl.table && tpl.other);

        // every key of the stored template is read and written back as it was, unread ones included
        const Json stored = parseJson(*chosen->templateValue);
        // Both sides go through the same encoder, which evens out spacing but leaves the order of
        // the keys. A key that the entity did not know would be missing on the left and fail the
        // comparison.
        EXPECT_EQ(erpJsonEncode(tpl.toJson()), erpJsonEncode(stored));
        EXPECT_EQ(tpl.table->goodsName->namePath, "goodsName");
        EXPECT_EQ(PrintTemplateEntity::fromJson(tpl.toJson()), tpl);

        // the stored text itself survives the record's round trip character for character
        for (const auto& record : records) {
            // Checks both records, not just the chosen one, so the text of the record that is not
            // the default has to survive as well.
            const auto again = PrintTemplateRecordEntity::fromJson(parseJson(erpJsonEncode(record.toJson())));
            EXPECT_EQ(again.templateValue, record.templateValue);
        }
    }
    // Lets go of the client while the server is still running.
    api.reset();
}

}  // namespace erp_module::test
