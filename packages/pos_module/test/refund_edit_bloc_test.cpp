// The narrow refund editing against tools/devserver: the load of the ticked lines, the line
// handlers, exact totals, and the submit's refusals and its hand-over to the refund payment.
#include "pos_module/src/screen/refund_edit/pos_refund_edit_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/refund_pay_aggregate.h"
#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QWidget>

#include <chrono>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using EditJson = nlohmann::ordered_json;
using core_module::QuantityElement;
using data_module::LocalDateTime;
using pos_module::testing::spinUntil;

// The bloc loads an order from this path, so both the good replies and the failure reply are
// registered on it.
constexpr const char* kEditInfoPath = "/api/pos/posOrder/order/info";

// The hour is a parameter because the future-date check goes by calendar day; tests vary it to put
// a time an hour after midnight or just before it.
LocalDateTime editDay(int year, unsigned month, unsigned day, int hour = 10) {
    using namespace std::chrono;
    // The hours are counted from local midnight with no time zone involved, so the dates come out
    // the same on any machine.
    return LocalDateTime(local_days(std::chrono::year(year) / month / day).time_since_epoch() + hours(hour));
}

// Quantities and money go in as text, as the bloc's decimal types read them. The price fields and
// the total stay fixed whatever `nums` is, so a test that depends on the amounts has to set them
// itself.
EditJson editLine(int64_t id, const char* nums, EditJson extra = EditJson::object()) {
    EditJson line = {{"id", id},
                     {"goodsName", "Line " + std::to_string(id)},
                     {"nums", nums},
                     {"returnNums", "0"},
                     {"finalPriceIncludingTax", "10.25"},
                     {"finalPriceTaxIncluded", "10.25"},
                     {"total", "20.5"},
                     {"couponAmount", "0.3"},
                     {"taxSelectionType", "SINGLE_RATE"},
                     {"taxSelectionId", 3}};
    // The extras are written last, so they replace a default of the same key and add the others.
    for (const auto& [key, value] : extra.items()) line[key] = value;
    return line;
}

// `qty` is the number of this item in one bundle, so a line returning 2 bundles with `qty` 1
// involves 2 items.
EditJson editItem(int64_t id, const char* name, int64_t qty, EditJson serials = nullptr) {
    EditJson item = {{"id", id}, {"name", name}, {"qty", qty}, {"finalPriceIncludingTax", "3.3333333333"}};
    // The key is left out altogether when no serials are given. That stands for an item without a
    // serial list, which the bloc treats differently from an empty list.
    if (!serials.is_null()) item["serial"] = serials;
    return item;
}

// A plain line, a serial line, a bundle, an add-on and a gift.
EditJson editFiveLines() {
    // The sold quantities are 2, 3, 2, 2 and 1, so a full return totals 10. The Case has three
    // numbers while two bundles need two of them, so a test that submits the bundle has to choose
    // two first.
    return EditJson::array(
        {editLine(11, "2"),
         editLine(12, "3", {{"serial", {"SN-1", "SN-2", "SN-3"}}, {"goodSpecificsInfo", "Black"}}),
         editLine(13, "2",
                  {{"promotionActType", 1},
                   {"promotionBundledSale",
                    {{"actId", 9},
                     {"bundledItems",
                      {editItem(501, "Case", 1, {"C-1", "C-2", "C-3"}), editItem(502, "Strap", 1)}}}}}),
         editLine(14, "2",
                  {{"promotionActType", 2},
                   {"promotionAddPurchase",
                    {{"addPrice", "5"}, {"bundledItems", {editItem(601, "Charger", 1, {"CH-1"})}}}}}),
         editLine(15, "1",
                  {{"promotionActType", 3},
                   {"promotionGiftPurchase", {{"bundledItems", {editItem(701, "Sticker", 2, {"G-1"})}}}}})});
}

// The form's coupon of 1.5 equals the 0.3 of five default lines. The form's time carries an hour
// here, which the submit replaces with the bare refund date in the copy it hands over.
EditJson editOrder(int64_t id, EditJson lines) {
    return {{"form",
             {{"id", id},
              {"number", "SO-" + std::to_string(id)},
              {"time", "2024-03-04 19:33"},
              {"timeStr", "2024-03-04 19:33:20"},
              {"refundStatus", 0},
              {"orderType", 1},
              {"orderStatus", 2},
              {"paymentStatus", 2},
              {"couponAmount", "1.5"}}},
            {"infoList", std::move(lines)},
            {"settlementList", EditJson::array()}};
}

