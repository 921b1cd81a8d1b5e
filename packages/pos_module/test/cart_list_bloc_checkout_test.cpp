// The cart's checkout run over the real sync thread (store and enterprise databases in a temporary
// folder) and tools/devserver for the price and reserved-stock requests.
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "data_module/src/entity/stock_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/is_after_day.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/sales_person_list.h"
#include "pos_module/src/screen/cashier/price_did_changed_mobile_layout.h"
#include "pos_module/src/screen/cashier/price_did_changed_page.h"
#include "pos_module/src/screen/onboarding/update_onboarding_event.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/screen/stock/insufficient_stock_cherry_dialog_page.h"
#include "pos_module/src/ui/change_notice_view.h"
#include "pos_module/src/ui/price_change_table_row.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using data_module::SkuItem;
using pavu_test::await;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;
using pos_module::testing::toastLabelsText;

// The session, the price cache and the cart manager are all made for this store, and the price
// request's expected body names it.
constexpr int64_t kCoStoreId = 612;
// Shared by all lines of coLine, so a cart of several lines still asks the prices of one goods id.
constexpr int64_t kCoGoods = 800;
const char* const kCoPricePath = "/api/base/storeGoods/listBasicPriceInfo";
const char* const kCoStockPath = "/api/pos/posPull/getPosInvGoodsStockListForReserved";

SkuItem coLine(int64_t id, const std::string& price, int64_t qty = 1) {
    SkuItem line;
    line.id = id;
    line.skuId = id + 1000;
    line.goodsId = kCoGoods;
    line.name = "Line " + std::to_string(id);
    line.originPrice = price;
    line.quantity = QuantityElement::from(qty);
    line.unitConvertValue = 1;
    line.uuid = "uuid-" + std::to_string(id);
    return line;
}

// Wraps an answer the way the server's replies are shaped. The code "1" means success; another
// code under HTTP status 200 is a business refusal, whose message is shown to the cashier.
std::string coEnvelope(const nlohmann::json& info, const std::string& code = "1",
                       const std::string& message = "ok") {
    return nlohmann::json{{"code", code}, {"message", message}, {"info", info}}.dump();
}

// Builds the price answer for the one shared goods. The ids passed in are line ids, not skuIds,
// and the prices travel as text.
nlohmann::json coPrices(std::vector<std::pair<int64_t, const char*>> skus) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, price] : skus)
        list.push_back({{"id", id}, {"retailPrice", price}, {"publishStatus", 1}});
    return nlohmann::json::array({{{"id", kCoGoods}, {"goodsId", kCoGoods}, {"skuList", list}}});
}

