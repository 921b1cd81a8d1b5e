// The transfer list against the dev server's shipped seed: the request bodies, paging with its cost
// sums, refreshes overtaking held loads, the bus event, the filter sheet, cards and the pushes.
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_stock_record_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_bloc.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_order_create_or_edit_event.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_route.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_filter_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_list_item_card.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_page.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_status.h"
#include "erp_module/src/ui/erp_route_push.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "tests/support/test_paths.h"

#include <QScrollBar>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

constexpr const char* kTransferListPath = "/api/business/transfersOrder/record";
constexpr const char* kTransferCostPath = "/api/business/transfersOrder/recordCostSum";
// The dev server's sum of the seed's transfer costs: every seed transfer costs nothing, as its details say.
constexpr const char* kSeedTransferCostSum = "0.00";

// Builds a successful list reply. `size` stays 20 however few records are passed, so `total` and
// `current` alone decide whether more pages seem to follow: 41 and 2 promise a third page, as 2 x
// 20 is below 41.
std::string transferListReply(const std::vector<json>& records, int64_t total, int64_t current = 1) {
    return json{{"code", "1"},
                {"message", ""},
                {"info", {{"total", total}, {"size", 20}, {"current", current}, {"data", records}}}}
        .dump();
}

// A code other than "1" makes the reply a refusal; its message is what the tests then expect as
// the paging error or the toast.
std::string transferListRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// Each test drives a real page in the fixture's window against the dev server. Replies come in
// through the event loop, so state, widgets and request counts are polled with `spinUntil` before
// they are checked.
class ErpTransferStockListTest : public ErpServedScreenTest {
protected:
    void TearDown() override {
        // The page goes before the base class takes its surroundings down. `page` is a QPointer,
        // so if the test or the window has already deleted the widget it is null here and the
        // delete does nothing.
        delete page;
        core_module::ToastUtils::dismissLoading();
        ErpServedScreenTest::TearDown();
    }

    // Waits for the first list request to be answered, not for its cost sum, which travels
    // separately. A failed ASSERT leaves only this helper: the failure is recorded, but the
    // calling test runs on.
    void open() {
        page = new TransferStockPage;
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return countTo(kTransferListPath) == 1 && !loading(); }));
    }
    bool loading() const { return page->bloc()->state().pagingState.isLoading; }
    // The scroll bar is pushed to its maximum again on every pass, because the maximum grows as
    // cards are laid out and one jump could stop short of the real end.
    bool scrollToEnd(const std::function<bool()>& until) {
        return spinUntil([&] {
            auto* bar = page->list()->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
            return until();
        });
    }
    std::vector<std::string> shownNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& record : page->bloc()->state().pagingState.items())
            numbers.push_back(record.number.value_or(""));
        return numbers;
    }
    // Looks only among the cards the page has built, without scrolling, and gives null when the
    // wait runs out. The pointer is borrowed from the page, so don't keep it past a reload or the
    // page's deletion.
    TransferStockListItemCard* cardOf(const QString& number) {
        TransferStockListItemCard* found = nullptr;
        spinUntil([&] {
            for (auto* card : page->cards())
                if (card->numberText() == number) found = card;
            return found != nullptr;
        });
        return found;
    }
    TransferStockFilterBottomSheet* openSheet() {
        page->openFilter();
        TransferStockFilterBottomSheet* sheet = nullptr;
        spinUntil([&] {
            // Qt's processEvents does not carry out `deleteLater` by itself, so a sheet closed
            // earlier could still be a child of the window and be found in place of the new one.
            // Sending the deferred deletions first rules that out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (sheet = window.findChild<TransferStockFilterBottomSheet*>()) != nullptr;
        });
        return sheet;
    }
    bool sheetClosed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<TransferStockFilterBottomSheet*>() == nullptr;
        });
    }
    // Succeeds once the sheet's data differs from the copy taken before the tap, so it serves both
    // for choosing a status and for clearing it by a second tap.
    static bool tapChip(TransferStockFilterBottomSheet* sheet, TransferStockStatus status) {
        for (auto* chip : sheet->statusChips()->chips())
            if (chip->label() == transferStockStatusLabel(status)) {
                const auto before = sheet->data();
                chip->tap();
                return spinUntil([&] { return !(sheet->data() == before); });
            }
        ADD_FAILURE() << "no chip";
        return false;
    }
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }

    QPointer<TransferStockPage> page;
};

