// The sales-order, stock-transfer, invoice and receipt operations against tools/devserver: what
// the server records, what the answers convert to, and failures as Left with the server's code.

#include "config_module/src/config.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/invoice/vo/invoice_info_vo.h"
#include "erp_module/src/receipt/api/erp_receipt_api.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"
#include "erp_module/src/sales_order/api/erp_sales_order_api.h"
#include "erp_module/src/sales_order/vo/sales_orders_vo.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_json_support.h"
#include "erp_module/test/erp_request_id_check.h"
#include "tests/support/await_task.h"

#include <functional>
#include <map>
#include <string>

namespace erp_module::test {
namespace {

using pavu_test::await;
using SalesApiQuery = std::map<std::string, std::string>;
using SalesApiKeys = std::vector<std::string>;

// "fail <code>", "none", or the answer as JSON text.
template <class T>
std::string salesApiOutcome(const ErpResult<T>& r) {
    // Left is tested first because right() holds an answer on success alone. After that an empty
    // optional gives "none", so a refusal, a success without an answer and a success with one are
    // three distinct texts. A refusal with code 400000361 becomes "fail 400000361".
    if (r.isLeft()) return "fail " + r.left().code;
    if (!r.right()) return "none";
    // The order of the branches matters: bool is an integral type too, so its branch has to stand
    // before the is_integral_v one. Otherwise a true answer would print as "1" and the rows that
    // expect "true" would fail.
    if constexpr (std::is_same_v<T, zq_json_kit::Json>) {
        return r.right()->dump();
    } else if constexpr (std::is_same_v<T, bool>) {
        return *r.right() ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(*r.right());
    } else if constexpr (std::is_same_v<T, std::vector<InvoiceRelationRecordEntity>>) {
        // Relation lists are compared by their length alone. The type needs its own branch, since
        // a vector has no form member for the last branch to read.
        return std::to_string(r.right()->size()) + " records";
    } else {
        // An answer whose form carries no id prints as "record -1", which matches none of the
        // expected outcomes and so fails the comparison.
        return "record " + std::to_string(r.right()->form->id.value_or(-1));
    }
}

// Adds the company currency to the server and client that the base fixture provides. The symbol is
// set through a static call on Config and so outlives the test object, which is why TearDown has
// to put an empty one back.
class SalesDocumentApiTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        config_module::SymbolConfig symbol;
        // The order body never sets a local currency of its own, so this id is what turns up later
        // as form.localCurrencyId.
        symbol.currencyId = 1;
        symbol.currencyCode = "KES";
        config_module::Config::setSymbol(symbol);
    }
    void TearDown() override {
        // The symbol goes first and the base fixture last, the reverse of SetUp.
        config_module::Config::setSymbol({});
        ErpApiTest::TearDown();
    }

    // Fetches transfer 6601 through the info operation, so that a test starts from what the server
    // holds. The recorded requests are cleared afterwards, so the fetch does not count among those
    // the test goes on to check.
    TransferStockOrderDetailEntity storedTransfer() {
        const auto info = await(transfersOrderInfo(*api, 6601));
        // EXPECT rather than ASSERT, because gtest's fatal assertions can stand only in functions
        // that return void. On a failure the helper goes on and returns an empty entity.
        EXPECT_TRUE(info.isRight() && info.right());
        server.clearRequests();
        return info.isRight() && info.right() ? *info.right() : TransferStockOrderDetailEntity{};
    }
};

// Builds the same order at each call, which lets a test send one copy and compare it with another.
// It has to run after SetUp, as the body takes its local currency from Config.
SaleDocumentBody salesApiOrderBody() {
    SalesOrdersVo vo;
    vo.customerId = 30418;
    vo.number = Json("SO-7");
    vo.lines = {{.goodsId = 501,
                 .skuId = 1001,
                 .unitId = 7,
                 .price = {.price = "10"},
                 .quantity = core_module::QuantityElement::from("2"),
                 .warehouseId = 12,
                 .taxRate = "16"}};
    // right() is read without a test, so the line above must stay one that can be priced. A line
    // with a refused tax selection would make toJson() a Left.
    return vo.toJson().right();
}

