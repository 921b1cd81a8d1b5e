// The redemption goods list, the records and the details against the dev server's points mall.
#include "pos_module/src/screen/redemption/redeem_details_page.h"
#include "pos_module/src/screen/redemption/redemption_bloc.h"
#include "pos_module/src/screen/redemption/redemption_page.h"
#include "pos_module/src/screen/redemption/redemption_records_bloc.h"
#include "pos_module/src/screen/redemption/redemption_records_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <httplib.h>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using pavu_test::spinUntil;
using RedemptionListJson = nlohmann::json;

// Runs the redemption goods list, the records and the order details against a dev server started
// inside the test, then checks both what the screens show and what the server was asked. The
// fixture registers the services that blocs and pages find through DI, so a bloc or page must be
// built after them and dropped before them. Requests and listener calls arrive through the event
// loop, so a test adds an event, spins until the state and the request count agree, and then
// compares. Faults added to the server replace its usual answer for a path, which is how errors,
// images and late answers are produced.
constexpr const char* kRedemptionGoodsPath = "/api/base/storeGoods/pointMallGoodPage";
constexpr const char* kRedemptionRecordPath = "/api/pos/posOrder/order/record";

// One call of a redemption opener, kept so that a test can compare it. A "normal" entry leaves
// serials empty, a "serial" entry leaves skuId unset, and customer holds the name alone.
struct RedemptionOpened {
    std::string kind;  // "normal" or "serial"
    std::optional<int64_t> goodsId;
    std::optional<int64_t> skuId;
    std::vector<std::string> serials;
    std::optional<std::string> customer;
};