// Runs a real bloc against a local server and replaces its other dependencies with callbacks that
// record into the members below. A test sets the members that steer the answers, submits, then
// reads what was recorded.
class RefundEditBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so the English texts are loaded once and stay for the whole run; the expected
        // toasts are compared with their English wording.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The server has to be started before its base URL is read for the service.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        // The bloc's parameters carry no HTTP service, so it is provided through the registry.
        // TearDown takes it out again so that the next test can register its own.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        // A toast left by an earlier test would be read as this test's answer. Deleting a null
        // pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
        window.resize(480, 800);
        window.show();  // the toasts' host
    }
    void TearDown() override {
        // The blocs go first, while the service, the server and the members their callbacks
        // capture still exist.
        blocs.clear();
        delete core_module::detail::currentToast();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.stop();
    }

    void serve(int64_t id, const EditJson& order) {
        // Despite its name, the fault is used here for an ordinary successful reply. The query
        // ties it to one order id, so replies for several orders can stand side by side.
        server.addFault({.path = kEditInfoPath,
                         .body = EditJson{{"code", "1"}, {"message", "success"}, {"info", order}}.dump(),
                         .query = {{"id", std::to_string(id)}}});
    }
    // The callbacks capture the fixture and read its members when they are called, not when the
    // bloc is built. A test can therefore change `futureAllowed` or `serverNow` between two
    // submits of the same bloc.
    PosRefundEditBlocParams params() {
        return {.serverNow = [this] { return serverNow; },
                .isFutureDateAllowed = [this](std::string company) -> QCoro::Task<bool> {
                    askedCompanies.push_back(company);
                    co_return futureAllowed;
                },
                .showPreparationDialog = [this](MtoRefundPreparationDraft draft)
                    -> QCoro::Task<std::optional<MtoRefundPreparationOutcome>> {
                    // The draft is recorded before `answerPreparation` edits it, so `drafts` shows
                    // what the bloc offered. The edited draft goes back with a cancel as well as
                    // with a confirmation.
                    drafts.push_back(draft);
                    if (answerPreparation) draft = answerPreparation(draft);
                    co_return confirmPreparation ? MtoRefundPreparationOutcome::confirmed(draft)
                                                 : MtoRefundPreparationOutcome::cancelled(draft);
                },
                .push = [this](core_module::PageRouteInfo route) { pushed.push_back(route); },
                .companyId = "1870"};
    }
    // A bloc whose load of `ticked` lines of the order is through.
    PosRefundEditBloc& loaded(const EditJson& lines, QStringList ticked, int64_t id = 7001,
                              const EditJson& formExtras = EditJson::object()) {
        // The extras overwrite fields of the form, not of the lines; the points of a sale come in
        // this way.
        auto order = editOrder(id, lines);
        for (const auto& [key, value] : formExtras.items()) order["form"][key] = value;
        serve(id, order);
        // The page's time is 09:00 on the day that `serverNow` puts at 23:00, so a freshly loaded
        // bloc passes the date check. The bloc is kept in `blocs` so that the returned reference
        // stays valid until TearDown.
        blocs.push_back(std::make_unique<PosRefundEditBloc>(QStringLiteral("2024-03-05T09:00:00"), params()));
        auto& bloc = *blocs.back();
        (void)bloc.loadOrder(QString::number(id), ticked);
        // An EXPECT because ASSERT cannot be used in a function that returns a value. A failed
        // load also ends the wait, so a test that needs success has to check the status or rely on
        // the order being there.
        EXPECT_TRUE(
            spinUntil([&] { return bloc.state().pageStatus != core_module::DataLoadingStatus::loading; }));
        return bloc;
    }
    PosRefundEditBloc& loadedAll() { return loaded(editFiveLines(), {"11", "12", "13", "14", "15"}); }
    // Gives the return quantities in list order, as exact text. The order must be loaded, since
    // both optionals are dereferenced unchecked.
    static std::vector<std::string> quantities(const PosRefundEditState& state) {
        std::vector<std::string> shown;
        for (const auto& line : *state.orderDetail->infoList) shown.push_back(line.returnNums.toJson());
        return shown;
    }
    // Submits and waits until the bloc has answered: a push, a toast or the dialog.
    void submit(PosRefundEditBloc& bloc) {
        // Removing the previous toast makes sure that the text read afterwards belongs to this
        // submit.
        delete core_module::detail::currentToast();
        bloc.add(PosRefundEditSubmit{});
        // The submit handler can suspend on the date question and the dialog, so the event loop
        // runs until no handler is left. The result of the wait is not checked; a timeout shows in
        // the expectations that follow.
        spinUntil([&] { return *bloc.runningHandlers() == 0; });
    }
    // Throws when nothing was pushed at that position, and the cast relies on the route being the
    // refund payment's. The reference points into `pushed`, so it must not be used after a clear
    // or a further push.
    const data_module::RefundPaymentParameter& pushedParam(std::size_t i = 0) const {
        return static_cast<const RefundPayRouteArgs&>(*pushed.at(i).args()).param;
    }

    QWidget window;
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::vector<std::unique_ptr<PosRefundEditBloc>> blocs;
    // Late in the evening, so that midnight of 6 March is just one hour ahead and yet a different
    // day.
    LocalDateTime serverNow = editDay(2024, 3, 5, 23);
    bool futureAllowed = false;
    bool confirmPreparation = true;
    // When empty, the dialog hands the draft back exactly as it got it.
    std::function<MtoRefundPreparationDraft(MtoRefundPreparationDraft)> answerPreparation;
    std::vector<MtoRefundPreparationDraft> drafts;
    std::vector<std::string> askedCompanies;
    std::vector<core_module::PageRouteInfo> pushed;
};