// Runs one operation per row and compares the outcome text, then the single request the server
// recorded. A new operation needs a new row and no change to the loop.
TEST_F(SalesDocumentApiTest, EachOperationSendsItsRequestAndReadsTheSeedAnswer) {
    struct Case {
        const char* name;
        // Returning text lets operations with different answer types, such as bool, integer, Json
        // and records, share one table. The lambdas capture nothing and get the client as an
        // argument, so the rows can be built before any of them runs.
        std::function<std::string(zq_http_kit::ApiService&)> run;
        const char* method;
        const char* path;
        SalesApiQuery query;
        const char* body;  // nullptr: checked by another test
        const char* outcome;
    };
    // Bodies are compared as text, so the order of keys counts. Transfers send changeStatus before
    // id, the invoice examine sends id before changeStatus, and the receipt examine sends its code
    // under the key type.
    const Case cases[] = {
        {"sales order save",
         [](auto& api) {
             // The body is left to the test of save bodies, because what is sent carries a request
             // id that has to be taken out before it can be compared.
             return salesApiOutcome(await(saleOrderSaveForApp(api, salesApiOrderBody(), aSaveStep(), false)));
         },
         "POST",
         "/api/business/saleOrder/saveForApp",
         {},
         nullptr,
         "true"},
        {"transfer submitted",
         [](auto& api) { return salesApiOutcome(await(transfersOrderSubmit(api, 0, {6601}))); },
         "POST",
         "/api/business/transfersOrder/submit",
         {},
         R"({"changeStatus":0,"id":[6601]})",
         "true"},
        {"transfer back to draft",
         [](auto& api) { return salesApiOutcome(await(transfersOrderSubmit(api, -1, {6601}))); },
         "POST",
         "/api/business/transfersOrder/submit",
         {},
         R"({"changeStatus":-1,"id":[6601]})",
         "true"},
        {"transfer rejected",
         [](auto& api) { return salesApiOutcome(await(transfersOrderSubmit(api, 4, {6601}))); },
         "POST",
         "/api/business/transfersOrder/submit",
         {},
         R"({"changeStatus":4,"id":[6601]})",
         "true"},
        {"transfer approved",
         [](auto& api) { return salesApiOutcome(await(transfersOrderExamine(api, 1, {6601}))); },
         "POST",
         "/api/business/transfersOrder/examine",
         {},
         R"({"changeStatus":1,"id":[6601]})",
         "true"},
        {"transfer approval revoked",
         [](auto& api) { return salesApiOutcome(await(transfersOrderExamine(api, 0, {6601}))); },
         "POST",
         "/api/business/transfersOrder/examine",
         {},
         R"({"changeStatus":0,"id":[6601]})",
         "true"},
        {"transfer destroyed",
         [](auto& api) { return salesApiOutcome(await(transfersOrderDestroy(api, {6601}))); },
         "POST",
         "/api/business/transfersOrder/destroy",
         {},
         R"({"id":[6601]})",
         "1"},
        {"transfer info",
         [](auto& api) { return salesApiOutcome(await(transfersOrderInfo(api, 6601))); },
         "GET",
         "/api/business/transfersOrder/info",
         {{"id", "6601"}},
         "",
         "record 6601"},
        {"invoice save",
         [](auto& api) {
             // The invoice goes in as an already built body, and the save answers a number: 8121
             // here, while the other invoice rows work on 8120.
             InvoiceInfoVo vo;
             vo.number = "FN-9";
             return salesApiOutcome(
                 await(saleOrderInvoiceSave(api, vo.toJson().right(), aSaveStep(), false)));
         },
         "POST",
         "/api/business/fnSaleOrderInvoice/save",
         {},
         nullptr,
         "8121"},
        {"invoice approved",
         [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceExamine(api, {8120}, 1))); },
         "POST",
         "/api/business/fnSaleOrderInvoice/examine",
         {},
         R"({"id":[8120],"changeStatus":1})",
         "true"},
        {"invoice voided",
         [](auto& api) {
             // The reason for voiding travels under the key type, beside the list of ids. The
             // receipt operation does the same.
             return salesApiOutcome(await(saleOrderInvoiceInvalid(api, {8120}, "Wrong customer")));
         },
         "POST",
         "/api/business/fnSaleOrderInvoice/invalid",
         {},
         R"({"id":[8120],"type":"Wrong customer"})",
         "true"},
        {"invoice destroyed",
         [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceDestroy(api, {8120}))); },
         "POST",
         "/api/business/fnSaleOrderInvoice/destroy",
         {},
         R"({"id":[8120]})",
         "true"},
        {"invoice pushed to eTIMS",
         [](auto& api) { return salesApiOutcome(await(saleOrderInvoicePushEtims(api, {8120}))); },
         "POST",
         "/api/business/fnSaleOrderInvoice/pushEtims",
         {},
         R"({"id":[8120]})",
         R"({"etimsPushStatus":1})"},
        {"invoice relations",
         [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceRelationList(api, 8120))); },
         "GET",
         "/api/business/fnSaleOrderInvoice/relationList",
         {{"type", "FN_SALE_ORDER_INVOICE"}, {"id", "8120"}},
         "",
         "5 records"},
        {"invoice info",
         [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceInfo(api, 8120))); },
         "GET",
         "/api/business/fnSaleOrderInvoice/info",
         {{"id", "8120"}},
         "",
         "record 8120"},
        {"receipt save",
         [](auto& api) {
             // The receipt operation takes the value object itself, where the order and invoice
             // saves take a body that was built beforehand.
             return salesApiOutcome(await(receiptOrderSave(api, ReceivePaymentInfoVo{}, aSaveStep(), false)));
         },
         "POST",
         "/api/business/receiptOrder/save",
         {},
         nullptr,
         "64002"},
        {"receipt submitted",
         [](auto& api) { return salesApiOutcome(await(receiptOrderSubmit(api, {64001}))); },
         "POST",
         "/api/business/receiptOrder/submit",
         {},
         R"({"id":[64001]})",
         "true"},
        {"receipt approved",
         [](auto& api) { return salesApiOutcome(await(receiptOrderExamine(api, {64001}, 1))); },
         "POST",
         "/api/business/receiptOrder/examine",
         {},
         R"({"id":[64001],"type":1})",
         "true"},
        {"receipt rejected",
         [](auto& api) { return salesApiOutcome(await(receiptOrderReject(api, {64001}))); },
         "POST",
         "/api/business/receiptOrder/reject",
         {},
         R"({"id":[64001]})",
         "true"},
        {"receipt voided",
         [](auto& api) { return salesApiOutcome(await(receiptOrderInvalid(api, {64001}, "Paid twice"))); },
         "POST",
         "/api/business/receiptOrder/invalid",
         {},
         R"({"id":[64001],"type":"Paid twice"})",
         "true"},
        {"receipt destroyed",
         [](auto& api) { return salesApiOutcome(await(receiptOrderDestroy(api, {64001}))); },
         "DELETE",
         "/api/business/receiptOrder/destroy",
         {},
         R"({"id":[64001]})",
         "true"},
        {"receipt relations",
         [](auto& api) { return salesApiOutcome(await(receiptOrderRelationList(api, 64001))); },
         "GET",
         "/api/business/receiptOrder/relationList",
         {{"id", "64001"}},
         "",
         "5 records"},
        {"receipt info",
         [](auto& api) { return salesApiOutcome(await(receiptOrderInfo(api, 64001))); },
         "GET",
         "/api/business/receiptOrder/info",
         {{"id", "64001"}},
         "",
         "record 64001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // onlyRequest() expects a single recorded request, so those of the previous row have to be
        // gone before this one runs.
        server.clearRequests();
        // The operation has to run before onlyRequest() is read. Its outcome is compared first, so
        // a refusal shows its code in the failure message.
        EXPECT_EQ(c.run(*api), c.outcome);
        const auto request = onlyRequest();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query, c.query);
        // The pointer is tested, not the text behind it. Only the three save rows hold nullptr and
        // skip the comparison.
        if (c.body) {
            EXPECT_EQ(request.body, c.body);
        }
    }
}

