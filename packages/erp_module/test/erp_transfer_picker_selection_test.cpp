// The transfer picker's selection against the dev server: quantity changes as differences over the
// goods' lines, goods details fetched once per goods, overlapping raises that all count, failed and
// SKU-less details, the version of every handled event, and the last cost of other-stock lines.

#include "erp_module/test/erp_goods_picking_fixture.h"

#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_picker_page_bloc.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::spinUntil;

constexpr const char* kSelectionInfoPath = "/base/goods/crmAppGoodsInfo";
constexpr const char* kSelectionCostPath = "/business/fnReceiptAndDeliverRecord/listLastCost";
constexpr int64_t kSelectionSoap = 5701;   // one SKU, 57011
constexpr int64_t kSelectionBeans = 5605;  // two SKUs, the first 56051
constexpr int64_t kSelectionBare = 5998;   // details without any SKU
constexpr int64_t kSelectionWarehouse = 903;

// Only the goods id is set. The SKU, the unit and the rest of a new line have to come from the
// goods details that the bloc fetches.
SpuItem selectionRow(int64_t goodsId) {
    SpuItem row;
    row.goodsId = goodsId;
    return row;
}

// The default price 0 is also the price of the lines the picker adds, so a raise can merge into
// such a line. A line with another price stays on its own.
SkuItem selectionLine(int64_t goodsId, int64_t skuId, double quantity, const char* price = "0") {
    SkuItem line;
    line.goodsId = goodsId;
    line.skuId = skuId;
    line.price.price = price;
    line.warehouseId = kSelectionWarehouse;
    line.quantity = QuantityElement::from(quantity);
    return line;
}

// skuId:quantity of every line, in order.
std::string selectionText(const std::vector<SkuItem>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : " ") + std::to_string(line.skuId) + ":" +
                line.quantity.toString().toStdString();
    return text;
}

class TransferPickerSelectionTest : public GoodsPickingTest {
protected:
    // The fault matches on the goodsId in the query, so only goods 5998 gets details without a
    // SKU.
    void SetUp() override {
        GoodsPickingTest::SetUp();
        devserver::Fault bare;
        bare.path = std::string("/api") + kSelectionInfoPath;
        bare.query = {{"goodsId", std::to_string(kSelectionBare)}};
        bare.body =
            R"({"code":"1","message":"","info":{"spuData":{"goodsId":5998,"name":"Bare"},"skuData":[]}})";
        server.addFault(bare);
    }
    // The failure case leaves a toast on screen that would outlive its test, so it is deleted
    // here. Deleting a null pointer is harmless when there is none.
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        delete core_module::detail::currentToast();
        GoodsPickingTest::TearDown();
    }

    // Handling the initial event brings the version to 1, and the tests count on from there.
    // Calling this again destroys the bloc of the case before.
    TransferStockPickerPageBloc& open(std::optional<OtherStockDocumentType> type = std::nullopt,
                                      std::vector<SkuItem> initial = {}) {
        bloc = std::make_unique<TransferStockPickerPageBloc>(std::move(type), kSelectionWarehouse, "Central");
        bloc->add(TransferStockPickerPageInitialize{std::move(initial)});
        EXPECT_TRUE(spinUntil([&] { return bloc->state().version == 1; }));
        return *bloc;
    }
    // Sends the change and waits for the state it publishes.
    void change(int64_t goodsId, double from, double to) {
        // Read before the event is added; otherwise a quick handler could raise it first and the
        // wait would look for one version too many. When the wait fails, the ASSERT leaves only
        // this helper and the calling test goes on.
        const int64_t version = bloc->state().version;
        bloc->add(TransferStockPickerPageUpdateQuantity{selectionRow(goodsId), QuantityElement::from(from),
                                                        QuantityElement::from(to)});
        ASSERT_TRUE(spinUntil([&] { return bloc->state().version == version + 1; }));
    }
    // Counts by goods id, since the details of different goods are all asked under the same path.
    std::size_t infoRequests(int64_t goodsId) const {
        std::size_t count = 0;
        for (const auto& r : requestsTo(kSelectionInfoPath))
            if (r.query.count("goodsId") && r.query.at("goodsId") == std::to_string(goodsId)) ++count;
        return count;
    }

    std::unique_ptr<TransferStockPickerPageBloc> bloc;
};

