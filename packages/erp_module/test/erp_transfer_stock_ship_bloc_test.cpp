/*
 * Drives the bloc that ships and receives a transfer order, against the dev server. An order is
 * read by id and handed to a new bloc, events then change its quantities, batches, serials and
 * carrier, and a ship or receive event turns that state into a request. The outcome is read from
 * the bloc's state, the bodies the server was sent, the top route, the toast and the announced
 * order ids. Reading an order clears the recorded requests, so the indices used to pick a request
 * count from the last order that was read.
 */
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_ship_bloc.h"
#include "erp_module/test/erp_transfer_stock_fixture.h"

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

// Holds one bloc at a time. Lines are addressed by their position in the state's items, while the
// state's maps are keyed by line id; the helpers translate between the two.
class TransferStockShipBlocTest : public TransferStockBlocTest {
protected:
    // The bloc is closed and freed before the base class takes its own things down, as the bloc
    // may still use them. It is null in a test that never called open().
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        TransferStockBlocTest::TearDown();
    }
    // Forgets the request that read the order, so later counts hold only what came after it. If
    // the read fails, the EXPECT reports it and an empty order is returned.
    TransferStockOrderDetailEntity order(int64_t id) {
        auto read = pavu_test::await(transfersOrderInfo(*api, id));
        EXPECT_TRUE(read.isRight());
        server.clearRequests();
        return read.right().value_or(TransferStockOrderDetailEntity{});
    }
    // The bloc starts loading when it is built, so its handlers must have ended before the state
    // is checked. Opening another order destroys the bloc held until then, which is why the loop
    // over the cases closes each one first.
    void open(int64_t id) {
        bloc = std::make_unique<TransferStockShipBloc>(order(id));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    }
    const OrderGoodsInfoEntity& line(std::size_t i) const { return bloc->state().items.at(i); }
    // "-" means that the line has no entry at all, which differs from an entry of "0": the two are
    // sent differently.
    std::string quantityOf(std::size_t i) const {
        const auto& q = bloc->state().itemQuantity;
        const auto it = q.find(line(i).id);
        return it == q.end() ? "-" : it->second.toJson();
    }
    // The index follows the order of sending. When there are fewer requests the result is a null
    // value, so the check on it fails instead of reading past the end.
    Json sentBody(const std::string& path, std::size_t index = 0) const {
        const auto sent = requestsTo(path);
        return index < sent.size() ? bodyOf(sent[index]) : Json();
    }
    std::unique_ptr<TransferStockShipBloc> bloc;
};

TEST_F(TransferStockShipBlocTest, TheStartDependsOnTheOrdersStatus) {
    struct Case {
        int64_t order;
        std::vector<std::string> quantities;
        std::size_t serials;
        std::size_t batches;
        bool carrier;
    };
    const Case cases[] = {
        {6613, {"4", "-", "-"}, 0, 0, true},         // approved: plain lines only
        {6614, {"3.5", "2", "2", "0"}, 2, 1, true},  // in transit: what was shipped
        {6612, {"-"}, 0, 0, false},                  // any other status: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        open(c.order);
        std::vector<std::string> quantities;
        for (std::size_t i = 0; i < bloc->state().items.size(); ++i) quantities.push_back(quantityOf(i));
        EXPECT_EQ(quantities, c.quantities);
        EXPECT_EQ(bloc->state().itemSerials.size(), c.serials);
        EXPECT_EQ(bloc->state().itemBatch.size(), c.batches);
        EXPECT_EQ(bloc->state().carrier.has_value(), c.carrier);
        // The source stock is loaded for each of the three statuses, even where no quantity is
        // filled in.
        EXPECT_EQ(bloc->state().sourceGoodsStock.size(), 2u);
        bloc->close();
    }
    open(6614);
    // Two serials, matching the quantity 2 of this line above; the next line has an empty list and
    // the quantity 0.
    EXPECT_EQ(bloc->state().itemSerials.at(line(2).id), (std::vector<std::string>{"SN-001", "SN-002"}));
    EXPECT_TRUE(bloc->state().itemSerials.at(line(3).id).empty());
    const auto& batch = bloc->state().itemBatch.at(line(1).id);
    EXPECT_EQ(batch.number, "B2026-01");
    EXPECT_EQ(batch.maturityTime, "2027-01-05 00:00:00");
    EXPECT_FALSE(batch.createByUser);
    // serial edits set the quantity to their count
    bloc->add(TransferStockShipModifySerials{line(3), {"SN-9", "SN-10", "SN-11"}});
    // The line stood at 0 and now has three serials.
    EXPECT_EQ(quantityOf(3), "3");
    // a stock answer for warehouse 0 fills the destination map
    bloc->add(TransferStockShipLoadGoodsStock{0});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    // The source map still has its earlier figure, so the two answers do not overwrite each other.
    EXPECT_EQ(bloc->state().sourceGoodsStock.at("8801_50").toJson(), "38");
}

