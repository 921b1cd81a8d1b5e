// The redeem dialogs of goods with and without serial numbers: their blocs against the dev
// server's points mall and the serial table's pager.
#include "pos_module/src/screen/redemption/redeem_normal_bloc.h"
#include "pos_module/src/screen/redemption/redeem_normal_dialog.h"
#include "pos_module/src/screen/redemption/redeem_serial_bloc.h"
#include "pos_module/src/screen/redemption/redeem_serial_dialog.h"
#include "pos_module/src/screen/redemption/redeem_serial_page.h"
#include "pos_module/src/screen/redemption/redeem_serial_select_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/data_module_api.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/src/screen/redemption/redemption_route_args.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDir>
#include <QLabel>

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using pavu_test::spinUntil;

// pointRequests counts this path, which tells whether a member's points were asked for at all.
constexpr const char* kRedeemPointsPath = "/api/user/pointAccount/batchGetByPosMemberIds";
constexpr int64_t kRedeemTeaGoods = 92003;     // two SKUs by colour, a third colour disabled
constexpr int64_t kRedeemSerialGoods = 92012;  // serial, two SKUs, 20 numbers

data_module::MemberEntity redeemMember(std::optional<int64_t> id, std::string name) {
    data_module::MemberEntity member;
    member.id = id;
    member.name = std::move(name);
    return member;
}

// The fixture runs a dev server, registers the services that the blocs look up, and listens for
// the refresh events. Booking and price questions are replaced by actions that write down their
// arguments, so tests drive a bloc with events and then read these records.
class RedeemDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function static loads the English texts once and keeps them for the whole program; the
        // toasts are compared with their English wording.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        data_module::initDataJsonConvert();
        // Without a port there is no base URL to work with, so the set-up stops here.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        core_module::DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
        window.resize(1280, 800);
        window.show();
        // The router gets its host window before the first route is pushed. HomeRoute stays at the
        // bottom of the stack, below what a test pushes.
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // Removes a toast that an earlier test may have left, which toastText would otherwise
        // read.
        delete core_module::detail::currentToast();
        // Both listeners write into this object, so TearDown has to cancel them before the fixture
        // goes away.
        refreshed = core_module::EventHub::on<RedemptionRefreshEvent>().listen(
            [this](const RedemptionRefreshEvent& e) { refreshedGoods.push_back(e.goods); });
        recordsRefreshed = core_module::EventHub::on<RedemptionRecordsRefreshEvent>().listen(
            [this](const RedemptionRecordsRefreshEvent&) { ++recordReloads; });
    }
    void TearDown() override {
        // The subscriptions go first because their handlers use this object. The services follow
        // in the reverse order of their registration, and the server stops last.
        refreshed.cancel();
        recordsRefreshed.cancel();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<PosSession>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        server.stop();
    }

    // Asks the points mall for this one goods, so prices set with setPointMallSkuPrice before the
    // call are in the result and later ones are not. That gap is what the price-change tests use.
    data_module::GoodsEntity goods(int64_t spuId) {
        auto page = pavu_test::await(
            data_module::pointMallGoodPage(*api, 1, 1, testing::kFixtureStoreId, std::nullopt, spuId));
        EXPECT_TRUE(page.isRight());
        return page.right()->data.at(0);
    }
    size_t pointRequests() const {
        size_t n = 0;
        for (const auto& request : server.requests()) n += request.path == kRedeemPointsPath;
        return n;
    }
    // Reads the toast only when it is itself a label; otherwise, or with no toast, the text is
    // empty.
    static QString toastText() {
        auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
        return label ? label->text() : QString();
    }
    // The actions answer like the real question and booking would, but only record what they were
    // given. Each bloc made with them must not outlive the fixture, as they hold its address.
    RedeemNormalActions normalActions() {
        return {.confirmChange = [this](data_module::GoodsEntity,
                                        data_module::GoodsSkuData sku) -> QCoro::Task<bool> {
                    confirmedSkus.push_back(sku);
                    // The answer is passed as a parameter, which copies it into the coroutine. A
                    // capture would belong to the temporary lambda, which is gone once this
                    // statement ends. confirmAnswer is read when the question is asked, so a test
                    // can change it between two tries.
                    return [](bool answer) -> QCoro::Task<bool> { co_return answer; }(confirmAnswer);
                },
                .book = [this](data_module::MemberEntity customer, data_module::GoodsEntity,
                               core_module::QuantityElement quantity,
                               data_module::GoodsSkuData sku) -> QCoro::Task<bool> {
                    // The price is recorded along with the SKU so that a test can tell whether the
                    // fresh price or the one first shown was booked.
                    booked.push_back({customer.name, quantity.toString().toStdString(), sku.skuId.value_or(0),
                                      sku.retailPrice.value_or("")});
                    return [](bool answer) -> QCoro::Task<bool> { co_return answer; }(true);
                },
                .close = [this] { ++closes; }};
    }
    // These are the same records for serial goods, where a booking is a list of numbers and not a
    // quantity.
    RedeemSerialActions serialActions() {
        return {.confirmChange = [this](data_module::GoodsEntity,
                                        std::vector<data_module::GoodsSkuData> changed) -> QCoro::Task<bool> {
                    // The list is replaced and not extended, so its size is that of the latest
                    // question. confirmedSkus, in contrast, grows by one for each question.
                    changedSkus = changed;
                    return [](bool answer) -> QCoro::Task<bool> { co_return answer; }(confirmAnswer);
                },
                .book = [this](data_module::MemberEntity customer, data_module::GoodsEntity,
                               std::vector<data_module::SerialGoodsEntity>,
                               std::vector<std::string> serials) -> QCoro::Task<bool> {
                    bookedSerials.push_back(serials);
                    (void)customer;
                    return [](bool answer) -> QCoro::Task<bool> { co_return answer; }(true);
                },
                .close = [this] { ++closes; }};
    }

    struct Booked {
        std::string customer;
        std::string quantity;
        int64_t skuId;
        std::string price;
    };

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    // Members are destroyed in reverse order, so the window outlives the router and the navigator
    // declared below it.
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
    core_module::StreamSubscription refreshed;
    core_module::StreamSubscription recordsRefreshed;
    std::vector<data_module::GoodsEntity> refreshedGoods;
    int recordReloads = 0;
    // By default the user cancels; a test sets this to true to accept the changed price.
    bool confirmAnswer = false;
    std::vector<data_module::GoodsSkuData> confirmedSkus;
    std::vector<data_module::GoodsSkuData> changedSkus;
    std::vector<Booked> booked;
    std::vector<std::vector<std::string>> bookedSerials;
    int closes = 0;
};

