// The goods picker's state holder against the dev server: the initial load with the document's
// lines, categories and the request's single category, paging, search and scan, failed pages, a
// superseded load whose late answer is dropped, single-specification quantities over the goods
// info (asked once per goods) and the lines from the specification sheet and the cart list.

#include "erp_module/test/erp_goods_picking_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/goods_picking/goods_picking_events.h"

#include <QLabel>

#include <algorithm>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::spinUntil;

// The goods paths are written without the "/api" that the server sees in front of them. The
// helpers take this short form, while a Fault matches the full path, so the superseded-query test
// puts "/api" back before it holds a request.
constexpr const char* kGoodsOrdersPagePath = "/base/goods/crmAppGoodsPage";
constexpr const char* kGoodsOrdersInfoPath = "/base/goods/crmAppGoodsInfo";
// Its two SKUs are 56051 and 56052. A row raised from zero gets 56051, and lines of both SKUs add
// up in the one row of the goods.
constexpr int64_t kOrdersBeans = 5605;  // single specification, two SKUs in its info
constexpr int64_t kOrdersSugar = 5602;  // two units

// The unit is fixed at 91, so two calls with the same goods, SKU and price give lines that differ
// at most in quantity. The merging tests count on that, and a test that needs another unit sets it
// on the returned line.
SkuItem goodsOrdersLine(int64_t goodsId, int64_t skuId, const char* price, double quantity) {
    SkuItem line;
    line.goodsId = goodsId;
    line.skuId = skuId;
    line.unitId = 91;
    line.price.price = price;
    line.quantity = QuantityElement::from(quantity);
    return line;
}

// Events go in through the bloc's add, and the result can be read in two ways: bloc->state() shows
// the current state at once, while seen fills up later, when the stream's queued deliveries
// arrive. Tests that count emissions must therefore wait for caughtUp first, and tests that await
// an answer wait on the state or on settled.
class GoodsOrdersBlocTest : public GoodsPickingTest {
protected:
    void TearDown() override {
        states.cancel();  // a delivery still queued must not reach the next case
        // The test of the failed first load resets the bloc half way through, so the pointer is
        // checked before use. Closing comes before the reset, and the base fixture is torn down
        // last, after the bloc that talks to its server is gone.
        if (bloc) bloc->close();
        bloc.reset();
        // A toast outlives the bloc that raised it. Left standing, its text would be found by
        // toastText in the next case, where some tests expect no toast. Deleting a null pointer
        // does nothing, so no check is needed.
        delete core_module::detail::currentToast();
        GoodsPickingTest::TearDown();
    }

