// The transfer picker's goods query against the dev server: the bodies each event sends, paging and
// its statuses, failed loads with and without rows, a failed further page tried again, and late
// answers of older loads that must never show.

#include "erp_module/test/erp_goods_picking_fixture.h"

#include "erp_module/src/stock_transfer/bloc/transfer_stock_goods_picker_bloc.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// The paths are written without the /api prefix. Tests that fill in a devserver::Fault themselves
// have to put it in front.
constexpr const char* kTransferGoodsPagePath = "/base/goods/crmAppGoodsPage";
constexpr const char* kTransferGoodsTreePath = "/base/goods/crmAppCategoryTree";

CategoryData transferGoodsCategory(int64_t id, const char* name) {
    return {id, name, {}};
}

// A page with a single row and a total of 1. The goods id tells which answer reached the list when
// several are under way.
std::string transferGoodsPage(int64_t goodsId) {
    return R"({"code":"1","message":"","info":{"total":1,"size":20,"current":1,"data":[{"goodsId":)" +
           std::to_string(goodsId) + R"(,"name":"Row"}]}})";
}

class TransferGoodsPickerTest : public GoodsPickingTest {
protected:
    // The bloc is closed and destroyed before the base fixture is torn down. It may still be null
    // when a test stops before creating it.
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        GoodsPickingTest::TearDown();
    }

    // Starts the bloc and returns once the first load is over. pageLoading has to be true right
    // after the event is added, otherwise the wait for false would pass at once. The checks are
    // EXPECT since an ASSERT cannot be used in a function that returns a value.
    TransferStockGoodsPickerBloc& open(int64_t warehouseId = 903) {
        TransferStockGoodsPickerParameter parameter;
        parameter.sourceWarehouseId = warehouseId;
        parameter.sourceWarehouseName = "Central";
        bloc = std::make_unique<TransferStockGoodsPickerBloc>(parameter);
        bloc->add(TransferStockGoodsPickerInitialEvent{});
        EXPECT_TRUE(bloc->state().pageLoading);
        EXPECT_TRUE(spinUntil([&] { return !bloc->state().pageLoading; }));
        return *bloc;
    }
    // Every load started so far has answered, applied or stale.
    bool settled() {
        // Both conditions are needed: no handler is still running, and the bloc has counted as
        // many finished loads as the server has received page requests. An outdated answer counts
        // too, so a check made after this also covers answers that came late.
        return spinUntil([&] {
            return *bloc->runningHandlers() == 0 &&
                   bloc->settledLoads() == int(requestsTo(kTransferGoodsPagePath).size());
        });
    }
    // The ordered JSON type keeps the fields in the order sent, so comparing a dump also checks
    // their order. There must have been at least one page request.
    nlohmann::ordered_json lastBody() const { return bodyOf(requestsTo(kTransferGoodsPagePath).back()); }
    std::vector<int64_t> rowIds() const {
        std::vector<int64_t> ids;
        for (const auto& row : bloc->state().pagingState.items()) ids.push_back(row.goodsId);
        return ids;
    }

    std::unique_ptr<TransferStockGoodsPickerBloc> bloc;
};

