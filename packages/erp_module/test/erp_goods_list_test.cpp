/*
 * Runs the goods list page against the development server and checks both the requests it sends
 * and what it shows for the replies. open() places a page in the fixture's window and waits for
 * the first answer; a test then types, scrolls, scans, taps or adds events, waits with spinUntil,
 * and reads the request bodies back from the server's log. Replies come from the seed unless a
 * test has added a fault with a prepared, failing or held one, which must be in place before the
 * action that sends the request. Request counts run from the last clearRequests, so a test that
 * opens a second page clears the log first.
 */
#include "erp_module/src/goods/screen/goods_filter_bottom_sheet.h"
#include "erp_module/src/goods/screen/goods_manager_page.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/ui/bottom_sheet_footer.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// Picks the list's requests out of the server's log and also names the path the faults apply to.
constexpr const char* kGoodsListPath = "/api/base/goods/crmAppGoodsPage";

// The seed's goods record, renumbered.
json goodsListRecord(int64_t id) {
    // Read and parsed once, at the first call; later calls reuse it.
    static const json seed = [] {
        QFile file(QString::fromStdString(
            (pavu_test::sourceDir() / "tools/devserver/seed/crm_app_goods_page.json").string()));
        file.open(QIODevice::ReadOnly);
        // The lambda returns by value, so the record is copied out before the parsed document it
        // belongs to is gone.
        return json::parse(file.readAll().toStdString())["data"][0];
    }();
    // A copy, so that the new id and name don't leak into the shared seed.
    json record = seed;
    record["goodsId"] = id;
    record["name"] = "Goods " + std::to_string(id);
    return record;
}

// Builds a reply whose row count and total are independent, so a first page can promise more than
// it holds. "pages" is rounded up: a total of 25 gives (25 + 19) / 20 = 2, and a total of 0 gives
// 0.
std::string goodsListReply(int64_t first, int count, int64_t total, int64_t current) {
    json info = {{"total", total}, {"size", 20}, {"current", current}, {"pages", (total + 19) / 20}};
    info["data"] = json::array();
    for (int i = 0; i < count; ++i) info["data"].push_back(goodsListRecord(first + i));
    return json{{"code", "1"}, {"message", ""}, {"info", info}}.dump();
}

class ErpGoodsListTest : public ErpServedScreenTest {
protected:
    // The page goes before the base class takes down what it set up. A test may have deleted it
    // already; the QPointer is then null and this delete does nothing.
    void TearDown() override {
        delete page;
        ErpServedScreenTest::TearDown();
    }

    // An ASSERT in here ends only open(), not the calling test, which goes on with its next line.
    void open(QSize size = {390, 760}) {
        window.resize(size);
        page = new GoodsManagerPage;
        // The layout gives the page to the window as its child; deleting the page by hand takes it
        // out again.
        window.layout()->addWidget(page);
        // the list shows the answered state as it receives it, a turn after the bloc has it
        ASSERT_TRUE(spinUntil([&] {
            // Waits for exactly one request in the log, so entries left from an earlier page would
            // make this time out.
            return goodsRequests().size() == 1 && !page->bloc()->state().pagingState.isLoading &&
                   page->list()->status() != core_module::PagingStatus::loadingFirstPage;
        }));
    }
    // Parses the bodies in the order of the log, so back() is the request the tests treat as the
    // latest.
    std::vector<json> goodsRequests() const {
        std::vector<json> bodies;
        for (const auto& request : server.requests())
            if (request.path == kGoodsListPath) bodies.push_back(json::parse(request.body));
        return bodies;
    }
    // The count is a total and not an increase, and it must match exactly. The loading flag is
    // part of the condition because a request is logged before its answer has reached the state.
    bool requested(std::size_t count) {
        return spinUntil(
            [&] { return goodsRequests().size() == count && !page->bloc()->state().pagingState.isLoading; });
    }
    // Matches on the page number in the request body. The comma after the number matters: without
    // it, page 1 would also match 10 or 12. With hold set, the reply waits until releaseHeld.
    void answerPage(int64_t number, const std::string& reply, bool hold = false) {
        server.addFault({.path = kGoodsListPath,
                         .body = reply,
                         .hold = hold,
                         .bodyContains = "\"page\":" + std::to_string(number) + ","});
    }
    // Goes to the maximum again on every turn, since the maximum grows as rows are laid out and a
    // single jump could stop at an outdated end.
    bool scrollToEnd(const std::function<bool()>& until) {
        return spinUntil([&] {
            auto* bar = page->list()->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
            return until();
        });
    }
    std::vector<QString> rowNames() const {
        std::vector<QString> names;
        for (auto* row : page->rows())
            names.push_back(row->findChild<zu_devora_zar::SingleGestureDetector*>()->accessibleName());
        return names;
    }