// Compares what reached the server with what the value objects build, for a sales order and then
// for a receipt.
TEST_F(SalesDocumentApiTest, SaveBodiesArriveAsBuiltWithQuantitiesAsText) {
    await(saleOrderSaveForApp(*api, salesApiOrderBody(), aSaveStep(), false));
    std::string requestId;
    // Hands back the body without its request id and puts the id into requestId. With the id left
    // in, the equality with a freshly built body below would not hold.
    const Json order = takenRequestId(bodyOf(onlyRequest()), requestId);
    EXPECT_TRUE(isRequestIdText(requestId));
    EXPECT_EQ(order, Json(salesApiOrderBody().json()));
    EXPECT_EQ(order["form"]["localCurrencyId"], 1);
    EXPECT_TRUE(order["shippingAddress"].is_null());
    // A JSON text never equals a JSON number, so this also fails if the quantity 2 is sent as a
    // number.
    EXPECT_EQ(order["info"][0]["nums"], "2");

    // The order's request has to be dropped, or onlyRequest() would find two.
    server.clearRequests();
    ReceivePaymentInfoVo receipt;
    receipt.setRate(ExChangeRateCustomOperation{"130", 10, "2024-06-02"});
    receipt.info = {{.money = "5"}};
    await(receiptOrderSave(*api, receipt, aSaveStep(), false));
    const Json sent = bodyOf(onlyRequest());
    EXPECT_EQ(sent["form"]["exchangeRate"], "1300");  // 130 for each of 10 units
    EXPECT_EQ(sent["form"]["magnifyNum"], 10);
    // No total was set on the receipt: it comes from the money of its lines, here a single line of
    // 5.
    EXPECT_EQ(sent["form"]["total"], "5");
    EXPECT_TRUE(sent["info"][0]["accountId"].is_null());
}

