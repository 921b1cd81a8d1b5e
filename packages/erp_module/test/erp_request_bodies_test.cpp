/*
 * Pins the JSON text that request objects serialize to, and checks that page converters read their
 * answers. Both tests loop over a table of cases and use SCOPED_TRACE to name the failing row. The
 * body test compares dumped strings. The converter test compares record counts with seed pages,
 * then uses small inline pages for brands and tax types, including a null page and a malformed
 * one.
 */
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/customer_stat_entity.h"
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/entity/receive_payment_record_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/test/erp_json_support.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace erp_module::test {
namespace {

class ErpRequestBodiesTest : public ErpJsonTest {};

TEST_F(ErpRequestBodiesTest, BodiesKeepTheirKeyOrderAndTheirNullRule) {
    // The size is left unset, so the expected text shows the default 20 beside the assigned page
    // 2. Filters assigned as Json keep their JSON type: Json(1) prints as 1, while Json("0")
    // prints with its quotes.
    CustomerListVo everything;
    everything.page = 2;
    everything.appQuery = "bar";
    everything.state = Json(1);
    everything.priceGradeId = std::vector<int64_t>{4, 5};
    everything.auditStatus = Json("0");
    everything.orderPlace = Json(2);
    everything.visit = Json(true);
    everything.isIgnoreCustomerScope = 1;
    // Two members stay unset and must still appear as null, unlike the unset customer list
    // filters, whose keys are dropped.
    TaskStatusReq task;
    task.comBuyerId = "B-77";
    task.mainTaskRuleId = 9;
    SupplierListVO lookup;
    lookup.id = Json("870");

    struct Case {
        const char* name;
        Json json;
        const char* text;
    };
    const Case cases[] = {
        {"customer list, unset filters left out", CustomerListVo{}.toJson(), R"({"page":1,"size":20})"},
        {"customer list, every filter", everything.toJson(),
         R"({"page":2,"size":20,"appQuery":"bar","state":1,"priceGradeId":[4,5],"auditStatus":"0","orderPlace":2,"visit":true,"isIgnoreCustomerScope":1})"},
        {"task status, nulls kept", task.toJson(),
         R"({"comBuyerId":"B-77","mainTaskId":null,"mainTaskRuleId":9,"salesmanId":null})"},
        {"supplier lookup", lookup.toJson(), R"({"page":1,"size":20,"query":null,"id":"870"})"},
        {"stock question", GoodsStockVo{9001, 30, 101}.toJson(),
         R"({"goodSpecificsInfoId":9001,"multiUnitInfoId":30,"warehouseId":101})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing text rather than parsed values makes key order, quoting and the difference
        // between a null and an absent key all count.
        EXPECT_EQ(c.json.dump(), c.text);
    }
}

// The ERP page converters of the shared screens read their endpoints' seed pages with every record.
TEST_F(ErpRequestBodiesTest, EachPageConverterReadsItsSeedPage) {
    // Generic because the converters return different page types. A missing page gives -1, which
    // no record count can equal, so it fails even against a seed with zero rows.
    auto counted = [](const auto& page) -> long {
        return page ? static_cast<long>(page->dataOrEmpty().size()) : -1;
    };
    struct Case {
        const char* file;
        std::function<long(const Json&)> read;
    };
    const Case cases[] = {
        {"account_elect.json", [&](const Json& j) { return counted(bottomSheetSelectorPage(j)); }},
        {"user_elect.json", [&](const Json& j) { return counted(userElectPage(j)); }},
        {"list_app_stat_by_cus_with_page.json",
         [&](const Json& j) { return counted(customerSaleRankPage(j)); }},
        {"transfers_order_record.json", [&](const Json& j) { return counted(transferStockRecordPage(j)); }},
        {"fn_sale_order_invoice_record.json", [&](const Json& j) { return counted(invoiceRecordPage(j)); }},
        {"receipt_order_record.json", [&](const Json& j) { return counted(receivePaymentRecordPage(j)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Json info = seedJson(c.file);
        // The expected count comes from the seed itself, so rows can be added without touching the
        // test. Since info is const, operator[] cannot insert a key: each seed needs a "data"
        // member.
        EXPECT_EQ(c.read(info), static_cast<long>(info["data"].size()));
    }
    const auto brands = brandPage(parseJson(R"({"total":1,"data":[{"id":5,"name":"Pembe"}]})"));
    ASSERT_TRUE(brands.has_value());
    EXPECT_EQ(brands->dataOrEmpty().size(), 1u);
    const auto taxes =
        taxTypePage(parseJson(R"({"total":1,"data":[{"id":"3","taxName":"VAT","taxRate":"16"}]})"));
    ASSERT_TRUE(taxes.has_value());
    EXPECT_EQ(taxes->dataOrEmpty().at(0).taxName, std::optional<std::string>("VAT"));
    EXPECT_FALSE(brandPage(Json()).has_value());  // null: a success without a page
    // A record that is not an object makes the converter throw; the bad row is not skipped.
    EXPECT_THROW(brandPage(parseJson(R"({"data":[1]})")), JsonConvertError);
}

}  // namespace
}  // namespace erp_module::test
