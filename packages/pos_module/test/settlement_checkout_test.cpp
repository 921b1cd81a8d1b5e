// The settlement checkout against the dev server and the real sync worker: the checks, the online
// payment, the order sent or stored, the retries that must not book twice and the checkout record
// that carries a sale over a closed page.
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "pos_module/src/api/checkout_api.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "pos_module/src/screen/settlement/checkout_record.h"
#include "pos_module/src/screen/settlement/checkout_service.h"
#include "pos_module/src/screen/settlement/view/unread_sale_banner.h"
#include "pos_module/test/escpos_test_printer.h"
#include "pos_module/test/settlement_test_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "data_module/src/api/upload_api.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace pos_module {
namespace {

using namespace settlement_test;

// Compared for equality with the paths in the dev server's request log, so a longer path is
// counted apart: the balance test adds "/uuid" to the subsequent payment path for a count of its
// own.
constexpr const char* kCheckoutSavePath = "/api/pos/posOrder/order/save";
constexpr const char* kCheckoutServerTimePath = "/api/pos/posPull/serverTime";
constexpr const char* kCheckoutSubsequentPath = "/api/pos/posOrder/order/subsequentPayment";
constexpr const char* kCheckoutPushPath = "/api/user/posMember/pushMember";
// A sale for this member gets a coupon selected after the start, which brings the 100 of the cart
// down to 90 and sends the order at once instead of storing it.
constexpr int64_t kCheckoutCouponMember = 9001;
// Ids as methodOf looks them up, among the top methods and their children. A stored settlement
// line carries the id again as its channelType.
constexpr qint64 kCash = 1;
constexpr qint64 kMobileMoney = 21;  // the "M-Wallet" channel of the platform "Mobile money"

// What the bloc asked to be shown in place of the settlement. The source is null when the route
// carried arguments of another type, so tests assert it or read it only where a result page is
// expected.
struct CheckoutReplace {
    QString routeName;
    std::shared_ptr<PaymentDataSource> source;
};

// Runs real blocs with their callbacks pointed at the fields below. Every test starts with cart 7,
// worth 100, and starts its own blocs, which stay in `blocs` until TearDown: a bloc the test has
// closed may still have a run to finish, and references to it must stay valid.
class SettlementCheckoutTest : public SettlementBlocFixture {
protected:
    void SetUp() override {
        SettlementBlocFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the carts would be built on a server or database that did not come up.
        if (HasFatalFailure()) return;
        storeSeedPayments();
        carts = std::make_shared<CartDataManager>(kSettleStoreId, 88, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        // The bloc's options name no cart manager. The test's own is offered here, so that a cart
        // removed by the checkout is seen by hasCart.
        DI::registerSingleton<CartDataManager>(carts);
        addStoredCart(7);
        // The listeners capture the fixture, so TearDown has to cancel both before the fixture
        // goes.
        shiftEvents = core_module::EventHub::on<RefreshShiftHandoverEvent>().listen(
            [this](const RefreshShiftHandoverEvent&) { ++shiftRefreshes; });
        orderEvents = core_module::EventHub::on<RefreshOrderListEvent>().listen(
            [this](const RefreshOrderListEvent&) { ++orderRefreshes; });
    }
    // Listeners go first because they write into this object, then the blocs, then the cart
    // manager those blocs work with, and the base's server and databases last.
    void TearDown() override {
        shiftEvents.cancel();
        orderEvents.cancel();
        // The timeout is set through a free function and not on a bloc, so the 400 ms of the
        // lost-reply tests would carry over into the next test.
        setCheckoutTimeout(std::chrono::milliseconds(30000));
        // Closed before they are destroyed, so that none is torn down while it still counts as an
        // open page.
        for (auto& bloc : blocs) bloc->close();
        blocs.clear();
        DI::unregister<CartDataManager>();
        carts.reset();
        SettlementBlocFixture::TearDown();
    }

    // A cart of the manager with its row in the cart table.
    void addStoredCart(int64_t id) {
        // One line with 2 of SKU 1 at 50 makes the 100 that the tests pay. The cart goes into the
        // manager's list and into the table, as a finished sale has to clear both; hasCart and
        // cartRows check them separately.
        data_module::CartAggregate cart(id);
        cart.items.push_back(settleLine(1, "50", "2"));
        carts->carts().push_back(cart);
        data_module::CartLocalRepository repository;
        ASSERT_TRUE(await(repository.upsertCart(cart, kSettleStoreId, 88)).isRight());
    }
    // Counts the rows of all carts, not those of one id: a test that added cart 8 sees 2 before
    // its sales.
    int cartRows() {
        return static_cast<int>(
            zq_database_kit::Database::open(appPath())->rawQuery("SELECT uuid FROM cart").size());
    }
    bool hasCart(int64_t id) const {
        for (const auto& cart : carts->carts())
            if (cart.id == id) return true;
        return false;
    }
    // The whole order is kept as JSON in the meta column, so a test can look at any field of it.
    // The table name is quoted because ORDER is an SQL keyword. Tests read a later index as a
    // later sale, and sales seeded by storeWaiting are counted too.
    std::vector<nlohmann::ordered_json> storedOrders() {
        std::vector<nlohmann::ordered_json> orders;
        for (const auto& row :
             zq_database_kit::Database::open(appPath())->rawQuery("SELECT meta FROM \"order\""))
            orders.push_back(nlohmann::ordered_json::parse(*row.value("meta").toText()));
        return orders;
    }
    // Handed to every bloc as its record folder and used by the tests' own CheckoutRecordStore, so
    // both sides look at the same files.
    std::filesystem::path recordFolder() const { return root() / "checkout"; }
    // The cart's earlier checkout was killed and its record damaged with its earlier copy.
    SettlementPayBloc& startAfterAnUnreadableRecord() {
        // The first bloc is started for its record key alone. It has checked out nothing, so the
        // folder may not exist yet and has to be created: an ofstream creates no folders and would
        // fail without a word.
        SettlementPayBloc& first = startCheckout();
        const std::string key = first.checkoutRecordKey();
        first.close();
        std::filesystem::create_directories(recordFolder());
        // JSON cut off after a key cannot be parsed. The temporary stream closes the file at the
        // end of the statement, so the text is on disk before the next bloc looks for a record.
        std::ofstream(CheckoutRecordStore(recordFolder()).pathOf(kSettleStoreId, key))
            << "{\"orderNumber\": ";
        return startCheckout();
    }
    // The cart's online payment was declared unpaid: its record (with the number the sale took)
    // stays, nothing was sent or stored. Then the record was damaged with its earlier copy. Answers
    // the restarted bloc and the number the interrupted checkout took.
    std::pair<SettlementPayBloc*, std::string> startAfterADamagedRecordOfAnUnsentSale() {
        // The number is read after the checkout, since a checkout may draw a new one. Callers
        // inherit one entry in `dialogs` from the declared-unpaid payment, which is why a later
        // count of 1 there means that nobody was asked to pay again.
        SettlementPayBloc& first = startCheckout();
        pay(first, kMobileMoney, "100", QStringLiteral("0712345678"));
        dialogAnswers = {OnlinePaymentManualUnPaid{}};
        checkoutAndWait(first);
        const std::string number = first.orderNumber();
        const auto path =
            CheckoutRecordStore(recordFolder()).pathOf(kSettleStoreId, first.checkoutRecordKey());
        EXPECT_TRUE(std::filesystem::exists(path)) << "the record stays while the payment is not settled";
        first.close();
        // The record and its ".prev" copy both have to be broken, or the store could fall back on
        // the readable one. The number kept beside them is left alone, and the restarted bloc
        // still knows it.
        std::ofstream(path) << "{\"orderNumber\": ";
        std::ofstream(path.string() + ".prev") << "{";
        // Drops what the unpaid run reported, so that the caller sees messages of the restarted
        // bloc alone.
        toasts.clear();
        return {&startCheckout(), number};
    }
    // A sale of the store, as its body reads.
    // Its one line is the cart's (SKU 1, 2 of them) unless another SKU is given.
    static data_module::OrdersVo storeSale(const std::string& number, const std::string& time,
                                           const std::string& amount, int64_t sku = 1) {
        // Builds the fields by which a listed sale is compared with the cart (lines, amount,
        // number) and those the banner shows (number, time, amount).
        data_module::OrdersVo order;
        order.posInfoList = std::vector<data_module::PosInfoVo>{
            {.goodsId = sku, .goodSpecificsInfoId = sku, .nums = core_module::QuantityElement::from("2")}};
        order.form.emplace();
        order.form->number = number;
        order.form->subNumber = "311-" + number;
        order.form->gmtCreate = time;
        order.form->actual = amount;
        // Derived from the number, so two seeded sales with different numbers have different
        // request ids and cannot pass for a retry of one another.
        order.form->paymentRequestId = "12-" + number;
        order.form->retailerId = kSettleStoreId;
        return order;
    }
    // Sent through the sync worker's own insert message, so the row looks like one the app stored.
    // It lands in the order table, and tests that seed with this start from a storedOrders count
    // above zero.
    void storeWaiting(const data_module::OrdersVo& sale) {
        data_module::OrderInsertOrderMessage waiting;
        waiting.storeId = kSettleStoreId;
        waiting.order = data_module::JsonMap(sale.toJson());
        const auto stored = await(worker.sendMessage<bool>(std::move(waiting)));
        // The worker may answer without an error and still say false, so both the transport and
        // the answer are checked.
        ASSERT_TRUE(stored.isRight() && stored.right().value_or(false));
    }
    // Posts to the same path as a checkout, so every seeded sale raises
    // requestsTo(kCheckoutSavePath) by one and tests that count there have to include it.
    void storeOnServer(const data_module::OrdersVo& sale) {
        const auto saved = await(data_module::saveOrder(*api, sale.toJson()));
        ASSERT_TRUE(saved.isRight()) << saved.left().message;
    }
    // Sales of the cart's lines and amount, one waiting for upload in the sales database and one
    // the server booked, and sales that differ in their amount or their lines.
    void seedLastSales() {
        // Against a cart of 100 with 2 of SKU 1, PS-WAITING and PS-SERVER match. PS-OTHER-AMOUNT
        // has the lines but 40, and PS-OTHER-LINES has the amount but SKU 2. Both places hold one
        // match and one near miss.
        storeWaiting(storeSale("PS-WAITING", "2024-03-05 08:30:00", "100"));
        storeWaiting(storeSale("PS-OTHER-AMOUNT", "2024-03-05 08:40:00", "40"));
        // Written as "100.00" while the cart comes to 100: amounts have to be compared by value,
        // as a comparison of the texts would miss this sale.
        storeOnServer(storeSale("PS-SERVER", "2024-03-05 09:10:00", "100.00"));
        storeOnServer(storeSale("PS-OTHER-LINES", "2024-03-05 09:20:00", "100", 2));
    }
    // Presses the control through the accessibility interface, as a screen reader or a test robot.
    static void pressAccessibly(QWidget* control) {
        // The widget that takes the press may be the control itself or a part inside it, so both
        // are searched. The loop does not stop at a hit: the last part that offers a press action
        // is the one used.
        QAccessibleActionInterface* press = nullptr;
        auto parts = control->findChildren<QWidget*>();
        parts.prepend(control);
        for (QWidget* part : parts) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part);
            if (accessible && accessible->actionInterface() &&
                accessible->actionInterface()->actionNames().contains(
                    QAccessibleActionInterface::pressAction()))
                press = accessible->actionInterface();
        }
        // Returns from this helper alone. The test goes on and fails at its next wait, with this
        // message already in the output.
        ASSERT_NE(press, nullptr) << "the button acts through the accessibility interface";
        press->doAction(QAccessibleActionInterface::pressAction());
    }
    // The row's index among the banner's, -1 when none shows the number.
    static int rowOf(const UnreadSaleBanner& banner, const QString& number) {
        // The blank after the number keeps one number from matching a longer one that begins with
        // it: "PS-1 " does not fit a row that starts "PS-10 ".
        for (std::size_t i = 0; i < banner.saleRows().size(); ++i)
            if (banner.saleRows()[i]->accessibleName().startsWith(number + QLatin1Char(' '))) return int(i);
        return -1;
    }
    bool recordFilesLeft() const {
        // The folder is missing until something is recorded, and is_empty throws for a missing
        // path, hence the exists check first. Any file counts: the record, its earlier copy or the
        // number kept beside it.
        return std::filesystem::exists(recordFolder()) && !std::filesystem::is_empty(recordFolder());
    }
    int requestsTo(const std::string& path) const {
        int count = 0;
        // The comparison gives 0 or 1, which is added to the count.
        for (const auto& r : server.requests()) count += r.path == path;
        return count;
    }

