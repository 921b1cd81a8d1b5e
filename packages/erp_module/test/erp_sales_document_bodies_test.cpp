// The save bodies of sales orders, invoices and receipts of payment, and the document-type tests
// of related-document records.

#include "config_module/src/config.h"
#include "core_module/test/recorded_log.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/invoice/vo/invoice_info_vo.h"
#include "erp_module/src/pricing/erp_sale_tax_calculator.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"
#include "erp_module/src/sales_order/vo/sales_orders_vo.h"
#include "erp_module/test/erp_json_support.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using data_module::PricingFailure;
using BodiesKeys = std::vector<std::string>;

// The keys that order lines and invoice lines have in common, in the order they are sent. Each
// test appends the keys of its own document, so a change here affects both documents.
const BodiesKeys kBodiesSharedLineKeys = {"goodsId",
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
                                          "data"};

// The first list is taken by value, so appending to it leaves the shared constant as it is.
BodiesKeys bodiesTestWith(BodiesKeys keys, const BodiesKeys& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The payment terms both invoice bodies are written with.
PaybackPeriodEntity thirtyDayTerms() {
    // The three values come back in the invoice form as accountPeriodId, accountPeriodName and
    // accountPeriodDay.
    PaybackPeriodEntity period;
    period.id = 3;
    period.name = "30 days";
    period.daysNumber = 30;
    return period;
}

// A line with a 10 % discount and a tax type at the line's own rate. The goods id is derived from
// the sku id, so sku 1001 belongs to goods 1501, the number seen in the expected log line and body
// texts.
SkuItem bodiesTestLine(int64_t skuId, const char* price, const char* quantity, const char* rate) {
    return {.goodsId = 500 + skuId,
            .skuId = skuId,
            .unitId = 7,
            .price = {.price = price, .discount = {.rate = "10"}},
            .quantity = QuantityElement::from(quantity),
            .warehouseId = 12,
            .taxRate = rate,
            .taxType = TaxTypeEntity{.id = "5", .taxName = "VAT", .taxRate = rate},
            .note = "fragile"};
}

// A line whose goods carry a selection the calculator refuses.
SkuItem bodiesTestUnpricedLine() {
    // The line itself could be priced at 10 with rate 0, as the other lines are; the selection
    // added below is what brings the refusal.
    SkuItem line = bodiesTestLine(3, "10", "1", "0");
    line.saleTaxSelection = SaleTaxSelection({.contractVersion = 2,
                                              .selectionType = SaleTaxSelectionType::singleRate,
                                              .selectionId = 1,
                                              .selectionName = "S",
                                              .aggregateRate = "1",
                                              .components = {{.taxItemId = 1, .taxName = "A", .rate = "1"}}});
    return line;
}

// Unwraps a built body for tests that expect success. On a refusal it reports the pricing
// failure's text and returns a null Json, because right() holds nothing then.
Json bodiesTestBody(const data_module::PricingResult<SaleDocumentBody>& built) {
    EXPECT_TRUE(built.isRight()) << (built.isLeft() ? built.left().toString() : "");
    return built.isRight() ? built.right().json() : Json();
}

// The company currency as selected at sign-in; put back afterwards.
class SalesDocumentBodiesTest : public core_module::testing::RecordedLogTest {
protected:
    // The base fixture records log lines, which the pricing test reads with takeLines(). The
    // currency set here shows up in different places: the sales order sends its id as
    // localCurrencyId, the receipt its code as localCurrencyCode.
    void SetUp() override {
        RecordedLogTest::SetUp();
        initErpJsonConvert();
        config_module::SymbolConfig symbol;
        symbol.currencyId = 1;
        symbol.currencyCode = "KES";
        config_module::Config::setSymbol(symbol);
    }
    void TearDown() override {
        // Config keeps the symbol in static state, so it would carry over into later tests if it
        // were not emptied here.
        config_module::Config::setSymbol({});
        RecordedLogTest::TearDown();
    }
};

// Fills an order in part and compares the whole form as text, then the lines key by key against
// the tax calculator.
TEST_F(SalesDocumentBodiesTest, SalesOrderWithoutAddressSendsEveryKeyInOrderAndTheLinesFinance) {
    SalesOrdersVo vo;
    vo.customerId = 30418;
    vo.time = QDateTime(QDate(2024, 6, 3), QTime(0, 0));
    vo.number = Json("SO-7");
    // Text that is not a number does not reach the server: the expected form below has
    // "discount":"0".
    vo.discount = "abc";
    // Typed texts are pairs of key and text. This one becomes the form's data entry, between
    // priceGradeName and total.
    vo.typedTexts = {{{"data", "call first"}}};
    vo.total = "40";
    vo.actual = "46.4";
    vo.warehouseId = 12;
    vo.warehouseName = "Main";
    vo.totalNum = QuantityElement::from("2.5");
    vo.totalTat = "6.4";
    vo.file = {{"order.pdf", "https://files.example.test/order.pdf"}};
    vo.deliveryMethod = Json(2);
    // A user field without a value is kept in the list and sent with "value":null.
    vo.userField = {{"a", "blue"}, {"b", std::nullopt}};
    // One line is taxed at 16 % and the other at 0 %, with a fractional and a whole quantity.
    vo.lines = {bodiesTestLine(1001, "10", "2.5", "16"), bodiesTestLine(1002, "4", "1", "0")};

    const Json body = bodiesTestBody(vo.toJson());
    // The vectors are compared in order, so the address key has to stand between form and info
    // even when there is no address.
    EXPECT_EQ(keysOf(body), (BodiesKeys{"form", "shippingAddress", "info"}));
    EXPECT_TRUE(body["shippingAddress"].is_null());
    const Json& form = body["form"];
    EXPECT_EQ(keysOf(form), (BodiesKeys{"id",
                                        "goodPriceInTax",
                                        "customerId",
                                        "time",
                                        "number",
                                        "exchangeDate",
                                        "magnifyNum",
                                        "exchangeRate",
                                        "discount",
                                        "delivery",
                                        "peopleId",
                                        "priceGradeId",
                                        "priceGradeName",
                                        "data",
                                        "total",
                                        "actual",
                                        "warehouseId",
                                        "warehouseName",
                                        "totalNum",
                                        "totalTat",
                                        "foreignCurrencyId",
                                        "foreignCurrencyCode",
                                        "foreignCurrencySymbol",
                                        "localCurrencyId",
                                        "localCurrencyCode",
                                        "localCurrencySymbol",
                                        "file",
                                        "deliveryMethod",
                                        "userField"}));
    // The dump fixes types along with values: ids such as 30418 are numbers, while amounts such as
    // "46.4" and the quantity "2.5" are text. The local currency goes out with its id only; its
    // code and symbol stay null although a code was set in Config.
    EXPECT_EQ(
        form.dump(),
        R"({"id":null,"goodPriceInTax":false,"customerId":30418,"time":"2024-06-03 00:00:00",)"
        R"("number":"SO-7","exchangeDate":null,"magnifyNum":null,"exchangeRate":null,"discount":"0",)"
        R"("delivery":"","peopleId":null,"priceGradeId":null,"priceGradeName":null,"data":"call first",)"
        R"("total":"40","actual":"46.4","warehouseId":12,"warehouseName":"Main","totalNum":"2.5",)"
        R"("totalTat":"6.4","foreignCurrencyId":null,"foreignCurrencyCode":null,)"
        R"("foreignCurrencySymbol":null,"localCurrencyId":1,"localCurrencyCode":null,)"
        R"("localCurrencySymbol":null,"file":[{"name":"order.pdf",)"
        R"("url":"https://files.example.test/order.pdf"}],"deliveryMethod":2,)"
        R"("userField":[{"key":"a","value":"blue"},{"key":"b","value":null}]})");

    // The loop below indexes info by the positions of vo.lines, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(body["info"].size(), 2u);
    for (std::size_t i = 0; i < vo.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const Json& line = body["info"][i];
        EXPECT_EQ(keysOf(line), bodiesTestWith(kBodiesSharedLineKeys, {"discountType"}));
        // The expected amounts come from the same calculator, so this loop checks which result
        // goes under which key, not the arithmetic. The false must match the order's
        // goodPriceInTax, which was left unset and is sent as false.
        const auto finance = ErpSaleTaxCalculator::calculateLine(false, vo.lines[i]).right();
        EXPECT_EQ(line["goodsId"], vo.lines[i].goodsId);
        // The names differ between the two sides: skuId goes out as goodSpecificsInfoId and unitId
        // as multiUnitInfoId.
        EXPECT_EQ(line["goodSpecificsInfoId"], vo.lines[i].skuId);
        EXPECT_EQ(line["multiUnitInfoId"], 7);
        EXPECT_EQ(line["warehouseId"], 12);
        EXPECT_EQ(line["price"], finance.unitPriceExcludingTax);
        EXPECT_EQ(line["priceIncludingTax"], finance.unitPriceIncludingTax);
        EXPECT_EQ(line["nums"], vo.lines[i].quantity.toJson());
        EXPECT_EQ(line["discount"], "10");
        EXPECT_EQ(line["discountAmount"], finance.discountAmount);
        EXPECT_EQ(line["total"], finance.totalExcludingTax);
        EXPECT_EQ(line["goodTaxRate"], finance.taxRate);
        EXPECT_EQ(line["goodTaxTypeId"], "5");
        // The line has a tax type and no tax selection. Its type id fills goodTaxTypeId, and both
        // selection keys are still sent, as null.
        EXPECT_TRUE(line["taxSelectionType"].is_null());
        EXPECT_TRUE(line["taxSelectionId"].is_null());
        EXPECT_EQ(line["goodTaxAmount"], finance.taxAmount);
        EXPECT_EQ(line["priceTaxIncluded"], finance.totalIncludingTax);
        EXPECT_EQ(line["data"], "fragile");
        // No discount type is set on the line; 1 is what the body puts there beside a discount
        // given as a rate.
        EXPECT_EQ(line["discountType"], 1);
    }
    // Fixed values, which do not depend on the calculator as the comparisons above do. The tax
    // follows from 10 - 1 = 9, 9 x 2.5 = 22.5, and 16 % of that.
    EXPECT_EQ(body["info"][0]["nums"], "2.5");
    EXPECT_EQ(body["info"][0]["goodTaxAmount"], "3.6");  // 10 less 10 % times 2.5 at 16 %
}

// Typed texts go in their order where the body declares them, whatever their count.
TEST_F(SalesDocumentBodiesTest, TypedTextsTakeTheirPlaceInTheForm) {
    // Each row gives the typed texts and the keys expected between priceGradeName and total.
    struct Case {
        const char* name;
        SaleDocumentTypedTexts typed;
        BodiesKeys between;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {{{"data", "x"}}}, {"data"}},
        {"two in the editor's order", {{{"extra", "y"}, {"data", "x"}}}, {"extra", "data"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SalesOrdersVo vo;
        vo.typedTexts = c.typed;
        const Json form = bodiesTestBody(vo.toJson())["form"];
        const BodiesKeys keys = keysOf(form);
        const auto after = std::find(keys.begin(), keys.end(), "priceGradeName");
        // The positions below are counted from this key, so the test cannot go on without it.
        ASSERT_NE(after, keys.end());
        // Cuts out as many keys as there are typed texts. With none the slice is empty and equals
        // the empty list whatever follows, so the check for "total" right after it is the one that
        // counts in that row.
        EXPECT_EQ(BodiesKeys(after + 1, after + 1 + static_cast<std::ptrdiff_t>(c.between.size())),
                  c.between);
        EXPECT_EQ(*(after + 1 + static_cast<std::ptrdiff_t>(c.between.size())), "total");
        // The values are looked up by key, as the order has been settled above.
        for (const auto& [key, text] : c.typed.entries) EXPECT_EQ(form[key], text);
    }
}

TEST_F(SalesDocumentBodiesTest, SalesOrderAddressHasSevenKeysAndNoIdOrCarrier) {
    SalesOrdersVo vo;
    ShippingAddressEntity address;
    // Id, customer and carrier are filled in on purpose to show that they are dropped; the other
    // seven values are the ones expected in the body.
    address.id = 91;
    address.customerId = 30418;
    address.carrierName = "Fargo";
    address.contactName = "Wanjiru";
    address.contactPhone = "+254712";
    address.provinceName = "Nairobi";
    address.cityName = "Westlands";
    address.detailAddress = "Ring Rd 4";
    address.countryId = 404;
    address.countryName = "Kenya";
    vo.shippingAddress = address;
    vo.delivery = QDateTime(QDate(2024, 6, 5), QTime(14, 30, 5));
    vo.priceGradeId = Json(4);
    vo.priceGradeName = "Wholesale";
    // A chosen foreign currency fills the foreign keys and leaves the local ones to Config, as the
    // checks at the end show.
    vo.foreignCurrencyId = 840;
    vo.foreignCurrencyCode = "USD";
    vo.foreignCurrencySymbol = "$";
    vo.exchangeRate = "129.35";
    vo.magnifyNum = 1;
    vo.exchangeDate = "2024-06-01";

    const Json body = bodiesTestBody(vo.toJson());
    // Compared as text, which fixes the seven keys and their order. That order is the body's own
    // and differs from the order of the assignments above.
    EXPECT_EQ(body["shippingAddress"].dump(),
              R"({"contactPhone":"+254712","contactName":"Wanjiru","detailAddress":"Ring Rd 4",)"
              R"("cityName":"Westlands","provinceName":"Nairobi","countryName":"Kenya","countryId":404})");
    const Json& form = body["form"];
    EXPECT_EQ(form["delivery"], "2024-06-05 14:30:05");
    // An order without a time still sends text here, whereas an invoice without one sends null.
    EXPECT_EQ(form["time"], "");
    EXPECT_EQ(form["exchangeRate"], "129.35");
    EXPECT_EQ(form["foreignCurrencySymbol"], "$");
    EXPECT_EQ(form["localCurrencyId"], 1);  // the company's, not the chosen one
    EXPECT_TRUE(form["localCurrencyCode"].is_null());
    EXPECT_TRUE(body["info"].empty());
}

// One refused line fails the whole body; there is no body with just the lines that could be
// priced. The order and the invoice hold the same two lines, so both are seen to refuse in the
// same way.
TEST_F(SalesDocumentBodiesTest, ALineWithAnIncompleteTaxSelectionFailsTheBodyAndEachPricedLineIsLogged) {
    SalesOrdersVo order;
    // The line that can be priced has to come first. Lines are priced in turn and logged as they
    // succeed, so with the refused line in front there would be no log line to find.
    order.lines = {bodiesTestLine(1001, "10", "1", "16"), bodiesTestUnpricedLine()};
    InvoiceInfoVo invoice;
    invoice.lines = {bodiesTestLine(1001, "10", "1", "16"), bodiesTestUnpricedLine()};

    const auto orderBody = order.toJson();
    ASSERT_TRUE(orderBody.isLeft());
    EXPECT_EQ(orderBody.left().kind(), PricingFailure::Kind::taxSelectionSyncRequired);
    // Taking the lines also starts a new count for the next build, which the size checks rely on.
    const QStringList orderLog = takeLines();
    ASSERT_EQ(orderLog.size(), 1);  // the first line, priced before the second refused
    // Only the start of the log line is compared. Goods id 1501 is 500 plus sku 1001, so this is
    // the first line of the order.
    EXPECT_TRUE(orderLog[0].startsWith(R"(debug info.toJson();:{"goodsId":1501,"goodSpecificsInfoId":1001,)"))
        << orderLog[0].toStdString();

    const auto invoiceBody = invoice.toJson();
    ASSERT_TRUE(invoiceBody.isLeft());
    EXPECT_EQ(invoiceBody.left().toString(), "TaxSelectionSyncRequired: Tax selection is incomplete");
    // Drops what the invoice build logged, so that the count further down covers the repaired
    // order alone.
    takeLines();

    // With the refused line removed the same object builds its body, so the earlier failure left
    // nothing behind in it.
    order.lines.pop_back();
    ASSERT_TRUE(order.toJson().isRight());
    const QStringList priced = takeLines();
    ASSERT_EQ(priced.size(), 1);
    EXPECT_TRUE(priced[0].endsWith(R"("data":"fragile","discountType":1})")) << priced[0].toStdString();
}

// A new invoice and an edited one send the same form keys. They differ in the values that
// takeOver() brings in from the stored form.
TEST_F(SalesDocumentBodiesTest, NewInvoiceSendsItsTakenOverKeysAsNullAndAnEditedOneTheStoredValues) {
    // The full form in sending order. The keys stay the same whether values are set or not, as the
    // new invoice with three values shows.
    const BodiesKeys formKeys = {"id",
                                 "accountPeriodId",
                                 "accountPeriodTime",
                                 "accountPeriodDay",
                                 "accountPeriodName",
                                 "goodPriceInTax",
                                 "customerId",
                                 "time",
                                 "number",
                                 "exchangeDate",
                                 "magnifyNum",
                                 "exchangeRate",
                                 "discount",
                                 "peopleId",
                                 "data",
                                 "total",
                                 "actual",
                                 "totalNum",
                                 "totalTat",
                                 "foreignCurrencyId",
                                 "foreignCurrencyCode",
                                 "companyId",
                                 "file",
                                 "nucleus",
                                 "orderStatus",
                                 "userId",
                                 "uat",
                                 "amount",
                                 "examine",
                                 "quickReceiveOrder",
                                 "etimsPayTypeCode"};
    // These nine values come from a stored invoice by way of takeOver() and have to be null while
    // there is none.
    const BodiesKeys takenOver = {"id",  "companyId", "nucleus", "orderStatus",      "userId",
                                  "uat", "amount",    "examine", "quickReceiveOrder"};

    InvoiceInfoVo fresh;
    fresh.customerId = Json(2201);
    fresh.number = "FN-9";
    fresh.time = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    const Json newBody = bodiesTestBody(fresh.toJson());
    EXPECT_EQ(keysOf(newBody), (BodiesKeys{"form", "info"}));
    EXPECT_EQ(keysOf(newBody["form"]), formKeys);
    for (const auto& key : takenOver) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(newBody["form"][key].is_null());
    }
    EXPECT_EQ(newBody["form"]["time"], "2024-03-05 10:00:00");
    EXPECT_EQ(newBody["form"]["customerId"], 2201);
    // No discount was set on this invoice, and it goes out as the text "0" rather than as null.
    EXPECT_EQ(newBody["form"]["discount"], "0");

    const auto stored = InvoiceInfoFormEntity::fromJson(parseJson(
        R"({"id": 8120, "companyId": 1870, "nucleus": 1, "orderStatus": 20, "userId": 7781, "uat": "2024-03-05",
            "amount": "2900.00", "examine": true, "quickReceiveOrder": false, "number": "FN2403050003"})"));
    // Works on a copy, so the new invoice keeps its nulls and the stored values appear in the
    // edited one alone.
    InvoiceInfoVo edited = fresh;
    edited.takeOver(stored);
    const Json editedForm = bodiesTestBody(edited.toJson())["form"];
    EXPECT_EQ(editedForm["id"], 8120);
    EXPECT_EQ(editedForm["companyId"], 1870);
    EXPECT_EQ(editedForm["nucleus"], 1);
    EXPECT_EQ(editedForm["orderStatus"], 20);
    EXPECT_EQ(editedForm["userId"], 7781);
    EXPECT_EQ(editedForm["uat"], "2024-03-05");
    // The amount stays the text it was, with both decimals. Reading it as a number on the way
    // would lose the trailing zeros.
    EXPECT_EQ(editedForm["amount"], "2900.00");
    // For an invoice examine is a boolean, while the receipt tests further down use a number under
    // the same key.
    EXPECT_EQ(editedForm["examine"], true);
    EXPECT_EQ(editedForm["quickReceiveOrder"], false);
}

// Covers the payment terms, the relation and invoice amounts of the lines, and then the same
// invoice with its terms and dates cleared.
TEST_F(SalesDocumentBodiesTest, InvoiceDueDateIsTheEndOfItsDayAndLinesCarryRelationNotBatchOrDates) {
    InvoiceInfoVo vo;
    vo.time = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    vo.setPaybackPeriod(thirtyDayTerms());
    // The day lies 30 days after 5 March, in keeping with the terms. It is a date without a time;
    // the body adds 23:59:59 so that the whole day still counts.
    vo.dueDay = QDate(2024, 4, 4);
    vo.goodPriceInTax = true;
    SkuRelationEntity relation;
    relation.id = 771;
    relation.type = "SO_SALE_ORDER";
    relation.number = "SO20240601004";
    SkuItem invoiced = bodiesTestLine(1001, "11.6", "1", "16");
    // Only the first line gets a relation and invoice amounts, so the second shows what is sent
    // without them.
    invoiced.relation = relation;
    invoiced.invoiceAmount = "11.6";
    invoiced.invoiceRate = "100";
    vo.lines = {invoiced, bodiesTestLine(1002, "4", "3", "0")};

    const Json body = bodiesTestBody(vo.toJson());
    const Json& form = body["form"];
    EXPECT_EQ(form["accountPeriodTime"], "2024-04-04 23:59:59");
    EXPECT_EQ(form["accountPeriodId"], 3);
    EXPECT_EQ(form["accountPeriodDay"], 30);
    EXPECT_EQ(form["accountPeriodName"], "30 days");
    EXPECT_EQ(form["goodPriceInTax"], true);

    // An invoice line has its relation before discountType and its two invoice values after it.
    // Batch and date keys are not in the list, so an added one would fail the comparison.
    const BodiesKeys lineKeys =
        bodiesTestWith(kBodiesSharedLineKeys, {"relation", "discountType", "invoiceAmount", "invoiceRate"});
    ASSERT_EQ(body["info"].size(), 2u);
    EXPECT_EQ(keysOf(body["info"][0]), lineKeys);
    EXPECT_EQ(keysOf(body["info"][1]), lineKeys);
    EXPECT_EQ(body["info"][0]["relation"], relation.toJson());
    EXPECT_EQ(body["info"][0]["invoiceAmount"], "11.6");
    EXPECT_EQ(body["info"][0]["invoiceRate"], "100");
    // The first argument repeats the invoice's goodPriceInTax. With false, 11.6 would be taken as
    // the price before tax and the total would come out higher.
    EXPECT_EQ(body["info"][0]["priceTaxIncluded"],
              ErpSaleTaxCalculator::calculateLine(true, vo.lines[0]).right().totalIncludingTax);
    EXPECT_TRUE(body["info"][1]["relation"].is_null());
    EXPECT_TRUE(body["info"][1]["invoiceAmount"].is_null());
    EXPECT_EQ(body["info"][1]["nums"], "3");
    EXPECT_EQ(body["info"][1]["discountType"], 1);

    // Clearing the values on the same object checks that nothing of the earlier terms stays
    // behind. The keys are still read from the form and hold null.
    vo.dueDay.reset();
    vo.setPaybackPeriod(std::nullopt);
    vo.time.reset();
    const Json undated = bodiesTestBody(vo.toJson())["form"];
    EXPECT_TRUE(undated["accountPeriodTime"].is_null());
    EXPECT_TRUE(undated["accountPeriodId"].is_null());
    EXPECT_TRUE(undated["time"].is_null());
}

// The bytes the server relies on, of an edited invoice with every form value set.
TEST_F(SalesDocumentBodiesTest, AFilledInvoiceGoesOutToTheByte) {
    InvoiceInfoVo vo;
    // The stored values go in first and the edited ones follow, the same order in which an edit
    // replaces what was loaded.
    vo.takeOver(InvoiceInfoFormEntity::fromJson(parseJson(
        R"({"id": 8120, "companyId": 1870, "nucleus": 1, "orderStatus": 20, "userId": 7781, "uat": "2024-03-05",
            "amount": "2900.00", "examine": true, "quickReceiveOrder": false})")));
    vo.setPaybackPeriod(thirtyDayTerms());
    vo.dueDay = QDate(2024, 4, 4);
    vo.goodPriceInTax = true;
    vo.customerId = Json(2201);
    vo.time = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 7));
    vo.number = "FN-9";
    vo.exchangeDate = "2024-03-01";
    // Rate and magnification go out just as they are set here, "12950" and 100. The invoice does
    // not multiply one by the other, unlike a receipt with a typed rate.
    vo.magnifyNum = 100;
    vo.exchangeRate = "12950";
    // A negative discount is a valid number and passes unchanged, where the order's "abc" was
    // replaced by "0".
    vo.discount = "-1.5";
    vo.peopleId = Json(88);
    vo.data = "net 30";
    vo.total = "40";
    vo.actual = "46.4";
    vo.totalNum = QuantityElement::from("2.5");
    vo.totalTat = "6.4";
    vo.foreignCurrencyId = 840;
    vo.foreignCurrencyCode = "USD";
    vo.file = {{"inv.pdf", "https://files.example.test/inv.pdf"}};
    vo.etimsPayTypeCode = Json("01");
    // The price includes tax, so 11.6 / 1.16 gives 10 before tax. The 10 % discount takes off 1
    // and leaves 9; the tax on it is 1.44, and 10.44 is the total including tax.
    vo.lines = {bodiesTestLine(1001, "11.6", "1", "16")};

    // Any change in key order, number format or null handling fails this comparison, so a
    // deliberate change to the body has to be made in this text as well.
    EXPECT_EQ(bodiesTestBody(vo.toJson()).dump(),
              R"({"form":{"id":8120,"accountPeriodId":3,)"
              R"("accountPeriodTime":"2024-04-04 23:59:59","accountPeriodDay":30,)"
              R"("accountPeriodName":"30 days","goodPriceInTax":true,"customerId":2201,)"
              R"("time":"2024-03-05 10:00:07","number":"FN-9","exchangeDate":"2024-03-01",)"
              R"("magnifyNum":100,"exchangeRate":"12950","discount":"-1.5","peopleId":88,)"
              R"("data":"net 30","total":"40","actual":"46.4","totalNum":"2.5","totalTat":"6.4",)"
              R"("foreignCurrencyId":840,"foreignCurrencyCode":"USD","companyId":1870,)"
              R"("file":[{"name":"inv.pdf","url":"https://files.example.test/inv.pdf"}],)"
              R"("nucleus":1,"orderStatus":20,"userId":7781,"uat":"2024-03-05",)"
              R"("amount":"2900.00","examine":true,"quickReceiveOrder":false,)"
              R"("etimsPayTypeCode":"01"},"info":[{"goodsId":1501,"goodSpecificsInfoId":1001,)"
              R"("multiUnitInfoId":7,"warehouseId":12,"price":"10","priceIncludingTax":"11.6",)"
              R"("nums":"1","discount":"10","discountAmount":"1","total":"9","goodTaxRate":"16",)"
              R"("goodTaxTypeId":"5","taxSelectionType":null,"taxSelectionId":null,)"
              R"("goodTaxAmount":"1.44","priceTaxIncluded":"10.44","data":"fragile",)"
              R"("relation":null,"discountType":1,"invoiceAmount":null,"invoiceRate":null}]})");
}

