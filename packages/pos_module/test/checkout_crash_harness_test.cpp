// The checkout killed at scripted and random moments. The harness is a real counter without its
// screens: the settlement bloc over real database files in a folder given on the command line, the
// sync context with the order upload, the API pointed at the parent's dev server. It sells the
// current cart (an online payment for a given customer number, else cash) and then a new cart:
//   pos_module_test --gtest_filter=CheckoutCrashHarness.Run --checkout-harness-dir=<folder>
//       --checkout-harness-api=<base url> --checkout-harness-account=<number> --checkout-harness-sales=N
// Output lines, each flushed: "CART <uuid>", "RECORD WRITTEN", "ONLINE ID <id>", "ONLINE PAID",
// "SERVER TIME", "STORED OR SENT", "CART DELETED", "RECORD DELETED", "RESULT <number> <amount>",
// "TOAST <text>", "HARNESS DONE". The parent kills it with SIGKILL while the dev server holds a
// chosen request.

#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_bloc.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"

#include "core_module/src/di/di.h"
#include "core_module/src/router/route.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "data_module/src/sync_worker/worker/upload_order_worker.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"
#include "data_module/test/harness_session.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/abs_logger.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace pos_module {
namespace {

using core_module::DI;
using Json = nlohmann::ordered_json;

constexpr int64_t kHarnessStore = 7;
constexpr int64_t kHarnessUser = 31;
constexpr const char* kHarnessOpenAccount = "0700000201";  // open for three reads, then paid
constexpr const char* kHarnessPaidAccount = "0700000301";  // paid when created

QString checkoutHarnessArgument(const QString& name) {
    const QString prefix = "--checkout-harness-" + name + "=";
    for (const auto& argument : QCoreApplication::arguments())
        if (argument.startsWith(prefix)) return argument.mid(prefix.size());
    return {};
}

void checkoutHarnessPrint(const std::string& line) {
    std::cout << line << std::endl;  // flushed: the parent may kill the process at any moment
}

bool checkoutHarnessWait(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class CheckoutHarnessSession : public PosSession {
public:
    int64_t userId() const override { return kHarnessUser; }
    std::string companyId() const override { return "1870"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return kHarnessStore; }
    std::optional<int64_t> companyCountryId() const override { return 254; }
};

// The checkout's log lines the parent waits for, as steps.
class CheckoutHarnessSteps : public zq_logger_kit::AbsLogger {
public:
    void debug(const QString&, const zq_logger_kit::LogAttributes&) override {}
    void info(const QString& m, const zq_logger_kit::LogAttributes&) override { step(m); }
    void warn(const QString&, const zq_logger_kit::LogAttributes&) override {}
    void error(const QString& m, const zq_logger_kit::LogAttributes&) override {
        checkoutHarnessPrint("ERROR " + m.left(200).toStdString());
    }
    void recordError(const zq_logger_kit::RecordedError&, const zq_logger_kit::LogAttributes&, const QString&,
                     const std::optional<QString>&) override {}

private:
    static void step(const QString& m) {
        static const std::vector<std::pair<QString, std::string>> steps = {
            {QStringLiteral("结算记录写入"), "RECORD WRITTEN"},
            {QStringLiteral("结算在线支付已收款"), "ONLINE PAID"},
            {QStringLiteral("结算服务器时间"), "SERVER TIME"},
            {QStringLiteral("结算订单已保存"), "STORED OR SENT"},
            {QStringLiteral("结算购物车已删除 成功"), "CART DELETED"},
            {QStringLiteral("结算记录删除 "), "RECORD DELETED"},
        };
        for (const auto& [prefix, line] : steps)
            if (m.startsWith(prefix) && !m.endsWith(QStringLiteral("失败"))) checkoutHarnessPrint(line);
    }
};

data_module::MessageHandlerMap checkoutHarnessHandlers() {
    data_module::MessageHandlerMap map = data_module::syncMessageHandlers();
    data_module::StartSchedulingSyncDataHandler::Params params;
    params.workers = [] {
        return std::vector<std::shared_ptr<data_module::AbsWorker>>{
            std::make_shared<data_module::UploadOrderWorker>()};
    };
    map.add(std::make_shared<data_module::StartSchedulingSyncDataHandler>(params));
    return map;
}

QCoro::Task<> checkoutHarnessSleep(std::chrono::milliseconds duration) {
    co_await QCoro::sleepFor(duration);
}

// The cashier of an online payment whose outcome is unknown looks at the customer's phone (the
// payment platform's own ledger) and declares it unpaid only when no payment of the sale is there
// or could still be paid.
enum class CheckoutHarnessPhone { paid, open, none };

CheckoutHarnessPhone checkoutHarnessPhone(const std::string& api, const std::string& number) {
    const auto origin = api.substr(0, api.rfind("/api"));
    httplib::Client client(origin);
    const auto answer = client.Get("/__dev/onlinePayments");
    if (!answer || answer->status != 200) return CheckoutHarnessPhone::open;
    for (const auto& entry : Json::parse(answer->body)["info"]) {
        if (entry["businessNumber"] != number) continue;
        for (const auto& status : entry["statusHistory"])
            if (status == 301) return CheckoutHarnessPhone::paid;
        return entry["creates"].empty() ? CheckoutHarnessPhone::none : CheckoutHarnessPhone::open;
    }
    return CheckoutHarnessPhone::none;
}

QCoro::Task<bool> checkoutHarnessPaidOnServer(std::string api, std::string number) {
    // a create of the killed run may still be on its way to the server (a loaded machine reads
    // it late): look again for a while before declaring that none was made
    for (int look = 0; look < 50; ++look) {
        const auto phone = checkoutHarnessPhone(api, number);
        if (phone == CheckoutHarnessPhone::paid) co_return true;
        if (phone == CheckoutHarnessPhone::none && look >= 30) co_return false;
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
    co_return false;
}

// The online payment dialog without its widgets: the real bloc against the server.
QCoro::Task<std::optional<OnlinePaymentResult>> checkoutHarnessOnlinePayment(
    data_module::PayOnlineVo vo, std::optional<OnlinePaymentResume> resume,
    std::function<void(int64_t)> onPaymentId, std::string api) {
    OnlinePaymentBloc::Params params;
    params.resume = resume;
    params.onPaymentId = [onPaymentId](int64_t id) {
        checkoutHarnessPrint("ONLINE ID " + std::to_string(id));
        onPaymentId(id);
    };
    params.clock.now = [] { return std::chrono::steady_clock::now(); };
    params.clock.wait = [](std::chrono::milliseconds) {
        return checkoutHarnessSleep(std::chrono::milliseconds(100));
    };
    const std::string number = vo.businessNumber.value_or("");
    auto bloc = OnlinePaymentBloc::create(std::move(vo), params);
    for (;;) {
        const auto state = bloc->state();
        if (const auto* paid = std::get_if<OnlinePaymentStatusSuccessful>(&state)) {
            bloc->close();
            co_return OnlinePaymentResult(OnlinePaymentSuccessful{paid->paymentIdentifier});
        }
        if (std::holds_alternative<OnlinePaymentStatusFailed>(state)) {
            bloc->close();
            co_return OnlinePaymentResult(OnlinePaymentFailed{});
        }
        if (std::holds_alternative<OnlinePaymentToBeConfirm>(state)) {
            bloc->close();
            auto looking = checkoutHarnessPaidOnServer(api, number);
            if (co_await std::move(looking))
                co_return OnlinePaymentResult(OnlinePaymentManualPaid{"HARNESS"});
            co_return OnlinePaymentResult(OnlinePaymentManualUnPaid{});
        }
        co_await checkoutHarnessSleep(std::chrono::milliseconds(20));
    }
}

data_module::SkuItem checkoutHarnessLine() {
    data_module::SkuItem line;
    line.skuId = 1;
    line.uuid = "line-1";
    line.name = "goods 1";
    line.originPrice = "50";
    line.quantity = core_module::QuantityElement::from("2");
    line.saleTaxRate = "0";
    return line;
}

TEST(CheckoutCrashHarness, Run) {
    const QString dir = checkoutHarnessArgument("dir");
    const std::string api = checkoutHarnessArgument("api").toStdString();
    if (dir.isEmpty() || api.empty()) GTEST_SKIP() << "runs only as the checkout crash harness";
    const QString account = checkoutHarnessArgument("account");
    const int sales = std::max(1, checkoutHarnessArgument("sales").toInt());
    qputenv("XDG_DATA_HOME", dir.toUtf8());
    qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(api));
    data_module::initDataJsonConvert();
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{std::make_shared<CheckoutHarnessSteps>()}));

