/*
 * Checks how a delivery order becomes a JSON body and how the outbound order calls reach the
 * server. Most tests fill a DeliveryOrdersVo from the small builders below, turn it into JSON and
 * compare the result as text or key by key. The save, examine, destroy, info and relation calls
 * run against the fixture's test server, which keeps the requests it received so that method,
 * path, query and body can be checked. The fixture sets the currency and a recording logger before
 * each test and takes both away afterwards.
 */
#include "erp_module/src/delivery/api/erp_delivery_api.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "erp_module/src/delivery/vo/delivery_orders_vo.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/pricing/erp_sale_tax_calculator.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_request_id_check.h"
#include "tests/support/await_task.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::await;

// Goods 501, unit 7, warehouse 903, tax rate 16 and a zero discount stay the same for each line,
// so tests tell lines apart by skuId and work out amounts from price and quantity alone.
SkuItem deliveryTestLine(int64_t skuId, const char* price, const char* quantity) {
    return {.goodsId = 501,
            .skuId = skuId,
            .unitId = 7,
            .price = {.price = price, .discount = {.rate = "0"}},
            .quantity = QuantityElement::from(quantity),
            .warehouseId = 903,
            .taxRate = "16"};
}

// The keys of a JSON object in their order.
std::vector<std::string> deliveryKeysOf(const nlohmann::ordered_json& object) {
    // ordered_json keeps its keys in insertion order, so the returned list can be compared with an
    // expected sequence and a moved key fails the test just as a lost one does.
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Phone, plate, company and enterprise stay unset on purpose of the expected texts: those keys
// must still be written, with null as their value. The ids 61 and 9061 differ so that a mix-up of
// the two shows at once.
CarrierEntity deliveryTestCarrier() {
    CarrierEntity carrier;
    carrier.id = 61;
    carrier.carrierId = 9061;  // the shipping address's own id for it: never the form's "carrierId"
    carrier.carrierName = "Fargo";
    carrier.driverName = "Otieno";
    return carrier;
}

// The id 44 leaves as "addressId", and customerId 2201 has no key in the expected address object,
// although it is set here.
ShippingAddressEntity deliveryTestAddress() {
    ShippingAddressEntity address;
    address.id = 44;
    address.customerId = 2201;
    address.contactPhone = "0722000111";
    address.contactName = "Grace";
    address.detailAddress = "Moi Avenue 4";
    address.cityName = "Nairobi";
    address.provinceName = "Nairobi County";
    address.countryName = "Kenya";
    address.countryId = 110;
    return address;
}

class ErpDeliveryApiTest : public ErpApiTest {
protected:
    void SetUp() override {
        // The base set-up runs first and the base tear-down last, so the currency and the logger
        // exist only while the base fixture is in place.
        ErpApiTest::SetUp();
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
        // The logger shares ownership of the recorder with the fixture, so whatever code under
        // test logs through the registered AppLogger can be read back from recorder->records.
        core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder}));
    }
    void TearDown() override {
        // The container and the currency symbol are global to the process. Without this reset the
        // next test in the same run would start with this test's logger and currency.
        core_module::DI::reset();
        config_module::Config::setSymbol({});
        ErpApiTest::TearDown();
    }

    // The body the vo makes; fails the test when it refuses.
    static nlohmann::ordered_json builtBody(const DeliveryOrdersVo& vo) {
        // A refusal is reported with its own text through EXPECT rather than ASSERT, because a
        // fatal assertion can't be used in a function that returns a value. The test is then
        // marked as failed and a null JSON value is returned.
        auto body = vo.toJson(2);
        EXPECT_TRUE(body.isRight()) << (body.isLeft() ? body.left().toString() : "");
        return body.isRight() ? body.right() : nlohmann::ordered_json();
    }

    // The initializer runs while the fixture object is constructed, before SetUp, so the pointer
    // is ready when the logger is registered. GoogleTest builds a new fixture object for each
    // test, so the records start out empty.
    std::shared_ptr<zq_logger_kit::RecordingLogger> recorder =
        std::make_shared<zq_logger_kit::RecordingLogger>();
};

