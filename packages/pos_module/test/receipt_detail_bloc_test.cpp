// Receiving one transfer order: its lines from the dev server, edits, and the receipt through the
// real sync worker's company check.
#include "pos_module/src/screen/receive/bloc/receipt_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/src/screen/receive/bloc/receipt_list_bloc.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pos_module {
namespace {

using core_module::DI;
using Json = nlohmann::ordered_json;

// The request filter in receipts() and the injected refusal share this path, so both mean the same
// endpoint.
constexpr const char* kReceivedPath = "/api/business/transfersOrder/received";

using testing::FixtureSession;
using testing::kFixtureCompanyId;
using testing::PosSyncThreadFixture;

class ReceiptDetailBlocTest : public PosSyncThreadFixture {
protected:
    // The server has to be listening before the ApiService is built, because baseUrl() is read
    // once, at that moment. The session and the service are registered before open() creates a
    // bloc.
    void SetUp() override {
        PosSyncThreadFixture::SetUp();
        // A function-local static loads the English texts on the first SetUp and keeps the result
        // alive for the later tests.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        DI::registerSingleton<PosSession>(std::make_shared<FixtureSession>());
        received = core_module::EventHub::on<TransferOrderReceivedEvent>().listen(
            [this](const TransferOrderReceivedEvent&) { ++receivedEvents; });
    }
    // The listener goes first because it captures this fixture. The bloc is destroyed while the
    // services registered in SetUp are still there, and the server stops after both.
    void TearDown() override {
        received.cancel();
        bloc.reset();
        DI::unregister<PosSession>();
        DI::unregister<zq_http_kit::ApiService>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }
    // The bloc of an order, once its load has ended; the Warning dialog answers `accept`.
    const ReceiptDetailDataSource* open(int64_t id, bool accept = true) {
        bloc = std::make_unique<ReceiptDetailBloc>(id);
        // The answer comes at once from a coroutine that also records what it was shown, so a test
        // can tell a question that was cancelled from one that was not put at all.
        bloc->setConfirmDifference([this, accept](const QString& names) -> QCoro::Task<bool> {
            askedNames << names;
            co_return accept;
        });
        // Null is returned both when the load does not end in time and when it ends in another
        // state than the data source.
        if (!eventually([&] { return !std::holds_alternative<ReceiptDetailLoading>(bloc->state()); }))
            return nullptr;
        // Points into the bloc's current state, so it is good only until another state replaces
        // it. Later steps read bloc->state() again.
        return std::get_if<ReceiptDetailDataSource>(&bloc->state());
    }
    // Waits for the count of running handlers to reach zero. A check that nothing was sent proves
    // something only after this, since a handler still at work could send a receipt later.
    bool idle() {
        const auto running = bloc->runningHandlers();
        return eventually([&] { return *running == 0; });
    }
    // Reads what reached the server, in the order of its request log. A receipt that the server
    // refused is in the list too.
    std::vector<Json> receipts() const {
        std::vector<Json> bodies;
        for (const auto& request : server.requests())
            if (request.path == kReceivedPath) bodies.push_back(Json::parse(request.body));
        return bodies;
    }
    // Writes the fixture company's row with `value` as its rule on differences. With 1, the test
    // below sees a differing receipt refused without a question. Replacing on conflict lets the
    // call be repeated for the same company id.
    void forbidDifferences(int64_t value) {
        openStoreDatabases();
        zq_database_kit::Database::open(enterprisePath())
            ->insert("company",
                     zq_database_kit::DbRow{{"id", std::string(kFixtureCompanyId)},
                                            {"pos_transfer_receive", value}},
                     zq_database_kit::ConflictAlgorithm::replace);
    }

