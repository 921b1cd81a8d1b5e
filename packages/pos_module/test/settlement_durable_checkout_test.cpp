// The checkout's durable steps against the real sync worker, database files and the dev server:
// each one that fails stops the sale with the cashier's message and the retry sells it once; no
// payment is created before its record is on the disk; a sale's record locks its cart until the
// sale is finished or voided; what was confirmed is delivered as it was; and a delivered sale is
// shown once after a restart.
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "pos_module/src/screen/settlement/checkout_record.h"
#include "pos_module/src/screen/settlement/checkout_recovery.h"
#include "pos_module/test/settlement_test_fixture.h"

#include "core_module/src/router/route.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {
namespace {

using namespace settlement_test;

// Ids that methodOf looks up among the store's payment methods. The cash sales here finish without
// the payment dialog; the mobile money ones go through the fake `onlinePayment` of startCheckout.
constexpr qint64 kDurableCash = 1;
constexpr qint64 kDurableMobileMoney = 21;
// Two messages, because a locked database passes by itself and is reported as busy, while a record
// that cannot be written gets the general text.
const QString kDurableBusy = QStringLiteral("The sale could not be saved: the database is busy, try again");
const QString kDurableNotSaved = QStringLiteral("The sale could not be saved, try again");

// A line of its own SKU: lines of one SKU are merged into one.
data_module::SkuItem durableLine(int64_t skuId, const char* price) {
    auto line = settleLine(skuId, price, "1");
    line.id = skuId;
    return line;
}

// Each test gets cart 7 both in the manager and in the database, then drives one or more
// settlement blocs over it. What the sale left behind is read from outside the bloc: order rows,
// record files, the carts, the toasts and the result pages.
class SettlementDurableCheckoutTest : public SettlementBlocFixture {
protected:
    void SetUp() override {
        SettlementBlocFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        storeSeedPayments();
        carts = std::make_shared<CartDataManager>(kSettleStoreId, 88, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        // The registered manager and the `carts` field are one object, so hasCart and cartOf see
        // the same list as code that takes the manager from DI.
        DI::registerSingleton<CartDataManager>(carts);
        addStoredCart(7);
    }
    void TearDown() override {
        // The blocs are closed and destroyed first, while the cart manager and the base fixture
        // they were started with still exist.
        for (auto& bloc : blocs) bloc->close();
        blocs.clear();
        DI::unregister<CartDataManager>();
        carts.reset();
        SettlementBlocFixture::TearDown();
    }

    // One line of 50 × 2 = 100, the amount the tests then pay. The list entry and the stored row
    // come from the same object, so both carry the same uuid, under which the sale's record is
    // filed.
    void addStoredCart(int64_t id) {
        data_module::CartAggregate cart(id);
        cart.items.push_back(settleLine(1, "50", "2"));
        carts->carts().push_back(cart);
        data_module::CartLocalRepository repository;
        ASSERT_TRUE(await(repository.upsertCart(cart, kSettleStoreId, 88)).isRight());
    }
    bool hasCart(int64_t id) const {
        for (const auto& cart : carts->carts())
            if (cart.id == id) return true;
        return false;
    }
    // Call it for a cart known to be in the list. The reference points into the manager's list, so
    // copy the uuid before a step that removes the cart.
    const data_module::CartAggregate& cartOf(int64_t id) const {
        return *std::find_if(carts->carts().begin(), carts->carts().end(),
                             [id](const auto& cart) { return cart.id == id; });
    }
    // Reads the order rows through the database rather than from the bloc. Ordered JSON keeps the
    // key order, which lets a test compare a whole stored body as text.
    std::vector<nlohmann::ordered_json> storedOrders() {
        std::vector<nlohmann::ordered_json> orders;
        for (const auto& row :
             zq_database_kit::Database::open(appPath())->rawQuery("SELECT meta FROM \"order\""))
            orders.push_back(nlohmann::ordered_json::parse(*row.value("meta").toText()));
        return orders;
    }
    std::filesystem::path recordFolder() const { return root() / "checkout"; }
    // A new store over the folder on each call, so the tests look at the records on disk and not
    // through an object the bloc uses.
    CheckoutRecordStore records() const { return CheckoutRecordStore(recordFolder()); }
    std::filesystem::path storePath() const { return root() / "database_dev" / "12" / "store_311.db"; }

    // Creates a bloc for cart 7 with its surroundings replaced by recorders, and returns once its
    // data has loaded. Calling it again in one test stands for opening the settlement again, over
    // the same record folder.
    SettlementPayBloc& startCheckout(SettleParams params = {}) {
        SettlementPayBlocOptions options;
        options.connectionChecker = checker.get();
        // each sale a second later: its payment request id, the sale's identity, is its own
        options.clock = [later = std::chrono::seconds(blocs.size())] { return settleNow() + later; };
        options.showMsg = [this](const QString& text) { toasts << text; };
        options.checkoutRecordFolder = recordFolder();
        options.loading = [](bool) {};
        // Stands in for the change to the result page. A route with other arguments is stored as
        // null, so it still counts in `replaced`. `onShown` runs inside the call, at the very
        // moment the page would appear.
        options.replaceRoute = [this](core_module::PageRouteInfo route) {
            const auto args = std::dynamic_pointer_cast<const PaymentResultRouteArgs>(route.args());
            replaced.push_back(args ? args->source : nullptr);
            if (onShown) onShown();
        };
        // Stands in for the payment dialog. A fresh payment reports its id and waits for that to
        // be kept before it answers; a resumed one reports no id.
        options.onlinePayment = [this](data_module::PayOnlineVo vo, std::optional<OnlinePaymentResume> resume,
                                       std::function<QCoro::Task<>(int64_t)> onPaymentId)
            -> QCoro::Task<std::optional<OnlinePaymentResult>> {
            dialogs.push_back(vo);
            resumes.push_back(resume);
            if (!resume) {
                auto keeping = onPaymentId(4242);
                co_await std::move(keeping);
                // what a kill right now would leave
                const auto kept = records().read(kSettleStoreId, cartOf(7).uuid);
                // Stays empty if there is no readable record or it has no online part, so an id
                // that was not written in time makes the later comparison with 4242 fail.
                idOnDisk = kept && kept->online ? kept->online->paymentId : std::nullopt;
            }
            // Prepared answers are used up from the front, one for each dialog; with none prepared
            // the payment succeeds as PID-1.
            auto answer = dialogAnswers.empty() ? OnlinePaymentResult(OnlinePaymentSuccessful{"PID-1"})
                                                : dialogAnswers.front();
            if (!dialogAnswers.empty()) dialogAnswers.erase(dialogAnswers.begin());
            co_return answer;
        };
        blocs.push_back(std::make_unique<SettlementPayBloc>(settleParameter(std::move(params)), options));
        // The vector holds pointers, so this reference stays valid when a later call adds another
        // bloc.
        SettlementPayBloc& bloc = *blocs.back();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(spinUntil(
            [&] { return bloc.state().dataLoadingStatus == core_module::DataLoadingStatus::success; }));
        return bloc;
    }
    // Searches the top methods and their direct children. The customer number is set on a copy, so
    // the method held by the bloc is left as it was.
    static service_module::OpenStorePayment methodOf(const SettlementPayBloc& bloc, qint64 id,
                                                     std::optional<QString> number = std::nullopt) {
        for (const auto& top : bloc.aggregate().paymentMethods()) {
            std::vector<service_module::OpenStorePayment> candidates{top};
            candidates.insert(candidates.end(), top.children.begin(), top.children.end());
            for (auto method : candidates) {
                if (method.id != id) continue;
                method.customerNumber = number;
                return method;
            }
        }
        // An unknown id fails the test but still returns an empty method, so the caller goes on
        // with it.
        ADD_FAILURE() << "no method " << id;
        return {};
    }
    // Adds one payment and expects it in the aggregate as soon as `add` returns. The count of 1
    // means the helper is meant for a bloc that has no payment yet.
    static void pay(SettlementPayBloc& bloc, qint64 id, const char* amount,
                    std::optional<QString> number = std::nullopt) {
        bloc.add(SettlementPayment{.method = methodOf(bloc, id, number), .amount = amount});
        ASSERT_EQ(bloc.aggregate().payments().size(), 1u);
    }
    // Returns when the checkout has ended, whether it sold or stopped with a message; the caller
    // has to check which. The bloc must already count as checking out when `add` returns, or the
    // wait would be over at once.
    static void checkoutAndWait(SettlementPayBloc& bloc) {
        bloc.add(SettlementPayCheckout{});
        EXPECT_TRUE(spinUntil([&] { return !bloc.isCheckingOut(); }, 15000));
    }

    std::shared_ptr<CartDataManager> carts;
    std::vector<std::shared_ptr<PaymentDataSource>> replaced;
    std::vector<data_module::PayOnlineVo> dialogs;
    std::vector<std::optional<OnlinePaymentResume>> resumes;
    std::vector<OnlinePaymentResult> dialogAnswers;
    std::optional<int64_t> idOnDisk;
    std::function<void()> onShown;
};

// Another connection's write transaction on a database file, for the scope.
class DurableLockedDatabase {
public:
    explicit DurableLockedDatabase(const std::filesystem::path& path)
        : db_(zq_database_kit::Database::open(path)) {
        // IMMEDIATE takes SQLite's write lock right here instead of at the first write. Other
        // connections can still read, so storedOrders works while the lock is held.
        db_->execute("BEGIN IMMEDIATE");
    }
    ~DurableLockedDatabase() { db_->execute("ROLLBACK"); }

private:
    std::shared_ptr<zq_database_kit::Database> db_;
};

TEST_F(SettlementDurableCheckoutTest, EachFailingStepStopsTheSaleWithItsMessageAndTheRetrySellsItOnce) {
    // Each fault is made and undone inside the test, and the same bloc then tries again. A retry
    // must neither lose the sale nor book it twice.
    struct Case {
        const char* step;
        std::function<std::shared_ptr<void>()> fault;  // the fault lasts while the answer lives
        QString message;
    };
    // The returned pointer is the fault's lifetime: releasing it rolls back the lock or removes
    // the blocking file. shared_ptr<void> keeps the right deleter for each kind.
    const std::vector<Case> cases = {
        {"the counter, on a store database another process holds",
         [this] { return std::make_shared<DurableLockedDatabase>(storePath()); }, kDurableBusy},
        {"the record, in a folder that cannot be made",
         [this] {
             // An earlier case may have left the folder behind, so it is cleared before a plain
             // file takes its path.
             std::filesystem::remove_all(recordFolder());
             std::ofstream(recordFolder()) << "a file where the folder belongs";
             // Owns nothing: `this` merely makes the pointer non-null, and the deleter removes the
             // blocking file instead of deleting the object.
             return std::shared_ptr<void>(static_cast<void*>(this),
                                          [this](void*) { std::filesystem::remove(recordFolder()); });
         },
         kDurableNotSaved},
        {"the order row, on an order database another process holds",
         [this] { return std::make_shared<DurableLockedDatabase>(appPath()); }, kDurableBusy},
    };
    // Sales finished by the earlier cases. The database is shared by all rounds, so a failed
    // attempt must leave the count at this number and not at zero.
    std::size_t sold = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        toasts.clear();
        // The retry of the round before sold the cart and removed it.
        if (!hasCart(7)) addStoredCart(7);
        SettlementPayBloc& bloc = startCheckout();
        pay(bloc, kDurableCash, "100");
        {
            // Lives to the end of this block, so the fault is gone before the retry below.
            const auto fault = c.fault();
            checkoutAndWait(bloc);
            // Joining the toasts also checks their number: a second message would add a separator
            // and more text.
            EXPECT_EQ(toasts.join(QLatin1Char('|')).toStdString(), c.message.toStdString());
            EXPECT_EQ(storedOrders().size(), sold);
            EXPECT_EQ(replaced.size(), sold);
            EXPECT_TRUE(hasCart(7));
        }
        toasts.clear();
        // The payment entered before the failure is still in the bloc, so the retry adds no new
        // one.
        checkoutAndWait(bloc);
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
        const auto stored = storedOrders();
        // Raises `sold` in the same step: the first case expects 0 rows after its failure and 1
        // after its retry, the second 1 and then 2.
        ASSERT_EQ(stored.size(), ++sold);
        EXPECT_EQ(stored.back()["form"]["number"], bloc.orderNumber());
        EXPECT_EQ(replaced.size(), sold);
        EXPECT_FALSE(hasCart(7));
        EXPECT_TRUE(records().keys(kSettleStoreId).empty());
    }
    std::set<std::string> numbers;
    for (const auto& order : storedOrders()) numbers.insert(order["form"]["number"].get<std::string>());
    // Three cases give three sales, so three different numbers are expected; a reused one would
    // shrink the set to two.
    EXPECT_EQ(numbers.size(), sold) << "a retried sale never takes another sale's number";
}

TEST_F(SettlementDurableCheckoutTest,
       NoOnlinePaymentIsCreatedBeforeItsRecordIsOnTheDiskAndItsIdIsKeptAtOnce) {
    SettlementPayBloc& bloc = startCheckout();
    pay(bloc, kDurableMobileMoney, "100", QStringLiteral("0712345678"));
    // With a plain file on the folder's path the record cannot be written, and the checkout has to
    // stop before it asks for money.
    std::ofstream(recordFolder()) << "a file where the folder belongs";
    checkoutAndWait(bloc);
    EXPECT_EQ(toasts.join(QLatin1Char('|')).toStdString(), kDurableNotSaved.toStdString());
    EXPECT_TRUE(dialogs.empty()) << "the payment would have no record to resume it by";

    std::filesystem::remove(recordFolder());
    toasts.clear();
    checkoutAndWait(bloc);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
    // Counts the dialogs of both attempts, so the one seen here belongs to the retry.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(idOnDisk, 4242) << "the id is on the disk before the dialog goes on";
    EXPECT_EQ(storedOrders().size(), 1u);
}

// A record that exists but cannot be read may hide a payment already made. The sale counts as
// open, and its online payment is resumed instead of started afresh.
TEST_F(SettlementDurableCheckoutTest, AnUnreadableRecordHasTheCashierConfirmThePaymentInsteadOfCreatingOne) {
    // A copy, taken while the cart is still in the list.
    const std::string uuid = cartOf(7).uuid;
    std::filesystem::create_directories(recordFolder());
    std::ofstream(records().pathOf(kSettleStoreId, uuid));  // empty: its flush never reached the disk

    SettlementPayBloc& bloc = startCheckout();
    EXPECT_TRUE(bloc.isCheckoutOpen());
    EXPECT_TRUE(bloc.state().mayAlreadyBePaid);
    send(bloc, SettlementUnreadSaleNotPaid{});  // the cashier checked the store's last sales
    // The answer of a cashier who enters the transaction number by hand; it has to come out again
    // in the stored order's data below.
    dialogAnswers = {OnlinePaymentManualPaid{"TX-7"}};
    pay(bloc, kDurableMobileMoney, "100", QStringLiteral("0712345678"));
    checkoutAndWait(bloc);
    ASSERT_EQ(resumes.size(), 1u);
    ASSERT_TRUE(resumes[0].has_value());
    // Resumed as a payment whose id is not known. In this branch the fake dialog reports no new
    // id.
    EXPECT_TRUE(std::holds_alternative<OnlinePaymentCreatedIdUnknown>(*resumes[0]));
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["form"]["data"], "Cashier Recorded No:TX-7");
    EXPECT_TRUE(records().keys(kSettleStoreId).empty());
}