// ---- goods without serial numbers ----

TEST_F(RedeemDialogTest, TheSpecificationStartsAtTheGivenTheCheapestOrTheFirstOptions) {
    auto tea = goods(kRedeemTeaGoods);
    const auto groups = RedeemNormalBloc::attributeGroupsOf(tea);
    ASSERT_EQ(groups.size(), 1u);
    // The group on offer has Red, option 81, and Blue, option 82. The third colour is disabled and
    // must not become a starting choice.
    EXPECT_EQ(groups[0].attributeList->size(), 2u) << "the disabled colour is left out";

    auto allDisabled = tea;
    data_module::GoodsSpuDataAttributeData dead;
    dead.attributeGroupId = 9;
    data_module::GoodsSpuDataAttributeElement off;
    off.id = 91;
    off.disabled = true;
    dead.attributeList = std::vector<data_module::GoodsSpuDataAttributeElement>{off};
    allDisabled.spuData->attributeData->push_back(dead);
    EXPECT_EQ(RedeemNormalBloc::attributeGroupsOf(allDisabled).size(), 1u)
        << "a group without options is hidden";

    // prices holds the new prices of SKU 60030 and SKU 60031 in that order, and option is the
    // choice expected in group 8.
    struct Case {
        const char* name;
        std::optional<int64_t> skuId;
        std::vector<std::string> prices;
        int64_t option;
    };
    const Case cases[] = {
        {"a given SKU", 60031, {"9.00", "12.00"}, 82},
        {"none: the cheapest", std::nullopt, {"12.00", "9.00"}, 82},
        {"none: the first of equal prices", std::nullopt, {"9.00", "9.00"}, 81},
        {"a SKU the goods lacks: first options", 1, {"12.00", "9.00"}, 81},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto priced = tea;
        (*priced.skuData)[0].retailPrice = c.prices[0];
        (*priced.skuData)[1].retailPrice = c.prices[1];
        // A given SKU wins even when it is the dearer one, as in the first case with 12.00 against
        // 9.00. An unknown SKU does not fall back to the cheapest: it starts at option 81 although
        // option 82 costs less.
        const auto selection = RedeemNormalBloc::initialSelection(priced, groups, c.skuId);
        EXPECT_EQ(selection.at(8), c.option);
        const auto matched = RedeemNormalBloc::matchSku(priced, groups, selection);
        ASSERT_TRUE(matched);
        // The selection has to lead back to a SKU: option 81 to 60030 and option 82 to 60031.
        EXPECT_EQ(matched->skuId, c.option == 81 ? 60030 : 60031);
    }
}