TEST_F(TransferGoodsPickerTest, EachEventQueriesItsCategoryAndKeyword) {
    open();
    // The whole first body is compared as text. Category 0 stands for all goods, and the filters
    // not in use are sent as null rather than left out.
    EXPECT_EQ(bodyOf(requestsTo(kTransferGoodsPagePath).front()).dump(),
              R"({"keyword":"","category":[0],"brand":null,"displayOutOfStock":null,"page":1,"size":20,)"
              R"("status":1,"customerId":null,"priceGradeId":null,"warehouseId":903})");
    // Entry 0 is the all-products entry, so the first category of the tree is at index 1. Its id
    // is 21 and its first child is 211.
    const auto flour = bloc->state().primaryCategories.at(1);
    ASSERT_EQ(flour.children.size(), 2u);
    struct Step {
        const char* name;
        std::function<void()> send;
        int64_t category;
        const char* keyword;
        bool secondaryCleared;
    };
    // The steps run on one bloc and build on each other. The second tap on the primary category
    // still sends Beans because the search before it set that keyword, and the scan at the end
    // replaces both the category and the keyword.
    const std::vector<Step> steps{
        {"a primary category", [&] { bloc->add(GoodsPickerSelectPrimaryCategory{flour}); }, 21, "", true},
        {"its sub-category", [&] { bloc->add(GoodsPickerSelectSecondaryCategory{flour.children[0]}); }, 211,
         "", false},
        {"a search keeps the sub-category", [&] { bloc->add(GoodsPickerSearchEvent{"Beans"}); }, 211, "Beans",
         false},
        {"the primary again clears the child and keeps the keyword",
         [&] { bloc->add(GoodsPickerSelectPrimaryCategory{flour}); }, 21, "Beans", true},
        {"a refresh asks the same", [&] { bloc->add(GoodsPickerRefreshList{}); }, 21, "Beans", true},
        {"a scan searches all goods", [&] { bloc->add(GoodsPickerScanEvent{"6001234500017"}); }, 0,
         "6001234500017", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Counted before the event is sent, so that the wait below ends on this step's own
        // request. Without it, lastBody() could still read the body of the step before.
        const auto before = requestsTo(kTransferGoodsPagePath).size();
        step.send();
        ASSERT_TRUE(spinUntil([&] { return requestsTo(kTransferGoodsPagePath).size() == before + 1; }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(lastBody()["category"], nlohmann::ordered_json::array({step.category}));
        EXPECT_EQ(lastBody()["keyword"], step.keyword);
        EXPECT_EQ(lastBody()["page"], 1);
        EXPECT_EQ(bloc->state().secondaryCategoryData == CategoryData::none(), step.secondaryCleared);
    }
    // The scan also moves the selected category back to all products, so the state agrees with the
    // 0 it sent.
    EXPECT_EQ(bloc->state().primaryCategoryData, CategoryData::allProducts());
    EXPECT_EQ(rowIds(), std::vector<int64_t>{5701});
}

TEST_F(TransferGoodsPickerTest, WithoutTreeOrWarehouseAllGoodsAreQueried) {
    answering(kTransferGoodsTreePath, R"({"code":"1","message":"","info":[]})");
    // Warehouse id 0 means none was chosen; it is sent as null, not as 0.
    open(0);
    EXPECT_EQ(bloc->state().primaryCategories, std::vector<CategoryData>{CategoryData::allProducts()});
    EXPECT_EQ(lastBody()["category"], nlohmann::ordered_json::array({0}));
    EXPECT_TRUE(lastBody()["warehouseId"].is_null());
    EXPECT_TRUE(lastBody()["status"] == 1);
}

TEST_F(TransferGoodsPickerTest, InitialAsksTreeAndFirstPageTogether) {
    // Holds back just the first page request. If the tree were asked only after the page had
    // answered, the wait below would never see its request.
    devserver::Fault hold;
    hold.path = std::string("/api") + kTransferGoodsPagePath;
    hold.hold = true;
    hold.times = 1;
    server.addFault(hold);
    TransferStockGoodsPickerParameter parameter;
    parameter.sourceWarehouseId = 903;
    bloc = std::make_unique<TransferStockGoodsPickerBloc>(parameter);
    bloc->add(TransferStockGoodsPickerInitialEvent{});
    // the tree is asked while the page is still held
    ASSERT_TRUE(spinUntil(
        [&] { return requestsTo(kTransferGoodsTreePath).size() == 1 && server.heldRequests() == 1; }));
    // The loading state lasts until the page has answered, whether or not the tree is already
    // there.
    EXPECT_TRUE(bloc->state().pageLoading);
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !bloc->state().pageLoading; }));
    EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::success);
    // The tree was applied as well: without a usable tree the list has a single entry.
    EXPECT_EQ(bloc->state().primaryCategories.size(), 3u);
}

