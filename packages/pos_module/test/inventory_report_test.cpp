// The inventory report: its bloc against the dev server, the request bodies and the table cells.
#include "pos_module/src/api/vo/inventory_report_vo.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/src/screen/stock/inventory_report_bloc.h"
#include "pos_module/src/screen/stock/inventory_report_cells.h"
#include "pos_module/src/screen/stock/inventory_report_detail_dialog.h"
#include "pos_module/src/screen/stock/inventory_report_filter_view.h"
#include "pos_module/src/screen/stock/inventory_report_mobile.h"
#include "pos_module/src/screen/stock/inventory_report_page.h"
#include "pos_module/src/screen/stock/pop_category_brand_view.h"
#include "pos_module/src/screen/stock/reserved_stock_bloc.h"
#include "pos_module/src/screen/stock/reserved_stock_page.h"
#include "pos_module/src/screen/stock/stock_route_args.h"
#include "pos_module/src/ui/pavu_notify.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "core_module/src/ui/table/pluto_grid.h"
#include "core_module/src/ui/table/table_view.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/test/http_answer_counter.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

TEST(InventoryReportVoTest, WritesPresentKeysInTheServersOrderAndShowZeroStockAlways) {
    struct Case {
        const char* name;
        InventoryReportVo vo;
        const char* json;
    };
    const Case cases[] = {
        {"nothing set", {}, R"({"showZeroStock":null})"},
        {"list query",
         {.page = 2,
          .size = 20,
          .showSpec = true,
          .showZeroStock = false,
          .goodsName = std::vector<std::string>{" tea "}},
         R"({"page":2,"size":20,"showSpec":true,"showZeroStock":false,"goodsName":[" tea "]})"},
        {"export",
         {.showSpec = true,
          .showZeroStock = true,
          .brandIdList = std::vector<std::string>{"7"},
          .categoryIdList = std::vector<std::string>{"3", "4"},
          .goodsName = std::vector<std::string>{"Tea"},
          .goodsNoList = std::vector<std::string>{"T-1"},
          .startTime = "2024-03-01 00:00:00",
          .endTime = "2024-03-05 23:59:59"},
         R"({"showSpec":true,"showZeroStock":true,"brandIdList":["7"],"categoryIdList":["3","4"],)"
         R"("goodsNoList":["T-1"],"goodsName":["Tea"],"startTime":"2024-03-01 00:00:00","endTime":"2024-03-05 23:59:59"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.vo.toJson().dump(), c.json);
    }
}

using pavu_test::spinUntil;

constexpr const char* kInvRecordPath = "/api/inventory/posStock/posRecord";
constexpr const char* kInvExportPath = "/api/inventory/posStock/pcExport";

std::string invEnvelope(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

QString invToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

class InventoryReportBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        data_module::initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{tally}));
        window.resize(1280, 800);
        window.show();
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        delete core_module::detail::currentToast();
        PavuNotify::removeAll();
    }
    void TearDown() override {
        bloc.reset();
        PavuNotify::removeAll();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        server.stop();
    }

    InventoryReportBloc& make() {
        bloc = std::make_unique<InventoryReportBloc>(
            [this](const std::string& task) { opened.push_back(task); });
        return *bloc;
    }
    std::vector<nlohmann::ordered_json> bodies(const std::string& path) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(nlohmann::ordered_json::parse(request.body));
        return found;
    }
    bool settled() const {
        const auto status = (watched ? watched : bloc.get())->state().pageStatus;
        return status == core_module::DataLoadingStatus::success ||
               status == core_module::DataLoadingStatus::failure;
    }
    // Waits for the n-th list request to have been answered.
    bool answered(size_t n) {
        return spinUntil([&] { return bodies(kInvRecordPath).size() >= n && settled(); });
    }

    devserver::DevServer server;
    std::shared_ptr<testing::HttpAnswerCounter> tally = std::make_shared<testing::HttpAnswerCounter>();
    std::unique_ptr<InventoryReportBloc> bloc;
    InventoryReportBloc* watched = nullptr;  // a page's own bloc, when the test drives a page
    std::vector<std::string> opened;
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

TEST_F(InventoryReportBlocTest, TheFirstLoadBuildsTheDeskTableFromPageOne) {
    auto& report = make();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(bodies(kInvRecordPath)[0].dump(),
              R"({"page":1,"size":20,"showSpec":true,"showZeroStock":true})");
    const auto& state = report.state();
    EXPECT_EQ(state.page, 1);
    EXPECT_EQ(state.totalSize, 3);
    EXPECT_FALSE(state.hasNextPage);
    EXPECT_EQ(state.clickSearch, std::optional<bool>(true));
    ASSERT_TRUE(state.columnList);
    ASSERT_EQ(state.columnList->size(), 12);
    EXPECT_EQ(state.columnList->front()->field(), QStringLiteral("goodsImg"));
    EXPECT_EQ(state.columnList->back()->field(), QStringLiteral("operation"));
    EXPECT_EQ(state.columnList->back()->frozen(), core_module::PlutoColumnFrozen::end);
    ASSERT_TRUE(state.rowsMaps);
    ASSERT_EQ(state.rowsMaps->size(), 3);
    EXPECT_EQ(state.rowsMaps->at(0).value(QStringLiteral("warehouseStockList")).toString(),
              QStringLiteral("2.5"));
    EXPECT_EQ(state.rowsMaps->at(0).value(QStringLiteral("goodsName")).toString(),
              QStringLiteral("Oolong Tea"));
}

TEST_F(InventoryReportBlocTest, PagesAreTheTotalOverTwentyRoundedUpAndRowsWithoutWarehouseShowZeroInTransit) {
    nlohmann::json page{{"total", 41},
                        {"size", 20},
                        {"current", 1},
                        {"pages", 3},
                        {"data", {{{"id", 1}, {"goodsName", "Loose"}, {"sumNums", "1"}}}}};
    server.addFault({.path = kInvRecordPath, .body = invEnvelope(page)});
    auto& report = make();
    ASSERT_TRUE(answered(1));
    EXPECT_TRUE(report.state().hasNextPage);
    EXPECT_EQ(report.state().rowsMaps->at(0).value(QStringLiteral("warehouseStockList")).toString(),
              QStringLiteral("0"));
    struct Case {
        int64_t page;
        bool hasNext;
    };
    for (const auto& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.page);
        report.setPage(c.page);
        report.add(PCInventoryReportSearchEvent{});
        ASSERT_TRUE(answered(static_cast<size_t>(c.page)));
        EXPECT_EQ(report.state().page, c.page);
        EXPECT_EQ(report.state().hasNextPage, c.hasNext);
    }
    EXPECT_EQ(InventoryReportBloc::pageCount(std::nullopt), 0);
    EXPECT_EQ(InventoryReportBloc::pageCount(40), 2);
}