TEST_F(SettlementDurableCheckoutTest, AConfirmedSaleIsDeliveredAgainAsItWasWhateverTheCartNowHolds) {
    SettlementPayBloc& first = startCheckout();
    pay(first, kDurableCash, "100");
    // Takes the order body from the bloc without sending it, so that the record can be written by
    // hand as a kill during the sending would leave it.
    auto body = first.buildOrder(std::nullopt);
    ASSERT_TRUE(body.isRight());
    CheckoutRecord committed;
    committed.orderNumber = first.orderNumber();
    committed.subNumber = first.subNumber();
    committed.paymentRequestId = first.paymentRequestId();
    committed.stage = CheckoutRecord::Stage::sending;
    committed.delivery = CheckoutRecord::Delivery::store;
    // The body is kept as text, and this text is what must be delivered, whatever the cart says
    // later.
    committed.order = body.right().toJson().dump();
    committed.paidAmount = "100";
    ASSERT_TRUE(await(records().write(kSettleStoreId, first.checkoutRecordKey(), committed)));
    // Closed so that the second bloc alone carries the sale on. It stays in `blocs`, which also
    // moves the next bloc's clock one second ahead.
    first.close();

    // the cart came back with a line the sale never had (a write of the cart that outran the kill)
    SettleParams changed;
    changed.items = {settleLine(1, "50", "3")};
    SettlementPayBloc& again = startCheckout(std::move(changed));
    // No checkout event is added here: the bloc finds the committed record and resumes by itself,
    // so the test waits for the result page as well as for the end of the checkout.
    ASSERT_TRUE(spinUntil([&] { return !replaced.empty() && !again.isCheckingOut(); }, 15000))
        << "the committed sale goes on by itself";
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 1u);
    // The kept text is parsed and dumped again so that both sides have the same spacing; keys,
    // their order and values must still match. A body rebuilt from the cart would hold 3 pieces
    // instead of 2.
    EXPECT_EQ(stored[0].dump(), nlohmann::ordered_json::parse(*committed.order).dump());
    EXPECT_EQ(replaced[0]->amount, "100");
    EXPECT_EQ(replaced[0]->order.form->number, committed.orderNumber);
    EXPECT_FALSE(hasCart(7));
    EXPECT_TRUE(records().keys(kSettleStoreId).empty());
}