TEST_F(TransferStockShipBlocTest, ShippingChecksBatchesAndSendsTheShipColumns) {
    open(6613);
    // batch-managed line 2 at 0.5 without a batch: named, nothing sent
    bloc->add(TransferStockShipModifyQty{line(1), core_module::QuantityElement::from("0.5")});
    bloc->add(TransferStockShipShip{.ignoreZeroQuantityGoods = true});
    EXPECT_EQ(transferStockToastText(), "The batch number in line 2 was not entered.");
    EXPECT_FALSE(bloc->state().isLoading);
    EXPECT_TRUE(requestsTo("/business/transfersOrder/outWarehouse").empty());

    BatchEntity batch;
    batch.number = "B7";
    // A date in the "T" form is sent with a space instead, while the text in the next field cannot
    // be read as a date and must not reach the server.
    batch.productionDate = "2026-02-01T08:00:00";
    batch.maturityTime = "not a date";
    bloc->add(TransferStockShipModifyBatch{line(1), batch});
    bloc->add(TransferStockShipModifyCarrier{std::nullopt});
    bloc->add(TransferStockShipShip{.ignoreZeroQuantityGoods = true});
    // Loading is already on when add returns, and this is what makes the second event below do
    // nothing.
    EXPECT_TRUE(bloc->state().isLoading);
    // a second tap while the shipment runs sends nothing
    bloc->add(TransferStockShipShip{.ignoreZeroQuantityGoods = true});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockRoute"; }));
    ASSERT_EQ(requestsTo("/business/transfersOrder/outWarehouse").size(), 1u);
    const Json body = sentBody("/business/transfersOrder/outWarehouse");
    // A removed carrier is sent as an empty string, not as null.
    EXPECT_EQ(body["form"]["carrierId"], "");
    EXPECT_TRUE(body["shippingAddress"].is_null());
    EXPECT_EQ(body["ignoreZeroQuantityGoods"], true);
    EXPECT_EQ(body["info"][0]["outWarehouseNums"], "4");
    // A shipment fills the received column with the same figure as the shipped one.
    EXPECT_EQ(body["info"][0]["receiptNums"], "4");
    EXPECT_EQ(body["info"][1]["batch"], "B7");
    EXPECT_EQ(body["info"][1]["productionDate"], "2026-02-01 08:00:00");
    EXPECT_TRUE(body["info"][1]["dueDate"].is_null());           // unparsable: the line's own value
    EXPECT_TRUE(body["info"][2]["outWarehouseNums"].is_null());  // no entry: its own value
    // the bus delivers the announcement a turn later
    EXPECT_TRUE(pavu_test::spinUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, std::vector<int64_t>{6613});
    EXPECT_EQ(transferStockToastText(), "Operation successful");
}

