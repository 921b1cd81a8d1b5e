// The warehouse picker against the dev server: both lists at once with the default warehouse, the
// per-goods list filtered by name, a newer search replacing an older slower one, and the sheet's
// rows, exclusions, single and multiple choice.

#include "erp_module/test/erp_goods_picking_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;

// A goods with three named warehouses in its own list: two with stock 78 and 13, one with none
// given.
constexpr int64_t kWarehouseGoods = 5601;

// Each test creates the bloc itself, with a goods id for the per-goods list or without one for the
// general list. The helpers dereference bloc, so it has to be set before they are called.
class GoodsWarehouseTest : public GoodsPickingTest {
protected:
    void TearDown() override {
        // The sheet goes first, since it shares the bloc; closing the bloc comes after the page
        // has been deleted.
        if (page) core_module::RouteHost::pop(page);
        pavu_test::spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !page;
        });
        if (bloc) bloc->close();
        // Handlers may still be waiting for an answer after close(). They are left to end before
        // the bloc is released and the base fixture is taken down.
        if (bloc) pavu_test::spinUntil([running = bloc->runningHandlers()] { return *running == 0; });
        bloc.reset();
        GoodsPickingTest::TearDown();
    }

    // Null while the bloc is in another state, such as loading.
    const GoodsWarehouseDataSource* data() const {
        return std::get_if<GoodsWarehouseDataSource>(&bloc->state());
    }
    // Loads with the keyword and waits until every load has ended.
    const GoodsWarehouseDataSource& load(const std::string& keyword) {
        bloc->add(GoodsWarehouseLoadData{.keyword = keyword, .isSearch = true});
        EXPECT_TRUE(settled());
        // Static, so that the reference stays valid after the return when no data came.
        static const GoodsWarehouseDataSource kNone;
        return data() ? *data() : kNone;
    }
    // Two conditions: no handler is running and the state holds data. The first also covers an
    // older search whose answer is still on its way.
    bool settled() {
        return pavu_test::spinUntil(
            [running = bloc->runningHandlers(), this] { return *running == 0 && data(); });
    }
    static std::vector<std::string> names(const std::vector<WarehouseEntity>& warehouses) {
        std::vector<std::string> out;
        for (const auto& w : warehouses) out.push_back(w.name.value_or("<none>"));
        return out;
    }

    // The page is given the test's own bloc, so data() and the sheet look at the same state.
    GoodsWarehousePage* openPage(GoodsWarehousePage::Params params) {
        params.bloc = bloc;
        GoodsWarehousePage::show(std::move(params));
        pavu_test::spinUntil([&] { return (page = window.findChild<GoodsWarehousePage*>()) != nullptr; });
        return page;
    }
    // Waits for the rows drawn by the page, which follow the state with some delay.
    bool rowsShown(std::size_t count) {
        return pavu_test::spinUntil([&] { return page && data() && page->rows().size() == count; });
    }
    std::vector<QString> rowNames() const {
        std::vector<QString> out;
        for (QWidget* row : page->rows()) out.push_back(row->accessibleName());
        return out;
    }
    // Finds a row by its accessible name; a miss is recorded as a failure and gives null.
    QWidget* rowNamed(const QString& name) const {
        for (QWidget* row : page->rows())
            if (row->accessibleName() == name) return row;
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }

    std::shared_ptr<GoodsWarehouseBloc> bloc;
    QPointer<GoodsWarehousePage> page;
};

TEST_F(GoodsWarehouseTest, WithoutAGoodsBothListsLoadAtOnceAndTheDefaultIsReported) {
    bloc = std::make_shared<GoodsWarehouseBloc>();
    // the warehouse list is held: the default's request goes out all the same
    devserver::Fault held;
    held.path = "/api/base/warehouse/warehouseElect";
    held.hold = true;
    held.times = 1;
    server.addFault(held);
    bloc->add(GoodsWarehouseLoadData{.keyword = "Nai"});
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        // The default is requested while the list is still unanswered, so the two requests do not
        // wait for each other.
        return server.heldRequests() == 1 && requestsTo("/user/user/getDefaultWarehouse").size() == 1;
    }));
    // One answer is not enough: the state stays at loading until the list is there too.
    EXPECT_TRUE(std::holds_alternative<GoodsWarehouseLoading>(bloc->state()));
    server.releaseHeld();
    ASSERT_TRUE(settled());
    // Mombasa Depot is in the result although it does not contain "Nai": on this load the keyword
    // goes out with the request and no name is dropped afterwards.
    EXPECT_EQ(names(data()->warehouses), (std::vector<std::string>{"Nairobi Main", "Mombasa Depot"}));
    const auto body = bodyOf(requestsTo("/base/warehouse/warehouseElect").front());
    EXPECT_EQ(body, (nlohmann::ordered_json{{"query", "Nai"}, {"pageType", 0}}));
    ASSERT_TRUE(data()->defaultWarehouse);
    EXPECT_EQ(data()->defaultWarehouse->id, 101);
    EXPECT_EQ(data()->defaultWarehouse->name, "Nairobi Main");

    struct Case {
        const char* name;
        std::string answer;
        std::optional<std::string> defaultName;  // none: no default warehouse
    };
    const std::string ok = R"({"code":"1","message":"success","info":)";
    // The id decides whether there is a default. An id without a name gives a default with an
    // empty name, a name without an id gives none, and neither an empty nor a failed answer spoils
    // the load.
    const std::vector<Case> cases = {
        {"a default without name", ok + R"({"defaultWhId": 104}})", ""},
        {"no default", ok + R"({"defaultWhName": "Ghost"}})", std::nullopt},
        {"no answer", ok + "null}", std::nullopt},
        {"a failure", R"({"code":"0","message":"No session","info":null})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answering("/user/user/getDefaultWarehouse", c.answer, 1);
        const auto& loaded = load("");
        // The warehouses arrive whatever became of the default.
        EXPECT_EQ(loaded.warehouses.size(), 2u);
        EXPECT_EQ(loaded.defaultWarehouse.has_value(), c.defaultName.has_value());
        if (c.defaultName && loaded.defaultWarehouse) {
            EXPECT_EQ(loaded.defaultWarehouse->id, 104);
            EXPECT_EQ(loaded.defaultWarehouse->name, c.defaultName);
        }
    }

    // a failed list is an empty one, never an error
    answering("/base/warehouse/warehouseElect", R"({"code":"0","message":"Busy","info":null})", 1);
    EXPECT_TRUE(load("").warehouses.empty());
}