// Compares the bodies as text, not as parsed JSON, so a moved key or one left out instead of sent
// as null fails too.
TEST(ErpTransferStockRecordBody, EveryKeyInOrderNullForAnAbsentFilter) {
    // The time of day must vanish: 12:30 becomes 00:00:00 as the start and 23:59:59 as the end, so
    // one chosen day covers all of itself.
    const QDateTime noon(QDate(2026, 12, 18), QTime(12, 30));
    // Has to end with the empty keyword's two quotes: the keyword case cuts off those two
    // characters and appends "abc" with its own quotes.
    const std::string nulls =
        R"("startTime":null,"endTime":null,"inWarehouseIds":null,"outWarehouseIds":null,"examine":null,)"
        R"("userId":null,"appKeyWord":"")";
    struct Case {
        const char* name;
        TransferStockRecordFilter filter;
        std::string keys;  // after "page" and "size"
    };
    // Warehouse and creator ids travel as one-element arrays, the status as a bare number. The
    // creator case uses 0 to show that zero is a value and is sent as [0]; only an absent filter
    // becomes null.
    const Case cases[] = {
        {"no filter", {}, nulls},
        {"one day as start and end",
         {.startDateTime = noon, .endDateTime = noon},
         R"("startTime":"2026-12-18 00:00:00","endTime":"2026-12-18 23:59:59","inWarehouseIds":null,)"
         R"("outWarehouseIds":null,"examine":null,"userId":null,"appKeyWord":"")"},
        {"destination alone",
         {.inWarehouseId = 904},
         R"("startTime":null,"endTime":null,"inWarehouseIds":[904],"outWarehouseIds":null,"examine":null,)"
         R"("userId":null,"appKeyWord":"")"},
        {"source alone",
         {.outWarehouseId = 903},
         R"("startTime":null,"endTime":null,"inWarehouseIds":null,"outWarehouseIds":[903],"examine":null,)"
         R"("userId":null,"appKeyWord":"")"},
        {"status alone",
         {.examine = -1},
         R"("startTime":null,"endTime":null,"inWarehouseIds":null,"outWarehouseIds":null,"examine":-1,)"
         R"("userId":null,"appKeyWord":"")"},
        {"creator alone",
         {.userId = 0},
         R"("startTime":null,"endTime":null,"inWarehouseIds":null,"outWarehouseIds":null,"examine":null,)"
         R"("userId":[0],"appKeyWord":"")"},
        {"a keyword", {.keyword = "abc"}, nulls.substr(0, nulls.size() - 2) + R"("abc")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transferStockRecordBody(c.filter, 3).dump(), R"({"page":3,"size":20,)" + c.keys + "}");
        EXPECT_EQ(transferStockRecordBody(c.filter, std::nullopt).dump(), "{" + c.keys + "}");
    }
}

// Walks the 23 seed transfers in pages of 20: the first brings 20 and the second the last 3. A
// search then starts over with a single match, and a refresh repeats it. The list request count
// steps 1, 2, 3, 4 and marks where each stage ends.
TEST_F(ErpTransferStockListTest, PagesFollowTheirCostSumsToTheEndOfTheSeed) {
    open();
    const std::string firstPage =
        R"({"page":1,"size":20,"startTime":null,"endTime":null,"inWarehouseIds":null,"outWarehouseIds":null,)"
        R"("examine":null,"userId":null,"appKeyWord":""})";
    EXPECT_EQ(sentTo(kTransferListPath).front(), firstPage);
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().totalExpense == kSeedTransferCostSum; }));
    EXPECT_EQ(countTo(kTransferCostPath), 1u);  // the list control's first loadmore asks once
    EXPECT_EQ(page->bloc()->state().total, 23);
    EXPECT_TRUE(page->bloc()->state().pagingState.hasNextPage);  // 1 x 20 < 23
    ASSERT_TRUE(spinUntil([&] {
        return page->header()->valueText(0) == QStringLiteral("23") &&
               page->header()->valueText(1) ==
                   core_module::MoneyFormatter::format(QString::fromLatin1(kSeedTransferCostSum));
    }));
    QStringList names;
    for (auto* child : page->header()->findChildren<core_module::TextView*>())
        if (!child->accessibleName().isEmpty()) names << child->accessibleName();
    EXPECT_TRUE(names.contains(QStringLiteral("Total 23")));  // read as it is now, not as it began

    ASSERT_TRUE(scrollToEnd([&] { return countTo(kTransferListPath) == 2 && !loading(); }));
    // each further page comes with its own cost sum (two connections: their arrival order is free)
    ASSERT_TRUE(spinUntil([&] { return countTo(kTransferCostPath) == 2; }));
    EXPECT_EQ(shownNumbers().size(), 23u);
    EXPECT_FALSE(page->bloc()->state().pagingState.hasNextPage);  // 2 x 20 is not below 23
    EXPECT_EQ(page->bloc()->state().pagingState.keys, (std::vector<int64_t>{1, 2}));

    page->search(QStringLiteral("DB20261200012"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kTransferListPath) == 3 && !loading(); }));
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"DB20261200012"});
    // the search's cost sum goes on its own connection: it may reach the server after the list
    EXPECT_TRUE(spinUntil([&] {
        return sentTo(kTransferCostPath).back().find(R"("appKeyWord":"DB20261200012")") != std::string::npos;
    }));
    page->list()->refresh();  // the pull keeps the keyword
    ASSERT_TRUE(spinUntil([&] { return countTo(kTransferListPath) == 4 && !loading(); }));
    EXPECT_NE(sentTo(kTransferListPath).back().find(R"("appKeyWord":"DB20261200012")"), std::string::npos);
}

