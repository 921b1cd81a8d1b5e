#include "data_module/src/entity/page_entity.h"
#include "data_module/src/api/page_converters.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/entity/payment_method_entity.h"
#include "data_module/src/entity/receipt_order_entity.h"
#include "data_module/src/entity/reserved_stock_entity.h"
#include "data_module/src/entity/sale_statistics_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "json_test_support.h"
#include "tools/devserver/dev_server.h"

#include <fstream>
#include <functional>

namespace data_module::testing {
namespace {

Json pageSeed(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return Json::parse(in);
}

// The item converter of a page of employees, as the registry gives it.
PageEntity<EmployeeEntity> employees(const Json& info) {
    return PageEntity<EmployeeEntity>::fromJson(info, &fromJsonAsT<EmployeeEntity>);
}

class PageEntityTest : public JsonTest {};

TEST_F(PageEntityTest, ReadsTheCountsAndRecordsInServerOrder) {
    const auto page = employees(parse(R"({"total":41,"size":20,"current":3,"pages":3,
        "data":[{"id":7,"name":"Achieng"},{"id":"8","name":"Baraka"}]})"));
    EXPECT_EQ(page.total, 41);
    EXPECT_EQ(page.size, 20);
    EXPECT_EQ(page.current, 3);
    EXPECT_EQ(page.pages, 3);
    ASSERT_EQ(page.data.size(), 2u);
    EXPECT_EQ(page.data[0].name, "Achieng");
    EXPECT_EQ(page.data[1].id, 8);
}

TEST_F(PageEntityTest, DataAbsentOrNullIsAnEmptyPageAndCountsMayBeNone) {
    for (const char* text : {R"({"total":0})", R"({"total":0,"data":null})", R"({"total":0,"data":[]})",
                             R"({"total":0,"size":null,"current":null,"pages":null})"}) {
        SCOPED_TRACE(text);
        const auto page = employees(parse(text));
        EXPECT_EQ(page.total, 0);
        EXPECT_FALSE(page.size);
        EXPECT_TRUE(page.data.empty());
    }
    EXPECT_EQ(PageEntity<EmployeeEntity>{}, employees(parse("{}")));
}

TEST_F(PageEntityTest, TheWriterWritesExactlyTheFourCounts) {
    auto page = employees(parse(R"({"total":2,"size":20,"data":[{"id":7},{"id":8}]})"));
    EXPECT_EQ(page.toJson().dump(), R"({"total":2,"size":20,"current":null,"pages":null})");
    EXPECT_EQ(PageEntity<GoodsEntity>{}.toJson().dump(),
              R"({"total":null,"size":null,"current":null,"pages":null})");
}

// A malformed page fails as a whole: a caller never holds part of a page.
TEST_F(PageEntityTest, AMalformedCountDataOrRecordFailsTheWholePage) {
    struct Case {
        const char* what;
        const char* info;
    };
    const Case cases[] = {
        {"total as text", R"({"total":"5","data":[]})"},
        {"size as a real number", R"({"size":20.0})"},
        {"current as a flag", R"({"current":true})"},
        {"pages as a list", R"({"pages":[1]})"},
        {"data as a map", R"({"total":1,"data":{"id":7}})"},
        {"data as text", R"({"data":"none"})"},
        {"an element that is no map", R"({"data":[{"id":7},3]})"},
        {"a null element", R"({"data":[{"id":7},null]})"},
        {"info that is no map", R"([{"id":7}])"},
        {"info null", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_ANY_THROW(employees(parse(c.info)));
    }
    // A coupon whose list key holds text does not convert: the page fails, not just the coupon.
    EXPECT_ANY_THROW(
        orderCouponPage(parse(R"({"total":2,"data":[{"couponId":1},{"applicableSkuIds":"x"}]})")));
    EXPECT_EQ(orderCouponPage(parse(R"({"total":1,"data":[{"couponId":1}]})")).data.size(), 1u);
}

TEST_F(PageEntityTest, ARecordThatConvertsToNoneFailsThePage) {
    const std::function<std::optional<int64_t>(const Json&)> none = [](const Json&) { return std::nullopt; };
    EXPECT_THROW(PageEntity<int64_t>::fromJson(parse(R"({"data":[{}]})"), none), PageItemError);
    EXPECT_NO_THROW(PageEntity<int64_t>::fromJson(parse(R"({"data":[]})"), none));
}

// The stored seed pages of the paged endpoints read through their converters with every record.
TEST_F(PageEntityTest, EachPageConverterReadsItsEndpointsPage) {
    struct Case {
        const char* file;
        std::function<std::pair<int64_t, std::size_t>(const Json&)> read;  // total and records read
    };
    auto counted = [](auto page) {
        return std::pair<int64_t, std::size_t>(page.total.value_or(-1), page.data.size());
    };
    const Case cases[] = {
        {"pos_pc_record_detail_page.json",
         [&](const Json& j) { return counted(inventoryReportDetailFormPcPage(j)); }},
        {"point_mall_good_page.json", [&](const Json& j) { return counted(goodsPage(j)); }},
        {"inv_reserved_record.json", [&](const Json& j) { return counted(reservedStockPage(j)); }},
        {"pos_order_settlement_record.json", [&](const Json& j) { return counted(paymentMethodPage(j)); }},
        {"sales_stat_by_product.json", [&](const Json& j) { return counted(salesProductPage(j)); }},
        {"member_coupon_page.json", [&](const Json& j) { return counted(orderCouponPage(j)); }},
        {"serial_page_by_store_and_goods.json", [&](const Json& j) { return counted(serialPage(j)); }},
        {"transfers_order_record_app.json", [&](const Json& j) { return counted(receiptOrderPage(j)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Json info = pageSeed(c.file);
        const auto [total, records] = c.read(info);
        EXPECT_EQ(total, info["total"].get<int64_t>());
        EXPECT_EQ(records, info["data"].size());
    }
    const auto salesmen = employeePage(parse(R"({"total":1,"data":[{"id":3,"name":"Wanjiru","state":1}]})"));
    ASSERT_EQ(salesmen.data.size(), 1u);
    EXPECT_EQ(salesmen.data[0].name, "Wanjiru");
}

TEST_F(PageEntityTest, ConvertersKeepTheRecordsAsTheRegistryReadsThem) {
    const Json info = pageSeed("pos_pc_record_detail_page.json");
    const auto page = inventoryReportDetailFormPcPage(info);
    ASSERT_EQ(page.data.size(), 3u);
    for (std::size_t i = 0; i < page.data.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.data[i], fromJsonAsT<InventoryReportDetailFormPcEntity>(info["data"][i]));
    }
    EXPECT_EQ(page.data[1].nums, core_module::QuantityElement::from("12.5"));
}

}  // namespace
}  // namespace data_module::testing