// For a goods the name filter is applied to the answer: the requests carry the goods id and no
// keyword.
TEST_F(GoodsWarehouseTest, WithAGoodsTheListIsFilteredByNameWithoutRegardToCase) {
    bloc = std::make_shared<GoodsWarehouseBloc>(kWarehouseGoods);
    struct Case {
        const char* keyword;
        std::vector<std::string> names;
    };
    // The keyword may stand anywhere in the name, and case is ignored on both sides: "MOMBASA"
    // finds "mombasa depot", "store" finds "Kisumu Store". No match gives an empty list.
    for (const Case& c :
         {Case{"", {"Nairobi Main", "mombasa depot", "Kisumu Store"}},  // unnamed ones go
          Case{"MOMBASA", {"mombasa depot"}}, Case{"store", {"Kisumu Store"}}, Case{"Eldoret", {}}}) {
        SCOPED_TRACE(c.keyword);
        const auto& loaded = load(c.keyword);
        EXPECT_EQ(names(loaded.warehouses), c.names);
        EXPECT_FALSE(loaded.defaultWarehouse);
    }
    const auto sent = requestsTo("/base/goods/crmAppGoodsWarehouse");
    ASSERT_EQ(sent.size(), 4u);  // every search asks again
    EXPECT_EQ(sent[0].query, (std::map<std::string, std::string>{{"goodsId", "5601"}}));
    const auto& kisumu = load("kisumu");
    ASSERT_EQ(kisumu.warehouses.size(), 1u);
    // An unknown stock stays without a value instead of turning into 0; the sheet shows it as
    // "--".
    EXPECT_EQ(kisumu.warehouses[0].stock, std::nullopt);
    EXPECT_EQ(load("nairobi").warehouses[0].stock, QuantityElement::from(78));
    // A list for a goods has no default warehouse, and it is not even asked for.
    EXPECT_TRUE(requestsTo("/user/user/getDefaultWarehouse").empty());
}

TEST_F(GoodsWarehouseTest, ANewerSearchReplacesAnOlderOneWhoseAnswerComesLater) {
    bloc = std::make_shared<GoodsWarehouseBloc>();
    devserver::Fault held;
    held.path = "/api/base/warehouse/warehouseElect";
    // Holds back the request for Nairobi alone, so the search for Mombasa passes and overtakes it.
    held.bodyContains = R"("query":"Nairobi")";
    held.hold = true;
    server.addFault(held);
    bloc->add(GoodsWarehouseLoadData{.keyword = "Nairobi", .isSearch = true});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    bloc->add(GoodsWarehouseLoadData{.keyword = "Mombasa", .isSearch = true});
    // The newer result is shown while the older request is still open.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return data() != nullptr; }));
    EXPECT_EQ(names(data()->warehouses), (std::vector<std::string>{"Mombasa Depot"}));

    // the older answer (the whole list) arrives last and is dropped
    server.releaseHeld();
    // Waits for the older handler to end as well; without that the check below could run before
    // the late answer had a chance to do harm.
    ASSERT_TRUE(settled());
    EXPECT_EQ(names(data()->warehouses), (std::vector<std::string>{"Mombasa Depot"}));
}