    devserver::DevServer server;
    std::unique_ptr<ReceiptDetailBloc> bloc;
    core_module::StreamSubscription received;
    int receivedEvents = 0;
    // One entry per question, holding the text of names passed to it; two differing products in
    // one question still make one entry.
    QStringList askedNames;
};

// The line starts with the 24 pieces shipped as received, so nothing differs and the confirmation
// sends the receipt without a question.
TEST_F(ReceiptDetailBlocTest, LoadsLinesAndAConsistentOrderIsSentAtOnce) {
    const auto* source = open(9104);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->model.carrierId, 71);
    EXPECT_EQ(bloc->remarkController()->text(), "Shelf stock");
    ASSERT_EQ(source->goodsList.size(), 1u);
    EXPECT_EQ(source->goodsList[0].receivedCount.toJson(), "24");  // in transit: as shipped
    bloc->add(ReceiptDetailReceivedConfirm{"all there"});
    ASSERT_TRUE(eventually([&] { return receivedEvents == 1; }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(askedNames.isEmpty());
    ASSERT_EQ(receipts().size(), 1u);
    // Comparing the dumped text also fixes the key order and the number form: 24 goes out as a
    // number, not as the string "24".
    EXPECT_EQ(
        receipts()[0].dump(),
        R"({"form":{"id":9104,"carrierId":71,"data":"all there"},"info":[{"id":1041,"receiptNums":24,"serial":[]}]})");
}

// Order 9105 has a decimal line, a line in a unit of 25 and a serial line. The serial line starts
// at 0 received, so it alone differs until its serials are entered.
TEST_F(ReceiptDetailBlocTest, DifferencesAreAskedAboutOrRefusedByTheCompany) {
    const auto* source = open(9105, false);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->goodsList.size(), 3u);
    EXPECT_EQ(source->goodsList[0].receivedCount.toJson(), "2.5");
    EXPECT_EQ(source->goodsList[1].unitFactor, 25);
    EXPECT_EQ(source->goodsList[2].receivedCount.toJson(), "0");  // serial: never as shipped
    // no worker answer (no company row): the Warning dialog names the product; cancel sends nothing
    bloc->add(ReceiptDetailReceivedConfirm{""});
    ASSERT_TRUE(idle());
    EXPECT_EQ(askedNames, QStringList{"Feature Phone"});
    EXPECT_TRUE(receipts().empty());

    forbidDifferences(1);
    bloc->add(ReceiptDetailReceivedConfirm{""});
    ASSERT_TRUE(idle());
    EXPECT_EQ(askedNames.size(), 1);  // refused without asking
    EXPECT_TRUE(receipts().empty());

    // the serials entered make the line whole; an unknown line id changes nothing
    const auto phone = std::get<ReceiptDetailDataSource>(bloc->state()).goodsList[2];
    bloc->add(ReceiptDetailUpdateSerials{phone, {"IMEI-0002", "IMEI-0001"}});
    // A copy of the phone line under an id the order does not have. If its count of 9 were applied
    // to a line, it would show in the body below.
    auto stranger = phone;
    stranger.id = 404;
    bloc->add(ReceiptDetailUpdateGoodsInfo{stranger.copyWith(core_module::QuantityElement::from(9))});
    ASSERT_TRUE(idle());
    // The company still refuses differences here, so a receipt that goes out proves that two
    // serials made the phone line whole.
    bloc->add(ReceiptDetailReceivedConfirm{"checked"});
    ASSERT_TRUE(eventually([&] { return receivedEvents == 1; }));
    ASSERT_TRUE(idle());
    ASSERT_EQ(receipts().size(), 1u);
    // Without a carrier the field is an empty string, not null.
    EXPECT_EQ(receipts()[0]["form"]["carrierId"], "");
    // Counts go out in the line's own unit: the line with unit factor 25 sends 2, not 50. The
    // serials keep the order in which they were entered.
    EXPECT_EQ(receipts()[0]["info"].dump(),
              R"([{"id":1051,"receiptNums":2.5,"serial":[]},{"id":1052,"receiptNums":2,"serial":[]},)"
              R"({"id":1053,"receiptNums":2,"serial":["IMEI-0002","IMEI-0001"]}])");
}

TEST_F(ReceiptDetailBlocTest, AFailedLoadOrReceiptSendsNothingMoreAndKeepsEntries) {
    // The fault serves one request, so the second open(9104) below gets the seeded order.
    server.addFault({.path = "/api/business/transfersOrder/info", .status = 500, .times = 1});
    EXPECT_FALSE(open(9104));
    ASSERT_TRUE(std::holds_alternative<ReceiptDetailLoadFailed>(bloc->state()));
    bloc->add(ReceiptDetailReceivedConfirm{""});
    ASSERT_TRUE(idle());
    EXPECT_TRUE(receipts().empty());

    // open() builds a new bloc in place of the failed one.
    ASSERT_TRUE(open(9104));
    server.addFault(
        {.path = kReceivedPath, .body = R"({"code":"0","message":"Stock locked","info":null})", .times = 1});
    bloc->add(ReceiptDetailReceivedConfirm{""});
    // The refusal is in the body's code, so the request itself arrives and is counted. What must
    // not follow is the event, a second request or the loss of the data source state.
    ASSERT_TRUE(eventually([&] { return receipts().size() == 1; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(receivedEvents, 0);
    ASSERT_TRUE(std::holds_alternative<ReceiptDetailDataSource>(bloc->state()));
    // Closing the bloc gives up the remark controller, so the accessor returns null from here on.
    bloc->close();
    EXPECT_EQ(bloc->remarkController(), nullptr);
}

}  // namespace
}  // namespace pos_module