    // Builds the bloc, starts the first load and returns when that load is over and its last state
    // has been heard. The returned reference is good until the bloc is reset. The rate is the text
    // of a decimal number, and "1" leaves prices as the server sends them.
    GoodsOrdersBloc& open(std::vector<SkuItem> lines = {}, std::string rate = "1") {
        GoodsOrdersParameter parameter;
        parameter.priceGradeId = 4;
        parameter.customerId = 30418;
        parameter.warehouseId = 101;
        parameter.warehouseName = "Nairobi Main";
        parameter.currencySymbol = "KSh";
        parameter.rate = std::move(rate);
        parameter.skuList = std::move(lines);
        bloc = std::make_unique<GoodsOrdersBloc>(parameter);
        // The listener is attached before the initial event is added, so the states of the first
        // load are recorded as well.
        states = bloc->stream().listen([this](const GoodsOrdersState& state) { seen.push_back(state); });
        bloc->add(GoodsOrdersInitialEvent{});
        // Read straight after add, with no event loop turn between, so it records whether the
        // loading flag is set within add itself rather than some time later.
        loadingAtStart = bloc->state().pageLoading;
        // EXPECT is used here and not ASSERT, because ASSERT returns without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(spinUntil([&] { return !bloc->state().pageLoading; }));
        EXPECT_TRUE(caughtUp());
        return *bloc;
    }
    // Waits until every load started so far has answered (applied or dropped).
    bool settled() {
        return spinUntil([&] {
            // Both halves are needed. The idle handlers show that nothing is still at work in the
            // bloc, and the equal counts show that each page request the server recorded has had
            // its answer counted, including answers that changed nothing on screen.
            return *bloc->runningHandlers() == 0 &&
                   bloc->settledLoads() == int(requestsTo(kGoodsOrdersPagePath).size());
        });
    }
    // Gives a null JSON value when no page was asked for yet. Callers index into it by key only
    // after a load, when there is at least one request.
    nlohmann::ordered_json lastPageBody() const {
        const auto all = requestsTo(kGoodsOrdersPagePath);
        return all.empty() ? nlohmann::ordered_json() : bodyOf(all.back());
    }
    // The listener heard the bloc's latest state (delivery is queued).
    bool caughtUp() {
        // The emptiness check comes first because back() on an empty vector is undefined. The
        // comparison covers the whole state, so an older delivery does not pass for the latest one
        // unless the two are equal.
        return spinUntil([&] { return !seen.empty() && seen.back() == bloc->state(); });
    }
    std::vector<SpuItem> rows() const { return bloc->state().pagingState.items(); }
    // Returns a copy of the row as it is now, or nothing if the goods are not in the loaded pages.
    // The copy does not follow later changes, so tests call it again after each event, and they
    // dereference it only for goods they expect among the rows.
    std::optional<SpuItem> row(int64_t goodsId) const {
        for (const SpuItem& r : rows())
            if (r.goodsId == goodsId) return r;
        return std::nullopt;
    }
    // Keeps the order of the list, so comparing the result checks the sequence of the rows as well
    // as their number.
    std::vector<int64_t> rowIds() const {
        std::vector<int64_t> ids;
        for (const SpuItem& r : rows()) ids.push_back(r.goodsId);
        return ids;
    }
    // The toast may be a label itself, hold a label inside, or offer just its accessible name, and
    // these are tried in that order. No toast gives a null string, which the tests compare with
    // QString().
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        if (auto* label = toast->findChild<QLabel*>()) return label->text();
        return toast->accessibleName();
    }

    std::unique_ptr<GoodsOrdersBloc> bloc;
    core_module::StreamSubscription states;
    // Each delivered state in order of arrival. Its size is the count of emissions, which is how
    // the tests prove that an event or a late answer emitted nothing.
    std::vector<GoodsOrdersState> seen;
    bool loadingAtStart = false;
};

