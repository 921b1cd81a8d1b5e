// The ERP editors' one save step against the dev server: a create whose answer is lost, then an
// edit or a restart, books one document holding what the user last saved.
#include "erp_module/src/http/erp_document_save.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "erp_module/src/customer/api/erp_customer_api.h"
#include "erp_module/src/delivery/api/erp_delivery_api.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "erp_module/src/sales_order/api/erp_sales_order_api.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_request_id_check.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>

#include <filesystem>

#include <functional>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;
using pavu_test::await;

// One kind of document: its save path, its list, a body for a new one, the change the user makes
// after the lost answer and where the kept document shows it.
struct SavedKind {
    const char* name;
    std::function<ErpSaveKind()> kind;
    std::string path, list, detail;
    Json body;
    std::function<void(Json&)> change;
    std::function<Json(const Json& kept)> changed;  // what the change set, read from the kept detail
};

Json lines(const char* nums) {
    return Json::array({{{"goodsId", 5605}, {"goodSpecificsInfoId", 56051}, {"nums", "2"}, {"price", "10"}},
                        {{"goodsId", 5603}, {"goodSpecificsInfoId", 56031}, {"nums", nums}, {"price", "4"}}});
}

std::vector<SavedKind> savedKinds() {
    const auto secondLine = [](Json& body) { body["info"][1]["nums"] = "5"; };
    const auto secondNums = [](const Json& kept) { return kept["info"][1]["nums"]; };
    const auto document = [](const char* number) {
        return Json{
            {"form", {{"id", nullptr}, {"number", number}, {"customerId", 30418}, {"warehouseId", 903}}},
            {"info", lines("4")}};
    };
    return {
        {"sales order", &saleOrderSaveKind, "/business/saleOrder/saveForApp",
         "/business/saleOrder/recordForApp", "/business/saleOrder/info", document("SO-LOST-1"), secondLine,
         secondNums},
        {"delivery", &saleOutboundOrderSaveKind, "/business/saleOutboundOrder/save",
         "/business/saleOutboundOrder/record", "/business/saleOutboundOrder/info", document("DO-LOST-1"),
         secondLine, secondNums},
        {"invoice", &saleOrderInvoiceSaveKind, "/business/fnSaleOrderInvoice/save",
         "/business/fnSaleOrderInvoice/record", "/business/fnSaleOrderInvoice/info", document("FN-LOST-1"),
         secondLine, secondNums},
        {"transfer", &transfersOrderSaveKind, "/business/transfersOrder/save",
         "/business/transfersOrder/record", "/business/transfersOrder/info",
         Json{{"form", {{"id", nullptr}, {"outWarehouseId", 102}, {"inWarehouseId", 101}}},
              {"info", lines("4")}},
         secondLine, secondNums},
        {"customer", &customerSaveKind, "/base/customer/app/save", "/base/customer/app/record",
         "/base/customer/info", Json{{"id", nullptr}, {"name", "Duka Moja Traders"}},
         [](Json& body) { body["name"] = "Duka Moja Traders Ltd"; },
         [](const Json& kept) { return kept["name"]; }},
    };
}

class ErpDocumentSaveTest : public ErpApiTest {
protected:
    static void SetUpTestSuite() { await(core_module::S::load(core_module::intl::Locale("en"))); }

    Json post(const std::string& path, const Json& body) {
        const auto answer = await(data_module::apiPost<Json>(*api, path, body));
        EXPECT_TRUE(answer.isRight()) << path;
        return answer.isRight() ? answer.right().value_or(Json()) : Json();
    }
    int64_t listed(const SavedKind& k) {
        return post(k.list, {{"page", 1}, {"pageSize", 50}}).value("total", 0);
    }
    Json newest(const SavedKind& k) {
        const Json rows = post(k.list, {{"page", 1}, {"pageSize", 50}})["data"];
        if (rows.empty()) return Json();
        const auto id = rows[0]["id"];
        auto builder = api->get<Json>(k.detail);
        builder.query(Json{{"id", id}});
        const auto answer = await(builder.execute());
        return answer.isRight() ? answer.right().value_or(Json()) : Json();
    }
    // The save of `body` through a step of the kind, as the editor's "Save" sends it.
    ErpResult<Json> save(ErpDocumentSave& step, const SavedKind& k, const Json& body) {
        return await(step.save<Json>(*api, k.path, body, false, [](const Json& info) { return info; }));
    }
    void loseTheNextAnswer(const SavedKind& k) {
        server.addFault({.path = "/api" + k.path, .dropAfterAnswer = true, .times = 1});
    }
};