    // A started bloc whose online payment dialog answers from `dialogAnswers` in turn.
    SettlementPayBloc& startCheckout(SettleParams params = {}) {
        // Leaves the bloc loaded and idle, with its callbacks recorded in the fixture. A record
        // found in the folder is taken up during this start, so a test must write or damage the
        // files before it calls this.
        SettlementPayBlocOptions options;
        options.connectionChecker = checker.get();
        // Copied into the options, so a later change of blocClock reaches the blocs started after
        // it and not those already running.
        options.clock = blocClock;
        // Toasts pass by and refusals stay until dismissed. They are kept in separate lists so
        // that a test can prove which of the two the cashier got.
        options.showMsg = [this](const QString& text) { toasts << text; };
        options.showRefusal = [this](const QString& text) { refusals << text; };
        options.checkoutRecordFolder = recordFolder();
        options.loading = [](bool) {};
        options.closePage = [this] { ++pagesClosed; };
        options.replaceRoute = [this](core_module::PageRouteInfo route) {
            // A route with other arguments, or with none, gives a null pointer here and is still
            // recorded with its name, so the test can report it instead of crashing.
            const auto args = std::dynamic_pointer_cast<const PaymentResultRouteArgs>(route.args());
            replaced.push_back({route.routeName(), args ? args->source : nullptr});
        };
        options.onlinePayment = [this](data_module::PayOnlineVo vo, std::optional<OnlinePaymentResume> resume,
                                       std::function<QCoro::Task<>(int64_t)> onPaymentId)
            -> QCoro::Task<std::optional<OnlinePaymentResult>> {
            dialogs.push_back(vo);
            // Filled side by side with `dialogs`: entry i says whether dialog i was a new payment
            // (empty) or took up an earlier one.
            resumes.push_back(resume);
            // The payment id is handed over and its keeping awaited before any answer is given.
            // Whether the dialog then succeeds, fails or throws, the checkout already knows the
            // id.
            auto keeping = onPaymentId(4242);
            co_await std::move(keeping);
            // Thrown inside the coroutine, so it surfaces where the checkout awaits the dialog and
            // not in the test's own code.
            if (dialogThrows) throw std::runtime_error("the payment platform answered nonsense");
            // With no answer prepared the payment succeeds. Tests of a paid sale can leave
            // dialogAnswers empty and look for PID-1.
            if (dialogAnswers.empty()) co_return OnlinePaymentResult(OnlinePaymentSuccessful{"PID-1"});
            auto answer = dialogAnswers.front();
            // Answers are used up from the front, one for each dialog, so a list of two serves two
            // checkouts in turn.
            dialogAnswers.erase(dialogAnswers.begin());
            co_return answer;
        };
        // Held through unique_ptr: the vector may move its elements as it grows, but the blocs
        // stay where they are and the references returned earlier remain valid.
        blocs.push_back(std::make_unique<SettlementPayBloc>(settleParameter(std::move(params)), options));
        SettlementPayBloc& bloc = *blocs.back();
        subscriptions.push_back(
            bloc.stream().listen([this](const SettlementPayState& s) { states.push_back(s); }));
        // only a member's coupon look-up runs on after this state: startCouponSale waits for it
        EXPECT_TRUE(spinUntil(
            [&] { return bloc.state().dataLoadingStatus == core_module::DataLoadingStatus::success; }));
        EXPECT_TRUE(spinPastQueued());
        return bloc;
    }
    // Gives back a copy. A test may change valueVal or the number on it and affects the payment it
    // sends, not the bloc's own list.
    static service_module::OpenStorePayment methodOf(const SettlementPayBloc& bloc, qint64 id,
                                                     std::optional<QString> number = std::nullopt) {
        for (const auto& top : bloc.aggregate().paymentMethods()) {
            // A channel such as M-Wallet sits as a child below its platform, so the platform and
            // its children are searched together.
            std::vector<service_module::OpenStorePayment> candidates{top};
            candidates.insert(candidates.end(), top.children.begin(), top.children.end());
            for (auto method : candidates) {
                if (method.id != id) continue;
                method.customerNumber = number;
                return method;
            }
        }
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded,
        // and the empty method is returned so that the test can run on to its end.
        ADD_FAILURE() << "no method " << id;
        return {};
    }
    // Without a number the line goes in with none, which is right for cash and is what the refusal
    // of an online line without the customer's number is tested with.
    static void pay(SettlementPayBloc& bloc, qint64 id, const char* amount,
                    std::optional<QString> number = std::nullopt) {
        send(bloc, SettlementPayment{.method = methodOf(bloc, id, number), .amount = amount});
    }
    // Returns when the run is over, however it ended: sold, refused, failed or turned away. It
    // says nothing about success, so callers check toasts, refusals or replaced afterwards.
    static void checkoutAndWait(SettlementPayBloc& bloc) {
        send(bloc, SettlementPayCheckout{});
        EXPECT_TRUE(spinUntil([&] { return !bloc.isCheckingOut(); }));
        // Toasts and hub events may still be queued when the run ends; this lets them arrive
        // before the test counts them.
        EXPECT_TRUE(spinPastQueued());
    }
    // The member's sale with a coupon applied: it is sent at once.
    SettlementPayBloc& startCouponSale() {
        // After the coupon 90 of the 100 is due, which is what the caller has to pay. The coupon
        // is waited for, as a payment entered before it arrives would be measured against the full
        // amount.
        SettleParams params;
        params.member = settleMember(kCheckoutCouponMember);
        SettlementPayBloc& bloc = startCheckout(std::move(params));
        EXPECT_TRUE(spinUntil([&] { return bloc.state().selectedCoupon.has_value(); }));
        return bloc;
    }

    std::function<std::chrono::system_clock::time_point()> blocClock = settleNow;  // the next bloc's
    std::shared_ptr<CartDataManager> carts;
    std::vector<CheckoutReplace> replaced;
    std::vector<data_module::PayOnlineVo> dialogs;
    std::vector<std::optional<OnlinePaymentResume>> resumes;
    std::vector<OnlinePaymentResult> dialogAnswers;
    bool dialogThrows = false;
    // A settlement that ends without a result page, such as an interrupted sale found to be paid,
    // shows up here and leaves `replaced` empty.
    int pagesClosed = 0;
    core_module::StreamSubscription shiftEvents;
    core_module::StreamSubscription orderEvents;
    // The two counters tell the kinds of sale apart: a plain sale raises the shift refresh and not
    // the order list's, while a balance payment raises the order list's once.
    int shiftRefreshes = 0;
    int orderRefreshes = 0;
};

// The basic path: cash covers the amount, the order goes to the order table, the result page
// replaces the settlement, and the cart, its row and the record are removed.
TEST_F(SettlementCheckoutTest, APlainSaleIsStoredWhileOnlineThenTheCartAndItsRecordGo) {
    SettlementPayBloc& bloc = startCheckout();
    const std::string number = bloc.orderNumber();
    pay(bloc, kCash, "100");
    // Proves that the row is there beforehand; without this, the 0 after the sale could also mean
    // that it was never stored.
    ASSERT_EQ(cartRows(), 1);
    checkoutAndWait(bloc);

    // Checked before the order, so that a checkout that stopped early prints its message rather
    // than a bare count mismatch.
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["form"]["number"], number);
    EXPECT_EQ(requestsTo(kCheckoutSavePath), 0) << "a plain sale is not sent by the page";
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].routeName, QStringLiteral("PaymentResultRoute"));
    ASSERT_TRUE(replaced[0].source);
    EXPECT_EQ(replaced[0].source->sourceType(), 0);
    EXPECT_EQ(replaced[0].source->amount, "100");
    // The result page has to show the sale that was stored and not a freshly numbered copy.
    EXPECT_EQ(replaced[0].source->order.form->number, number);
    EXPECT_FALSE(hasCart(7));
    EXPECT_EQ(cartRows(), 0);
    EXPECT_FALSE(recordFilesLeft());
    EXPECT_EQ(shiftRefreshes, 1);
    EXPECT_EQ(orderRefreshes, 0);

    // the number was used up at the point of no return: the next sale gets another
    addStoredCart(7);
    SettlementPayBloc& next = startCheckout();
    // The same cart id is used again on purpose: the new number must come from the old one having
    // been used up, not from the cart being another one.
    EXPECT_NE(next.orderNumber(), number);
}

// Two settlements open at once drew the same number (as two programs on the same data would):
// the first checkout uses it up, the second draws the next one as it checks out. No number is
// sold twice and neither cashier has to pay again.
TEST_F(SettlementCheckoutTest, TwoSettlementsThatDrewOneNumberSellUnderTwoNumbers) {
    // The second cart is needed because the first sale removes cart 7; each settlement has to own
    // what it clears.
    addStoredCart(8);
    SettlementPayBloc& first = startCheckout();
    SettleParams other;
    other.cartId = 8;
    // Both blocs would otherwise start at the same fixed instant and build the same request id
    // from it. One microsecond is enough to tell them apart.
    blocClock = [] { return settleNow() + std::chrono::microseconds(1); };  // its own request id
    SettlementPayBloc& second = startCheckout(std::move(other));
    const std::string drawn = first.orderNumber();
    ASSERT_FALSE(drawn.empty());
    // The precondition of the whole test: opening a settlement shows a number but does not use it
    // up. If the two differed already, the clash at the second checkout would not take place.
    ASSERT_EQ(second.orderNumber(), drawn) << "neither had used it up when both opened";

    pay(first, kCash, "100");
    checkoutAndWait(first);
    pay(second, kCash, "100");
    checkoutAndWait(second);

    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 2u) << "each sold at its first press";
    EXPECT_EQ(stored[0]["form"]["number"], drawn);
    // Read after its checkout: by now the second bloc holds the number it drew then, no longer the
    // one seen when it opened.
    EXPECT_EQ(stored[1]["form"]["number"], second.orderNumber());
    EXPECT_NE(second.orderNumber(), drawn);
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[1].source->order.form->number, second.orderNumber());
    EXPECT_FALSE(hasCart(7));
    EXPECT_FALSE(hasCart(8));
}