    data_module::SyncWorker worker{data_module::SyncWorkerOptions{.syncHandlers = &checkoutHarnessHandlers}};
    pavu_test::await(worker.start());
    DI::registerSingleton<data_module::AbsSyncWorker>(
        std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    data_module::testing::openHarnessSession(worker, dir, kHarnessStore, checkoutHarnessPrint);
    {
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "store_pay_type.json");
        data_module::StoreUpdatePaymentListMessage update;
        update.storeId = kHarnessStore;
        update.payments =
            *data_module::fromJsonAsT<data_module::List<data_module::StorePaymentEntity>>(Json::parse(in));
        pavu_test::await(worker.sendMessage<bool>(std::move(update)));
    }
    auto apiService = std::make_shared<zq_http_kit::ApiService>(
        api, std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    DI::registerSingleton<zq_http_kit::ApiService>(apiService);
    DI::registerSingleton<PosSession>(std::make_shared<CheckoutHarnessSession>());
    auto storage =
        std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"), dir + "/prefs.json");
    storage->init();
    DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
    auto users = std::make_shared<testing::UserOpenServiceStub>();
    users->countries = {service_module::OpenCountry{.id = 254, .name = QStringLiteral("Kenya")}};
    users->countries[0].mobileCode = QStringLiteral("+254");
    DI::registerSingleton<service_module::UserOpenService>(users);
    auto carts =
        std::make_shared<CartDataManager>(kHarnessStore, kHarnessUser, data_module::localNow(),
                                          data_module::CartLocalRepository(), std::chrono::milliseconds(0));
    DI::registerSingleton<CartDataManager>(carts);
    // what an earlier run stored and did not upload goes first
    data_module::testing::harnessSessionSend(worker, data_module::StartSchedulingSyncDataMessage{},
                                             checkoutHarnessPrint);

    for (int sale = 0; sale < sales; ++sale) {
        carts->restoreCarts();
        pavu_test::await(carts->whenRestored());
        const data_module::CartAggregate* current = nullptr;
        for (const auto& cart : carts->carts())
            if (!cart.items.empty()) current = &cart;
        if (!current) {
            data_module::CartAggregate cart(carts->nextCartId());
            cart.items.push_back(checkoutHarnessLine());
            carts->carts().push_back(cart);
            data_module::CartLocalRepository repository;
            pavu_test::await(repository.upsertCart(cart, kHarnessStore, kHarnessUser));
            current = &carts->carts().back();
        }
        checkoutHarnessPrint("CART " + current->uuid);
        SettlementParameter parameter(current->id, current->items, "", std::nullopt, std::nullopt,
                                      std::nullopt, data_module::localNow(), std::nullopt, std::nullopt,
                                      false, "100");
        bool done = false;
        SettlementPayBlocOptions options;
        options.loading = [](bool) {};
        options.showMsg = [](const QString& text) { checkoutHarnessPrint("TOAST " + text.toStdString()); };
        options.replaceRoute = [&done](core_module::PageRouteInfo route) {
            const auto args = std::dynamic_pointer_cast<const PaymentResultRouteArgs>(route.args());
            const auto& source = args->source();
            checkoutHarnessPrint("RESULT " + source->order.form->number.value_or("") + " " + source->amount);
            done = true;
        };
        options.onlinePayment = [api](data_module::PayOnlineVo vo, std::optional<OnlinePaymentResume> resume,
                                      std::function<void(int64_t)> onPaymentId) {
            return checkoutHarnessOnlinePayment(std::move(vo), resume, std::move(onPaymentId), api);
        };
        auto bloc = std::make_unique<SettlementPayBloc>(parameter, options);
        checkoutHarnessWait(
            [&] { return done || bloc->state().dataLoadingStatus == DataLoadingStatus::success; }, 20000);
        checkoutHarnessWait([&] { return done; }, bloc->isRecordedDone() ? 20000 : 100);
        for (int attempt = 0; attempt < 5 && !done; ++attempt) {
            if (bloc->aggregate().payments().empty()) {
                service_module::OpenStorePayment method;
                for (const auto& top : bloc->aggregate().paymentMethods()) {
                    if (account.isEmpty() && top.id == 1) method = top;
                    for (const auto& child : top.children)
                        if (!account.isEmpty() && method.id == 0 && child.paymentType == 1) method = child;
                }
                checkoutHarnessPrint("METHOD " + std::to_string(method.id));
                method.customerNumber = account.isEmpty() ? std::optional<QString>() : account;
                bloc->add(SettlementPayment{.method = method, .amount = bloc->aggregate().payableAmount()});
                checkoutHarnessWait([] { return false; }, 20);
            }
            bloc->add(SettlementPayCheckout{});
            checkoutHarnessWait([&] { return bloc->isCheckingOut(); }, 200);
            checkoutHarnessWait([&] { return done || !bloc->isCheckingOut(); }, 30000);
        }
        bloc->close();
        checkoutHarnessWait([] { return false; }, 50);
    }
    // the upload worker sends what was stored
    auto file = zq_database_kit::Database::open(zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db");
    checkoutHarnessWait([&] { return file->rawQuery("SELECT id FROM `order`").empty(); }, 20000);
    data_module::testing::harnessSessionSend(worker, data_module::StopSchedulingSyncDataMessage{},
                                             checkoutHarnessPrint);
    DI::unregister<zq_http_kit::ApiService>();
    apiService.reset();
    worker.stop();
    checkoutHarnessPrint("HARNESS DONE");
}

// ---- the harness killed ----

class CheckoutCrashTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
    }
    void TearDown() override { server.stop(); }

