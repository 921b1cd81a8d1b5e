/*
 * Runs the transfer detail bloc against the fixture's server and checks the state it reaches
 * together with the requests it sent. Building a bloc starts its load at once, so faults are set
 * before open() and the tests then spin until a state, a toast or a request count shows that the
 * work is done. The load asks for the order first and then for the goods stock of its two
 * warehouses. A status action posts its body, changes the shown status, announces the order and
 * leads to a reload, so requests, toast and announced ids are read together.
 */
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_detail_bloc.h"
#include "erp_module/test/erp_transfer_stock_fixture.h"

#include <set>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

class TransferStockDetailBlocTest : public TransferStockBlocTest {
protected:
    // The bloc is closed and destroyed while the base fixture is still whole; as a member of this
    // class it would otherwise outlive the base TearDown.
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        TransferStockBlocTest::TearDown();
    }
    // The new bloc is built, and starts loading, before the assignment destroys the old one, so a
    // test that opens a second order closes the first bloc itself.
    void open(int64_t id) { bloc = std::make_unique<TransferStockDetailBloc>(id); }
    // Counts map entries, not quantities: goods with a stock of 0 still count as loaded.
    bool stockLoaded(std::size_t source, std::size_t destination) const {
        return bloc->state().sourceGoodsStock.size() == source &&
               bloc->state().destinationGoodsStock.size() == destination;
    }
    // Gives nullopt for a missing order, a missing form and a missing status alike.
    std::optional<int64_t> shownStatus() const {
        const auto& data = bloc->state().data;
        return data && data->form ? data->form->examine : std::nullopt;
    }
    std::unique_ptr<TransferStockDetailBloc> bloc;
};

TEST_F(TransferStockDetailBlocTest, TheLoadFillsTheOrderThenBothStockMaps) {
    open(6613);
    EXPECT_TRUE(bloc->state().isLoading);
    // The order has three lines, yet each map ends with two keys, so the wait is for (2, 2) and
    // not (3, 3).
    ASSERT_TRUE(pavu_test::spinUntil([&] { return stockLoaded(2, 2); }));
    EXPECT_FALSE(bloc->state().isLoading);
    EXPECT_EQ(bloc->state().data->form->number, "DB2026121500" + std::to_string(13));
    EXPECT_EQ(bloc->state().data->info->size(), 3u);
    EXPECT_EQ(bloc->state().sourceGoodsStock.at("8801_50").toJson(), "38");
    EXPECT_EQ(bloc->state().destinationGoodsStock.at("8801_50").toJson(), "7");  // the later row wins
    EXPECT_EQ(bloc->state().destinationGoodsStock.at("8802_51").toJson(), "0");  // no available stock
    const auto asked = requestsTo("/inventory/goodStock/getGoodsStock");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(bodyOf(asked[0])["req"].size(), 3u);
    // A set leaves open which warehouse is asked first, and two entries prove that the requests
    // name different ones.
    std::set<int64_t> warehouses;
    for (const auto& request : asked)
        warehouses.insert(bodyOf(request)["req"][2]["warehouseId"].get<int64_t>());
    EXPECT_EQ(warehouses, (std::set<int64_t>{903, 904}));
    EXPECT_EQ(bodyOf(asked[0])["req"][2]["goodSpecificsInfoId"], 8803);

    // source and destination equal: both answers land in the source map
    bloc->close();
    open(6617);
    // The request log still holds the first order's two stock requests, so two more make 4. A
    // request is logged before its answer is handled, hence the wait for idle handlers as well.
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        return requestsTo("/inventory/goodStock/getGoodsStock").size() == 4 && *bloc->runningHandlers() == 0;
    }));
    EXPECT_EQ(bloc->state().sourceGoodsStock.size(), 2u);
    EXPECT_TRUE(bloc->state().destinationGoodsStock.empty());
}