// Each refusal of Confirm stays until the cashier dismisses it (no passing toast), and a tender
// more than due through methods that give no change is refused on the page before Confirm: it shows
// no change to give.
TEST_F(SettlementCheckoutTest, EachCheckStopsWithItsRefusalAndLeavesTheSettlement) {
    struct Case {
        const char* name;
        // Enters the payment lines of the case on a fresh bloc before Confirm is pressed.
        std::function<void(SettlementPayBloc&)> lines;
        QString refusal;
        bool shownBeforeConfirm = false;  // the page names the refusal in place of the change
    };
    const QString amountTip =
        QStringLiteral("the total amount needs to be equal to the paid amount [100.00]");
    const std::vector<Case> cases = {
        {"money still due", [](SettlementPayBloc& b) { pay(b, kCash, "50"); }, amountTip},
        {"change through a method that gives none",
         [](SettlementPayBloc& b) {
             // Takes the shop's cash and changes the copy so that it gives no change. 150 against
             // 100 due is then 50 too much with no way to hand it back, and the tip asks for
             // exactly 100.00.
             auto noChange = methodOf(b, kCash);
             noChange.valueVal = 0;
             send(b, SettlementPayment{.method = noChange, .amount = "150"});
         },
         amountTip, true},
        {"more than due through the online method",
         [](SettlementPayBloc& b) { pay(b, kMobileMoney, "150", QStringLiteral("0712345678")); }, amountTip,
         true},
        {"an online line without the customer's number",
         [](SettlementPayBloc& b) { pay(b, kMobileMoney, "100"); },
         QStringLiteral("Please enter the customer's M-Wallet number")},
    };
    // All cases use the same cart 7. That works because a refused checkout leaves the cart, and it
    // also means that a case which did sell would show up in the ones after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        refusals.clear();
        SettlementPayBloc& bloc = startCheckout();
        c.lines(bloc);
        // Too much money is named on the page as soon as it is entered. Too little (50 of 100) or
        // a missing number is normal while the cashier is still typing, and waits for Confirm.
        EXPECT_EQ(bloc.state().changeRefusal,
                  c.shownBeforeConfirm ? std::optional<QString>(c.refusal) : std::nullopt);
        // Taken before Confirm, to show that a refusal leaves the entered lines as they are and
        // the cashier can correct them.
        const auto payments = bloc.aggregate().payments();
        checkoutAndWait(bloc);
        EXPECT_EQ(refusals, QStringList{c.refusal});
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bloc.aggregate().payments(), payments);
        EXPECT_TRUE(replaced.empty());
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(storedOrders().empty());
        EXPECT_TRUE(hasCart(7));
        // The checks must come before the record's first write. A record left by a refused press
        // would be taken up as an interrupted sale at the next start.
        EXPECT_FALSE(recordFilesLeft());
    }

    // a company that asks for a customer: a sale without one is refused before anything is paid
    {
        auto db = zq_database_kit::Database::open(root() / "database_dev" / "12" / "enterprise_12.db");
        zq_database_kit::DbRow row{{"id", std::string("1870")}, {"cus_info_verification", int64_t{1}}};
        // update answers how many rows it changed. With 0 the company has no row yet, so one is
        // inserted with just the id and the flag this check reads.
        if (db->update("company", row, "id = ?", {std::string("1870")}) == 0) db->insert("company", row);
    }
    refusals.clear();
    SettlementPayBloc& withoutCustomer = startCheckout();
    pay(withoutCustomer, kCash, "100");
    // The change is in order here, as 100 is paid on 100. A missing customer is a refusal of
    // Confirm and is not announced in place of the change.
    EXPECT_FALSE(withoutCustomer.state().changeRefusal.has_value());
    checkoutAndWait(withoutCustomer);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Please select a customer")});
    EXPECT_TRUE(storedOrders().empty());
    {
        // Turned off again so that the last case is not stopped by the missing customer before it
        // gets to the country.
        auto db = zq_database_kit::Database::open(root() / "database_dev" / "12" / "enterprise_12.db");
        db->update("company", zq_database_kit::DbRow{{"cus_info_verification", int64_t{0}}}, "id = ?",
                   {std::string("1870")});
    }

    // no country to dial: the company's country is not among the countries
    users->countries.clear();
    refusals.clear();
    SettlementPayBloc& bloc = startCheckout();
    // The customer's number is given, so the country is what remains to be refused. The check has
    // to stop the run before a payment dialog opens.
    pay(bloc, kMobileMoney, "100", QStringLiteral("0712345678"));
    checkoutAndWait(bloc);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Please select country")});
    EXPECT_TRUE(dialogs.empty());
}

// The online line has no customer number, which is refused for an amount of 100. At 0 there is
// nothing to collect, so neither the number nor a dialog is asked for.
TEST_F(SettlementCheckoutTest, AChangeMethodGivesChangeAndAnOnlineLineOfZeroOpensNoDialog) {
    SettlementPayBloc& bloc = startCheckout();
    pay(bloc, kMobileMoney, "0");
    auto changeMethod = methodOf(bloc, kCash);
    changeMethod.valueVal = 1;
    // 120 on 100 due leaves 20 of change, which this method may give because its valueVal is 1.
    // With 0 the same sum would be refused.
    send(bloc, SettlementPayment{.method = changeMethod, .amount = "120"});
    checkoutAndWait(bloc);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(storedOrders().size(), 1u);
}

// The shop's own cash method gives change: more than due in cash is a sale with its change.
TEST_F(SettlementCheckoutTest, TheStoresCashTakesMoreThanDueAndGivesTheChange) {
    SettlementPayBloc& bloc = startCheckout();
    // Fixes the precondition: the shop's own cash comes with valueVal 1, unchanged by the test,
    // and this is what lets 150 pass below.
    EXPECT_EQ(methodOf(bloc, kCash).valueVal, 1);
    pay(bloc, kCash, "150");
    checkoutAndWait(bloc);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 1u);
    // 150 paid less 100 due. The stored text is "50", without decimals, as the body carries it.
    EXPECT_EQ(stored[0]["form"]["changeAmount"], "50") << stored[0]["form"].dump();
}

TEST_F(SettlementCheckoutTest, TappingPayTwiceRunsOneCheckout) {
    SettlementPayBloc& bloc = startCheckout();
    pay(bloc, kCash, "100");
    // The answer to the server time is held back, so the first run is sure to be in the middle
    // when the second press comes.
    server.addFault({.path = kCheckoutServerTimePath, .times = 1, .hold = true});
    // Added directly and not through checkoutAndWait, which would wait for the end of a run that
    // cannot end while the answer is held.
    bloc.add(SettlementPayCheckout{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    bloc.add(SettlementPayCheckout{});  // turned away before add() returns
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !bloc.isCheckingOut() && !replaced.empty(); }));
    // A second run would have asked for the server time too. The fault applies once, so that
    // request would have gone through and made the count 2.
    EXPECT_EQ(requestsTo(kCheckoutServerTimePath), 1);
    EXPECT_EQ(storedOrders().size(), 1u);
}

// A failed insert must leave the sale as it was: no result page, cart and record kept, serials
// still in stock. The same bloc then sells it with one more press.
TEST_F(SettlementCheckoutTest, AStoreTheDatabaseRefusesRemovesNothingAndTheRetryStoresOneRow) {
    const auto storeDb = root() / "database_dev" / "12" / "store_311.db";
    // Gives the states as one text sorted by number, such as "SN-1=1 SN-2=1 " with a blank at the
    // end. In this test a serial goes from 1 in stock to 0 when it is sold.
    const auto serialStates = [&storeDb] {
        std::string states;
        for (const auto& row : zq_database_kit::Database::open(storeDb)->rawQuery(
                 "SELECT number, state FROM serial ORDER BY number"))
            states += *row.value("number").toText() + "=" + std::to_string(*row.value("state").toInt()) + " ";
        return states;
    };
    {
        auto store = zq_database_kit::Database::open(storeDb);
        for (const char* number : {"SN-1", "SN-2"})
            store->insert("serial", zq_database_kit::DbRow{{"store_id", kSettleStoreId},
                                                           {"state", int64_t{1}},
                                                           {"number", std::string(number)}});
    }
    SettleParams params;
    params.items[0].serials = {"SN-1", "SN-2"};
    SettlementPayBloc& bloc = startCheckout(std::move(params));
    pay(bloc, kCash, "100");
    // The trigger becomes part of the database itself, so it also stops inserts made over the
    // worker's connection. RAISE(ABORT) undoes the statement, so no half-written row is left
    // behind.
    const auto refuse = [this](bool on) {
        auto db = zq_database_kit::Database::open(appPath());
        db->execute(on ? "CREATE TRIGGER refuse_orders BEFORE INSERT ON \"order\" BEGIN SELECT RAISE(ABORT, "
                         "'refused'); END"
                       : "DROP TRIGGER refuse_orders");
    };
    refuse(true);
    checkoutAndWait(bloc);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Insertion failed")});
    EXPECT_TRUE(replaced.empty());
    EXPECT_TRUE(hasCart(7));
    EXPECT_EQ(cartRows(), 1);
    // The record carries the number and the state of the sale to the next press or the next page.
    EXPECT_TRUE(recordFilesLeft()) << "the sale's record stays for the retry";
    EXPECT_EQ(serialStates(), "SN-1=1 SN-2=1 ") << "no serial leaves the stock for a sale not stored";

    refuse(false);
    toasts.clear();
    checkoutAndWait(bloc);
    EXPECT_TRUE(toasts.isEmpty());
    // The aborted insert left nothing, so exactly one row means that the retry stored the sale
    // once.
    EXPECT_EQ(storedOrders().size(), 1u);
    EXPECT_EQ(replaced.size(), 1u);
    EXPECT_FALSE(hasCart(7));
    EXPECT_FALSE(recordFilesLeft());
    // The serials leave the stock together with the stored sale, and not before it.
    EXPECT_EQ(serialStates(), "SN-1=0 SN-2=0 ");
}

// An online payment that the cashier declares unpaid ends the run, and its line is kept as a
// failed one. The order that is finally stored lists the attempts; the result page must not show
// them as payments.
TEST_F(SettlementCheckoutTest, DeclaredUnpaidTwiceThenCashStoresBothFailedLinesAndShowsNeither) {
    SettlementPayBloc& bloc = startCheckout();
    dialogAnswers = {OnlinePaymentManualUnPaid{}, OnlinePaymentManualUnPaid{}};
    pay(bloc, kMobileMoney, "100", QStringLiteral("0712345678"));
    checkoutAndWait(bloc);
    // Nothing was collected, so the second press asks the customer again and opens a second
    // dialog; the failed lines add up.
    checkoutAndWait(bloc);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].payAccount, "0712345678");
    EXPECT_EQ(dialogs[0].payAmount, "100");
    EXPECT_EQ(bloc.failedOnlineLines().size(), 2u);
    EXPECT_TRUE(replaced.empty());

    // The online line has to go first, since with the 100 in cash beside it the sale would be paid
    // twice over.
    send(bloc, SettlementDeletePayment{.method = methodOf(bloc, kMobileMoney)});
    pay(bloc, kCash, "100");
    checkoutAndWait(bloc);
    EXPECT_EQ(dialogs.size(), 2u);
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 1u);
    int failed = 0;
    for (const auto& line : stored[0]["settlementList"]) failed += line["confirmStatus"] == 401;
    EXPECT_EQ(failed, 2);
    ASSERT_EQ(replaced.size(), 1u);
    // The stored order keeps both 401 lines, while the order given to the result page has them
    // filtered out.
    for (const auto& line : *replaced[0].source->order.settlementList) EXPECT_NE(line.confirmStatus, 401);
}