// The event is sent twice with the same values: the first question is cancelled and the second
// confirmed. That makes three shipment requests in all, and the indices further down rely on it.
TEST_F(TransferStockShipBlocTest, AZeroQuantityRefusalAsksAndConfirmResendsWithTheFlag) {
    open(6617);  // its first line goes at 0
    bloc->add(TransferStockShipShip{.ignoreZeroQuantityGoods = false, .continueReceived = true});
    core_module::DialogRoute* dialog = nullptr;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (dialog = window.findChild<core_module::DialogRoute*>()) != nullptr; }));
    // Loading ends while the question is open, so a cancel leaves the page usable.
    EXPECT_FALSE(bloc->state().isLoading);
    EXPECT_EQ(sentBody("/business/transfersOrder/outWarehouse")["ignoreZeroQuantityGoods"], false);
    root->pop(QVariant(false));  // cancel: nothing more
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    EXPECT_EQ(requestsTo("/business/transfersOrder/outWarehouse").size(), 1u);

    bloc->add(TransferStockShipShip{.ignoreZeroQuantityGoods = false, .continueReceived = true});
    // Four entries on the root stack mean that the second question is up.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return root->stack().size() == 4; }));
    root->pop(QVariant(true));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockRoute"; }));
    // Index 0 is the cancelled attempt, 1 the second refusal and 2 the one sent after the confirm.
    const Json resent = sentBody("/business/transfersOrder/outWarehouse", 2);
    EXPECT_EQ(resent["ignoreZeroQuantityGoods"], true);
    Json first = sentBody("/business/transfersOrder/outWarehouse", 1);
    first["ignoreZeroQuantityGoods"] = true;
    EXPECT_EQ(resent, first);  // the same shipment with the flag set
    // continueReceived makes the receipt follow the shipment without another event. The receipt
    // does not take over the confirmed flag and still carries false.
    const Json receipt = sentBody("/business/transfersOrder/received");
    EXPECT_EQ(receipt["form"]["examine"], 3);
    EXPECT_EQ(receipt["ignoreZeroQuantityGoods"], false);
    EXPECT_FALSE(receipt.contains("shippingAddress"));
    EXPECT_TRUE(receipt["info"][1]["outWarehouseNums"].is_null());  // the receipt leaves the shipped column
    EXPECT_EQ(receipt["info"][1]["receiptNums"], "2");
    // One announcement for the shipment and one for the receipt, both with the same order id.
    EXPECT_TRUE(pavu_test::spinUntil([&] { return announced.size() >= 2; }));
    EXPECT_EQ(announced, (std::vector<int64_t>{6617, 6617}));
}

TEST_F(TransferStockShipBlocTest, AReceiptShortOfTheShipmentNamesWhatDidNotArriveAndWaitsForConfirm) {
    open(6614);  // in transit: Basmati Rice 3.5 shipped, Cooking Oil 2, two phones
    // Lowers only what arrives; the shipped 3.5 stays in the line, which leaves a shortage of 1.
    bloc->add(TransferStockShipModifyQty{line(0), core_module::QuantityElement::from("2.5")});
    bloc->add(TransferStockShipReceived{});
    core_module::DialogRoute* dialog = nullptr;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (dialog = window.findChild<core_module::DialogRoute*>()) != nullptr; }));
    auto* content = dialog->findChild<core_module::TextView*>(QStringLiteral("content"));
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->text().startsWith("[Basmati Rice]The received quantity"))
        << content->text().toStdString();
    // Only lines that fall short are listed, with the difference worked out: 3.5 - 2.5 = 1.
    EXPECT_TRUE(content->text().endsWith(
        "\nBasmati Rice: Shipped Quantity 3.5, Received Quantity 2.5, Discrepancy 1"))
        << content->text().toStdString();
    EXPECT_FALSE(content->text().contains("Cooking Oil"));  // its two arrive
    // Measured with the Warning open, so it includes that one entry.
    const auto stacked = root->stack().size();
    bloc->add(TransferStockShipReceived{});  // asked again while the Warning is open: one Warning
    root->pop(QVariant(false));              // cancel: nothing sent, the page stays
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    // One pop brings the stack to the size below the Warning. Had the second event opened another,
    // the size would still be equal to stacked.
    EXPECT_EQ(root->stack().size(), stacked - 1);
    EXPECT_TRUE(requestsTo("/business/transfersOrder/received").empty());
    EXPECT_FALSE(bloc->state().isLoading);

    bloc->add(TransferStockShipReceived{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return root->stack().size() == stacked; }));
    root->pop(QVariant(true));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockRoute"; }));
    // Has to be read before order() is called below, because that clears the recorded requests.
    const Json receipt = sentBody("/business/transfersOrder/received");
    EXPECT_EQ(receipt["form"]["examine"], 3);
    EXPECT_EQ(receipt["info"][0]["outWarehouseNums"], "3.5");  // the shipment as it left
    EXPECT_EQ(receipt["info"][0]["receiptNums"], "2.5");
    // the server keeps both figures of the line
    const auto kept = order(6614);
    // The optional and the list are checked first, since the lines after this read the first item
    // directly.
    ASSERT_TRUE(kept.info && !kept.info->empty());
    EXPECT_EQ(kept.form->examine, 3);
    EXPECT_EQ(kept.info->at(0).outWarehouseNums->toString(), "3.5");
    EXPECT_EQ(kept.info->at(0).receiptNums->toString(), "2.5");
    // The same shortage, now worked out from the two figures the server stored: 3.5 - 2.5 = 1.
    EXPECT_EQ(transferLineMissing(kept.info->at(0))->toString(), "1");
}