TEST_F(GoodsOrdersBlocTest, TheFirstLoadSeedsTheLinesAndBringsCategoriesAndTheFirstPageTogether) {
    // The first and third lines are the same SKU at the same price, so they become one line of 2 +
    // 1 = 3. The second has another SKU and stays apart with its 3.
    open({goodsOrdersLine(kOrdersBeans, 56051, "2", 2), goodsOrdersLine(kOrdersBeans, 56052, "9", 3),
          goodsOrdersLine(kOrdersBeans, 56051, "2", 1)});

    EXPECT_TRUE(loadingAtStart);
    const auto& state = bloc->state();
    std::vector<std::string> names;
    for (const auto& c : state.primaryCategories) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"All Products", "Flour", "Cooking oil"}));
    // "All Products" stands in front of the categories, and it is also what is left when the
    // category tree cannot be loaded.
    EXPECT_EQ(state.primaryCategories.front(), CategoryData::allProducts());
    ASSERT_EQ(state.primaryCategories[1].children.size(), 2u);
    EXPECT_EQ(state.primaryCategories[1].children[0].id, 211);
    EXPECT_TRUE(state.primaryCategories[1].children[0].children.empty());
    EXPECT_EQ(state.primaryCategoryData, CategoryData::allProducts());
    EXPECT_EQ(state.dataStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(rows().size(), 20u);
    // One page gives one key. The 20 rows are a full page out of 45, so there is a next page to
    // ask for.
    EXPECT_EQ(state.pagingState.keys, std::vector<int64_t>{1});
    EXPECT_TRUE(state.pagingState.hasNextPage);
    // the equal lines were merged: two lines, 6 in all
    EXPECT_EQ(state.spuItemLength, 2);
    EXPECT_EQ(state.skuItemLength, QuantityElement::from(6));
    // The merged line gives 3 x 2 = 6 and the other 3 x 9 = 27, together 33.
    EXPECT_EQ(QuantityElement::from(state.totalPrice), QuantityElement::from(33));
    // A row shows the sum over all lines of its goods, here 3 + 3 across two SKUs. Goods without a
    // line show 0.
    EXPECT_EQ(row(kOrdersBeans)->quantity, QuantityElement::from(6));
    EXPECT_EQ(row(kOrdersSugar)->quantity, QuantityElement::from(0));
    EXPECT_TRUE(row(kOrdersBeans)->isSingleSpec);
    EXPECT_FALSE(row(kOrdersSugar)->isSingleSpec);
    EXPECT_EQ(requestsTo("/base/goods/crmAppCategoryTree").size(), 1u);
    // The body is compared as text, and ordered_json keeps the order of the keys, so a moved key
    // fails this as much as a changed value. Filters without a value go out as null instead of
    // being left out, and 0 is the category id sent for all products.
    EXPECT_EQ(
        lastPageBody().dump(),
        R"({"keyword":"","category":[0],"brand":null,"displayOutOfStock":null,"page":1,"size":20,"status":1,)"
        R"("customerId":null,"priceGradeId":4,"warehouseId":101})");
    // page() is the number the next load will ask for, not the one just shown: after page 1 it is
    // 2.
    EXPECT_EQ(bloc->page(), 2);
}

TEST_F(GoodsOrdersBlocTest, PricesAreDividedByTheDocumentRate) {
    open({}, "2");
    // The cheapest and dearest prices of these goods are 3.5 and 160, so a rate of 2 gives 1.75
    // and 80. Both ends of the range are divided.
    EXPECT_EQ(QuantityElement::from(row(kOrdersSugar)->minPrice), QuantityElement::from("1.75"));
    EXPECT_EQ(QuantityElement::from(row(kOrdersSugar)->maxPrice), QuantityElement::from(80));
    EXPECT_EQ(row(kOrdersSugar)->rate, "2");
}

TEST_F(GoodsOrdersBlocTest, TheRequestFiltersByTheSecondLevelElseTheFirstElseAllProducts) {
    open();
    // The categories are copied out of the state, because the state is replaced by the events that
    // follow while the cases still use them.
    const CategoryData flour = bloc->state().primaryCategories[1];
    const CategoryData oil = bloc->state().primaryCategories[2];
    struct Case {
        const char* name;
        std::function<void()> choose;
        int64_t category;
        bool secondaryCleared;
        // An empty list means that the rows of this case are not compared. It does not mean that
        // no rows are expected.
        std::vector<int64_t> rows;
    };
    // The cases run on one bloc and build on each other, so their order matters. The third can
    // show that the second level is cleared because the case before it has chosen one.
    const std::vector<Case> cases = {
        {"first level",
         [&] { bloc->add(GoodsPickerSelectPrimaryCategory{flour}); },
         21,
         true,
         {5803, 5804, 5704, 5705}},
        {"second level",
         [&] { bloc->add(GoodsPickerSelectSecondaryCategory{flour.children[0]}); },
         211,
         false,
         {5803}},
        {"another first level clears the second",
         [&] { bloc->add(GoodsPickerSelectPrimaryCategory{oil}); },
         22,
         true,
         {5801, 5802}},
        {"all products",
         [&] { bloc->add(GoodsPickerSelectPrimaryCategory{CategoryData::allProducts()}); },
         0,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the choice is made, so the wait below can tell the new request from the
        // earlier ones. Waiting for the status alone would not prove that just one request went
        // out.
        const std::size_t before = requestsTo(kGoodsOrdersPagePath).size();
        c.choose();
        // Choosing a category puts the list into loading inside add, unlike a search, which leaves
        // the status as it is.
        EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::loading);
        ASSERT_TRUE(spinUntil([&] {
            return requestsTo(kGoodsOrdersPagePath).size() == before + 1 &&
                   bloc->state().dataStatus != core_module::DataLoadingStatus::loading;
        }));
        // The list holds one id, that of the deepest level chosen: 211 with a second level, 21 or
        // 22 with a first level alone, and 0 for all products.
        EXPECT_EQ(lastPageBody()["category"], nlohmann::ordered_json::array({c.category}));
        EXPECT_EQ(lastPageBody()["page"], 1);
        if (c.secondaryCleared) {
            EXPECT_EQ(bloc->state().secondaryCategoryData, CategoryData::none());
        }
        if (!c.rows.empty()) {
            EXPECT_EQ(rowIds(), c.rows);
        }
    }
    EXPECT_EQ(rows().size(), 20u);
}

