/*
 * Checks how invoice records are read from decoded JSON, written back and turned into what a
 * screen shows. Many tests call fromJson and toJson directly on small literals or on the first row
 * of a seed page, while two start a dev server and let the request converters decode its answers.
 * The fixtures install the global ERP converter before each test body runs. Some cases go past
 * conversion, to the due line of an invoice and to the related documents that a detail screen
 * keeps.
 */
#include "erp_json_support.h"

#include "core_base/generated/l10n/l10n.h"
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/invoice/vo/invoice_due_text.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// A full row of the seed page with some entries replaced.
Json invoiceSeedRow(std::initializer_list<std::pair<const char*, Json>> changes) {
    // The seed file is parsed anew on each call, so a value replaced for one case cannot reach the
    // next.
    Json row = seedJson("fn_sale_order_invoice_record.json")["data"][0];
    for (const auto& [key, value] : changes) row[key] = value;
    return row;
}

// Adds the English strings to the installed converter, because the due line is compared with
// English wording such as "Overdue by 9 days".
class InvoiceDueTextTest : public ErpJsonTest {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the converter would not be installed
        // without this call.
        ErpJsonTest::SetUp();
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    }
};

}  // namespace

TEST_F(ErpJsonTest, InvoiceRecordsEnterTheRegistry) {
    for (const char* name : {"InvoiceRecordEntity", "InvoiceRecordUserData", "InvoiceRecordFrameData",
                             "InvoiceRecordStr", "InvoiceStatEntity", "InvoiceRelationRecordEntity"}) {
        SCOPED_TRACE(name);
        const auto* entry = jsonConvert().classCollection()[name];
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->read, nullptr);
    }
    // The first id is text and must still arrive as the integer 1.
    auto relations = fromJsonAsT<List<InvoiceRelationRecordEntity>>(parseJson(R"([{"id":"1"},{"id":2}])"));
    // The outer check rules out a conversion error, the inner one a quiet absence, and both must
    // pass before the list is indexed.
    ASSERT_TRUE(relations.isRight() && relations.right());
    EXPECT_EQ((*relations.right())[0].id, 1);
}