TEST_F(SettlementDurableCheckoutTest, AnUnpaidSaleCanBeVoidedAndItsNumberStaysUsedAPaidOneCannot) {
    SettlementPayBloc& bloc = startCheckout();
    // Copied, because voiding gives the bloc a new number.
    const std::string voided = bloc.orderNumber();
    EXPECT_FALSE(bloc.canVoid()) << "nothing to void before the point of no return";
    // A failed payment ends the attempt but leaves the record, so the checkout stays open and may
    // be voided: no money was taken.
    dialogAnswers = {OnlinePaymentFailed{}};
    pay(bloc, kDurableMobileMoney, "100", QStringLiteral("0712345678"));
    checkoutAndWait(bloc);
    ASSERT_TRUE(bloc.isCheckoutOpen());
    ASSERT_TRUE(bloc.canVoid());
    EXPECT_TRUE(await(bloc.voidCheckout()));
    EXPECT_FALSE(bloc.isCheckoutOpen());
    EXPECT_TRUE(records().keys(kSettleStoreId).empty());
    EXPECT_NE(bloc.orderNumber(), voided);
    bloc.close();

    SettlementPayBloc& next = startCheckout();
    EXPECT_NE(next.orderNumber(), voided) << "a voided number is never handed out again";
    // paid: the sale must be finished, not voided
    dialogAnswers = {OnlinePaymentSuccessful{"PID-2"}};
    pay(next, kDurableMobileMoney, "100", QStringLiteral("0712345678"));
    // The server holds one server time request, which stops the checkout after the money was
    // collected and before the sale is finished. That is the moment at which voiding must be
    // refused.
    server.addFault({.path = "/api/pos/posPull/serverTime", .times = 1, .hold = true});
    next.add(SettlementPayCheckout{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    ASSERT_TRUE(next.collectedOnlinePayment().has_value());
    toasts.clear();
    EXPECT_FALSE(await(next.voidCheckout()));
    EXPECT_EQ(
        toasts,
        QStringList{QStringLiteral(
            "This sale cannot be voided: it has an online payment or was already sent. Finish it instead.")});
    // The refused void must not have disturbed the sale: once the request is let go, the checkout
    // runs to its end.
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !next.isCheckingOut(); }, 15000));
    // One row in all: the paid sale. The voided one stored no order.
    EXPECT_EQ(storedOrders().size(), 1u);
}