TEST_F(TransferPickerSelectionTest, QuantityChangesActOnTheGoodsLinesAsDifferences) {
    struct Step {
        int64_t goodsId;
        double from;
        double to;
        const char* lines;  // the store and the published selection afterwards
    };
    struct Case {
        const char* name;
        std::vector<SkuItem> initial;
        std::vector<Step> steps;
    };
    // Only the difference between from and to matters, and it is taken from the first line
    // onwards. Going from 5 to 1 takes away 4: the first line's 2, then 2 of the second line's 3,
    // which leaves 1. Going from 5 to 2 takes 3, exactly the first line, so the second is
    // untouched. In the last case the raise by 1 makes a new line with price 0 beside the one with
    // price 20.
    const std::vector<Case> cases{
        {"a raise adds the first SKU's line, a second merges into it",
         {},
         {{kSelectionBeans, 0, 1, "56051:1"}, {kSelectionBeans, 1, 3, "56051:3"}}},
        {"lowering 5 to 1 over 2 and 3 drops the first line",
         {selectionLine(kSelectionBeans, 56051, 2), selectionLine(kSelectionBeans, 56052, 3)},
         {{kSelectionBeans, 5, 1, "56052:1"}}},
        {"lowering 5 to 2 over 3 and 2 keeps the second whole",
         {selectionLine(kSelectionBeans, 56051, 3), selectionLine(kSelectionBeans, 56052, 2)},
         {{kSelectionBeans, 5, 2, "56052:2"}}},
        {"0 removes every line of the goods and no other",
         {selectionLine(kSelectionBeans, 56051, 3), selectionLine(kSelectionSoap, 57011, 1),
          selectionLine(kSelectionBeans, 56052, 2)},
         {{kSelectionBeans, 5, 0, "57011:1"}}},
        {"a line of the same SKU with another price stays separate",
         {selectionLine(kSelectionSoap, 57011, 2, "20")},
         {{kSelectionSoap, 2, 3, "57011:2 57011:1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(std::nullopt, c.initial);
        for (const auto& step : c.steps) {
            change(step.goodsId, step.from, step.to);
            // The store and the published state are separate lists, and after a quantity change
            // they must agree.
            EXPECT_EQ(selectionText(bloc->store().skuList()), step.lines);
            EXPECT_EQ(selectionText(bloc->state().selectedItems), step.lines);
        }
        // Closed but not destroyed, so the store of the last case can still be read after the
        // loop.
        bloc->close();
    }
    // The line that the last case added. The warehouse comes from the picker itself, and the cost
    // stays empty as no document type was given.
    const SkuItem& added = bloc->store().skuList().back();
    EXPECT_EQ(added.price.price, "0");
    EXPECT_EQ(added.warehouseId, kSelectionWarehouse);
    EXPECT_EQ(added.warehouse, "Central");
    EXPECT_EQ(added.cost, "");
}

TEST_F(TransferPickerSelectionTest, DetailsAreFetchedOncePerGoodsAndOverlappingRaisesAllCount) {
    open();
    devserver::Fault slow;
    slow.path = std::string("/api") + kSelectionInfoPath;
    slow.delayMs = 300;
    // Only the first details request is slow, so the second and third raises are sent while it is
    // still open.
    slow.times = 1;
    server.addFault(slow);
    // Each event carries a step of one, 0 to 1, 1 to 2 and 2 to 3, and none waits for the one
    // before. A raise lost during the fetch would leave fewer than 3.
    for (double from : {0.0, 1.0, 2.0})
        bloc->add(TransferStockPickerPageUpdateQuantity{
            selectionRow(kSelectionSoap), QuantityElement::from(from), QuantityElement::from(from + 1)});
    // One version from the initial event and one from each of the three raises.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().version == 4; }));
    EXPECT_EQ(selectionText(bloc->state().selectedItems), "57011:3");
    // a lowering sent behind a raise waits for it
    bloc->add(TransferStockPickerPageUpdateQuantity{selectionRow(kSelectionBeans), QuantityElement::from(0),
                                                    QuantityElement::from(2)});
    bloc->add(TransferStockPickerPageUpdateQuantity{selectionRow(kSelectionBeans), QuantityElement::from(2),
                                                    QuantityElement::from(1)});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().version == 6; }));
    // The raise adds 2 and the lowering takes 1 away. Had the lowering run first, it would have
    // found no line to reduce and 2 would remain.
    EXPECT_EQ(selectionText(bloc->state().selectedItems), "57011:3 56051:1");
    // The three overlapping raises share a single request, the first one's.
    EXPECT_EQ(infoRequests(kSelectionSoap), 1u);
    EXPECT_EQ(infoRequests(kSelectionBeans), 1u);
}