TEST_F(InventoryReportBlocTest, AQuickSecondSearchCancelsTheFirstWhichLeavesNoTraceAndTextsGoAsTyped) {
    auto& report = make();
    ASSERT_TRUE(answered(1));
    server.addFault({.path = kInvRecordPath, .hold = true, .bodyContains = "first"});
    report.add(PCInventoryReportSearchEvent{.itemName = "first"});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    server.addFault({.path = kInvRecordPath,
                     .body = invEnvelope({{"total", 1}, {"data", {{{"id", 9}, {"goodsName", "Second"}}}}}),
                     .bodyContains = "second"});
    report.add(PCInventoryReportSearchEvent{
        .itemNo = "", .itemName = " second ", .startTime = "2024-03-01 00:00:00"});
    ASSERT_TRUE(spinUntil([&] { return report.state().totalSize == 1 && settled(); }));
    server.releaseHeld();
    // the held answer has come or its request was cancelled (the server's own idleness would also
    // wait out the client's kept-alive connections)
    ASSERT_TRUE(spinUntil([&] { return tally->idle(); }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(report.state().totalSize, 1);
    EXPECT_EQ(report.state().data->front().goodsName, std::optional<std::string>("Second"));
    EXPECT_TRUE(invToastText().isEmpty());
    EXPECT_EQ(bodies(kInvRecordPath).back().dump(),
              R"({"page":1,"size":20,"showSpec":true,"showZeroStock":true,"goodsName":[" second "],)"
              R"("startTime":"2024-03-01 00:00:00"})");
}

TEST_F(InventoryReportBlocTest, AFailedLoadToastsAndKeepsTheRowsShown) {
    auto& report = make();
    ASSERT_TRUE(answered(1));
    server.addFault(
        {.path = kInvRecordPath, .body = R"({"code":"500","message":"Stock service busy","info":null})"});
    report.add(PCInventoryReportSearchEvent{});
    ASSERT_TRUE(
        spinUntil([&] { return report.state().pageStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_EQ(invToastText(), QStringLiteral("Stock service busy"));
    EXPECT_EQ(report.state().rowsMaps->size(), 3);
}

TEST_F(InventoryReportBlocTest, ExportSendsTheFiltersWithoutPagingAndItsNoticeOpensTheHistory) {
    auto& report = make();
    ASSERT_TRUE(answered(1));
    report.add(
        PCInventoryReportExportEvent{.itemNo = "T-1", .itemName = "", .endTime = "2024-03-05 23:59:59"});
    ASSERT_TRUE(spinUntil([&] { return !PavuNotify::shown().isEmpty(); }));
    ASSERT_EQ(bodies(kInvExportPath).size(), 1u);
    EXPECT_EQ(
        bodies(kInvExportPath)[0].dump(),
        R"({"showSpec":true,"showZeroStock":true,"goodsNoList":["T-1"],"endTime":"2024-03-05 23:59:59"})");
    auto* notice = PavuNotify::shown().front();
    EXPECT_EQ(notice->width(), PavuNotify::kWidth);
    EXPECT_TRUE(notice->findChild<core_module::TextView*>(QStringLiteral("pavuNotifyMessage"))
                    ->text()
                    .contains(QStringLiteral("[20240305001]")));
    ASSERT_TRUE(
        notice->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("pavuNotifyLink"))->tap());
    EXPECT_EQ(opened, std::vector<std::string>{"20240305001"});

    core_module::showToast(QStringLiteral("other"));
    ASSERT_TRUE(
        notice->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("pavuNotifyClose"))->tap());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(PavuNotify::shown().isEmpty());
    EXPECT_EQ(core_module::detail::currentToast(), nullptr);

    server.addFault(
        {.path = kInvExportPath, .body = R"({"code":"500","message":"Export refused","info":null})"});
    const auto before = report.state();
    report.add(PCInventoryReportExportEvent{});
    ASSERT_TRUE(spinUntil([&] { return invToastText() == QStringLiteral("Export refused"); }));
    EXPECT_TRUE(PavuNotify::shown().isEmpty());
    EXPECT_EQ(report.state(), before);
}

data_module::CategoryBrandEntity invEntry(const char* id, bool selected) {
    data_module::CategoryBrandEntity entry;
    entry.id = id;
    entry.name = std::string("Entry ") + id;
    entry.isSelected = selected;
    return entry;
}

TEST_F(InventoryReportBlocTest, FilterChangesSearchPageOneAgainWithTheLastSearchText) {
    auto& report = make();
    ASSERT_TRUE(answered(1));
    report.setPage(2);
    report.add(PCInventoryReportSearchEvent{.itemName = "Tea", .startTime = "2024-03-01 00:00:00"});
    ASSERT_TRUE(answered(2));

    using Entries = std::optional<std::vector<data_module::CategoryBrandEntity>>;
    struct Case {
        const char* name;
        std::function<void()> change;
        bool searches;
        const char* filterKey;
        std::optional<std::vector<std::string>> ids;
    };
    const Case cases[] = {
        {"categories chosen",
         [&] {
             report.add(
                 PCInventoryReportCategoryModifyEvent{Entries{{invEntry("3", true), invEntry("4", false)}}});
         },
         true, "categoryIdList", std::vector<std::string>{"3"}},
        {"no brand chosen",
         [&] { report.add(PCInventoryReportBrandModifyEvent{Entries{{invEntry("7", false)}}}); }, false,
         "brandIdList", std::nullopt},
        {"brands chosen",
         [&] {
             report.add(
                 PCInventoryReportBrandModifyEvent{Entries{{invEntry("7", true), invEntry("8", true)}}});
         },
         true, "brandIdList", std::vector<std::string>{"7", "8"}},
        {"brands cleared",
         [&] {
             report.add(
                 PCInventoryReportBrandModifyEvent{Entries{std::vector<data_module::CategoryBrandEntity>{}}});
         },
         true, "brandIdList", std::nullopt},
        {"categories absent", [&] { report.add(PCInventoryReportCategoryModifyEvent{}); }, true,
         "categoryIdList", std::nullopt},
        {"zero stock hidden", [&] { report.add(InventoryReportShowZeroEvent{true}); }, true, "categoryIdList",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = bodies(kInvRecordPath).size();
        c.change();
        if (!c.searches) {
            pavu_test::drainUntilQuiet();
            EXPECT_EQ(bodies(kInvRecordPath).size(), before);
            continue;
        }
        ASSERT_TRUE(answered(before + 1));
        const auto body = bodies(kInvRecordPath).back();
        EXPECT_EQ(body["page"], 1);
        EXPECT_EQ(body["goodsName"], nlohmann::ordered_json::array({"Tea"}));
        EXPECT_EQ(body["startTime"], "2024-03-01 00:00:00");
        if (c.ids)
            EXPECT_EQ(body[c.filterKey], nlohmann::ordered_json(*c.ids));
        else
            EXPECT_FALSE(body.contains(c.filterKey));
        EXPECT_EQ(report.state().page, 1);
    }
    EXPECT_EQ(bodies(kInvRecordPath).back()["showZeroStock"], false);
    EXPECT_FALSE(report.state().showZeroInventoryItem);
}

TEST_F(InventoryReportBlocTest, TheNarrowListSendsItsSearchTextAndAFailedFurtherPageKeepsItsPlace) {
    server.addFault(
        {.path = kInvRecordPath, .body = invEnvelope({{"total", 45}, {"data", {{{"id", 1}}, {{"id", 2}}}}})});
    auto& report = make();
    ASSERT_TRUE(answered(1));
    report.add(InventoryReportRefreshEvent{"oolong"});
    ASSERT_TRUE(answered(2));
    auto body = bodies(kInvRecordPath).back();
    EXPECT_EQ(body["goodsName"], nlohmann::ordered_json::array({"oolong"}));
    EXPECT_EQ(body["goodsNoList"], nlohmann::ordered_json::array({"oolong"}));
    EXPECT_EQ(report.state().data->size(), 2u);
    EXPECT_TRUE(report.state().hasNextPage);

    report.add(InventoryReportLoadMoreEvent{"oolong"});
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(bodies(kInvRecordPath).back()["page"], 2);
    EXPECT_EQ(report.state().page, 2);
    EXPECT_EQ(report.state().data->size(), 4u);

    server.clearFaults();
    server.addFault({.path = kInvRecordPath, .status = 500, .body = "down"});
    report.add(InventoryReportLoadMoreEvent{"oolong"});
    ASSERT_TRUE(
        spinUntil([&] { return report.state().pageStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_EQ(report.state().page, 2);
    EXPECT_EQ(report.state().data->size(), 4u);

    server.clearFaults();
    report.add(InventoryReportFilterEvent{false});
    ASSERT_TRUE(
        spinUntil([&] { return report.state().pageStatus == core_module::DataLoadingStatus::success; }));
    body = bodies(kInvRecordPath).back();
    EXPECT_EQ(body["showZeroStock"], false);
    EXPECT_EQ(body["goodsName"], nlohmann::ordered_json::array({"oolong"}));
    EXPECT_EQ(report.state().page, 1);
    EXPECT_EQ(report.state().data->size(), 3u);
}

TEST_F(InventoryReportBlocTest, TheReservedCellLinksAboveZeroAndTheImageCellPreviewsOnlyAnAddress) {
    auto& report = make();
    ASSERT_TRUE(answered(1));
    const auto& columns = *report.state().columnList;
    const auto& rows = *report.state().rowsMaps;
    const auto cell = [&](const QString& field, int rowIdx) {
        for (const auto& column : columns)
            if (column->field() == field) {
                core_module::PlutoRow row;
                return std::unique_ptr<QWidget>(
                    column->renderer()({*column, rowIdx, row, rows.at(rowIdx).value(field).toString()}));
            }
        return std::unique_ptr<QWidget>();
    };
    EXPECT_EQ(cell(QStringLiteral("sumReservedStockCount"), 1)
                  ->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("inventoryReservedLink")),
              nullptr);
    auto reserved = cell(QStringLiteral("sumReservedStockCount"), 0);
    auto* link =
        reserved->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("inventoryReservedLink"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(qobject_cast<QLabel*>(link->child())->font().underline());
    ASSERT_TRUE(link->tap());
    ReservedStockPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = window.findChild<ReservedStockPage*>()) != nullptr; }));
    EXPECT_EQ(page->bloc().parameter().goodsName, "Oolong Tea");
    EXPECT_EQ(page->bloc().parameter().goodSpecificsInfoId, 8801);
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 1; }));

    auto empty = cell(QStringLiteral("goodsImg"), 1);
    ASSERT_TRUE(empty->findChild<zu_devora_zar::SingleGestureDetector*>()->tap());
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(root->stack().size(), 1u);
    auto picture = cell(QStringLiteral("goodsImg"), 0);
    EXPECT_EQ(picture->toolTip(), QStringLiteral("https://img.example/oolong.png"));
    ASSERT_TRUE(picture->findChild<zu_devora_zar::SingleGestureDetector*>()->tap());
    ASSERT_TRUE(spinUntil([&] { return window.findChild<core_module::ImagePreviewView*>() != nullptr; }));
    navigator->pop(std::nullopt, true);
}