TEST_F(SettlementDurableCheckoutTest,
       ACartWithAnOpenRecordRefusesEveryChangeAndGoesStraightBackToItsSettlement) {
    // The cart bloc works on the current cart, so cart 7 is selected before the bloc is made.
    carts->switchCart(7);
    CartListBloc cartBloc(carts);
    std::vector<SettlementParameter> opened;
    CartListBloc::CheckoutHooks hooks;
    hooks.openSettlement = [&opened](SettlementParameter parameter) {
        opened.push_back(std::move(parameter));
    };
    hooks.checkoutRecordFolder = recordFolder();
    cartBloc.setCheckoutHooks(hooks);
    const auto uuid = cartOf(7).uuid;
    CheckoutRecord record;
    record.orderNumber = "PS-LOCKED";
    record.paymentRequestId = "12-1";
    ASSERT_TRUE(await(records().write(kSettleStoreId, uuid, record)));
    // Writing the record is enough to lock the cart; the bloc is told nothing.
    ASSERT_TRUE(cartBloc.isCartLocked());

    // One event for each way of changing the cart: adding, batch, clearing, deleting, editing,
    // member, scan and note. If one got through, the line count, the quantity or the checks after
    // the void would show it.
    const std::vector<CartListEvent> edits = {
        CartListAddSkuItemEvent{durableLine(2, "5")},
        CartListBatchSkuItemsEvent{.goodsId = 2, .items = {durableLine(2, "5")}},
        CartListClearAllSku{},
        CartListDeleteSkuItem{0},
        CartListEditSkuItem{0, settleLine(1, "50", "9")},
        CartListMemberEvent{settleMember(9001)},
        CartListAddScanSkuItem{durableLine(3, "7")},
        CartListAddNoteEvent{"changed"},
    };
    for (const auto& edit : edits) cartBloc.add(edit);
    // the checkout skips its checks: the sale was confirmed with these lines
    cartBloc.add(CartListCheckout{});
    ASSERT_TRUE(spinUntil([&] { return !opened.empty(); }));
    ASSERT_EQ(opened[0].items().size(), 1u);
    // Still the 2 pieces of the stored cart, not the 9 of the refused edit.
    EXPECT_EQ(opened[0].items()[0].quantity, core_module::QuantityElement::from("2"));

    // voided (the record gone), the cart takes changes again; the refused ones never come late
    ASSERT_TRUE(await(records().remove(kSettleStoreId, uuid)));
    // The lock follows the record: with it removed, the same bloc is free again without a restart.
    EXPECT_FALSE(cartBloc.isCartLocked());
    cartBloc.add(CartListAddNoteEvent{"after the void"});
    cartBloc.add(CartListAddSkuItemEvent{durableLine(4, "1")});
    // A single added line gives two in all, the cart's own and SKU 4.
    ASSERT_TRUE(spinUntil([&] { return cartOf(7).items.size() == 2; }));
    const auto& cart = cartOf(7);
    // 1 + 4 = 5. Had a refused SKU come late in place of SKU 4, the sum would be 1 + 2 = 3 or 1 +
    // 3 = 4.
    EXPECT_EQ(cart.items[0].skuId + cart.items[1].skuId, 5) << "only the line added after the void";
    EXPECT_EQ(cart.note, "after the void");
    EXPECT_FALSE(cart.member.has_value());
    // Closed here because it is not in `blocs`, which TearDown closes, and its hook refers to
    // `opened`, a local that is destroyed before the bloc.
    cartBloc.close();
}