TEST_F(ErpDocumentSaveTest, AnEditAfterALostAnswerIsKeptOnceInTheBookedDocument) {
    for (const auto& k : savedKinds()) {
        SCOPED_TRACE(k.name);
        const int64_t before = listed(k);
        ErpDocumentSave step(k.kind());
        loseTheNextAnswer(k);
        EXPECT_TRUE(save(step, k, k.body).isLeft());  // booked, and the answer lost
        EXPECT_EQ(listed(k), before + 1);

        Json edited = k.body;
        k.change(edited);
        server.clearRequests();
        const auto saved = save(step, k, edited);
        ASSERT_TRUE(saved.isRight()) << saved.left().message;
        EXPECT_EQ(listed(k), before + 1) << "one document";
        EXPECT_EQ(k.changed(newest(k)), k.changed(edited)) << "the kept document holds the edit";
        // the earlier create went again as it was, so the server answered its booking
        std::vector<std::string> ids;
        for (const auto& request : server.requests())
            if (request.path == "/api" + k.path) {
                std::string id;
                (void)takenRequestId(bodyOf(request), id);
                ids.push_back(id);
            }
        ASSERT_GE(ids.size(), 2u);
        EXPECT_TRUE(isRequestIdText(ids[0]));
        EXPECT_EQ(ids[1], "") << "the edit names its document and carries no id";

        // the next document of the editor is a create of its own
        loseTheNextAnswer(k);
        (void)save(step, k, k.body);
        EXPECT_EQ(listed(k), before + 2);
    }
}

TEST_F(ErpDocumentSaveTest, TheSameContentAfterALostAnswerGoesWithTheSameIdAndBooksOnce) {
    const auto k = savedKinds().front();
    const int64_t before = listed(k);
    ErpDocumentSave step(k.kind());
    loseTheNextAnswer(k);
    EXPECT_TRUE(save(step, k, k.body).isLeft());
    EXPECT_TRUE(save(step, k, k.body).isRight());
    EXPECT_EQ(listed(k), before + 1);
}

// A kind whose answer names no document and that has no way to find it: the change is not sent
// (it would book a second one), the user is told to edit it from the list, and the next save is a
// create of its own.
TEST_F(ErpDocumentSaveTest, ABookingThatCannotBeFoundIsToldAndNotBookedAgain) {
    const auto k = savedKinds().front();
    const int64_t before = listed(k);
    ErpDocumentSave step(ErpSaveKind{.name = "answersNoDocument",
                                     .bookedIdOf = [](const Json&) { return std::optional<int64_t>(); }});
    loseTheNextAnswer(k);
    EXPECT_TRUE(save(step, k, k.body).isLeft());
    Json edited = k.body;
    k.change(edited);
    const auto refused = save(step, k, edited);
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().message,
              "The document saved before was booked, but it could not be found to change: edit it from the "
              "list.");
    EXPECT_EQ(listed(k), before + 1) << "booked once, the change not sent as another";
    EXPECT_TRUE(save(step, k, edited).isRight());
    EXPECT_EQ(listed(k), before + 2);
}