// ---- the filter views

bool invTap(QWidget* button) {
    if (auto* box = qobject_cast<core_module::detail::ButtonBox*>(button))
        return box->gestureDetector()->tap();
    if (auto* tap = qobject_cast<zu_devora_zar::SingleGestureDetector*>(button)) return tap->tap();
    return false;
}

struct InvSearchCall {
    QString keyword;
    std::optional<QString> start;
    std::optional<QString> end;
    bool operator==(const InvSearchCall&) const = default;
};

class InventoryReportFilterTest : public InventoryReportBlocTest {
protected:
    void TearDown() override {
        delete bar;
        core_module::DI::unregister<service_module::UserOpenService>();
        InventoryReportBlocTest::TearDown();
    }
    InventoryReportFilterView& makeBar(bool mayExport) {
        auto users = std::make_shared<testing::UserOpenServiceStub>();
        if (mayExport)
            users->granted = service_module::OpenUserPermission::fromCodes({QStringLiteral("stock_export")});
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        auto& report = make();
        bar = new InventoryReportFilterView(
            report,
            [this](const QString& k, const auto& s, const auto& e) {
                searches.push_back({k, s, e});
            },
            [this](const QString& k, const auto& s, const auto& e) {
                exports.push_back({k, s, e});
            },
            {.timers = clock.factory()}, &window);
        bar->resize(1200, 120);
        bar->show();
        return *bar;
    }