TEST_F(RedeemDialogTest, ChipsRematchTheQuantityStaysInRangeAndThePointsFollow) {
    RedeemNormalBloc bloc(normalActions());
    auto tea = goods(kRedeemTeaGoods);  // Red 26.50, Blue 30.00, 100 points a unit of money
    bloc.add(RedeemNormalInitEvent{.item = tea, .skuId = 60030});
    // Events are handled after add returns, so each check first waits until the state shows the
    // result.
    ASSERT_TRUE(spinUntil([&] { return bloc.state().matchedSku.has_value(); }));
    EXPECT_EQ(bloc.state().unitPrice(), "26.50");
    // 26.50 at 100 points for each 1 of money gives 2650, and the quantity starts at 1.
    EXPECT_EQ(bloc.state().unitPoints(), 2650);
    EXPECT_EQ(bloc.state().totalPoints(), 2650);

    bloc.add(RedeemNormalSelectAttributeEvent{8, 82});
    bloc.add(RedeemNormalChangeQuantityEvent{core_module::QuantityElement::from(3)});
    // Waiting for the quantity is enough for both events, since they are handled in the order they
    // were added.
    ASSERT_TRUE(spinUntil([&] { return bloc.state().quantity == core_module::QuantityElement::from(3); }));
    EXPECT_EQ(bloc.state().matchedSku->skuId, 60031);
    // Three of Blue cost 3 x 30.00 = 90, which is 9000 points.
    EXPECT_EQ(bloc.state().totalPoints(), 9000);

    // Each pair is a typed quantity and the one kept. The range is 1 to 9999, so 0 and -4 become
    // 1, and 10000 becomes 9999.
    const std::pair<int64_t, int64_t> quantities[] = {{0, 1}, {-4, 1}, {10000, 9999}, {9999, 9999}, {5, 5}};
    for (const auto& [typed, held] : quantities) {
        bloc.add(RedeemNormalChangeQuantityEvent{core_module::QuantityElement::from(typed)});
        // The value is copied into a capture of its own because some compilers do not accept a
        // structured binding captured by reference.
        EXPECT_TRUE(spinUntil([&, held = held] {
            return bloc.state().quantity == core_module::QuantityElement::from(held);
        })) << typed;
    }

    // Option 99 does not exist in group 8, so no SKU fits the selection and the matched one is
    // dropped.
    bloc.add(RedeemNormalSelectAttributeEvent{8, 99});
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().matchedSku; }));
    // The fallback price is written as "26.5", while a matched SKU shows the server's own text
    // "26.50".
    EXPECT_EQ(bloc.state().unitPrice(), "26.5") << "no match shows the lowest price";

    auto bare = tea;
    bare.spuData->redeemConfig.reset();
    bloc.add(RedeemNormalInitEvent{.item = bare});
    // Waits for the new goods itself, because the prices look the same with and without a
    // configuration.
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().item.spuData->redeemConfig; }));
    EXPECT_EQ(bloc.state().unitPoints(), 0);
    EXPECT_EQ(bloc.state().totalPoints(), 0);
    EXPECT_EQ(redeemNormalEventText(RedeemNormalSelectAttributeEvent{8, 81}),
              QStringLiteral("RedeemNormalEvent.selectAttribute(groupId: 8, optionId: 81)"));
    EXPECT_TRUE(bloc.state().toString().startsWith(QStringLiteral("RedeemNormalState(item: ")));
}