// Members are destroyed in reverse order, so the server and the timers outlive the manager, bloc
// and page that are declared after them, and the window outlives the router that has it as host.
class RedemptionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static local, so the English texts are loaded once per process and the later tests
        // reuse them.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        data_module::initDataJsonConvert();
        // The server has to run before its base URL is read below. A failed assertion here skips
        // the test body, though TearDown still runs and must cope with pages and blocs that were
        // never made.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        // The bloc and page constructors take no services as arguments, so these registrations
        // must stand before make() or a page is called for.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        core_module::DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
        // The same stub object stays in users, which lets grant() change the permissions after
        // registration.
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        window.resize(1280, 800);
        window.show();
        // The router gets its host before the navigator pushes the first route onto it.
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // A toast left by an earlier test would otherwise be read by toastText() as this test's
        // message. Deleting null is harmless when there is none.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // Page and bloc go first, while the services they use are still registered and the server
        // still answers.
        page.reset();
        bloc.reset();
        core_module::DI::unregister<POSRemoteConfigManager>();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::DI::unregister<PosSession>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        // The fixture's own reference is dropped after the DI one, and before the server stops.
        manager.reset();
        server.stop();
    }

    // The store's points switch as the dashboard's manager holds it.
    void pointsEnabled(bool enabled) {
        // When points are on, the server's own answer is used. The fault is added just for the
        // disabled case and has to be in place before the refresh below asks for the rule.
        if (!enabled) {
            server.addFault({.path = "/api/user/pointRule/switchAndDeductRule",
                             .body = R"({"code":"1","message":"","info":{"pointsEnabled":false}})"});
        }
        manager = std::make_shared<POSRemoteConfigManager>(api, timers);
        // Waits for the answer, so the manager already knows the switch when DI hands it out. A
        // page built after this call starts with the settled value.
        pavu_test::await(manager->refreshPointsConfig());
        core_module::DI::registerSingleton<POSRemoteConfigManager>(manager);
    }
    void grant(const QStringList& codes) {
        users->granted = service_module::OpenUserPermission::fromCodes(codes);
    }
    // Stands in for the dialogs: each opener appends to opened and shows nothing. The lambdas
    // capture the fixture, so they must not be called after it is gone.
    RedemptionOpeners recordingOpeners() {
        return {
            .normal =
                [this](std::optional<data_module::MemberEntity> customer, data_module::GoodsEntity goods,
                       std::optional<int64_t> skuId) {
                    // The skuId is passed on as received: a scan fills it, a press on a card
                    // leaves it empty.
                    opened.push_back({"normal",
                                      goods.spuData->goodsId,
                                      skuId,
                                      {},
                                      customer ? std::optional<std::string>(customer->name) : std::nullopt});
                },
            .serial =
                [this](std::optional<data_module::MemberEntity> customer, data_module::GoodsEntity goods,
                       std::vector<std::string> serials) {
                    // The serial opener is given no sku, so the entry stores nullopt in its place.
                    opened.push_back({"serial", goods.spuData->goodsId, std::nullopt, serials,
                                      customer ? std::optional<std::string>(customer->name) : std::nullopt});
                }};
    }
    // Builds the bloc that the fixture owns; its first page is requested without a further event.
    // The returned reference is valid until the next make() or TearDown.
    RedemptionBloc& make(std::optional<data_module::MemberEntity> customer = std::nullopt) {
        bloc = std::make_unique<RedemptionBloc>(std::move(customer), recordingOpeners());
        return *bloc;
    }
    // The bodies sent to one path, parsed, in the order in which the server lists its requests.
    // Requests answered by a fault count too. Since the list grows over the whole test, callers
    // compare with running totals and not with the number since the last step.
    std::vector<RedemptionListJson> bodies(const std::string& path) const {
        std::vector<RedemptionListJson> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(RedemptionListJson::parse(request.body));
        return found;
    }
    // Both halves are needed: before a new request leaves, isLoading may still be false from the
    // last one, and once the request has arrived the answer may still be pending. The count is
    // cumulative, so the second load of a test waits for 2.
    bool loaded(const RedemptionBloc& b, size_t requests) {
        return spinUntil(
            [&] { return bodies(kRedemptionGoodsPath).size() >= requests && !b.state().isLoading; });
    }
    // The cast yields null both for no toast and for a toast that is not a label, and either gives
    // an empty string, so this can be polled before a toast appears.
    static QString toastText() {
        auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
        return label ? label->text() : QString();
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    core_module::TimerService timers;
    std::shared_ptr<POSRemoteConfigManager> manager;
    std::unique_ptr<RedemptionBloc> bloc;
    std::unique_ptr<RedemptionPage> page;
    std::vector<RedemptionOpened> opened;
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

TEST_F(RedemptionListTest, PointsAndPermissionsDecideTheRedeemButtonsTheRecordsButtonAndTheScans) {
    struct Case {
        const char* name;
        bool points;
        QStringList codes;
        bool redeem;
        bool records;
    };
    // The first row holds both permissions and still expects nothing, since the points switch
    // outranks them. The other rows show that each permission governs its own button.
    const Case cases[] = {
        {"points disabled", false, {"posRedemption_action", "posRedemption_record"}, false, false},
        {"action only", true, {"posRedemption_action"}, true, false},
        {"records only", true, {"posRedemption_record"}, false, true},
        {"both", true, {"posRedemption_action", "posRedemption_record"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the disabled-points fault of the first case, which would otherwise still answer
        // the refresh of the cases that need points on.
        server.clearFaults();
        // Takes out the previous case's manager before pointsEnabled() registers a new one.
        core_module::DI::unregister<POSRemoteConfigManager>();
        pointsEnabled(c.points);
        grant(c.codes);
        // Built after the switch and the permissions are set, so that its initial state reflects
        // both.
        page = std::make_unique<RedemptionPage>(
            RedemptionPage::Params{.openers = recordingOpeners(), .canGoBack = [] { return false; }});
        page->resize(1280, 700);
        auto& desk = *page->deskLayout();
        // Waits for the cards as well as the state, because the layout draws them after the bloc
        // has finished loading.
        ASSERT_TRUE(spinUntil([&] { return !page->bloc().state().isLoading && !desk.cards().empty(); }));
        EXPECT_EQ(page->bloc().state().showRedeemButton, c.redeem);
        EXPECT_EQ(page->bloc().state().showRedeemRecords, c.records);
        // The page itself is never shown here, so isVisible() would be false for each child.
        // isVisibleTo() asks whether the button would appear if the page did.
        EXPECT_EQ(desk.recordsButton()->isVisibleTo(page.get()), c.records);
        for (auto* card : desk.cards()) EXPECT_EQ(card->isRedeemEnabled(), c.redeem);
        // Requests of the earlier cases are still in the server's list, so the scan is measured
        // against this count and not against zero.
        const auto before = bodies(kRedemptionGoodsPath).size();
        desk.onScanned(QStringLiteral("PG0010"));
        if (c.redeem)
            EXPECT_TRUE(spinUntil([&] { return bodies(kRedemptionGoodsPath).size() == before + 1; }));
        else
            EXPECT_EQ(bodies(kRedemptionGoodsPath).size(), before) << "a scan is ignored";
        // The page must go before the next round replaces the manager it was built with.
        page.reset();
    }
}

TEST_F(RedemptionListTest, SearchesTrimTheTextPagesOfTwentyAndFailuresShowTheirMessage) {
    auto& list = make();
    ASSERT_TRUE(loaded(list, 1));
    // The body was parsed into a JSON type that sorts its keys, so the expected text is
    // alphabetical whatever order the request used.
    EXPECT_EQ(bodies(kRedemptionGoodsPath)[0].dump(), R"({"keyword":"","page":1,"size":20,"storeId":311})");
    EXPECT_EQ(list.state().totalCount, 45);
    // 45 goods in pages of 20 make pages of 20, 20 and 5, which is why page 3 below holds 5 items.
    EXPECT_EQ(list.state().items.size(), 20u);

    list.add(RedemptionLoadPageEvent{3});
    ASSERT_TRUE(loaded(list, 2));
    EXPECT_EQ(list.state().items.size(), 5u);
    EXPECT_EQ(list.state().currentPage, 3);
    EXPECT_TRUE(list.state().pageState.hasNextPage) << "5 is smaller than 45";

    // The list stands on page 3 at this point. The search must both strip the spaces around the
    // word and go back to page 1.
    list.searchController().setText(QStringLiteral("  umbrella  "));
    list.add(RedemptionSearchEvent{});
    ASSERT_TRUE(loaded(list, 3));
    EXPECT_EQ(bodies(kRedemptionGoodsPath)[2]["keyword"], "umbrella");
    EXPECT_EQ(bodies(kRedemptionGoodsPath)[2]["page"], 1);
    EXPECT_EQ(list.state().totalCount, 3);

    list.searchController().setText(QStringLiteral("no such gift"));
    list.add(RedemptionSearchEvent{});
    ASSERT_TRUE(loaded(list, 4));
    EXPECT_TRUE(list.state().items.empty());
    // No match is a normal result: the list is empty and no error is set.
    EXPECT_FALSE(list.state().errorMessage);

    // The failure is an error code inside the answer's body, with the message the user should see.
    server.addFault(
        {.path = kRedemptionGoodsPath, .body = R"({"code":"500","message":"Points mall is closed"})"});
    // The search text has not changed since the last search, yet a search event asks the server
    // again, making this the fifth request.
    list.add(RedemptionSearchEvent{});
    ASSERT_TRUE(loaded(list, 5));
    // One failure is reported in three places: the state's message, the error of the page state
    // and the toast.
    EXPECT_EQ(list.state().errorMessage, QStringLiteral("Points mall is closed"));
    ASSERT_TRUE(list.state().pageState.error);
    EXPECT_EQ(list.state().pageState.error->message, QStringLiteral("Points mall is closed"));
    EXPECT_EQ(toastText(), QStringLiteral("Points mall is closed"));
}

TEST_F(RedemptionListTest, AnOlderSearchAnsweringLastDoesNotReplaceTheNewerOne) {
    auto& list = make();
    ASSERT_TRUE(loaded(list, 1));
    // Holds back one answer, that of the request whose body contains "umbrella", until
    // releaseHeld(). The searches for other words are answered normally.
    server.addFault({.path = kRedemptionGoodsPath, .times = 1, .hold = true, .bodyContains = "umbrella"});
    list.searchController().setText(QStringLiteral("umbrella"));
    list.add(RedemptionSearchEvent{});
    // The first search must have reached the server before the second is added, or their order
    // would be open. isLoading is not part of the wait, as the held answer keeps that search
    // unfinished.
    ASSERT_TRUE(spinUntil([&] { return bodies(kRedemptionGoodsPath).size() == 2; }));
    list.searchController().setText(QStringLiteral("mug"));
    list.add(RedemptionSearchEvent{});
    ASSERT_TRUE(
        spinUntil([&] { return bodies(kRedemptionGoodsPath).size() == 3 && !list.state().isLoading; }));
    ASSERT_EQ(list.state().items.size(), 3u);
    // The newer search has filled the list while the older one is still held.
    EXPECT_EQ(*list.state().items[0].spuData->name, "Gift mug #1");
    // Counting begins after the mug answer is in, so the states from the earlier searches are not
    // part of the total.
    int emitted = 0;
    auto counting = list.stream().listen([&](const RedemptionState&) { ++emitted; });
    server.releaseHeld();
    // a later search proves the held answer has come and gone
    list.add(RedemptionLoadPageEvent{1});
    // the state changes at once, its listeners hear of it a turn later
    ASSERT_TRUE(spinUntil(
        [&] { return bodies(kRedemptionGoodsPath).size() == 4 && !list.state().isLoading && emitted >= 2; }));
    // Lets queued deliveries run before the count is read, so that a third state caused by the
    // released answer would still be caught.
    ASSERT_TRUE(pos_module::testing::spinPastQueued());
    counting.cancel();
    // Asking for page 1 again keeps the search text, so the mug stays first. An umbrella here
    // would mean that the stale answer had won.
    EXPECT_EQ(*list.state().items[0].spuData->name, "Gift mug #1");
    EXPECT_EQ(emitted, 2) << "only the newest fetch's loading and answer";
}

TEST_F(RedemptionListTest, ScansOpenTheDialogOfOneGoodsOrFillTheList) {
    // The customer is given to the bloc once, and the openers below must hand the same member on
    // with the scanned goods.
    data_module::MemberEntity amina;
    amina.id = 5001;
    amina.name = "Amina";
    auto& list = make(amina);
    ASSERT_TRUE(loaded(list, 1));

    // A code without a match is treated as a search: it is put into the search field and the list
    // becomes empty, with no dialog.
    list.add(RedemptionScanBarcodeEvent{QStringLiteral("SN12A000")});  // no goods carries it
    ASSERT_TRUE(spinUntil([&] { return list.searchController().text() == QStringLiteral("SN12A000"); }));
    EXPECT_TRUE(list.state().items.empty());
    EXPECT_EQ(list.state().totalCount, 0);

    // The scan is in lower case and still matches. The goods have two skus, and the opener
    // receives 60031, the one whose code was scanned, so the dialog can start on it.
    list.add(RedemptionScanBarcodeEvent{QStringLiteral("pg0031")});  // "PG0030" and "PG0031" of goods 3
    ASSERT_TRUE(spinUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0].kind, "normal");
    EXPECT_EQ(opened[0].goodsId, 5003);
    EXPECT_EQ(opened[0].skuId, 60031);
    EXPECT_EQ(opened[0].customer, "Amina");

    // For serial goods the scanned code itself is passed on as the first serial, in place of a
    // sku.
    list.add(RedemptionScanBarcodeEvent{QStringLiteral("PG0080")});  // serial goods 8
    ASSERT_TRUE(spinUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened[1].kind, "serial");
    EXPECT_EQ(opened[1].serials, std::vector<std::string>{"PG0080"});

    // This is the fifth request: the initial load and one for each of the four scans. The total of
    // 11 fits goods number 1 together with numbers 10 to 19, as "#1" is matched as part of a name.
    list.add(RedemptionScanBarcodeEvent{QStringLiteral("#1")});  // several goods
    ASSERT_TRUE(
        spinUntil([&] { return bodies(kRedemptionGoodsPath).size() == 5 && list.state().totalCount == 11; }));
    EXPECT_EQ(list.searchController().text(), QStringLiteral("#1"));
    EXPECT_EQ(list.state().currentPage, 1);

    server.addFault({.path = kRedemptionGoodsPath, .body = R"({"code":"500","message":"Scanner trouble"})"});
    // A copy of the whole state, so the comparison below covers the list, the search text and the
    // loading flag together.
    const auto shown = list.state();
    list.add(RedemptionScanBarcodeEvent{QStringLiteral("PG0010")});
    // The toast is the one visible sign of a failed scan, so it is what the test waits for.
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Scanner trouble"); }));
    EXPECT_EQ(list.state(), shown) << "a failed scan only toasts";
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(RedemptionListTest, ARefreshedGoodsReplacesItsCardInPlace) {
    auto& list = make();
    ASSERT_TRUE(loaded(list, 1));
    // A copy of the second item with a new price. The goods id is unchanged, which is what ties it
    // to its card.
    auto fresh = list.state().items[1];
    (*fresh.skuData)[0].retailPrice = "99.00";
    // The event travels through the shared hub, not through the bloc's own add(), and reaches the
    // list as a refresh from elsewhere would.
    core_module::EventHub::fire(RedemptionRefreshEvent{fresh});
    ASSERT_TRUE(spinUntil([&] { return list.state().items[1] == fresh; }));
    // The same goods under an id that is not in the list. It must be neither added nor put in
    // another card's place.
    auto stranger = fresh;
    stranger.spuData->goodsId = 9999;
    const auto before = list.state();
    core_module::EventHub::fire(RedemptionRefreshEvent{stranger});
    // A state that should not change gives nothing to wait for, so the posted events are run
    // through before comparing.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(list.state().items, before.items);
}

TEST_F(RedemptionListTest, TheGridTakesOneToFourColumnsAndTheCardsShowPriceAndPoints) {
    // Widths of exactly 1200 and 800 already belong to the larger column count, so these rows
    // guard the comparison at the edge.
    const std::pair<int, int> widths[] = {{1300, 4}, {1200, 4}, {900, 3}, {800, 3}, {500, 2}, {399, 1}};
    for (const auto& [width, columns] : widths) EXPECT_EQ(redemptionGridColumns(width), columns) << width;
    pointsEnabled(true);
    grant({"posRedemption_action"});
    page = std::make_unique<RedemptionPage>(RedemptionPage::Params{.openers = recordingOpeners()});
    page->resize(1280, 800);
    page->show();
    // Twenty cards make one full page, which shows that the first load has been drawn.
    ASSERT_TRUE(spinUntil([&] { return page->deskLayout()->cards().size() == 20; }));
    auto* mug = page->deskLayout()->cards()[0];
    EXPECT_EQ(mug->nameLabel()->text(), QStringLiteral("Gift mug #1"));
    EXPECT_EQ(mug->pointsLabel()->accessibleName(), QStringLiteral("Points: 1250"));
    EXPECT_EQ(page->deskLayout()->cards()[9]->pointsLabel()->accessibleName(), QStringLiteral("Points: 0"))
        << "goods without redeem configuration";
    // Written to the build directory for looking at; the test compares nothing with it.
    page->grab().save(QDir(pavu_test::binaryDir()).filePath(QStringLiteral("redemption_goods_list.png")));
    mug->redeemButton()->setFocus();
    // Redeeming from a card differs from scanning: the normal opener gets no sku and the serial
    // opener an empty list, so the choice is left to the dialog. Item 0 is normal goods, item 3
    // serial goods.
    page->deskLayout()->redeem(page->bloc().state().items[0]);
    page->deskLayout()->redeem(page->bloc().state().items[3]);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].kind, "normal");
    EXPECT_EQ(opened[0].skuId, std::nullopt);
    EXPECT_EQ(opened[1].kind, "serial");
    EXPECT_TRUE(opened[1].serials.empty());
}

// ---- records ----

TEST_F(RedemptionListTest, TheCardShowsTheMainImageOverItsPlaceholder) {
    // The picture is painted in memory and served by the dev server, so no image file is needed.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(QColor(0, 160, 80));
    QByteArray png;
    // The buffer writes into png, which must therefore outlive it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString url = QString::fromStdString(server.origin()) + QStringLiteral("/goods/7.png");
    // The card asks for a small variant of the image, not for the plain address, so the answer has
    // to be set up under the rewritten one.
    const auto sized = core_module::ImageUtils::sizedUrl(url, core_module::ImageSize::small);
    ASSERT_TRUE(sized);
    // Faults are matched by path, so the origin is cut off the front of the address. The body is
    // built with an explicit length because PNG data contains zero bytes, at which a plain C
    // string would end.
    server.addFault({.path = sized->mid(QString::fromStdString(server.origin()).size()).toStdString(),
                     .body = std::string(png.constData(), size_t(png.size())),
                     .contentType = "image/png"});
    data_module::GoodsEntity goods;
    // The card is built from goods that have no sku data and no redeem configuration, just a name
    // and an image.
    goods.spuData.emplace();
    goods.spuData->name = "Gift mug";
    goods.spuData->mainImg = url.toStdString();
    RedemptionItemCard card(goods, true, [] {});
    card.show();
    ASSERT_NE(card.picture(), nullptr);
    EXPECT_EQ(card.picture()->objectName(), QStringLiteral("redemptionGoodsImage"));
    const auto* picture = card.picture()->findChild<core_module::PictureView*>("networkPicture");
    ASSERT_NE(picture, nullptr);
    // The picture is fetched over HTTP and appears some turns after the card is shown.
    ASSERT_TRUE(spinUntil([&] { return picture->hasPicture(); }));
    // The source is 40 by 40, so the size comes from the card and not from the image.
    EXPECT_EQ(card.picture()->size(), QSize(64, 64));

    // without a main image only the placeholder, nothing asked
    goods.spuData->mainImg.reset();
    RedemptionItemCard plain(goods, true, [] {});
    EXPECT_EQ(plain.picture()->findChild<core_module::PictureView*>("networkPicture"), nullptr);
    // An empty address counts the same as a missing one: no network picture is created, hence no
    // request.
    goods.spuData->mainImg = "";
    RedemptionItemCard blank(goods, true, [] {});
    EXPECT_EQ(blank.picture()->findChild<core_module::PictureView*>("networkPicture"), nullptr);
}

// The query is built from the state, the page and the store id alone, so this needs neither server
// nor fixture.
TEST(RedemptionRecordsQueryTest, TheBodyKeepsTheCustomerAsTypedTrimsTheProductAndBoundsTheDay) {
    struct Case {
        const char* name;
        RedemptionRecordsState state;
        const char* body;
    };
    RedemptionRecordsState blank;
    RedemptionRecordsState typed;
    // The spaces are there on purpose: the customer text is sent with them, while the product text
    // below is trimmed to "mug".
    typed.customerKeyword = QStringLiteral(" Amina ");
    typed.productKeyword = QStringLiteral("  mug ");
    // The time of day is dropped. 15:20 on 5 March becomes the range from 00:00:00 to 23:59:59 of
    // that day.
    typed.redeemDate = QDateTime(QDate(2025, 3, 5), QTime(15, 20));
    RedemptionRecordsState spaces;
    // Texts made of spaces count as no filter: the customer list is null, and the "goods" key is
    // left out altogether instead of being null.
    spaces.customerKeyword = QStringLiteral("   ");
    spaces.productKeyword = QStringLiteral("  ");
    spaces.appSearchKeyword = QStringLiteral("gift");
    const Case cases[] = {
        {"no filters", blank,
         R"({"page":1,"size":20,"refundStatusList":null,"numberList":null,"subNumberList":null,"customerIdList":null,)"
         R"("customerNameList":null,"retailerIdList":["311"],"startTime":null,"endTime":null,"orderType":2})"},
        {"every filter", typed,
         R"({"page":1,"size":20,"refundStatusList":null,"numberList":null,"subNumberList":null,"customerIdList":null,)"
         R"("customerNameList":[" Amina "],"retailerIdList":["311"],"startTime":"2025-03-05 00:00:00",)"
         R"("endTime":"2025-03-05 23:59:59","goods":["mug"],"orderType":2})"},
        {"blank texts", spaces,
         R"({"page":1,"size":20,"refundStatusList":null,"numberList":null,"subNumberList":null,"customerIdList":null,)"
         R"("customerNameList":null,"retailerIdList":["311"],"startTime":null,"endTime":null,)"
         R"("appSearchKeyword":"gift","orderType":2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the text, so the order of the keys and the difference between a null and an
        // absent key are both part of what is checked.
        EXPECT_EQ(redemptionRecordsQuery(c.state, 1, 311).toJson().dump(), c.body);
    }
    // A store id of 0 is still sent as a filter, not turned into null or an empty list.
    EXPECT_EQ(redemptionRecordsQuery(blank, 2, 0).toJson()["retailerIdList"].dump(), R"(["0"])");
}

TEST(RedemptionRecordsRowTest, ARecordWithoutLinesShowsDashesAndNoPoints) {
    // An order with nothing but an id, the least a record can bring. Its missing texts must become
    // dashes.
    data_module::OrderEntity bare;
    bare.id = 7;
    data_module::OrderEntity two;
    two.id = 8;
    two.number = "P-8";
    data_module::OrderDetailInfoList a;
    a.goodsName = "Gift mug #1";
    a.pointDeductPoints = 30;
    // This line has no goods name. Its 20 points still count, and the details column shows the
    // name from the first line.
    data_module::OrderDetailInfoList b;
    b.pointDeductPoints = 20;
    two.infoList = std::vector<data_module::OrderDetailInfoList>{a, b};
    const auto rows = redemptionRecordRows({bare, two});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("details").toString(), QStringLiteral("--"));
    // Missing points are shown as a number, unlike the missing texts around them.
    EXPECT_EQ(rows[0].value("pointsUsed").toString(), QStringLiteral("0"));
    EXPECT_EQ(rows[0].value("number").toString(), QStringLiteral("--"));
    EXPECT_EQ(rows[1].value("details").toString(), QStringLiteral("Gift mug #1"));
    // The lines are added up: 30 + 20.
    EXPECT_EQ(rows[1].value("pointsUsed").toString(), QStringLiteral("50"));
    EXPECT_EQ(rows[1].value("redeemType").toString(), QStringLiteral("Product"));
}

TEST_F(RedemptionListTest, RecordsLoadTheStoresRedemptionsAndReloadWhenOneIsBooked) {
    std::vector<int64_t> openedDetails;
    RedemptionRecordsPage records([&](int64_t id) { openedDetails.push_back(id); });
    records.resize(1280, 700);
    auto& recordsBloc = records.bloc();
    // The page loads by itself. The request count is checked along with isLoading, so the state
    // before the first request cannot pass for a finished load.
    ASSERT_TRUE(spinUntil(
        [&] { return !recordsBloc.state().isLoading && bodies(kRedemptionRecordPath).size() == 1; }));
    EXPECT_TRUE(recordsBloc.state().items.empty());
    // The page is not shown in this test, so visibility is asked relative to it.
    EXPECT_FALSE(records.deskLayout()->pager()->isVisibleTo(&records)) << "no records, no pager";
    EXPECT_EQ(records.deskLayout()->messageLabel()->text(), QStringLiteral("Nothing to see here."));

    recordsBloc.add(RedemptionRecordsSearchEvent{.productKeyword = QStringLiteral(" mug "),
                                                 .customerKeyword = QStringLiteral("Amina")});
    ASSERT_TRUE(spinUntil(
        [&] { return !recordsBloc.state().isLoading && bodies(kRedemptionRecordPath).size() == 2; }));
    // The product text has lost its spaces on the way and is sent as a list of one.
    EXPECT_EQ(bodies(kRedemptionRecordPath)[1]["goods"], RedemptionListJson({"mug"}));

    // The event carries no data: it says that the records have changed, and the bloc repeats its
    // query from page 1.
    core_module::EventHub::fire(RedemptionRecordsRefreshEvent{});
    ASSERT_TRUE(spinUntil(
        [&] { return !recordsBloc.state().isLoading && bodies(kRedemptionRecordPath).size() == 3; }));
    EXPECT_EQ(bodies(kRedemptionRecordPath)[2]["page"], 1);
    EXPECT_EQ(bodies(kRedemptionRecordPath)[2]["goods"], RedemptionListJson({"mug"})) << "the filters stay";
    // The search was given once, before the refresh, so these values come from the filters the
    // bloc has kept.
    EXPECT_EQ(bodies(kRedemptionRecordPath)[2]["customerNameList"], RedemptionListJson({"Amina"}));
}

TEST_F(RedemptionListTest, TheNarrowRecordsListLoadsOnAsItScrollsAndSearchesByKeyword) {
    // Posts straight to the dev server, past the application's own API service, to fill the ledger
    // before a bloc exists.
    httplib::Client client("127.0.0.1", server.port());
    // 23 orders are one full page of 20 and a second page of 3, enough to make scrolling load
    // more.
    for (int i = 1; i <= 23; ++i) {
        const RedemptionListJson order = {
            {"form",
             {{"number", "RD-" + std::to_string(i)},
              {"orderType", 2},
              {"retailerId", 311},
              {"pointDeductPoints", 10},
              {"customer", {{"name", "Amina"}, {"number", "M5001"}}}}},
            {"posInfoList", RedemptionListJson::array(
                                {{{"goodsName", "Gift mug #1"}, {"nums", "1"}, {"pointDeductPoints", 10}}})}};
        // The result is true once an answer has arrived, whatever its status. That the orders were
        // booked shows in the counts of 20 and 23 below.
        ASSERT_TRUE(client.Post("/api/pos/posOrder/order/save", order.dump(), "application/json"));
    }
    std::vector<int64_t> openedDetails;
    // Declared before the layout that refers to it, so that it is destroyed after it.
    RedemptionRecordsBloc recordsBloc;
    RedemptionRecordsMobileLayout mobile(recordsBloc, [&](int64_t id) { openedDetails.push_back(id); });
    mobile.resize(420, 860);
    // The list has to be laid out before it builds items and has a scroll range, so the layout is
    // shown at a phone-like width.
    mobile.show();
    ASSERT_TRUE(
        spinUntil([&] { return !recordsBloc.state().isLoading && mobile.list()->builtItemCount() > 0; }));
    EXPECT_EQ(recordsBloc.state().pageState.items().size(), 20u);
    // scrolling down asks for page 2 and appends it
    ASSERT_TRUE(spinUntil([&] {
        // The bar is pushed to its end again on each try, because its maximum grows as further
        // items are built.
        auto* bar = mobile.list()->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        return mobile.list()->builtItemCount() == 23;
    }));
    const auto sent = bodies(kRedemptionRecordPath);
    // Two requests for 23 records: reaching the end of the short second page does not ask for a
    // third.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["page"], 2);
    // The keys are the numbers of the pages loaded so far, in order.
    EXPECT_EQ(recordsBloc.state().pageState.keys, (std::vector<int64_t>{1, 2}));

    auto cards = mobile.cards();
    ASSERT_FALSE(cards.empty());
    // Calls the tap handler directly, without mouse events. The cast relies on the cards being
    // gesture detectors.
    ASSERT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(cards[0])->tap());
    ASSERT_EQ(openedDetails.size(), 1u);
    // The id was assigned by the server, so it is read from the state. A record without one would
    // give -1 here.
    EXPECT_EQ(openedDetails[0], recordsBloc.state().pageState.items()[0].id.value_or(-1));

    // the search text is the server's keyword; the list starts again at page 1
    mobile.searchField()->setText(QStringLiteral("RD-2"));
    Q_EMIT mobile.searchField()->textEdited(QStringLiteral("RD-2"));
    ASSERT_TRUE(spinUntil([&] {
        const auto all = bodies(kRedemptionRecordPath);
        return !recordsBloc.state().isLoading && all.back()["appSearchKeyword"] == "RD-2";
    }));
    const auto last = bodies(kRedemptionRecordPath).back();
    EXPECT_EQ(last["page"], 1);
    // A new keyword discards both loaded pages and does not append to them.
    EXPECT_EQ(recordsBloc.state().pageState.keys, (std::vector<int64_t>{1}));
    EXPECT_EQ(mobile.searchField()->text(), QStringLiteral("RD-2"));

    // typed key by key: every key asks again (the requests may reach the server in any order), and the
    // whole text is what the list ends with
    mobile.searchField()->clear();
    // Real key events, so the field emits textEdited by itself, once for each of the four
    // characters.
    QTest::keyClicks(mobile.searchField(), QStringLiteral("RD-1"));
    ASSERT_TRUE(spinUntil([&] {
        const auto all = bodies(kRedemptionRecordPath);
        // Looks through all bodies and not at the last one, since the request with the whole text
        // need not be the last to arrive. Requests without a keyword yield null from value() and
        // do not match.
        const bool sent = std::any_of(all.begin(), all.end(), [](const auto& b) {
            return b.value("appSearchKeyword", RedemptionListJson()) == "RD-1";
        });
        // The request being sent is not enough: the state must also have settled on the full text,
        // or an answer for "RD-" could still be the one shown.
        return sent && !recordsBloc.state().isLoading &&
               recordsBloc.state().appSearchKeyword == QStringLiteral("RD-1");
    }));
    EXPECT_EQ(recordsBloc.state().pageState.keys, (std::vector<int64_t>{1}));
    EXPECT_EQ(mobile.searchField()->text(), QStringLiteral("RD-1"));
}

