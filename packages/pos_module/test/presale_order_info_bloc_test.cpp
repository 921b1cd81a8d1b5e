// The pre-sale order's bloc over the real sync thread (the company's switches in an enterprise
// database in a temporary folder) and tools/devserver for the price and activity requests.
#include "pos_module/src/screen/presale_order/presale_order_info_bloc.h"

#include "core_base/src/di/di.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/presale_order_info_fixture.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <variant>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using data_module::SkuItem;
using pos_module::testing::kPresaleOngoingPath;
using pos_module::testing::kPresalePricePath;
using pos_module::testing::presaleEnvelope;
using pos_module::testing::spinUntil;
using pos_module::testing::toastLabelsText;

// The session reports this store, and both the price and the activity request must carry it as
// storeId.
constexpr int64_t kPresaleStoreId = 612;

// The price is stored as text without parsing, so a case can also pass something that is no
// number, such as abc. The quantity is text for the same freedom: 0 and 1.5 are both used.
SkuItem presaleLine(int64_t id, int64_t goodsId, const std::string& price, const char* quantity = "1") {
    SkuItem line;
    line.id = id;
    line.skuId = id + 1000;
    line.goodsId = goodsId;
    line.unitId = 3;
    line.unitName = "piece";
    line.name = "Line " + std::to_string(id);
    line.specificationAttribute = "Large";
    line.originPrice = price;
    line.quantity = QuantityElement::from(std::string(quantity));
    line.unitConvertValue = 1;
    line.uuid = "uuid-" + std::to_string(id);
    line.isPresale = true;
    return line;
}

// A line as the load leaves it: priced and carrying its pre-sale amounts.
SkuItem presalePriced(const char* price, const char* quantity, const char* deposit, const char* deductible) {
    // Lines made here share the id 1. They suit sums over lines, but not tests that look a line up
    // by its id.
    auto presale = std::make_shared<data_module::PromotionPresale>();
    presale->retailPrice = price;
    presale->depositAmount = deposit;
    presale->deductibleAmount = deductible;
    return presaleLine(1, 1, price, quantity).copyWith({.promotion = presale});
}

// Compares the values, not the texts, so an expected amount need not repeat the number of decimals
// the code writes.
bool sameAmount(const std::string& a, const std::string& b) {
    return data_module::compareAmounts(a, b) == 0;
}