    QPointer<GoodsManagerPage> page;
};

TEST_F(ErpGoodsListTest, OpeningAsksPageOneOfActiveGoodsAndTheHeaderShowsTheReplysFigures) {
    for (const QSize size : {QSize(390, 760), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        // The second size would otherwise start with the first one's request still in the log, and
        // open() waits for a count of one.
        server.clearRequests();
        open(size);
        // The whole body is compared, so filters that aren't set must be sent as null and not left
        // out. Status 1 is there without any choice by the user.
        EXPECT_EQ(
            goodsRequests()[0],
            json::parse(R"({"keyword":null,"category":null,"brand":null,"displayOutOfStock":null,"page":1,
                                  "size":20,"status":1,"customerId":null,"priceGradeId":null,"warehouseId":null})"));
        EXPECT_EQ(page->header()->valueText(0), QStringLiteral("3"));
        // the first record's total stock: goods 501 in every warehouse (tools/devserver/seed/seed_stock.json)
        EXPECT_EQ(page->header()->valueText(1), QStringLiteral("160.5"));
        // The filled icon shows right at the start because the initial status counts as a filter.
        EXPECT_EQ(page->filterIcon(), QStringLiteral("images/ic_filter_fill.svg"));
        EXPECT_EQ(page->addButton(), nullptr);  // no "goods_add"
        ASSERT_TRUE(spinUntil([&] { return page->rows().size() == 3; }));
        if (size.width() > 1000) {
            pavu_test::drainUntilQuiet();
            // Deferred deletes wait for an event loop to handle them; they are sent by hand so
            // that widgets due to go aren't in the saved picture.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window.grab().save(
                QString::fromStdString((pavu_test::binaryDir() / "erp_goods_list.png").string())));
        }
        delete page;
    }
}

TEST_F(ErpGoodsListTest, ANextPageFollowsWhileCurrentTimesSizeIsBelowTotal) {
    struct Case {
        std::optional<int64_t> current, size, total;
        bool next;
    };
    // Another page follows when current * size is below total: 1 * 20 is not below 20 but is below
    // 21, and 2 * 20 is not below 40. A missing total means no further page. A missing current has
    // to count as less than one page, since a total of 5 still expects true, as 0 * 20 < 5 gives.
    for (const Case& c : {Case{1, 20, 20, false}, Case{1, 20, 21, true}, Case{1, 20, std::nullopt, false},
                          Case{std::nullopt, 20, 5, true}, Case{2, 20, 40, false}}) {
        EXPECT_EQ(GoodsBloc::hasNextPage(c.current, c.size, c.total), c.next);
    }
}

TEST_F(ErpGoodsListTest, TheEndLoadsTheNextPageWithTheStatesFilters) {
    // 25 goods over two pages, 20 and then 5. After page one 20 < 25 asks for more; after page two
    // 40 is past the total and loading ends.
    answerPage(1, goodsListReply(1, 20, 25, 1));
    answerPage(2, goodsListReply(21, 5, 25, 2));
    open();
    EXPECT_TRUE(page->bloc()->state().pagingState.hasNextPage);
    ASSERT_TRUE(scrollToEnd(
        [&] { return goodsRequests().size() == 2 && !page->bloc()->state().pagingState.isLoading; }));
    const json second = goodsRequests()[1];
    EXPECT_EQ(second["page"], 2);
    EXPECT_EQ(second["status"], 1);
    EXPECT_EQ(page->bloc()->state().pagingState.items().size(), 25u);
    EXPECT_FALSE(page->bloc()->state().pagingState.hasNextPage);
    // The keys are the numbers of the loaded pages, in loading order.
    EXPECT_EQ(page->bloc()->state().pagingState.keys, (std::vector<int64_t>{1, 2}));
}