TEST_F(ErpTransferStockListTest, FailedFirstAndLaterPagesAndAFailedCostSum) {
    // Used up by the first load (`times` is 1), so the later refresh reaches the seed. It has to
    // be in place before the page exists, because the page loads on its own.
    server.addFault(
        {.path = kTransferListPath, .body = transferListRefusal("No transfers today"), .times = 1});
    page = new TransferStockPage;
    window.layout()->addWidget(page);
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().pagingState.error.has_value() && !loading(); }));
    EXPECT_EQ(page->bloc()->state().pagingState.error->message, QStringLiteral("No transfers today"));
    EXPECT_TRUE(page->bloc()->state().pagingState.items().empty());
    ASSERT_TRUE(
        spinUntil([&] { return page->list()->status() == core_module::PagingStatus::firstPageError; }));

    auto* failed = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), QStringLiteral("No transfers today"));
    ASSERT_NE(failed->button(), nullptr);  // Retry: the list control's refresh
    page->list()->refresh();
    ASSERT_TRUE(spinUntil([&] { return shownNumbers().size() == 20u && !loading(); }));
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().totalExpense == kSeedTransferCostSum; }));

    // One refusal for page two and one for its cost sum, to show their separate ways: the list's
    // error lands in the paging state, the sum's in a toast.
    server.addFault({.path = kTransferListPath, .body = transferListRefusal("Page lost"), .times = 1});
    server.addFault({.path = kTransferCostPath, .body = transferListRefusal("Sum lost"), .times = 1});
    ASSERT_TRUE(
        scrollToEnd([&] { return page->bloc()->state().pagingState.error.has_value() && !loading(); }));
    EXPECT_EQ(shownNumbers().size(), 20u);  // the loaded page stays
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Sum lost"); }));
    EXPECT_EQ(page->bloc()->state().totalExpense, kSeedTransferCostSum);
}