TEST_F(GoodsOrdersBlocTest, LoadMoreAppendsOnePageAndOneKeyAndReloadsStartAgainFromOne) {
    open();
    bloc->add(GoodsPickerLoadMoreList{});
    EXPECT_TRUE(bloc->state().pagingState.isLoading);
    ASSERT_TRUE(spinUntil([&] { return rows().size() == 40; }));
    // The second key is 3 although the page asked for was 2, so the keys must not be read as the
    // list of requested page numbers.
    EXPECT_EQ(bloc->state().pagingState.keys, (std::vector<int64_t>{1, 3}));
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);  // 2 x 20 < 45
    EXPECT_FALSE(bloc->state().pagingState.isLoading);
    EXPECT_EQ(lastPageBody()["page"], 2);

    bloc->add(GoodsPickerLoadMoreList{});
    ASSERT_TRUE(spinUntil([&] { return rows().size() == 45; }));
    // The pages hold 20, 20 and 5 rows, which makes the 45.
    EXPECT_EQ(bloc->state().pagingState.pages->size(), 3u);
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);  // 3 x 20 >= 45
    EXPECT_EQ(lastPageBody()["page"], 3);

    struct Case {
        const char* name;
        GoodsOrdersEvent event;
        std::size_t rows;
    };
    for (const Case& c :
         {Case{"refresh", GoodsPickerRefreshList{}, 20u}, Case{"search", GoodsPickerSearchEvent{""}, 20u},
          Case{"search with a match", GoodsPickerSearchEvent{"Juice"}, 1u}}) {
        SCOPED_TRACE(c.name);
        // Tries to move past page 1 before each reload, so that starting again from page 1 is a
        // real change. In the first round all 45 rows are already loaded. The wait after it keeps
        // the load of the extra page from overlapping with the reload.
        bloc->add(GoodsPickerLoadMoreList{});
        ASSERT_TRUE(settled());
        bloc->add(c.event);
        ASSERT_TRUE(
            spinUntil([&] { return rows().size() == c.rows && !bloc->state().pagingState.isLoading; }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(bloc->state().pagingState.keys, std::vector<int64_t>{1});
        EXPECT_EQ(bloc->state().pagingState.pages->size(), 1u);
        EXPECT_EQ(lastPageBody()["page"], 1);
    }
}

TEST_F(GoodsOrdersBlocTest, AnEmptyPageLeavesTheNextPageNumberAndShowsNoData) {
    open();
    const CategoryData flour = bloc->state().primaryCategories[1];
    bloc->add(GoodsPickerSelectPrimaryCategory{flour});
    // Sent right behind the first-level choice, so this query takes the place of one that may
    // still be on its way. The settled call below waits for both answers before the rows are
    // checked.
    bloc->add(GoodsPickerSelectSecondaryCategory{flour.children[1]});  // nothing in it
    ASSERT_TRUE(
        spinUntil([&] { return bloc->state().dataStatus == core_module::DataLoadingStatus::noData; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(rows().empty());
    // The page number goes up only with a page that brought rows, so after an empty first page the
    // next request would be for page 1 again.
    EXPECT_EQ(bloc->page(), 1);
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);
}

TEST_F(GoodsOrdersBlocTest, SearchKeepsTheCategoriesAndAScanGoesBackToAllProducts) {
    open();
    const CategoryData flour = bloc->state().primaryCategories[1];
    bloc->add(GoodsPickerSelectPrimaryCategory{flour});
    // The choice has already set the status to loading, so success here can only come from the new
    // load.
    ASSERT_TRUE(
        spinUntil([&] { return bloc->state().dataStatus == core_module::DataLoadingStatus::success; }));
    bloc->add(GoodsPickerSearchEvent{"Juice"});
    // a search shows the rows it had until the answer comes
    EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::success);
    // Goods 5601 are not among the rows that the flour category shows by itself, so this row does
    // not prove which category was asked for. The request body checked below does.
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{5601}; }));
    EXPECT_EQ(bloc->state().primaryCategoryData, flour);
    EXPECT_EQ(lastPageBody()["category"], nlohmann::ordered_json::array({21}));
    EXPECT_EQ(lastPageBody()["keyword"], "Juice");

    bloc->add(GoodsPickerScanEvent{"6001234500017"});
    // The scan resets both category levels and shows loading before any answer arrives, so the
    // rows of the old category are not taken for the result of the code.
    EXPECT_EQ(bloc->state().primaryCategoryData, CategoryData::allProducts());
    EXPECT_EQ(bloc->state().secondaryCategoryData, CategoryData::none());
    EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::loading);
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{5701}; }));
    EXPECT_EQ(lastPageBody()["category"], nlohmann::ordered_json::array({0}));
    EXPECT_EQ(lastPageBody()["keyword"], "6001234500017");
    EXPECT_EQ(bloc->keyword(), "6001234500017");
}