// A price that includes tax comes back from taking the tax out and putting it in again a nano
// short: the line's tax-included amount goes out at the currency's places.
TEST_F(SalesDocumentBodiesTest, ATaxIncludedAmountIsSentAtTheCurrencysPlaces) {
    struct Case {
        const char* price;
        const char* quantity;
        const char* rate;
        const char* sent;
    };
    // In the first five rows the division leaves an endless fraction, such as 10.5 / 1.10 =
    // 9.5454..., so multiplying back cannot restore the price exactly. In the last row 11.6 / 1.16
    // is exactly 10, and there is nothing to round away.
    const Case cases[] = {{"10.5", "1", "10", "10.5"}, {"105", "1", "7", "105"},
                          {"1.05", "1", "18", "1.05"}, {"10.5", "1", "1", "10.5"},
                          {"10.5", "3", "10", "31.5"}, {"11.6", "1", "16", "11.6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " x " + c.quantity + " at " + c.rate + "%");
        InvoiceInfoVo vo;
        vo.time = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
        // The loss arises only when the entered price already holds the tax, because that is when
        // the tax is first taken out.
        vo.goodPriceInTax = true;
        SkuItem line = bodiesTestLine(1001, c.price, c.quantity, c.rate);
        // The helper's 10 % discount has to go, so that the expected amount is simply price times
        // quantity: 10.5 x 3 = 31.5.
        line.price.discount.rate = "0";
        vo.lines = {line};
        const Json body = bodiesTestBody(vo.toJson());
        EXPECT_EQ(body["info"][0]["priceTaxIncluded"], c.sent);
    }
}

// Builds a new receipt with two lines and no exchange rate chosen, then takes over a stored form
// on the same object.
TEST_F(SalesDocumentBodiesTest, NewReceiptSendsNullsAndZerosAndTheLinesMoneyAsTotal) {
    ReceivePaymentInfoVo vo;
    vo.customerId = Json(30418);
    vo.customerType = 1;
    vo.number = Json("RO-1");
    vo.time = QDateTime(QDate(2024, 6, 3), QTime(12, 30));
    // The first part is a local path. Only its last component is sent as the file's name, with the
    // space in it kept.
    vo.file = {{"/home/pos/Pictures/mpesa slip.png", "https://files.example.test/a1.png"}};
    BottomSheetSelectorEntity account;
    account.id = 5;
    account.name = "M-Pesa";
    SkuRelationEntity invoice;
    invoice.id = 8120;
    invoice.type = "FN_SALE_ORDER_INVOICE";
    // The second line sets nothing but its money, yet it is sent with the same five keys as the
    // first.
    vo.info = {{.account = account, .data = "first", .money = "1200.50", .settle = "1", .relation = invoice},
               {.money = "99.5"}};

    // Without a choice the rate is "1" for 1 unit, and the moment given as second argument becomes
    // the exchange date. Passing a fixed moment keeps the expected text the same from run to run.
    vo.setRate(std::nullopt, QDateTime(QDate(2024, 6, 3), QTime(12, 31, 7)));
    // A receipt has no goods lines to price, so toJson() returns the body directly and there is no
    // failure to unwrap.
    const Json body = vo.toJson();
    EXPECT_EQ(keysOf(body), (BodiesKeys{"form", "info"}));
    // The total is the sum of the lines, 1200.50 + 99.5, written as "1300" without decimals. On a
    // new receipt id and examine are null, while nucleus and orderStatus are the number 0.
    EXPECT_EQ(body["form"].dump(),
              R"({"customerId":30418,"customerType":1,"data":"","examine":null,)"
              R"("exchangeDate":"2024-06-03 12:31:07","exchangeRate":"1","foreignCurrencyCode":null,)"
              R"("foreignCurrencyId":null,"localCurrencyCode":"KES","magnifyNum":1,)"
              R"("file":[{"name":"mpesa slip.png","url":"https://files.example.test/a1.png"}],)"
              R"("id":null,"nucleus":0,"number":"RO-1","orderStatus":0,"peopleId":null,"retailerId":null,)"
              R"("time":"2024-06-03 12:30:00","total":"1300"})");
    ASSERT_EQ(body["info"].size(), 2u);
    EXPECT_EQ(keysOf(body["info"][0]), (BodiesKeys{"accountId", "data", "money", "settle", "relation"}));
    EXPECT_EQ(body["info"][0]["accountId"], 5);
    EXPECT_EQ(body["info"][0]["relation"], invoice.toJson());
    EXPECT_EQ(body["info"][1].dump(),
              R"({"accountId":null,"data":"","money":"99.5","settle":"","relation":null})");

    const auto stored = ReceivePaymentDetailForm::fromJson(
        parseJson(R"({"id": 64001, "examine": 1, "nucleus": 2, "orderStatus": 20})"));
    // Replaces the nulls and zeros of the new receipt by the stored values; the next body is built
    // from the same object.
    vo.takeOver(stored);
    const Json edited = vo.toJson()["form"];
    EXPECT_EQ(edited["id"], 64001);
    EXPECT_EQ(edited["examine"], 1);
    EXPECT_EQ(edited["nucleus"], 2);
    EXPECT_EQ(edited["orderStatus"], 20);
}

// The bytes the server relies on, of an edited receipt in a foreign currency at a typed rate.
TEST_F(SalesDocumentBodiesTest, AFilledReceiptGoesOutToTheByte) {
    // The local currency code in the expected text is not set here; it comes from the symbol that
    // SetUp puts into Config.
    ReceivePaymentInfoVo vo;
    vo.takeOver(ReceivePaymentDetailForm::fromJson(
        parseJson(R"({"id": 64001, "examine": 1, "nucleus": 2, "orderStatus": 20})")));
    vo.customerId = Json(30418);
    vo.customerType = 1;
    vo.data = "paid at the counter";
    // The typed rate is for one unit and is multiplied by the magnification: 130 x 10 is sent as
    // "1300" beside magnifyNum 10. The date goes out as typed, without a time of day.
    vo.setRate(ExChangeRateCustomOperation{"130", 10, "2024-06-02"});
    vo.foreignCurrencyCode = "USD";
    vo.foreignCurrencyId = 840;
    // The name is cut at the last slash here too, so the drive and folder stay out of the body.
    vo.file = {{"C:/scans/slip 1.png", "https://files.example.test/s1.png"}};
    vo.number = Json("RO-9");
    vo.peopleId = Json(88);
    vo.retailerId = Json(12);
    vo.time = QDateTime(QDate(2024, 6, 3), QTime(12, 30, 4));
    vo.info = {{.data = "first", .money = "1200.50", .settle = "1"}, {.money = "99.5"}};

    EXPECT_EQ(vo.toJson().dump(),
              R"({"form":{"customerId":30418,"customerType":1,"data":"paid at the counter",)"
              R"("examine":1,"exchangeDate":"2024-06-02","exchangeRate":"1300",)"
              R"("foreignCurrencyCode":"USD","foreignCurrencyId":840,"localCurrencyCode":"KES",)"
              R"("magnifyNum":10,"file":[{"name":"slip 1.png",)"
              R"("url":"https://files.example.test/s1.png"}],"id":64001,"nucleus":2,)"
              R"("number":"RO-9","orderStatus":20,"peopleId":88,"retailerId":12,)"
              R"("time":"2024-06-03 12:30:04","total":"1300"},"info":[{"accountId":null,)"
              R"("data":"first","money":"1200.50","settle":"1","relation":null},)"
              R"({"accountId":null,"data":"","money":"99.5","settle":"","relation":null}]})");
}

// Checks each way of choosing a rate twice: through the function that works out the values, and
// through the receipt's form, which has to send the same three.
TEST_F(SalesDocumentBodiesTest, ReceiptExchangeRateValuesForEachChoice) {
    // A fixed moment, so that the row without a choice has a date that can be written down.
    const QDateTime now(QDate(2024, 6, 3), QTime(9, 5, 1));
    ExchangeRateEntity latest;
    latest.rate = "129.35";
    latest.magnifyNum = 100;
    latest.effectiveDate = "2024-06-01";
    struct Case {
        const char* name;
        std::optional<ExChangeRateOperation> choice;
        ReceiptExchangeRateValues expected;
    };
    // A stored rate is already meant for its magnification and passes unchanged, 129.35 for 100. A
    // typed one is per unit and is multiplied: 0.0065 x 100 = 0.65. An unknown latest rate and no
    // choice both fall back to 1 for 1, but only the latter takes its date from now.
    const Case cases[] = {
        {"latest stored rate", ExChangeRateLatestOperation{latest}, {"129.35", 100, "2024-06-01"}},
        {"latest rate not known", ExChangeRateLatestOperation{}, {"1", 1, ""}},
        {"typed rate", ExChangeRateCustomOperation{"130", 10, "2024-06-02"}, {"1300", 10, "2024-06-02"}},
        {"typed per-unit rate",
         ExChangeRateCustomOperation{"0.0065", 100, "2024-06-02"},
         {"0.65", 100, "2024-06-02"}},
        {"no choice at all", std::nullopt, {"1", 1, "2024-06-03 09:05:01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReceiptExchangeRateValues values = receiptExchangeRateValues(c.choice, now);
        EXPECT_EQ(values.exchangeRate, c.expected.exchangeRate);
        EXPECT_EQ(values.magnifyNum, c.expected.magnifyNum);
        EXPECT_EQ(values.exchangeDate, c.expected.exchangeDate);

        ReceivePaymentInfoVo vo;
        // The same choice and moment as above, so a difference here would lie in how the receipt
        // stores or writes the values.
        vo.setRate(c.choice, now);
        const Json form = vo.toJson()["form"];
        EXPECT_EQ(form["exchangeRate"], c.expected.exchangeRate);
        EXPECT_EQ(form["magnifyNum"], c.expected.magnifyNum);
        EXPECT_EQ(form["exchangeDate"], c.expected.exchangeDate);
    }
}

// withRelation() returns a changed copy: account, text, money and settle stay, and the line it is
// called on keeps its own relation.
TEST_F(SalesDocumentBodiesTest, APaymentLineCopiedWithAnotherRelationKeepsTheRest) {
    BottomSheetSelectorEntity account;
    account.id = 5;
    SkuRelationEntity first;
    first.id = 1;
    first.type = "SO_SALE_ORDER";
    SkuRelationEntity second;
    second.id = 2;
    second.type = "FN_SALE_ORDER_INVOICE";
    // Being const, the line can only be copied, so the call cannot change it in place.
    const ReceivePaymentVo line{
        .account = account, .data = "cash", .money = "10", .settle = "2", .relation = first};

    const ReceivePaymentVo moved = line.withRelation(second);
    EXPECT_EQ(moved.relation, second);
    // Comparing the original as well shows that the two lines do not share their relation.
    EXPECT_EQ(line.relation, first);
    EXPECT_EQ(moved.toJson()["accountId"], 5);
    EXPECT_EQ(moved.toJson()["data"], "cash");
    EXPECT_EQ(moved.toJson()["money"], "10");
    EXPECT_EQ(moved.toJson()["settle"], "2");
    // An empty relation is a valid argument and clears the old one. The key is still sent, with
    // null.
    EXPECT_TRUE(line.withRelation(std::nullopt).toJson()["relation"].is_null());
}

// Each type text may answer true to at most one of the four tests, so a record is never taken for
// two kinds of document.
TEST(InvoiceRelationRecordTypeTest, EachTestIsTrueForItsOwnTypeOnly) {
    struct Case {
        std::optional<std::string> type;
        bool receipt, saleOrder, outbound, invoice;
    };
    // The last three rows match none of the tests. A return order is a type without a test of its
    // own, the lower-case row shows that case counts, and a record without a type answers false
    // instead of failing.
    const Case cases[] = {
        {"FN_RECEIPT_ORDER", true, false, false, false},
        {"SO_SALE_ORDER", false, true, false, false},
        {"SO_SALE_OUTBOUND_ORDER", false, false, true, false},
        {"FN_SALE_ORDER_INVOICE", false, false, false, true},
        {"SO_SALE_RETURN_ORDER", false, false, false, false},
        {"fn_sale_order_invoice", false, false, false, false},
        {std::nullopt, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.value_or("no type"));
        InvoiceRelationRecordEntity record;
        record.type = c.type;
        // All four tests run for each row, so one that also accepted another document's type would
        // be caught.
        EXPECT_EQ(record.isReceiptOrder(), c.receipt);
        EXPECT_EQ(record.isSaleOrder(), c.saleOrder);
        EXPECT_EQ(record.isSaleOutboundOrder(), c.outbound);
        EXPECT_EQ(record.isSaleOrderInvoice(), c.invoice);
    }
}

}  // namespace
}  // namespace erp_module::test