TEST_F(TransferPickerSelectionTest, EveryHandledEventRaisesTheVersionAndFailuresAddNothing) {
    open(std::nullopt, {selectionLine(kSelectionSoap, 57011, 1), selectionLine(kSelectionSoap, 57011, 2)});
    // the store merged the equal lines; the selection shows them as given
    EXPECT_EQ(selectionText(bloc->store().skuList()), "57011:3");
    // The initial lines are published unmerged; the first quantity change then publishes the
    // store's merged list.
    EXPECT_EQ(selectionText(bloc->state().selectedItems), "57011:1 57011:2");

    answering(kSelectionInfoPath, R"({"code":"500","message":"Goods is gone","info":null})", 1);
    // The failed fetch still publishes a state, which change() waits for. The selection now reads
    // 57011:3 because it is taken from the store, not because anything was added.
    change(kSelectionBeans, 0, 1);
    EXPECT_TRUE(spinUntil([] { return core_module::detail::currentToast() != nullptr; }));
    EXPECT_EQ(selectionText(bloc->state().selectedItems), "57011:3");
    EXPECT_EQ(bloc->state().version, 2);

    // These details load without an error but offer no SKU, so no line can be made. The event
    // raises the version to 3 all the same.
    change(kSelectionBare, 0, 1);
    EXPECT_EQ(selectionText(bloc->state().selectedItems), "57011:3");

    // equal quantities publish nothing: the next event's state is only one version on
    bloc->add(TransferStockPickerPageUpdateQuantity{selectionRow(kSelectionSoap), QuantityElement::from(3),
                                                    QuantityElement::from(3)});
    bloc->add(TransferStockPickerPageAddSkuList{{selectionLine(kSelectionSoap, 57011, 1)}});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().version > 3; }));
    // The version alone would not prove it, as the equal change could have raised it to 4 too.
    // Together with the quantity of 4 below it shows that the added line did.
    EXPECT_EQ(bloc->state().version, 4);
    EXPECT_EQ(selectionText(bloc->state().selectedItems), "57011:4");

    // An empty list is a valid replacement: it clears both the store and the published selection.
    bloc->add(TransferStockPickerPageReplaceAll{{}});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().version == 5; }));
    EXPECT_TRUE(bloc->state().selectedItems.empty());
    EXPECT_TRUE(bloc->store().skuList().empty());
}

TEST_F(TransferPickerSelectionTest, OtherStockLinesTakeTheLastCost) {
    struct Case {
        const char* name;
        std::optional<OtherStockDocumentType> type;
        std::optional<std::string> answer;  // replaces the seed's
        std::optional<int> direction;       // of the one request; none: no request
        const char* cost;
    };
    // The cost is kept exactly as the server sends it, blanks around 85.50 included. An entry with
    // an empty cost becomes 0, while no entry at all or a failed request leaves the cost empty.
    // The document type decides the direction, and without a type no cost is asked for.
    const std::vector<Case> cases{
        {"stock-out asks with direction 0", OtherStockOutDocumentType{}, std::nullopt, 0, " 85.50 "},
        {"stock-in asks with direction 1", OtherStockInDocumentType{}, std::nullopt, 1, " 85.50 "},
        {"a blank cost is 0", OtherStockInDocumentType{}, R"({"code":"1","message":"","info":[{"cost":""}]})",
         1, "0"},
        {"no entry leaves it empty", OtherStockInDocumentType{}, R"({"code":"1","message":"","info":[]})", 1,
         ""},
        {"a failure leaves it empty", OtherStockOutDocumentType{},
         R"({"code":"500","message":"x","info":null})", 0, ""},
        {"a transfer asks nothing", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the case before, so the count below belongs to this case alone.
        server.clearRequests();
        if (c.answer) answering(kSelectionCostPath, *c.answer, 1);
        open(c.type);
        change(kSelectionSoap, 0, 1);
        // Must stop the test here when no line was added, since front() on an empty list is
        // undefined.
        ASSERT_EQ(bloc->state().selectedItems.size(), 1u);
        EXPECT_EQ(bloc->state().selectedItems.front().cost, c.cost);
        const auto asked = requestsTo(kSelectionCostPath);
        // Without an expected direction there must be no request at all, not one with some default
        // direction.
        ASSERT_EQ(asked.size(), c.direction ? 1u : 0u);
        if (c.direction) {
            // The request names the line by warehouse, SKU and unit. The unit 71 comes from the
            // fetched details, as the row sent with the event has only the goods id.
            EXPECT_EQ(
                bodyOf(asked.front()).dump(),
                R"({"lastCosts":[{"warehouseId":903,"goodSpecificsInfoId":57011,"multiUnitInfoId":71}],"direction":)" +
                    std::to_string(*c.direction) + "}");
        }
        bloc->close();
    }
}

}  // namespace
}  // namespace erp_module::test