TEST_F(RedeemDialogTest, APointAnswerForTheMemberNoLongerChosenIsDropped) {
    RedeemNormalBloc bloc(normalActions());
    // An id of 0 and a missing id are treated alike: the points are 0 at once and no request goes
    // out.
    bloc.add(RedeemNormalInitEvent{.item = goods(kRedeemTeaGoods), .customer = redeemMember(0, "Walk-in")});
    bloc.add(RedeemNormalUpdateCustomerEvent{redeemMember(std::nullopt, "New")});
    ASSERT_TRUE(spinUntil([&] { return bloc.state().customer && bloc.state().customer->name == "New"; }));
    EXPECT_EQ(bloc.state().availablePoints, 0);
    EXPECT_EQ(pointRequests(), 0u) << "members unknown to the server are not asked for";

    // Only the request that names member 5001 is held, so the answer for the member chosen next
    // arrives first.
    server.addFault({.path = kRedeemPointsPath, .times = 1, .hold = true, .bodyContains = "5001"});
    bloc.add(RedeemNormalUpdateCustomerEvent{redeemMember(5001, "Amina")});
    ASSERT_TRUE(spinUntil([&] { return pointRequests() == 1; }));
    bloc.add(RedeemNormalUpdateCustomerEvent{redeemMember(5002, "Baraka")});
    // Baraka's 800 points are shown while Amina's answer is still held back by the server.
    ASSERT_TRUE(spinUntil([&] { return bloc.state().availablePoints == 800; }));
    server.releaseHeld();
    // Choosing Baraka again makes a third request. Once it has been counted, the test has given
    // the released answer a chance to arrive, and draining the events handles what is still
    // queued.
    bloc.add(RedeemNormalUpdateCustomerEvent{redeemMember(5002, "Baraka")});
    ASSERT_TRUE(spinUntil([&] { return pointRequests() == 3 && bloc.state().availablePoints == 800; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(bloc.state().availablePoints, 800) << "Amina's 2500 never shows for Baraka";
}

TEST_F(RedeemDialogTest, RedeemNeedsACustomerAndAChosenSkuThenChecksTheFreshPrice) {
    RedeemNormalBloc bloc(normalActions());
    auto tea = goods(kRedeemTeaGoods);
    bloc.add(RedeemNormalInitEvent{.item = tea, .skuId = 60030});
    // The bloc was started without a customer, and this is checked before anything else.
    bloc.add(RedeemNormalRedeemEvent{});
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Please select a customer"); }));

    // A customer without a server id is good enough here; what is asked for is that one was
    // chosen.
    bloc.add(RedeemNormalUpdateCustomerEvent{redeemMember(std::nullopt, "Amina")});
    bloc.add(RedeemNormalSelectAttributeEvent{8, 99});
    bloc.add(RedeemNormalRedeemEvent{});
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Select an option to continue."); }));
    // The state still shows a lowest price when nothing matches, but that price must not lead to a
    // booking.
    EXPECT_TRUE(booked.empty()) << "no SKU that was not chosen is booked";

    bloc.add(RedeemNormalSelectAttributeEvent{8, 81});
    // The dialog was opened at 26.50 and the server now says 27.00. Redeeming fetches the goods
    // again, and the difference brings up the question.
    server.setPointMallSkuPrice(60030, "27.00");
    bloc.add(RedeemNormalRedeemEvent{});
    // confirmAnswer is still false, so the user cancels. The refresh event is sent all the same,
    // as the fetched goods is newer.
    ASSERT_TRUE(spinUntil([&] { return confirmedSkus.size() == 1 && !refreshedGoods.empty(); }));
    // Draining the events first gives a booking that was wrongly started the time to show up in
    // the record.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(confirmedSkus[0].retailPrice, "27.00");
    EXPECT_TRUE(booked.empty()) << "a cancelled change books nothing";
    EXPECT_EQ(bloc.state().matchedSku->retailPrice, "27.00") << "the fresh goods stay";
    EXPECT_EQ((*refreshedGoods[0].skuData)[0].retailPrice, "27.00");

    confirmAnswer = true;
    // The cancelled try left 27.00 in the state, so the price has to change once more for the
    // question to be asked again.
    server.setPointMallSkuPrice(60030, "28.00");
    bloc.add(RedeemNormalRedeemEvent{});
    ASSERT_TRUE(spinUntil([&] { return closes == 1; }));
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].skuId, 60030);
    // The booked price is the one just confirmed and not the 27.00 shown before.
    EXPECT_EQ(booked[0].price, "28.00");
    EXPECT_EQ(booked[0].customer, "Amina");
    EXPECT_TRUE(spinUntil([&] { return recordReloads == 1; }));
    EXPECT_EQ(toastText(), QStringLiteral("[Gift tote bag #3] Redeemed successfully!"));

    bloc.add(RedeemNormalRedeemEvent{});  // the price is as shown now: no question
    ASSERT_TRUE(spinUntil([&] { return closes == 2; }));
    // The number of questions stays at two, one for each price change; the third redemption found
    // 28.00 on both sides.
    EXPECT_EQ(confirmedSkus.size(), 2u);
}

TEST_F(RedeemDialogTest, TheNormalDialogShowsTheChipsThePointsAndTheCustomer) {
    auto bloc = std::make_unique<RedeemNormalBloc>(normalActions());
    // The dialog takes over the bloc, so this pointer is valid only while the dialog lives.
    auto* raw = bloc.get();
    raw->add(RedeemNormalInitEvent{
        .item = goods(kRedeemTeaGoods), .skuId = 60031, .customer = redeemMember(5001, "Amina")});
    RedeemNormalDialog dialog(std::move(bloc));
    dialog.resize(700, 600);
    // The qualified call uses QWidget's own show, whatever the dialog class declares under that
    // name.
    dialog.QWidget::show();
    // The customer's points come from a request, so their arrival also tells that the initial
    // state has been handled.
    ASSERT_TRUE(spinUntil([&] { return raw->state().availablePoints == 2500; }));
    ASSERT_EQ(dialog.chips().size(), 1u);
    ASSERT_EQ(dialog.chips()[0].size(), 2u);
    // SKU 60031 belongs to the second option, so the second chip is the marked one. Its 30.00
    // makes 3000 points for one piece.
    EXPECT_FALSE(dialog.chips()[0][0]->property("chosen").toBool());
    EXPECT_TRUE(dialog.chips()[0][1]->property("chosen").toBool());
    EXPECT_EQ(dialog.totalLabel()->accessibleName(), QStringLiteral("Total: 3000 Pts"));
    EXPECT_EQ(dialog.unitPointsLabel()->accessibleName(), QStringLiteral("Points: 3000"));
    // The picture is only written to the build folder to be looked at; nothing compares it.
    dialog.grab().save(QDir(pavu_test::binaryDir()).filePath(QStringLiteral("redeem_normal_dialog.png")));
}

// ---- serial goods ----

RedeemSerialState redeemSerialState(const data_module::GoodsEntity& item, int count) {
    RedeemSerialState state;
    state.item = item;
    for (int n = 0; n < count; ++n) {
        data_module::SerialGoodsEntity serial;
        // Even positions give CD numbers of SKU 60120 and odd ones XAB numbers of SKU 60121. With
        // 14 rows that makes seven of each, from CD100 to XAB113.
        serial.number = (n % 2 ? "XAB" : "CD") + std::to_string(100 + n);
        serial.goodSpecificsInfoId = n % 2 ? 60121 : 60120;
        state.serialGoods.push_back(serial);
    }
    return state;
}

TEST_F(RedeemDialogTest, TheSerialPagerShowsSixRowsAPageAndKeepsThePageInsideThePages) {
    auto state = redeemSerialState(goods(kRedeemSerialGoods), 14);
    // Pages are counted from 0, and 14 rows split into 6, 6 and 2.
    EXPECT_EQ(RedeemSerialPager::pageSerialGoods(state).size(), 6u);
    state.page = 2;
    ASSERT_EQ(RedeemSerialPager::pageSerialGoods(state).size(), 2u);
    // The third page begins at position 12, which is the number CD112.
    EXPECT_EQ(RedeemSerialPager::pageSerialGoods(state)[0].number, "CD112");
    state.page = 9;
    EXPECT_EQ(RedeemSerialPager::pageSerialGoods(state).size(), 2u) << "past the end: the last page";
    state.searchText = QStringLiteral("ab");
    state.page = 0;
    // The search ignores case and looks inside the number: "ab" finds the seven XAB numbers.
    // Paging is then applied to what was found.
    EXPECT_EQ(RedeemSerialPager::filteredSerialGoods(state).size(), 7u);
    EXPECT_EQ(RedeemSerialPager::pageSerialGoods(state)[0].number, "XAB101");
    state.searchText = QStringLiteral("zz");
    EXPECT_TRUE(RedeemSerialPager::pageSerialGoods(state).empty());

    state.serials = {"CD100", "XAB101", "XAB101", "NOPE"};  // 9.50 and 13.00 at 100 points a unit
    // The total goes by the chosen numbers alone: the search text "zz" is still set and changes
    // nothing. XAB101 counts as often as it is listed, and NOPE, which has no row, adds nothing.
    EXPECT_EQ(RedeemSerialPager::totalRedeemPoints(state), 950 + 1300 + 1300);
    auto bare = state;
    bare.item.spuData->redeemConfig.reset();
    EXPECT_EQ(RedeemSerialPager::totalRedeemPoints(bare), 0);
}

TEST_F(RedeemDialogTest, TheSerialDialogPagesChoosesAndChecksBeforeBooking) {
    auto bloc = std::make_unique<RedeemSerialBloc>(serialActions());
    auto* raw = bloc.get();
    // GONE1 is not among the numbers the server lists. It can still be chosen and shown, and is
    // refused only when the user redeems.
    raw->add(RedeemSerialInitEvent{.item = goods(kRedeemSerialGoods),
                                   .customer = redeemMember(5001, "Amina"),
                                   .serials = {"SN12A000", "GONE1"}});
    // The numbers are loaded by an event of their own, after the goods has been set, so the dialog
    // appears before they have arrived.
    raw->add(RedeemSerialLoadSerialGoodsEvent{});
    RedeemSerialDialog dialog(std::move(bloc));
    dialog.resize(960, 700);
    dialog.QWidget::show();
    ASSERT_TRUE(
        spinUntil([&] { return raw->state().serialGoods.size() == 20 && dialog.rowBoxes().size() == 6; }));
    // Both chosen numbers have a cell, including the one without a row in the table.
    EXPECT_EQ(dialog.confirmedCells().size(), 2u);
    EXPECT_EQ(dialog.indexLabels()[0]->text(), QStringLiteral("1"));
    raw->add(RedeemSerialSetPageEvent{1});
    // Row numbers run on across pages, so the second page starts at 7.
    ASSERT_TRUE(spinUntil(
        [&] { return dialog.indexLabels().size() == 6 && dialog.indexLabels()[0]->text() == "7"; }));

    // "All" ticks the page shown only, a second tap unticks it
    dialog.allBox()->press();
    // The six rows of this page join the two chosen before, which are not on it, so the count goes
    // to 8. The second press takes off those six and leaves the earlier choice alone.
    ASSERT_TRUE(spinUntil([&] { return raw->state().serials.size() == 8 && dialog.allBox()->value(); }));
    dialog.allBox()->press();
    ASSERT_TRUE(spinUntil([&] { return raw->state().serials.size() == 2 && !dialog.allBox()->value(); }));
    dialog.rowBoxes()[0]->press();
    ASSERT_TRUE(spinUntil([&] { return raw->state().serials.size() == 3 && dialog.rowBoxes()[0]->value(); }));
    dialog.rowBoxes()[0]->press();
    ASSERT_TRUE(
        spinUntil([&] { return raw->state().serials.size() == 2 && !dialog.rowBoxes()[0]->value(); }));
    // The earlier numbers are still there in their old order after all the ticking.
    EXPECT_EQ(raw->state().serials, (std::vector<std::string>{"SN12A000", "GONE1"}));

    // a scan filters and chooses nothing
    dialog.onBarcodeScanned(QStringLiteral("b01"));  // SN12B011 to SN12B019
    // The odd numbers belong to B, so between 11 and 19 there are five. They fit on one page,
    // which is why the view moves from the second page back to the first.
    ASSERT_TRUE(spinUntil([&] { return dialog.numberLabels().size() == 5; }));
    EXPECT_EQ(dialog.numberLabels()[0]->text(), QStringLiteral("SN12B011"));
    EXPECT_EQ(dialog.indexLabels()[0]->text(), QStringLiteral("1")) << "the last page there is";
    EXPECT_EQ(raw->state().serials.size(), 2u);

    raw->add(RedeemSerialRedeemEvent{});
    // The check names the number that is missing and stops before any booking.
    ASSERT_TRUE(spinUntil(
        [&] { return toastText() == QStringLiteral("The serial number [GONE1] does not exist."); }));
    EXPECT_TRUE(bookedSerials.empty());
    ASSERT_EQ(dialog.confirmedCells().size(), 2u);
    // Cells follow the order of the choice, so the second one is GONE1. The button is cast without
    // a check and has to be this detector class.
    ASSERT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(dialog.confirmedCells()[1]->deleteButton())
                    ->tap());
    ASSERT_TRUE(spinUntil([&] { return raw->state().serials == std::vector<std::string>{"SN12A000"}; }))
        << "the confirmed cell removes its number";

    // two numbers of a SKU whose price changed: that SKU twice in the question
    raw->add(RedeemSerialModifyEvent{{"SN12A000", "SN12A002", "SN12B001"}});
    // Only SKU 60120 changes, from 9.50 to 10.00. It belongs to the two A numbers, so the B number
    // adds nothing to the question.
    server.setPointMallSkuPrice(60120, "10.00");
    raw->add(RedeemSerialRedeemEvent{});
    ASSERT_TRUE(spinUntil([&] { return changedSkus.size() == 2; }));
    EXPECT_EQ(changedSkus[0].skuId, 60120);
    EXPECT_EQ(changedSkus[1].skuId, 60120);
    pavu_test::drainPostedEvents();
    EXPECT_TRUE(bookedSerials.empty());
    // The fresh price stays in the state although the question was answered with no.
    EXPECT_EQ(raw->state().item.skuData->at(0).retailPrice, "10.00");

    confirmAnswer = true;
    // The state now holds the server's price, and the answer is set to yes, so this try goes
    // through with the three numbers in their given order.
    raw->add(RedeemSerialRedeemEvent{});
    ASSERT_TRUE(spinUntil([&] { return closes == 1; }));
    ASSERT_EQ(bookedSerials.size(), 1u);
    EXPECT_EQ(bookedSerials[0], (std::vector<std::string>{"SN12A000", "SN12A002", "SN12B001"}));
    EXPECT_TRUE(spinUntil([&] { return recordReloads == 1; }));
    dialog.grab().save(QDir(pavu_test::binaryDir()).filePath(QStringLiteral("redeem_serial_dialog.png")));
}