// The cashier vouches for the payment with a transaction number. The sale goes through, the number
// is written into the order's note and the line carries 301 as its confirmStatus.
TEST_F(SettlementCheckoutTest, APaymentRecordedByHandMarksItsLineAndTheNote) {
    SettlementPayBloc& bloc = startCheckout();
    dialogAnswers = {OnlinePaymentManualPaid{"TX-9"}};
    pay(bloc, kMobileMoney, "100", QStringLiteral("0712345678"));
    checkoutAndWait(bloc);
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["form"]["data"], "Cashier Recorded No:TX-9");
    bool marked = false;
    // One matching line is enough; the method's id 21 is found as the line's channelType.
    for (const auto& line : stored[0]["settlementList"])
        marked |= line["channelType"] == kMobileMoney && line["confirmStatus"] == 301;
    EXPECT_TRUE(marked) << stored[0]["settlementList"].dump();
}

// The server books the order but its reply comes too late, so the page cannot tell whether it
// sold. The retry must send the same number and request id, or the sale would be booked as two.
TEST_F(SettlementCheckoutTest, ASendWhoseReplyIsLostIsRetriedWithTheSameNumberAndBookedOnce) {
    setCheckoutTimeout(std::chrono::milliseconds(400));
    SettlementPayBloc& bloc = startCouponSale();
    pay(bloc, kCash, "90");
    // The reply is held for 1500 ms against a timeout of 400 ms: the client gives up while the
    // order has already been taken in.
    server.addFault({.path = kCheckoutSavePath, .holdAfterMs = 1500, .times = 1});
    checkoutAndWait(bloc);
    EXPECT_EQ(toasts.last(), QStringLiteral("No network, please try again later"))
        << "verification is off: its text would send the cashier to a setting that is already off";
    EXPECT_TRUE(replaced.empty());
    EXPECT_TRUE(hasCart(7));
    // Waits until the first post is in the ledger. The retry then meets a booked order, which is
    // the case under test.
    ASSERT_TRUE(spinUntil([&] { return server.orderLedger().size() == 1; }));

    toasts.clear();
    checkoutAndWait(bloc);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 1u);
    // One order with two posts: the server recognised the second as the first one repeated.
    EXPECT_EQ(ledger[0].posts, 2);
    ASSERT_EQ(ledger[0].paymentRequestIds.size(), 2u);
    EXPECT_EQ(ledger[0].paymentRequestIds[0], ledger[0].paymentRequestIds[1]);
    // Two empty ids would be equal as well, so the comparison above needs this to mean anything.
    EXPECT_FALSE(ledger[0].paymentRequestIds[0].empty());
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].source->order.form->id, ledger[0].id) << "the body carries the server's id";
    // A sale that the server has accepted must not also lie in the order table, from where it
    // would be uploaded later.
    EXPECT_TRUE(storedOrders().empty());
    EXPECT_FALSE(hasCart(7));
}

TEST_F(SettlementCheckoutTest, ACustomerSavedAtTheCounterIsPushedBeforeTheSaleThatNamesIt) {
    // saved the way the member editor saves one offline: a local row without a server id
    data_module::MemberInsertOrUpdateMessage saving;
    saving.member.name = "Ama Owusu";
    saving.member.phone = "0700111222";
    saving.member.storeId = kSettleStoreId;
    saving.companyId = "1870";
    saving.companyName = "Pavu Retail";
    const auto saved = await(worker.sendMessage<int64_t>(std::move(saving)));
    ASSERT_TRUE(saved.isRight() && saved.right().value_or(0) > 0);
    // The worker answers with the id of the local row. It differs from the server's id, which the
    // row gets when the customer is pushed.
    const int64_t rowId = *saved.right();
    // Reads the row afresh at every call, as the push changes it between the two checkouts. at(0)
    // throws if the row is gone.
    const auto memberRow = [&] {
        return zq_database_kit::Database::open(root() / "database_dev" / "12" / "enterprise_12.db")
            ->rawQuery("SELECT * FROM member WHERE id = ?", {rowId})
            .at(0);
    };
    // a store that is not exempt from the stock check sends each sale at once
    zq_database_kit::Database::open(root() / "database_dev" / "12" / "enterprise_12.db")
        ->update("store", zq_database_kit::DbRow{{"burden", int64_t{0}}}, "id = ?", {kSettleStoreId});
    // The member has no server id, just dbID, which points at the local row; this is what makes
    // the checkout push the customer first. The bloc is returned by address and stays valid
    // because `blocs` owns it.
    const auto startSale = [&] {
        SettleParams params;
        params.member = settleMember(std::nullopt);
        params.member->dbID = rowId;
        SettlementPayBloc& bloc = startCheckout(std::move(params));
        pay(bloc, kCash, "100");
        return &bloc;
    };

    // the push is refused: the sale does not go out without its customer
    server.addFault(
        {.path = kCheckoutPushPath,
         .body =
             nlohmann::ordered_json{{"code", "500"}, {"message", "member busy"}, {"info", nullptr}}.dump(),
         .times = 1});
    checkoutAndWait(*startSale());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("member busy")});
    // The order would name a customer the server does not know, so a refused push has to stop the
    // run before the save.
    EXPECT_EQ(requestsTo(kCheckoutSavePath), 0);
    EXPECT_TRUE(replaced.empty());
    // Still 0: the refused push left the row as not published, so the next attempt pushes it
    // again.
    EXPECT_EQ(memberRow().value("publish_status").toInt(), 0);

    // the retry pushes it, keeps its server id on the row and sends the sale under that id
    toasts.clear();
    // The same bloc, with its payment line still in place, so no new payment is entered for the
    // retry.
    SettlementPayBloc& retry = *blocs.back();
    checkoutAndWait(retry);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
    // The refused push and the successful one. The fault is limited to one use, which lets the
    // second through.
    EXPECT_EQ(requestsTo(kCheckoutPushPath), 2);
    const auto row = memberRow();
    EXPECT_EQ(row.value("publish_status").toInt(), 1);
    const auto serverId = row.value("member_id").toInt();
    // toInt gives an optional. An empty member_id would mean that the server's answer was not
    // kept, and the comparisons below would have nothing to compare with.
    ASSERT_TRUE(serverId);
    EXPECT_FALSE(row.value("number").toText().value_or("").empty());
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 1u);
    // Parsed from the body as the server received it, which shows what was really sent and not
    // what the page holds.
    const auto form = nlohmann::ordered_json::parse(ledger[0].body)["form"];
    EXPECT_EQ(form["customerId"], *serverId);
    EXPECT_EQ(form["customer"]["id"], *serverId);
    // The server's id takes the two fields the server reads, while dbID still points at the local
    // row.
    EXPECT_EQ(form["customer"]["dbID"], rowId);
    ASSERT_EQ(replaced.size(), 1u);
}

// The payment of what is left on an earlier sale: 70 collected online, then the reply to its
// booking is lost. The money is already taken, so the bloc holds on to that payment and retries
// the booking alone.
TEST_F(SettlementCheckoutTest, ABalancePaymentIsBookedOnceUnderOneRequestIdAndKeepsTheCollectedPayment) {
    setCheckoutTimeout(std::chrono::milliseconds(400));
    SettleParams params;
    params.balance = settleBalance("PS-BAL");
    SettlementPayBloc& bloc = startCheckout(std::move(params));
    pay(bloc, kMobileMoney, "70", QStringLiteral("0712345678"));
    // Held longer than the 400 ms timeout, so the server books the payment although the page sees
    // a failure.
    server.addFault({.path = kCheckoutSubsequentPath, .holdAfterMs = 1500, .times = 1});
    checkoutAndWait(bloc);
    ASSERT_EQ(dialogs.size(), 1u);
    // The collected payment stays in the bloc after the failed booking. The retry uses it in place
    // of a new dialog.
    EXPECT_TRUE(bloc.collectedOnlinePayment().has_value());
    EXPECT_TRUE(replaced.empty());
    ASSERT_TRUE(spinUntil([&] { return server.subsequentPaymentLedger().size() == 1; }));

    // another way to pay is refused while the collected payment is not on the sale
    refusals.clear();
    // Exchanges the online line for 70 in cash. Accepting it would take 140 for a debt of 70, so
    // Confirm is refused.
    send(bloc, SettlementDeletePayment{.method = methodOf(bloc, kMobileMoney)});
    pay(bloc, kCash, "70");
    checkoutAndWait(bloc);
    EXPECT_EQ(
        refusals,
        QStringList{QStringLiteral("An online payment of 70.00 has already been collected for this sale.")});
    send(bloc, SettlementDeletePayment{.method = methodOf(bloc, kCash)});
    // Puts back the line that fits the collected payment; the next press books it without asking
    // the customer.
    pay(bloc, kMobileMoney, "70", QStringLiteral("0712345678"));

    toasts.clear();
    checkoutAndWait(bloc);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.size(), 1u) << "the customer is not asked to pay twice";
    const auto payments = server.subsequentPaymentLedger();
    ASSERT_EQ(payments.size(), 1u);
    // Two posts but a single booked payment: the lost one and its repetition carry the same
    // request id.
    EXPECT_EQ(payments[0].posts, 2);
    EXPECT_EQ(payments[0].orderId, 60512);
    // The request id is fetched once and used for both posts. Another fetch would give the retry
    // an id that the server has not seen.
    EXPECT_EQ(requestsTo(std::string(kCheckoutSubsequentPath) + "/uuid"), 1);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].source->amount, "70");
    EXPECT_TRUE(hasCart(7)) << "a balance payment removes no cart";
    EXPECT_EQ(orderRefreshes, 1);
    // A balance payment adds to an existing sale, so no order may go out through the save path.
    EXPECT_TRUE(server.orderLedger().empty());
    EXPECT_FALSE(recordFilesLeft());
}

TEST_F(SettlementCheckoutTest, AnErrorInTheRunIsLoggedAndShownAndThePageStays) {
    SettlementPayBloc& bloc = startCheckout();
    dialogThrows = true;
    pay(bloc, kMobileMoney, "100", QStringLiteral("0712345678"));
    // Empties the log lines gathered so far, so that those taken after the run belong to it.
    takeLines();
    checkoutAndWait(bloc);
    // The cashier gets a general text and the log gets the exception's own, which is checked next.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("failed")});
    const auto lines = takeLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("the payment platform answered nonsense")))
        << lines.toStdString();
    EXPECT_TRUE(replaced.empty());
    EXPECT_TRUE(hasCart(7));
    // The flag must be cleared on an error as well. If it stayed set, every later press would be
    // turned away as a second tap.
    EXPECT_FALSE(bloc.isCheckingOut());
}