    using KillWhen = std::function<bool(const std::vector<std::string>&)>;

    // Runs the harness; with `killWhen` it is killed (SIGKILL) once the predicate holds, or
    // `killAfterMs` from its start. Answers the output lines.
    std::vector<std::string> runHarness(const std::string& account, int sales, const KillWhen& killWhen = {},
                                        int killAfterMs = -1) {
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(data_module::UploadOrderWorker::kSaveTimeoutSetting, "2000");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=CheckoutCrashHarness.Run", "--checkout-harness-dir=" + dir.path(),
                     "--checkout-harness-api=" + QString::fromStdString(server.baseUrl()),
                     "--checkout-harness-account=" + QString::fromStdString(account),
                     "--checkout-harness-sales=" + QString::number(sales)});
        EXPECT_TRUE(child.waitForStarted());
        QElapsedTimer sinceStart;
        sinceStart.start();
        std::vector<std::string> lines;
        QByteArray pending;
        while (child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(2);
            pending += child.readAllStandardOutput();
            int end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.push_back(pending.left(end).toStdString());
                pending.remove(0, end + 1);
            }
            const bool timeUp = killAfterMs >= 0 && sinceStart.elapsed() >= killAfterMs;
            if ((killWhen && killWhen(lines)) || timeUp) {
                child.kill();
                child.waitForFinished();
                waitForQuietServer();
                break;
            }
            if (sinceStart.elapsed() > 120000) {
                ADD_FAILURE() << "the harness did not end";
                child.kill();
                child.waitForFinished();
                break;
            }
        }
        child.waitForFinished();
        lines.push_back("-- run ended");
        server.releaseHeld();
        server.clearFaults();
        for (const auto& line : lines) {
            if (line.starts_with("RESULT ")) results.push_back(line);
            this->lines.push_back(line);
        }
        return lines;
    }

    // What the killed run had sent is read by the server after the kill: let it land before the
    // next run looks at the server.
    void waitForQuietServer() {
        std::size_t seen = server.requests().size();
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 500) {
            QThread::msleep(20);
            const std::size_t now = server.requests().size();
            if (now != seen) {
                seen = now;
                quiet.restart();
            }
        }
    }

    static bool hasLine(const std::vector<std::string>& lines, const std::string& whole) {
        return std::find(lines.begin(), lines.end(), whole) != lines.end();
    }

    Json onlineLedger() const {
        httplib::Client client(server.origin());
        const auto answer = client.Get("/__dev/onlinePayments");
        return answer ? Json::parse(answer->body)["info"] : Json::array();
    }

    // For every sale: one online create while it could be paid and at most one paid payment; the
    // sale once in the order ledger with its online line; no cart with goods and no record left.
    void expectEverySaleOnce(int sales, bool online) {
        std::set<std::string> numbers;
        int64_t channel = 0;
        for (const auto& line : lines)
            if (line.starts_with("METHOD ")) channel = std::stoll(line.substr(7));
        for (const auto& result : results) numbers.insert(result.substr(7, result.find(' ', 7) - 7));
        const auto ledger = server.orderLedger();
        std::map<std::string, devserver::LedgerOrder> byNumber;
        for (const auto& order : ledger) {
            byNumber[order.number] = order;
            // a result shown again from its record repeats its number; another sale of the same
            // number would come with its own payment request id
            for (const auto& id : order.paymentRequestIds)
                EXPECT_EQ(id, order.paymentRequestIds.front())
                    << "two sales share the number " << order.number;
        }
        EXPECT_GE(static_cast<int>(ledger.size()), sales);
        EXPECT_GE(static_cast<int>(numbers.size()), sales);
        for (const auto& number : numbers) {
            SCOPED_TRACE(number);
            ASSERT_TRUE(byNumber.contains(number));
            const auto body = Json::parse(byNumber[number].body);
            if (online) {
                bool onlineLine = false;
                for (const auto& line : body["settlementList"]) onlineLine |= line["channelType"] == channel;
                EXPECT_TRUE(onlineLine) << body["settlementList"].dump();
            }
        }
        for (const auto& entry : onlineLedger()) {
            SCOPED_TRACE(entry.dump());
            EXPECT_LE(entry["creates"].size(), 1u) << "a second create while the first could be paid";
            int paid = 0;
            for (const auto& status : entry["statusHistory"]) paid += status == 301;
            EXPECT_LE(paid, 1);
            if (paid == 1) {
                EXPECT_TRUE(byNumber.contains(entry["businessNumber"].get<std::string>()));
            }
        }
        std::filesystem::path appDb;
        std::vector<std::filesystem::path> records;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path().toStdString())) {
            if (entry.path().filename() == "pos_user_dev.db") appDb = entry.path();
            if (entry.path().parent_path().filename() == "checkout") records.push_back(entry.path());
        }
        EXPECT_TRUE(records.empty()) << "a record file is left";
        ASSERT_FALSE(appDb.empty());
        EXPECT_TRUE(zq_database_kit::Database::open(appDb)->rawQuery("SELECT uuid FROM cart").empty());
    }

    QTemporaryDir dir;
    devserver::DevServer server;
    std::vector<std::string> results;
    std::vector<std::string> lines;  // of every run
};