// Sends one transfer through save, outWarehouse and received, then compares the three bodies. The
// first two keep top-level keys whose value is null, and the third leaves them out.
TEST_F(SalesDocumentApiTest, TransferIsShippedWithItsNullEntriesAndReceivedWithoutThem) {
    TransferStockOrderDetailEntity transfer = storedTransfer();
    // Emptying these two optionals puts nulls at the top level of the body, which is where the
    // three operations differ.
    transfer.shippingAddress.reset();
    transfer.ignoreZeroQuantityGoods.reset();

    const auto saved = await(transfersOrderSave(*api, transfer, aSaveStep(), true));
    ASSERT_TRUE(saved.isRight());
    EXPECT_EQ(saved.right(), std::optional<int64_t>(6601));  // a stored order is saved under its own id
    const auto shipped = await(transfersOrderOutWarehouse(*api, transfer));
    ASSERT_TRUE(shipped.isRight());
    EXPECT_EQ(shipped.right(), std::optional<int64_t>(6601));  // a numeric text read as an integer
    const auto received = await(transfersOrderReceived(*api, transfer));
    ASSERT_TRUE(received.isRight());

    const auto requests = server.requests();
    // Stops the test here if the count is wrong, since the fixed indexes below would otherwise
    // read past the end. The count relies on storedTransfer() having cleared its own request.
    ASSERT_EQ(requests.size(), 3u);
    // The vectors are compared element by element, so this fixes the order of the keys as well as
    // their names.
    const SalesApiKeys all = {"cost", "form", "info", "shippingAddress", "ignoreZeroQuantityGoods"};
    // Indexes 0 and 1 are the save and the outWarehouse request; the received request at index 2
    // follows other rules and is checked after the loop.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(requests[i].path);
        const Json body = bodyOf(requests[i]);
        EXPECT_EQ(keysOf(body), all);
        EXPECT_TRUE(body["shippingAddress"].is_null());
        EXPECT_TRUE(body["form"].contains("receivedTime"));  // nested nulls stay
    }
    EXPECT_EQ(requests[0].path, "/api/business/transfersOrder/save");
    EXPECT_EQ(requests[1].path, "/api/business/transfersOrder/outWarehouse");
    EXPECT_EQ(requests[2].path, "/api/business/transfersOrder/received");
    const Json receivedBody = bodyOf(requests[2]);
    EXPECT_EQ(keysOf(receivedBody), (SalesApiKeys{"cost", "form", "info"}));
    EXPECT_EQ(receivedBody["form"], bodyOf(requests[0])["form"]);  // only the top level loses nulls
}

