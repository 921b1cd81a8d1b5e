/*
 * Sends the other-stock calls to the dev server and checks both the request that left and the
 * answer that came back. In the main test a case holds a function that makes one call and shortens
 * its result to a text; the loop then takes the recorded request and compares method, path, query
 * and body. The document type passed to the order calls decides the path, and in the lists also
 * the key under which the parties travel. Recorded requests pile up on the server, so they have to
 * be cleared before a call whose request is to be looked at alone.
 */
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_request_id_check.h"
#include "tests/support/await_task.h"

#include <functional>
#include <map>

namespace erp_module::test {
namespace {

using pavu_test::await;

// What an answer brought: "fail <code>", "none", or a short form of the value.
template <class T>
std::string otherStockOutcome(const ErpResult<T>& r, const std::function<std::string(const T&)>& show) {
    // A Left is a failure and a Right may still be empty, so refusal, empty success and value
    // remain three distinct texts.
    if (r.isLeft()) return "fail " + r.left().code;
    return r.right() ? show(*r.right()) : "none";
}

// Everything a filter can carry: a customer and a supplier, one warehouse with an id and one
// without, both dates, the business type, the status and the keyword.
OtherStockFilterData fullOtherStockFilter(OtherStockBusinessType type, OtherStockApprovalStatus status) {
    OtherStockFilterData filter;
    CustomerEntity customer;
    customer.id = 30418;
    // A party without an id cannot be filtered by. The expected bodies hold just 30418 and 3301,
    // so such an entry is left out and not sent as null.
    CustomerEntity customerWithoutId;
    SupplierRecordEntity supplier;
    supplier.id = 3301;
    WarehouseEntity warehouse;
    warehouse.id = 903;
    filter.customers = {customer, customerWithoutId};
    filter.suppliers = {supplier};
    // The warehouse without an id stands first, so the expected [903] also shows that the rest of
    // the list is still read after it.
    filter.warehouses = {WarehouseEntity{}, warehouse};
    // Plain days; the request widens them to 00:00:00 of the first and 23:59:59 of the last, so
    // that the end day counts in full.
    filter.startDate = QDate(2024, 5, 1);
    filter.endDate = QDate(2024, 5, 31);
    filter.businessType = type;
    filter.approvalStatus = status;
    filter.keyword = "unga";
    return filter;
}

class ErpOtherStockApiTest : public ErpApiTest {};

TEST_F(ErpOtherStockApiTest, EachOperationOnBothSidesSendsItsRequest) {
    // The functions in the table capture these values and the helpers below by reference, so they
    // have to stay in scope until the loop has run.
    const OtherStockDocumentType in = OtherStockInDocumentType{};
    const OtherStockDocumentType out = OtherStockOutDocumentType{};
    // A page without data counts as 0 records, so an empty page and a missing list read alike
    // here.
    const auto pageOf = [](const ErpResult<PageEntity<OtherStockRecordEntity>>& r) {
        return otherStockOutcome<PageEntity<OtherStockRecordEntity>>(
            r, [](const auto& page) { return std::to_string(page.dataOrEmpty().size()) + " records"; });
    };
    // The total is shown as the text the record holds, so 505.50 and 0.00 keep their zeros.
    const auto totalOf = [](const ErpResult<OtherStockStatEntity>& r) {
        return otherStockOutcome<OtherStockStatEntity>(r, [](const auto& s) { return *s.total; });
    };
    const auto rawOf = [](const ErpResult<nlohmann::ordered_json>& r) {
        return otherStockOutcome<nlohmann::ordered_json>(r, [](const auto& j) { return j.dump(); });
    };
    // The body of an unfiltered stock-out list. Unset filters still travel, as empty arrays, empty
    // texts or null. The list case and the totals case share it, because both calls must describe
    // the same selection.
    const char* emptyOutQuery =
        R"({"page":1,"size":20,"number":[],"goods":[],"spec":[],"data":[],"customerId":[],"warehouseList":[],)"
        R"("startTime":"","endTime":"","type":null,"examine":null,"costStatus":"","appKeyWord":""})";

    struct Case {
        const char* name;
        // Gives the answer as text, which lets calls with different result types stand in one
        // table.
        std::function<std::string(zq_http_kit::ApiService&)> run;
        const char* method;
        const char* path;
        std::map<std::string, std::string> query;
        // An empty text means that no body is compared, as for the two GET cases.
        const char* body;
        const char* outcome;
    };
    const Case cases[] = {
        {"stock-in list: parties under supplierId, customer first",
         [&](auto& api) {
             // Stock-in sends customers and suppliers in one list under supplierId, customers
             // first: [30418,3301]. surplusRecord travels as type 1 and approved as examine true.
             return pageOf(await(otherStockOrderRecord(
                 api, OtherStockListVo(in, 2,
                                       fullOtherStockFilter(OtherStockBusinessType::surplusRecord,
                                                            OtherStockApprovalStatus::approved)))));
         },
         "POST",
         "/api/business/otherInboundOrder/record",
         {},
         R"({"page":2,"size":20,"number":[],"goods":[],"spec":[],"data":[],"supplierId":[30418,3301],)"
         R"("warehouseList":[903],"startTime":"2024-05-01 00:00:00","endTime":"2024-05-31 23:59:59",)"
         R"("type":1,"examine":true,"costStatus":"","appKeyWord":"unga"})",
         "0 records"},
        {"stock-out list: the same parties under customerId",
         [&](auto& api) {
             // The same filter on the other side: just the key changes to customerId.
             // pendingApproval is sent as false, which is not the null of an unset status, and
             // stockOut as type 0.
             return pageOf(await(otherStockOrderRecord(
                 api, OtherStockListVo(out, 1,
                                       fullOtherStockFilter(OtherStockBusinessType::stockOut,
                                                            OtherStockApprovalStatus::pendingApproval)))));
         },
         "POST",
         "/api/business/otherOutboundOrder/record",
         {},
         R"({"page":1,"size":20,"number":[],"goods":[],"spec":[],"data":[],"customerId":[30418,3301],)"
         R"("warehouseList":[903],"startTime":"2024-05-01 00:00:00","endTime":"2024-05-31 23:59:59",)"
         R"("type":0,"examine":false,"costStatus":"","appKeyWord":"unga"})",
         "0 records"},
        {"stock-out list without a filter",
         [&](auto& api) { return pageOf(await(otherStockOrderRecord(api, OtherStockListVo(out, 1)))); },
         "POST",
         "/api/business/otherOutboundOrder/record",
         {},
         emptyOutQuery,
         "3 records"},
        {"stock-out totals: the list's body",
         [&](auto& api) { return totalOf(await(otherStockOrderTotalAmount(api, OtherStockListVo(out, 1)))); },
         "POST",
         "/api/business/otherOutboundOrder/getTotalAmount",
         {},
         emptyOutQuery,
         "505.50"},
        {"stock-in totals",
         [&](auto& api) {
             // A type of 0 is a value and must be sent, not taken for unset. With no start day
             // startTime stays empty, while the end day still becomes 2024-02-29 23:59:59.
             OtherStockFilterData filter;
             filter.businessType = OtherStockBusinessType::stockIn;
             filter.endDate = QDate(2024, 2, 29);
             return totalOf(await(otherStockOrderTotalAmount(api, OtherStockListVo(in, 1, filter))));
         },
         "POST",
         "/api/business/otherInboundOrder/getTotalAmount",
         {},
         R"({"page":1,"size":20,"number":[],"goods":[],"spec":[],"data":[],"supplierId":[],"warehouseList":[],)"
         R"("startTime":"","endTime":"2024-02-29 23:59:59","type":0,"examine":null,"costStatus":"",)"
         R"("appKeyWord":""})",
         "0.00"},
        {"stock-in detail",
         [&](auto& api) {
             // Tells a document without a form from a form without a number, so a failing case
             // says which part was missing.
             return otherStockOutcome<OtherStockOrderDetailEntity>(
                 await(otherStockOrderInfo(api, in, 9101)),
                 [](const auto& d) { return d.form ? d.form->number.value_or("?") : "no form"; });
         },
         "GET",
         "/api/business/otherInboundOrder/info",
         {{"id", "9101"}},
         "",
         "QTRK20240514001"},
        {"stock-out detail",
         [&](auto& api) {
             return otherStockOutcome<OtherStockOrderDetailEntity>(
                 await(otherStockOrderInfo(api, out, 9201)),
                 [](const auto& d) { return d.form ? d.form->number.value_or("?") : "no form"; });
         },
         "GET",
         "/api/business/otherOutboundOrder/info",
         {{"id", "9201"}},
         "",
         "QTCK20240514001"},
        {"stock-in destroy",
         [&](auto& api) { return rawOf(await(otherStockOrderDestroy(api, in, {9101}))); },
         "POST",
         "/api/business/otherInboundOrder/destroy",
         {},
         R"({"id":[9101]})",
         "none"},
        {"stock-out destroy",
         [&](auto& api) { return rawOf(await(otherStockOrderDestroy(api, out, {9201}))); },
         "POST",
         "/api/business/otherOutboundOrder/destroy",
         {},
         R"({"id":[9201]})",
         "none"},
        {"stock-in approval",
         [&](auto& api) { return rawOf(await(otherStockOrderExamine(api, in, {9101}, 1))); },
         "POST",
         "/api/business/otherInboundOrder/examine",
         {},
         R"({"id":[9101],"changeStatus":1})",
         "true"},
        {"stock-out approval revoked",
         [&](auto& api) { return rawOf(await(otherStockOrderExamine(api, out, {9201}, 0))); },
         "POST",
         "/api/business/otherOutboundOrder/examine",
         {},
         R"({"id":[9201],"changeStatus":0})",
         "true"},
        {"stock-in last costs",
         [&](auto& api) {
             // true asks for the incoming direction and travels as 1. The three ids go out in the
             // order in which the struct names them.
             return otherStockOutcome<std::vector<OtherStockLastCostEntity>>(
                 await(listLastCost(
                     api, true, {{.warehouseId = 903, .goodSpecificsInfoId = 6011, .multiUnitInfoId = 71}})),
                 [](const auto& list) { return std::to_string(list.size()) + " records"; });
         },
         "POST",
         "/api/business/fnReceiptAndDeliverRecord/listLastCost",
         {},
         R"({"lastCosts":[{"warehouseId":903,"goodSpecificsInfoId":6011,"multiUnitInfoId":71}],"direction":1})",
         "3 records"},
        {"stock-out last costs",
         [&](auto& api) {
             // An empty list of lines is still sent as [], and false becomes direction 0.
             return otherStockOutcome<std::vector<OtherStockLastCostEntity>>(
                 await(listLastCost(api, false, {})),
                 [](const auto& list) { return std::to_string(list.size()) + " records"; });
         },
         "POST",
         "/api/business/fnReceiptAndDeliverRecord/listLastCost",
         {},
         R"({"lastCosts":[],"direction":0})",
         "3 records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the request of the case before, so that onlyRequest finds the one made here.
        server.clearRequests();
        // The call has to finish first, since the request is fetched from the server afterwards.
        EXPECT_EQ(c.run(*api), c.outcome);
        const auto request = onlyRequest();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query, c.query);
        if (*c.body) {
            EXPECT_EQ(bodyOf(request), nlohmann::ordered_json::parse(c.body)) << request.body;
            // key order is part of the body
            EXPECT_EQ(bodyOf(request).dump(), nlohmann::ordered_json::parse(c.body).dump());
        }
    }
}

// Saves one document without a form and one with it, to show where nulls are dropped: at the top
// level of the body, not inside form or a line.
TEST_F(ErpOtherStockApiTest, TheSaveLeavesOutTopLevelNullsOnlyAndAnswersTheId) {
    OtherStockOrderDetailEntity withoutHeader;  // no form: the key is left out
    OtherStockOrderDetailEntity withHeader;
    // Just number and nums are set, so the other fields of the form are null and have to travel as
    // such.
    withHeader.form = OtherStockOrderDetailForm{};
    withHeader.form->number = "QTRK20240601001";
    withHeader.form->nums = core_module::QuantityElement::from("2.5");
    OtherStockOrderDetailItem line;
    line.goodsId = 501;
    withHeader.info = {line};

    const auto first =
        await(otherStockOrderSave(*api, OtherStockInDocumentType{}, withoutHeader, aSaveStep(), true));
    ASSERT_TRUE(first.isRight());
    // The answer is the id of the saved document, and it differs by side: 9151 for stock-in here,
    // 9251 for stock-out below.
    EXPECT_EQ(first.right(), std::optional<int64_t>(9151));
    auto request = onlyRequest();
    EXPECT_EQ(request.path, "/api/business/otherInboundOrder/save");
    // Empty lists are no nulls, so info and cost stay in the body while form goes.
    EXPECT_EQ(request.body, R"({"info":[],"cost":[]})");

    // Without this the second save would be the second recorded request, and onlyRequest expects
    // one.
    server.clearRequests();
    const auto second =
        await(otherStockOrderSave(*api, OtherStockOutDocumentType{}, withHeader, aSaveStep(), true));
    ASSERT_TRUE(second.isRight());
    EXPECT_EQ(second.right(), std::optional<int64_t>(9251));
    request = onlyRequest();
    EXPECT_EQ(request.path, "/api/business/otherOutboundOrder/save");
    const auto body = bodyOf(request);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    // Shows both that form is back and that it comes before the lists.
    EXPECT_EQ(keys, (std::vector<std::string>{"form", "info", "cost"}));
    // nested nulls stay; quantities travel as text
    EXPECT_TRUE(body["form"].contains("id") && body["form"]["id"].is_null());
    EXPECT_EQ(body["form"]["number"], "QTRK20240601001");
    EXPECT_EQ(body["form"]["nums"], "2.5");
    EXPECT_EQ(body["info"][0]["goodsId"], 501);
    EXPECT_TRUE(body["info"][0]["price"].is_null());
}

TEST_F(ErpOtherStockApiTest, AServerRefusalReachesTheCallerAsALeft) {
    // The fault stands in for the server's own answer on this path, so the refusal does not depend
    // on the state of document 9201.
    devserver::Fault fault;
    fault.path = "/api/business/otherOutboundOrder/examine";
    fault.body = R"({"code":"400000361","message":"The document no longer exists","info":null})";
    server.addFault(fault);
    const auto result = await(otherStockOrderExamine(*api, OtherStockOutDocumentType{}, {9201}, 1));
    // A refusal is a value and not an exception: code and message reach the caller unchanged, as
    // the page shows the message to the user.
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().code, "400000361");
    EXPECT_EQ(result.left().message, "The document no longer exists");
}

// A side has two names, one in camel case for the request path and one in snake case for
// numbering. They are not interchangeable, so both are fixed here.
TEST(ErpOtherStockKinds, ThePathSegmentAndNumberingModuleFollowTheSide) {
    EXPECT_EQ(otherStockPathSegment(OtherStockInDocumentType{}), "otherInboundOrder");
    EXPECT_EQ(otherStockPathSegment(OtherStockOutDocumentType{}), "otherOutboundOrder");
    EXPECT_EQ(otherStockNumberModule(OtherStockInDocumentType{}), "other_inbound_order");
    EXPECT_EQ(otherStockNumberModule(OtherStockOutDocumentType{}), "other_outbound_order");
    // A day ends at its last whole second and not at the next midnight, so the last day of 2024
    // stays in 2024.
    EXPECT_EQ(erpDayEndText(QDate(2024, 12, 31)), "2024-12-31 23:59:59");
    EXPECT_EQ(erpDayStartText(QDate(2024, 1, 2)), "2024-01-02 00:00:00");
}

}  // namespace
}  // namespace erp_module::test