TEST_F(CheckoutCrashTest, KilledWhileTheOnlinePaymentIsStillOpenTheNextRunTakesItPaid) {
    server.addFault({.path = "/api/pos/posPayment/online/info", .times = 1, .hold = true});
    const auto first = runHarness(kHarnessOpenAccount, 1, [this](const std::vector<std::string>& l) {
        return server.heldRequests() == 1 && std::any_of(l.begin(), l.end(), [](const auto& line) {
                   return line.starts_with("ONLINE ID ");
               });
    });
    EXPECT_TRUE(hasLine(first, "RECORD WRITTEN"));
    EXPECT_TRUE(results.empty());
    const auto second = runHarness(kHarnessOpenAccount, 2);
    ASSERT_TRUE(hasLine(second, "HARNESS DONE"));
    EXPECT_EQ(results.size(), 2u);
    expectEverySaleOnce(2, true);
}

TEST_F(CheckoutCrashTest, KilledAfterThePaymentWasCollectedAndBeforeTheOrderWasBuilt) {
    server.addFault({.path = "/api/pos/posPull/serverTime", .times = 1, .hold = true});
    runHarness(kHarnessPaidAccount, 1, [this](const std::vector<std::string>& l) {
        return hasLine(l, "ONLINE PAID") && server.heldRequests() == 1;
    });
    EXPECT_TRUE(results.empty());
    const auto second = runHarness(kHarnessPaidAccount, 2);
    ASSERT_TRUE(hasLine(second, "HARNESS DONE"));
    EXPECT_EQ(results.size(), 2u);
    expectEverySaleOnce(2, true);
}