TEST_F(RedeemDialogTest, ZeroPricedSerialSkusGiveOneToastLineEachWhenTheCompanyRefuses) {
    RedeemSerialBloc bloc(serialActions());
    auto item = goods(kRedeemSerialGoods);
    (*item.skuData)[0].retailPrice = "0";
    (*item.skuData)[1].retailPrice = "0.00";
    // The server gets the same prices as the local goods, so fetching the goods again brings no
    // price difference, and the zero price is all that is left to refuse.
    server.setPointMallSkuPrice(60120, "0");
    server.setPointMallSkuPrice(60121, "0.00");
    bloc.add(RedeemSerialInitEvent{.item = item,
                                   .customer = redeemMember(std::nullopt, "Amina"),
                                   .serials = {"SN12A000", "SN12B001", "SN12A002"}});
    bloc.add(RedeemSerialLoadSerialGoodsEvent{});
    // The numbers have to be loaded before redeeming, since a number leads to its SKU, and so to
    // its price, only through its row.
    ASSERT_TRUE(spinUntil([&] { return bloc.state().serialGoods.size() == 20; }));
    bloc.add(RedeemSerialRedeemEvent{});
    ASSERT_TRUE(spinUntil([&] { return toastText().contains(QStringLiteral("Not for Sale")); }));
    // There is one line for each SKU, with its numbers joined: SN12A000 and SN12A002 stand
    // together although SN12B001 was chosen between them. "0" and "0.00" both count as a price of
    // 0.
    EXPECT_EQ(toastText(),
              QStringLiteral("[Gift smart watch #12 SN12A000、SN12A002] Price is 0, Not for Sale\n"
                             "[Gift smart watch #12 SN12B001] Price is 0, Not for Sale"));
    EXPECT_TRUE(bookedSerials.empty());
}