// ---- details ----

data_module::OrderDetailInfoList redeemDetailsLine(const char* name, std::optional<int64_t> points,
                                                   std::vector<std::string> serials = {}) {
    data_module::OrderDetailInfoList line;
    line.goodsName = name;
    line.pointDeductPoints = points;
    line.nums = core_module::QuantityElement::from(2);
    // Without serials the field stays unset, as opposed to holding an empty list.
    if (!serials.empty()) line.serial = serials;
    return line;
}

TEST(RedeemDetailsTest, TotalPointsComeFromTheFormElseTheLines) {
    data_module::OrderDetailEntity order;
    // With neither a form nor lines the total is 0.
    EXPECT_EQ(redeemDetailsTotalPoints(order), 0);
    // The third line has no points and adds nothing: 30 + 20 + 0 = 50.
    order.infoList = std::vector<data_module::OrderDetailInfoList>{
        redeemDetailsLine("A", 30), redeemDetailsLine("B", 20), redeemDetailsLine("C", std::nullopt)};
    EXPECT_EQ(redeemDetailsTotalPoints(order), 50);
    order.form = data_module::OrderDetailForm{};
    // The lines still add up to 50, so 70 shows that the form's figure takes precedence over their
    // sum.
    order.form->pointDeductPoints = 70;
    EXPECT_EQ(redeemDetailsTotalPoints(order), 70);
}