// Checks the mapping between codes and states in both directions. It needs neither server nor
// currency, hence a plain TEST without the fixture.
TEST(TransferStateCodeTest, SubmittedCodesReadBackAsTheTransferStates) {
    struct Case {
        std::optional<int64_t> code;
        TransferStockStatus state;
    };
    // Codes -1 to 4 each have a state. The values just outside, -2 and 5, and an absent code fall
    // back to noStatus instead of failing.
    const Case cases[] = {
        {-1, TransferStockStatus::draft},
        {0, TransferStockStatus::submitted},
        {1, TransferStockStatus::approved},
        {2, TransferStockStatus::inTransit},
        {3, TransferStockStatus::completed},
        {4, TransferStockStatus::rejected},
        {5, TransferStockStatus::noStatus},
        {-2, TransferStockStatus::noStatus},
        {std::nullopt, TransferStockStatus::noStatus},
    };
    for (const auto& c : cases) {
        // 99 is only a label in the trace for the row without a code; the conversion itself gets
        // the empty optional.
        SCOPED_TRACE(c.code.value_or(99));
        EXPECT_EQ(transferStockStatusOf(c.code), c.state);
        // The way back is checked for real states only. Three different inputs lead to noStatus,
        // so it cannot give back the one it came from.
        if (c.state != TransferStockStatus::noStatus) {
            EXPECT_EQ(transferStockStatusCode(c.state), c.code);
        }
    }
    EXPECT_FALSE(transferStockStatusCode(TransferStockStatus::noStatus));
}

TEST_F(SalesDocumentApiTest, SubmitSendsEachStateCodeBeforeTheIdAndTheCodeReadsBackAsThatState) {
    // The states that have a code, in the order -1 to 4. noStatus must stay out, because its code
    // is an empty optional and the loop dereferences the code unchecked.
    const TransferStockStatus states[] = {TransferStockStatus::draft,     TransferStockStatus::submitted,
                                          TransferStockStatus::approved,  TransferStockStatus::inTransit,
                                          TransferStockStatus::completed, TransferStockStatus::rejected};
    for (const auto state : states) {
        const int64_t code = *transferStockStatusCode(state);
        SCOPED_TRACE(code);
        server.clearRequests();
        ASSERT_TRUE(await(transfersOrderSubmit(*api, code, {6601})).isRight());
        const Json body = bodyOf(onlyRequest());
        // Comparing the dumped text fixes the order of the keys too: draft has to arrive as
        // {"changeStatus":-1,"id":[6601]}.
        EXPECT_EQ(body.dump(), R"({"changeStatus":)" + std::to_string(code) + R"(,"id":[6601]})");
        // Closes the circle from state to code to request body and back to the same state.
        EXPECT_EQ(transferStockStatusOf(body["changeStatus"].get<int64_t>()), state);
    }
}