// Runs the bloc against a real worker and a local server, with the dialogs and the settlement page
// replaced by hooks that only record. A test steers a run through company, the server's faults,
// confirmAnswer and onboarding, then reads what was recorded, the toasts and the cart.
class CartCheckoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        // the refusal's "Got it" is pressed as a reader presses it
        core_module::installAccessibleControls();
        texts = pos_module::testing::loadTexts("en");
        window.resize(600, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        // The server must be listening before its base URL is handed to the store services on the
        // next step.
        ASSERT_GT(server.start(), 0);
        testing::startStoreServices(worker, std::make_shared<testing::StoreSession>(kCoStoreId),
                                    server.baseUrl());
        // The flush callback only counts and reports success, so a test can see that changed
        // prices were flushed without anything being written.
        cache = std::make_shared<GoodsRetailPriceMemoryCache>(
            kCoStoreId, [this](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                ++flushes;
                co_return true;
            });
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(cache);
        carts = std::make_shared<CartDataManager>(kCoStoreId, 1, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        // The baseline for each test: zero prices refused and no stock verification, so a plain
        // cart goes to settlement without a request. Tests switch on just the checks they are
        // about.
        company({{"zero_price_sale_allowed", 0}, {"mandatory_inventory_verification", 0}});
    }
    // Runs after the test's body, when its local variables are gone. The subscription is cancelled
    // first because its listener writes to such a local, and the bloc is closed before the
    // managers and services it works with are taken away.
    void TearDown() override {
        onboardingFired.cancel();
        if (bloc) bloc->close();
        bloc.reset();
        DI::unregister<CartDataManager>();
        DI::unregister<GoodsRetailPriceMemoryCache>();
        testing::stopStoreServices(worker);
        server.stop();
    }

    std::filesystem::path enterprisePath() const {
        return std::filesystem::path(dir.path().toStdString()) / "enterprise.db";
    }
    // Sets the company's switches (the rest of the row as it was).
    void company(const std::vector<std::pair<std::string, std::variant<int64_t, std::string>>>& values) {
        // Opens the enterprise file itself, beside the worker, so a switch can be changed between
        // two checkouts of the same test.
        auto db = zq_database_kit::Database::open(enterprisePath());
        for (const auto& [column, value] : values) {
            zq_database_kit::DbRow row{{"id", std::string("12")}};
            if (std::holds_alternative<int64_t>(value))
                row.set(column, std::get<int64_t>(value));
            else
                row.set(column, std::get<std::string>(value));
            // The update touches only the given column and so keeps the others. When it matches no
            // row the company does not exist yet, and the row is inserted; later columns in the
            // loop then find it.
            if (db->update("company", row, "id = ?", {std::string("12")}) == 0) db->insert("company", row);
        }
    }
    void start(bool online = true) {
        // The online flag is only the repository's answer about connectivity. It does not stop the
        // server, so a test can prove that an offline run sends nothing even though the server
        // would reply.
        auto repository =
            std::make_shared<GoodsRepository>([online]() -> QCoro::Task<bool> { co_return online; });
        // Needs the managers registered in SetUp. A test may close the bloc and call start again
        // to see a fresh cart start under changed switches.
        bloc = std::make_unique<CartListBloc>(carts, repository);
        CartListBloc::CheckoutHooks hooks;
        // Stands in for the price dialog: keeps each list it was asked about and answers with
        // confirmAnswer, where false means the cashier goes back to the cart.
        hooks.confirmChangedPrices = [this](std::vector<SkuItem> changed) -> QCoro::Task<bool> {
            priceChanged.push_back(changed);
            co_return confirmAnswer;
        };
        // Keeps only the rows of the latest call, while stockDialogs counts the calls.
        hooks.showInsufficientStock =
            [this](std::vector<data_module::StockCherryEntity> rows) -> QCoro::Task<> {
            shortRows = rows;
            ++stockDialogs;
            co_return;
        };
        hooks.openSettlement = [this](SettlementParameter parameter) { settled.push_back(parameter); };
        // Reads the member at each call, so a test can change the tour between two checkouts
        // without new hooks.
        hooks.onboardingProgress = [this] { return onboarding; };
        bloc->setCheckoutHooks(std::move(hooks));
    }
    // Puts the line straight into the cart, past the bloc's events, so nothing but the checkout
    // itself judges it.
    void add(SkuItem line) { carts->currentCart().items.push_back(std::move(line)); }
    // The run's toasts, dialogs and hand-over are done when it stops checking out.
    void checkout() {
        // The wait below looks for the flag to drop, so it counts on the flag being up once add
        // has returned; if it rose later, the wait could end before the run began.
        bloc->add(CartListCheckout{});
        ASSERT_TRUE(spinUntil([this] { return !bloc->isCheckingOut(); }));
    }
    // The lasting refusal's message, once shown, dismissed by its "Got it"; empty when none shows.
    QString refusalRead() {
        QWidget* dialog = nullptr;
        spinUntil([&] {
            // Dialogs dismissed earlier may still be children of the window, only hidden, so
            // visibility decides which one is meant.
            for (auto* surface : window.findChildren<QWidget*>(QStringLiteral("pavuConfirmDialog")))
                if (surface->isVisible()) dialog = surface;
            return dialog != nullptr;
        });
        if (!dialog) return {};
        auto* message = dialog->findChild<QWidget*>(QStringLiteral("refusal"));
        // The text is read before the button is pressed, as the dialog may not exist afterwards.
        const QString text = message ? message->accessibleName() : QString();
        if (auto* gotIt = dialog->findChild<QWidget*>(QStringLiteral("confirm")))
            QAccessible::queryAccessibleInterface(gotIt)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        // Dismissing may hide the dialog or delete it. The guarded pointer turns null on deletion,
        // so the wait covers both cases without touching a freed widget.
        const QPointer<QWidget> shown(dialog);
        EXPECT_TRUE(spinUntil([&] { return !shown || !shown->isVisible(); }));
        return text;
    }
    // Counts from the start of the server, not from the last checkout: the numbers add up over all
    // runs and rounds of a test.
    int requestsTo(const char* path) const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
    // The latest matching request wins. With no match the result is empty, which is not valid JSON
    // for the callers that parse it.
    std::string lastBody(const char* path) const {
        std::string body;
        for (const auto& request : server.requests())
            if (request.path == path) body = request.body;
        return body;
    }

    // First member and so the last one destroyed: the folder outlives the worker and the cart
    // objects below.
    QTemporaryDir dir;
    QWidget window;
    pos_module::PosTexts texts;
    devserver::DevServer server;
    data_module::SyncWorker worker;
    std::shared_ptr<GoodsRetailPriceMemoryCache> cache;
    std::shared_ptr<CartDataManager> carts;
    std::unique_ptr<CartListBloc> bloc;
    int flushes = 0;
    // The cashier's answer to the changed prices: true goes on to settlement, false returns to the
    // cart.
    bool confirmAnswer = true;
    // One entry for each time the price dialog was asked for, so its size is also the number of
    // dialogs.
    std::vector<std::vector<SkuItem>> priceChanged;
    std::vector<data_module::StockCherryEntity> shortRows;
    int stockDialogs = 0;
    std::vector<SettlementParameter> settled;
    std::optional<data_module::OnboardingProgressEntity> onboarding;
    // A member rather than a local, so TearDown cancels it even when a failed assert leaves the
    // test early.
    core_module::StreamSubscription onboardingFired;
};