// ---- loading

TEST_F(RefundEditBlocTest, TheTickedLinesComeInTickOrderAtTheirSoldQuantityWhileTheOldDetailKeepsAll) {
    auto& bloc = loaded(editFiveLines(), {"13", QString(), "11", "99"});
    const auto& state = bloc.state();
    ASSERT_EQ(state.pageStatus, core_module::DataLoadingStatus::success);
    ASSERT_EQ(state.orderDetail->infoList->size(), 2u);
    EXPECT_EQ((*state.orderDetail->infoList)[0].id, 13);
    EXPECT_EQ((*state.orderDetail->infoList)[1].id, 11);
    EXPECT_EQ(quantities(state), (std::vector<std::string>{"2", "2"}));
    ASSERT_TRUE(state.oldOrderDetail);
    EXPECT_EQ(state.oldOrderDetail->infoList->size(), 5u);
    EXPECT_EQ((*state.oldOrderDetail->infoList)[0].returnNums.toJson(), "0");  // the loaded copy is untouched
    EXPECT_EQ(state.time, editDay(2024, 3, 5, 9));                             // the page's server time
    // The refund type stays unset until the user picks one; the submit then hands over 1 in its
    // place.
    EXPECT_FALSE(state.refundType);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().query.at("id"), "7001");
}

TEST_F(RefundEditBlocTest, EverySoldSerialIsTickedWithItsSpecificationAndPromotionItemsFillTheSubSerialMap) {
    auto& bloc = loadedAll();
    // This map is keyed by the id of the order line, whereas the sub-serial map below is keyed by
    // the id of the item inside the promotion.
    const auto& serials = bloc.lineSerials().at(12);
    ASSERT_TRUE(serials);
    ASSERT_EQ(serials->size(), 3u);
    for (const auto& serial : *serials) {
        EXPECT_TRUE(serial.isSelected);
        EXPECT_EQ(serial.specification, "Black");
    }
    EXPECT_EQ((*serials)[1].serialNo, "SN-2");
    EXPECT_FALSE(bloc.lineSerials().at(11));  // no serial list: an entry without one
    const RefundSubSerialMap expected{{501, {"C-1", "C-2", "C-3"}}, {601, {"CH-1"}}, {701, {"G-1"}}};
    EXPECT_EQ(bloc.state().subSerialMap, expected);  // the Strap has no list
}