    zq_extensions_kit::ManualTimers clock;
    QPointer<InventoryReportFilterView> bar;
    std::vector<InvSearchCall> searches;
    std::vector<InvSearchCall> exports;
};

TEST_F(InventoryReportFilterTest, ABurstOfTypingSearchesOnceHalfASecondAfterTheLastKey) {
    auto& view = makeBar(false);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(view.exportButton(), nullptr);
    QTest::keyClicks(view.itemField()->textBox(), QStringLiteral("tea"));
    clock.advance(499);
    EXPECT_TRUE(searches.empty());
    clock.advance(1);
    EXPECT_EQ(searches, std::vector<InvSearchCall>({{QStringLiteral("tea"), std::nullopt, std::nullopt}}));
    EXPECT_EQ(view.itemField()->textBox()->maxLength(), InventoryReportFilterView::kItemMaxLength);

    ASSERT_TRUE(invTap(view.refreshButton()));
    clock.advance(500);
    EXPECT_EQ(searches.size(), 2u);

    // a search pending when the bar goes never runs
    QTest::keyClicks(view.itemField()->textBox(), QStringLiteral("s"));
    delete bar;
    clock.advance(500);
    EXPECT_EQ(searches.size(), 2u);
}

TEST_F(InventoryReportFilterTest, ExportNeedsItsPermissionAndTheBarShowsAndClearsTheChosenFilters) {
    auto& view = makeBar(true);
    ASSERT_TRUE(answered(1));
    ASSERT_NE(view.exportButton(), nullptr);
    QTest::keyClicks(view.itemField()->textBox(), QStringLiteral("T-1"));
    ASSERT_TRUE(invTap(view.exportButton()));
    EXPECT_EQ(exports, std::vector<InvSearchCall>({{QStringLiteral("T-1"), std::nullopt, std::nullopt}}));

    EXPECT_TRUE(view.categoryChips().isEmpty());
    EXPECT_FALSE(view.categoryClear()->isVisibleTo(&view));
    bloc->add(PCInventoryReportCategoryModifyEvent{std::vector<data_module::CategoryBrandEntity>{
        invEntry("3", true), invEntry("4", true), invEntry("5", true)}});
    ASSERT_TRUE(spinUntil([&] { return view.categoryChips().size() == 2; }));
    EXPECT_EQ(view.categoryChips(), QStringList({QStringLiteral("Entry 3"), QStringLiteral("+2")}));
    EXPECT_TRUE(view.categoryClear()->isVisibleTo(&view));
    bloc->add(PCInventoryReportBrandModifyEvent{
        std::vector<data_module::CategoryBrandEntity>{invEntry("7", true)}});
    ASSERT_TRUE(spinUntil([&] { return view.brandChips() == QStringList{QStringLiteral("Entry 7")}; }));

    const size_t before = bodies(kInvRecordPath).size();
    ASSERT_TRUE(invTap(view.brandClear()));
    ASSERT_TRUE(answered(before + 1));
    EXPECT_FALSE(bloc->state().brandIdList);
    EXPECT_EQ(bloc->state().categoryIdList, std::optional(std::vector<std::string>{"3", "4", "5"}));
    EXPECT_TRUE(spinUntil([&] { return view.brandChips().isEmpty(); }));

    EXPECT_FALSE(view.showMore());
    ASSERT_TRUE(invTap(view.filterButton()));
    EXPECT_TRUE(view.showMore());
    EXPECT_TRUE(view.showZeroCard()->isVisibleTo(&view));
    EXPECT_TRUE(view.showZeroChecked());
    ASSERT_TRUE(invTap(view.showZeroCard()));
    ASSERT_TRUE(spinUntil([&] { return !view.showZeroChecked(); }));
    ASSERT_TRUE(answered(before + 2));
    EXPECT_EQ(bodies(kInvRecordPath).back()["showZeroStock"], false);
    // a second tap at once would be the same tap: it comes later on the button's clock
    static_cast<core_module::detail::ButtonBox*>(view.filterButton())->gestureDetector()->setClock([] {
        return std::chrono::milliseconds(1'000'000'000'000);
    });
    ASSERT_TRUE(invTap(view.filterButton()));
    EXPECT_FALSE(view.showZeroCard()->isVisibleTo(&view));
}

TEST_F(InventoryReportFilterTest, ThePickerOpensFromTheFieldAndAClickAppliesTheChoice) {
    auto& view = makeBar(false);
    ASSERT_TRUE(answered(1));
    view.categoryPopup()->press();
    PopCategoryBrandView* panel = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (panel = window.findChild<PopCategoryBrandView*>()) && panel->rows().size() == 2; }));
    const size_t before = bodies(kInvRecordPath).size();
    ASSERT_TRUE(invTap(panel->rows()[1]));
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(bodies(kInvRecordPath).back()["categoryIdList"], nlohmann::ordered_json::array({"22"}));
    EXPECT_TRUE(
        spinUntil([&] { return view.categoryChips() == QStringList{QStringLiteral("Cooking oil")}; }));
    ASSERT_TRUE(spinUntil([&] { return !view.categoryPopup()->state()->isShowing(); }));
}