// The page closes between the collected payment and the stored order, the moment where the money
// is taken and no sale exists. The record has to bring both the number and the payment to the next
// page.
TEST_F(SettlementCheckoutTest, APaidOnlinePaymentSurvivesAClosedPageAndIsNotCollectedAgain) {
    SettlementPayBloc& first = startCheckout();
    const std::string number = first.orderNumber();
    pay(first, kMobileMoney, "100", QStringLiteral("0712345678"));
    // the page goes while the server time is asked, after the payment was collected
    server.addFault({.path = kCheckoutServerTimePath, .times = 1, .hold = true});
    // Added without waiting, because the run stays halfway until the held answer is released.
    first.add(SettlementPayCheckout{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    first.close();
    server.releaseHeld();
    // the closed bloc's run takes the held answer and stops: nothing of it comes later
    ASSERT_TRUE(spinUntil([&] { return !first.isCheckingOut(); }));
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_TRUE(recordFilesLeft());
    EXPECT_TRUE(storedOrders().empty());

    SettlementPayBloc& again = startCheckout();
    EXPECT_EQ(again.orderNumber(), number);
    ASSERT_TRUE(again.collectedOnlinePayment().has_value());
    EXPECT_EQ(again.collectedOnlinePayment()->paymentIdentifier, "PID-1");
    // The cashier need not enter the payment again; with its line back the cart is paid and can be
    // checked out at once.
    ASSERT_EQ(again.aggregate().payments().size(), 1u) << "the paid online line is put back";
    checkoutAndWait(again);
    // Still the one dialog of the first page: the recorded payment was used and the customer was
    // not asked again.
    EXPECT_EQ(dialogs.size(), 1u);
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["form"]["number"], number);
    EXPECT_FALSE(recordFilesLeft());
}

// A payment whose outcome is not known yet. A new request could charge the customer twice, so the
// page that comes back must ask about the payment it already started.
TEST_F(SettlementCheckoutTest, AnOpenOnlinePaymentIsResumedByItsIdWhenThePageComesBack) {
    SettlementPayBloc& first = startCheckout();
    pay(first, kMobileMoney, "100", QStringLiteral("0712345678"));
    // Meant for the dialog that the second page opens; the first bloc opens none in this test.
    dialogAnswers = {OnlinePaymentFailed{}};
    // the record holds the payment id the dialog learnt; a closed page leaves the payment open
    CheckoutRecord record;
    record.orderNumber = first.orderNumber();
    record.subNumber = first.subNumber();
    record.paymentRequestId = "12-1";
    CheckoutOnlinePayment online;
    online.methodId = kMobileMoney;
    // Number, amount and method are enough to put the payment line back. No outcome is set, which
    // leaves the payment open.
    online.methodName = "Mobile money";
    online.amount = "100";
    online.customerNumber = "0712345678";
    online.paymentId = 4242;
    record.online = online;
    CheckoutRecordStore store(recordFolder());
    // Written under the first bloc's own key, so that the next bloc of the same cart finds it.
    ASSERT_TRUE(await(store.write(kSettleStoreId, first.checkoutRecordKey(), record)));
    first.close();

    SettlementPayBloc& again = startCheckout();
    EXPECT_EQ(again.orderNumber(), record.orderNumber);
    ASSERT_EQ(again.aggregate().payments().size(), 1u);
    checkoutAndWait(again);
    // A single entry, since the first page was closed without a checkout. It has a value, so the
    // dialog was told to resume.
    ASSERT_EQ(resumes.size(), 1u);
    ASSERT_TRUE(resumes[0].has_value());
    // std::get throws when the resume is of another kind, so this line also checks that the
    // payment is taken up by its id.
    EXPECT_EQ(std::get<OnlinePaymentKnownId>(*resumes[0]).id, 4242);
    // The resumed payment failed, so nothing was paid and no order may appear.
    EXPECT_TRUE(storedOrders().empty());
}

// Covers a stop after the sale was finished but before its result was shown and its cart removed.
// The next start has to do just this remainder.
TEST_F(SettlementCheckoutTest, ASaleRecordedAsDoneTakesNoPaymentAndShowsItsResult) {
    SettlementPayBloc& first = startCheckout();
    const std::string key = first.checkoutRecordKey();
    first.close();
    data_module::OrdersVo order;
    order.form = data_module::OrdersFormVo{.number = std::string("PS-DONE")};
    CheckoutRecord record;
    record.orderNumber = "PS-DONE";
    record.paymentRequestId = "12-1";
    record.stage = CheckoutRecord::Stage::done;
    // The body is kept as JSON text in the record, and the result page is filled from it without
    // asking the server.
    record.order = order.toJson().dump();
    record.paidAmount = "100";
    CheckoutRecordStore store(recordFolder());
    ASSERT_TRUE(await(store.write(kSettleStoreId, key, record)));

    SettlementPayBloc& again = startCheckout();
    // No checkout is sent: the start alone shows the result.
    ASSERT_TRUE(spinUntil([&] { return !replaced.empty(); }));
    EXPECT_TRUE(again.isRecordedDone());
    EXPECT_EQ(replaced[0].source->amount, "100");
    EXPECT_EQ(replaced[0].source->order.form->number, "PS-DONE");
    // The clean-up may end after the page was replaced, so it is waited for before the cart is
    // checked.
    ASSERT_TRUE(spinUntil([&] { return !recordFilesLeft(); }));
    EXPECT_FALSE(hasCart(7));
    EXPECT_EQ(cartRows(), 0);
    // A press on the finished sale must add neither a second result page nor an order.
    send(again, SettlementPayCheckout{});
    EXPECT_EQ(replaced.size(), 1u);
    EXPECT_TRUE(storedOrders().empty());
}

// The seed's counter receipt: 58 mm, date, net total, payments and salesperson on.
data_module::ReceiptEntity seedSaleReceipt() {
    // The template is a JSON text inside the seed's JSON, so it is parsed a second time before it
    // becomes a receipt.
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "print_config_sale_receipt.json");
    const auto seed = nlohmann::ordered_json::parse(in);
    return data_module::ReceiptEntity::fromJson(
        nlohmann::ordered_json::parse(seed.at("templateValue").get<std::string>()));
}

// The receipt printed from the order the result page holds, as the printer's text lines with
// their blanks collapsed.
QStringList printedReceiptLines(const data_module::OrdersVo& order) {
    // Runs the app's own ESC/POS builder and replays its bytes as the printer would, so the tests
    // compare what ends up on paper.
    const auto bytes = await(buildReceiptEscPos(order, std::nullopt, seedSaleReceipt()));
    EXPECT_FALSE(bytes.isLeft());
    // The failure is already recorded. The empty list makes the caller's checks fail too, instead
    // of reading a value that does not exist.
    if (bytes.isLeft()) return {};
    const auto printout = testing::replayEscPos(bytes.right());
    EXPECT_FALSE(printout.error) << printout.error.value_or(QString()).toStdString();
    QStringList lines;
    // simplified() trims the line and turns every run of blanks into one, so "Net Total 100.00"
    // matches whatever the column width is.
    for (const auto& line : printout.lines()) lines << line.text.simplified();
    return lines;
}

// The preview of the same order as its PDF's text. Text extraction loses the ":" and "-" the
// receipt font draws as contextual alternates, so those and the blanks are left out.
QString previewedReceiptText(const data_module::OrdersVo& order, const std::filesystem::path& folder) {
    // Builds the preview, writes it into the folder and has the pdftotext program turn it back
    // into text. That program has to be installed where the tests run.
    const auto pdf = await(
        PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::preview, order, std::nullopt, seedSaleReceipt()));
    EXPECT_FALSE(pdf.isLeft());
    if (pdf.isLeft()) return {};
    const QString file = QString::fromStdString((folder / "preview.pdf").string());
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf.right());
    // Closed before the program starts, so that the buffered bytes are on disk when it reads the
    // file.
    out.close();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // Waits for at most 30 seconds and is also false when pdftotext could not be started.
    EXPECT_TRUE(text.waitForFinished(30000));
    // With these characters removed, "Date 05/03/2024 09:00:00" becomes "Date05/03/2024090000",
    // which is the form the tests look for.
    static const QRegularExpression kDropped(QStringLiteral("[:\\-\\s]"));
    return QString::fromUtf8(text.readAllStandardOutput()).remove(kDropped);
}

TEST_F(SettlementCheckoutTest, TheReceiptOfAStoredAndOfASentSalePrintsItsDatePaidAmountAndSalesperson) {
    struct Case {
        const char* name;
        bool sent;
        const char* paid;
    };
    // The order of the cases matters: save requests add up over both passes, and the stored sale
    // expects none so far, so it has to come first.
    for (const Case c :
         {Case{"stored for the upload", false, "100.00"}, Case{"sent at once", true, "90.00"}}) {
        SCOPED_TRACE(c.name);
        // Each pass expects one result page and reads it at index 0, so the entry of the pass
        // before must go.
        replaced.clear();
        // The first sale removed cart 7, and the second pass needs it again.
        if (!hasCart(7)) addStoredCart(7);
        SettleParams params;
        params.salesPersonId = 41;
        params.salesPersonName = "Wanjiru";
        // The member's coupon makes this the sale that is sent at once, and lowers it from 100 to
        // 90.
        if (c.sent) params.member = settleMember(kCheckoutCouponMember);
        SettlementPayBloc& bloc = startCheckout(std::move(params));
        if (c.sent) {
            ASSERT_TRUE(spinUntil([&] { return bloc.state().selectedCoupon.has_value(); }));
        }
        pay(bloc, kCash, c.sent ? "90" : "100");
        checkoutAndWait(bloc);
        ASSERT_EQ(replaced.size(), 1u) << toasts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(requestsTo(kCheckoutSavePath) > 0, c.sent);

        // the dev server's time, in the company's date format
        const QStringList lines = printedReceiptLines(replaced[0].source->order);
        EXPECT_TRUE(lines.contains(QStringLiteral("Date 05/03/2024 09:00:00")))
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Net Total ") + QString::fromLatin1(c.paid)))
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Cash Used ") + QString::fromLatin1(c.paid)))
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Salesperson Wanjiru"))) << lines.join('\n').toStdString();
        EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("Balance Due")))
            << "a sale paid whole owes nothing";

        const QString preview = previewedReceiptText(replaced[0].source->order, root());
        EXPECT_TRUE(preview.contains(QStringLiteral("Date05/03/2024090000"))) << preview.toStdString();
        EXPECT_TRUE(preview.contains(QStringLiteral("NetTotal") + QString::fromLatin1(c.paid)))
            << preview.toStdString();
        EXPECT_TRUE(preview.contains(QStringLiteral("SalespersonWanjiru"))) << preview.toStdString();
    }
}