// Holds page two and its cost sum at the server, lets a search overtake them and only then
// releases both. The late replies must change nothing: no STALE record, no key 2, no sum of 999,
// no toast and no loading left on.
TEST_F(ErpTransferStockListTest, ARefreshNeverReceivesTheHeldOldPageAndEndsItsLoading) {
    open();
    // `bodyContains` limits the hold to page two, so the search's page one passes at once. The
    // closing comma keeps the text from matching page 20 or 21 as well.
    server.addFault({.path = kTransferListPath,
                     .body = transferListReply({{{"id", 1}, {"number", "STALE"}}}, 41, 2),
                     .hold = true,
                     .bodyContains = "\"page\":2,"});
    // No body filter here, but `times` of 1: the sum asked along with page two takes the hold, and
    // the search's sum goes through to the seed.
    server.addFault({.path = kTransferCostPath,
                     .body = json{{"code", "1"}, {"message", ""}, {"info", "999"}}.dump(),
                     .times = 1,
                     .hold = true});
    // Both requests must be at the server before the search starts; otherwise the search's own
    // cost request could take the hold meant for page two's.
    ASSERT_TRUE(scrollToEnd([&] { return server.heldRequests() == 2; }));

    page->search(QStringLiteral("DB20261200012"));
    ASSERT_TRUE(spinUntil([&] { return !loading() && shownNumbers().size() == 1u; }));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    // An empty hold list only means the server has let go. Draining the event loop gives the late
    // replies their chance to change something before the checks that they did not.
    pavu_test::drainUntilQuiet();
    const auto& state = page->bloc()->state();
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"DB20261200012"});
    EXPECT_EQ(state.pagingState.keys, std::vector<int64_t>{1});
    EXPECT_FALSE(state.pagingState.isLoading);
    EXPECT_FALSE(state.pagingState.error.has_value());
    EXPECT_EQ(state.totalExpense, kSeedTransferCostSum);  // not the held "999"
    EXPECT_EQ(toastText(), QString());
}

// Sets a keyword and then a filter, each awaited, and fires the event twice. Each firing must
// bring one new request from page one that still carries both.
TEST_F(ErpTransferStockListTest, TheBusEventReloadsWithTheFiltersInForce) {
    open();
    WarehouseEntity source;
    source.id = 903;
    source.name = "Central Warehouse";
    TransferStockFilterBottomSheetData data;
    data.sourceWarehouse = source;
    data.status = TransferStockStatus::inTransit;
    page->search(QStringLiteral("abc"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kTransferListPath) == 2 && !loading(); }));
    page->applyFilter(data);
    ASSERT_TRUE(spinUntil([&] { return countTo(kTransferListPath) == 3 && !loading(); }));
    // Ids 0 and 6611 give the same request: the reload does not depend on which order the event
    // names.
    for (int64_t id : {0, 6611}) {
        const auto before = countTo(kTransferListPath);
        core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{id});
        ASSERT_TRUE(spinUntil([&] { return countTo(kTransferListPath) == before + 1 && !loading(); }));
        EXPECT_EQ(sentTo(kTransferListPath).back(),
                  R"({"page":1,"size":20,"startTime":null,"endTime":null,"inWarehouseIds":null,)"
                  R"("outWarehouseIds":[903],"examine":2,"userId":null,"appKeyWord":"abc"})");
    }
}