TEST_F(InventoryReportBlocTest, TheNarrowSheetReportsTheFlagOnlyOnConfirm) {
    struct Case {
        const char* name;
        int taps;
        bool confirm;
        std::vector<bool> reported;
    };
    const Case cases[] = {{"cancel after a tap", 1, false, {}},
                          {"confirm after a tap", 1, true, {false}},
                          {"confirm unchanged", 2, true, {true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> reported;
        auto showing = showTopSheet([&] {
            return new InventoryReportFilterTopView([&](bool flag) { reported.push_back(flag); }, true);
        });
        InventoryReportFilterTopView* sheet = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(spinUntil(
            [&] { return (sheet = window.findChild<InventoryReportFilterTopView*>()) != nullptr; }));
        for (int i = 0; i < c.taps; ++i) {
            sheet->card()->setClock([i] { return std::chrono::milliseconds(1000 * (i + 1)); });
            ASSERT_TRUE(sheet->card()->tap());
        }
        ASSERT_TRUE(invTap(c.confirm ? sheet->confirmButton() : sheet->cancelButton()));
        ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 1; }));
        pavu_test::await(std::move(showing));
        EXPECT_EQ(reported, c.reported);
    }
}

TEST(InventoryReportDetailFilterTest, ARangeGivesDayBoundsAllGivesAnEmptyCodeAndChoosingAloneDoesNotSearch) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    struct Call {
        QString number;
        std::optional<QString> start, end, type, operation;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    data_module::DocumentTypeEntity all;
    all.name = "All";
    data_module::DocumentTypeEntity retail;
    retail.name = "Retail Order";
    retail.type = "POS_SALE_ORDER";
    InventoryReportDetailFilterView bar(
        QMargins(),
        [&](const QString& n, const auto& s, const auto& e, const auto& t, const auto& o) {
            calls.push_back({n, s, e, t, o});
        },
        std::vector{all, retail},
        std::vector<std::pair<std::string, std::string>>{{"all", "All"}, {"1", "Inbound"}});
    EXPECT_EQ(bar.dateLabel(), QStringLiteral("Date"));
    EXPECT_EQ(bar.typeLabel(), QStringLiteral("Type"));
    bar.pickRange(QDate(2024, 3, 5), QDate(2024, 3, 5));
    bar.chooseType(0);
    bar.chooseOperationType(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bar.dateLabel(), QStringLiteral("2024-03-05 - 2024-03-05"));
    EXPECT_EQ(bar.typeLabel(), QStringLiteral("All"));
    EXPECT_EQ(bar.operationTypeLabel(), QStringLiteral("Inbound"));
    ASSERT_TRUE(invTap(bar.searchButton()));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Call{QString(), QStringLiteral("2024-03-05 00:00:00"),
                              QStringLiteral("2024-03-05 23:59:59"), QString(), QStringLiteral("Inbound")}));
    bar.clearRange();
    bar.clearType();
    bar.clearOperationType();
    EXPECT_EQ(bar.operationTypeLabel(), QStringLiteral("Operation Type"));
    bar.search();
    EXPECT_EQ(calls.back(), (Call{}));
}

// ---- the category and brand picker

nlohmann::json invPickerPage(int page, int total, const char* prefix = "C") {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = (page - 1) * 10; i < std::min(total, page * 10); ++i)
        rows.push_back({{"id", std::to_string(100 + i)},
                        {"code", prefix + std::to_string(i)},
                        {"name", "Name " + std::to_string(i)}});
    return {{"total", total}, {"size", 10}, {"current", page}, {"pages", (total + 9) / 10}, {"data", rows}};
}