// ---- the narrow window's serial pages ----

bool tapRedeemButton(QWidget* button) {
    return static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap();
}

// Adds the page handling that the shell does in the app: the router only keeps routes, so the
// fixture builds, shows and finally drops the widget of each one.
class RedeemSerialPagesTest : public RedeemDialogTest {
protected:
    void TearDown() override {
        // The pages go before their routes and before the services that the base class
        // unregisters, as their blocs may still use both.
        built.clear();
        while (root->stack().size() > 1) root->pop();
        pavu_test::drainPostedEvents();
        RedeemDialogTest::TearDown();
    }
    // The page of the route on top, built as the shell builds it (once per route).
    template <class Page>
    Page* pushed(const char* routeName) {
        const auto top = root->top();
        // A null result means that the wanted route is not on top yet, which lets a test wait with
        // spinUntil around this call.
        if (!top || !top->page() || top->page()->routeName() != QString::fromLatin1(routeName))
            return nullptr;
        // The first lookup makes an empty entry that is filled just below; later calls for the
        // same route return the same widget, so polling does not build the page again.
        auto& page = built[top.get()];
        if (!page) {
            page.reset(posRoutePages().at(QString::fromLatin1(routeName))(*top->page()));
            page->resize(420, 860);
            page->show();
        }
        return qobject_cast<Page*>(page.get());
    }
    // Makes the route as a caller in the app would, with the goods and the customer shared as
    // constant objects. The goods is fetched anew for each route.
    core_module::PageRouteInfo serialRoute(std::vector<QString> serials) {
        RedeemSerialRouteArgs args;
        args.item = std::make_shared<const data_module::GoodsEntity>(goods(kRedeemSerialGoods));
        args.customer = std::make_shared<const data_module::MemberEntity>(redeemMember(5001, "Amina"));
        for (const auto& serial : serials) args.serials << serial;
        return core_module::argsRoute("RedeemSerialRoute", std::move(args));
    }
    // Drops the pages of popped routes (a new route may take a popped one's address).
    void forgetPopped() {
        // Erasing an entry destroys its page, so pointers into a popped page must not be used
        // after this call.
        std::erase_if(built, [&](const auto& entry) {
            return std::none_of(root->stack().begin(), root->stack().end(),
                                [&](const auto& route) { return route.get() == entry.first; });
        });
    }
    // The key is the bare address of a route and is only compared, never followed.
    std::map<const void*, std::unique_ptr<QWidget>> built;
};

