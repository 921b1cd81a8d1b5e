/*
 * Runs the ERP base calls against a started dev server and checks both the request each one sends
 * and what its answer converts to. The fixture starts the server and builds api; a test awaits a
 * call and then reads the requests the server recorded. Answers of different types are turned into
 * short texts, so that one table can hold them all. The server keeps its recordings, so they are
 * cleared before each case, or onlyRequest would also count earlier calls. Uploads are checked by
 * their multipart parts instead of the body text.
 */
#include "erp_module/src/http/erp_base_api.h"

#include "data_module/src/entity/upload_image_entity.h"
#include "erp_module/src/entity/business_config_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/entity/exp_elect_entity.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/entity/upload_image_entity.h"
#include "erp_module/test/erp_api_fixture.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <map>

namespace erp_module::test {
namespace {

using pavu_test::await;
using ErpBaseQuery = std::map<std::string, std::string>;

// What an answer brought, as text: "fail <code>", "none", or a short form of the value.
template <class T>
std::string erpBaseOutcome(const ErpResult<T>& r, const std::function<std::string(const T&)>& show) {
    // A failure is told apart from a success without a value: the first gives "fail" and the code,
    // the second "none". The right side is tested before it is read, because a success may be
    // empty.
    if (r.isLeft()) return "fail " + r.left().code;
    return r.right() ? show(*r.right()) : "none";
}
template <class T>
std::string erpBaseRecords(const ErpResult<PageEntity<T>>& r) {
    // T is written out because it cannot be deduced from a lambda passed where a std::function is
    // expected.
    return erpBaseOutcome<PageEntity<T>>(
        r, [](const PageEntity<T>& page) { return std::to_string(page.dataOrEmpty().size()) + " records"; });
}
// The overload for answers that are a plain list rather than a page; the result type of the call
// picks between the two.
template <class T>
std::string erpBaseRecords(const ErpResult<std::vector<T>>& r) {
    return erpBaseOutcome<std::vector<T>>(
        r, [](const std::vector<T>& list) { return std::to_string(list.size()) + " records"; });
}

// Adds nothing to ErpApiTest except a suite name of its own.
class ErpBaseApiTest : public ErpApiTest {};

// Each row is one call with the method, path, query and body it must send, and the short text its
// converted answer must give.
TEST_F(ErpBaseApiTest, EachOperationSendsItsRequestAndConvertsTheSeedAnswer) {
    // The number rows expect this date between prefix and counter, as in RO20261230001, so on the
    // real clock they would change from day to day.
    ASSERT_TRUE(server.setClock("2026-12-30 09:00:00"));  // the day the next numbers carry
    // Page and size are left alone here, so the 1 and 20 in the expected body are the type's
    // defaults.
    SupplierListVO suppliers;
    suppliers.query = "unga";
    SupplierListVO oneSupplier;
    oneSupplier.id = Json(870);
    PersonElectListVoEntity salesmen;
    salesmen.page = 1;
    salesmen.size = 20;

    struct Case {
        const char* name;
        // The lambdas hold the request objects above by reference, so those must live until the
        // loop has run.
        std::function<std::string(zq_http_kit::ApiService&)> run;
        const char* method;
        const char* path;
        ErpBaseQuery query;
        const char* body;
        const char* outcome;
    };
    // Bodies are compared as exact text, so key order and written nulls count. The supplier list,
    // for instance, sends "id":null instead of leaving the key out.
    const Case cases[] = {
        {"suppliers",
         [&](auto& api) { return erpBaseRecords(await(supplierElect(api, suppliers))); },
         "POST",
         "/api/base/supplier/supplierElect",
         {},
         R"({"page":1,"size":20,"query":"unga","id":null})",
         "2 records"},
        {"visit task status",
         [](auto& api) {
             // Only two of the four fields are set; the other two go out as null.
             TaskStatusReq request;
             request.comBuyerId = "30418";
             request.mainTaskId = 901;
             return erpBaseOutcome<TaskStatusResp>(
                 await(getTaskInfoNew(api, request)), [](const TaskStatusResp& t) {
                     // A missing status reads "arrive -1", so the row fails with a clear text
                     // instead of reading an empty optional.
                     return "arrive " + std::to_string(t.arriveStatus.value_or(-1));
                 });
         },
         "POST",
         "/api/salesman/jdeTask/getTaskInfoNew",
         {},
         R"({"comBuyerId":"30418","mainTaskId":901,"mainTaskRuleId":null,"salesmanId":null})",
         "arrive 1"},
        {"one supplier",
         [&](auto& api) { return erpBaseRecords(await(supplierElect(api, oneSupplier))); },
         "POST",
         "/api/base/supplier/supplierElect",
         {},
         R"({"page":1,"size":20,"query":null,"id":870})",
         "2 records"},
        {"customer",
         [](auto& api) {
             // The name is dereferenced unchecked, so this row needs the seed customer to have
             // one.
             return erpBaseOutcome<CustomerEntity>(await(customerInfo(api, 30418)),
                                                   [](const CustomerEntity& c) { return *c.name; });
         },
         "GET",
         "/api/base/customer/info",
         {{"id", "30418"}},
         "",
         "Baraka Hardware Ltd"},
        {"customer out of scope",
         [](auto& api) {
             // The third argument adds isIgnoreCustomerScope to the query; in the row above,
             // without it, the key is absent.
             return erpBaseOutcome<CustomerEntity>(await(customerInfo(api, 30418, 1)),
                                                   [](const CustomerEntity& c) { return *c.name; });
         },
         "GET",
         "/api/base/customer/info",
         {{"id", "30418"}, {"isIgnoreCustomerScope", "1"}},
         "",
         "Baraka Hardware Ltd"},
        {"business configuration",
         [](auto& api) {
             // A POST without parameters has an empty body, not an empty JSON object.
             return erpBaseOutcome<BusinessConfigEntity>(
                 await(getBusinessConfigAll(api)),
                 [](const BusinessConfigEntity& b) { return "audit " + std::to_string(b.billAutoAudit); });
         },
         "POST",
         "/api/base/businessConfig/getBusinessConfigAll",
         {},
         "",
         "audit 1"},
        {"next number of a module",
         [](auto& api) {
             return erpBaseOutcome<std::string>(await(getNextNumberByModule(api, "receipt_order")),
                                                [](const std::string& s) { return s; });
         },
         "GET",
         "/api/system/numberRule/getNextNumberByModule",
         {{"module", "receipt_order"}},
         "",
         "RO20261230001"},
        {"next sales order number",
         [](auto& api) {
             // Same path as the row before, but the call supplies the module name sale_order
             // itself.
             return erpBaseOutcome<std::string>(await(nextSaleOrderNumber(api)),
                                                [](const std::string& s) { return s; });
         },
         "GET",
         "/api/system/numberRule/getNextNumberByModule",
         {{"module", "sale_order"}},
         "",
         "SO20261230001"},
        {"next delivery number",
         [](auto& api) {
             return erpBaseOutcome<std::string>(await(nextSaleOutboundOrderNumber(api)),
                                                [](const std::string& s) { return s; });
         },
         "GET",
         "/api/system/numberRule/getNextNumberByModule",
         {{"module", "sale_outbound_order"}},
         "",
         "XS20261230001"},
        {"custom fields",
         [](auto& api) { return erpBaseRecords(await(userDefinedConfigByModule(api, "customer"))); },
         "GET",
         "/api/base/userDefinedConfig/getByModule",
         {{"module", "customer"}},
         "",
         "2 records"},
        {"exchange rate",
         [](auto& api) {
             // The rate is kept as text, so "129.35" is compared exactly, without rounding.
             return erpBaseOutcome<ExchangeRateEntity>(await(getLastNewExchangeRate(api, 840)),
                                                       [](const ExchangeRateEntity& e) { return e.rate; });
         },
         "GET",
         "/api/base/exchangeRate/getLastNewExchangeRate",
         {{"currencyId", "840"}},
         "",
         "129.35"},
        {"warehouse id unique",
         [](auto& api) {
             return erpBaseOutcome<bool>(await(wareHouseIdUnique(api)),
                                         [](const bool& b) { return b ? "true" : "false"; });
         },
         "POST",
         "/api/oms/tWThirdPartySync/wareHouseIdUnique",
         {},
         "",
         "true"},
        {"tax integration status",
         [](auto& api) {
             return erpBaseOutcome<int64_t>(await(digitaxIntegrationStatus(api)),
                                            [](const int64_t& i) { return std::to_string(i); });
         },
         "GET",
         "/api/base/digitax/business/integration/getStatus",
         {},
         "",
         "1"},
        {"salesmen",
         [&](auto& api) { return erpBaseRecords(await(salesmanPersonElect(api, salesmen))); },
         "POST",
         "/api/user/salesman/personElect",
         {},
         R"({"page":1,"size":20})",
         "2 records"},
        {"payback periods",
         [](auto& api) { return erpBaseRecords(await(paybackPeriodList(api))); },
         "POST",
         "/api/base/paybackPeriod/list",
         {},
         R"({"id":null})",
         "3 records"},
        {"one payback period",
         [](auto& api) { return erpBaseRecords(await(paybackPeriodList(api, 3))); },
         "POST",
         "/api/base/paybackPeriod/list",
         {},
         R"({"id":3})",
         "1 records"},  // the term asked for alone
        {"expense types",
         [](auto& api) { return erpBaseRecords(await(expElect(api, 1, 20))); },
         "POST",
         "/api/base/expensesType/expElect",
         {},
         R"({"page":1,"size":20,"query":"","ids":null})",
         "6 records"},
        {"expense types by id",
         [](auto& api) {
             // Given ids go out as a JSON array; the row above, without them, sends null. The
             // query goes out as an empty text in both.
             return erpBaseRecords(await(expElect(api, 1, 100, "", std::vector<int64_t>{12, 13})));
         },
         "POST",
         "/api/base/expensesType/expElect",
         {},
         R"({"page":1,"size":100,"query":"","ids":[12,13]})",
         "2 records"},
        {"credit limit of a new document",
         [](auto& api) {
             // Without a document id the key is left out of the body altogether, unlike the null
             // ids of the expense types. The two arguments not given go out as 0.
             return erpBaseOutcome<CustomerCreditLimitEntity>(
                 await(customerCreditLimitCheck(api, 30418, std::nullopt, "", "0")),
                 [](const CustomerCreditLimitEntity& c) { return *c.customerAmount; });
         },
         "POST",
         "/api/business/customerCreditLimit/check",
         {},
         R"({"customerId":30418,"number":"","total":"0","remind":0,"limitType":0})",
         "1250.5"},
        {"credit limit of a shipped delivery",
         [](auto& api) {
             // Here each argument is given: 77 becomes id, 2 becomes remind and 1 becomes
             // limitType. The total stays text, so "1200.50" keeps its last zero.
             return erpBaseOutcome<CustomerCreditLimitEntity>(
                 await(customerCreditLimitCheck(api, 30418, 77, "SOO-3", "1200.50", 2, 1)),
                 [](const CustomerCreditLimitEntity& c) { return *c.customerAmount; });
         },
         "POST",
         "/api/business/customerCreditLimit/check",
         {},
         R"({"customerId":30418,"id":77,"number":"SOO-3","total":"1200.50","remind":2,"limitType":1})",
         "1250.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // onlyRequest expects exactly one recording, so those of the previous row must go first.
        server.clearRequests();
        // The call has to run before onlyRequest, which reads what it left on the server.
        EXPECT_EQ(c.run(*api), c.outcome);
        const auto request = onlyRequest();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        // The query is compared as a map, so the order of its parameters in the address does not
        // matter.
        EXPECT_EQ(request.query, c.query);
        EXPECT_EQ(request.body, c.body);
    }
}

// Guards against an id passing through floating point on its way into the query.
TEST_F(ErpBaseApiTest, ExchangeRatePathCarriesTheIdAsDecimalText) {
    // This is 2 to the power 53 plus 1; a double would round it to 9007199254740992 and the last
    // digit would show it.
    const int64_t large = 9007199254740993;  // beyond a double's exact integers
    // The answer is ignored; only the request matters here.
    await(getLastNewExchangeRate(*api, large));
    EXPECT_EQ(onlyRequest().query, (ErpBaseQuery{{"currencyId", "9007199254740993"}}));
}

// Sends the same bytes under four names, so a difference in content type can only come from the
// name. An unknown extension and a missing one both give application/octet-stream.
TEST_F(ErpBaseApiTest, UploadsGoAsOnePartFileWithTheNamesContentType) {
    struct Case {
        const char* fileName;
        const char* contentType;
    };
    const Case cases[] = {
        {"shelf.png", "image/png"},
        {"invoice.pdf", "application/pdf"},
        {"notes.unknownext", "application/octet-stream"},
        {"no_extension", "application/octet-stream"},
    };
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    // It must be kept in step with the literal: 8 bytes, the zero and "data" make 13.
    const std::string bytes("\x89PNG\r\n\x1a\n\0data", 13);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        server.clearRequests();
        const auto erp = await(uploadRandomName(*api, bytes, c.fileName));
        ASSERT_TRUE(erp.isRight() && erp.right());
        EXPECT_EQ(erp.right()->fileName, std::optional<std::string>(c.fileName));
        // The second call uploads in the same way but converts the answer to another entity type,
        // so each name leaves two requests.
        const auto data = await(uploadRandomNameData(*api, bytes, c.fileName));
        ASSERT_TRUE(data.isRight() && data.right());
        EXPECT_EQ(data.right()->fileName, std::optional<std::string>(c.fileName));
        // Both calls must have sent the same thing, so both recordings go through the same checks.
        for (const auto& request : server.requests()) {
            EXPECT_EQ(request.path, "/api/file/file/uploadRandomName");
            // Stops before parts[0] is read if there is no part.
            ASSERT_EQ(request.parts.size(), 1u);
            EXPECT_EQ(request.parts[0].name, "file");
            EXPECT_EQ(request.parts[0].filename, c.fileName);
            EXPECT_EQ(request.parts[0].contentType, c.contentType);
            // Compared with the full string, so a body cut at the zero byte would be noticed.
            EXPECT_EQ(request.parts[0].content, bytes);
        }
    }
}

// Uploads a file from a temporary folder, which QTemporaryDir removes at the end, and then tries
// one that does not exist.
TEST_F(ErpBaseApiTest, LocalFileGoesUpUnderItsOwnNameAndAMissingOneFails) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("visit photo.jpg").toStdString();
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before the upload reads it.
    std::ofstream(path, std::ios::binary) << "jpeg bytes";
    const auto sent = await(uploadRandomNameFile(*api, path));
    ASSERT_TRUE(sent.isRight() && sent.right());
    // The folder is dropped from the name and the space in it is kept.
    EXPECT_EQ(sent.right()->fileName, std::optional<std::string>("visit photo.jpg"));
    const auto request = onlyRequest();
    ASSERT_EQ(request.parts.size(), 1u);
    EXPECT_EQ(request.parts[0].filename, "visit photo.jpg");
    EXPECT_EQ(request.parts[0].contentType, "image/jpeg");
    EXPECT_EQ(request.parts[0].content, "jpeg bytes");

    // Removes the first upload's recording, so that the list checked at the end concerns the
    // missing file alone.
    server.clearRequests();
    const auto missing = await(uploadRandomNameFile(*api, dir.filePath("gone.png").toStdString()));
    ASSERT_TRUE(missing.isLeft());
    // The failure has to come from reading the file, before anything is sent.
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace erp_module::test