TEST_F(InventoryReportBlocTest, ThePickerPagesTenAtATimeRestoresMarksAndKeepsItsQueryWhilePaging) {
    constexpr const char* kCategoryPath = "/api/base/category/record";
    for (int page = 1; page <= 3; ++page)
        server.addFault({.path = kCategoryPath,
                         .body = invEnvelope(invPickerPage(page, 25)),
                         .bodyContains = "\"page\":" + std::to_string(page) + ","});
    auto subject = std::make_shared<PopCategoryBrandSearchSubject>();
    std::vector<CategoryBrandList> changes;
    CategoryBrandList initial{invEntry("101", true), invEntry("115", false), invEntry("115", true)};
    PopCategoryBrandView view([&](const CategoryBrandList& list) { changes.push_back(list); }, initial,
                              PopCategoryBrandBloc::category, subject);
    auto& picker = view.bloc();
    const auto rowsOn = [&](size_t count) {
        return spinUntil(
            [&] { return picker.state().categoryList && picker.state().categoryList->size() == count; });
    };
    const auto categoryBodies = [&] { return bodies(kCategoryPath); };
    ASSERT_TRUE(rowsOn(10));
    EXPECT_EQ(categoryBodies().front().dump(), R"({"page":1,"size":10})");
    EXPECT_TRUE(picker.state().categoryList->at(1).isSelected);
    EXPECT_TRUE(
        spinUntil([&] { return view.footer()->isVisibleTo(&view); }));  // drawn a turn after the state

    picker.add(PopCategoryBrandCategoryPrevEvent{});  // page 1: nothing
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(categoryBodies().size(), 1u);

    view.nextPage();
    ASSERT_TRUE(spinUntil(
        [&] { return picker.currentPage() == 2 && picker.state().categoryList->front().id == "110"; }));
    EXPECT_TRUE(picker.state().categoryList->at(5).isSelected);  // 115: the last of its id decides
    view.nextPage();
    ASSERT_TRUE(rowsOn(5));
    EXPECT_FALSE(picker.hasNext());
    view.nextPage();  // the last page: nothing
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(categoryBodies().size(), 3u);

    // the failure first: faults answer in the order they were added
    server.clearFaults();
    server.addFault({.path = kCategoryPath, .status = 500, .body = "down", .times = 1});
    for (int page = 1; page <= 3; ++page)
        server.addFault({.path = kCategoryPath,
                         .body = invEnvelope(invPickerPage(page, 25)),
                         .bodyContains = "\"page\":" + std::to_string(page) + ","});
    view.prevPage();
    ASSERT_TRUE(spinUntil([&] { return categoryBodies().size() == 4 && !invToastText().isEmpty(); }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(picker.currentPage(), 3);  // put back
    EXPECT_EQ(picker.state().categoryList->size(), 5u);

    // a click toggles its row and reports the picker's own list
    picker.add(PopCategoryClickEvent{0});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.back().size(), 1u);
    EXPECT_EQ(changes.back().front().id, std::optional<std::string>("120"));
    picker.add(PopCategoryClickEvent{0});
    EXPECT_TRUE(changes.back().empty());

    // a query starts at page 1; paging then keeps it
    subject->add(std::string("Name 1"));
    ASSERT_TRUE(spinUntil([&] { return categoryBodies().size() == 5; }));
    EXPECT_EQ(categoryBodies().back().dump(), R"({"page":1,"size":10,"query":"Name 1"})");
    ASSERT_TRUE(
        spinUntil([&] { return picker.currentPage() == 1 && picker.state().categoryList->size() == 10; }));
    view.nextPage();
    ASSERT_TRUE(spinUntil([&] { return categoryBodies().size() == 6; }));
    EXPECT_EQ(categoryBodies().back().dump(), R"({"page":2,"size":10,"query":"Name 1"})");
}

// ---- the desk page and the movement dialog

TEST_F(InventoryReportBlocTest, TheDeskPageLoadsPageOneAndPagesWithTheLastSearchText) {
    server.addFault({.path = kInvRecordPath, .times = 1, .hold = true});
    InventoryReportPage page([this](const std::string& task) { opened.push_back(task); });
    page.setParent(&window);
    page.resize(1280, 760);
    page.show();
    watched = &page.bloc();
    auto* desk = page.deskLayout();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_FALSE(desk->pager()->isVisibleTo(desk));  // no total yet
    EXPECT_TRUE(desk->loadingView()->isVisibleTo(desk));
    EXPECT_FALSE(desk->table()->isVisibleTo(desk));
    server.releaseHeld();
    // the page shows a state after the bloc has it
    ASSERT_TRUE(spinUntil([&] {
        return page.bloc().state().pageStatus == core_module::DataLoadingStatus::success &&
               desk->table()->isVisibleTo(desk);
    }));
    EXPECT_TRUE(desk->pager()->isVisibleTo(desk));
    EXPECT_EQ(desk->table()->tableView()->gridRows().size(), 3);

    if (const auto folder = QString::fromStdString((pavu_test::binaryDir() / "screenshots").string());
        QDir().mkpath(folder)) {
        pavu_test::drainPostedEvents();
        EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("inventory_report_desk.png"))));
    }

    server.addFault({.path = kInvRecordPath, .body = invEnvelope({{"total", 85}, {"data", {{{"id", 1}}}}})});
    QTest::keyClicks(desk->filterView()->itemField()->textBox(), QStringLiteral("Tea"));
    ASSERT_TRUE(
        spinUntil([&] { return desk->keyword() == std::optional<QString>(QStringLiteral("Tea")); }, 5000));
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(bodies(kInvRecordPath).back()["page"], 1);
    EXPECT_EQ(bodies(kInvRecordPath).back()["goodsName"], nlohmann::ordered_json::array({"Tea"}));
    desk->controller()->navigateToPage(3);  // the pager's fourth page
    ASSERT_TRUE(answered(3));
    auto body = bodies(kInvRecordPath).back();
    EXPECT_EQ(body["page"], 4);
    EXPECT_EQ(body["goodsNoList"], nlohmann::ordered_json::array({"Tea"}));
    EXPECT_EQ(page.bloc().state().page, 4);

    // a filter change searches page 1 with the same text, and the pager follows
    page.bloc().add(InventoryReportShowZeroEvent{true});
    ASSERT_TRUE(answered(4));
    ASSERT_TRUE(
        spinUntil([&] { return page.bloc().state().page == 1 && desk->controller()->currentPage() == 0; }));
    EXPECT_EQ(bodies(kInvRecordPath).back()["goodsName"], nlohmann::ordered_json::array({"Tea"}));

    server.clearFaults();
    server.addFault(
        {.path = kInvRecordPath, .body = invEnvelope({{"total", 0}, {"data", nlohmann::json::array()}})});
    page.bloc().add(PCInventoryReportSearchEvent{});
    ASSERT_TRUE(answered(5));
    ASSERT_TRUE(spinUntil([&] { return desk->emptyView()->isVisibleTo(desk); }));
    EXPECT_FALSE(desk->table()->isVisibleTo(desk));
    EXPECT_FALSE(desk->pager()->isVisibleTo(desk));
}

TEST_F(InventoryReportBlocTest, ARowTapOpensTheMovementsOfItsRecord) {
    InventoryReportPage page([](const std::string&) {});
    ASSERT_TRUE(
        spinUntil([&] { return page.bloc().state().pageStatus == core_module::DataLoadingStatus::success; }));
    page.deskLayout()->openDetail(1);
    InventoryReportDetailDeskLayout* dialog = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (dialog = window.findChild<InventoryReportDetailDeskLayout*>()) != nullptr; }));
    EXPECT_EQ(dialog->bloc().parameter().goodStockId, std::optional<int64_t>(5502));
    ASSERT_TRUE(spinUntil(
        [&] { return dialog->bloc().state().pageStatus == core_module::DataLoadingStatus::success; }));
    const auto requests = bodies("/api/inventory/posStock/posPcRecordDetailPage");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["goodStockIdList"], nlohmann::ordered_json::array({5502}));
    EXPECT_GE(dialog->box()->width(), 800);
    EXPECT_LE(dialog->box()->height(), 500);

    if (const auto folder = QString::fromStdString((pavu_test::binaryDir() / "screenshots").string());
        QDir().mkpath(folder)) {
        pavu_test::drainPostedEvents();
        EXPECT_TRUE(
            window.grab().save(QDir(folder).filePath(QStringLiteral("inventory_movement_dialog.png"))));
    }
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 1; }));
}