TEST_F(TransferGoodsPickerTest, PagesAdvanceOnlyOnRowsAndFailuresKeepShownRows) {
    open();
    // The first page is full with 20 rows. page() is the number to ask for next, so it is already
    // 2.
    EXPECT_EQ(rowIds().size(), 20u);
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);
    EXPECT_EQ(bloc->page(), 2);

    // a failed further page unmarks the loading, keeps has-next and is asked again
    answering(kTransferGoodsPagePath, R"({"code":"500","message":"busy","info":null})", 1);
    bloc->add(GoodsPickerLoadMoreList{});
    ASSERT_TRUE(settled());
    EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::success);
    EXPECT_FALSE(bloc->state().pagingState.isLoading);
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);
    // The number moves on only after a page with rows, so the next attempt asks for page 2 again
    // and no rows are skipped.
    EXPECT_EQ(bloc->page(), 2);
    // The error was set for one answer only, so these two loads succeed and bring the list from 20
    // rows to 45.
    for (int more = 0; more < 2; ++more) {
        bloc->add(GoodsPickerLoadMoreList{});
        ASSERT_TRUE(settled());
    }
    EXPECT_EQ(rowIds().size(), 45u);
    // There is one key for each loaded page, but the keys are not the page numbers asked for: the
    // first page has key 1, while the two further pages have 3 and 4, the value of page() after
    // each load.
    EXPECT_EQ(bloc->state().pagingState.keys, (std::vector<int64_t>{1, 3, 4}));
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);
    EXPECT_EQ(bloc->page(), 4);

    // a failed refresh over rows keeps them
    answering(kTransferGoodsPagePath, R"({"code":"500","message":"busy","info":null})", 1);
    bloc->add(GoodsPickerRefreshList{});
    ASSERT_TRUE(settled());
    // The status stays success because there are rows to show. The same error with an empty list
    // gives failure, as the next test expects.
    EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(rowIds().size(), 45u);

    // an empty page: noData, the page number stays
    bloc->add(GoodsPickerSelectSecondaryCategory{transferGoodsCategory(212, "Wheat flour")});
    ASSERT_TRUE(
        spinUntil([&] { return bloc->state().dataStatus == core_module::DataLoadingStatus::noData; }));
    EXPECT_TRUE(rowIds().empty());
    // The category change started again at page 1, and an empty answer does not advance it. After
    // a page with rows it would be 2.
    EXPECT_EQ(bloc->page(), 1);
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);
}

TEST_F(TransferGoodsPickerTest, AFailedFirstLoadWithoutRowsIsAFailure) {
    answering(kTransferGoodsPagePath, R"({"code":"500","message":"busy","info":null})");
    answering(kTransferGoodsTreePath, R"({"code":"500","message":"busy","info":null})");
    open();
    EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::failure);
    // A failed first load does not count as the end of the list, so loading can be tried again.
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);
    EXPECT_EQ(bloc->state().primaryCategories.size(), 1u);
}

TEST_F(TransferGoodsPickerTest, LateAnswersOfOlderLoadsNeverShow) {
    open();
    // an older keyword answering after the newer one
    devserver::Fault slow;
    slow.path = std::string("/api") + kTransferGoodsPagePath;
    // The closing quote and the comma belong to the pattern: without them it would also match the
    // keyword abc and slow down the newer search too.
    slow.bodyContains = R"("keyword":"ab",)";
    slow.body = transferGoodsPage(1);
    slow.delayMs = 400;
    server.addFault(slow);
    answering(kTransferGoodsPagePath, transferGoodsPage(2), -1, R"("keyword":"abc",)");
    bloc->add(GoodsPickerSearchEvent{"ab"});
    // Waits until the slow search has reached the server, the first request being the one from
    // open(). This fixes the order: ab is asked first and answered last.
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kTransferGoodsPagePath).size() == 2; }));
    bloc->add(GoodsPickerSearchEvent{"abc"});
    ASSERT_TRUE(settled());
    // settled() has waited for the delayed answer as well, so row 1 has arrived by now and was
    // dropped.
    EXPECT_EQ(rowIds(), std::vector<int64_t>{2});

    // a further page asked before a category change
    bloc->add(GoodsPickerSearchEvent{""});
    // The empty keyword brings back the full list, which has a second page to ask for. The abc
    // answer had a total of one row.
    ASSERT_TRUE(settled());
    devserver::Fault slowMore;
    slowMore.path = std::string("/api") + kTransferGoodsPagePath;
    slowMore.bodyContains = R"("page":2,)";
    slowMore.delayMs = 400;
    server.addFault(slowMore);
    const auto before = requestsTo(kTransferGoodsPagePath).size();
    bloc->add(GoodsPickerLoadMoreList{});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kTransferGoodsPagePath).size() == before + 1; }));
    // Sent while page 2 is still on its way. The category is built without children, as the query
    // needs only its id.
    bloc->add(GoodsPickerSelectPrimaryCategory{transferGoodsCategory(21, "Flour")});
    ASSERT_TRUE(settled());
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{5803, 5804, 5704, 5705}));
    // A single key shows that the late page 2 was not appended to the new category's rows.
    EXPECT_EQ(bloc->state().pagingState.keys, std::vector<int64_t>{1});
}

}  // namespace
}  // namespace erp_module::test