// The sale went out and the program was killed before it could show the result. The body's JSON
// leaves out the texts made for the receipt, so they have to come back from a part of the record
// of their own.
TEST_F(SettlementCheckoutTest, ASaleShownAgainAfterAKillPrintsTheReceiptFieldsItsRecordKept) {
    SettlementPayBloc& first = startCheckout();
    const std::string key = first.checkoutRecordKey();
    first.close();
    // the body as it went out: its JSON carries none of the receipt's own fields
    data_module::OrdersVo order;
    order.form = data_module::OrdersFormVo{.number = std::string("PS-KILLED"), .status = std::string("1")};
    // Set on the order in memory. They would be lost if the record kept nothing but
    // order.toJson().
    order.form->gmtCreateSecStr = "05/03/2024 09:00:00";
    order.form->actualAmount = "100";
    order.form->peopleName = "Wanjiru";
    // Takes the receipt's fields from the order next to the body, the way a record looks once the
    // sale is committed for storing.
    CheckoutRecord record =
        checkoutCommittedRecord(CheckoutRecord{.orderNumber = "PS-KILLED", .paymentRequestId = "12-1"},
                                CheckoutRecord::Delivery::store, order, std::nullopt, "100");
    // Between committed and done: the order is out, so the next start must show its result and not
    // sell the cart again.
    record.stage = CheckoutRecord::Stage::sent;
    CheckoutRecordStore store(recordFolder());
    ASSERT_TRUE(await(store.write(kSettleStoreId, key, record)));

    startCheckout();
    ASSERT_TRUE(spinUntil([&] { return !replaced.empty(); }));
    const QStringList lines = printedReceiptLines(replaced[0].source->order);
    EXPECT_TRUE(lines.contains(QStringLiteral("Date 05/03/2024 09:00:00"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Net Total 100.00"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Salesperson Wanjiru"))) << lines.join('\n').toStdString();
}

// The printed line that starts with `label`, "" when none does.
QString receiptLineOf(const QStringList& lines, const QString& label) {
    // The line has to start with the label, so "Total " does not find the "Net Total " line. The
    // first fitting line is returned.
    for (const auto& line : lines)
        if (line.startsWith(label)) return line;
    return {};
}

// A sale paid partly with points, reprinted as the Orders tab does it: the dev server's detail of
// the sale, turned back into an order body, through the same receipt builder. The reprint adds up
// as the receipt at the sale did, names the same salesperson and tax and dates it alike.
TEST_F(SettlementCheckoutTest, AReprintOfAPointsSalePrintsWhatTheReceiptAtTheSalePrinted) {
    // A line with 16 percent tax, so that the receipt gets a VAT line that can be compared.
    data_module::SkuItem taxed = settleLine(1, "50", "2", "16");
    taxed.saleTaxType = data_module::TaxTypeEntity{.id = 4, .taxName = "VAT", .taxRate = "16"};
    SettleParams params;
    params.items = {taxed};
    // The member is needed twice over: the coupon sends the sale to the server, from where the
    // reprint is read, and the points belong to the member.
    params.member = settleMember(kCheckoutCouponMember);
    params.salesPersonId = 88;  // the seed's salesperson list names the id
    params.salesPersonName = "Amina Otieno";
    SettlementPayBloc& bloc = startCheckout(std::move(params));
    // Points are entered once the coupon is there, so that the payable amount read below includes
    // both deductions.
    ASSERT_TRUE(spinUntil([&] { return bloc.state().selectedCoupon.has_value(); }));
    // 200 points take 2 off the amount.
    send(bloc, SettlementPointsEvent{{.points = 200, .amount = "2"}});
    ASSERT_EQ(bloc.state().pointsDeductionAmount, "2");
    // A copy of the amount left after coupon and points. It is kept in the test because the state
    // may change while the sale runs, and the receipt is checked against it later.
    const std::string payable = bloc.state().actualAmount;
    pay(bloc, kCash, payable.c_str());
    checkoutAndWait(bloc);
    ASSERT_EQ(replaced.size(), 1u) << toasts.join(QLatin1Char('|')).toStdString();
    const data_module::OrdersVo& sold = replaced[0].source->order;
    // Without the server's id there is nothing to ask the detail for.
    ASSERT_TRUE(sold.form && sold.form->id);

    const auto detail = await(orderInfo(*api, *sold.form->id));
    ASSERT_TRUE(detail.isRight() && detail.right()) << "the server holds the sale";
    // Goes through the conversion used for an order's detail, so a field lost on the way shows up
    // as a line that differs from the first receipt.
    const data_module::OrdersVo reprint = data_module::OrdersVo::fromOrderDetail("1", &*detail.right());

    const QStringList atSale = printedReceiptLines(sold);
    const QStringList again = printedReceiptLines(reprint);
    const std::string both =
        atSale.join('\n').toStdString() + "\n---- the reprint ----\n" + again.join('\n').toStdString();
    EXPECT_EQ(
        receiptLineOf(atSale, QStringLiteral("Net Total ")),
        QStringLiteral("Net Total ") + core_module::MoneyFormatter::format(payable, {.decimalDigits = 2}))
        << both;
    EXPECT_FALSE(receiptLineOf(atSale, QStringLiteral("VAT(")).isEmpty()) << both;
    for (const char* label :
         {"Net Total ", "Total ", "Points used ", "Cash Used ", "Salesperson ", "Date ", "VAT("}) {
        SCOPED_TRACE(label);
        const QString printed = receiptLineOf(atSale, QString::fromLatin1(label));
        // Checked before the comparison, since a label missing from both receipts gives two empty
        // texts, and those are equal.
        EXPECT_FALSE(printed.isEmpty()) << both;
        EXPECT_EQ(receiptLineOf(again, QString::fromLatin1(label)), printed) << both;
    }
}

// The seed's part-paid credit sale (500.00, 200.00 of it paid in cash) reprinted with the seed's
// template: under "Paid" the cash paid and the balance still owed, never the order's whole amount.
TEST_F(SettlementCheckoutTest, ThePartPaidSeededSalePrintsWhatWasPaidUnderPaid) {
    // Read from a seed file and not sold in the test, because the checkout refuses a cart with
    // money still due.
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "pos_order_order_info_60498.json");
    const auto detail = data_module::OrderDetailEntity::fromJson(nlohmann::ordered_json::parse(in));
    const auto order = data_module::OrdersVo::fromOrderDetail("1", &detail);
    const QStringList lines = printedReceiptLines(order);
    const QString printed = lines.join('\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Net Total 500.00"))) << printed.toStdString();
    // Looks for a line that is exactly "Paid", the heading of the payments. A line such as "Paid
    // 500.00" would not be found here and is ruled out further down.
    const auto paid = lines.indexOf(QStringLiteral("Paid"));
    ASSERT_GE(paid, 0) << printed.toStdString();
    // Just the lines after the heading are searched, so the amounts are shown to stand below
    // "Paid" and not somewhere above it.
    const QStringList below = lines.mid(paid + 1);
    EXPECT_TRUE(below.contains(QStringLiteral("Cash Used 200.00"))) << printed.toStdString();
    // 500.00 less the 200.00 paid in cash.
    EXPECT_TRUE(below.contains(QStringLiteral("Balance Due 300.00"))) << printed.toStdString();
    for (const auto& line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("Paid ")) && line.contains(QStringLiteral("500")))
            << printed.toStdString();

    // a right-to-left screen isolates its amounts; the paper takes the same bytes
    const auto leftToRight = await(buildReceiptEscPos(order, std::nullopt, seedSaleReceipt()));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const auto rightToLeft = await(buildReceiptEscPos(order, std::nullopt, seedSaleReceipt()));
    // Set back before the assertions: the direction belongs to the whole application, and an early
    // return would otherwise leave it changed for later tests.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    ASSERT_TRUE(leftToRight.isRight() && rightToLeft.isRight());
    EXPECT_EQ(rightToLeft.right(), leftToRight.right());
}

// The marks a right-to-left screen puts around its runs (isolates, LRM, RLM): none belongs in a
// stored row, a sent body or paper. (The PDF text reader adds embeddings of its own around
// right-to-left words, so those are not looked for.)
bool carriesDirectionMarks(const QString& text) {
    // Looks for U+200E, U+200F and the four from U+2066 to U+2069. An embedding such as U+202B
    // does not count.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() == 0x200E || c.unicode() == 0x200F ||
               (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
    });
}

// A sale made in Arabic: the screens isolate its dates and amounts, while the order row, every
// request body and the receipt on paper and in its preview carry the plain texts.
TEST_F(SettlementCheckoutTest, ASaleMadeInArabicStoresSendsAndPrintsNoDirectionMarks) {
    testing::loadTexts("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Runs on any way out, including an ASSERT that returns early, so later tests get English
    // texts and the left-to-right layout back.
    const auto restore = qScopeGuard([] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        testing::loadTexts("en");
    });
    // Shows that the formatter adds marks in this setting and that the check finds them. Without
    // it the test would also pass if Arabic had not been loaded.
    ASSERT_TRUE(carriesDirectionMarks(core_module::MoneyFormatter::format("90"))) << "a screen's amount";
    for (const bool sent : {false, true}) {
        SCOPED_TRACE(sent ? "sent at once" : "stored for the upload");
        replaced.clear();
        if (!hasCart(7)) addStoredCart(7);
        SettleParams params;
        params.salesPersonId = 41;
        params.salesPersonName = "Wanjiru";
        if (sent) params.member = settleMember(kCheckoutCouponMember);
        SettlementPayBloc& bloc = startCheckout(std::move(params));
        if (sent) {
            ASSERT_TRUE(spinUntil([&] { return bloc.state().selectedCoupon.has_value(); }));
        }
        pay(bloc, kCash, sent ? "90" : "100");
        checkoutAndWait(bloc);
        ASSERT_EQ(replaced.size(), 1u) << toasts.join(QLatin1Char('|')).toStdString();
        // The sent sale adds no order row; its bodies are covered by the loop over the server's
        // requests.
        if (!sent) {
            const auto stored = storedOrders();
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_FALSE(carriesDirectionMarks(QString::fromStdString(stored[0].dump())));
        }
        const auto& order = replaced[0].source->order;
        EXPECT_FALSE(carriesDirectionMarks(QString::fromStdString(order.toJson().dump())));
        EXPECT_FALSE(carriesDirectionMarks(printedReceiptLines(order).join('\n')));
        EXPECT_FALSE(carriesDirectionMarks(previewedReceiptText(order, root())));
    }
    // Makes sure that the loop below sees a real order body and does not pass on requests that
    // carry no sale.
    ASSERT_GT(requestsTo(kCheckoutSavePath), 0);
    for (const auto& request : server.requests()) {
        SCOPED_TRACE(request.path);
        EXPECT_FALSE(carriesDirectionMarks(QString::fromStdString(request.body)));
    }
}