// Walks through the checks in the order the run makes them: empty cart, zero price, customer,
// salesperson. Each step clears away the reason for the one before, otherwise the run would stop
// there again.
TEST_F(CartCheckoutTest, EachCheckStopsWithItsToastAndLeavesTheCart) {
    start();
    checkout();
    EXPECT_EQ(toastLabelsText(), "Please select products");
    EXPECT_TRUE(settled.empty());

    add(coLine(1, "0"));
    // The price in force counts, not the original one: a change to 0 makes a line of 5 unsaleable,
    // while the next line, changed from 0 to 4, passes. Both refused lines come in one toast.
    add(coLine(2, "5").copyWith({.changedPrice = std::string("0")}));
    add(coLine(3, "0").copyWith({.changedPrice = std::string("4")}));
    checkout();
    EXPECT_EQ(toastLabelsText(), "[Line 1] Price is 0, Not for Sale\n[Line 2] Price is 0, Not for Sale");
    EXPECT_EQ(carts->currentCart().items.size(), 3u);

    carts->currentCart().items = {coLine(4, "10")};
    // a choice left to make: the refusal stays until the cashier dismisses it
    company({{"cus_info_verification", 1}});
    checkout();
    EXPECT_EQ(refusalRead(), "Please select a customer");

    // The customer switch goes off in the same step, or the run would stop at the customer again
    // and not reach the salesperson.
    company({{"cus_info_verification", 0}, {"salesman_info_verification", 1}});
    checkout();
    EXPECT_EQ(refusalRead(), "Please select the salesperson!");
    EXPECT_TRUE(settled.empty());
    EXPECT_FALSE(bloc->isCheckingOut());
}

// A member whose local row is gone must not count as the chosen customer. The customer switch
// makes this visible: the refusal comes although the cart had a member when the checkout started.
TEST_F(CartCheckoutTest, ALocallyDeletedMemberIsDroppedAndTomorrowStopsTheRun) {
    start();
    add(coLine(30, "10"));
    data_module::MemberEntity gone;
    gone.dbID = 9999;  // no such local row
    gone.name = "Ann";
    carts->currentCart().member = gone;
    company({{"cus_info_verification", 1}});
    checkout();
    EXPECT_EQ(refusalRead(), "Please select a customer");

    carts->currentCart().member = std::nullopt;
    company({{"cus_info_verification", 0}, {"allow_future_date", 0}});
    using namespace std::chrono;
    const auto today = floor<days>(data_module::localNow());
    // One o'clock tomorrow: a later day, which is refused while future dates are off.
    bloc->add(CartListTimeEvent{data_module::LocalDateTime(today + days(1) + hours(1))});  // taken at once
    checkout();
    EXPECT_TRUE(toastLabelsText().startsWith("Future dates are disabled in the system."));
    EXPECT_TRUE(settled.empty());

    // One minute before midnight today may well lie ahead of the present moment, yet it passes,
    // because only the calendar day is compared.
    bloc->add(CartListTimeEvent{data_module::LocalDateTime(today + hours(23) + minutes(59))});
    checkout();
    EXPECT_EQ(settled.size(), 1u);
    EXPECT_FALSE(settled[0].member().has_value());
}

// From noon, 11 hours more is 23:00 on the same day and not after it; 12 hours more is midnight,
// already the next day; 12 hours less is the start of the same day.
TEST_F(CartCheckoutTest, OrderDatesAreJudgedByCalendarDay) {
    using namespace std::chrono;
    const auto noon = floor<days>(data_module::localNow()) + hours(12);
    EXPECT_FALSE(isAfterDay(noon + hours(11), noon));
    EXPECT_TRUE(isAfterDay(noon + hours(12), noon));
    EXPECT_FALSE(isAfterDay(noon - hours(12), noon));
}