// The sheet edits its own copy of the filters, and only `confirm` hands it to the page. The counts
// tell: 2 after the first confirm, still 2 after a reset that is dismissed, 3 after a reset that
// is confirmed.
TEST_F(ErpTransferStockListTest, TheFilterSheetWorksOnACopy) {
    open();
    EXPECT_EQ(page->filterIcon(), QStringLiteral("images/filter.svg"));
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->sourceText(), QStringLiteral("Select"));
    EXPECT_EQ(sheet->dateRow()->startBox()->text(), QStringLiteral("--"));
    ASSERT_TRUE(tapChip(sheet, TransferStockStatus::draft));
    // The symbol is global configuration, so it is saved and put back for later tests. Between the
    // two calls stand only EXPECTs, which go on after a failure; an ASSERT could return early and
    // leave the changed date format behind.
    const auto savedSymbol = config_module::Config::symbol();
    auto symbol = savedSymbol;
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    config_module::Config::setSymbol(symbol);
    const QDateTime day(QDate(2026, 12, 18), QTime(9, 0));
    core_module::PavuCalendarResult range;
    range.rangeStartDay = day;
    range.rangeEndDay = day;
    sheet->chooseDates(range);
    EXPECT_EQ(sheet->dateRow()->startBox()->text(), QStringLiteral("18/12/2026"));
    EXPECT_EQ(sheet->dateRow()->endBox()->text(), QStringLiteral("18/12/2026"));
    config_module::Config::setSymbol(savedSymbol);
    sheet->confirm();
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(spinUntil([&] { return countTo(kTransferListPath) == 2 && !loading(); }));
    EXPECT_EQ(sentTo(kTransferListPath).back(),
              R"({"page":1,"size":20,"startTime":"2026-12-18 00:00:00","endTime":"2026-12-18 23:59:59",)"
              R"("inWarehouseIds":null,"outWarehouseIds":null,"examine":-1,"userId":null,"appKeyWord":""})");
    ASSERT_TRUE(spinUntil([&] { return page->filterIcon() == QStringLiteral("images/ic_filter_fill.svg"); }));

    {
        SCOPED_TRACE("reset, then closed without confirming");
        sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->data().status, std::optional(TransferStockStatus::draft));
        sheet->reset();
        EXPECT_EQ(sheet->data(), TransferStockFilterBottomSheetData{});
        EXPECT_TRUE(window.findChild<TransferStockFilterBottomSheet*>());  // still open
        core_module::RouteHost::pop(sheet);
        ASSERT_TRUE(sheetClosed());
        // Nothing should be sent, so there is no count to wait for; the drain lets a stray request
        // show up before the count is checked.
        pavu_test::drainUntilQuiet();
        EXPECT_EQ(countTo(kTransferListPath), 2u);
        EXPECT_EQ(page->bloc()->state().examine, std::optional<int64_t>(-1));
        EXPECT_EQ(page->filterIcon(), QStringLiteral("images/ic_filter_fill.svg"));
    }
    {
        SCOPED_TRACE("the chosen chip tapped again clears the status");
        sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        // The sheet opened with draft still chosen, because the earlier reset was never confirmed;
        // this tap therefore clears it.
        ASSERT_TRUE(tapChip(sheet, TransferStockStatus::draft));
        EXPECT_FALSE(sheet->data().status.has_value());
        sheet->reset();
        sheet->confirm();
        ASSERT_TRUE(sheetClosed());
        ASSERT_TRUE(spinUntil([&] { return countTo(kTransferListPath) == 3 && !loading(); }));
        EXPECT_NE(sentTo(kTransferListPath).back().find(R"("startTime":null,"endTime":null)"),
                  std::string::npos);
        EXPECT_NE(sentTo(kTransferListPath).back().find(R"("examine":null)"), std::string::npos);
        ASSERT_TRUE(spinUntil([&] { return page->filterIcon() == QStringLiteral("images/filter.svg"); }));
    }
}