TEST_F(RedeemSerialPagesTest, TheSerialPageChoosesItsNumbersOnTheSelectPage) {
    (void)navigator->push(serialRoute({QStringLiteral("SN12A000")}));
    auto* page = pushed<RedeemSerialPage>("RedeemSerialRoute");
    ASSERT_NE(page, nullptr);
    auto* layout = page->layout();
    ASSERT_TRUE(spinUntil([&] { return page->bloc().state().serialGoods.size() == 20; }));
    ASSERT_EQ(layout->confirmedCells().size(), 1u);
    EXPECT_EQ(layout->confirmedCells()[0]->serial(), QStringLiteral("SN12A000"));
    // The points are taken from the pager, so the label is checked against the same sum that the
    // state gives.
    const auto onePoints = RedeemSerialPager::totalRedeemPoints(page->bloc().state());
    EXPECT_GT(onePoints, 0);
    EXPECT_TRUE(spinUntil(
        [&] { return layout->totalLabel()->accessibleName().contains(QString::number(onePoints)); }));

    // the select page ticks the numbers chosen; Confirm hands the new choice back
    ASSERT_TRUE(tapRedeemButton(layout->selectButton()));
    ASSERT_TRUE(spinUntil([&] { return pushed<RedeemSerialSelectPage>("RedeemSerialSelectRoute"); }));
    auto* select = pushed<RedeemSerialSelectPage>("RedeemSerialSelectRoute");
    // The select page lists all 20 numbers at once, unlike the dialog with its six to a page.
    ASSERT_TRUE(spinUntil([&] { return select->rowBoxes().size() == 20; }));
    EXPECT_FALSE(select->messageLabel()->isVisibleTo(select));
    EXPECT_EQ(select->rowBoxes()[0]->accessibleName(), QStringLiteral("SN12A000"));
    EXPECT_TRUE(select->rowBoxes()[0]->value());
    EXPECT_FALSE(select->rowBoxes()[1]->value());
    select->rowBoxes()[0]->press();
    ASSERT_TRUE(
        spinUntil([&] { return select->rowBoxes().size() == 20 && !select->rowBoxes()[0]->value(); }));
    // The third row is ticked before the second, so the order of ticking differs from the order of
    // the rows and can be checked below.
    select->rowBoxes()[2]->press();
    select->rowBoxes()[1]->press();
    ASSERT_TRUE(spinUntil([&] { return select->bloc().state().serials.size() == 2; }));
    ASSERT_TRUE(tapRedeemButton(select->confirmButton()));
    // The choice travels from the bloc of the select page to that of the serial page; until
    // Confirm is tapped the two are separate.
    ASSERT_TRUE(spinUntil([&] { return page->bloc().state().serials.size() == 2; }));
    EXPECT_EQ(root->top()->page()->routeName(), QStringLiteral("RedeemSerialRoute"));
    // The name has to be read now, because forgetPopped destroys the select page on the next line.
    const QString firstTicked = select->rowBoxes()[2]->accessibleName();
    forgetPopped();
    const auto chosen = page->bloc().state().serials;
    EXPECT_EQ(QString::fromStdString(chosen[0]), firstTicked) << "in the order ticked";
    ASSERT_TRUE(spinUntil([&] { return layout->confirmedCells().size() == 2; }));

    // the back button keeps the choice
    ASSERT_TRUE(tapRedeemButton(layout->selectButton()));
    ASSERT_TRUE(spinUntil([&] { return pushed<RedeemSerialSelectPage>("RedeemSerialSelectRoute"); }));
    select = pushed<RedeemSerialSelectPage>("RedeemSerialSelectRoute");
    ASSERT_TRUE(spinUntil([&] { return select->rowBoxes().size() == 20; }));
    select->rowBoxes()[5]->press();
    // The third number is in the bloc of the select page only. Going back without Confirm must
    // drop it.
    ASSERT_TRUE(spinUntil([&] { return select->bloc().state().serials.size() == 3; }));
    ASSERT_TRUE(navigator->pop());
    forgetPopped();
    pavu_test::drainPostedEvents();
    EXPECT_EQ(root->top()->page()->routeName(), QStringLiteral("RedeemSerialRoute"));
    EXPECT_EQ(page->bloc().state().serials, chosen);
    EXPECT_EQ(layout->confirmedCells().size(), 2u);
    page->grab().save(QDir(pavu_test::binaryDir()).filePath(QStringLiteral("redeem_serial_page.png")));
}

