// The online payment bloc against the dev server's payment ledger: every scripted course of a
// payment ends in its state, with exactly one create and never two requests at once.
#include "pos_module/src/screen/online_payment/bloc/online_payment_bloc.h"

#include "core_base/src/download/task_queue.h"
#include "core_module/test/recorded_log.h"
#include "data_module/src/entity/online_payment_entity.h"
#include "pos_module/src/api/online_payment_api.h"
#include "pos_module/src/api/vo/pay_online_status_vo.h"
#include "pos_module/test/http_answer_counter.h"
#include "pos_module/test/online_payment_support.h"
#include "tests/support/await_task.h"
#include "zq_http_kit/src/api_service.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <variant>

namespace pos_module {
namespace {

using testing::onlinePaymentLedgerOf;
using testing::onlinePaymentRequest;
using testing::onlinePaymentSpinUntil;
using LedgerJson = nlohmann::ordered_json;

enum class PaymentEnd { successful, failed, toBeConfirm };

QCoro::Task<> onlinePaymentKept() {
    co_return;
}

// The opener's keeping of an id, finished when the test opens the gate.
QCoro::Task<> onlinePaymentKeptAt(core_module::Completer<void> gate) {
    auto opened = gate.future();
    co_await opened;
}

PaymentEnd paymentEndOf(const OnlinePaymentState& state) {
    if (std::holds_alternative<OnlinePaymentStatusSuccessful>(state)) return PaymentEnd::successful;
    if (std::holds_alternative<OnlinePaymentStatusFailed>(state)) return PaymentEnd::failed;
    return PaymentEnd::toBeConfirm;
}

class OnlinePaymentBlocTest : public core_module::testing::RecordedLogTest {
protected:
    void SetUp() override {
        RecordedLogTest::SetUp();
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{answers});
    }
    void TearDown() override {
        bloc.reset();
        api.reset();  // its idle connection would hold stop() up
        server.stop();
        RecordedLogTest::TearDown();
    }

    // A bloc for a business number and a scripted customer number; the ids it reports are kept
    // with the number of status reads the server had seen by then.
    void open(const std::string& number, const std::string& account,
              std::optional<OnlinePaymentResume> resume = {}, OnlinePaymentTimeouts timeouts = {}) {
        bloc = OnlinePaymentBloc::create(onlinePaymentRequest(number, account),
                                         {.api = api,
                                          .resume = resume,
                                          .onPaymentId =
                                              [this](int64_t id) {
                                                  learned.push_back({id, infoRequests()});
                                                  return keeper ? keeper(id) : onlinePaymentKept();
                                              },
                                          .timeouts = timeouts,
                                          .clock = clock.clock()});
    }
    bool settled() {
        return onlinePaymentSpinUntil(
            [this] { return !std::holds_alternative<OnlinePaymentWaiting>(bloc->state()); });
    }
    int infoRequests() const {
        int n = 0;
        for (const auto& r : server.requests()) n += r.path == "/api/pos/posPayment/online/info";
        return n;
    }

    // Every request sent has its answer, handled in the turn it came.
    bool answered() const { return answers->answered == answers->sent; }

    devserver::DevServer server;
    std::shared_ptr<testing::HttpAnswerCounter> answers = std::make_shared<testing::HttpAnswerCounter>();
    std::shared_ptr<zq_http_kit::ApiService> api;
    testing::OnlinePaymentTestClock clock;
    std::shared_ptr<OnlinePaymentBloc> bloc;
    std::vector<std::pair<int64_t, int>> learned;  // id, status reads sent before it was reported
    std::function<QCoro::Task<>(int64_t)> keeper;  // how the opener keeps an id; at once when empty
};

TEST_F(OnlinePaymentBlocTest, EveryScriptEndsInItsStateWithOneCreateAndOneRequestAtATime) {
    struct Case {
        const char* account;
        PaymentEnd end;
        int reads;  // status reads the server answered
        int waits;  // 3 s waits before reads
        bool hasId;
    };
    const Case kCases[] = {
        {"0700000301", PaymentEnd::successful, 0, 0, true},  // paid at the create
        {"0700000401", PaymentEnd::failed, 0, 0, true},
        {"0700000201", PaymentEnd::successful, 3, 3, true},    // open for two reads, then paid
        {"0700000205", PaymentEnd::successful, 2, 2, true},    // a read without a record counts as open
        {"0700000502", PaymentEnd::successful, 2, 2, true},    // a dropped read is retried
        {"0700000500", PaymentEnd::failed, 1, 1, true},        // a refused read fails at once
        {"0700000204", PaymentEnd::toBeConfirm, 0, 0, false},  // created, but the answer had no record
        {"0700000503", PaymentEnd::toBeConfirm, 0, 0, false},  // the create was refused
    };
    int n = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.account);
        const std::string number = "QX-SCRIPT-" + std::to_string(++n);
        clock = {};
        learned.clear();
        open(number, c.account);
        ASSERT_TRUE(settled());
        EXPECT_EQ(paymentEndOf(bloc->state()), c.end);
        EXPECT_EQ(clock.waits, c.waits);