// The whole path of a save: fill the vo, build the body, send it, then compare what the server
// received. Optional values left unset here, such as the exchange rate, must arrive as null
// instead of being dropped.
TEST_F(ErpDeliveryApiTest, TheSavedBodyReachesTheServerWithEveryFormKeyInOrder) {
    DeliveryOrdersVo vo;
    vo.customerId = 2201;
    vo.carrier = deliveryTestCarrier();
    vo.time = "2024-06-03 00:00:00";
    vo.warehouseId = 903;
    vo.warehouseName = "Main";
    vo.delivery = "2024-06-03 14:20:00";
    vo.number = "XS2406030001";
    // The amounts agree with the single goods line: 10 times 2 is 20, 16 percent of that is 3.2,
    // and together they make 23.2. They are set by hand, and the form must carry them as given.
    vo.total = "20";
    vo.actual = "23.2";
    vo.money = "23.2";
    vo.peopleId = 41;
    // Differs from the goods line's quantity of 2, so the expected "totalNum" of "2.5" shows that
    // the form takes this value and does not add up the lines.
    vo.totalNum = QuantityElement::from("2.5");
    // The typed text becomes a form key of its own: "data" with the value "gate 2", placed between
    // "priceGradeName" and "total".
    vo.typedTexts = {{{"data", "gate 2"}}};
    vo.goods = {deliveryTestLine(6011, "10", "2")};
    vo.files = {{.name = "note.pdf", .url = "https://files.example/note.pdf"}};
    // A user field without a value must stay in the list as {"key":"b","value":null}, so both
    // entries are expected in the form.
    vo.userField = {{"a", "blue"}, {"b", std::nullopt}};
    vo.localCurrencyId = 1;
    vo.priceGradeId = nlohmann::ordered_json(3);
    vo.priceGradeName = "Wholesale";
    vo.taxAmount = "3.2";

    const auto saved = await(saleOutboundOrderSave(*api, builtBody(vo), aSaveStep(), false));
    ASSERT_TRUE(saved.isRight());
    // The number 7402 is the id the test server answers with. The call hands it on as an optional,
    // hence the comparison with a filled one.
    EXPECT_EQ(saved.right(), std::optional<int64_t>(7402));
    const auto request = onlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/business/saleOutboundOrder/save");
    std::string requestId;
    // The request id is taken out first and checked only for its form. What remains can then be
    // compared exactly, and the key list below shows that just the four parts of the body are
    // left.
    const auto body = takenRequestId(bodyOf(request), requestId);
    EXPECT_TRUE(isRequestIdText(requestId));
    EXPECT_EQ(deliveryKeysOf(body), (std::vector<std::string>{"form", "info", "cost", "shippingAddress"}));
    // Both sides are compared as dumped text, which pins key order and value types together:
    // "money" must be the text "23.2" while "carrierId" must be the number 61. Parsing the
    // expected text first only evens out its spacing.
    EXPECT_EQ(
        body["form"].dump(),
        nlohmann::ordered_json::parse(
            R"({"id":null,"goodPriceInTax":false,"carrierId":61,"customerId":2201,"time":"2024-06-03 00:00:00",)"
            R"("money":"23.2","cost":"0","cbc":"0","number":"XS2406030001","exchangeDate":null,"magnifyNum":null,)"
            R"("exchangeRate":null,"discount":"0","delivery":"2024-06-03 14:20:00","taxAmount":"3.2","peopleId":41,)"
            R"("priceGradeId":3,"priceGradeName":"Wholesale","data":"gate 2","total":"20","actual":"23.2",)"
            R"("warehouseId":903,"warehouseName":"Main","totalNum":"2.5","totalTat":"0","foreignCurrencyId":null,)"
            R"("foreignCurrencyCode":null,"localCurrencyId":1,)"
            R"("file":[{"name":"note.pdf","url":"https://files.example/note.pdf"}],"deliveryMethod":0,)"
            R"("userField":[{"key":"a","value":"blue"},{"key":"b","value":null}]})")
            .dump());
    // a carrier without an address: its keys alone, its own "id" included
    EXPECT_EQ(body["shippingAddress"].dump(),
              R"({"id":61,"carrierId":9061,"carrierName":"Fargo","driverName":"Otieno","driverPhone":null,)"
              R"("licensePlate":null,"companyId":null,"enterpriseId":null})");
    EXPECT_EQ(body["cost"], nlohmann::ordered_json::array());
    // A fatal check, because the next statement reads element 0 and an empty list has none.
    ASSERT_EQ(body["info"].size(), 1u);
    EXPECT_EQ(body["info"][0]["discountType"], 2);  // a delivery line's discount is an amount
}

