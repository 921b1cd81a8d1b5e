/*
 * Reads transfer, sale, delivery and invoice details from JSON into entities, writes them back,
 * and checks which keys, nulls and value types survive. The usual path is fromJson, a look at some
 * fields, then toJson compared by key order or as a whole, with the seed answers as fuller input.
 * Bad input is followed at several levels: fromJson throws, the shared converter gives an empty
 * result and logs it, and a request or a print map ends as a Left. Some checks fetch the details
 * over HTTP from a server running inside the test process, so the request converter is exercised
 * too.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/request_builder.h"

#include <httplib.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace erp_module::test {
namespace {

// The error a detail's read ended with, or nothing when it read.
template <class Detail>
std::optional<std::string> detailReadFailure(const Json& map) {
    // A JsonConvertError is the one failure reported as a result. An exception of another type
    // passes through and fails the calling test, so a crash of a different kind is not mistaken
    // for an expected refusal.
    try {
        (void)Detail::fromJson(map);
        // An empty optional means the read succeeded, so callers expect false for good input and
        // true for bad input.
        return std::nullopt;
    } catch (const JsonConvertError& e) {
        // The message is copied into a string of its own because the pointer from what() is valid
        // no longer than the exception it belongs to.
        return std::string(e.what());
    }
}

// The order counts as much as the names: this list is compared as a vector with the keys in the
// order they were written, so a key moved, added or dropped in the writer fails the test.
const std::vector<std::string> kTransferFormKeys = {"id",
                                                    "time",
                                                    "timeStr",
                                                    "number",
                                                    "companyId",
                                                    "userId",
                                                    "data",
                                                    "examine",
                                                    "cost",
                                                    "file",
                                                    "userData",
                                                    "outWarehouseId",
                                                    "outWarehouseName",
                                                    "inWarehouseId",
                                                    "inWarehouseName",
                                                    "receivedTime",
                                                    "receivedTimeStr",
                                                    "receivedUserId",
                                                    "receivedName",
                                                    "receivedData",
                                                    "carrierId"};

// The order in which the carrier is written, which differs from the order of the input in the test
// that uses it.
const std::vector<std::string> kCarrierKeys = {"id",          "carrierId",    "carrierName", "driverName",
                                               "driverPhone", "licensePlate", "companyId",   "enterpriseId"};

// The header keys of the invoice's print map, in order. They are compared with the map from
// documentPrintData, not with the invoice entity's own toJson.
const std::vector<std::string> kInvoiceFormKeys = {"id",
                                                   "companyId",
                                                   "orderStatus",
                                                   "customerId",
                                                   "number",
                                                   "time",
                                                   "timeStr",
                                                   "accountPeriodTime",
                                                   "accountPeriodTimeStr",
                                                   "accountPeriodId",
                                                   "accountPeriodName",
                                                   "accountPeriodDay",
                                                   "foreignCurrencyCode",
                                                   "foreignCurrencyId",
                                                   "foreignCurrencySymbol",
                                                   "localCurrencyCode",
                                                   "delivery",
                                                   "etimsPayTypeCode",
                                                   "etimsPayTypeData",
                                                   "etimsInfo",
                                                   "etimsPushStatus",
                                                   "etimsCode",
                                                   "etimsFailRemark",
                                                   "customerData",
                                                   "peopleData",
                                                   "data",
                                                   "personData",
                                                   "file",
                                                   "totalNum",
                                                   "total",
                                                   "totalTat",
                                                   "actual",
                                                   "examine",
                                                   "goodPriceInTax",
                                                   "exchangeDate",
                                                   "magnifyNum",
                                                   "exchangeRate",
                                                   "discount",
                                                   "nucleus",
                                                   "userId",
                                                   "uat",
                                                   "amount",
                                                   "quickReceiveOrder",
                                                   "peopleId"};

// A loopback server answering GET paths with the standard envelope around an "info".
class DetailEnvelopeServer {
public:
    // The steps depend on their order. Binding first makes the port known before the thread
    // starts, and the constructor returns only once the server reports that it is running, so a
    // request sent right afterwards finds a listener and the destructor's stop acts on a running
    // server.
    DetailEnvelopeServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server is stopped, hence the separate thread.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~DetailEnvelopeServer() {
        // Stopping makes the blocking listen call return. Joining first would wait forever, and
        // leaving the thread unjoined would end the process when the std::thread is destroyed.
        server_.stop();
        thread_.join();
    }
    // The body is built once, here, and the handler keeps its own copy, so later changes to the
    // caller's JSON do not reach the answer. The envelope reports success with code "1" whatever
    // the info holds, which lets a test send a bad detail inside a good response.
    void answer(const std::string& path, const Json& info) {
        const std::string body = Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
        server_.Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json;charset=UTF-8");
        });
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    // Stays 0 until the constructor has bound the socket, and baseUrl() depends on the bound
    // value.
    int port_ = 0;
    std::thread thread_;
};

// --- transfer ---

TEST_F(ErpJsonTest, ATransferHoldingOnlyItsHeaderWritesEveryKey) {
    // One header key is enough to give the detail a form, while the other top-level parts stay
    // unset.
    const auto detail = TransferStockOrderDetailEntity::fromJson(parseJson(R"({"form": {"carrierId": 7}})"));
    const Json written = detail.toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"cost", "form", "info", "shippingAddress",
                                                         "ignoreZeroQuantityGoods"}));
    // Parts that were not in the input are written as null and not left out, so a reader can rely
    // on the keys being there.
    for (const char* key : {"cost", "info", "shippingAddress", "ignoreZeroQuantityGoods"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(written[key].is_null());
    }
    EXPECT_EQ(keysOf(written["form"]), kTransferFormKeys);
    // a number under the header's "carrierId" is its text, read and written
    ASSERT_TRUE(detail.form);
    EXPECT_EQ(detail.form->carrierId, "7");
    EXPECT_EQ(written["form"]["carrierId"], "7");
    for (const auto& key : kTransferFormKeys) {
        // The carrier id is the one header key that was given a value, so it is left out of the
        // null check.
        if (key == "carrierId") continue;
        SCOPED_TRACE(key);
        EXPECT_TRUE(written["form"][key].is_null());
    }
}

TEST_F(ErpJsonTest, ATransferCarrierKeepsItsEightKeysInOrder) {
    // The input keys are shuffled on purpose, so the expected order can come only from the writer.
    // The extra "address" key shows that a key the carrier does not know is dropped on reading.
    const auto detail = TransferStockOrderDetailEntity::fromJson(parseJson(
        R"({"shippingAddress": {"enterpriseId": 12, "licensePlate": "KDA 123B", "id": 501, "carrierId": "77",)"
        R"( "carrierName": "Rift Valley Haulage", "driverName": "Joseph Mwangi", "driverPhone": "+254733456789",)"
        R"( "companyId": 1870, "address": "not a carrier key"}})"));
    ASSERT_TRUE(detail.shippingAddress);
    // The carrier block holds its carrierId as a number, so the text "77" becomes 77. The header's
    // field of the same name goes the other way, from the number 7 to the text "7".
    EXPECT_EQ(detail.shippingAddress->carrierId, 77);
    const Json carrier = detail.toJson()["shippingAddress"];
    EXPECT_EQ(keysOf(carrier), kCarrierKeys);
    EXPECT_EQ(carrier, parseJson(R"({"id": 501, "carrierId": 77, "carrierName": "Rift Valley Haulage",)"
                                 R"( "driverName": "Joseph Mwangi", "driverPhone": "+254733456789",)"
                                 R"( "licensePlate": "KDA 123B", "companyId": 1870, "enterpriseId": 12})"));
}

TEST_F(ErpJsonTest, ACopyOfATransferIsItsOwn) {
    const auto original = TransferStockOrderDetailEntity::fromJson(seedJson("erp_transfers_order_info.json"));
    // Taken before the copy is touched, as the yardstick for the original at the end.
    const Json before = original.toJson();
    auto copy = original.copy();
    EXPECT_EQ(copy.toJson(), before);
    // These checks end the test if a list is missing or empty, since the lines below dereference
    // the optionals and index element 0.
    ASSERT_TRUE(copy.cost && !copy.cost->empty());
    ASSERT_TRUE(copy.info && !copy.info->empty());
    // quantities come through the copy as quantities
    EXPECT_EQ((*copy.info)[0].outWarehouseNums, QuantityElement::from(2));

    (*copy.cost)[0].money = "999.00";
    // The edits reach different depths: a field in a list element, the length of a list, a list
    // inside a line, a list in the header and a field of the carrier. A part shared between copy
    // and original would show up in the comparison below.
    copy.cost->push_back(TransferStockOrderDetailCost{});
    (*copy.info)[0].outSerial = List<std::string>{"SN-9"};
    copy.form->file->clear();
    copy.shippingAddress->driverName = "Someone else";

    EXPECT_EQ(original.toJson(), before);
    // Checks one changed value directly, so this part does not depend on toJson writing it.
    EXPECT_EQ((*original.cost)[0].money, "350.00");
}

TEST_F(ErpJsonTest, ACopyOfATransferWithALineWithoutItsSkuFails) {
    TransferStockOrderDetailEntity detail;
    // The list holds one default-built line without its required id. copy() throws a
    // JsonConvertError for it, so code that copies an entity filled by hand must expect that it
    // can fail.
    detail.info = List<OrderGoodsInfoEntity>{OrderGoodsInfoEntity{}};
    EXPECT_THROW((void)detail.copy(), JsonConvertError);
}

TEST_F(ErpJsonTest, ACostEntryThatIsNoListOfCostLinesFailsTheTransfer) {
    // The first two cases put an object and a text where the list belongs. The last two are lists
    // with an entry that is no object. In the third a valid line stands before the null, and the
    // whole transfer still fails; the good line is not kept on its own.
    const char* cases[] = {
        R"({"cost": {"id": 1}})",
        R"({"cost": "350"})",
        R"({"cost": [{"id": 1}, null]})",
        R"({"cost": [3]})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(detailReadFailure<TransferStockOrderDetailEntity>(parseJson(json)));
        // Created anew for each case, so a line logged for an earlier case cannot satisfy the
        // check below.
        DebugLines debug;
        // The same input that makes fromJson throw gives an empty result here, and the logged line
        // is what is left to tell why.
        EXPECT_FALSE(jsonConvert().convert<TransferStockOrderDetailEntity>(parseJson(json)));
        EXPECT_TRUE(debug.anyStartsWith("asT<TransferStockOrderDetailEntity>"));
    }
    // An empty list is a valid list, so having no cost lines is not an error.
    EXPECT_FALSE(detailReadFailure<TransferStockOrderDetailEntity>(parseJson(R"({"cost": []})")));
}

// --- sale detail ---

TEST_F(ErpJsonTest, AnEmptySaleDetailWritesFourNulls) {
    const Json empty = SaleDetailInfoEntity::fromJson(Json::object()).toJson();
    // Comparing the dumped text checks the names, their order and the nulls in one go.
    EXPECT_EQ(empty.dump(), R"({"form":null,"info":null,"shippingAddress":null,"cost":null})");
    const Json noLines = SaleDetailInfoEntity::fromJson(parseJson(R"({"info": []})")).toJson();
    // An empty list is written as an empty list. It stays distinct from null, which means that no
    // lines were sent.
    EXPECT_EQ(noLines["info"], Json::array());
}

TEST_F(ErpJsonTest, ASaleDetailWrittenAndReadBackLosesOnlyTheLinesSnapshots) {
    Json seed = seedJson("sale_outbound_order_info.json");
    const auto detail = SaleDetailInfoEntity::fromJson(seed);
    ASSERT_TRUE(detail.info && detail.info->size() == 2);
    // Makes sure the seed line really has a snapshot. Without it the loss checked at the end would
    // prove nothing.
    ASSERT_TRUE((*detail.info)[0].taxSnapshot);
    ASSERT_TRUE(detail.shippingAddress && detail.cost);
    EXPECT_EQ(detail.shippingAddress->detailAddress, "Moi Avenue 12");

    const Json written = detail.toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"form", "info", "shippingAddress", "cost"}));
    EXPECT_EQ(written["shippingAddress"].size(), 20u);
    const auto back = SaleDetailInfoEntity::fromJson(written);
    // The second round gives the same JSON as the first. The snapshots do not disturb this,
    // because toJson already left them out of the first result.
    EXPECT_EQ(back.toJson(), written);
    // A detail that has been through toJson can no longer supply the saved tax breakdown, so code
    // that needs it must hold on to the entity as first read.
    for (const auto& line : *back.info) EXPECT_FALSE(line.taxSnapshot);
}

TEST_F(ErpJsonTest, ASaleDetailWithALineOfAnUnknownTaxTypeGivesNoDetail) {
    Json seed = seedJson("sale_order_info.json");
    // Only the second line is spoiled, so the test shows that one bad line costs the whole detail
    // and not just itself.
    seed["info"][1]["taxSelectionType"] = "VAT";
    DebugLines debug;
    const auto answer = fromJsonAsT<SaleDetailInfoEntity>(seed);
    // A Right with nothing in it: this converter reports the failed read as a missing record. A
    // caller that checks isRight() alone would take it for success.
    ASSERT_TRUE(answer.isRight());
    EXPECT_FALSE(answer.right());
    // The failure is logged for the line and again for the detail around it, so both lines are
    // expected.
    EXPECT_TRUE(debug.anyStartsWith("asT<SaleGoodsInfoEntity>"));
    EXPECT_TRUE(debug.anyStartsWith("asT<SaleDetailInfoEntity>"));

    // through a request it is a failed request, not an empty success
    DetailEnvelopeServer server;
    server.answer("/business/saleOrder/info", seed);
    zq_http_kit::ApiClient api(server.baseUrl(), {});
    // The envelope says code "1", so the Left comes from convertErpRecord, which does not let the
    // empty record pass as an answer. That is why these reads need this converter.
    auto result = pavu_test::await(api.get<SaleDetailInfoEntity>("/business/saleOrder/info")
                                       .converter(&convertErpRecord<SaleDetailInfoEntity>)
                                       .execute());
    ASSERT_TRUE(result.isLeft());
    // The server sent no error code of its own for this, so the failure carries the client's
    // default one.
    EXPECT_EQ(result.left().code, zq_http_kit::kDefaultErrorCode);
}

// --- delivery ---

TEST_F(ErpJsonTest, DeliveryDetailsReadAsTheirListsAllow) {
    const auto detail =
        DeliveryInfoEntity::fromJson(parseJson(R"({"form": null, "info": [], "cost": null})"));
    // A null form or cost reads as unset, while an empty info list reads as a list with no lines.
    // The dump below keeps that difference.
    EXPECT_FALSE(detail.form);
    ASSERT_TRUE(detail.info);
    EXPECT_TRUE(detail.info->empty());
    EXPECT_FALSE(detail.cost);
    EXPECT_EQ(detail.toJson().dump(), R"({"form":null,"info":[],"shippingAddress":null,"cost":null})");

    // An object is not accepted in place of a list, nor is a null as a line.
    for (const char* json : {R"({"info": {}})", R"({"cost": {}})", R"({"info": [null]})"}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(detailReadFailure<DeliveryInfoEntity>(parseJson(json)));
    }
    // The rule holds inside the header as well: a single file must still come in a list.
    EXPECT_TRUE(detailReadFailure<DeliveryInfoForm>(parseJson(R"({"file": {"name": "a"}})")));
}

TEST_F(ErpJsonTest, DeliveryTotalsGivenAsNumbersReadAsDecimalText) {
    // The two numbers and the one text all end up as text: 12.5 becomes "12.5", and 200 becomes
    // "200" with no decimals added.
    const auto totals =
        DeliveryStatEntity::fromJson(parseJson(R"({"total": 12.5, "money": 200, "cost": "0"})"));
    EXPECT_EQ(totals.total, "12.5");
    EXPECT_EQ(totals.money, "200");
    EXPECT_EQ(totals.cost, "0");
    EXPECT_FALSE(totals.localTotal);
    // Just three totals were sent, yet toJson writes all twelve keys.
    EXPECT_EQ(keysOf(totals.toJson()).size(), 12u);
}

TEST_F(ErpJsonTest, ADeliveryHeaderKeepsItsRateAndLocalAmountsAsDecimals) {
    struct Case {
        const char* json;
        double exchangeRate;
    };
    // The rate may come as text or as a number. The fractions guard against reading it as an
    // integer, which would turn 2.9 into 2 and 0.0078 into 0.
    const Case cases[] = {
        {R"({"exchangeRate": "0.0078"})", 0.0078},
        {R"({"exchangeRate": 0.0078})", 0.0078},
        {R"({"exchangeRate": 3})", 3},
        {R"({"exchangeRate": 2.9})", 2.9},
        {R"({"exchangeRate": null})", 1},  // none sent: the company currency
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto form = DeliveryInfoForm::fromJson(parseJson(c.json));
        // Exact comparison of doubles works here because both sides come from the same decimal
        // digits and nothing is calculated in between.
        EXPECT_EQ(form.exchangeRate, c.exchangeRate);
        EXPECT_EQ(form.toJson()["exchangeRate"], c.exchangeRate);
        // The same input read as a sales order header and then converted must give the same rate,
        // including 1 for null.
        EXPECT_EQ(
            DeliveryInfoForm::fromSaleRecord(SaleRecordEntity::fromJson(parseJson(c.json))).exchangeRate,
            c.exchangeRate);
    }
    // The amounts mix text and numbers on purpose, since the fields differ in type: localTotal
    // 4060.9 is kept as the text "4060.9", while total, sent with the same number, stays a number.
    // The text "1" for examine becomes true.
    const auto form = DeliveryInfoForm::fromJson(parseJson(
        R"({"cost": "12.75", "localTotal": 4060.9, "localTaxAmount": "560.35", "total": 4060.9, "examine": "1",)"
        R"( "exchangeDateStr": "04/03/2024", "companyId": 1871, "invoiceAmount": 0.5,)"
        R"( "peopleData": {"id": 17, "name": "Peter Kamau"}, "currencyDTO": {"currencyCode": "KES"}})"));
    EXPECT_EQ(form.cost, "12.75");
    EXPECT_EQ(form.localTotal, "4060.9");
    EXPECT_EQ(form.localTaxAmount, "560.35");
    EXPECT_EQ(form.invoiceAmount, "0.5");
    EXPECT_EQ(form.total, 4060.9);
    EXPECT_EQ(form.examine, true);
    EXPECT_EQ(form.companyId, 1871);
    const Json written = form.toJson();
    // the sales order header's keys in their order, then the delivery's own
    std::vector<std::string> keys = keysOf(SaleRecordEntity{}.toJson());
    // Building the expected list from an empty sales order header keeps it in step when that
    // header gains a key. A new key of the delivery itself has to be added here, in the position
    // where it is written.
    for (const char* own : {"invoiceAmount", "companyId", "userId", "exchangeDateStr", "localTotal",
                            "localDiscount", "localActual", "localTaxAmount"})
        keys.push_back(own);
    EXPECT_EQ(keysOf(written), keys);
    // Two keys were sent for the person and five are written, the absent ones included.
    EXPECT_EQ(keysOf(written["peopleData"]),
              (std::vector<std::string>{"id", "name", "number", "state", "warehouseType"}));
    EXPECT_EQ(written["currencyDTO"]["currencyCode"], "KES");
    // Dereferencing the result relies on the conversion succeeding. What was written, with its mix
    // of text and numbers, reads back and is written again unchanged.
    EXPECT_EQ(jsonConvert().convert<DeliveryInfoForm>(written)->toJson(), written);
    // a sales order's header as a delivery's: the common fields as they are, none of its own
    const DeliveryInfoForm converted = DeliveryInfoForm::fromSaleRecord(SaleRecordEntity::fromJson(written));
    EXPECT_EQ(converted.cost, "12.75");
    EXPECT_EQ(converted.total, 4060.9);
    EXPECT_EQ(converted.peopleData, form.peopleData);
    EXPECT_FALSE(converted.companyId);
    EXPECT_FALSE(converted.localTotal);
    const Json convertedJson = converted.toJson();
    // Compares the shared keys by value, so a field forgotten in fromSaleRecord shows up by name.
    for (const auto& key : keysOf(SaleRecordEntity{}.toJson()))
        EXPECT_EQ(convertedJson[key], written[key]) << key;
}

// --- invoice ---

TEST_F(ErpJsonTest, TheInvoicePrintMapHoldsEveryKeyInOrder) {
    const auto detail = InvoiceInfoEntity::fromJson(seedJson("fn_sale_order_invoice_info.json"));
    const auto printData = documentPrintData(std::optional<InvoiceInfoEntity>(detail));
    // The map is read from the Right side, so the test must stop here if building it failed.
    ASSERT_TRUE(printData.isRight());
    const Json& map = printData.right();
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"form", "info"}));
    EXPECT_EQ(keysOf(map["form"]), kInvoiceFormKeys);
    EXPECT_EQ(
        map["form"]["peopleData"],
        parseJson(
            R"({"id": 17, "name": "Peter Kamau", "number": "E017", "state": true, "warehouseType": null})"));
    EXPECT_EQ(map["form"]["file"], parseJson(R"([{"name": "signed-invoice.pdf",)"
                                             R"( "url": "https://files.example.test/signed-invoice.pdf"}])"));
    EXPECT_EQ(map["form"]["personData"], parseJson(R"({"id": 17, "name": "Peter Kamau"})"));
    EXPECT_EQ(map["form"]["exchangeRate"], "1");  // a number in the answer, text in this head
    EXPECT_EQ(keysOf(map["form"]["etimsPayTypeData"]),
              (std::vector<std::string>{"code", "codeName", "codeDescription", "taxRate"}));
    // The lines are indexed below, so a wrong count has to end the test at once.
    ASSERT_EQ(map["info"].size(), 2u);
    // each line's saved tax breakdown rides along as read, for the print's tax summary
    for (std::size_t i = 0; i < map["info"].size(); ++i) {
        const Json& line = map["info"][i];
        const auto& saved = detail.info->at(i).taxSnapshot;
        // Holds in both directions: a line with a snapshot must carry the key, and a line without
        // one must not, not even as null.
        EXPECT_EQ(line.contains("taxSnapshot"), saved.has_value());
        if (saved) {
            // Reading the printed snapshot back and comparing it with the entity's own shows that
            // nothing was lost on the way into the map. toJson would not do here, as it leaves the
            // snapshot out.
            const auto read = SaleLineTaxSnapshot::fromJson(line["taxSnapshot"]);
            ASSERT_TRUE(read.isRight());
            EXPECT_EQ(read.right(), *saved);
        }
        EXPECT_FALSE(line.contains("taxSelectionType"));
    }
    // quantities stay quantities until the encoder writes them as their text
    EXPECT_EQ(quantityIn(map["info"][0]["nums"]), QuantityElement::from(2));
    // The encoder does the last step: the quantity 2 in the map comes out as the text "2" and not
    // as a number.
    const Json encoded = parseJson(erpJsonEncode(map));
    EXPECT_EQ(encoded["info"][0]["nums"], "2");
    EXPECT_EQ(encoded["info"][1]["nums"], "1");
}

TEST_F(ErpJsonTest, ADetailWhoseLineCannotBeWrittenPrintsAsAFailure) {
    auto invoice = InvoiceInfoEntity::fromJson(seedJson("fn_sale_order_invoice_info.json"));
    // The other lines stay valid, so the failure can come only from the added one.
    invoice.info->push_back(OrderGoodsInfoEntity{});  // no "goodSpecificsInfoId"
    const auto invoiceData = documentPrintData(std::optional<InvoiceInfoEntity>(invoice));
    ASSERT_TRUE(invoiceData.isLeft());
    // The error names the missing key, which is what makes a failed print traceable.
    EXPECT_NE(std::string(invoiceData.left().what()).find("goodSpecificsInfoId"), std::string::npos);

    auto transfer = TransferStockOrderDetailEntity::fromJson(seedJson("erp_transfers_order_info.json"));
    transfer.info->push_back(OrderGoodsInfoEntity{});
    EXPECT_TRUE(documentPrintData(std::optional<TransferStockOrderDetailEntity>(transfer)).isLeft());

    // no detail prints as an empty map
    const auto none = documentPrintData(std::optional<TransferStockOrderDetailEntity>());
    ASSERT_TRUE(none.isRight());
    EXPECT_EQ(none.right(), Json::object());
}

TEST_F(ErpJsonTest, AnInvoiceDetailFailsWithItsLinesAndKeepsItsShape) {
    Json seed = seedJson("fn_sale_order_invoice_info.json");
    // Unlike the sale and delivery details, an invoice writes only these two keys, with no
    // shipping address or cost.
    EXPECT_EQ(InvoiceInfoEntity::fromJson(Json::object()).toJson().dump(), R"({"form":null,"info":null})");
    EXPECT_EQ(InvoiceInfoEntity::fromJson(parseJson(R"({"info": []})")).toJson()["info"], Json::array());

    const auto detail = InvoiceInfoEntity::fromJson(seed);
    const Json written = detail.toJson();
    // Compares the written forms and not the entities, so it covers what toJson writes.
    EXPECT_EQ(InvoiceInfoEntity::fromJson(written).toJson(), written);

    // The seed is spoiled only now, after the checks above have read it intact.
    seed["info"][0]["taxSelectionType"] = "VAT_16";
    DebugLines debug;
    EXPECT_FALSE(jsonConvert().convert<InvoiceInfoEntity>(seed));
    // The message is searched for in all the captured lines, so the test depends neither on which
    // line carries it nor on the text around it.
    bool carriesMessage = false;
    for (const auto& line : debug.lines)
        carriesMessage |= line.find("Unknown tax selection type: VAT_16") != std::string::npos;
    EXPECT_TRUE(carriesMessage);
}

// --- the dev server's answers ---

TEST_F(ErpJsonTest, TheDocumentDetailAnswersOfTheDevServerConvert) {
    devserver::DevServer server;
    // A port above 0 means the server has started. Without it the requests below would have no
    // address to go to.
    ASSERT_GT(server.start(), 0);
    zq_http_kit::ApiClient api(server.baseUrl(), {});
    const Json id = parseJson(R"({"id": 7301})");

    auto transfer = pavu_test::await(api.get<TransferStockOrderDetailEntity>("/business/transfersOrder/info")
                                         .query(parseJson(R"({"id": 6601})"))
                                         .converter(&convertErpRecord<TransferStockOrderDetailEntity>)
                                         .execute());
    // Both parts are needed before the dereferences: the first says that the request succeeded,
    // the second that it brought a record.
    ASSERT_TRUE(transfer.isRight() && transfer.right());
    // The header's carrier id is text here as well, so the typing holds for an answer that came
    // over HTTP.
    EXPECT_EQ(transfer.right()->form->carrierId, "77");
    EXPECT_EQ(transfer.right()->shippingAddress->licensePlate, "KDA 123B");

    auto order = pavu_test::await(api.get<SaleDetailInfoEntity>("/business/saleOrder/info")
                                      .query(id)
                                      .converter(&convertErpRecord<SaleDetailInfoEntity>)
                                      .execute());
    ASSERT_TRUE(order.isRight() && order.right());
    EXPECT_EQ(order.right()->form->number, "SO2403040007");

    auto built = pavu_test::await(api.post<SaleDetailInfoEntity>("/business/saleOrder/build")
                                      .body(parseJson(R"({"id": 7301, "type": "SO_SALE_OUTBOUND_ORDER"})"))
                                      .converter(&convertErpRecord<SaleDetailInfoEntity>)
                                      .execute());
    ASSERT_TRUE(built.isRight() && built.right());
    // The delivery built from the order has its two lines but no id yet, so code that takes this
    // answer must not count on one.
    EXPECT_FALSE(built.right()->form->id);
    EXPECT_EQ(built.right()->info->size(), 2u);

    auto delivery = pavu_test::await(api.get<DeliveryInfoEntity>("/business/saleOutboundOrder/info")
                                         .query(parseJson(R"({"id": 7401})"))
                                         .converter(&convertErpRecord<DeliveryInfoEntity>)
                                         .execute());
    // The delivery is read with its own entity type, though the build answer above, which is for a
    // delivery too, was read as a sale detail.
    ASSERT_TRUE(delivery.isRight() && delivery.right());
    EXPECT_EQ(delivery.right()->cost->size(), 1u);

    auto totals = pavu_test::await(api.post<DeliveryStatEntity>("/business/saleOutboundOrder/getTotalAmount")
                                       .body(parseJson(R"({"current": 1, "size": 30})"))
                                       .converter(&convertErpRecord<DeliveryStatEntity>)
                                       .execute());
    ASSERT_TRUE(totals.isRight() && totals.right());
    EXPECT_EQ(totals.right()->total, "132122.95");  // the sum of the seed's deliveries, as text

    auto invoice = pavu_test::await(api.get<InvoiceInfoEntity>("/business/fnSaleOrderInvoice/info")
                                        .query(parseJson(R"({"id": 8120})"))
                                        .converter(&convertErpRecord<InvoiceInfoEntity>)
                                        .execute());
    ASSERT_TRUE(invoice.isRight() && invoice.right());
    EXPECT_EQ(invoice.right()->form->peopleData->name, "Peter Kamau");
}

}  // namespace
}  // namespace erp_module::test