// With stock verification off neither the prices nor the stock are asked for. The settlement gets
// the cart's id and its total, 12 times 2 being 24.
TEST_F(CartCheckoutTest, WithoutStockCheckNothingIsAskedAndSettlementOpens) {
    start();
    add(coLine(5, "12", 2));
    checkout();
    EXPECT_EQ(requestsTo(kCoPricePath), 0);
    EXPECT_EQ(requestsTo(kCoStockPath), 0);
    ASSERT_EQ(settled.size(), 1u);
    ASSERT_EQ(settled[0].items().size(), 1u);
    EXPECT_FALSE(settled[0].items()[0].isPresale);
    EXPECT_EQ(settled[0].cartId(), carts->currentCart().id);
    EXPECT_FALSE(settled[0].customerCredit());
    EXPECT_EQ(settled[0].cartTotal(), std::optional<std::string>("24"));
}

// A failed transport and a refusal by the server are told apart: status 500 and a dropped
// connection give the offline tip, while a reply with another code shows the server's own message.
// None of them opens the settlement.
TEST_F(CartCheckoutTest, ServerFailuresGiveTheOfflineTipOrTheServersMessage) {
    company({{"mandatory_inventory_verification", 1}});
    struct Case {
        const char* name;
        devserver::Fault fault;
        QString toast;
    };
    const QString offline = texts.mandatory_inventory_verification_offline_order_tip();
    const std::vector<Case> cases = {
        {"http error", {.path = kCoPricePath, .status = 500, .body = std::string("{}")}, offline},
        {"dropped", {.path = kCoPricePath, .drop = true}, offline},
        {"business code",
         {.path = kCoPricePath, .status = 200, .body = coEnvelope(nullptr, "7", "Price list locked")},
         QStringLiteral("Price list locked")},
    };
    start();
    add(coLine(6, "10"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases all answer on the price path, so the previous fault has to go before the next
        // is added. The cart needs no reset, because a refused run leaves its line in place.
        server.clearFaults();
        server.addFault(c.fault);
        checkout();
        EXPECT_EQ(toastLabelsText(), c.toast);
        EXPECT_TRUE(settled.empty());
    }
}

// Under setting 2 an offline checkout skips the server and settles with the prices the cart has.
// Under setting 1 the same situation stops the run, as another test here shows.
TEST_F(CartCheckoutTest, OnlineOnlyWhileOfflineGoesOnWithCachedPrices) {
    company({{"mandatory_inventory_verification", 2}});
    start(false);
    add(coLine(7, "10"));
    checkout();
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_EQ(settled.size(), 1u);
}

TEST_F(CartCheckoutTest, ChangedPricesAreShownAndKeptWhenTheCashierReturns) {
    company({{"mandatory_inventory_verification", 1}});
    server.addFault({.path = kCoPricePath,
                     .status = 200,
                     .body = coEnvelope(coPrices({{7, "11"}, {8, "20"}, {9, "30"}}))});
    server.addFault({.path = kCoStockPath, .status = 200, .body = coEnvelope(nlohmann::json::array())});
    start();
    add(coLine(7, "10"));
    add(coLine(8, "15").copyWith({.changedPrice = std::string("14")}));  // a changed price is kept
    add(coLine(9, "30"));
    confirmAnswer = false;
    checkout();
    ASSERT_EQ(priceChanged.size(), 1u);
    ASSERT_EQ(priceChanged[0].size(), 1u);
    EXPECT_EQ(priceChanged[0][0].originPrice, "11");
    // The new price stays in the cart although the cashier went back, so the next checkout finds
    // no difference and does not ask again.
    EXPECT_EQ(carts->currentCart().items[0].originPrice, "11");
    EXPECT_EQ(carts->currentCart().items[1].originPrice, "15");
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(settled.empty());
    // Three lines, but one goods id in the request: ids are sent once each.
    EXPECT_EQ(nlohmann::json::parse(lastBody(kCoPricePath)),
              (nlohmann::json{{"storeId", kCoStoreId}, {"goodsIds", {kCoGoods}}}));

    confirmAnswer = true;
    checkout();
    EXPECT_EQ(priceChanged.size(), 1u);  // nothing differs any more
    EXPECT_EQ(settled.size(), 1u);
}

// Quantities are summed per sku in base units. Sku 1010 needs 3 boxes of 12 plus 1 loose, 37. Sku
// 1901 needs 2 straps for each of the 3 boxes plus the gift's 1, which is 7. The made-to-order
// line asks nothing for its own sku, only for its gift.
TEST_F(CartCheckoutTest, ReservedStockSumsBaseQuantitiesAndStopsOnShortRows) {
    company({{"mandatory_inventory_verification", 1}});
    server.addFault({.path = kCoPricePath, .status = 200, .body = coEnvelope(nlohmann::json::array())});
    start();
    auto bundle = std::make_shared<data_module::PromotionBundle>();
    data_module::PromotionBundledItem item;
    item.skuId = 1901;
    item.qty = 2;
    item.name = "Strap";
    bundle->bundledItems = std::vector<data_module::PromotionBundledItem>{item};
    auto gift = std::make_shared<data_module::PromotionGift>();
    data_module::PromotionBundledItem giftItem;
    giftItem.skuId = 1901;
    giftItem.qty = 1;
    giftItem.name = "Strap";
    gift->bundledItems = std::vector<data_module::PromotionBundledItem>{giftItem};

    SkuItem boxed = coLine(10, "5", 3);
    boxed.unitConvertValue = 12;
    boxed.promotion = bundle;
    SkuItem made = coLine(11, "9", 4);
    made.productionMethod = "MADE_TO_ORDER";
    made.promotion = gift;
    SkuItem loose = coLine(10, "5", 1);
    // The loose line shares the boxed line's id on purpose, so that their quantities are added
    // together. Its uuid is changed to keep the two lines distinct in the cart.
    loose.uuid = "uuid-10b";
    add(boxed);
    add(made);
    add(loose);
    // 100 covers the 37 needed of sku 1010, while 3 falls short of the 7 needed of sku 1901; one
    // short sku is enough to stop the run.
    server.addFault({.path = kCoStockPath,
                     .status = 200,
                     .body = coEnvelope({{{"goodSpecificsInfoId", 1010}, {"availableStockCount", "100"}},
                                         {{"goodSpecificsInfoId", 1901}, {"availableStockCount", "3"}}})});
    checkout();
    EXPECT_EQ(nlohmann::json::parse(lastBody(kCoStockPath)),
              (nlohmann::json{{"reqList",
                               {{{"goodSpecificsInfoId", 1010}, {"nums", "37"}},
                                {{"goodSpecificsInfoId", 1901}, {"nums", "7"}}}}}));
    ASSERT_EQ(stockDialogs, 1);
    // The hook is given both rows, the sufficient one too. Leaving that one out is the page's
    // work, which is why it shows a single row below.
    ASSERT_EQ(shortRows.size(), 2u);
    EXPECT_EQ(shortRows[1].reqNums, QuantityElement::from(7));
    EXPECT_EQ(shortRows[1].goodsName, std::optional<std::string>("Strap"));
    EXPECT_FALSE(isShortStockCherry(shortRows[0]));
    EXPECT_TRUE(settled.empty());

    InsufficientStockCherryDialogPage page(shortRows);
    EXPECT_EQ(page.shownRows(), 1);
}

// The prices are still asked for, but an empty reservation list means no stock request, and the
// run goes on to settlement instead of stopping.
TEST_F(CartCheckoutTest, ACartWithNoSkuToReserveSendsNoStockRequest) {
    company({{"mandatory_inventory_verification", 1}});
    server.addFault({.path = kCoPricePath, .status = 200, .body = coEnvelope(nlohmann::json::array())});
    start();
    SkuItem made = coLine(14, "9", 2);  // made to order, no promotion items: nothing to reserve
    made.productionMethod = "MADE_TO_ORDER";
    add(made);
    checkout();
    EXPECT_EQ(requestsTo(kCoPricePath), 1);
    EXPECT_EQ(requestsTo(kCoStockPath), 0);
    EXPECT_EQ(stockDialogs, 0);
    EXPECT_EQ(settled.size(), 1u);
}

TEST_F(CartCheckoutTest, AlwaysWhileOfflineStopsWithTheOfflineTip) {
    company({{"mandatory_inventory_verification", 1}});
    // The network is taken away at the server as well as in the repository's answer, so no route
    // is left by which prices could arrive.
    server.setNetworkAway(true);
    start(false);
    add(coLine(15, "10"));
    checkout();
    EXPECT_EQ(toastLabelsText(), texts.mandatory_inventory_verification_offline_order_tip());
    EXPECT_TRUE(priceChanged.empty());
    EXPECT_TRUE(settled.empty());
    EXPECT_EQ(carts->currentCart().items.size(), 1u);
    EXPECT_FALSE(bloc->isCheckingOut());
}

// The last process of the tour, with its first step and first scene.
data_module::OnboardingProgressEntity coTour(const char* processStatus, const char* stepStatus,
                                             bool withScene = true) {
    // An earlier process is also in progress but has no steps. A reader that took the first
    // process instead of the last would find nothing to fire.
    data_module::OnboardingProgressAllProcesses done;
    done.processStatus = "IN_PROGRESS";  // an earlier process: only the last one counts
    data_module::OnboardingProgressAllProcesses flow;
    flow.processStatus = processStatus;
    std::vector<data_module::OnboardingProgressAllProcessesSubProcesses> steps(2);
    // The ids 51 and 61 come back as text in the fired event. The second step has a different id,
    // so taking the wrong step would show.
    steps[0].subProcessId = 51;
    steps[0].subProcessStatus = stepStatus;
    steps[1].subProcessId = 52;
    steps[1].subProcessStatus = "NOT_STARTED";
    std::vector<data_module::OnboardingProgressAllProcessesSubProcessesScenes> scenes(1);
    scenes[0].sceneId = 61;
    flow.subProcesses = steps;
    // Without a scene the list is set but empty. The decltype gives both branches of the
    // conditional the same type.
    flow.subScenes = withScene ? scenes : decltype(scenes){};
    data_module::OnboardingProgressEntity progress;
    progress.allProcesses.set({done, flow});
    return progress;
}

// The step fires when the last process is in progress, its first step is not completed and there
// is a scene to name. Whatever the tour says, the settlement opens: it only accompanies the
// checkout.
TEST_F(CartCheckoutTest, TheOnboardingStepFiresOnlyWhileTheTourWaitsForIt) {
    std::vector<UpdateOnboardingEvent> fired;
    onboardingFired = core_module::EventHub::on<UpdateOnboardingEvent>().listen(
        [&fired](const UpdateOnboardingEvent& event) { fired.push_back(event); });
    start();
    add(coLine(16, "10"));
    struct Case {
        const char* name;
        std::optional<data_module::OnboardingProgressEntity> tour;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"no tour", std::nullopt, false},
        {"step not started", coTour("IN_PROGRESS", "NOT_STARTED"), true},
        {"step in progress", coTour("IN_PROGRESS", "IN_PROGRESS"), true},
        {"step completed", coTour("IN_PROGRESS", "COMPLETED"), false},
        {"process completed", coTour("COMPLETED", "NOT_STARTED"), false},
        {"process not started", coTour("NOT_STARTED", "NOT_STARTED"), false},
        {"no scene", coTour("IN_PROGRESS", "NOT_STARTED", false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, since the counts below are meant for a single
        // checkout.
        fired.clear();
        settled.clear();
        onboarding = c.tour;
        checkout();
        EXPECT_EQ(settled.size(), 1u);  // the step never stops the run
        if (!c.fires) {
            EXPECT_TRUE(fired.empty());
            continue;
        }
        // The event may be delivered after the run has ended, so it is waited for and not read at
        // once.
        ASSERT_TRUE(spinUntil([&] { return fired.size() == 1u; }));
        EXPECT_EQ(fired[0],
                  (UpdateOnboardingEvent{
                      .step = OnboardingStep::selectProduct, .sceneId = "61", .subProcessId = "51"}));
    }
}

TEST_F(CartCheckoutTest, ASecondCheckoutWhileWaitingIsIgnoredAndALineAddedMeanwhileIsChecked) {
    company({{"mandatory_inventory_verification", 1}});
    // Holds the first price answer until releaseHeld, which keeps the run waiting while the test
    // changes the cart. It serves one request only; the fault added next answers the later round.
    server.addFault({.path = kCoPricePath,
                     .status = 200,
                     .body = coEnvelope(coPrices({{12, "13"}})),
                     .times = 1,
                     .hold = true});
    server.addFault({.path = kCoPricePath, .status = 200, .body = coEnvelope(coPrices({{12, "13"}}))});
    server.addFault({.path = kCoStockPath, .status = 200, .body = coEnvelope(nlohmann::json::array())});
    start();
    add(coLine(12, "10"));
    bloc->add(CartListCheckout{});
    // The request has to be at the server before the cart is touched; otherwise the scanned line
    // could be part of the first round and nothing would have changed meanwhile.
    ASSERT_TRUE(spinUntil([this] { return requestsTo(kCoPricePath) == 1; }));
    bloc->add(CartListCheckout{});
    // a scan while the price request waits: the line goes in front and shifts every index
    carts->currentCart().items.insert(carts->currentCart().items.begin(), coLine(13, "50"));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([this] { return !bloc->isCheckingOut(); }));
    const auto& items = carts->currentCart().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].uuid, "uuid-13");
    EXPECT_EQ(items[0].originPrice, "50");  // not overwritten by the repriced line
    EXPECT_EQ(items[1].originPrice, "13");
    ASSERT_EQ(settled.size(), 1u);  // one run; its second round saw the scanned line
    EXPECT_EQ(settled[0].items().size(), 2u);
    // One request for each of the two rounds. The second press adds none, as it was ignored while
    // the run was waiting.
    EXPECT_EQ(requestsTo(kCoPricePath), 2);
}