TEST_F(GoodsOrdersBlocTest, AFailedPageKeepsTheRowsShownAndAFailedFirstLoadOffersOnlyAllProducts) {
    open();
    answering(kGoodsOrdersPagePath, R"({"code":"500","message":"busy","info":null})");
    bloc->add(GoodsPickerRefreshList{});
    ASSERT_TRUE(settled());
    ASSERT_TRUE(
        spinUntil([&] { return bloc->state().dataStatus != core_module::DataLoadingStatus::loading; }));
    // The failure leaves the status at success because the 20 rows loaded before are still shown,
    // and no toast is raised either.
    EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(rows().size(), 20u);
    EXPECT_EQ(toastText(), QString());
    // The same order as in TearDown: stop listening, close, then destroy. The recorded states are
    // cleared as well, so that caughtUp in the second open waits for a state of the new bloc.
    states.cancel();
    bloc->close();
    bloc.reset();
    seen.clear();

    answering("/base/goods/crmAppCategoryTree", R"({"code":"500","message":"busy","info":null})");
    open();
    EXPECT_EQ(bloc->state().dataStatus, core_module::DataLoadingStatus::failure);
    EXPECT_EQ(bloc->state().primaryCategories, std::vector<CategoryData>{CategoryData::allProducts()});
    EXPECT_TRUE(rows().empty());
    // No page has been loaded, so the paging state does not claim that the end of the list was
    // reached.
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);
    EXPECT_EQ(toastText(), QString());
}

TEST_F(GoodsOrdersBlocTest, TheAnswerOfASupersededQueryIsDroppedWhenItArrivesLast) {
    open();
    devserver::Fault hold;
    hold.path = std::string("/api") + kGoodsOrdersPagePath;
    // Only the request with this keyword is held back. The search for "Beans" goes to the same
    // path and is answered at once.
    hold.bodyContains = R"("keyword":"Juice")";
    hold.hold = true;
    server.addFault(hold);
    bloc->add(GoodsPickerSearchEvent{"Juice"});
    // Waits until the first search is really at the server. Without this the second search could
    // overtake it before it was sent, and there would be no late answer to drop.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    bloc->add(GoodsPickerSearchEvent{"Beans"});
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{kOrdersBeans}; }));
    const int64_t page = bloc->page();
    // Deliveries are queued, so the count is taken when the last state has been heard. Otherwise a
    // delivery of the second search could arrive later and look like an effect of the late answer.
    ASSERT_TRUE(caughtUp());
    const std::size_t emitted = seen.size();

    server.releaseHeld();
    ASSERT_TRUE(settled());  // the earlier answer arrived
    // Lets anything the late answer might have queued reach the listener before the emissions are
    // counted.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(rowIds(), std::vector<int64_t>{kOrdersBeans});
    EXPECT_EQ(bloc->page(), page);
    EXPECT_EQ(seen.size(), emitted);
}