// Pins the full set of keys each record writes and their order. The expected lists are not
// alphabetical, so they can match only while Json keeps keys in the order of insertion. A field
// added, dropped or moved in a record has to be changed here as well.
TEST_F(ErpJsonTest, InvoiceRecordsFromAnEmptyObjectWriteEveryKeyWithNullInTableOrder) {
    struct Case {
        const char* name;
        std::function<Json()> written;
        std::vector<std::string> keys;
    };
    const Json empty = Json::object();
    const Case cases[] = {
        {"InvoiceRecordEntity",
         [&] { return InvoiceRecordEntity::fromJson(empty).toJson(); },
         {"foreignCurrencyId",
          "foreignCurrencyCode",
          "exchangeRate",
          "magnifyNum",
          "exchangeDate",
          "exchangeDateStr",
          "localCurrencyCode",
          "foreignCurrencySymbol",
          "nucleus",
          "id",
          "uat",
          "localUat",
          "accountPeriodTime",
          "accountPeriodTimeStr",
          "accountPeriodDay",
          "accountPeriodName",
          "accountPeriodId",
          "customerId",
          "time",
          "timeStr",
          "number",
          "total",
          "localTotal",
          "amount",
          "localAmount",
          "discount",
          "localDiscount",
          "actual",
          "localActual",
          "userId",
          "peopleId",
          "file",
          "field",
          "data",
          "examine",
          "companyId",
          "userData",
          "peopleData",
          "frameData",
          "customerData",
          "accountData",
          "relation",
          "recordData",
          "str",
          "accountPeriodReturnInt",
          "orderStatus",
          "tagId",
          "tagList",
          "etimsPushStatus",
          "etimsCode",
          "etimsFailRemark"}},
        {"InvoiceRecordUserData",
         [&] { return InvoiceRecordUserData::fromJson(empty).toJson(); },
         {"id", "name", "username", "py", "companyId", "roleId", "user", "avatar", "person", "account",
          "warehouse", "filed", "state", "data"}},
        {"InvoiceRecordFrameData",
         [&] { return InvoiceRecordFrameData::fromJson(empty).toJson(); },
         {"id", "pid", "name", "sort", "data"}},
        {"InvoiceRecordStr",
         [&] { return InvoiceRecordStr::fromJson(empty).toJson(); },
         {"logistic", "type", "examine", "check", "nucleus", "cse", "invoice", "state"}},
        {"InvoiceStatEntity", [&] { return InvoiceStatEntity::fromJson(empty).toJson(); }, {"localUat"}},
        {"InvoiceRelationRecordEntity",
         [&] { return InvoiceRelationRecordEntity::fromJson(empty).toJson(); },
         {"voided",
          "gmtCreate",
          "gmtCreateStr",
          "type",
          "name",
          "id",
          "time",
          "timeStr",
          "number",
          "total",
          "localTotal",
          "actual",
          "localActual",
          "foreignCurrencyId",
          "foreignCurrencyCode",
          "money",
          "localMoney",
          "accountId",
          "userId",
          "peopleId",
          "data",
          "amount",
          "localAmount",
          "examine",
          "nucleus",
          "customerId"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json written = c.written();
        EXPECT_EQ(keysOf(written), c.keys);
        // An unread field is written as a key with null, not left out.
        EXPECT_TRUE(allNull(written));
    }
}

// Reads one changed field at a time inside an otherwise full seed row. Fractions are cut, not
// rounded: "12.5" gives 12 and "-7.9" gives -7, where rounding down would give -8. Blanks around a
// number are ignored, and text that holds no number leaves the field unset without failing the
// row.
TEST_F(ErpJsonTest, InvoiceRowIntegersComeFromNumbersAndTextsCutTowardZero) {
    struct Case {
        const char* key;
        Json given;
        std::optional<int64_t> read;
    };
    const Case cases[] = {
        {"exchangeRate", "129", 129},
        {"exchangeRate", 129, 129},
        {"localUat", "12.5", 12},
        {"localUat", 12.5, 12},
        {"localUat", "-7.9", -7},
        {"localUat", " 40 ", 40},
        {"localUat", "twelve", std::nullopt},
        {"localUat", "", std::nullopt},
        {"magnifyNum", "100", 100},
        {"accountPeriodReturnInt", "3", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.given.dump());
        const auto row = InvoiceRecordEntity::fromJson(invoiceSeedRow({{c.key, c.given}}));
        const Json written = row.toJson();
        if (c.read) {
            EXPECT_EQ(written[c.key], *c.read);
        } else {
            EXPECT_TRUE(written[c.key].is_null());
        }
        EXPECT_EQ(row.number, "INV20240601001");  // the rest of the row is read all the same
    }
}

TEST_F(ErpJsonTest, InvoiceRowKeepsItsRawFieldsAndWritesThemBackAsTheSameValues) {
    const Json seedRow = seedJson("fn_sale_order_invoice_record.json")["data"][0];
    const auto row = InvoiceRecordEntity::fromJson(seedRow);
    const Json written = row.toJson();
    // Both maps are const, and an nlohmann const lookup does not add a missing key, so every key
    // listed here has to exist in the seed row.
    for (const char* key :
         {"peopleData", "file", "field", "tagList", "accountData", "recordData", "etimsCode"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(written[key], seedRow[key]);
    }
    EXPECT_TRUE(written["file"].is_array());  // a list of maps, not read as files
    EXPECT_EQ(written["file"][0]["url"], "https://static.example/file/po.pdf");

    // raw values of the nested records too
    EXPECT_EQ(written["userData"]["roleId"], seedRow["userData"]["roleId"]);
    EXPECT_EQ(written["userData"]["person"], seedRow["userData"]["person"]);
    EXPECT_EQ(written["frameData"]["pid"], 0);
    EXPECT_EQ(written["str"]["nucleus"], "Paid");

    // left out and null alike are written as null
    Json without = seedRow;
    without.erase("peopleData");
    without["recordData"] = nullptr;
    const Json rewritten = InvoiceRecordEntity::fromJson(without).toJson();
    EXPECT_TRUE(rewritten["peopleData"].is_null());
    EXPECT_TRUE(rewritten["recordData"].is_null());

    // the whole row survives a write, an encoding and a second read
    const std::string text = erpJsonEncode(written);
    // The first read may already have changed a value, for example a text to an integer, so the
    // comparison is with the first written text and not with the seed. Equal text also means equal
    // key order.
    EXPECT_EQ(erpJsonEncode(InvoiceRecordEntity::fromJson(parseJson(text)).toJson()), text);
}

// A nested record accepts only a map. Text, a list and a number each leave userData unset and
// write a debug line, while its sibling records and plain fields are still read.
TEST_F(ErpJsonTest, InvoiceRowWhoseUserDataIsNoMapLosesOnlyThatField) {
    for (const Json& given : {Json("Amani"), Json::array({1, 2}), Json(7781)}) {
        SCOPED_TRACE(given.dump());
        DebugLines debug;
        const auto row = InvoiceRecordEntity::fromJson(invoiceSeedRow({{"userData", given}}));
        EXPECT_FALSE(row.userData);
        EXPECT_TRUE(debug.anyStartsWith("asT<InvoiceRecordUserData> "));
        ASSERT_TRUE(row.frameData);
        EXPECT_EQ(row.frameData->name, "Nairobi branch");
        ASSERT_TRUE(row.customerData);
        EXPECT_EQ(row.customerData->name, "Baraka Hardware Ltd");
        EXPECT_EQ(row.actual, "11600.00");
        EXPECT_EQ(row.examine, true);
    }
}

// The totals record keeps localUat as text, unlike the invoice row, which reads the same key as an
// integer. So 250.75 stays "250.75" instead of being cut to 250, and the comma and zeros of
// "1,200.00" survive.
TEST_F(ErpJsonTest, InvoiceTotalsKeepTheBalanceDueAsText) {
    struct Case {
        const char* json;
        std::optional<std::string> localUat;
    };
    const Case cases[] = {
        {R"({"localUat": 250})", "250"},
        {R"({"localUat": 250.75})", "250.75"},
        {R"({"localUat": "1,200.00"})", "1,200.00"},
        {R"({"localUat": null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(InvoiceStatEntity::fromJson(parseJson(c.json)).localUat, c.localUat);
    }
}

// Sends real requests through the client, so the route, the request body, the converter and the
// seed data are checked together.
TEST_F(ErpJsonTest, TheInvoiceListAnswersOfTheDevServerConvert) {
    devserver::DevServer server;
    // The base address is asked for only after a successful start, and the server is declared
    // before the client so that it is destroyed after it.
    ASSERT_GT(server.start(), 0);
    zq_http_kit::ApiClient api(server.baseUrl(), {});
    const Json filter = parseJson(R"({"current": 1, "size": 30})");

    auto page =
        pavu_test::await(api.post<PageEntity<InvoiceRecordEntity>>("/business/fnSaleOrderInvoice/record")
                             .body(filter)
                             .converter(&convertErpPage<InvoiceRecordEntity>)
                             .execute());
    ASSERT_TRUE(page.isRight() && page.right());
    const auto rows = page.right()->dataOrEmpty();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].nucleus, 4);
    EXPECT_EQ(rows[1].exchangeRate, 129);
    EXPECT_EQ(rows[1].magnifyNum, 100);
    EXPECT_EQ(rows[2].localUat, 5800);
    EXPECT_EQ(rows[2].accountPeriodReturnInt, 9);
    ASSERT_TRUE(rows[0].userData);
    EXPECT_EQ(rows[0].userData->username, "amani.o");

    auto totals = pavu_test::await(api.post<InvoiceStatEntity>("/business/fnSaleOrderInvoice/getTotalAmount")
                                       .body(filter)
                                       .converter(&convertErpRecord<InvoiceStatEntity>)
                                       .execute());
    ASSERT_TRUE(totals.isRight() && totals.right());
    EXPECT_EQ(totals.right()->localUat, "17400.50");  // the balances of its three rows
}

// The order of the rules decides the line. A nucleus of 2 or 4 counts as paid and ignores the
// overdue days, so 12 days late still gives the due date. Otherwise a count above zero gives the
// overdue line, with or without a date: 9 gives "Overdue by 9 days". Zero, negative and missing
// counts fall back to the due date, and a missing or empty date gives an empty text instead of a
// bare "Due: ".
TEST_F(InvoiceDueTextTest, TheDueLineFollowsPaymentAndDaysOverdue) {
    struct Case {
        const char* name;
        std::optional<int64_t> nucleus;
        std::optional<int64_t> overdueDays;
        std::optional<std::string> dueDate;
        const char* text;
    };
    const Case cases[] = {
        {"paid though past its date", 2, 12, "01/07/2024", "Due: 01/07/2024"},
        {"paid as older servers send it", 4, 12, "01/07/2024", "Due: 01/07/2024"},
        {"partly paid, not yet due", 1, 0, "15/07/2024", "Due: 15/07/2024"},
        {"partly paid, no days given", 1, std::nullopt, "15/07/2024", "Due: 15/07/2024"},
        {"unpaid, a negative count", 0, -3, "15/07/2024", "Due: 15/07/2024"},
        {"unpaid, one day overdue", 0, 1, "20/06/2024", "Overdue by 1 days"},
        {"partly paid, nine days overdue", 1, 9, "20/06/2024", "Overdue by 9 days"},
        {"no status, overdue", std::nullopt, 30, std::nullopt, "Overdue by 30 days"},
        {"not due, no due date", 1, 0, std::nullopt, ""},
        {"not due, an empty due date", 1, 0, "", ""},
        {"paid, no due date", 4, 5, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh row leaves every other field unset, so the text can depend only on the three
        // values set below.
        InvoiceRecordEntity row;
        row.nucleus = c.nucleus;
        row.accountPeriodReturnInt = c.overdueDays;
        row.accountPeriodTimeStr = c.dueDate;
        EXPECT_EQ(invoiceDueText(row).toStdString(), c.text);
    }
}

// Only true, 1 and the texts "1" and "true" count as voided. Other values that are not null read
// as false, "yes" included, and null stays unset so that unknown differs from not voided.
TEST_F(ErpJsonTest, RelatedDocumentFlagsAndNumbersFollowTheTextRules) {
    struct Case {
        const char* json;
        std::optional<bool> voided;
    };
    const Case cases[] = {
        {R"({"voided": "1"})", true},    {R"({"voided": "0"})", false},
        {R"({"voided": "true"})", true}, {R"({"voided": "false"})", false},
        {R"({"voided": true})", true},   {R"({"voided": 1})", true},
        {R"({"voided": "yes"})", false}, {R"({"voided": null})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(InvoiceRelationRecordEntity::fromJson(parseJson(c.json)).voided, c.voided);
    }
    // Conversion follows the field and not the value: the text "42" becomes an integer id, and the
    // number 10.5 becomes a text total.
    const auto record = InvoiceRelationRecordEntity::fromJson(parseJson(R"({"id": "42", "total": 10.5})"));
    EXPECT_EQ(record.id, 42);
    EXPECT_EQ(record.total, "10.5");
    EXPECT_FALSE(record.type);
    EXPECT_TRUE(record.toJson()["type"].is_null());
}

// Fetches one list of five related documents and filters it for each screen. The same document can
// be kept by one screen and dropped by another: 771 is missing from the sales order's list, and
// 772 from the outbound order's.
TEST_F(ErpJsonTest, EachDetailScreenKeepsOnlyTheRelatedDocumentsOfItsTypes) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    zq_http_kit::ApiClient api(server.baseUrl(), {});
    auto answer =
        pavu_test::await(api.get<List<InvoiceRelationRecordEntity>>("/business/billRelation/relationList")
                             .query(parseJson(R"({"type": "SO_SALE_ORDER", "keyId": 771})"))
                             .converter(&convertErpList<InvoiceRelationRecordEntity>)
                             .execute());
    ASSERT_TRUE(answer.isRight() && answer.right());
    const auto& records = *answer.right();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1].id, 772);
    EXPECT_EQ(records[1].voided, false);
    EXPECT_EQ(records[1].total, "11600.5");
    EXPECT_EQ(records[2].voided, true);
    EXPECT_FALSE(records[4].type);

    struct Case {
        const char* name;
        RelationDetailScreen screen;
        std::vector<int64_t> ids;
    };
    const Case cases[] = {
        {"invoice", RelationDetailScreen::invoice, {771, 772, 773}},
        {"payment receipt", RelationDetailScreen::paymentReceipt, {771, 772, 773}},
        {"sales order", RelationDetailScreen::saleOrder, {772, 773}},
        {"sales outbound order", RelationDetailScreen::saleOutboundOrder, {771, 773, 774}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> ids;
        // An unset id would appear as 0, which no case expects, so it fails the comparison.
        for (const auto& record : keptRelations(c.screen, records)) ids.push_back(record.id.value_or(0));
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_TRUE(keptRelations(RelationDetailScreen::invoice, {}).empty());
}

}  // namespace erp_module::test
