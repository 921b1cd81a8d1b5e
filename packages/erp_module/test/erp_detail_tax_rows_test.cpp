// The tax rows of the sales order, delivery and invoice details and prints: one rule on every page, a tax
// group's line counted once with its parts, and the rows adding up to the document's tax.
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/delivery/widget/delivery_order_details_tab.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/invoice/screen/invoice_detail_view.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/pdf/print_pdf_item_table.h"
#include "erp_module/src/sales_order/screen/sales_orders_detail_view.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/print_pdf_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace erp_module {
namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// Five lines: a tax group (VAT 16 % + Excise 20 %) on 500.00, VAT 16 % alone on 100.00, a second
// group line sharing VAT, Exempt 0 % on 40.00 and a bare 8 % rate of an older document on 50.00.
const char* const kLines = R"([
  {"skuId": 1, "goodSpecificsInfoId": 81, "goodTaxRate": 36, "goodTaxAmount": 180, "total": "500.00", "localTotal": 500, "localGoodTaxAmount": 180,
   "taxSnapshot": {"selectionType": "TAX_GROUP", "selectionId": 9, "selectionName": "Spirits",
                   "aggregateRate": "36",
                   "items": [{"taxItemId": 1, "taxName": "VAT", "taxRate": "16", "sortNo": 1,
                              "taxableAmount": "500.00", "taxAmount": "80.00"},
                             {"taxItemId": 2, "taxName": "Excise", "taxRate": "20", "sortNo": 2,
                              "taxableAmount": "500.00", "taxAmount": "100.00"}]}},
  {"skuId": 2, "goodSpecificsInfoId": 82, "goodTaxRate": 16, "goodTaxAmount": 16, "total": "100.00", "localTotal": 100, "localGoodTaxAmount": 16,
   "goodTaxTypeData": {"id": "1", "taxName": "VAT", "taxRate": "16"},
   "taxSnapshot": {"selectionType": "SINGLE_RATE", "selectionId": 1, "selectionName": "VAT",
                   "aggregateRate": "16",
                   "items": [{"taxItemId": 1, "taxName": "VAT", "taxRate": "16", "sortNo": 1,
                              "taxableAmount": "100.00", "taxAmount": "16.00"}]}},
  {"skuId": 3, "goodSpecificsInfoId": 83, "goodTaxRate": 36, "goodTaxAmount": 9, "total": "25.00", "localTotal": 25, "localGoodTaxAmount": 9,
   "taxSnapshot": {"selectionType": "TAX_GROUP", "selectionId": 9, "selectionName": "Spirits",
                   "aggregateRate": "36",
                   "items": [{"taxItemId": 1, "taxName": "VAT", "taxRate": "16", "sortNo": 1,
                              "taxableAmount": "25.00", "taxAmount": "4.00"},
                             {"taxItemId": 2, "taxName": "Excise", "taxRate": "20", "sortNo": 2,
                              "taxableAmount": "25.00", "taxAmount": "5.00"}]}},
  {"skuId": 4, "goodSpecificsInfoId": 84, "goodTaxRate": 0, "goodTaxAmount": 0, "total": "40.00", "localTotal": 40, "localGoodTaxAmount": 0,
   "goodTaxTypeData": {"id": "5", "taxName": "Exempt", "taxRate": "0"}},
  {"skuId": 5, "goodSpecificsInfoId": 85, "goodTaxRate": 8, "goodTaxAmount": 4, "total": "50.00", "localTotal": 50, "localGoodTaxAmount": 4}
])";

// The tax: 80 + 100 + 16 + 4 + 5 + 0 + 4 = 209.
const char* const kTaxAmount = "209";