TEST_F(GoodsOrdersBlocTest, ASingleSpecificationRowTakesItsFirstSkuAndAsksForTheGoodsOnce) {
    open({}, "2");
    ASSERT_TRUE(row(kOrdersBeans));
    // The event carries the quantity the row is to have, not the difference. From 0 to 1 there is
    // no line to raise yet, so the bloc asks for the goods info and builds one.
    bloc->add(GoodsOrdersUpdateQuantity{*row(kOrdersBeans), QuantityElement::from(1)});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().spuItemLength == 1; }));
    const SkuItem line = bloc->cart().skuList().front();
    EXPECT_EQ(line.skuId, 56051);
    EXPECT_EQ(QuantityElement::from(line.price.price), QuantityElement::from("1.25"));  // 2.5 / 2
    EXPECT_EQ(line.quantity, QuantityElement::from(1));
    // The info request names only the goods and the price grade. The warehouse on the new line is
    // the one given when the picker was opened.
    EXPECT_EQ(line.warehouseId, 101);
    EXPECT_EQ(line.warehouse, "Nairobi Main");
    EXPECT_EQ(row(kOrdersBeans)->quantity, QuantityElement::from(1));
    const auto infos = requestsTo(kGoodsOrdersInfoPath);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos.front().query.at("goodsId"), "5605");
    EXPECT_EQ(infos.front().query.at("priceGradeId"), "4");

    bloc->add(GoodsOrdersUpdateQuantity{*row(kOrdersBeans), QuantityElement::from("3.5")});
    ASSERT_TRUE(spinUntil([&] { return row(kOrdersBeans)->quantity == QuantityElement::from("3.5"); }));
    // Going from 1 to 3.5 adds 2.5 to the existing line, and the info fetched for the first raise
    // serves again. The total is then 3.5 x 1.25 = 4.375.
    EXPECT_EQ(requestsTo(kGoodsOrdersInfoPath).size(), 1u);
    EXPECT_EQ(bloc->state().spuItemLength, 1);  // the equal line took the increase
    EXPECT_EQ(QuantityElement::from(bloc->state().totalPrice), QuantityElement::from("4.375"));

    // the same quantity emits nothing
    ASSERT_TRUE(caughtUp());
    const std::size_t emitted = seen.size();
    bloc->add(GoodsOrdersUpdateQuantity{*row(kOrdersBeans), QuantityElement::from("3.5")});
    // An event without effect gives nothing to wait for, so a second one that does emit follows
    // it. Exactly one more state shows that the first was silent.
    bloc->add(GoodsOrdersUpdateQuantity{*row(kOrdersBeans), QuantityElement::from(0)});
    ASSERT_TRUE(spinUntil([&] { return seen.size() > emitted; }));
    EXPECT_EQ(seen.size(), emitted + 1);
    EXPECT_EQ(bloc->state().spuItemLength, 0);
    EXPECT_EQ(row(kOrdersBeans)->quantity, QuantityElement::from(0));
}