// Runs through the four combinations of carrier and address. "carrierId" in the form depends on
// the carrier alone, while "shippingAddress" collects the keys of whichever parts are set.
TEST_F(ErpDeliveryApiTest, CarrierAndShippingAddressDecideTheAddressObject) {
    struct Case {
        const char* name;
        bool carrier;
        bool address;
        const char* carrierId;
        const char* shippingAddress;
    };
    // The expected values are dumped JSON, so a missing carrier reads "null" and a missing address
    // is the empty object "{}", not null. With both set, the address keys come first and nothing
    // collides: the address id is written as "addressId" 44, the carrier's as "id" 61.
    const Case cases[] = {
        {"neither", false, false, "null", "{}"},
        {"carrier alone", true, false, "61",
         R"({"id":61,"carrierId":9061,"carrierName":"Fargo","driverName":"Otieno","driverPhone":null,)"
         R"("licensePlate":null,"companyId":null,"enterpriseId":null})"},
        {"address alone", false, true, "null",
         R"({"addressId":44,"contactPhone":"0722000111","contactName":"Grace","detailAddress":"Moi Avenue 4",)"
         R"("cityName":"Nairobi","provinceName":"Nairobi County","countryName":"Kenya","countryId":110})"},
        {"address, then the carrier's keys", true, true, "61",
         R"({"addressId":44,"contactPhone":"0722000111","contactName":"Grace","detailAddress":"Moi Avenue 4",)"
         R"("cityName":"Nairobi","provinceName":"Nairobi County","countryName":"Kenya","countryId":110,)"
         R"("id":61,"carrierId":9061,"carrierName":"Fargo","driverName":"Otieno","driverPhone":null,)"
         R"("licensePlate":null,"companyId":null,"enterpriseId":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new vo in each round keeps a carrier or address set for one case from leaking into the
        // next.
        DeliveryOrdersVo vo;
        if (c.carrier) vo.carrier = deliveryTestCarrier();
        if (c.address) vo.shippingAddress = deliveryTestAddress();
        const auto body = builtBody(vo);
        EXPECT_EQ(body["form"]["carrierId"].dump(), c.carrierId);
        EXPECT_EQ(body["shippingAddress"].dump(), c.shippingAddress);
    }
}

// Three lines cover three sources of a quantity: typed, counted from serials, and typed with a
// batch. The expected money comes from ErpSaleTaxCalculator, so this test pins which result lands
// under which key and leaves the arithmetic itself to the calculator.
TEST_F(ErpDeliveryApiTest, GoodsLinesTakeTheirMoneyFromTheLineFinanceAndAreLogged) {
    SkuItem plain = deliveryTestLine(6011, "10", "2");
    plain.note = "top shelf";
    plain.relation = SkuRelationEntity{};
    plain.relation->id = 7401;
    plain.relation->type = "SO_SALE_ORDER";
    plain.invoiceAmount = "5";
    plain.invoiceRate = "0.25";
    SkuItem serials = deliveryTestLine(6012, "4", "5");  // typed 5, three serials
    serials.serialManaged = true;
    serials.serials = {"SN1", "SN2", "SN3"};
    // The batch is spread over several keys of the line: its number goes to "batch", maturityTime
    // to "dueDate", and the production and expiration values to keys of the same name.
    SkuItem batched = deliveryTestLine(6013, "3", "1.5");
    BatchEntity batch;
    batch.number = "B-17";
    batch.productionDate = "2024-01-01 00:00:00";
    batch.productionDateStr = "01/01/2024";
    batch.maturityTime = "2024-12-31 00:00:00";
    batch.expirationDate = 365;
    batched.batch = batch;

    for (bool includeTax : {false, true}) {
        SCOPED_TRACE(includeTax ? "prices include tax" : "prices exclude tax");
        // Each round builds a body and so logs three records. Without clearing, the second round
        // would find six and fail the count at the end.
        recorder->records.clear();
        DeliveryOrdersVo vo;
        vo.priceIncludesTax = includeTax;
        vo.goods = {plain, serials, batched};
        const auto body = builtBody(vo);
        EXPECT_EQ(body["form"]["goodPriceInTax"], includeTax);
        ASSERT_EQ(body["info"].size(), 3u);

        const auto& first = body["info"][0];
        // The complete list is checked on the line without a batch, so it also shows that batch,
        // due date and production keys are present when they hold nothing.
        EXPECT_EQ(deliveryKeysOf(first), (std::vector<std::string>{"goodsId",
                                                                   "goodSpecificsInfoId",
                                                                   "multiUnitInfoId",
                                                                   "warehouseId",
                                                                   "price",
                                                                   "priceIncludingTax",
                                                                   "nums",
                                                                   "discount",
                                                                   "discountAmount",
                                                                   "total",
                                                                   "goodTaxRate",
                                                                   "goodTaxTypeId",
                                                                   "taxSelectionType",
                                                                   "taxSelectionId",
                                                                   "goodTaxAmount",
                                                                   "priceTaxIncluded",
                                                                   "data",
                                                                   "batch",
                                                                   "serial",
                                                                   "relation",
                                                                   "discountType",
                                                                   "dueDate",
                                                                   "productionDate",
                                                                   "productionDateStr",
                                                                   "expirationDate",
                                                                   "invoiceAmount",
                                                                   "invoiceRate"}));
        // Calculated with the same tax mode and the same line as the body. Price and total without
        // tax go to "price" and "total", and those with tax to "priceIncludingTax" and
        // "priceTaxIncluded", in both modes.
        const auto finance = ErpSaleTaxCalculator::calculateLine(includeTax, plain).right();
        EXPECT_EQ(first["goodsId"], 501);
        EXPECT_EQ(first["goodSpecificsInfoId"], 6011);
        EXPECT_EQ(first["multiUnitInfoId"], 7);
        EXPECT_EQ(first["warehouseId"], 903);
        EXPECT_EQ(first["price"], finance.unitPriceExcludingTax);
        EXPECT_EQ(first["priceIncludingTax"], finance.unitPriceIncludingTax);
        EXPECT_EQ(first["total"], finance.totalExcludingTax);
        EXPECT_EQ(first["goodTaxAmount"], finance.taxAmount);
        EXPECT_EQ(first["priceTaxIncluded"], finance.totalIncludingTax);
        EXPECT_EQ(first["goodTaxRate"], finance.taxRate);
        EXPECT_EQ(first["discount"], finance.discountRate);
        EXPECT_EQ(first["discountAmount"], finance.discountAmount);
        EXPECT_EQ(first["nums"], "2");
        EXPECT_EQ(first["data"], "top shelf");
        EXPECT_EQ(first["serial"], nlohmann::ordered_json::array());
        EXPECT_EQ(first["relation"]["id"], 7401);
        EXPECT_EQ(first["relation"]["type"], "SO_SALE_ORDER");
        EXPECT_EQ(first["invoiceAmount"], "5");
        EXPECT_EQ(first["invoiceRate"], "0.25");
        for (const char* key : {"batch", "dueDate", "productionDate", "productionDateStr", "expirationDate"})
            EXPECT_TRUE(first[key].is_null()) << key;

        const auto& second = body["info"][1];
        EXPECT_EQ(second["nums"], "3");  // the serial count, whatever was typed
        EXPECT_EQ(second["serial"], nlohmann::ordered_json::parse(R"(["SN1","SN2","SN3"])"));
        // The count is passed in separately because the line itself still says 5. The total must
        // therefore rest on 4 times 3, not on 4 times 5, or quantity and money would disagree in
        // the body.
        const auto serialFinance =
            ErpSaleTaxCalculator::calculateLine(includeTax, serials, QuantityElement::from(3)).right();
        EXPECT_EQ(second["total"], serialFinance.totalExcludingTax);
        // This line has neither a relation nor invoice values, and both must appear as null rather
        // than as an empty object or a zero.
        EXPECT_TRUE(second["relation"].is_null());
        EXPECT_TRUE(second["invoiceAmount"].is_null());

        const auto& third = body["info"][2];
        EXPECT_EQ(third["nums"], "1.5");
        EXPECT_EQ(third["batch"], "B-17");
        EXPECT_EQ(third["dueDate"], "2024-12-31 00:00:00");
        EXPECT_EQ(third["productionDate"], "2024-01-01 00:00:00");
        EXPECT_EQ(third["productionDateStr"], "01/01/2024");
        EXPECT_EQ(third["expirationDate"], 365);
        for (const auto& line : body["info"]) EXPECT_EQ(line["discountType"], 2);

        std::vector<std::string> logged;
        // Level and message are joined so that one comparison covers both. One debug record per
        // line is expected, in the order of the lines, with exactly the JSON text that stands in
        // the body.
        for (const auto& r : recorder->records) logged.push_back((r.level + " " + r.message).toStdString());
        ASSERT_EQ(logged.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(logged[i], "debug info.toJson();:" + body["info"][i].dump());
    }
}

// The first line is complete and only the second is refused, yet the result is a left for the
// whole body. A caller can't end up with a body that holds just the good lines.
TEST_F(ErpDeliveryApiTest, ALineWithAnIncompleteTaxSelectionFailsTheBodySoNothingIsSent) {
    SkuItem stale = deliveryTestLine(6011, "10", "1");
    stale.saleTaxSelection =
        SaleTaxSelection({.contractVersion = 2,
                          .selectionType = SaleTaxSelectionType::singleRate,
                          .selectionId = 1,
                          .selectionName = "S",
                          .aggregateRate = "1",
                          .components = {{.taxItemId = 1, .taxName = "A", .rate = "1"}}});
    DeliveryOrdersVo vo;
    vo.goods = {deliveryTestLine(6012, "4", "1"), stale};
    const auto body = vo.toJson();
    ASSERT_TRUE(body.isLeft());
    // The kind lets a caller tell this refusal from other pricing failures, and the text starts
    // with the name of that kind.
    EXPECT_EQ(body.left().kind(), data_module::PricingFailure::Kind::taxSelectionSyncRequired);
    EXPECT_EQ(body.left().toString(), "TaxSelectionSyncRequired: Tax selection is incomplete");
    // Building the body makes no request of its own, so the server's list is still empty after the
    // refusal.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ErpDeliveryApiTest, TheGoodsAmountLeavesOutTheTaxOnlyWhenPricesIncludeIt) {
    struct Case {
        bool includeTax;
        const char* goodsTotal;
        const char* taxAmount;
        const char* amount;
    };
    // With tax outside the price the tax amount is ignored, so 116 stays 116; with tax inside it
    // is subtracted, 116 - 16 = 100. Results are rounded to two places and written without
    // trailing zeros, "100" and not "100.00".
    const Case cases[] = {
        {false, "116", "16", "116"},
        {true, "116", "16", "100"},
        {true, "100.005", "0.001", "100"},  // 100.004 at two places
        {true, "10", "0.125", "9.88"},      // 9.875: half away from zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.goodsTotal) + (c.includeTax ? " incl." : " excl."));
        EXPECT_EQ(deliveryGoodsAmount(c.includeTax, c.goodsTotal, c.taxAmount), c.amount);
    }
}

TEST_F(ErpDeliveryApiTest, TheOtherDeliveryOperationsSendTheirRequests) {
    // Folds a result into one text so that its three outcomes can be compared directly: "fail "
    // plus the code for a left, the dumped JSON for a value, and "none" for a success that carries
    // no value.
    const auto raw = [](const ErpResult<nlohmann::ordered_json>& r) {
        if (r.isLeft()) return "fail " + r.left().code;
        return r.right() ? r.right()->dump() : std::string("none");
    };
    EXPECT_EQ(raw(await(saleOutboundOrderExamine(*api, {7401}, 1))), "true");
    auto request = onlyRequest();
    EXPECT_EQ(request.path, "/api/business/saleOutboundOrder/examine");
    // The ids travel as an array even when there is just one document, both here and in the
    // destroy call.
    EXPECT_EQ(request.body, R"({"id":[7401],"changeStatus":1})");

    // The list is emptied before each call so that onlyRequest looks at the request of that call
    // and not at an earlier one.
    server.clearRequests();
    EXPECT_EQ(raw(await(saleOutboundOrderDestroy(*api, {7401}))), "none");
    request = onlyRequest();
    EXPECT_EQ(request.path, "/api/business/saleOutboundOrder/destroy");
    EXPECT_EQ(request.body, R"({"id":[7401]})");

    server.clearRequests();
    const auto info = await(saleOutboundOrderInfo(*api, 7401));
    ASSERT_TRUE(info.isRight());
    // Both the optional result and its optional form must be filled before the number is read
    // through them.
    ASSERT_TRUE(info.right() && info.right()->form);
    EXPECT_EQ(info.right()->form->number, "XS2403060001");
    request = onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/business/saleOutboundOrder/info");
    EXPECT_EQ(request.query, (std::map<std::string, std::string>{{"id", "7401"}}));

    // The type passes unchanged into the query next to keyId 7401, and the test server answers
    // with five records for either type.
    for (const char* type : {kSaleOutboundRelationType, kSaleOrderRelationType}) {
        SCOPED_TRACE(type);
        server.clearRequests();
        const auto related = await(billRelationList(*api, type, 7401));
        ASSERT_TRUE(related.isRight());
        ASSERT_TRUE(related.right());
        EXPECT_EQ(related.right()->size(), 5u);
        request = onlyRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, "/api/business/billRelation/relationList");
        EXPECT_EQ(request.query, (std::map<std::string, std::string>{{"type", type}, {"keyId", "7401"}}));
    }
}

TEST_F(ErpDeliveryApiTest, ADocumentThatNoLongerExistsComesBackAsALeftWithItsCode) {
    for (const char* path :
         {"/api/business/saleOutboundOrder/info", "/api/business/saleOutboundOrder/examine",
          "/api/business/saleOutboundOrder/destroy"}) {
        // One fault per path replaces the server's usual answer, so the three calls below all
        // receive the same error body.
        devserver::Fault fault;
        fault.path = path;
        fault.body = R"({"code":"400000361","message":"The document does not exist","info":null})";
        server.addFault(fault);
    }
    const auto info = await(saleOutboundOrderInfo(*api, 7401));
    ASSERT_TRUE(info.isLeft());
    // The code from the error body must reach the caller unchanged, since it is what separates a
    // vanished document from other failures. The message is kept next to it.
    EXPECT_EQ(info.left().code, kDocumentGoneCode);
    const auto examine = await(saleOutboundOrderExamine(*api, {7401}, 0));
    ASSERT_TRUE(examine.isLeft());
    EXPECT_EQ(examine.left().code, kDocumentGoneCode);
    EXPECT_EQ(examine.left().message, "The document does not exist");
    const auto destroy = await(saleOutboundOrderDestroy(*api, {7401}));
    ASSERT_TRUE(destroy.isLeft());
    EXPECT_EQ(destroy.left().code, kDocumentGoneCode);
}

}  // namespace
}  // namespace erp_module::test