TEST_F(GoodsWarehouseTest, TheSheetShowsStockStoreTagsAndLeavesOutExcludedWarehouses) {
    bloc = std::make_shared<GoodsWarehouseBloc>(kWarehouseGoods);
    // The excluded id -1 takes away none of the three warehouses that the list holds for this
    // goods.
    openPage({.selectedIds = {101}, .excludedIds = {-1}, .showStock = true});
    ASSERT_TRUE(rowsShown(3));
    EXPECT_EQ(rowNames(), (std::vector<QString>{"Nairobi Main", "mombasa depot", "Kisumu Store"}));
    EXPECT_EQ(rowNamed("Nairobi Main")->property("warehouseStock").toString(), "Inventory:78");
    EXPECT_EQ(rowNamed("Kisumu Store")->property("warehouseStock").toString(), "Inventory:--");
    EXPECT_TRUE(rowNamed("Nairobi Main")->property("warehouseSelected").toBool());
    EXPECT_FALSE(rowNamed("mombasa depot")->property("warehouseSelected").toBool());
    // The store tag is found by its object name, so other labels in the row do not count.
    const auto tagsOf = [](QWidget* row) {
        return row->findChildren<QLabel*>(QStringLiteral("goodsWarehouseStoreTag"));
    };
    ASSERT_EQ(tagsOf(rowNamed("Kisumu Store")).size(), 1u);
    EXPECT_EQ(tagsOf(rowNamed("Kisumu Store")).front()->text(), "Store");
    EXPECT_TRUE(tagsOf(rowNamed("mombasa depot")).empty());
    EXPECT_TRUE(page->emptyView()->isHidden());

    // a search typed and submitted reloads and shows only what matches; then nothing remains
    QLineEdit* box = page->searchBar()->textBox();
    box->setFocus();
    QTest::keyClicks(box, "MOMB");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return rowNames() == std::vector<QString>{"mombasa depot"}; }));
    // The keyword is kept as typed; the lower case "mombasa depot" is matched all the same.
    EXPECT_EQ(page->keyword(), "MOMB");
    // Starts a search directly, without going through the box and the Return key.
    page->search("Eldoret");
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return data() && data()->warehouses.empty() && page->rows().empty(); }));
    EXPECT_TRUE(pavu_test::spinUntil([&] { return page->emptyView()->isVisibleTo(page); }));
    EXPECT_EQ(page->emptyView()->text(), "Nothing to see here.");
}

TEST_F(GoodsWarehouseTest, ExcludedIdsAreLeftOutAndAnOpeningReloadsTheList) {
    bloc = std::make_shared<GoodsWarehouseBloc>();
    openPage({.excludedIds = {102}});
    ASSERT_TRUE(rowsShown(1));
    EXPECT_EQ(rowNames(), (std::vector<QString>{"Nairobi Main"}));
    EXPECT_EQ(rowNamed("Nairobi Main")->property("warehouseStock").toString(), "");  // no stock asked for
    // The test sent no load event itself, so this one request comes from opening the sheet.
    EXPECT_EQ(requestsTo("/base/warehouse/warehouseElect").size(), 1u);
}

TEST_F(GoodsWarehouseTest, SingleChoiceClosesTheSheetBeforeReportingTheWarehouse) {
    bloc = std::make_shared<GoodsWarehouseBloc>();
    std::optional<WarehouseEntity> chosen;
    // Taken inside the callback: 0 layers there means the sheet had closed before it reported.
    std::optional<std::size_t> layersWhenReported;
    openPage({.onSelected = [&](const WarehouseEntity& w) {
        chosen = w;
        layersWhenReported = openLayers();
    }});
    ASSERT_TRUE(rowsShown(2));
    ASSERT_EQ(openLayers(), 1u);
    erpClick(rowNamed("Mombasa Depot"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return chosen.has_value(); }));
    EXPECT_EQ(chosen->id, 102);
    EXPECT_EQ(layersWhenReported, 0u);
}

TEST_F(GoodsWarehouseTest, MultipleChoiceTogglesAndReportsTheChosenInTheStatesOrder) {
    bloc = std::make_shared<GoodsWarehouseBloc>();
    std::vector<std::vector<int64_t>> reports;
    // 102 is chosen and excluded at once: it gets no row, so the user can't untick it, but it
    // stays part of the selection.
    openPage({.selectedIds = {102},
              .excludedIds = {102},
              .multiSelect = true,
              .onSelectedList = [&](const std::vector<WarehouseEntity>& list) {
                  std::vector<int64_t> ids;
                  for (const auto& w : list) ids.push_back(w.id.value_or(0));
                  reports.push_back(ids);
              }});
    ASSERT_TRUE(rowsShown(1));
    erpClick(rowNamed("Nairobi Main"));
    ASSERT_EQ(reports.size(), 1u);
    // the excluded but chosen 102 is still reported, after 101 as the state lists them
    EXPECT_EQ(reports[0], (std::vector<int64_t>{101, 102}));
    EXPECT_TRUE(rowNamed("Nairobi Main")->property("warehouseSelected").toBool());
    // In multiple choice a tap leaves the sheet open.
    EXPECT_EQ(openLayers(), 1u);
    erpClick(rowNamed("Nairobi Main"));
    ASSERT_EQ(reports.size(), 2u);
    // The second tap takes 101 out again, and the hidden 102 is what remains.
    EXPECT_EQ(reports[1], (std::vector<int64_t>{102}));
    EXPECT_FALSE(rowNamed("Nairobi Main")->property("warehouseSelected").toBool());
}

}  // namespace
}  // namespace erp_module::test