TEST_F(RefundEditBlocTest, AFailedLoadGivesTheFailureAndTheServersMessage) {
    // Without a query the reply fits any order id. The code differs from the "1" of a success,
    // which is what turns an otherwise well-formed reply into a failed load.
    server.addFault(
        {.path = kEditInfoPath,
         .body = EditJson{{"code", "500"}, {"message", "Order not found"}, {"info", nullptr}}.dump()});
    // No page time is passed here, since the load fails before a date matters.
    PosRefundEditBloc bloc(std::nullopt, params());
    (void)bloc.loadOrder(QStringLiteral("7002"), QStringList{"1"});
    ASSERT_TRUE(
        spinUntil([&] { return bloc.state().pageStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_FALSE(bloc.state().orderDetail);
    EXPECT_EQ(bloc.state().totalRefundAmount, "0");
    EXPECT_EQ(testing::toastLabelsText(), "Order not found");
}

// ---- totals and handlers

TEST_F(RefundEditBlocTest, TotalsAreExactSumsOfTheCouponSharesLineByLine) {
    auto& bloc = loadedAll();
    // This handler finishes inside `add`, so the state can be read on the next line without
    // running the event loop. The new total is 1.3333 + 3 + 2 + 2 + 1 = 9.3333.
    bloc.add(PosRefundChangeQuantityEvent{.index = 0, .quantity = QuantityElement::from("1.3333")});
    std::string quantity = "0", coupon = "0", amount = "0";
    for (const auto& line : *bloc.state().orderDetail->infoList) {
        // The expected sums are rebuilt from the shared per-line calculation and added as decimal
        // texts, so a rounding slip in the bloc's own summing would show as a different string.
        const auto [share, refund] =
            data_module::RefundFinanceUtils::refundCouponShares(line, line.returnNums);
        quantity = addDecimalTexts(quantity, line.returnNums.toJson());
        coupon = addDecimalTexts(coupon, share);
        amount = addDecimalTexts(amount, refund);
    }
    EXPECT_EQ(bloc.state().totalRefundQty, "9.3333");
    EXPECT_EQ(bloc.state().totalRefundQty, quantity);
    EXPECT_EQ(bloc.state().couponRefundAmount, coupon);
    EXPECT_EQ(bloc.state().totalRefundAmount, amount);
    // Guards against a hollow match in which both sides are 0.
    EXPECT_NE(bloc.state().couponRefundAmount, "0");
}

// A serial answer sets the quantity from the ticks in the answer itself, not from the merged list.
// With SN-2 unticked and SN-9 ticked the quantity is 1, although SN-1 and SN-3 keep their ticks,
// and the total drops from 10 to 8. A quantity above the sold one is refused and the former value
// stays: 1, then 3 on a line of 2, leaves 1.
TEST_F(RefundEditBlocTest, TheLineHandlersOverTheirEdgeCases) {
    struct Case {
        const char* name;
        std::vector<PosRefundEditEvent> events;
        std::vector<std::string> quantities;  // of the lines left, in order
        const char* toast;
        const char* totalQty;
    } cases[] = {
        {"the sold quantity is taken",
         {PosRefundChangeQuantityEvent{1, QuantityElement::from("1")},
          PosRefundChangeQuantityEvent{1, QuantityElement::from("3")}},
         {"2", "3", "2", "2", "1"},
         "",
         "10"},
        {"one unit more is refused",
         {PosRefundChangeQuantityEvent{0, QuantityElement::from("1")},
          PosRefundChangeQuantityEvent{0, QuantityElement::from("3")}},
         {"1", "3", "2", "2", "1"},
         "The maximum return QTY has been reached",
         "9"},
        {"zero or below keeps the line at 0",
         {PosRefundChangeQuantityEvent{0, QuantityElement::from("-2")}},
         {"0", "3", "2", "2", "1"},
         "",
         "8"},
        {"removing by position", {PosRefundRemoveGoodsEvent{1}}, {"2", "2", "2", "1"}, "", "7"},
        {"a position outside the list changes nothing",
         {PosRefundRemoveGoodsEvent{5}, PosRefundChangeQuantityEvent{-1, QuantityElement::from("1")}},
         {"2", "3", "2", "2", "1"},
         "",
         "10"},
        {"removing the last line",
         {PosRefundRemoveGoodsEvent{0}, PosRefundRemoveGoodsEvent{0}, PosRefundRemoveGoodsEvent{0},
          PosRefundRemoveGoodsEvent{0}, PosRefundRemoveGoodsEvent{0}},
         {},
         "",
         "0"},
        {"a serial answer: the ticked count becomes the quantity",
         {PosRefundSelectSerialEvent{{{"SN-2", std::nullopt, false}, {"SN-9", std::nullopt, true}}, 12}},
         {"2", "1", "2", "2", "1"},
         "",
         "8"},
        {"a serial answer with no tick gives 0",
         {PosRefundSelectSerialEvent{{{"SN-1", std::nullopt, false}}, 12}},
         {"2", "0", "2", "2", "1"},
         "",
         "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bloc for each case, so the removals and quantities of one case do not carry over
        // to the next.
        auto& bloc = loadedAll();
        // The toast is global, unlike the bloc, so it has to be cleared separately; an empty
        // expected text means that no toast came up.
        delete core_module::detail::currentToast();
        for (const auto& event : c.events) bloc.add(event);
        EXPECT_EQ(quantities(bloc.state()), c.quantities);
        EXPECT_EQ(testing::toastLabelsText(), QString::fromUtf8(c.toast));
        EXPECT_EQ(bloc.state().totalRefundQty, c.totalQty);
        // The list is then empty but still present, and the totals must return to a plain "0".
        if (c.quantities.empty()) {
            EXPECT_EQ(bloc.state().couponRefundAmount, "0");
            EXPECT_EQ(bloc.state().totalRefundAmount, "0");
        }
    }
}

TEST_F(RefundEditBlocTest, ASerialAnswerReplacesEntriesInPlaceAndAppendsNewOnes) {
    auto& bloc = loadedAll();
    // The answer names SN-9 first, yet it ends up last: known numbers keep their place and take
    // the new tick, unknown ones are appended, and SN-1 and SN-3, which the answer leaves out,
    // stay as they were.
    bloc.add(PosRefundSelectSerialEvent{{{"SN-9", "Red", true}, {"SN-2", "Black", false}}, 12});
    const auto& serials = *bloc.lineSerials().at(12);
    std::vector<std::pair<std::string, bool>> shown;
    for (const auto& serial : serials) shown.emplace_back(serial.serialNo, serial.isSelected);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{
                         {"SN-1", true}, {"SN-2", false}, {"SN-3", true}, {"SN-9", true}}));
    // a line without sold serial numbers keeps no list
    bloc.add(PosRefundSelectSerialEvent{{{"X-1", std::nullopt, true}}, 11});
    EXPECT_FALSE(bloc.lineSerials().at(11));
    // The quantity follows the one tick in the answer even though the list was not kept.
    EXPECT_EQ(quantities(bloc.state())[0], "1");
}

TEST_F(RefundEditBlocTest, SubSerialsDatesAndTypesChangeOnlyTheirOwnField) {
    auto& bloc = loadedAll();
    // A copy of the whole state, to be compared at the end so that a change to an unrelated field
    // also fails the test.
    const auto before = bloc.state();
    // Duplicates are kept as given. The removal below then takes out just the first C-2 of C-2,
    // C-1, C-2, which leaves C-1, C-2.
    bloc.add(PosRefundModifySubSerialEvent{.itemId = 501, .serials = {"C-2", "C-1", "C-2"}});
    bloc.add(PosRefundRemoveSubSerialEvent{.itemId = 501, .serial = "C-2"});
    EXPECT_EQ(bloc.state().subSerialMap.at(501), (std::vector<std::string>{"C-1", "C-2"}));
    // Removing a number that is not in the list leaves the list alone.
    bloc.add(PosRefundRemoveSubSerialEvent{.itemId = 601, .serial = "none"});
    EXPECT_EQ(bloc.state().subSerialMap.at(601), (std::vector<std::string>{"CH-1"}));
    bloc.add(PosRefundChangeOrderDateEvent{editDay(2024, 3, 1)});
    bloc.add(PosRefundChangeRefundTypeEvent{2});
    auto expected = before;
    expected.subSerialMap[501] = {"C-1", "C-2"};
    expected.time = editDay(2024, 3, 1);
    expected.refundType = 2;
    EXPECT_EQ(bloc.state(), expected);
}

// ---- submit

TEST_F(RefundEditBlocTest, TheFourRefusalsComeInOrderAndChangeNothing) {
    // Two lines sold at 2 each. Each step below repairs the previous refusal and leaves a later
    // one in place, which is how the order of the checks is shown.
    auto& bloc = loaded(editFiveLines(), {"11", "13"});
    // Checks the toast and also that the refused submit left the state alone, pushed nothing and
    // did not open the preparation dialog.
    const auto refused = [&](const char* name, const QString& text) {
        SCOPED_TRACE(name);
        const auto before = bloc.state();
        submit(bloc);
        EXPECT_EQ(testing::toastLabelsText(), text);
        EXPECT_EQ(bloc.state(), before);
        EXPECT_TRUE(pushed.empty());
        EXPECT_TRUE(drafts.empty());
    };
    bloc.add(PosRefundChangeQuantityEvent{0, QuantityElement::from("0")});
    bloc.add(PosRefundChangeQuantityEvent{1, QuantityElement::from("0")});
    refused("nothing to refund", "Select the Product(s) to refund and set the quantity.");

    bloc.add(PosRefundChangeQuantityEvent{1, QuantityElement::from("1.5")});
    // The date is now in the future as well, but the fractional quantity is reported first.
    bloc.add(PosRefundChangeOrderDateEvent{editDay(2024, 3, 6, 0)});
    refused("a fractional promotion quantity before the date",
            "Promotional products do not support decimal-quantity returns.");

    // The quantity is whole again, while one Case number for two bundles is too few. The date is
    // still the one reported, so it is checked before the serial count.
    bloc.add(PosRefundChangeQuantityEvent{1, QuantityElement::from("2")});
    bloc.add(PosRefundModifySubSerialEvent{.itemId = 501, .serials = {"C-1"}});
    refused("the next calendar day, whatever the hour",
            core_module::StringExt::format(
                pos_module::PosTexts::current().tip_document_date_cannot_be_future(),
                formatDateWith(toQDateTime(serverNow), config_module::Config::symbol().dateTimeFormat)));
    EXPECT_EQ(askedCompanies.back(), "1870");

    // One in the morning of the server's own day passes the date check. What is left is the count:
    // 2 bundles with 1 Case each need 2 numbers, and 1 is chosen.
    bloc.add(PosRefundChangeOrderDateEvent{editDay(2024, 3, 5, 1)});
    refused("two bundles need two Case numbers",
            "The QTY of serial numbers for the [Case] is 2. Please confirm.");

    // The callback reads this at the next submit, so the same bloc now gets a different answer.
    futureAllowed = true;
    bloc.add(PosRefundChangeOrderDateEvent{editDay(2024, 3, 7)});
    bloc.add(PosRefundModifySubSerialEvent{.itemId = 501, .serials = {"C-3", "C-1"}});
    submit(bloc);
    ASSERT_EQ(pushed.size(), 1u);  // a future day passes when the company allows it
    EXPECT_EQ(pushedParam().refundDate, "2024-03-07");
}

TEST_F(RefundEditBlocTest, APassingSubmitHandsOverCopiesWithSerialPositionsAndBundleNumbers) {
    auto& bloc = loadedAll();
    bloc.add(PosRefundSelectSerialEvent{
        {{"SN-1", "Black", true}, {"SN-2", "Black", false}, {"SN-3", "Black", true}}, 12});
    // Chosen out of their sold order, to see that the hand-over keeps the order in which they were
    // picked.
    bloc.add(PosRefundModifySubSerialEvent{.itemId = 501, .serials = {"C-3", "C-1"}});
    bloc.add(PosRefundChangeOrderDateEvent{editDay(2024, 3, 4, 18)});
    const auto before = bloc.state();
    submit(bloc);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed.front().routeName(), "RefundPayRoute");
    const auto& param = pushedParam();
    EXPECT_EQ(param.refundDate, "2024-03-04");
    EXPECT_EQ(param.orderDetail.form->time, "2024-03-04");
    EXPECT_TRUE(param.isWholeOrder);
    // No type was chosen in this test, so 1 is the fallback.
    EXPECT_EQ(param.refundType, 1);
    const auto& lines = *param.orderDetail.infoList;
    ASSERT_EQ(lines.size(), 5u);
    // The unticked number becomes an empty text instead of being dropped, so SN-3 keeps the third
    // position it had in the sale.
    EXPECT_EQ(lines[1].serial, (std::vector<std::string>{"SN-1", "", "SN-3"}));
    EXPECT_EQ(lines[1].returnNums.toJson(), "2");
    const auto& bundle = *lines[2].promotionBundledSale->bundledItems;
    EXPECT_EQ(bundle[0].serial, (std::vector<std::string>{"C-3", "C-1"}));
    EXPECT_FALSE(bundle[1].serial);  // no entry in the map
    // This line returns both of its 2, so its item keeps the loaded number; a partial return of
    // the add-on line would empty the list.
    EXPECT_EQ((*lines[3].promotionAddPurchase->bundledItems)[0].serial, (std::vector<std::string>{"CH-1"}));
    EXPECT_EQ((*lines[4].promotionGiftPurchase->bundledItems)[0].serial, (std::vector<std::string>{"G-1"}));
    for (const auto& line : lines) {
        EXPECT_EQ(line.taxSelectionType, "SINGLE_RATE");
        EXPECT_EQ(line.taxSelectionId, 3);
    }
    // the state's order is not the copy
    EXPECT_EQ(bloc.state(), before);
    // The blanked serials and the replaced date exist in the handed copy alone, so the user can
    // come back to the page and submit again.
    EXPECT_EQ((*bloc.state().orderDetail->infoList)[1].serial,
              (std::vector<std::string>{"SN-1", "SN-2", "SN-3"}));
}

TEST_F(RefundEditBlocTest, AddOnAndGiftItemsGiveBackTheirNumbersOnlyWithTheWholeLine) {
    auto& bloc = loadedAll();
    bloc.add(PosRefundChangeQuantityEvent{3, QuantityElement::from("1")});  // the add-on line in part
    bloc.add(PosRefundChangeQuantityEvent{4, QuantityElement::from("0")});  // the gift not at all
    // Two numbers for two bundles, so that the submit gets past the serial count.
    bloc.add(PosRefundModifySubSerialEvent{.itemId = 501, .serials = {"C-1", "C-2"}});
    bloc.add(PosRefundChangeRefundTypeEvent{2});
    submit(bloc);
    ASSERT_EQ(pushed.size(), 1u);
    const auto& lines = *pushedParam().orderDetail.infoList;
    // The result is an empty list, not an absent one as for an item that has no entry in the map.
    EXPECT_EQ((*lines[3].promotionAddPurchase->bundledItems)[0].serial, std::vector<std::string>{});
    EXPECT_EQ((*lines[4].promotionGiftPurchase->bundledItems)[0].serial, std::vector<std::string>{});
    EXPECT_FALSE(pushedParam().isWholeOrder);  // the gift line stays
    EXPECT_EQ(pushedParam().refundType, 2);
}

TEST_F(RefundEditBlocTest, TheWholeOrderFlagNeedsEveryLineOfTheOrder) {
    // The order has three lines in each case; what varies is how many are ticked and whether one
    // is set to 0.
    const auto threeLines = EditJson::array({editLine(21, "1"), editLine(22, "1"), editLine(23, "1")});
    struct Case {
        const char* name;
        QStringList ticked;
        int zeroAt;  // -1: none
        bool whole;
    } cases[] = {
        {"all three refunding", {"21", "22", "23"}, -1, true},
        {"two of three refunding", {"21", "22", "23"}, 1, false},
        {"two ticked of three, both refunding", {"21", "23"}, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so an earlier push would otherwise be the one that is
        // checked.
        pushed.clear();
        auto& bloc = loaded(threeLines, c.ticked, 7100);
        if (c.zeroAt >= 0) bloc.add(PosRefundChangeQuantityEvent{c.zeroAt, QuantityElement::from("0")});
        submit(bloc);
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushedParam().isWholeOrder, c.whole);
    }
}

TEST_F(RefundEditBlocTest, ThePaymentGetsEveryLineOfTheOrderSoAPartRefundGivesBackOnlyItsShareOfPoints) {
    // three lines worth 9.95 each after the coupon; 100 points paid 10 of the sale
    auto lines = EditJson::array({editLine(21, "1"), editLine(22, "1"), editLine(23, "2")});
    lines[2]["finalPriceTaxIncluded"] = "20.5";
    const EditJson points = {{"pointDeductPoints", 100}, {"pointDeductAmount", "10"}};
    struct Case {
        const char* name;
        QStringList ticked;
        const char* thirdLine;  // the quantity set on the third line when ticked
        std::vector<std::string> handed;
        bool whole;
        int64_t points;
    } cases[] = {
        {"two of three lines, each whole", {"23", "21"}, nullptr, {"1", "0", "2"}, false, 75},
        {"two of three, one in part", {"21", "23"}, "1", {"1", "0", "1"}, false, 50},
        {"every line whole", {"21", "22", "23"}, nullptr, {"1", "1", "2"}, true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pushed.clear();
        auto& bloc = loaded(lines, c.ticked, 7150, points);
        if (c.thirdLine) bloc.add(PosRefundChangeQuantityEvent{1, QuantityElement::from(c.thirdLine)});
        submit(bloc);
        ASSERT_EQ(pushed.size(), 1u);
        const auto& param = pushedParam();
        const auto& lines = *param.orderDetail.infoList;
        ASSERT_EQ(lines.size(), 3u);  // in the order's own order
        std::vector<std::string> handed;
        for (const auto& line : lines) handed.push_back(line.returnNums.toJson());
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(lines[1].id, 22);
        EXPECT_EQ(param.isWholeOrder, c.whole);
        // The real receiver is built from the handed parameter, so the test covers what the
        // payment works out from it and not just its fields.
        const data_module::RefundPayAggregate aggregate(param);
        EXPECT_EQ(aggregate.isFullRefund(), c.whole);
        EXPECT_EQ(aggregate.returnPoints(), c.points);
    }
}

TEST_F(RefundEditBlocTest, ACancelledPreparationKeepsItsAnswersForTheNextSubmit) {
    const auto lines =
        EditJson::array({editLine(31, "2", {{"productionMethod", "MADE_TO_ORDER"}}), editLine(32, "1")});
    auto& bloc = loaded(lines, {"31", "32"}, 7200);
    confirmPreparation = false;
    answerPreparation = [](MtoRefundPreparationDraft draft) {
        return draft.withPrepared(31, QuantityElement::from("1"));
    };
    submit(bloc);
    EXPECT_TRUE(pushed.empty());
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_FALSE(drafts[0].lines().front().preparedQuantity);
    EXPECT_TRUE(bloc.hasPreparationDraft());

    confirmPreparation = true;
    // The second dialog changes nothing, so the 1 found in its draft can come only from what the
    // bloc kept after the cancel.
    answerPreparation = nullptr;
    submit(bloc);
    ASSERT_EQ(drafts.size(), 2u);
    EXPECT_EQ(drafts[1].lines().front().preparedQuantity, QuantityElement::from("1"));
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ((*pushedParam().orderDetail.infoList)[0].preparedQuantity, QuantityElement::from("1"));
    // The prepared quantity is put into the handed copy and not into the state's own line.
    EXPECT_FALSE((*bloc.state().orderDetail->infoList)[0].preparedQuantity);

    // a new load forgets the answers
    serve(7200, editOrder(7200, lines));
    (void)bloc.loadOrder(QStringLiteral("7200"), QStringList{"31"});
    // The load runs asynchronously, so the test waits for the draft to go.
    ASSERT_TRUE(spinUntil([&] { return !bloc.hasPreparationDraft(); }));
}

// The company's switch read by the sync worker from a real enterprise database.
class RefundEditFutureDateTest : public testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up returns from that function alone; this wrapper stops
        // the set-up here too.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The databases are opened before the tests write the company row and the bloc asks for
        // it.
        openAppAndStoreDatabases();
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        window.resize(480, 800);
        window.show();
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        delete core_module::detail::currentToast();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.stop();
        // The base comes last, so the sync thread and its databases outlive everything that was
        // set up on top of them.
        PosSyncThreadFixture::TearDown();
    }
    // Writes the switch straight into the enterprise database. Replacing on conflict lets the same
    // company row be written twice, first with 0 and then with 1.
    void allowFutureDates(int64_t allowed) {
        zq_database_kit::Database::open(enterprisePath())
            ->insert("company",
                     zq_database_kit::DbRow{{"id", std::string("12")}, {"allow_future_date", allowed}},
                     zq_database_kit::ConflictAlgorithm::replace);
    }

    QWidget window;
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
};