TEST_F(RedeemSerialPagesTest, TheSerialPageBooksThroughItsBlocAndTheSelectPageShowsNoNumbers) {
    // This page is given its own bloc with the recording actions; a page built from a route would
    // bring the app's own.
    auto bloc = std::make_unique<RedeemSerialBloc>(serialActions());
    bloc->add(
        RedeemSerialInitEvent{.item = goods(kRedeemSerialGoods), .customer = std::nullopt, .serials = {}});
    bloc->add(RedeemSerialLoadSerialGoodsEvent{});
    RedeemSerialPage page(std::move(bloc));
    page.resize(420, 860);
    page.show();
    ASSERT_TRUE(spinUntil([&] { return page.bloc().state().serialGoods.size() == 20; }));
    // Choosing a number and a customer through events does here what the constructor arguments do
    // elsewhere; the start event left both empty.
    page.bloc().add(RedeemSerialModifyEvent{{"SN12A000"}});
    page.bloc().add(RedeemSerialUpdateCustomerEvent{redeemMember(5001, "Amina")});
    ASSERT_TRUE(spinUntil([&] { return page.layout()->confirmedCells().size() == 1; }));
    // the confirmed cell's mark removes the number, Confirm books what is left
    page.bloc().add(RedeemSerialAddEvent{"SN12A001"});
    ASSERT_TRUE(spinUntil([&] { return page.layout()->confirmedCells().size() == 2; }));
    // The second cell is SN12A001, added last, so SN12A000 is what remains to be booked.
    ASSERT_TRUE(
        static_cast<zu_devora_zar::SingleGestureDetector*>(page.layout()->confirmedCells()[1]->deleteButton())
            ->tap());
    ASSERT_TRUE(spinUntil([&] { return page.layout()->confirmedCells().size() == 1; }));
    ASSERT_TRUE(tapRedeemButton(page.layout()->confirmButton()));
    ASSERT_TRUE(spinUntil([&] { return closes == 1; }));
    ASSERT_EQ(bookedSerials.size(), 1u);
    EXPECT_EQ(bookedSerials[0], std::vector<std::string>{"SN12A000"});

    // goods without an id: nothing asked, "Nothing to see here."
    RedeemSerialSelectPage empty(0, {});
    empty.show();
    // Waiting for loading to end matters, because an empty list also looks like this before
    // anything has been decided.
    ASSERT_TRUE(spinUntil([&] { return !empty.bloc().state().loading; }));
    EXPECT_TRUE(empty.rowBoxes().empty());
    EXPECT_EQ(empty.messageLabel()->text(), QStringLiteral("Nothing to see here."));
}

}  // namespace
}  // namespace pos_module