TEST_F(InventoryReportBlocTest, TheTypeChainLoadsAtMostTwoRoundsBeforeTheFirstSearch) {
    constexpr const char* kTypes = "/api/base/baseService/getDocumentTypeListForInv";
    constexpr const char* kDirections = "/api/business/basicType/getInvDirectionType";
    constexpr const char* kMovements = "/api/inventory/posStock/posPcRecordDetailPage";
    struct Case {
        const char* name;
        int typeFailures;
        int directionFailures;
        int typeRequests;
        int directionRequests;
        const char* shownType;    // the first row's type cell
        QVariant shownDirection;  // and its operation cell
    };
    const Case cases[] = {
        {"both on the first round", 0, 0, 1, 1, "Retail Order", QStringLiteral("Outbound")},
        {"a failure, then success", 1, 0, 2, 1, "Retail Order", QStringLiteral("Outbound")},
        {"two failures", 2, 0, 2, 0, "POS_SALE_ORDER", QVariant(2)},
        {"operation types failing twice", 0, 2, 2, 2, "Retail Order", QVariant(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.clearRequests();
        if (c.typeFailures)
            server.addFault({.path = kTypes, .status = 500, .body = "down", .times = c.typeFailures});
        if (c.directionFailures)
            server.addFault(
                {.path = kDirections, .status = 500, .body = "down", .times = c.directionFailures});
        InventoryReportDetailBloc detail(InventoryReportParameter{.goodStockId = 5501});
        ASSERT_TRUE(
            spinUntil([&] { return detail.state().pageStatus == core_module::DataLoadingStatus::success; }));
        EXPECT_EQ(static_cast<int>(bodies(kMovements).size()), 1);
        int types = 0, directions = 0;
        for (const auto& request : server.requests()) {
            types += request.path == kTypes;
            directions += request.path == kDirections;
        }
        EXPECT_EQ(types, c.typeRequests);
        EXPECT_EQ(directions, c.directionRequests);
        const auto& row = detail.state().rowsMaps->front();
        EXPECT_EQ(row.value(QStringLiteral("type")).toString(), QString::fromLatin1(c.shownType));
        EXPECT_EQ(row.value(QStringLiteral("direction")).toString(), c.shownDirection.toString());
    }
}

TEST_F(InventoryReportBlocTest, MovementSearchesSendOnlyChosenFiltersAndAFailureKeepsTheTable) {
    constexpr const char* kMovements = "/api/inventory/posStock/posPcRecordDetailPage";
    InventoryReportDetailBloc detail(InventoryReportParameter{.goodStockId = 5501});
    ASSERT_TRUE(
        spinUntil([&] { return detail.state().pageStatus == core_module::DataLoadingStatus::success; }));
    struct Case {
        const char* name;
        InventoryReportDetailSearchEvent event;
        nlohmann::json expected;  // keys that must be there
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"all of both",
         {.number = "", .type = "", .operationType = "All"},
         nlohmann::json::object(),
         {"number", "type", "direction"}},
        {"chosen",
         {.number = "PS1",
          .startTime = "2024-03-05 00:00:00",
          .type = "POS_SALE_ORDER",
          .operationType = "Inbound"},
         {{"number", {"PS1"}},
          {"type", "POS_SALE_ORDER"},
          {"direction", "1"},
          {"startTime", "2024-03-05 00:00:00"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = bodies(kMovements).size();
        detail.add(c.event);
        ASSERT_TRUE(spinUntil([&] {
            return bodies(kMovements).size() == before + 1 &&
                   detail.state().pageStatus == core_module::DataLoadingStatus::success;
        }));
        const auto body = bodies(kMovements).back();
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(body[key].dump(), value.dump()) << key;
        for (const auto* key : c.absent) EXPECT_FALSE(body.contains(key)) << key;
        EXPECT_EQ(body["size"], 20);
    }
    const auto rows = detail.state().rowsMaps;
    server.addFault(
        {.path = kMovements, .body = R"({"code":"500","message":"Movements unavailable","info":null})"});
    detail.add(InventoryReportDetailSearchEvent{});
    ASSERT_TRUE(
        spinUntil([&] { return detail.state().pageStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_EQ(invToastText(), QStringLiteral("Movements unavailable"));
    EXPECT_EQ(detail.state().rowsMaps, rows);
}

// Twenty records of one page of a report of `total`, goods ids from `firstGoodsId`.
std::string invNarrowPage(int total, int firstGoodsId) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 20; ++i)
        rows.push_back({{"id", 9000 + firstGoodsId + i},
                        {"goodsId", firstGoodsId + i},
                        {"goodsName", "Tea " + std::to_string(firstGoodsId + i)},
                        {"sumNums", "4"},
                        {"sumAvailableStockCount", "3"}});
    return invEnvelope({{"total", total}, {"data", rows}});
}

class InventoryReportNarrowTest : public InventoryReportBlocTest {
protected:
    InventoryReportPage& openNarrow(bool forceDesktop = false) {
        page = std::make_unique<InventoryReportPage>([](const std::string&) {}, forceDesktop);
        page->resize(420, 760);
        page->show();
        watched = &page->bloc();
        return *page;
    }
    void TearDown() override {
        built.reset();
        page.reset();
        watched = nullptr;
        InventoryReportBlocTest::TearDown();
    }
    QScrollBar* bar() const { return page->mobileLayout()->list()->verticalScrollBar(); }
    void scrollToEnd() {
        ASSERT_TRUE(
            spinUntil([&] { return bar()->maximum() > InventoryReportListMobile::kLoadMoreDistance; }));
        bar()->setValue(bar()->maximum());
    }
    std::unique_ptr<InventoryReportPage> page;
    std::unique_ptr<QWidget> built;
};

TEST_F(InventoryReportNarrowTest, TheWidthChoosesTheCardListUnlessTheTabForcesTheDesk) {
    auto& narrow = openNarrow();
    ASSERT_NE(narrow.mobileLayout(), nullptr);
    EXPECT_EQ(narrow.shownLayout(), narrow.mobileLayout());
    ASSERT_TRUE(answered(1));
    ASSERT_TRUE(spinUntil([&] { return narrow.mobileLayout()->cardCount() == 3; }));
    auto* first = narrow.mobileLayout()->card(0);
    EXPECT_EQ(first->accessibleName(), QStringLiteral("Oolong Tea"));
    narrow.resize(900, 760);
    ASSERT_TRUE(spinUntil([&] { return narrow.shownLayout() == narrow.deskLayout(); }));
    EXPECT_EQ(bodies(kInvRecordPath).size(), 1u) << "one bloc serves both layouts";

    auto& forced = openNarrow(true);
    EXPECT_EQ(forced.mobileLayout(), nullptr);
    EXPECT_EQ(forced.shownLayout(), forced.deskLayout());
}

TEST_F(InventoryReportNarrowTest, LoadMoreFiresOncePerApproachToTheEndAndNeverWhileAPageLoads) {
    server.addFault({.path = kInvRecordPath, .body = invNarrowPage(45, 1)});
    auto& shown = openNarrow();
    auto* list = shown.mobileLayout();
    ASSERT_TRUE(answered(1));
    ASSERT_TRUE(spinUntil([&] { return list->cardCount() == 20; }));

    server.clearFaults();
    server.addFault({.path = kInvRecordPath, .delayMs = 300, .body = invNarrowPage(45, 21)});
    scrollToEnd();
    ASSERT_TRUE(spinUntil(
        [&] { return shown.bloc().state().pageStatus == core_module::DataLoadingStatus::loading; }));
    // more scrolling near the end while the page loads asks for nothing
    bar()->setValue(bar()->maximum() - 10);
    bar()->setValue(bar()->maximum());
    ASSERT_TRUE(spinUntil([&] { return list->cardCount() == 40; }));
    auto requests = bodies(kInvRecordPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back()["page"], 2);
    EXPECT_EQ(list->card(0)->accessibleName(), QStringLiteral("Tea 1")) << "a further page adds below";

    // a new approach to the new end asks for page 3
    bar()->setValue(0);
    scrollToEnd();
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(bodies(kInvRecordPath).back()["page"], 3);
}

TEST_F(InventoryReportNarrowTest, FailureViewsOfTheFirstLoadAReloadAndAFurtherPage) {
    server.addFault({.path = kInvRecordPath, .status = 500, .body = "down"});
    auto& shown = openNarrow();
    auto* list = shown.mobileLayout();
    ASSERT_TRUE(spinUntil(
        [&] { return shown.bloc().state().pageStatus == core_module::DataLoadingStatus::failure; }));
    // the very first load is page 0 still: an empty list, not the empty view
    EXPECT_TRUE(list->list()->isVisible());
    EXPECT_FALSE(list->emptyView()->isVisible());
    EXPECT_EQ(list->cardCount(), 0);

    server.clearFaults();
    server.addFault({.path = kInvRecordPath, .body = invNarrowPage(45, 1)});
    list->refresh();
    ASSERT_TRUE(spinUntil([&] { return list->cardCount() == 20; }));

    // a reload of page 1 shows the loading indicator, then the empty view when it fails
    server.clearFaults();
    server.addFault({.path = kInvRecordPath, .delayMs = 200, .status = 500, .body = "down"});
    list->refresh();
    ASSERT_TRUE(spinUntil([&] { return list->loadingView()->isVisible(); }));
    ASSERT_TRUE(spinUntil([&] { return list->emptyView()->isVisible(); }));

    server.clearFaults();
    server.addFault({.path = kInvRecordPath, .body = invNarrowPage(45, 1)});
    list->refresh();
    ASSERT_TRUE(spinUntil([&] { return list->list()->isVisible() && list->cardCount() == 20; }));
    server.clearFaults();
    server.addFault({.path = kInvRecordPath, .status = 500, .body = "down"});
    scrollToEnd();
    ASSERT_TRUE(spinUntil([&] {
        return bodies(kInvRecordPath).size() == 5u &&
               shown.bloc().state().pageStatus == core_module::DataLoadingStatus::failure;
    }));
    EXPECT_TRUE(list->list()->isVisible()) << "a failed further page keeps the cards";
    EXPECT_EQ(list->cardCount(), 20);
}

TEST_F(InventoryReportNarrowTest, ACardPushesTheDetailRouteWhoseNarrowPageShowsAnEmptyHeader) {
    auto& shown = openNarrow();
    auto* list = shown.mobileLayout();
    ASSERT_TRUE(spinUntil([&] { return list->cardCount() == 3; }));
    auto* card = qobject_cast<zu_devora_zar::SingleGestureDetector*>(list->card(1));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        const auto top = root->top();
        return top && top->page() && top->page()->routeName() == QStringLiteral("InventoryReportDetailRoute");
    }));
    const auto* args = dynamic_cast<const InventoryReportDetailRouteArgs*>(root->top()->page()->args().get());
    ASSERT_NE(args, nullptr);
    ASSERT_TRUE(args->parameter);
    EXPECT_EQ(args->parameter->goodsId, shown.bloc().state().data->at(1).goodsId);
    EXPECT_FALSE(args->parameter->goodStockId);

    built.reset(posRoutePages().at(QStringLiteral("InventoryReportDetailRoute"))(*root->top()->page()));
    built->resize(420, 760);
    built->show();
    auto* detail = qobject_cast<InventoryReportDetailPage*>(built.get());
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->mobileLayout(), nullptr);
    EXPECT_EQ(detail->deskLayout(), nullptr) << "only the layout the width wants has a bloc";
    auto* mobile = detail->mobileLayout();
    ASSERT_TRUE(spinUntil(
        [&] { return mobile->bloc().state().pageStatus == core_module::DataLoadingStatus::success; }));
    ASSERT_TRUE(spinUntil([&] { return mobile->content()->isVisible(); }));
    // no request fills the item: the header card alone, without a name
    EXPECT_FALSE(mobile->bloc().state().entity);
    EXPECT_EQ(mobile->content()->findChildren<core_module::PavuCard*>().size(), 1);

    built.reset();
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 1; }));

    // the default object has no parameter; a failed search shows the empty page
    server.addFault({.path = "/api/inventory/posStock/posPcRecordDetailPage", .status = 500, .body = "down"});
    built.reset(buildInventoryReportDetailRoutePage(
        core_module::PageRouteInfo(QStringLiteral("InventoryReportDetailRoute"))));
    built->resize(420, 760);
    built->show();
    auto* failed = qobject_cast<InventoryReportDetailPage*>(built.get())->mobileLayout();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->bloc().parameter(), InventoryReportParameter{});
    ASSERT_TRUE(spinUntil([&] { return failed->emptyView()->isVisible(); }));
}

// The report, wide and narrow, in the theme the root view gives the application.
TEST_F(InventoryReportNarrowTest, BothLayoutsDrawInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    auto& shown = openNarrow();
    ASSERT_TRUE(answered(1));
    ASSERT_TRUE(spinUntil([&] { return shown.mobileLayout()->cardCount() == 3; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(shown), "") << "the narrow layout";
    shown.resize(1280, 760);
    ASSERT_TRUE(spinUntil([&] {
        return shown.shownLayout() == shown.deskLayout() && shown.deskLayout()->table()->isVisible();
    }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(shown), "") << "the desktop layout";
}

}  // namespace
}  // namespace pos_module