TEST_F(ErpGoodsListTest, AnEmptyOrFailedFirstPageAndAFailedFurtherPage) {
    {
        SCOPED_TRACE("empty");
        answerPage(1, goodsListReply(1, 0, 0, 1));
        open();
        auto* empty = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->text(), QStringLiteral("No Product"));
        EXPECT_EQ(page->header()->valueText(1), QStringLiteral("0"));
        // Each block opens its own page, so the old one has to leave the window first.
        delete page;
    }
    {
        SCOPED_TRACE("failed first page, then Retry");
        // The empty reply was added without a limit on its uses and could answer this block's page
        // one as well.
        server.clearFaults();
        server.clearRequests();
        // Fails a single time, so the Retry below gets through to the seed and its three goods.
        server.addFault({.path = kGoodsListPath,
                         .body = R"({"code":"500","message":"Goods are resting","info":null})",
                         .times = 1});
        open();
        EXPECT_EQ(page->list()->status(), core_module::PagingStatus::firstPageError);
        auto* failed = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->text(), QStringLiteral("Goods are resting"));
        erpClick(failed->button());
        ASSERT_TRUE(requested(2));
        EXPECT_EQ(page->bloc()->state().pagingState.items().size(), 3u);
        delete page;
    }
    {
        SCOPED_TRACE("failed load more keeps the pages");
        server.clearFaults();
        server.clearRequests();
        answerPage(1, goodsListReply(1, 20, 30, 1));
        server.addFault({.path = kGoodsListPath,
                         .body = R"({"code":"500","message":"Page two is resting","info":null})",
                         .bodyContains = "\"page\":2,"});
        open();
        // Waits for the error itself, because the request count would already be right before the
        // failed answer is handled.
        ASSERT_TRUE(scrollToEnd([&] { return page->bloc()->state().pagingState.error.has_value(); }));
        // The 20 goods of page one stay; the failure is only noted beside them.
        EXPECT_EQ(page->bloc()->state().pagingState.items().size(), 20u);
        EXPECT_EQ(page->bloc()->state().pagingState.error->message, QStringLiteral("Page two is resting"));
    }
}

TEST_F(ErpGoodsListTest, ARefreshCancelsADelayedLoadMoreAndShowsItsOwnResult) {
    answerPage(1, goodsListReply(1, 20, 40, 1));
    // Held, so the load of page two is still under way when the refresh starts.
    answerPage(2, goodsListReply(21, 20, 40, 2), true);
    open();
    ASSERT_TRUE(scrollToEnd([&] { return server.heldRequests() == 1; }));
    // Removes the rules but not the request already held: the count reaches 2 further down, with
    // the old one and the refresh.
    server.clearFaults();
    // the refresh is held too, so what shows while it runs can be seen; it answers the seed's three goods
    server.addFault({.path = kGoodsListPath, .hold = true, .bodyContains = "maize"});
    page->searchBar()->textBox()->setText(QStringLiteral("maize"));
    QTest::keyClick(page->searchBar()->textBox(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2; }));
    // The header falls back to zero as soon as the refresh starts, before its answer is there.
    ASSERT_TRUE(spinUntil([&] { return page->header()->valueText(0) == QStringLiteral("0"); }));
    EXPECT_EQ(page->header()->valueText(1), QStringLiteral("0"));
    EXPECT_TRUE(page->bloc()->state().pagingState.isLoading);
    server.clearFaults();
    // Lets both replies go, the outdated page two with its 20 goods and the refresh.
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !page->bloc()->state().pagingState.isLoading; }));
    // Gives the outdated reply time to do its damage; checking at once could pass before it
    // arrived.
    pavu_test::drainUntilQuiet();
    EXPECT_FALSE(page->bloc()->state().pagingState.error.has_value());
    // Three goods are the refresh's own. Page two added to them would make 23 and a second key.
    EXPECT_EQ(page->bloc()->state().pagingState.items().size(), 3u);
    EXPECT_EQ(page->bloc()->state().pagingState.keys, std::vector<int64_t>{1});
}