// A store that asks for a salesperson pulls the list as the cart starts, and keeps it for a cashier
// who goes offline before choosing; a store that asks for none pulls nothing.
TEST_F(CartCheckoutTest, AStoreThatAsksForASalespersonKeepsTheListOnceTheCartStarts) {
    QTemporaryDir prefs;
    auto storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                      prefs.filePath("prefs.json"));
    storage->init();
    // Only this test registers a storage, on a folder of its own, so the kept list cannot come
    // from another test. It is unregistered at the end because the container outlives the test.
    DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
    constexpr const char* kPersonElect = "/api/user/salesman/personElect";
    start();
    add(coLine(1, "10"));
    checkout();  // its checks wait behind the start's question: the start asked nothing
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(requestsTo(kPersonElect), 0) << "the store without the switch asked too";
    // The switch is looked at when a cart starts, so the old bloc is closed and a new one started
    // after the setting changes.
    bloc->close();
    bloc.reset();
    company({{"salesman_info_verification", 1}});
    start();
    // Reads the stored list anew at each call, as the pull finishes some time after start returns.
    const auto kept = [&] {
        return pavu_test::await(
            storage->get<QString>(QString::fromStdString(keptSalesPersonKey(kCoStoreId))));
    };
    ASSERT_TRUE(spinUntil([&] { return kept().has_value(); }));
    EXPECT_EQ(requestsTo(kPersonElect), 1);
    EXPECT_TRUE(kept()->contains(QStringLiteral("Amina Otieno")));
    DI::unregister<zq_storage_kit::KVStorageService>();
}