TEST_F(CheckoutCrashTest, KilledAfterTheServerBookedTheOrderAndBeforeItsReply) {
    server.addFault({.path = "/api/pos/posOrder/order/save", .holdAfterMs = 5000, .times = 1});
    runHarness(kHarnessPaidAccount, 1,
               [this](const std::vector<std::string>&) { return !server.orderLedger().empty(); });
    ASSERT_EQ(server.orderLedger().size(), 1u);
    const auto second = runHarness(kHarnessPaidAccount, 2);
    ASSERT_TRUE(hasLine(second, "HARNESS DONE"));
    EXPECT_GE(results.size(), 2u);
    expectEverySaleOnce(2, true);
}

TEST_F(CheckoutCrashTest, KilledAfterTheStoreWasAnsweredTheCartIsNotSoldAgain) {
    const auto first =
        runHarness("", 1, [](const std::vector<std::string>& l) { return hasLine(l, "STORED OR SENT"); });
    EXPECT_TRUE(hasLine(first, "STORED OR SENT"));
    const auto second = runHarness("", 2);
    ASSERT_TRUE(hasLine(second, "HARNESS DONE"));
    // the killed sale shows its result from its record, then one new sale
    EXPECT_GE(results.size(), 2u);
    expectEverySaleOnce(2, false);
}

// Random kills over many runs, online and cash sales. Run with
//   ctest -L soak
TEST_F(CheckoutCrashTest, DISABLED_SoakOfRandomKills) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(200, 2500);
    std::bernoulli_distribution online(0.5);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        runHarness(online(random) ? kHarnessPaidAccount : "", 2, {}, moment(random));
    }
    const auto last = runHarness(kHarnessPaidAccount, 1);
    if (const auto trace = qEnvironmentVariable("PAVU_CHECKOUT_SOAK_TRACE"); !trace.isEmpty()) {
        std::ofstream out(trace.toStdString());
        for (const auto& line : lines) out << line << "\n";
    }
    ASSERT_TRUE(hasLine(last, "HARNESS DONE"));
    expectEverySaleOnce(1, false);
    std::cout << "soak: " << results.size() << " sales shown, " << server.orderLedger().size()
              << " in the order ledger" << std::endl;
}

}  // namespace
}  // namespace pos_module