        const auto ledger = onlinePaymentLedgerOf(server, number);
        ASSERT_FALSE(ledger.is_null());
        ASSERT_EQ(ledger["creates"].size(), 1u);
        EXPECT_EQ(ledger["creates"][0]["body"]["payAccount"], c.account);
        EXPECT_EQ(ledger["reads"].size(), static_cast<std::size_t>(c.reads));
        EXPECT_LE(ledger["maxInFlight"].get<int>(), 1);
        EXPECT_TRUE(ledger["confirmations"].empty());
        EXPECT_EQ(bloc->onlinePaymentId().has_value(), c.hasId);
        if (c.hasId) {
            const auto id = ledger["creates"][0]["id"].get<int64_t>();
            EXPECT_EQ(bloc->onlinePaymentId(), id);
            for (const auto& read : ledger["reads"]) EXPECT_EQ(read["id"], id);  // never another payment
            // reported once, before the first status read went out
            ASSERT_EQ(learned.size(), 1u);
            EXPECT_EQ(learned[0].first, id);
            EXPECT_EQ(learned[0].second, infoRequests() - c.reads);
        } else {
            EXPECT_TRUE(learned.empty());
        }
        if (c.end == PaymentEnd::successful) {
            const auto id = ledger["creates"][0]["id"].get<int64_t>();
            EXPECT_EQ(std::get<OnlinePaymentStatusSuccessful>(bloc->state()).paymentIdentifier,
                      "MP" + std::to_string(id));
        }
        bloc->close();
        bloc.reset();
    }
}

// The last read starts no later than 120 s after the bloc was made, to the microsecond.
TEST_F(OnlinePaymentBlocTest, AnOpenPaymentIsReadEvery3SecondsUntilTheWindowHasPassed) {
    struct Case {
        std::chrono::microseconds lateBy;
        int reads;
    };
    const Case kCases[] = {{std::chrono::microseconds(0), 41}, {std::chrono::microseconds(1), 40}};
    int n = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lateBy.count());
        const std::string number = "QX-WINDOW-" + std::to_string(++n);
        clock = {};
        open(number, "0700000000");
        clock.advance(c.lateBy);  // the create took that long
        ASSERT_TRUE(settled());
        EXPECT_TRUE(std::holds_alternative<OnlinePaymentToBeConfirm>(bloc->state()));
        const auto ledger = onlinePaymentLedgerOf(server, number);
        EXPECT_EQ(ledger["creates"].size(), 1u);
        EXPECT_EQ(ledger["reads"].size(), static_cast<std::size_t>(c.reads));
        EXPECT_EQ(clock.waits, c.reads);
        EXPECT_LE(ledger["maxInFlight"].get<int>(), 1);
        bloc->close();
        bloc.reset();
    }
    EXPECT_TRUE(onlinePaymentMayPollAgain(kOnlinePaymentWindow));
    EXPECT_FALSE(onlinePaymentMayPollAgain(kOnlinePaymentWindow + std::chrono::microseconds(1)));
}