TEST_F(ErpGoodsListTest, ATypedASubmittedAndAScannedKeywordEachKeepTheFilters) {
    auto platform = std::make_shared<core_module::QueuedScannerPlatform>();
    // Registered before the page opens, so that the scan takes its code from the queue instead of
    // a camera.
    core_module::DI::registerSingleton<core_module::ScannerPlatform>(platform);
    open();
    BrandEntity brand;
    brand.id = 31;
    brand.name = "Highland";
    // Sets status 0, out-of-stock true and brand 31 with no keyword and no category; the three
    // ways of searching below must leave these as they are.
    page->bloc()->add(
        GoodsRefreshEvent{0, true, std::nullopt, std::vector<BrandEntity>{brand}, std::nullopt});
    ASSERT_TRUE(requested(2));

    struct Case {
        const char* name;
        std::function<void()> act;
        std::string keyword;
    };
    const std::vector<Case> cases = {
        {"typed, after the pause",
         [&] { QTest::keyClicks(page->searchBar()->textBox(), QStringLiteral("oil")); }, "oil"},
        {"submitted",
         [&] {
             // The space at the end is intended: the keyword has to be sent as typed, not trimmed.
             page->searchBar()->textBox()->setText(QStringLiteral("lamp "));
             QTest::keyClick(page->searchBar()->textBox(), Qt::Key_Return);
         },
         "lamp "},
        {"scanned",
         [&] {
             page->searchBar()->textBox()->clear();
             // Queued before the button is pressed, so the code is waiting when the scanner opens.
             platform->queueCode(QStringLiteral("6161100000017"));
             erpClick(page->searchBar()->scanButton());
         },
         "6161100000017"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Waits for the keyword of the latest request and not for a count, since editing the box
        // may send requests of its own. The empty check has to come first because back() needs an
        // element.
        ASSERT_TRUE(spinUntil([&] {
            const auto all = goodsRequests();
            return !all.empty() && all.back()["keyword"] == c.keyword;
        }));
        const json last = goodsRequests().back();
        EXPECT_EQ(last["status"], 0);
        EXPECT_EQ(last["displayOutOfStock"], true);
        EXPECT_EQ(last["brand"], json::array({31}));
        EXPECT_EQ(last["category"], nullptr);
        EXPECT_EQ(last["page"], 1);
    }
    // The scanner must be closed before its platform is taken away, and the platform is removed so
    // that later tests don't inherit it.
    ASSERT_TRUE(spinUntil([] { return !core_module::Scanner::instance().isOpen(); }));
    core_module::DI::unregister<core_module::ScannerPlatform>();
}

TEST_F(ErpGoodsListTest, TheFilterSheetStartsFromTheStateAndConfirmsItsValues) {
    open();
    page->openFilter();
    GoodsFilterBottomSheet* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = window.findChild<GoodsFilterBottomSheet*>()) != nullptr; }));
    // Asks the sheet for its chips at each call, so the checks after a tap don't rely on a list
    // taken before it.
    auto chipsOf = [&] { return static_cast<PavuChipSelector<int64_t>*>(sheet->statusChips())->chips(); };
    ASSERT_EQ(chipsOf().size(), 2u);
    EXPECT_EQ(chipsOf()[0]->label(), QStringLiteral("Active"));
    EXPECT_TRUE(chipsOf()[0]->isSelected());
    chipsOf()[0]->tap();  // the selected chip again: no status
    ASSERT_TRUE(spinUntil([&] { return !chipsOf()[0]->isSelected(); }));
    EXPECT_FALSE(sheet->data().status.has_value());

    BaseCategoryEntity food, tools;
    food.id = 11;
    food.pid = 0;
    food.name = "Food";
    tools.id = 12;
    tools.pid = 0;
    tools.name = "Tools";
    sheet->setCategories({food, tools});
    // Categories are joined with "、", while the brands below are joined with a plain comma.
    EXPECT_EQ(sheet->categoryText(), QStringLiteral("Food、Tools"));
    // the brands through their own sheet, several at once
    sheet->selectorBrand();
    ASSERT_NE(openSheet(), nullptr);
    ASSERT_TRUE(settled());
    tapRow(QStringLiteral("Highland"));
    tapRow(QStringLiteral("Golden"));
    erpClick(static_cast<BottomSheetFooter*>(view->footer())->confirmButton());
    ASSERT_TRUE(closed());
    EXPECT_EQ(sheet->brandText(), QStringLiteral("Highland,Golden"));
    EXPECT_EQ(sheet->outOfStockText(), QStringLiteral("Display"));
    sheet->setDisplayOutOfStock(true);
    EXPECT_EQ(sheet->outOfStockText(), QStringLiteral("Hide"));
    sheet->confirm();
    ASSERT_TRUE(requested(2));
    json last = goodsRequests().back();
    // The deselected status is sent as null, not as the 1 the page started with.
    EXPECT_EQ(last["status"], nullptr);
    EXPECT_EQ(last["category"], json::array({11, 12}));
    EXPECT_EQ(last["brand"], json::array({31, 32}));
    EXPECT_EQ(last["displayOutOfStock"], true);

    // Reset, then Confirm
    page->openFilter();
    // The confirmed sheet may still be a child of the window, waiting for its deferred delete.
    // Sending those deletes on each turn keeps findChild from returning the old sheet in place of
    // the new one.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return (sheet = window.findChild<GoodsFilterBottomSheet*>()) != nullptr;
    }));
    EXPECT_EQ(sheet->categoryText(), QStringLiteral("Food、Tools"));
    sheet->reset();
    sheet->confirm();
    ASSERT_TRUE(requested(3));
    last = goodsRequests().back();
    // Reset leaves two kinds of nothing: status and out-of-stock become null, the two lists become
    // empty arrays. The icon treats both as no filter.
    EXPECT_EQ(last["status"], nullptr);
    EXPECT_EQ(last["displayOutOfStock"], nullptr);
    EXPECT_EQ(last["category"], json::array());
    EXPECT_EQ(last["brand"], json::array());
    EXPECT_EQ(page->filterIcon(), QStringLiteral("images/filter.svg"));

    // closed without Confirm: nothing is sent
    page->openFilter();
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return (sheet = window.findChild<GoodsFilterBottomSheet*>()) != nullptr;
    }));
    // Watches the sheet go: the raw pointer would say nothing about its deletion, while this one
    // turns null.
    QPointer<GoodsFilterBottomSheet> closing(sheet);
    sheet->setDisplayOutOfStock(true);
    core_module::RouteHost::pop(sheet);
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !closing;
    }));
    // Nothing is expected to happen here, so there is no condition to wait for; the events are run
    // dry before the count is read.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(goodsRequests().size(), 3u);
}