// Shipping and receiving are two requests, and the first cannot be repeated once it has gone
// through. The bloc therefore has to remember a finished shipment when only the receipt failed.
TEST_F(TransferStockShipBlocTest, AfterAFailedChainedReceiptShipSendsTheReceiptAlone) {
    open(6613);
    BatchEntity batch;
    batch.number = "B7";
    bloc->add(TransferStockShipModifyBatch{line(1), batch});
    bloc->add(TransferStockShipModifySerials{line(2), {"SN-1"}});
    // Only the receipt is made to fail, so the shipment before it succeeds.
    failing("/business/transfersOrder/received", "Receipt refused");
    bloc->add(TransferStockShipShip{.ignoreZeroQuantityGoods = true, .continueReceived = true});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Receipt refused"; }));
    EXPECT_FALSE(bloc->state().isLoading);
    // The page stays open after the refusal, so the same bloc, with what it remembers, gets the
    // second event.
    EXPECT_EQ(topRoute(), "TransferStockCreateRoute");
    server.clearFaults();
    bloc->add(TransferStockShipShip{.ignoreZeroQuantityGoods = true, .continueReceived = true});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockRoute"; }));
    // Still one shipment after two ship events; the second event went straight to the receipt.
    EXPECT_EQ(requestsTo("/business/transfersOrder/outWarehouse").size(), 1u);
    ASSERT_EQ(requestsTo("/business/transfersOrder/received").size(), 2u);
    // Index 0 is the refused receipt, 1 the repeated one. It still carries the serial entered
    // before the failure, and that single serial makes the received quantity 1.
    const Json receipt = sentBody("/business/transfersOrder/received", 1);
    EXPECT_EQ(receipt["form"]["carrierId"], "77");
    EXPECT_EQ(receipt["info"][2]["serial"], Json::parse(R"(["SN-1"])"));
    EXPECT_EQ(receipt["info"][2]["receiptNums"], "1");
}

TEST_F(TransferStockShipBlocTest, BadInputThrowsNothingAndClearsNoField) {
    // A local bloc on an order without form or lines. The fixture's own bloc stays null, so this
    // one has to be closed by the test itself.
    TransferStockShipBloc empty{TransferStockOrderDetailEntity{}};
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *empty.runningHandlers() == 0; }));
    EXPECT_TRUE(empty.state().items.empty());
    const auto sent =
        TransferStockShipBloc::sentDetail(TransferStockOrderDetailEntity{}, empty.state(), true, false);
    // A missing form stays missing in what would be sent; none is made up for it.
    EXPECT_FALSE(sent.form);
    EXPECT_EQ(sent.ignoreZeroQuantityGoods, false);
    empty.close();

    // Built by hand, since the functions called below need only a state, with neither a bloc nor a
    // server. The line's id 1 is also the key under which its batch is stored.
    TransferStockShipState state;
    OrderGoodsInfoEntity line;
    line.id = 1;
    line.goodSpecificsInfoId = 1;
    line.batch = "OLD";
    line.dueDate = "2026-01-01 00:00:00";
    state.items = {line};
    BatchEntity batch;
    batch.maturityTime = "yesterday";
    state.itemBatch[1] = batch;
    // The entered batch has no number and a date that cannot be read. Neither may wipe what the
    // line already holds, so "OLD" and the old due date come through.
    const auto lines = TransferStockShipBloc::shippedLines(state, true);
    EXPECT_EQ(lines[0].batch, "OLD");
    EXPECT_EQ(lines[0].dueDate, "2026-01-01 00:00:00");
    EXPECT_FALSE(TransferStockShipBloc::firstLineWithoutBatch(state));
}

}  // namespace
}  // namespace erp_module::test