TEST_F(ErpDocumentSaveTest, ACreateLeftByAnEndedProgramIsSettledAtTheNextOpenAndTheUserTold) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("erp_pending_creates.json"));
    struct Case {
        const char* name;
        bool booked;            // the server got it before the program ended
        bool offlineAtTheOpen;  // the next open cannot reach the server
        std::optional<ErpSettledCreate::Outcome> told;
        int64_t documents;
    };
    const Case cases[] = {
        {"booked, its answer lost", true, false, ErpSettledCreate::Outcome::booked, 1},
        {"never arrived: sent again now", false, false, ErpSettledCreate::Outcome::booked, 1},
        {"offline at the open: kept for the next", true, true, ErpSettledCreate::Outcome::mayBeBooked, 1},
    };
    const auto k = savedKinds().front();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        const int64_t before = listed(k);
        {
            ErpDocumentSave step(k.kind(), std::make_shared<ErpPendingCreates>(file));
            if (c.booked)
                loseTheNextAnswer(k);
            else
                server.addFault({.path = "/api" + k.path, .status = 502, .times = 1});
            EXPECT_TRUE(save(step, k, k.body).isLeft());
        }  // the program ends
        ASSERT_TRUE(QFile::exists(file));
        // the bodies are the user's alone, as the rest of the data folder
        EXPECT_EQ(std::filesystem::status(QFile::encodeName(file).toStdString()).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // started again: a new editor of the kind, the pending creates read from the file
        ErpDocumentSave restarted(k.kind(), std::make_shared<ErpPendingCreates>(file));
        if (c.offlineAtTheOpen) server.addFault({.path = "/api" + k.path, .status = 503, .times = 1});
        const auto settled = await(restarted.settleLeftOver(*api));
        ASSERT_TRUE(settled.has_value());
        EXPECT_EQ(settled->outcome, *c.told);
        EXPECT_TRUE(settled->message.contains(QStringLiteral("Sales Order")))
            << settled->message.toStdString();
        EXPECT_EQ(listed(k), before + c.documents);
        // settled once: a later open says nothing more (offline: it asks again)
        const auto again =
            await(ErpDocumentSave(k.kind(), std::make_shared<ErpPendingCreates>(file)).settleLeftOver(*api));
        EXPECT_EQ(again.has_value(), c.offlineAtTheOpen);
        if (again) {
            EXPECT_EQ(again->outcome, ErpSettledCreate::Outcome::booked);
        }
        EXPECT_EQ(listed(k), before + c.documents) << "one document";
    }
}

// Another editor of the kind never turns an editor's left-over create into its own content: it
// makes its own document and only settles the left-over one as it went.
TEST_F(ErpDocumentSaveTest, AnotherEditorsSaveLeavesALeftOverCreateAsItWent) {
    const auto pending = std::make_shared<ErpPendingCreates>();
    const auto k = savedKinds().front();
    const int64_t before = listed(k);
    ErpDocumentSave first(k.kind(), pending);
    loseTheNextAnswer(k);
    EXPECT_TRUE(save(first, k, k.body).isLeft());  // booked, its answer lost; the editor closed

    ErpDocumentSave second(k.kind(), pending);
    Json other = k.body;
    other["form"]["number"] = "SO-OTHER-2";
    k.change(other);
    ASSERT_TRUE(save(second, k, other).isRight());
    EXPECT_EQ(listed(k), before + 2) << "a document of its own";
    const Json rows = post(k.list, {{"page", 1}, {"pageSize", 50}})["data"];
    bool firstKept = false;
    for (const auto& row : rows) firstKept = firstKept || row["number"] == "SO-LOST-1";
    EXPECT_TRUE(firstKept) << "the first document is left as it was booked";

    const auto settled = await(ErpDocumentSave(k.kind(), pending).settleLeftOver(*api));
    ASSERT_TRUE(settled.has_value());
    EXPECT_EQ(settled->outcome, ErpSettledCreate::Outcome::booked);
    EXPECT_EQ(listed(k), before + 2);
}

TEST_F(ErpDocumentSaveTest, ACreateIsSentAgainOnlyInTheCompanyItWasMadeIn) {
    QTemporaryDir folder;
    const auto pending = std::make_shared<ErpPendingCreates>(folder.filePath(QStringLiteral("pending.json")));
    const auto k = savedKinds().front();
    api->setHeader("company_id", "7");
    {
        ErpDocumentSave step(k.kind(), pending);
        server.addFault({.path = "/api" + k.path, .status = 502, .times = 1});
        EXPECT_TRUE(save(step, k, k.body).isLeft());
    }
    api->setHeader("company_id", "8");
    EXPECT_FALSE(await(ErpDocumentSave(k.kind(), pending).settleLeftOver(*api)).has_value());
    api->setHeader("company_id", "7");
    EXPECT_TRUE(await(ErpDocumentSave(k.kind(), pending).settleLeftOver(*api)).has_value());
}

}  // namespace
}  // namespace erp_module::test