TEST_F(RefundEditFutureDateTest, TomorrowIsRefusedUnlessTheCompanyAllowsFutureDates) {
    const auto order = editOrder(7300, EditJson::array({editLine(41, "1")}));
    // Registered once, outside the loop and without a query, since both rounds load the same
    // order.
    server.addFault({.path = kEditInfoPath,
                     .body = EditJson{{"code", "1"}, {"message", "success"}, {"info", order}}.dump()});
    for (const int64_t allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        allowFutureDates(allowed);
        // Declared before the bloc, whose push callback refers to it, so it is destroyed after the
        // bloc.
        std::vector<core_module::PageRouteInfo> pushed;
        // No `isFutureDateAllowed` is given, so the answer comes from the bloc's own lookup of
        // company 12, the row written above. The page's time is the day after `serverNow`, which
        // makes the date a future one from the start.
        PosRefundEditBloc bloc(QStringLiteral("2024-03-06T08:00:00"),
                               {.serverNow = [] { return editDay(2024, 3, 5, 12); },
                                .push = [&](core_module::PageRouteInfo route) { pushed.push_back(route); },
                                .companyId = "12"});
        (void)bloc.loadOrder(QStringLiteral("7300"), QStringList{"41"});
        ASSERT_TRUE(
            spinUntil([&] { return bloc.state().pageStatus == core_module::DataLoadingStatus::success; }));
        // The refusal of the first round would otherwise end the wait below at once.
        delete core_module::detail::currentToast();
        bloc.add(PosRefundEditSubmit{});
        // The two possible outcomes are a push or a toast, so the wait takes whichever comes
        // first.
        ASSERT_TRUE(spinUntil([&] { return !pushed.empty() || !testing::toastLabelsText().isEmpty(); }));
        // The switch doubles as the expected count: 0 gives no push, 1 gives one.
        EXPECT_EQ(pushed.size(), std::size_t(allowed));
        EXPECT_EQ(testing::toastLabelsText().startsWith("Future dates are disabled"), allowed == 0);
    }
}

// A fractional quantity counts only on a line with a promotion type: 1.5 is accepted without one
// and flagged with type 2. Type 2 is still not a bundled sale; type 1 is.
TEST(RefundEditLineTests, FractionalPromotionAndBundleLines) {
    data_module::OrderDetailInfoList line;
    line.returnNums = QuantityElement::from("1.5");
    EXPECT_FALSE(PosRefundEditBloc::isFractionalPromotionLine(line));
    line.promotionActType = 2;
    EXPECT_TRUE(PosRefundEditBloc::isFractionalPromotionLine(line));
    EXPECT_FALSE(PosRefundEditBloc::isBundledSaleLine(line));
    line.returnNums = QuantityElement::from("2");
    EXPECT_FALSE(PosRefundEditBloc::isFractionalPromotionLine(line));
    line.promotionActType = 1;
    EXPECT_TRUE(PosRefundEditBloc::isBundledSaleLine(line));
}

}  // namespace
}  // namespace pos_module