TEST_F(OnlinePaymentBlocTest, ACreateAnsweredAfterTheReceiveTimeOutLeavesThePaymentToTheCashier) {
    OnlinePaymentTimeouts shortened;
    shortened.saveReceive = std::chrono::milliseconds(300);
    open("QX-LATE", "0700000408", std::nullopt, shortened);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(std::holds_alternative<OnlinePaymentToBeConfirm>(bloc->state()));
    EXPECT_FALSE(bloc->onlinePaymentId());

    bloc->add(OnlinePaymentUploadStatusEvent{true});
    ASSERT_TRUE(onlinePaymentSpinUntil(
        [&] { return onlinePaymentLedgerOf(server, "QX-LATE")["confirmations"].size() == 1; }));
    const auto ledger = onlinePaymentLedgerOf(server, "QX-LATE");
    EXPECT_EQ(ledger["creates"].size(), 1u);
    EXPECT_EQ(ledger["statusHistory"], LedgerJson::parse("[301]"));  // the customer did pay
    EXPECT_TRUE(ledger["reads"].empty());
    EXPECT_EQ(ledger["confirmations"][0],
              LedgerJson::parse(R"({"id":null,"businessNumber":"QX-LATE","confirmStatus":301})"));
}

TEST_F(OnlinePaymentBlocTest, TheCashiersDecisionIsSentOnceAndAFailedOneIsNotRetried) {
    struct Case {
        const char* number;
        const char* account;  // settles in the to-be-confirmed view
        bool isPaid;
        bool serverFails;
        const char* body;  // %s: the payment id
    };
    const Case kCases[] = {
        {"QX-UNPAID", "0700000503", false, false,
         R"({"id":null,"businessNumber":"QX-UNPAID","confirmStatus":401})"},
        {"QX-PAID", "0700000204", true, false,
         R"({"id":null,"businessNumber":"QX-PAID","confirmStatus":301})"},
        {"QX-REFUSED", "0700000503", false, true, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.number);
        clock = {};
        server.clearFaults();
        if (c.serverFails)
            server.addFault(
                {.method = "POST", .path = "/api/pos/posPayment/online/cashierConfirmStatus", .status = 500});
        open(c.number, c.account);
        ASSERT_TRUE(settled());
        ASSERT_TRUE(std::holds_alternative<OnlinePaymentToBeConfirm>(bloc->state()));
        bloc->add(OnlinePaymentUploadStatusEvent{c.isPaid});
        bloc->add(OnlinePaymentUploadStatusEvent{c.isPaid});  // a second tap sends nothing more
        const auto confirmationsSent = [&] {
            int sent = 0;
            for (const auto& r : server.requests())
                sent += r.path == "/api/pos/posPayment/online/cashierConfirmStatus";
            return sent;
        };
        // the second tap was turned away or sent as it was added: once all is answered, all is seen
        ASSERT_TRUE(onlinePaymentSpinUntil([&] { return confirmationsSent() >= 1 && answered(); }));
        EXPECT_EQ(confirmationsSent(), 1);
        EXPECT_TRUE(std::holds_alternative<OnlinePaymentToBeConfirm>(bloc->state()));  // nothing changes
        const auto ledger = onlinePaymentLedgerOf(server, c.number);
        if (c.body) {
            ASSERT_EQ(ledger["confirmations"].size(), 1u);
            EXPECT_EQ(ledger["confirmations"][0], LedgerJson::parse(c.body));
        }
        bloc->close();
        bloc.reset();
        server.clearRequests();
    }
}

TEST_F(OnlinePaymentBlocTest, NothingHappensAfterAnIdArrivesUntilTheOpenerHasKeptIt) {
    struct Case {
        const char* account;
        PaymentEnd end;
    };
    const Case kCases[] = {
        {"0700000301", PaymentEnd::successful},  // paid at the create: the answer would show it at once
        {"0700000201", PaymentEnd::successful},  // open: the next read would be scheduled at once
    };
    int n = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.account);
        clock = {};
        learned.clear();
        core_module::Completer<void> gate;
        keeper = [gate](int64_t) { return onlinePaymentKeptAt(gate); };
        open("QX-KEEP-" + std::to_string(++n), c.account);
        ASSERT_TRUE(onlinePaymentSpinUntil([&] { return learned.size() == 1; }));
        // the answer's own steps would have run in the same turn as the id's report
        EXPECT_TRUE(std::holds_alternative<OnlinePaymentWaiting>(bloc->state()));
        EXPECT_EQ(clock.waits, 0);
        EXPECT_EQ(infoRequests(), 0);
        gate.complete();
        ASSERT_TRUE(settled());
        EXPECT_EQ(paymentEndOf(bloc->state()), c.end);
        bloc->close();
        bloc.reset();
        server.clearRequests();
    }
}