class DetailTaxRowsTest : public ErpDocumentTest {
protected:
    void SetUp() override {
        ErpDocumentTest::SetUp();
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        setMultiCurrency(0);
    }
    static Json document() {
        Json data;
        data["form"] = Json::parse(R"({"total": 715, "taxAmount": 209, "actual": 924, "goodPriceInTax": 0,
                                       "amount": "0", "uat": "924",
                                       "foreignCurrencyCode": "KES",
                                       "currencyDTO": {"currencySymbol": "KSh"}})");
        data["info"] = Json::parse(kLines);
        return data;
    }
    static QString money(const char* amount) { return core_module::MoneyFormatter::format(amount); }
    // The rows between the sub total and the total, which are the tax rows here.
    static Rows taxRowsOf(const Rows& rows) {
        Rows taxes;
        for (const auto& row : rows)
            if (row.first.contains(QLatin1Char('%'))) taxes.push_back(row);
        return taxes;
    }
    static void expectTheRule(const Rows& rows) {
        // a legacy tax type has no order of its own and leads; the bare rate comes last
        const Rows expected{{"Exempt(0%)", money("0")},
                            {"VAT(16%)", money("100")},
                            {"Excise(20%)", money("105")},
                            {"Tax(8.00%)", money("4")}};
        EXPECT_EQ(taxRowsOf(rows), expected);
        core_module::Decimal sum;
        for (const auto& [label, value] : taxRowsOf(rows))
            sum =
                sum + core_module::parseDecimalOrZero(QString(value).remove(QLatin1Char(',')).toStdString());
        EXPECT_EQ(core_module::decimalText(sum), kTaxAmount);
    }
};

TEST_F(DetailTaxRowsTest, TheSalesOrderCountsTheGroupOnceWithItsParts) {
    const auto data = SaleDetailInfoEntity::fromJson(document());
    SalesOrdersDetailView view(data, {}, {.showTax = true});
    expectTheRule(view.rows());
    // the bare rates alone: the group's lines hold a snapshot and are no bare rate
    EXPECT_EQ(data.taxRateSummary(2), (std::vector<std::pair<std::string, std::string>>{{"8.0", "4.0"}}));
}

TEST_F(DetailTaxRowsTest, TheDeliveryCountsTheGroupOnceWithItsParts) {
    const auto data = DeliveryInfoEntity::fromJson(document());
    DeliveryOrderDetailsTab tab(data, {}, {.showTax = true});
    expectTheRule(tab.rows());
}

TEST_F(DetailTaxRowsTest, TheInvoiceCountsTheGroupOnceWithItsParts) {
    const auto data = InvoiceInfoEntity::fromJson(document());
    InvoiceDetailTabView view(data, {.showTax = true});
    expectTheRule(view.rows());
}

// The print's summary of each document: the same taxes as its detail page, a group's line with its
// parts, each with its taxable amount.
template <class Detail>
std::vector<std::string> printedTaxRows(const Json& document) {
    const auto map = documentPrintData(std::optional<Detail>(Detail::fromJson(document)));
    if (map.isLeft()) return {map.left().what()};
    return test::printTaxRowTexts(
        printTaxSummaryRows(map.right().value("form", Json::object()), map.right().value("info", Json())));
}

TEST_F(DetailTaxRowsTest, ThePrintCountsTheGroupOnceWithItsParts) {
    const auto row = [](const char* label, const char* taxable, const char* tax) {
        return (label + QStringLiteral(" | ") + money(taxable) + QStringLiteral(" | ") + money(tax))
            .toStdString();
    };
    const std::vector<std::string> expected{row("VAT(16%)", "625", "100"), row("Excise(20%)", "525", "105"),
                                            row("Exempt(0%)", "40", "0"), row("8.00%", "50", "4"),
                                            row("Total", "1240", kTaxAmount)};
    EXPECT_EQ(printedTaxRows<SaleDetailInfoEntity>(document()), expected) << "sales order";
    EXPECT_EQ(printedTaxRows<DeliveryInfoEntity>(document()), expected) << "delivery";
    EXPECT_EQ(printedTaxRows<InvoiceInfoEntity>(document()), expected) << "invoice";
}

TEST_F(DetailTaxRowsTest, WithoutTaxesOrWithTheSwitchOffNoTaxRow) {
    Json bare = document();
    bare["info"] = Json::parse(
        R"([{"skuId": 1, "goodSpecificsInfoId": 81, "goodTaxRate": 0, "goodTaxAmount": 0, "total": "10"}])");
    SalesOrdersDetailView order(SaleDetailInfoEntity::fromJson(bare), {}, {.showTax = true});
    EXPECT_TRUE(taxRowsOf(order.rows()).empty());  // a line without tax or rate adds no "Tax(0%)"
    InvoiceDetailTabView invoice(InvoiceInfoEntity::fromJson(document()), {.showTax = false});
    EXPECT_TRUE(taxRowsOf(invoice.rows()).empty());
}

}  // namespace
}  // namespace erp_module