TEST_F(GoodsOrdersBlocTest, LoweringTakesFromTheGoodsLinesInOrder) {
    open({goodsOrdersLine(kOrdersBeans, 56051, "2", 2), goodsOrdersLine(kOrdersBeans, 56052, "9", 3)});
    // From 5 down to 1 there are 4 to take away. The first line gives its 2 and disappears, and
    // the second gives the other 2 and keeps 1. Lowering works on lines already there, so no goods
    // info is asked for.
    bloc->add(GoodsOrdersUpdateQuantity{*row(kOrdersBeans), QuantityElement::from(1)});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().spuItemLength == 1; }));
    EXPECT_EQ(bloc->cart().skuList().front().skuId, 56052);
    EXPECT_EQ(bloc->cart().skuList().front().quantity, QuantityElement::from(1));
    EXPECT_EQ(row(kOrdersBeans)->quantity, QuantityElement::from(1));
    EXPECT_TRUE(requestsTo(kGoodsOrdersInfoPath).empty());
}

TEST_F(GoodsOrdersBlocTest, AFailedGoodsInfoToastsAndChangesNothing) {
    open();
    // The last argument limits the failure to one answer, so the second raise further down gets
    // the real goods info.
    answering(kGoodsOrdersInfoPath, R"({"code":"500","message":"Goods is gone","info":null})", 1);
    const GoodsOrdersState before = bloc->state();
    bloc->add(GoodsOrdersUpdateQuantity{*row(kOrdersBeans), QuantityElement::from(1)});
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Goods is gone"); }));
    // The toast can appear while the handler is still running. The state is compared after the
    // handler has ended, so a late change would be noticed.
    ASSERT_TRUE(spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    EXPECT_EQ(bloc->state(), before);
    EXPECT_TRUE(bloc->cart().skuList().empty());

    // nothing was kept of the failure: the next raise asks again and adds the line
    bloc->add(GoodsOrdersUpdateQuantity{*row(kOrdersBeans), QuantityElement::from(1)});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().spuItemLength == 1; }));
    EXPECT_EQ(requestsTo(kGoodsOrdersInfoPath).size(), 2u);
}

TEST_F(GoodsOrdersBlocTest, SheetLinesMergeAndTheCartListsConfirmationReplacesThemAll) {
    open();
    SkuItem sugarKg = goodsOrdersLine(kOrdersSugar, 56021, "3.5", 2);
    SkuItem sugarBag = goodsOrdersLine(kOrdersSugar, 56021, "160", 1);
    // The same SKU in another unit and at another price is a line of its own, so the two sugar
    // lines are not merged.
    sugarBag.unitId = 72;
    bloc->add(GoodsOrdersAddSkuList{kOrdersSugar, {sugarKg, sugarBag}});
    bloc->add(GoodsOrdersAddSkuList{kOrdersSugar, {sugarKg}});  // equal: raises the first line
    // Read without waiting, since adding sheet lines takes effect inside add. The first line is
    // now 2 + 2 = 4, and with the 1 of the other unit the row shows 5.
    EXPECT_EQ(bloc->state().spuItemLength, 2);
    EXPECT_EQ(bloc->cart().skuList().front().quantity, QuantityElement::from(4));
    EXPECT_EQ(row(kOrdersSugar)->quantity, QuantityElement::from(5));

    // The cart list reports through the event hub, so the change arrives later and has to be
    // awaited. Its lines take the place of the whole cart, which is why sugar falls to 0, and the
    // total is 7 x 2 = 14.
    core_module::EventHub::fire(
        SalesOrdersCartListConfirmSuccessEvent{{goodsOrdersLine(kOrdersBeans, 56051, "2", 7)}});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().spuItemLength == 1; }));
    EXPECT_EQ(row(kOrdersSugar)->quantity, QuantityElement::from(0));
    EXPECT_EQ(row(kOrdersBeans)->quantity, QuantityElement::from(7));
    EXPECT_EQ(QuantityElement::from(bloc->state().totalPrice), QuantityElement::from(14));

    // the subscription ended with the bloc
    bloc->close();
    core_module::EventHub::fire(SalesOrdersCartListConfirmSuccessEvent{});
    // The cart can still be read after the bloc was closed, and TearDown closes the bloc a second
    // time.
    EXPECT_EQ(bloc->cart().skuList().size(), 1u);
}

}  // namespace
}  // namespace erp_module::test