// Gives each test a window, a dev server, a sync worker and databases in a temporary folder. A
// test first sets the server's answers, then open() builds the bloc, which starts loading, and
// spinUntil runs the event loop until the state shows the outcome. Later events go in through
// add(), and finished checkouts are collected in settled.
class PresaleOrderInfoBlocTest : public ::testing::Test {
protected:
    // The order matters: the server has to run before its address is handed to the store services,
    // and the databases are opened before company() writes to enterprise.db in the same folder.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        texts = pos_module::testing::loadTexts("en");
        window.resize(600, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_GT(server.start(), 0);
        testing::startStoreServices(worker, std::make_shared<testing::StoreSession>(kPresaleStoreId),
                                    server.baseUrl());
        // An ASSERT inside a helper leaves only that helper. The macro stops the set-up as well,
        // which would otherwise go on without databases.
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        // The starting switches: zero prices are refused, a salesperson is optional and future
        // dates are allowed. Tests overwrite single switches and rely on the others staying as
        // they are.
        company(
            {{"zero_price_sale_allowed", 0}, {"salesman_info_verification", 0}, {"allow_future_date", 1}});
    }
    // The bloc goes first, while the worker and the server behind its requests are still running.
    // TearDown also runs after a failed SetUp, when no bloc exists yet, hence the null check.
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        testing::stopStoreServices(worker);
        server.stop();
    }

    void company(const std::vector<std::pair<std::string, int64_t>>& values) {
        testing::writePresaleCompany(std::filesystem::path(dir.path().toStdString()) / "enterprise.db",
                                     values);
    }
    // With an empty list the lines keep the prices they came with.
    void answerPrices(const std::vector<std::tuple<int64_t, int64_t, const char*>>& skus) {
        testing::answerPresalePrices(server, skus);
    }
    // An entry holds SKU id, deposit, deductible and activity id: {1001, "10", "30", 7} gives SKU
    // 1001 a deposit of 10 and a deductible of 30 under activity 7.
    void answerActivities(
        const std::vector<std::tuple<int64_t, const char*, const char*, int64_t>>& entries) {
        testing::answerPresaleActivities(server, entries);
    }
    // The settlement callback records its parameter instead of opening a screen, so the size of
    // settled tells how many checkouts went through. When a test opens again, the old bloc is
    // destroyed only after the new one is built; tests that loop therefore close it first.
    void open(PresaleOrderInfoParam param) {
        bloc = std::make_unique<PresaleOrderInfoBloc>(
            std::move(param), PresaleOrderInfoBloc::Options{
                                  .repository = std::make_shared<GoodsRepository>(),
                                  .openSettlement = [this](SettlementParameter p) { settled.push_back(p); }});
    }
    // Opened over lines whose SKUs all have an activity (deposit 10, deductible 30), at their own prices.
    void openLoaded(PresaleOrderInfoParam param) {
        // Drops what an earlier opening in the same test had set up on the server, so that the
        // answers added next apply.
        server.clearFaults();
        answerPrices({});
        // Built from param.lines before param is moved into open(); afterwards the lines may be
        // gone.
        std::vector<std::tuple<int64_t, const char*, const char*, int64_t>> entries;
        for (const auto& line : param.lines) entries.emplace_back(line.skuId, "10", "30", 7);
        answerActivities(entries);
        open(std::move(param));
        // The deposit reads -- until a load succeeds, and a failed load leaves it so. The wait
        // therefore ends with a loaded state or fails.
        ASSERT_TRUE(spinUntil([this] { return bloc->state().depositToPay != "--"; }));
    }
    // Waits for the flag to drop and not for a settlement, so a refused checkout ends the wait as
    // well.
    void checkout() {
        bloc->add(PresaleOrderInfoCheckout{});
        ASSERT_TRUE(spinUntil([this] { return !bloc->isCheckingOut(); }));
    }
    int requestsTo(const char* path) const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
    // Later requests overwrite earlier ones, so the last body wins. If the path was never asked
    // for, the text stays empty and parse() throws, which fails the test.
    nlohmann::json lastBody(const char* path) const {
        std::string body;
        for (const auto& request : server.requests())
            if (request.path == path) body = request.body;
        return nlohmann::json::parse(body);
    }
    static data_module::MemberEntity member(const char* name) { return testing::presaleMember(name); }
    static data_module::EmployeeEntity employee(int64_t id, const char* name) {
        return testing::presaleEmployee(id, name);
    }

    // Declared first and so destroyed last, when the worker and the server are gone and nothing
    // needs the files any more.
    QTemporaryDir dir;
    QWidget window;
    pos_module::PosTexts texts;
    devserver::DevServer server;
    data_module::SyncWorker worker;
    std::unique_ptr<PresaleOrderInfoBloc> bloc;
    // Filled in the order of the checkouts and not emptied when a test opens another bloc.
    std::vector<SettlementParameter> settled;
    // In place before SetUp runs, so amounts are rounded to 2 decimals from the first load on; the
    // previous currency returns when the fixture is destroyed.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
};

// Needs a line that has a promotion. One of another kind makes the reference cast throw
// std::bad_cast, which fails the test. The result points into the line's promotion, so the line
// has to outlive it.
const data_module::PromotionPresale& presaleOf(const SkuItem& line) {
    return dynamic_cast<const data_module::PromotionPresale&>(*line.promotion);
}