TEST_F(ErpGoodsListTest, TheFilterIconFollowsTheFourValues) {
    struct Case {
        const char* name;
        GoodsState state;
        bool set;
    };
    BrandEntity brand;
    brand.id = 1;
    GoodsState none;
    // A new state already has a status, as the last case shows, so it is cleared to get a state
    // with no filter at all.
    none.status = std::nullopt;
    GoodsState status = none, emptyLists = none, brands = none, outOfStock = none;
    // Being set is what counts, not the value: status 0 and an out-of-stock value of false both
    // light the icon, while lists that are set but empty don't.
    status.status = 0;
    emptyLists.brands = std::vector<BrandEntity>{};
    emptyLists.category = std::vector<BaseCategoryEntity>{};
    brands.brands = std::vector<BrandEntity>{brand};
    outOfStock.displayOutOfStock = false;
    for (const Case& c :
         {Case{"nothing", none, false}, Case{"a status", status, true},
          Case{"empty lists", emptyLists, false}, Case{"a brand", brands, true},
          Case{"an out-of-stock value", outOfStock, true}, Case{"the start", GoodsState{}, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.hasFilter(), c.set);
    }
}

TEST_F(ErpGoodsListTest, ABusRefreshReloadsWithTheUsersFiltersUntilThePageCloses) {
    open();
    // Added to the bloc directly, this stands for the user's own choice and replaces the filters
    // in the state.
    page->bloc()->add(GoodsRefreshEvent{0, std::nullopt, std::string("mai"), std::nullopt, std::nullopt});
    ASSERT_TRUE(requested(2));
    // Over the bus the same event type means only "reload". Its values differ from the user's on
    // purpose, so any that were taken over would show in the request.
    core_module::EventHub::fire(GoodsRefreshEvent{1, true, std::string("other"), std::nullopt, std::nullopt});
    ASSERT_TRUE(requested(3));
    const json last = goodsRequests().back();
    EXPECT_EQ(last["keyword"], "mai");
    EXPECT_EQ(last["status"], 0);
    EXPECT_EQ(last["displayOutOfStock"], nullptr);
    EXPECT_EQ(last["page"], 1);

    delete page;
    // With the page gone there must be no listener left to answer this; the count stays at 3.
    core_module::EventHub::fire(GoodsRefreshEvent{});
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(goodsRequests().size(), 3u);
}

TEST_F(ErpGoodsListTest, RightToLeftAFigureAndItsUnitReadAsOneLeftToRightRun) {
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    open();
    const bool shown = spinUntil([&] { return page->rows().size() == 3; });
    const QStringList lines = shown ? page->rows()[0]->lines() : QStringList{};
    // The direction belongs to the whole application, so it is set back before the first ASSERT of
    // this test; a failure there would otherwise leave later tests running right to left. The
    // result and the lines are stored for the same reason.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    ASSERT_TRUE(shown);
    ASSERT_EQ(lines.size(), 3);
    // the amounts may isolate themselves as well: the unit's place is what matters
    const struct {
        QString caption, run;
    } kExpected[] = {{"Wholesale Price:", "180-210/Bag"}, {"Inventory:", "160.5 Bag"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kExpected[i].run.toStdString());
        const QString line = lines[i + 1];
        // U+2066 opens a left-to-right isolate and U+2069 closes it. The opening mark must follow
        // the caption directly and the closing one must come after "Bag", so that figure and unit
        // lie inside the same run.
        EXPECT_TRUE(line.startsWith(kExpected[i].caption + QChar(0x2066)));
        EXPECT_TRUE(line.endsWith(kExpected[i].run.right(3) + QChar(0x2069)));
        EXPECT_EQ(core_module::withoutDirectionMarks(line), kExpected[i].caption + kExpected[i].run);
    }
}

TEST_F(ErpGoodsListTest, RowsShowTheirPriceSpecificationAndStockAndOpenTheirGoods) {
    // The permission is given before the page opens; without it there is no add button.
    users->codes = {QStringLiteral("goods_add")};
    open();
    ASSERT_TRUE(spinUntil([&] { return page->rows().size() == 3; }));
    EXPECT_EQ(page->rows()[0]->lines(),
              (QStringList{"Specification:Pack", "Wholesale Price:180-210/Bag", "Inventory:160.5 Bag"}));
    // Goods without a specification have no line for it, so the price moves up to the first place.
    EXPECT_EQ(page->rows()[1]->lines(), (QStringList{"Wholesale Price:310/Bottle", "Inventory:0 Bottle"}));
    EXPECT_EQ(page->rows()[2]->lines()[1], QStringLiteral("Wholesale Price:2,450.5-2,600/Piece"));

    erpClick(page->rows()[2]->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_TRUE(
        spinUntil([&] { return root->top()->settings().name == QStringLiteral("GoodsDetailRoute"); }));
    // The cast gives null if the route carries arguments of another type, so the check below also
    // covers the kind of route opened.
    auto detail = std::dynamic_pointer_cast<const GoodsDetailRouteArgs>(root->top()->page()->args());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->goodsID, 503);

    ASSERT_NE(page->addButton(), nullptr);
    erpClick(page->addButton());
    ASSERT_TRUE(
        spinUntil([&] { return root->top()->settings().name == QStringLiteral("GoodsCreateEditRoute"); }));
    auto create = std::dynamic_pointer_cast<const GoodsCreateEditRouteArgs>(root->top()->page()->args());
    ASSERT_NE(create, nullptr);
    // The same route serves creating and editing; no goods id means a new one.
    EXPECT_FALSE(create->goodsId.has_value());
}

}  // namespace
}  // namespace erp_module::test