// The record of an interrupted cash sale was damaged with its earlier copy: the sale may have
// reached the server or the order table. The cart is not sold again until the cashier, having
// checked the store's last sales (the banner lists them), says it was not paid.
TEST_F(SettlementCheckoutTest, AnUnreadableRecordBlocksTheCartUntilTheCashierSaysItWasNotPaid) {
    // Leaves two sales in the order table and two on the server. The counts below start from 2 for
    // that reason.
    seedLastSales();
    SettlementPayBloc& again = startAfterAnUnreadableRecord();
    EXPECT_TRUE(again.state().mayAlreadyBePaid);
    // The amount is fully paid, so the doubtful record is the one thing that can stop this
    // checkout.
    pay(again, kCash, "100");
    checkoutAndWait(again);
    EXPECT_EQ(storedOrders().size(), 2u) << "nothing sold while the sale may be paid";
    EXPECT_TRUE(replaced.empty());
    EXPECT_TRUE(toasts.contains(pos_module::PosTexts::current().checkout_may_already_be_paid()));
    EXPECT_TRUE(hasCart(7));

    core_module::installAccessibleControls();  // as the shell does before any page exists
    UnreadSaleBanner banner([&again] { again.add(SettlementUnreadSaleNotPaid{}); },
                            [&again] { again.add(SettlementUnreadSaleWasPaid{}); });
    // The last sales arrive after the start, from the database and the server, so the banner is
    // filled once both matches are there.
    ASSERT_TRUE(spinUntil([&] { return again.state().lastSales.size() >= 2; }));
    // The banner shows the state it was last given and has to be called again after a change, as
    // happens after the answer below.
    banner.follow(again.state());
    // isHidden and not isVisible: the banner has not been shown yet, so isVisible would be false
    // in either case.
    EXPECT_FALSE(banner.isHidden());
    EXPECT_FALSE(banner.wasPaidButton()->isHidden()) << "a sale of the cart's lines and amount is there";
    const auto identity = banner.identity()->accessibleName();
    EXPECT_TRUE(identity.contains(QString::fromStdString(again.state().unreadSale.number)) &&
                !again.state().unreadSale.number.empty())
        << identity.toStdString();
    EXPECT_TRUE(identity.contains(QStringLiteral("goods 1 \u00d72"))) << identity.toStdString();
    EXPECT_FALSE(again.state().unreadSale.began.empty()) << "when the checkout began";
    // The sales that differ in amount or lines are left out; listing them would invite the cashier
    // to take another sale for this one.
    EXPECT_EQ(rowOf(banner, QStringLiteral("PS-OTHER-AMOUNT")), -1);
    EXPECT_EQ(rowOf(banner, QStringLiteral("PS-OTHER-LINES")), -1);
    EXPECT_EQ(banner.message()->text(), pos_module::PosTexts::current().checkout_may_already_be_paid());
    EXPECT_EQ(banner.notPaidButton()->accessibleName(),
              pos_module::PosTexts::current().checkout_unread_sale_not_paid());
    EXPECT_EQ(banner.wasPaidButton()->accessibleName(),
              pos_module::PosTexts::current().checkout_unread_sale_was_paid());
    const int waiting = rowOf(banner, QStringLiteral("PS-WAITING"));
    const int onServer = rowOf(banner, QStringLiteral("PS-SERVER"));
    ASSERT_GE(waiting, 0);
    ASSERT_GE(onServer, 0);
    EXPECT_LT(onServer, waiting) << "newest first";
    // Fields stand two blanks apart, and the amount reads "100" as that sale carried it. The
    // server's sale keeps its "100.00".
    EXPECT_EQ(banner.saleRows()[waiting]->accessibleName(),
              QStringLiteral("PS-WAITING  2024-03-05 08:30:00  100  (waiting for upload)"));
    EXPECT_EQ(banner.saleRows()[onServer]->accessibleName().section(QStringLiteral("  "), 1),
              QStringLiteral("2024-03-05 09:10:00  100.00  (on the server)"));
    // A set drops duplicates, so an equal count means that no two rows share an object name.
    std::set<QString> names;
    for (const QLabel* row : banner.saleRows()) names.insert(row->objectName());
    EXPECT_EQ(names.size(), banner.saleRows().size()) << "each row is told apart";

    banner.show();
    pressAccessibly(banner.notPaidButton());
    ASSERT_TRUE(spinUntil([&] { return !again.state().mayAlreadyBePaid; }));
    banner.follow(again.state());
    EXPECT_TRUE(banner.isHidden());

    // The cash entered before the question is still there, so this press sells without another
    // payment.
    checkoutAndWait(again);
    // The two seeded sales and this one.
    EXPECT_EQ(storedOrders().size(), 3u) << "sold once";
    EXPECT_EQ(replaced.size(), 1u);
    // The cart is sold; pressing again must not store it a second time.
    checkoutAndWait(again);
    EXPECT_EQ(storedOrders().size(), 3u);
}

// The cashier found the interrupted sale among the last sales: the cart goes as after a finished
// sale and nothing is stored, sent or charged again.
TEST_F(SettlementCheckoutTest, AnUnreadableRecordOfAPaidSaleClearsTheCartWithoutSellingIt) {
    // Lines and amount fit the cart, and the interrupted checkout left no number of its own, so
    // this sale may be offered as the paid one.
    storeOnServer(storeSale("PS-SERVER", "2024-03-05 09:10:00", "100"));
    SettlementPayBloc& again = startAfterAnUnreadableRecord();
    // Paid in full on purpose: the press after the answer would sell the cart if nothing held it
    // back.
    pay(again, kCash, "100");
    core_module::installAccessibleControls();
    UnreadSaleBanner banner([&again] { again.add(SettlementUnreadSaleNotPaid{}); },
                            [&again] { again.add(SettlementUnreadSaleWasPaid{}); });
    ASSERT_TRUE(spinUntil([&] { return again.state().lastSales.size() == 1; }));
    banner.follow(again.state());
    banner.show();
    pressAccessibly(banner.wasPaidButton());
    // The settlement closes without a result page, because no sale was made here whose result
    // could be shown.
    ASSERT_TRUE(spinUntil([&] { return pagesClosed == 1; }));

    EXPECT_FALSE(hasCart(7));
    EXPECT_EQ(cartRows(), 0);
    EXPECT_FALSE(recordFilesLeft());
    checkoutAndWait(again);
    EXPECT_TRUE(storedOrders().empty());
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(requestsTo(kCheckoutSavePath), 1) << "the seeded sale's only";
    EXPECT_TRUE(dialogs.empty());
}

// Both copies of the record damaged and no sale of the cart's lines and amount anywhere: "It was
// paid" is not offered and not taken, the cart stays, and the cashier's "not paid" sells it once
// under its own number.
TEST_F(SettlementCheckoutTest, AnUnreadableRecordWithoutAMatchingSaleKeepsTheCartAndSellsItOnce) {
    storeWaiting(storeSale("PS-OTHER-AMOUNT", "2024-03-05 08:40:00", "40"));
    SettlementPayBloc& again = startAfterAnUnreadableRecord();
    {
        // the earlier copy damaged too
        const auto path =
            CheckoutRecordStore(recordFolder()).pathOf(kSettleStoreId, again.checkoutRecordKey());
        std::ofstream(path.string() + ".prev") << "{";
    }
    pay(again, kCash, "100");
    core_module::installAccessibleControls();
    UnreadSaleBanner banner([&again] { again.add(SettlementUnreadSaleNotPaid{}); },
                            [&again] { again.add(SettlementUnreadSaleWasPaid{}); });
    // Waits for the flag and not for a number of sales, as none fits and the list stays empty.
    ASSERT_TRUE(spinUntil([&] { return again.state().lastSalesRead; }));
    banner.follow(again.state());
    EXPECT_TRUE(banner.wasPaidButton()->isHidden());
    // The single row is the note that no sale was found, recognised by its object name.
    ASSERT_EQ(banner.saleRows().size(), 1u);
    EXPECT_EQ(banner.saleRows()[0]->objectName(), QStringLiteral("UnreadSaleNone"));
    const std::string number = again.state().unreadSale.number;
    EXPECT_FALSE(number.empty()) << "the cart's own number is shown";

    // Sent straight to the bloc, past the hidden button. The bloc has to check for itself that a
    // sale of the cart exists, or the cart would be lost unsold.
    send(again, SettlementUnreadSaleWasPaid{});  // a stale tap, or a robot, cannot clear the cart
    EXPECT_TRUE(spinPastQueued());
    EXPECT_EQ(pagesClosed, 0);
    EXPECT_TRUE(hasCart(7));
    EXPECT_TRUE(recordFilesLeft());
    EXPECT_TRUE(again.state().mayAlreadyBePaid);

    banner.show();
    pressAccessibly(banner.notPaidButton());
    ASSERT_TRUE(spinUntil([&] { return !again.state().mayAlreadyBePaid; }));
    checkoutAndWait(again);
    const auto stored = storedOrders();
    // The seeded sale of 40 and the cart's own.
    ASSERT_EQ(stored.size(), 2u) << "sold once";
    EXPECT_EQ(stored[1]["form"]["number"], number);
    checkoutAndWait(again);
    EXPECT_EQ(storedOrders().size(), 2u);
}

// The record of a sale stopped before anything was sent is damaged with its earlier copy, and an
// identical sale (same lines, same amount) was made seconds earlier. The cart's own number is the
// one its checkout took, not a new one: the identical sale is told apart by its number, and "It was
// paid" is not offered beside it. The cashier's "Not paid" sells the cart once, under its number.
TEST_F(SettlementCheckoutTest, ADamagedRecordKeepsTheCartsNumberAndAnIdenticalEarlierSaleIsNotItsOwn) {
    // Fits the cart in lines and amount, so nothing but the number can tell the two sales apart.
    storeWaiting(storeSale("PS-EARLIER", "2024-03-05 09:09:57", "100"));
    const auto started = startAfterADamagedRecordOfAnUnsentSale();
    SettlementPayBloc* again = started.first;
    const std::string number = started.second;
    ASSERT_TRUE(again->state().mayAlreadyBePaid);
    EXPECT_EQ(again->state().unreadSale.number, number) << "the number the sale would have been sold under";
    // The number was read from what the checkout left behind and not drawn at this start. A kept
    // number is what a listed sale has to carry to count as the cart's own.
    EXPECT_TRUE(again->state().unreadSale.numberKept);

    core_module::installAccessibleControls();
    UnreadSaleBanner banner([again] { again->add(SettlementUnreadSaleNotPaid{}); },
                            [again] { again->add(SettlementUnreadSaleWasPaid{}); });
    ASSERT_TRUE(spinUntil([&] { return again->state().lastSalesRead; }));
    banner.follow(again->state());
    EXPECT_TRUE(banner.identity()->accessibleName().contains(QString::fromStdString(number)));
    ASSERT_GE(rowOf(banner, QStringLiteral("PS-EARLIER")), 0) << "listed, with its number and time";
    EXPECT_TRUE(banner.saleRows()[rowOf(banner, QStringLiteral("PS-EARLIER"))]->accessibleName().contains(
        QStringLiteral("2024-03-05 09:09:57")));
    // The cart's sale was stopped before it was sent or stored, so its number cannot be among the
    // last sales.
    EXPECT_EQ(rowOf(banner, QString::fromStdString(number)), -1);
    EXPECT_TRUE(banner.wasPaidButton()->isHidden()) << "no listed sale is the cart's own";

    // The bloc must refuse as well: an identical sale with another number is not enough once the
    // cart's own number is known.
    send(*again, SettlementUnreadSaleWasPaid{});
    EXPECT_TRUE(spinPastQueued());
    EXPECT_TRUE(hasCart(7)) << "the earlier customer's sale does not clear this cart";
    EXPECT_EQ(pagesClosed, 0);

    banner.show();
    pressAccessibly(banner.notPaidButton());
    ASSERT_TRUE(spinUntil([&] { return !again->state().mayAlreadyBePaid; }));
    pay(*again, kCash, "100");
    checkoutAndWait(*again);
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 2u) << "sold once";
    // Index 1, after the seeded sale. Sold under the number the interrupted checkout took, not a
    // new one.
    EXPECT_EQ(stored[1]["form"]["number"], number);
    EXPECT_FALSE(recordFilesLeft());
}