// Checks three seed cards, one with an exception, one without warehouses and one without a
// quantity, then follows two pushes. A missing value shows as "--".
TEST_F(ErpTransferStockListTest, CardsShowTheirRecordAndPushTheirRoutes) {
    open();
    EXPECT_EQ(page->addButton(), nullptr);  // without "transfer_add"
    {
        auto* card = cardOf(QStringLiteral("DB20261200003"));  // the seed's receiving exception
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->showsWarning());
        EXPECT_EQ(card->tapTarget()->accessibleDescription(), QStringLiteral("Discrepancy"));
        EXPECT_EQ(card->quantityText(), QStringLiteral("6"));
        EXPECT_EQ(card->statusText(), transferStockStatusLabel(TransferStockStatus::inTransit));
        EXPECT_EQ(card->statusColor(), transferStockStatusColor(TransferStockStatus::inTransit));
        EXPECT_EQ(card->sourceText(), QStringLiteral("Central Warehouse"));
        EXPECT_EQ(card->destinationText(), QStringLiteral("Mombasa Depot"));
    }
    {
        auto* card = cardOf(QStringLiteral("DB20261200005"));  // no warehouse names
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->showsWarning());
        EXPECT_TRUE(card->tapTarget()->accessibleDescription().isEmpty());
        EXPECT_EQ(card->sourceText(), QStringLiteral("--"));
        EXPECT_EQ(card->destinationText(), QStringLiteral("--"));
    }
    {
        auto* card = cardOf(QStringLiteral("DB20261200006"));  // no quantity
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->quantityText(), QStringLiteral("--"));
        card->tap();
        ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockDetailRouteName); }));
        const auto* args =
            dynamic_cast<const TransferStockDetailRouteArgs*>(root->top()->page()->args().get());
        ASSERT_NE(args, nullptr);
        EXPECT_EQ(args->id, 7006);
        root->removeRoute(root->top());
    }
    delete page;

    // The right to add is granted only after the first page is gone; the page opened next shows
    // the button.
    users->codes << QStringLiteral("transfer_add");
    open();
    ASSERT_NE(page->addButton(), nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() >= 4; }));
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_transfer_stock_list.png").string())));
    page->goCreate();
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockCreateRouteName); }));
    EXPECT_EQ(root->top()->page()->args(), nullptr);
}

// Swaps the navigator in DI for one over a router that knows only the ERP binding's rows, then
// pushes two declared routes from the page and two directly, one of them undeclared. The stack
// grows 1, 2, 3 and not 4.
TEST_F(ErpTransferStockListTest, ARouteTheApplicationHasNoPageForIsNotPushed) {
    open();
    auto* card = cardOf(QStringLiteral("DB20261200001"));
    ASSERT_NE(card, nullptr);
    // the program's router knows only the ERP rows with pages
    auto program = std::make_shared<core_module::AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<ERPRouterBinding>()});
    core_module::DI::registerSingleton<core_module::AppNavigator>(
        std::make_shared<core_module::AppNavigator>(program));
    card->tap();
    ASSERT_TRUE(spinUntil([&] { return program->stack().size() == 1u; }));
    EXPECT_EQ(core_module::routeNameText(program->top().get()), QLatin1String(kTransferStockDetailRouteName));
    page->goCreate();
    ASSERT_TRUE(spinUntil([&] { return program->stack().size() == 2u; }));
    EXPECT_EQ(core_module::routeNameText(program->top().get()), QLatin1String(kTransferStockCreateRouteName));
    // The unknown route is pushed first, so once the declared one after it has arrived, the
    // unknown one would be there as well: it would sit between create and list and make the stack
    // four high.
    erpPushDeclared(core_module::PageRouteInfo(QStringLiteral("TransferStockUnknownRoute")));
    erpPushDeclared(core_module::PageRouteInfo(QString::fromLatin1(kTransferStockRouteName)));
    ASSERT_TRUE(spinUntil([&] { return program->stack().size() == 3u; }));  // the list's own row is declared
    EXPECT_EQ(core_module::routeNameText(program->stack()[1].get()),
              QLatin1String(kTransferStockCreateRouteName));
    EXPECT_EQ(core_module::routeNameText(program->top().get()), QLatin1String(kTransferStockRouteName));
    while (program->top()) program->removeRoute(program->top());
    // Otherwise DI would go on holding the program's navigator, and its router, after this test's
    // body ends.
    core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
}

}  // namespace
}  // namespace erp_module::test