TEST_F(SettlementDurableCheckoutTest,
       AfterARestartEachDeliveredSaleIsShownOnceAndEachOpenOneGoesBackToItsSettlement) {
    data_module::OrdersVo order;
    order.form = data_module::OrdersFormVo{.number = std::string("PS-SENT")};
    // Each case is a state a kill can leave: the record's stage and whether the cart still exists.
    // The other flags are what the start has to do with it.
    struct Case {
        const char* name;
        CheckoutRecord::Stage stage;
        bool cartOpen;
        bool shown;
        bool settlementOpened;
        bool recordLeft;
    };
    // A sent sale is shown and its record and cart go; a done one has been seen, so its cart goes
    // silently. Paying, sending and unreadable sales are not over: the settlement opens again and
    // record and cart stay.
    const Case kCases[] = {
        {"delivered, killed between its cart's delete and its result", CheckoutRecord::Stage::sent, false,
         true, false, false},
        {"delivered, killed before its cart's delete", CheckoutRecord::Stage::sent, true, true, false, false},
        {"shown, its cart's delete had failed", CheckoutRecord::Stage::done, true, false, false, false},
        {"paid, not sent yet", CheckoutRecord::Stage::paying, true, false, true, true},
        {"confirmed, on its way", CheckoutRecord::Stage::sending, true, false, true, true},
        {"unreadable", CheckoutRecord::Stage::unknown, true, false, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cases that end a delivered sale remove the cart, so the next one needs it back.
        if (!hasCart(7)) addStoredCart(7);
        // Copied before the cart may be removed below; the record is filed under it even when the
        // cart is gone.
        const std::string uuid = cartOf(7).uuid;
        if (!c.cartOpen) {
            ASSERT_TRUE(await(carts->removeCart(7)));
        }
        // The unknown stage is not written as a value. It is what reading gives for a broken
        // record, here JSON cut off after its first brace.
        if (c.stage == CheckoutRecord::Stage::unknown) {
            std::filesystem::create_directories(recordFolder());
            std::ofstream(records().pathOf(kSettleStoreId, uuid)) << "{";
        } else {
            CheckoutRecord record;
            record.orderNumber = "PS-SENT";
            record.paymentRequestId = "12-1";
            record.stage = c.stage;
            // An order body belongs to a committed record; an earlier stage is written without
            // one.
            if (record.isCommitted()) record.order = order.toJson().dump();
            record.paidAmount = "100";
            ASSERT_TRUE(await(records().write(kSettleStoreId, uuid, record)));
        }
        std::vector<std::shared_ptr<PaymentDataSource>> shown;
        std::vector<int64_t> settlements;
        CheckoutRecoveryOptions options;
        options.folder = recordFolder();
        options.storeId = kSettleStoreId;
        // Returning true tells the recovery that the result was shown, after which the sale must
        // not be shown again.
        options.showResult = [&shown](std::shared_ptr<PaymentDataSource> source) {
            shown.push_back(std::move(source));
            return true;
        };
        options.openSettlement = [&settlements](int64_t cartId) { settlements.push_back(cartId); };
        await(resumeInterruptedCheckouts(options));

        // Fatal, because the first entry is read next.
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(shown[0]->amount, "100");
            EXPECT_EQ(shown[0]->order.form->number, "PS-SENT");
        }
        EXPECT_EQ(settlements, c.settlementOpened ? std::vector<int64_t>{7} : std::vector<int64_t>{});
        EXPECT_EQ(records().isOpen(kSettleStoreId, uuid), c.recordLeft);
        // The two expectations coincide: the cart is still there exactly when its settlement was
        // opened again.
        EXPECT_EQ(hasCart(7), c.settlementOpened) << "a delivered sale's cart goes, an open sale's stays";
        // a second start finds nothing more to show
        shown.clear();
        await(resumeInterruptedCheckouts(options));
        EXPECT_TRUE(shown.empty());
        // An open sale keeps its record through both starts, so it is removed by hand before the
        // next case writes its own.
        if (c.recordLeft) {
            ASSERT_TRUE(await(records().remove(kSettleStoreId, uuid)));
        }
    }
}