TEST_F(RedemptionListTest, DetailsShowTheLinesTwoToARowWithTheSummaryAndTheSerialCard) {
    // an order booked into the ledger through the save
    RedemptionListJson order = {
        {"form",
         {{"number", "RD-1"},
          {"orderType", 2},
          {"retailerId", 311},
          {"gmtCreate", "2024-03-05 09:00:00"},
          {"pointDeductPoints", 90},
          {"customer", {{"name", "Amina"}, {"number", "M5001"}}}}},
        {"posInfoList",
         RedemptionListJson::array(
             {{{"goodsName", "Gift mug #1"}, {"nums", "2"}, {"pointDeductPoints", 30}},
              {{"goodsName", "Gift cap #6"},
               {"nums", "1"},
               {"pointDeductPoints", 20},
               {"serial", {"A1", "B2"}}},
              {{"goodsName", "Gift tote bag #3"}, {"nums", "1"}, {"pointDeductPoints", 40}}})}};
    httplib::Client client("127.0.0.1", server.port());
    ASSERT_TRUE(client.Post("/api/pos/posOrder/order/save", order.dump(), "application/json"));
    // The server gives the order its id, so the ledger is read back to learn which one the details
    // page has to open.
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 1u);

    RedeemDetailsPage details(ledger[0].id);
    auto* desk = details.deskLayout();
    // Checked before the event loop has run, so the page is in its loading state from construction
    // on.
    EXPECT_TRUE(details.bloc().state().isLoading);
    // the layouts draw the loaded state as their listeners receive it, a turn after the bloc has it
    ASSERT_TRUE(spinUntil([&] {
        return !details.bloc().state().isLoading && desk->cards().size() == 3u &&
               details.mobileLayout()->cards().size() == 3u;
    }));
    // Places are pairs of row and column, filled from left to right with two cards to a row.
    EXPECT_EQ(desk->cardPlace(0), std::make_pair(0, 0));
    EXPECT_EQ(desk->cardPlace(1), std::make_pair(0, 1));
    EXPECT_EQ(desk->cardPlace(2), std::make_pair(1, 0)) << "the odd card takes the left half";
    // A line without serials gets no label at all, so callers must expect null here.
    EXPECT_EQ(desk->cards()[0]->serialLabel(), nullptr);
    ASSERT_NE(desk->cards()[1]->serialLabel(), nullptr);
    // The serials of one line are joined by a slash, and the tooltip repeats the full text.
    EXPECT_EQ(desk->cards()[1]->serialLabel()->text(), QStringLiteral("A1/B2"));
    EXPECT_EQ(desk->cards()[1]->serialLabel()->toolTip(), QStringLiteral("A1/B2"));
    // The second value is the quantity over all lines, 2 + 1 + 1 = 4, not the number of lines. The
    // 90 points are the form's and also equal 30 + 20 + 40. The dashes stand for a value the
    // posted order did not have.
    const std::vector<QString> summary{QStringLiteral("RD-1"),
                                       QStringLiteral("4"),
                                       QStringLiteral("90 Pts"),
                                       QStringLiteral("M5001"),
                                       QStringLiteral("Amina"),
                                       QStringLiteral("--"),
                                       QStringLiteral("2024-03-05 09:00:00")};
    EXPECT_EQ(desk->summaryValues(), summary);
    // the narrow layout: the cards in one column, then the customer
    auto* mobile = details.mobileLayout();
    ASSERT_EQ(mobile->cards().size(), 3u);
    EXPECT_EQ(mobile->cards()[2]->nameLabel()->text(), QStringLiteral("Gift tote bag #3"));
    ASSERT_NE(mobile->customerCard(), nullptr);
    // The narrow card shows customer data, points and time in its own order, so it is compared
    // with its own list and not with the summary above.
    EXPECT_EQ(mobile->customerCard()->values(),
              (std::vector<QString>{QStringLiteral("Amina"), QStringLiteral("M5001"), QStringLiteral("--"),
                                    QStringLiteral("90 Pts"), QStringLiteral("2024-03-05 09:00:00")}));

    server.addFault(
        {.path = "/api/pos/posOrder/order/info", .body = R"({"code":"500","message":"Order is gone"})"});
    // A second page for the same order, which exists. Just the fault makes it fail, so the message
    // must come from the server's answer.
    RedeemDetailsPage failed(ledger[0].id);
    // Both layouts are waited for, as each writes its message when its own listener is called.
    ASSERT_TRUE(spinUntil([&] {
        return !failed.bloc().state().isLoading &&
               failed.deskLayout()->messageLabel()->text() == QStringLiteral("Order is gone") &&
               failed.mobileLayout()->messageLabel()->text() == QStringLiteral("Order is gone");
    }));
    EXPECT_TRUE(failed.deskLayout()->cards().empty());
    EXPECT_EQ(failed.mobileLayout()->messageLabel()->text(), QStringLiteral("Order is gone"));
    // After a failure the narrow layout leaves out the customer card instead of showing one full
    // of dashes.
    EXPECT_EQ(failed.mobileLayout()->customerCard(), nullptr);
}