TEST_F(OnlinePaymentBlocTest, ResumedBlocsNeverCreate) {
    // a payment made before the process ended, still open for two reads
    auto created = pavu_test::await(saveOnlinePayment(*api, onlinePaymentRequest("QX-RESUME", "0700000201")));
    ASSERT_TRUE(created.isRight() && created.right() && created.right()->id);
    const int64_t id = *created.right()->id;

    open("QX-RESUME", "0700000201", OnlinePaymentKnownId{id});
    ASSERT_TRUE(settled());
    EXPECT_TRUE(std::holds_alternative<OnlinePaymentStatusSuccessful>(bloc->state()));
    auto ledger = onlinePaymentLedgerOf(server, "QX-RESUME");
    EXPECT_EQ(ledger["creates"].size(), 1u);  // the one made before
    EXPECT_EQ(ledger["reads"].size(), 3u);
    EXPECT_TRUE(learned.empty());  // nothing new was learned
    bloc->close();

    // the create was on its way: nothing goes out until the cashier decides
    server.clearRequests();
    open("QX-UNKNOWN", "0700000301", OnlinePaymentCreatedIdUnknown{});
    ASSERT_TRUE(settled());
    EXPECT_TRUE(std::holds_alternative<OnlinePaymentToBeConfirm>(bloc->state()));
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return answered(); }));  // what was sent is in
    EXPECT_TRUE(server.requests().empty());
    bloc->add(OnlinePaymentUploadStatusEvent{false});
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(server.requests()[0].path, "/api/pos/posPayment/online/cashierConfirmStatus");
}

TEST_F(OnlinePaymentBlocTest, APendingWaitEndsWithTheClosedBlocAndSendsNothing) {
    clock.holding = true;
    open("QX-CLOSED", "0700000000");
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return clock.waits == 1; }));
    const int requestsBefore = static_cast<int>(server.requests().size());
    bloc->close();
    bloc.reset();  // the pending wait keeps the bloc alive
    takeLines();
    clock.holding = false;
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return !sink->records.empty() && answered(); }));
    EXPECT_EQ(takeLines(),
              QStringList{"warn OnlinePaymentBloc add(OnlinePaymentStatusRefresh) 被忽略 → bloc 已关闭"});
    EXPECT_EQ(static_cast<int>(server.requests().size()), requestsBefore);
}

// The support desk reads these lines to follow a payment that went wrong.
TEST_F(OnlinePaymentBlocTest, EachRequestAndAnswerIsLoggedWithThePaymentId) {
    takeLines();
    open("QX-LOG", "0700000500");  // open at the create, then the read is refused
    ASSERT_TRUE(settled());
    const int64_t id = *bloc->onlinePaymentId();
    const auto lines = takeLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("info 发起在线支付 {\"retailerId\":311,\"businessNumber\":\"QX-LOG\"")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("info 在线支付结果响应 {\"id\":%1,").arg(id)))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("info 查询在线支付订单号 %1}").arg(id));
    EXPECT_EQ(lines[3],
              QStringLiteral("info 查询在线支付订单号失败 %1 The payment channel refused the query").arg(id));

    bloc->close();
    takeLines();
    open("QX-LOG-2", "0700000503");
    ASSERT_TRUE(settled());
    EXPECT_EQ(takeLines().last(), QStringLiteral("info 在线支付失败 The payment channel is unavailable"));
}

TEST(PayOnlineStatusVoTest, TheConfirmationBodyNamesThePaymentAndTheDecision) {
    EXPECT_EQ((PayOnlineStatusVo{880001, "QX1", true}).toJson().dump(),
              R"({"id":880001,"businessNumber":"QX1","confirmStatus":301})");
    EXPECT_EQ((PayOnlineStatusVo{std::nullopt, std::nullopt, false}).toJson().dump(),
              R"({"id":null,"businessNumber":null,"confirmStatus":401})");
}

}  // namespace
}  // namespace pos_module