TEST_F(TransferStockDetailBlocTest, FailedLoadsKeepWhatWasShown) {
    failing("/business/transfersOrder/info", "Order is locked");
    open(6613);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !bloc->state().isLoading; }));
    EXPECT_EQ(bloc->state().errMsg, "Order is locked");
    EXPECT_FALSE(bloc->state().data);
    EXPECT_EQ(transferStockToastText(), "");  // no toast for the load
    server.clearFaults();
    // The same bloc loads again, which shows that a failed load does not stop later events.
    bloc->add(TransferStockDetailLoadData{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return stockLoaded(2, 2); }));
    EXPECT_EQ(bloc->state().errMsg, std::nullopt);  // a later good load clears the failure
    const auto shown = bloc->state().data;

    failing("/business/transfersOrder/info", "Order is locked");
    failing("/inventory/goodStock/getGoodsStock", "Stock is closed");
    bloc->add(TransferStockDetailLoadData{});
    bloc->add(TransferStockDetailLoadGoodsStock{903});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Stock is closed"; }));
    // The third info request follows the failed and the good load above. It gives no toast, so its
    // end is seen only from the request count and the idle handlers.
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        return requestsTo("/business/transfersOrder/info").size() == 3 && *bloc->runningHandlers() == 0;
    }));
    EXPECT_EQ(bloc->state().data, shown);
    EXPECT_TRUE(stockLoaded(2, 2));
}

TEST_F(TransferStockDetailBlocTest, StatusActionsSendTheirBodyShowTheNewStatusAndReload) {
    struct Case {
        const char* name;
        int64_t order;
        TransferStockDetailEvent event;
        const char* path;
        const char* body;
        std::optional<int64_t> status;
    };
    // Submit and reject share one path and carry their status in the event. Approve and revoke go
    // to the examine path with a status the bloc chooses, 1 and 0.
    const Case cases[] = {
        {"submit", 6611, TransferStockDetailChangeStatus{0}, "/business/transfersOrder/submit",
         R"({"changeStatus":0,"id":[6611]})", 0},
        {"reject", 6612, TransferStockDetailChangeStatus{4}, "/business/transfersOrder/submit",
         R"({"changeStatus":4,"id":[6612]})", 4},
        {"approve", 6612, TransferStockDetailSubmitApprove{}, "/business/transfersOrder/examine",
         R"({"changeStatus":1,"id":[6612]})", 1},
        {"revoke", 6615, TransferStockDetailRevokeApproval{}, "/business/transfersOrder/examine",
         R"({"changeStatus":0,"id":[6615]})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.order);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return stockLoaded(2, 2); }));
        // Drops the first load's requests, so the counts below, 1 for info and 2 for stock, belong
        // to the action's reload alone.
        server.clearRequests();
        announced.clear();
        const auto before = bloc->state().data;
        bloc->add(c.event);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().data != before; }));
        EXPECT_EQ(shownStatus(), c.status);
        EXPECT_EQ(transferStockToastText(), "Operation successful");
        const auto sent = requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(bodyOf(sent[0]), Json::parse(c.body));
        ASSERT_TRUE(
            pavu_test::spinUntil([&] { return requestsTo("/business/transfersOrder/info").size() == 1; }));
        EXPECT_EQ(announced, std::vector<int64_t>{c.order});
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        // the reload shows the server's copy with the change
        ASSERT_TRUE(pavu_test::spinUntil(
            [&] { return requestsTo("/inventory/goodStock/getGoodsStock").size() == 2; }));
        EXPECT_EQ(shownStatus(), c.status);
        bloc->close();
        bloc.reset();
    }
}

TEST_F(TransferStockDetailBlocTest, DeleteClosesThePageAndAFailedActionChangesNothing) {
    open(6616);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return stockLoaded(2, 2); }));
    failing("/business/transfersOrder/submit", "Not allowed");
    // A copy of the whole state, so the comparison after the refused action covers every compared
    // field and not only the order.
    const auto before = bloc->state();
    bloc->add(TransferStockDetailChangeStatus{0});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Not allowed"; }));
    EXPECT_EQ(bloc->state(), before);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    server.clearFaults();

    // an event for another order makes no request
    core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{9999});
    // Info requests reach 2 with the first load and this event's reload, while announced reaches 2
    // because it records the event for 9999 too.
    core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{6616});
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return requestsTo("/business/transfersOrder/info").size() == 2; }));
    EXPECT_TRUE(pavu_test::spinUntil([&] { return announced.size() == 2; }));

    bloc->add(TransferStockDetailDelete{});
    // The bloc leaves the page itself after a successful delete, so the list route coming to the
    // top is the sign that it is done.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockRoute"; }));
    EXPECT_EQ(bodyOf(requestsTo("/business/transfersOrder/destroy")[0]), Json::parse(R"({"id":[6616]})"));
    EXPECT_EQ(transferStockToastText(), "Operation successful");
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

}  // namespace
}  // namespace erp_module::test