// A cart changed under every round of checks opens no settlement, and the cashier is told so.
TEST_F(CartCheckoutTest, ACartThatKeepsChangingStopsWithItsToast) {
    // Verification is on so that each round has a price request to wait for; the test uses that
    // pause to change the cart.
    company({{"mandatory_inventory_verification", 1}});
    for (int round = 0; round < 3; ++round)
        server.addFault({.path = kCoPricePath,
                         .status = 200,
                         .body = coEnvelope(coPrices({{12, "10"}})),
                         .times = 1,
                         .hold = true});
    server.addFault({.path = kCoStockPath, .status = 200, .body = coEnvelope(nlohmann::json::array())});
    start();
    add(coLine(12, "10"));
    bloc->add(CartListCheckout{});
    for (int round = 1; round <= 3; ++round) {
        // Request counts add up over the run, so the round's number is also the total expected so
        // far.
        ASSERT_TRUE(spinUntil([&] { return requestsTo(kCoPricePath) == round; }));
        // The ids 31 to 33 give each round a new line, so the cart differs from the one just
        // checked. After the third change the run gives up instead of starting a fourth round.
        carts->currentCart().items.push_back(coLine(30 + round, "5"));
        server.releaseHeld();
    }
    ASSERT_TRUE(spinUntil([this] { return !bloc->isCheckingOut(); }));
    EXPECT_TRUE(settled.empty());
    EXPECT_EQ(toastLabelsText(), "The cart changed while it was checked: press Check Out again");
}