// A refusal can arrive in two ways, and both are covered: as a code inside the answer's body, and
// as an HTTP status.
TEST_F(SalesDocumentApiTest, EveryOperationAnswersTheServersRefusalAsLeftWithItsCode) {
    devserver::Fault gone;
    // The wildcard makes the one fault answer the requests of all operations below. No status is
    // set here, so the code they report is the one in the body.
    gone.path = "*";
    gone.body = R"({"code":"400000361","message":"The document no longer exists","info":null})";
    server.addFault(gone);

    // Besides the operations of the request table, this list holds the transfer's save,
    // outWarehouse and received. Arguments are minimal, as the fault decides the answer whatever
    // is sent.
    const std::function<std::string(zq_http_kit::ApiService&)> operations[] = {
        [](auto& api) {
            return salesApiOutcome(await(saleOrderSaveForApp(api, salesApiOrderBody(), aSaveStep(), false)));
        },
        [](auto& api) { return salesApiOutcome(await(transfersOrderSave(api, {}, aSaveStep(), false))); },
        [](auto& api) { return salesApiOutcome(await(transfersOrderSubmit(api, 0, {1}))); },
        [](auto& api) { return salesApiOutcome(await(transfersOrderExamine(api, 1, {1}))); },
        [](auto& api) { return salesApiOutcome(await(transfersOrderOutWarehouse(api, {}))); },
        [](auto& api) { return salesApiOutcome(await(transfersOrderReceived(api, {}))); },
        [](auto& api) { return salesApiOutcome(await(transfersOrderDestroy(api, {1}))); },
        [](auto& api) { return salesApiOutcome(await(transfersOrderInfo(api, 1))); },
        [](auto& api) {
            // An invoice without lines has nothing to price, so its body builds and right() can be
            // read.
            InvoiceInfoVo vo;
            return salesApiOutcome(await(saleOrderInvoiceSave(api, vo.toJson().right(), aSaveStep(), false)));
        },
        [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceExamine(api, {1}, 1))); },
        [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceInvalid(api, {1}, "x"))); },
        [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceDestroy(api, {1}))); },
        [](auto& api) { return salesApiOutcome(await(saleOrderInvoicePushEtims(api, {1}))); },
        [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceRelationList(api, 1))); },
        [](auto& api) { return salesApiOutcome(await(saleOrderInvoiceInfo(api, 1))); },
        [](auto& api) {
            return salesApiOutcome(await(receiptOrderSave(api, ReceivePaymentInfoVo{}, aSaveStep(), false)));
        },
        [](auto& api) { return salesApiOutcome(await(receiptOrderSubmit(api, {1}))); },
        [](auto& api) { return salesApiOutcome(await(receiptOrderExamine(api, {1}, 1))); },
        [](auto& api) { return salesApiOutcome(await(receiptOrderReject(api, {1}))); },
        [](auto& api) { return salesApiOutcome(await(receiptOrderInvalid(api, {1}, ""))); },
        [](auto& api) { return salesApiOutcome(await(receiptOrderDestroy(api, {1}))); },
        [](auto& api) { return salesApiOutcome(await(receiptOrderRelationList(api, 1))); },
        [](auto& api) { return salesApiOutcome(await(receiptOrderInfo(api, 1))); },
    };
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(operations[i](*api), "fail 400000361");
    }
    // Requests are not cleared inside the loop, so the total shows that each operation reached the
    // server exactly once: none was refused before sending and none was repeated after the
    // refusal.
    EXPECT_EQ(server.requests().size(), std::size(operations));

    // The wildcard fault has to go first, since it covers the destroy path as well and carries a
    // different code.
    server.clearFaults();
    devserver::Fault down;
    down.path = "/api/business/receiptOrder/destroy";
    // This fault sets a status and no body of its own; the status then serves as the failure's
    // code, written as the text "503".
    down.status = 503;
    server.addFault(down);
    const auto refused = await(receiptOrderDestroy(*api, {1}));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().code, "503");
}

}  // namespace
}  // namespace erp_module::test