// The redemption goods, wide and narrow, and the records in the theme the root view gives the
// application.
TEST_F(RedemptionListTest, EveryPageDrawsInTheThemeFontWithFramedControls) {
    // A named object, because the theme applies for its lifetime. It comes before the pages so
    // that they are built under the theme.
    const pavu_test::ApplicationThemeScope theme;
    pointsEnabled(true);
    grant({"posRedemption_action", "posRedemption_see"});
    page = std::make_unique<RedemptionPage>(RedemptionPage::Params{.openers = recordingOpeners()});
    page->resize(1280, 800);
    page->show();
    ASSERT_TRUE(spinUntil([&] { return page->deskLayout() && page->deskLayout()->cards().size() == 20; }));
    // The cards exist by now, but queued work may still be open. It runs first, so the report
    // describes the settled page.
    ASSERT_TRUE(spinPastQueued());
    // The report is text, and an empty one means no findings. Comparing it with "" prints the
    // findings when the test fails.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "the goods";

    RedemptionRecordsPage records([](int64_t) {});
    records.resize(1280, 700);
    records.show();
    ASSERT_TRUE(spinUntil(
        [&] { return !records.bloc().state().isLoading && !bodies(kRedemptionRecordPath).empty(); }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(records), "") << "the records";
}

}  // namespace
}  // namespace pos_module