TEST_F(CartCheckoutTest, ThePriceChangedPageClosesWithTrueOnlyOnCheckOut) {
    std::vector<SkuItem> changed = {coLine(20, "12.5"), coLine(21, "3")};
    // Only the first line has a specification; the second shows "--" in its place, and both texts
    // are looked for below.
    changed[0].specificationAttribute = "Red";
    PriceDidChangedPage page(changed);
    page.resize(PriceDidChangedPage::kDesktopWidth, 520);
    page.show();
    // The list gets its fixed height only once the layout has run, so the labels are read after
    // that.
    ASSERT_TRUE(spinUntil([&] { return page.list()->height() == PriceDidChangedPage::kListHeight; }))
        << page.list()->height();
    QStringList shown;
    for (auto* label : page.findChildren<QLabel*>()) shown << label->text();
    EXPECT_TRUE(shown.contains("Red"));
    EXPECT_TRUE(shown.contains("--"));
    EXPECT_TRUE(shown.contains("Latest Price"));
    // Saves a picture of the page to the temporary folder for looking at; the test does not depend
    // on it.
    page.grab().save(
        QString::fromStdString((std::filesystem::temp_directory_path() / "price_did_changed.png").string()));
}

// Clicks the middle of a button where a user would: on the widget under the point.
void coClick(QWidget* w) {
    // QTest delivers the event to the widget it is given, so the child under the centre is looked
    // up and the point converted to its coordinates. The button itself is used when no child lies
    // there.
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// Stands outside the checkout fixture because the sheet needs no server, worker or cart; it loads
// the texts and the currency symbol itself. The loop builds a new sheet for each button, as each
// gives one answer.
TEST(PriceDidChangedPageTest, TheMobileSheetListsTheLinesAndAnswersInANarrowWindow) {
    pos_module::testing::loadTexts("en");
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    std::vector<SkuItem> changed = {coLine(40, "1250.5"), coLine(41, "3")};
    changed[0].specificationAttribute = "Red";
    for (const bool checkOut : {true, false}) {
        SCOPED_TRACE(checkOut ? "check out" : "return to cart");
        // Declared before the window, which owns the sheet, so the vector that the sheet's
        // callback refers to is still there when the sheet is destroyed.
        std::vector<bool> answers;
        QWidget window;
        window.resize(375, 700);
        auto* sheet = new PriceDidChangedMobileLayout(
            changed, [&answers](bool answer) { answers.push_back(answer); }, &window);
        sheet->setGeometry(0, 100, 375, 600);
        window.show();
        QWidget* const tapped = checkOut ? sheet->checkOutButton() : sheet->returnButton();
        ASSERT_TRUE(spinUntil([&] { return tapped->isVisible() && !tapped->geometry().isEmpty(); }));
        const auto& rows = sheet->rows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0]->cell(2)->text(), "Latest Price(KSh)");
        EXPECT_TRUE(rows[0]->roundsTop());
        EXPECT_EQ(rows[1]->cell(0)->text(), "Line 40");
        EXPECT_EQ(rows[1]->cell(1)->text(), "Red");
        EXPECT_EQ(rows[2]->cell(1)->text(), "--");
        EXPECT_EQ(rows[2]->cell(2)->text(), "3");
        EXPECT_TRUE(rows[2]->roundsBottom());
        EXPECT_NE(rows[1]->background(), rows[2]->background());  // alternating shades
        auto* notice = sheet->findChild<ChangeNoticeView*>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->message()->text(),
                  "The prices of the following products have changed. Do you want to continue?");
        EXPECT_EQ(sheet->checkOutButton()->accessibleName(), "Check Out");
        EXPECT_EQ(sheet->returnButton()->accessibleName(), "Return to Cart");
        coClick(tapped);
        ASSERT_TRUE(spinUntil([&] { return !answers.empty(); }));
        // Lets whatever is still queued run, so that a second answer to the same tap would show up
        // in the comparison below.
        ASSERT_TRUE(spinPastQueued());  // one tap, one answer
        EXPECT_EQ(answers, std::vector<bool>{checkOut});
    }
}

}  // namespace
}  // namespace pos_module