// Killed after its record went and before its kept number did: the sale is over and its cart gone,
// so no checkout comes back for the number; the start takes it, and a second start finds nothing.
TEST_F(SettlementDurableCheckoutTest, ANumberLeftBehindByASaleThatEndedIsTakenAtTheStart) {
    if (!hasCart(7)) addStoredCart(7);
    const std::string uuid = cartOf(7).uuid;
    // Keeps the number on its own, without a sale record beside it.
    ASSERT_TRUE(await(records().keepNumber(kSettleStoreId, uuid, "PS-ENDED")));
    ASSERT_TRUE(await(carts->removeCart(7)));
    CheckoutRecoveryOptions options;
    options.folder = recordFolder();
    options.storeId = kSettleStoreId;
    int shown = 0;
    // The comma operator counts the call and then returns true, as a shown result would.
    options.showResult = [&shown](std::shared_ptr<PaymentDataSource>) { return ++shown, true; };
    await(resumeInterruptedCheckouts(options));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(records().keptNumber(kSettleStoreId, uuid), std::nullopt);
    // Checks the folder itself, so a leftover file that the store does not list as a record would
    // be noticed too.
    EXPECT_TRUE(std::filesystem::is_empty(recordFolder())) << "nothing of the sale is left";
}

// Fixes the order of the last steps: the order is sent and noted as sent, the result is shown, and
// after that the record goes. Removing it earlier would leave a kill in between with nothing to
// show after the restart.
TEST_F(SettlementDurableCheckoutTest, ASaleRecordStaysUntilItsResultHasBeenShown) {
    SettlementPayBloc& bloc = startCheckout();
    const std::string uuid = bloc.checkoutRecordKey();
    pay(bloc, kDurableCash, "100");
    std::optional<CheckoutRecord> whenShown;
    // Runs inside the route change, so it reads the record as it is on disk while the result page
    // is being opened.
    onShown = [&] { whenShown = records().read(kSettleStoreId, uuid); };
    checkoutAndWait(bloc);
    // Empty if the page was not shown or the record was already gone by then; fatal, as its stage
    // is read next.
    ASSERT_TRUE(whenShown) << "a kill before the result shows the sale after the restart";
    EXPECT_EQ(whenShown->stage, CheckoutRecord::Stage::sent);
    EXPECT_FALSE(hasCart(7));
    EXPECT_FALSE(records().isOpen(kSettleStoreId, uuid)) << "seen: nothing is left to show";
}

}  // namespace
}  // namespace pos_module