// The same, but the cart's sale did reach the server before its record was damaged: "It was paid"
// stands beside that sale alone, not beside the identical one made seconds earlier, and clears
// the cart with nothing sold again.
TEST_F(SettlementCheckoutTest, ADamagedRecordOffersItWasPaidBesideTheCartsOwnSaleAlone) {
    storeWaiting(storeSale("PS-EARLIER", "2024-03-05 09:09:57", "100"));
    const auto started = startAfterADamagedRecordOfAnUnsentSale();
    SettlementPayBloc* again = started.first;
    const std::string number = started.second;
    // Books the sale under the number the interrupted checkout took, as if its order had arrived
    // just before the record was damaged.
    storeOnServer(storeSale(number, "2024-03-05 09:10:00", "100"));
    // The running bloc may have read the last sales before this one was booked, so a new one is
    // started to read them again.
    again->close();
    SettlementPayBloc& restarted = startCheckout();
    ASSERT_TRUE(restarted.state().mayAlreadyBePaid);

    core_module::installAccessibleControls();
    UnreadSaleBanner banner([&restarted] { restarted.add(SettlementUnreadSaleNotPaid{}); },
                            [&restarted] { restarted.add(SettlementUnreadSaleWasPaid{}); });
    ASSERT_TRUE(spinUntil([&] { return restarted.state().lastSalesRead; }));
    banner.follow(restarted.state());
    const int own = rowOf(banner, QString::fromStdString(number));
    const int earlier = rowOf(banner, QStringLiteral("PS-EARLIER"));
    ASSERT_GE(own, 0);
    ASSERT_GE(earlier, 0);
    EXPECT_EQ(banner.wasPaidRow(), own);
    EXPECT_FALSE(banner.wasPaidButton()->isHidden());
    // The button sits in the same row widget as the label of the sale it belongs to, so a press
    // cannot be read as meant for the neighbour.
    EXPECT_TRUE(banner.saleRows()[own]->parentWidget()->isAncestorOf(banner.wasPaidButton()))
        << "beside the cart's own sale";
    EXPECT_FALSE(banner.saleRows()[earlier]->parentWidget()->isAncestorOf(banner.wasPaidButton()));
    // One button in the whole banner: the identical sale has none of its own, not even a hidden
    // one under this name.
    EXPECT_EQ(banner.findChildren<QWidget*>(QStringLiteral("UnreadSaleWasPaidButton")).size(), 1);

    banner.show();
    pressAccessibly(banner.wasPaidButton());
    ASSERT_TRUE(spinUntil([&] { return pagesClosed == 1; }));
    EXPECT_FALSE(hasCart(7));
    EXPECT_FALSE(recordFilesLeft());
    EXPECT_EQ(storedOrders().size(), 1u) << "the earlier sale's only";
    // The one dialog is from the checkout that was declared unpaid in the preparation.
    EXPECT_EQ(dialogs.size(), 1u) << "no payment taken again";
}

// Every file of the record (the record, its earlier copy and the number kept beside it) gets 32
// bytes overwritten in its middle: none reads.
void damageEveryCheckoutFile(const std::filesystem::path& folder) {
    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Also limits the write below, so that a short file keeps its length. At 90 bytes the
        // damage covers bytes 30 to 61; at 9 bytes it covers the last 6.
        const auto size = std::filesystem::file_size(entry.path());
        // Opened for reading and writing, which keeps the content. Opened for writing alone, the
        // file would be emptied and not damaged.
        std::fstream file(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(size / 3));
        // The byte 0xFF does not occur in UTF-8, so the text cannot be read as JSON wherever it is
        // hit.
        file << std::string(std::min<std::size_t>(32, size - size / 3), '\xff');
        ++damaged;
    }
    // Guards the test itself: with fewer files the checkout would have left less than the tests
    // mean to destroy.
    EXPECT_GE(damaged, 3) << "the record, its earlier copy and its number";
}

// The record of a sale stopped before anything was sent, and the number kept beside it, all
// damaged; an identical sale was made seconds earlier. The cart's row still names its sale: the
// cashier is asked, the earlier customer's sale never clears this cart, and "Not paid" sells it once
// under the number its checkout took.
TEST_F(SettlementCheckoutTest,
       EveryFileOfTheRecordDamagedTheCartsRowKeepsItsNumberAndNothingIsClosedUnbooked) {
    storeWaiting(storeSale("PS-EARLIER", "2024-03-05 09:09:57", "100"));
    SettlementPayBloc& first = startCheckout();
    pay(first, kMobileMoney, "100", QStringLiteral("0712345678"));
    dialogAnswers = {OnlinePaymentManualUnPaid{}};
    checkoutAndWait(first);
    const std::string number = first.orderNumber();
    first.close();
    // The checkout also writes its number and its start into the cart's row. With all files
    // damaged, this is the one place left that names the sale.
    const auto marked = zq_database_kit::Database::open(appPath())->rawQuery(
        "SELECT checkout_number, checkout_began FROM cart");
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].value("checkout_number").toText().value_or(""), number);
    const std::string began = marked[0].value("checkout_began").toText().value_or("");
    // Just the length of the format is checked here; the value is compared with what the next
    // start reports.
    EXPECT_EQ(began.size(), std::string("2024-03-05 09:10:00").size()) << began;
    // Done after the first bloc was closed, so that it does not write a sound record over the
    // damage.
    damageEveryCheckoutFile(recordFolder());

    SettlementPayBloc& again = startCheckout();
    ASSERT_TRUE(again.state().mayAlreadyBePaid);
    EXPECT_EQ(again.state().unreadSale.number, number);
    EXPECT_TRUE(again.state().unreadSale.numberKept);
    EXPECT_EQ(again.state().unreadSale.began, began) << "when its checkout began, not when a file was hit";
    pay(again, kCash, "100");
    checkoutAndWait(again);
    EXPECT_TRUE(toasts.contains(pos_module::PosTexts::current().checkout_may_already_be_paid()));
    // The one sale is the seeded PS-EARLIER.
    EXPECT_EQ(storedOrders().size(), 1u) << "nothing sold while the sale may be paid";

    // The answer is given after the list has been read, so it is turned down because no sale is
    // the cart's own and not because the list was still empty.
    ASSERT_TRUE(spinUntil([&] { return again.state().lastSalesRead; }));
    send(again, SettlementUnreadSaleWasPaid{});
    EXPECT_TRUE(spinPastQueued());
    EXPECT_TRUE(hasCart(7)) << "the earlier customer's sale does not close this cart";
    EXPECT_EQ(pagesClosed, 0);

    send(again, SettlementUnreadSaleNotPaid{});
    ASSERT_TRUE(spinUntil([&] { return !again.state().mayAlreadyBePaid; }));
    checkoutAndWait(again);
    const auto stored = storedOrders();
    ASSERT_EQ(stored.size(), 2u) << "sold once";
    EXPECT_EQ(stored[1]["form"]["number"], number);
    EXPECT_FALSE(recordFilesLeft());
}

// The same damage, but the cart's sale reached the server before it, behind a full page of newer
// sales: it is found by its number, "It was paid" clears the cart and nothing is sold again.
TEST_F(SettlementCheckoutTest, EveryFileOfTheRecordDamagedTheBookedSaleIsFoundByItsNumber) {
    SettlementPayBloc& first = startCheckout();
    pay(first, kMobileMoney, "100", QStringLiteral("0712345678"));
    dialogAnswers = {OnlinePaymentManualUnPaid{}};
    checkoutAndWait(first);
    const std::string number = first.orderNumber();
    first.close();
    damageEveryCheckoutFile(recordFolder());
    // The cart's own sale, older than all that follow; in a list with the newest first it comes
    // last.
    storeOnServer(storeSale(number, "2024-03-05 09:10:00", "100"));
    // The minutes run from 10 to 34, so every time is valid, has two digits and is later than the
    // cart's sale at 09:10.
    for (int i = 0; i < 25; ++i)
        storeOnServer(storeSale("PS-LATER-" + std::to_string(i),
                                "2024-03-05 10:" + std::to_string(10 + i) + ":00", "100"));

    SettlementPayBloc& again = startCheckout();
    ASSERT_TRUE(again.state().mayAlreadyBePaid);
    ASSERT_TRUE(spinUntil([&] { return again.state().lastSalesRead; }));
    // Gives the index of the cart's own sale in the list, or nothing. The 25 others match in lines
    // and amount, so the number has to decide.
    const auto own = ownSaleOf(again.state().lastSales, again.state().unreadSale);
    ASSERT_TRUE(own) << "the cart's own sale, past the first page";
    EXPECT_EQ(again.state().lastSales[*own].number, number);
    send(again, SettlementUnreadSaleWasPaid{});
    ASSERT_TRUE(spinUntil([&] { return pagesClosed == 1; }));
    EXPECT_FALSE(hasCart(7));
    EXPECT_FALSE(recordFilesLeft());
    EXPECT_TRUE(storedOrders().empty());
    // The cart's own sale and the 25 later ones; the answer sent nothing.
    EXPECT_EQ(requestsTo(kCheckoutSavePath), 26) << "the seeded sales' only";
}

// Tests the store alone, without server, worker or bloc: what is written comes back, a broken file
// differs from a missing one, and a removed record is gone.
TEST(CheckoutRecordTest, ARecordReadsBackAsWrittenAndABrokenFileReadsAsNone) {
    QTemporaryDir dir;
    // The folder does not exist yet, so the first write has to create it.
    CheckoutRecordStore store(std::filesystem::path(dir.path().toStdString()) / "checkout");
    CheckoutRecord record;
    record.orderNumber = "PS-1";
    record.subNumber = "311-2024030500001";
    record.paymentRequestId = "12-99";
    record.subsequentRequestId = "spr-1";
    CheckoutOnlinePayment online;
    online.methodId = 2;
    online.amount = "70";
    online.outcome = CheckoutOnlinePayment::Outcome::paid;
    online.paymentIdentifier = "PID";
    record.online = online;
    data_module::SettlementVo failed;
    failed.confirmStatus = 401;
    failed.amount = "70";
    record.failedLines = {failed};
    record.receipt = {
        .gmtCreateSecStr = "05/03/2024 09:00:00", .actualAmount = "70", .peopleName = "Wanjiru"};
    // The key holds a slash and a blank. Used as it is, the slash would point into a subfolder, so
    // the store has to turn the key into a plain file name.
    ASSERT_TRUE(pavu_test::await(store.write(311, "a/b uuid", record)));
    const auto read = store.read(311, "a/b uuid");
    ASSERT_TRUE(read);
    // Compared through their JSON, which covers the nested payment and the failed line in one
    // step; the receipt's fields are compared once more by value.
    EXPECT_EQ(read->toJson(), record.toJson());
    EXPECT_EQ(read->receipt, record.receipt);
    EXPECT_EQ(store.pathOf(311, "a/b uuid").parent_path(), store.folder())
        << "the key cannot leave the folder";

    std::ofstream(store.pathOf(311, "broken")) << "{\"orderNumber\": ";
    // A broken file gives a record in the stage unknown, while a missing one gives no record at
    // all. The settlement depends on the difference: the first blocks the cart until the cashier
    // answers, the second is an ordinary new sale.
    EXPECT_EQ(store.read(311, "broken")->stage, CheckoutRecord::Stage::unknown);
    EXPECT_FALSE(store.read(311, "missing"));
    EXPECT_TRUE(pavu_test::await(store.remove(311, "a/b uuid")));
    EXPECT_FALSE(store.read(311, "a/b uuid"));
}

}  // namespace
}  // namespace pos_module