namespace pos_module {
namespace {

// Ctrl+Enter, "Confirm & order" and a chosen member add the checkout straight to the bloc: the
// guard has to hold there too.
TEST_F(CartCheckoutTest, ABundleLineWithoutItsSerialsStopsEveryCheckoutAndIsSelected) {
    // The line's quantity of 2 with one serial item in the bundle asks for two serials. One is
    // there, so the checkout stops with a toast naming the line and moves the selection to it.
    start();
    data_module::PromotionBundledItem item;
    item.name = "Earphones";
    item.qty = 1;
    item.isSerial = true;
    item.serial = std::vector<std::string>{"SN1"};
    auto bundle = std::make_shared<data_module::PromotionBundle>();
    bundle->bundledItems = std::vector<data_module::PromotionBundledItem>{item};
    add(coLine(40, "10"));
    auto line = coLine(41, "20", 2);
    line.promotion = bundle;
    add(line);
    bloc->add(CartListUpdateIndexSelectedItem{0});  // taken at once
    checkout();
    EXPECT_EQ(toastLabelsText(), "Please confirm the IMEI of the [Line 41]");
    EXPECT_TRUE(settled.empty());
    EXPECT_EQ(carts->currentCart().selectedItemUuid, std::optional<std::string>("uuid-41"));
    EXPECT_EQ(bloc->firstUnmatchedSerialIndex(), 1);

    item.serial = std::vector<std::string>{"SN1", "SN2"};
    // The cart's line shares this bundle through its pointer, so replacing the items here changes
    // the line in the cart as well. The list has to be set again because it holds a copy of item.
    bundle->bundledItems = std::vector<data_module::PromotionBundledItem>{item};
    EXPECT_EQ(bloc->firstUnmatchedSerialIndex(), -1);
    checkout();
    EXPECT_EQ(settled.size(), 1u);
}

}  // namespace
}  // namespace pos_module