// The deposit keeps its fine decimals, while the balance is rounded to the currency. Two units at
// 100 with deposit 10 and deductible 30 give 2 x 10 = 20 now and 2 x (100 - 30) = 140 later.
TEST(PresaleOrderInfoAmountsTest, DepositAtNinePlacesAndTheBalanceAsTheSettlementSplitsIt) {
    const testing::ScopedSymbol symbol{testing::kenyanShillings()};  // 2 decimals
    struct Case {
        const char* name;
        std::vector<SkuItem> lines;
        const char* deposit;
        const char* balance;
    };
    // The balance also takes up what rounding the deposit moved. For three units at 10 the deposit
    // of 0.999 is charged as 1.00, so the balance is 30 + 0.999 - 1.00 = 29.999, which rounds to
    // 30.
    const std::vector<Case> cases = {
        {"two units at 100, deposit 10, deductible 30", {presalePriced("100", "2", "10", "30")}, "20", "140"},
        // 1 - 0.5 + 0.335 - 0.34 = 0.495, half away from zero
        {"a deposit finer than the currency", {presalePriced("1", "1", "0.335", "0.5")}, "0.335", "0.5"},
        {"a line without an activity pays its whole price later",
         {presalePriced("100", "1", "10", "30"), presalePriced("50", "1", "0", "0")},
         "10",
         "120"},
        {"three thirds of a cent", {presalePriced("10", "3", "0.333", "0")}, "0.999", "30"},
        {"no lines", {}, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto amounts = presaleOrderInfoAmounts(c.lines);
        EXPECT_TRUE(sameAmount(amounts.depositToPay, c.deposit)) << amounts.depositToPay;
        EXPECT_TRUE(sameAmount(amounts.balanceDue, c.balance)) << amounts.balanceDue;
        // what the settlement will charge: the deposit as rounded, and the same balance
        data_module::SettlementAggregate deposit(c.lines,
                                                 data_module::PresaleSettlementParameter{.isDeposit = true});
        // The settlement works the balance out from the same lines on its own path. If the two
        // calculations drift apart, the amount shown on the order would differ from the one
        // charged, and this comparison fails.
        const auto split =
            data_module::splitRounding(deposit.presaleBalanceAmount(), deposit.presaleDepositAmount());
        EXPECT_TRUE(sameAmount(split.second, amounts.balanceDue)) << split.second;
    }
}

TEST(PresaleOrderInfoAmountsTest, EventsReadAsTheirVariants) {
    EXPECT_EQ(core_module::toText(PresaleOrderInfoEvent(PresaleOrderInfoStarted{})),
              "PresaleOrderInfoEvent.started()");
    EXPECT_EQ(core_module::toText(PresaleOrderInfoEvent(
                  PresaleOrderInfoSkuQtyChanged{.id = 5, .quantity = QuantityElement::from(int64_t(2))})),
              "PresaleOrderInfoEvent.skuQtyChanged(id: 5, quantity: 2)");
    // Only the beginning is compared, so the test does not depend on the fields that follow.
    EXPECT_TRUE(PresaleOrderInfoState{}.toString().startsWith("PresaleOrderInfoState(pageStatus: "));
}

TEST_F(PresaleOrderInfoBlocTest, TheLoadPricesEachLineAndAttachesItsActivity) {
    answerPrices({{800, 1, "120"}});
    answerActivities({{1001, "10", "30", 7}});
    open({.lines = {presaleLine(1, 800, "100"), presaleLine(2, 801, "50"), presaleLine(3, 800, "40")}});
    ASSERT_TRUE(spinUntil([this] { return bloc->state().depositToPay != "--"; }));

    const auto& state = bloc->state();
    EXPECT_EQ(state.pageStatus, core_module::DataLoadingStatus::success);
    ASSERT_EQ(state.skuItems.size(), 3u);
    // from the SKU entry; a goods missing from the reply, or its SKU, keeps the line's price
    EXPECT_EQ(state.skuItems[0].originPrice, "120");
    EXPECT_EQ(state.skuItems[1].originPrice, "50");
    EXPECT_EQ(state.skuItems[2].originPrice, "40");
    const auto& first = presaleOf(state.skuItems[0]);
    EXPECT_EQ(first.depositAmount, "10");
    EXPECT_EQ(first.deductibleAmount, "30");
    EXPECT_EQ(first.actId, 7);
    // The promotion carries the price found by the load, not the 100 the line came with.
    EXPECT_EQ(first.retailPrice, "120");
    EXPECT_EQ(first.name, "Line 1");
    for (const size_t other : {size_t(1), size_t(2)}) {
        SCOPED_TRACE(other);
        // A line without an activity still gets a pre-sale promotion, with zero amounts and
        // activity id 0, so presaleOf works on it too.
        const auto& none = presaleOf(state.skuItems[other]);
        EXPECT_EQ(none.depositAmount, "0");
        EXPECT_EQ(none.deductibleAmount, "0");
        EXPECT_EQ(none.actId, 0);
    }
    EXPECT_TRUE(sameAmount(state.depositToPay, "10"));
    EXPECT_TRUE(sameAmount(state.balanceDue, "180"));  // 120 + 50 + 40 less the deductible of 30

    const auto prices = lastBody(kPresalePricePath);
    EXPECT_EQ(prices["storeId"], kPresaleStoreId);
    EXPECT_EQ(prices["goodsIds"], nlohmann::json::array({800, 801, 800}));  // line order, duplicates kept
    const auto ongoing = lastBody(kPresaleOngoingPath);
    EXPECT_EQ(ongoing["storeId"], kPresaleStoreId);
    EXPECT_EQ(ongoing["skuIds"], nlohmann::json::array({1001, 1002, 1003}));
}

// Without lines there is nothing to ask for, so the load fails with a text of its own and a retry
// changes nothing. The status is read right after the retry, and the request count proves that
// neither server path was called.
TEST_F(PresaleOrderInfoBlocTest, NoLinesFailsWithoutAsking) {
    open({});
    ASSERT_TRUE(
        spinUntil([this] { return bloc->state().pageStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_EQ(bloc->state().errorMessage, "Please select products");
    bloc->add(PresaleOrderInfoRetry{});
    EXPECT_EQ(bloc->state().pageStatus, core_module::DataLoadingStatus::failure);
    EXPECT_EQ(requestsTo(kPresalePricePath) + requestsTo(kPresaleOngoingPath), 0);
}

TEST_F(PresaleOrderInfoBlocTest, EitherRequestFailingOffersRetryWhichLoadsAgain) {
    // Each request fails in turn while the other is answered, so one success must not cover the
    // other's failure.
    for (const char* failing : {kPresalePricePath, kPresaleOngoingPath}) {
        SCOPED_TRACE(failing);
        server.clearFaults();
        // Set before the normal answer for the same path, and it is the 500 that has to be served;
        // keep this order.
        server.addFault({.path = failing, .status = 500, .body = std::string("{}")});
        answerPrices({});
        answerActivities({{1001, "10", "30", 7}});
        open({.lines = {presaleLine(1, 800, "100")}});
        ASSERT_TRUE(spinUntil(
            [this] { return bloc->state().pageStatus == core_module::DataLoadingStatus::failure; }));
        EXPECT_EQ(bloc->state().errorMessage, "Retry");
        EXPECT_EQ(bloc->state().depositToPay, "--");

        server.clearFaults();
        answerPrices({});
        answerActivities({{1001, "10", "30", 7}});
        bloc->add(PresaleOrderInfoRetry{});
        // Read before the event loop runs again, so the loading state has to be set within add()
        // itself.
        EXPECT_EQ(bloc->state().pageStatus, core_module::DataLoadingStatus::loading);
        ASSERT_TRUE(spinUntil(
            [this] { return bloc->state().pageStatus == core_module::DataLoadingStatus::success; }));
        EXPECT_EQ(bloc->state().errorMessage, "");
        bloc->close();
    }
}

// With no activity at all the page reports no data. The price reply of 120 is then not taken over,
// and the line keeps its 100.
TEST_F(PresaleOrderInfoBlocTest, AnEmptyActivityListFindsNothingWhateverThePrices) {
    answerPrices({{800, 1, "120"}});
    answerActivities({});
    open({.lines = {presaleLine(1, 800, "100")}});
    ASSERT_TRUE(
        spinUntil([this] { return bloc->state().pageStatus == core_module::DataLoadingStatus::noData; }));
    EXPECT_EQ(bloc->state().errorMessage, "No more data");
    EXPECT_EQ(bloc->state().skuItems[0].originPrice, "100");

    server.clearFaults();
    answerPrices({});
    // The other form of an empty reply: the envelope's data is null instead of an empty list.
    server.addFault({.path = kPresaleOngoingPath, .status = 200, .body = presaleEnvelope(nullptr)});
    bloc->add(PresaleOrderInfoRetry{});
    ASSERT_TRUE(spinUntil([this] {
        // The status was noData before the retry too, so it proves little alone. The second
        // activity request shows that the reload really went out.
        return bloc->state().pageStatus == core_module::DataLoadingStatus::noData &&
               requestsTo(kPresaleOngoingPath) == 2;
    }));
}

TEST_F(PresaleOrderInfoBlocTest, ChangesMadeWhileTheLoadWaitsSurviveIt) {
    answerActivities({{1001, "10", "30", 7}});
    // The server holds this reply back until releaseHeld(), which keeps the load unfinished while
    // the changes below are made.
    server.addFault({.path = kPresalePricePath, .hold = true});
    open({.lines = {presaleLine(1, 800, "100")}, .note = "from the cart"});
    // Waits until the request has reached the server; only then are the changes sure to fall in
    // the middle of the load.
    ASSERT_TRUE(spinUntil([this] { return server.heldRequests() == 1; }));
    EXPECT_EQ(bloc->state().pageStatus, core_module::DataLoadingStatus::loading);
    bloc->add(PresaleOrderInfoMemberChanged{member("Ann")});
    bloc->add(PresaleOrderInfoNoteChanged{"by hand"});
    bloc->add(PresaleOrderInfoSalesPersonChanged{employee(5, "Bo")});
    EXPECT_EQ(bloc->state().note, "by hand");  // simple changes are not held up by the load
    server.releaseHeld();
    ASSERT_TRUE(
        spinUntil([this] { return bloc->state().pageStatus == core_module::DataLoadingStatus::success; }));
    // The load has to merge its result into the state as it stands at the end. Writing back a copy
    // taken at the start would lose these three changes.
    EXPECT_EQ(bloc->state().member->name, "Ann");
    EXPECT_EQ(bloc->state().note, "by hand");
    EXPECT_EQ(bloc->state().salesPerson->id, 5);
}

TEST_F(PresaleOrderInfoBlocTest, AQuantityChangeRecomputesTheAmountsAndOtherChangesDoNot) {
    ASSERT_NO_FATAL_FAILURE(openLoaded({.lines = {presaleLine(1, 800, "100"), presaleLine(2, 800, "100")}}));
    EXPECT_TRUE(sameAmount(bloc->state().depositToPay, "20"));
    EXPECT_TRUE(sameAmount(bloc->state().balanceDue, "140"));

    // the pre-sale promotion has moved the line onto its SKU (its id now the SKU's)
    const int64_t second = bloc->state().skuItems[1].id;
    // Quantities are now 1 and 3, so the deposit is 4 x 10 = 40 and the balance 4 x (100 - 30) =
    // 280. The state is read without a wait, because add() handles this event at once.
    bloc->add(PresaleOrderInfoSkuQtyChanged{.id = second, .quantity = QuantityElement::from(int64_t(3))});
    EXPECT_EQ(bloc->state().skuItems[0].quantity, QuantityElement::from(int64_t(1)));
    EXPECT_EQ(bloc->state().skuItems[1].quantity, QuantityElement::from(int64_t(3)));
    EXPECT_TRUE(sameAmount(bloc->state().depositToPay, "40"));
    EXPECT_TRUE(sameAmount(bloc->state().balanceDue, "280"));

    // The order counts: the two delete events come after those that set the customer and the
    // salesperson, so the checks behind the loop show a removal and not a value that was never
    // there.
    for (const PresaleOrderInfoEvent& event : std::vector<PresaleOrderInfoEvent>{
             PresaleOrderInfoMemberChanged{member("Ann")},
             PresaleOrderInfoSalesPersonChanged{employee(5, "Bo")},
             PresaleOrderInfoDateChanged{data_module::localNow()}, PresaleOrderInfoNoteChanged{"n"},
             PresaleOrderInfoDeleteCustomer{}, PresaleOrderInfoDeleteSalesPerson{}}) {
        SCOPED_TRACE(core_module::toText(event).toStdString());
        bloc->add(event);
        EXPECT_TRUE(sameAmount(bloc->state().depositToPay, "40"));
        EXPECT_TRUE(sameAmount(bloc->state().balanceDue, "280"));
    }
    EXPECT_FALSE(bloc->state().member.has_value());
    EXPECT_FALSE(bloc->state().salesPerson.has_value());
    EXPECT_EQ(bloc->state().note, "n");
}

TEST_F(PresaleOrderInfoBlocTest, CheckoutRefusalsComeInOrderWithTheirTexts) {
    using namespace std::chrono;
    // The start of the local day. Times built from it fall at one o'clock today or tomorrow, at
    // whatever hour the test runs.
    const auto today = floor<days>(data_module::localNow());
    struct Case {
        const char* name;
        std::vector<SkuItem> lines;
        std::optional<data_module::MemberEntity> member;
        std::optional<data_module::EmployeeEntity> salesPerson;
        data_module::LocalDateTime time;
        bool salesmanRequired = false;
        QString toast;  // how the toast begins; empty: refused without a word
    };
    const auto ann = member("Ann");
    const data_module::LocalDateTime now(today + hours(1));
    const data_module::LocalDateTime tomorrow(today + days(1) + hours(1));
    const std::vector<Case> cases = {
        {"a zero quantity, before a decimal one",
         {presaleLine(1, 800, "0", "0"), presaleLine(2, 800, "0", "1.5")},
         std::nullopt,
         std::nullopt,
         now,
         true,
         ""},
        {"a decimal quantity, before the zero prices",
         {presaleLine(1, 800, "0", "1.5")},
         std::nullopt,
         std::nullopt,
         now,
         true,
         texts.decimal_quantity_product_cannot_join_promotion()},
        {"zero-price lines, one text each, before the customer",
         {presaleLine(1, 800, "0"), presaleLine(2, 800, "10"), presaleLine(3, 800, "abc")},
         std::nullopt,
         std::nullopt,
         now,
         true,
         "[Line 1] Price is 0, Not for Sale\n[Line 3] Price is 0, Not for Sale"},
        {"a customer without a name",
         {presaleLine(1, 800, "10")},
         member(""),
         std::nullopt,
         now,
         true,
         "Please select a customer"},
        {"a salesperson with id 0 when one is required",
         {presaleLine(1, 800, "10")},
         ann,
         employee(0, "Nobody"),
         tomorrow,
         true,
         "Please select the salesperson!"},
        {"tomorrow when future dates are not allowed",
         {presaleLine(1, 800, "10")},
         ann,
         employee(5, "Bo"),
         tomorrow,
         true,
         "Future dates are disabled in the system. The selected document date cannot be later "
         "than the current date ("},
    };
    company({{"allow_future_date", 0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Names only this switch. The last case needs allow_future_date to remain 0 from the call
        // above the loop.
        company({{"salesman_info_verification", c.salesmanRequired ? 1 : 0}});
        ASSERT_NO_FATAL_FAILURE(
            openLoaded({.lines = c.lines, .member = c.member, .salesPerson = c.salesPerson, .time = c.time}));
        // Puts a known toast up first. A silent refusal has to leave it standing, and the text of
        // the previous case cannot be taken for this one's.
        core_module::showToast(QStringLiteral("before"));
        ASSERT_NO_FATAL_FAILURE(checkout());
        // Only the beginning is compared, as the future-date text goes on after its opening
        // bracket.
        EXPECT_TRUE(toastLabelsText().startsWith(c.toast.isEmpty() ? QStringLiteral("before") : c.toast))
            << toastLabelsText().toStdString();
        // settled is never emptied here, so this holds for the earlier cases as well.
        EXPECT_TRUE(settled.empty());
        bloc->close();
    }
}

TEST_F(PresaleOrderInfoBlocTest, APassingCheckoutHandsTheLinesOverAsADepositPayment) {
    using namespace std::chrono;
    // The order is dated 23:00 of this day, which can be later than the clock. It must pass
    // although future dates are off, so the date rule goes by day and not by hour.
    const auto today = floor<days>(data_module::localNow());
    company({{"allow_future_date", 0}});
    ASSERT_NO_FATAL_FAILURE(openLoaded({.lines = {presaleLine(1, 800, "100", "2")},
                                        .member = member("Ann"),
                                        .salesPerson = employee(0, "Nobody"),
                                        .time = data_module::LocalDateTime(today + hours(23)),
                                        .note = "cart note"}));
    // The employee with id 0 does not block this checkout, because the set-up leaves the
    // salesperson optional.
    checkout();
    ASSERT_EQ(settled.size(), 1u);
    const auto& p = settled[0];
    EXPECT_EQ(p.cartId(), 99999);
    ASSERT_TRUE(p.presaleParameter().has_value());
    EXPECT_TRUE(p.presaleParameter()->isDepositPayment());
    EXPECT_FALSE(p.presaleParameter()->orderId().has_value());
    EXPECT_FALSE(p.retailBalanceParameter().has_value());
    EXPECT_FALSE(p.customerCredit());
    EXPECT_FALSE(p.salesPersonId().has_value());  // id 0 is no salesperson
    EXPECT_FALSE(p.salesPersonName().has_value());
    EXPECT_EQ(p.note(), "cart note");
    EXPECT_EQ(p.member()->name, "Ann");
    EXPECT_EQ(p.orderDate(), data_module::LocalDateTime(today + hours(23)));
    ASSERT_EQ(p.items().size(), 1u);
    // The promotion attached by the load travels with the line into the settlement.
    EXPECT_EQ(presaleOf(p.items()[0]).depositAmount, "10");

    // Checks out again from the same open bloc, now with a real salesperson, whose id and name
    // have to arrive in the second parameter.
    bloc->add(PresaleOrderInfoSalesPersonChanged{employee(5, "Bo")});
    checkout();
    ASSERT_EQ(settled.size(), 2u);
    EXPECT_EQ(settled[1].salesPersonId(), std::optional<int64_t>(5));
    EXPECT_EQ(settled[1].salesPersonName(), std::optional<std::string>("Bo"));
}

TEST_F(PresaleOrderInfoBlocTest, TwoQuickPressesOpenOneSettlement) {
    ASSERT_NO_FATAL_FAILURE(openLoaded({.lines = {presaleLine(1, 800, "100")}, .member = member("Ann")}));
    // Both events go in before the event loop runs, so the second one meets a checkout in
    // progress. It has to be dropped and not queued, or settled would hold two entries.
    bloc->add(PresaleOrderInfoCheckout{});
    bloc->add(PresaleOrderInfoCheckout{});
    EXPECT_TRUE(bloc->isCheckingOut());
    ASSERT_TRUE(spinUntil([this] { return !bloc->isCheckingOut(); }));
    EXPECT_EQ(settled.size(), 1u);
    // the flag is down again: a later press checks out again
    checkout();
    EXPECT_EQ(settled.size(), 2u);
}

}  // namespace
}  // namespace pos_module
