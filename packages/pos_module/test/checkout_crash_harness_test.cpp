// The checkout killed at scripted and random moments, and hit by the faults a shop meets. The
// harness is a real counter without its screens: the settlement bloc over real database files in a
// folder given on the command line, the sync context with the order upload, the API pointed at the
// parent's dev server. It first takes up what a killed run left (as the dashboard does), then sells
// the current cart (an online payment for a given customer number, else cash) and then new carts:
//   pos_module_test --gtest_filter=CheckoutCrashHarness.Run --checkout-harness-dir=<folder>
//       --checkout-harness-api=<base url> --checkout-harness-account=<number> --checkout-harness-sales=N
//       [--checkout-harness-disk-full=<step>] [--checkout-harness-stall=<line>]
//       [--checkout-harness-edit=1] [--checkout-harness-day=<days ahead>] [--checkout-harness-offline=1]
//       [--checkout-harness-goods=<sku every new cart sells>]
// The disk fills (RLIMIT_FSIZE) when the checkout starts the named durable step ("counter",
// "insert", "record <stage>") and frees up when the cashier is told or the attempt ends. A stall
// holds the process after printing the line, so that the parent kills it exactly there. "edit"
// tries to add a line to the cart before it is settled.
// Output lines, each flushed: "CART <uuid>", "RECORD WRITTEN", "ONLINE ID <id>", "ONLINE PAID",
// "SERVER TIME", "COMMITTED", "DELIVERED", "STORED OR SENT", "CART DELETED", "RECORD DELETED",
// "RESULT <number> <amount> <cart uuid>", "DISK FULL", "EDIT REFUSED", "EDIT ALLOWED",
// "TOAST <text>", "TOLD <what the cashier is told of a damaged sales database>", "SAID NOT PAID",
// "SAID PAID <number> <amount> <cart uuid>" (the cashier's word beside an unreadable record),
// "HARNESS DONE". The parent
// kills it with SIGKILL while the dev server holds a chosen request, at a stalled line or at a random moment.

#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/dashboard/damaged_data_notice.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_bloc.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "pos_module/src/screen/settlement/checkout_recovery.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"

#include "core_base/src/di/di.h"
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
#include "tests/support/child_test_process.h"
#include "tests/support/event_wait.h"
#include "tests/support/soak_rounds.h"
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
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace pos_module {
namespace {

using core_module::DI;
using Json = nlohmann::ordered_json;

constexpr int64_t kHarnessStore = 7;
constexpr int64_t kHarnessUser = 31;
constexpr const char* kHarnessOpenAccount = "0700000201";  // open for three reads, then paid
constexpr const char* kHarnessPaidAccount = "0700000301";  // paid when created
constexpr int kHarnessIdleWaitMs = 120000;                 // a cap for a hung server only
constexpr int kHarnessRunCapMs = 120000;                   // a cap for a hung run only

QString checkoutHarnessArgument(const QString& name) {
    const QString prefix = "--checkout-harness-" + name + "=";
    for (const auto& argument : QCoreApplication::arguments())
        if (argument.startsWith(prefix)) return argument.mid(prefix.size());
    return {};
}

// The faults of this run, from the command line.
struct CheckoutHarnessFaults {
    QString diskFullStep;  // the durable step that meets a full disk, once
    bool diskFull = false;
    bool diskFilled = false;
    std::string stallLine;  // the process stops after printing it
};

CheckoutHarnessFaults& checkoutHarnessFaults() {
    static CheckoutHarnessFaults faults;
    return faults;
}

void checkoutHarnessFileLimit(rlim_t limit) {
    rlimit bounds{};
    getrlimit(RLIMIT_FSIZE, &bounds);
    bounds.rlim_cur = std::min(limit, bounds.rlim_max);
    setrlimit(RLIMIT_FSIZE, &bounds);
}

void checkoutHarnessPrint(const std::string& line) {
    std::cout << line << std::endl;  // flushed: the parent may kill the process at any moment
    if (line == checkoutHarnessFaults().stallLine) {
        // held here until the parent's kill
        for (;;) QThread::sleep(1);
    }
}

// No file grows any more (writes fail with EFBIG, as on a full disk) until the disk is freed.
void checkoutHarnessFillDisk() {
    auto& faults = checkoutHarnessFaults();
    if (faults.diskFilled) return;
    faults.diskFilled = true;
    faults.diskFull = true;
    checkoutHarnessFileLimit(0);
    checkoutHarnessPrint("DISK FULL");
}

void checkoutHarnessFreeDisk() {
    auto& faults = checkoutHarnessFaults();
    if (!faults.diskFull) return;
    faults.diskFull = false;
    checkoutHarnessFileLimit(RLIM_INFINITY);
    checkoutHarnessPrint("DISK FREED");
}

bool checkoutHarnessWait(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        pavu_test::awaitEvents();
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
            {QStringLiteral("结算记录写入 "), "RECORD WRITTEN"},
            {QStringLiteral("结算在线支付已收款"), "ONLINE PAID"},
            {QStringLiteral("结算服务器时间"), "SERVER TIME"},
            {QStringLiteral("结算订单已提交"), "COMMITTED"},
            {QStringLiteral("结算订单已送达"), "DELIVERED"},
            {QStringLiteral("结算订单已保存"), "STORED OR SENT"},
            {QStringLiteral("结算购物车已删除 成功"), "CART DELETED"},
            {QStringLiteral("结算记录删除 "), "RECORD DELETED"},
        };
        for (const auto& [prefix, line] : steps)
            if (m.startsWith(prefix) && !m.endsWith(QStringLiteral("失败"))) checkoutHarnessPrint(line);
        // the durable steps announce themselves: "结算步骤 计数器", "结算步骤 入库", "结算步骤 记录 <stage>"
        const auto& faults = checkoutHarnessFaults();
        if (faults.diskFullStep.isEmpty() || !m.startsWith(QStringLiteral("结算步骤 "))) return;
        static const std::vector<std::pair<QString, QString>> names = {
            {QStringLiteral("结算步骤 计数器"), QStringLiteral("counter")},
            {QStringLiteral("结算步骤 入库"), QStringLiteral("insert")},
            {QStringLiteral("结算步骤 记录 "), QStringLiteral("record ")},
        };
        for (const auto& [prefix, name] : names) {
            if (!m.startsWith(prefix)) continue;
            QString step = name;
            if (name == QStringLiteral("record "))
                step += m.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
            if (step == faults.diskFullStep) checkoutHarnessFillDisk();
        }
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
    // the parsed answer is kept: a loop over a part of a temporary would read freed memory
    const auto ledger = Json::parse(answer->body);
    for (const auto& entry : ledger.value("info", Json::array())) {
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
    std::function<QCoro::Task<>(int64_t)> onPaymentId, std::string api) {
    OnlinePaymentBloc::Params params;
    params.resume = resume;
    params.onPaymentId = [onPaymentId](int64_t id) {
        checkoutHarnessPrint("ONLINE ID " + std::to_string(id));
        return onPaymentId(id);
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

data_module::SkuItem checkoutHarnessLine(int64_t skuId = 1, const char* price = "50",
                                         const char* quantity = "2") {
    data_module::SkuItem line;
    line.id = skuId;
    line.skuId = skuId;
    line.uuid = "line-" + std::to_string(skuId);
    line.name = "goods " + std::to_string(skuId);
    line.originPrice = price;
    line.quantity = core_module::QuantityElement::from(quantity);
    line.saleTaxRate = "0";
    return line;
}

std::mt19937_64& checkoutHarnessRandom() {
    static std::mt19937_64 random(std::random_device{}());
    return random;
}

// The cashier adds a line to the cart through the cart's bloc, as the cashier page does.
void checkoutHarnessEditCart(const std::shared_ptr<CartDataManager>& carts, int64_t cartId) {
    carts->switchCart(cartId);
    CartListBloc bloc(carts);
    if (bloc.isCartLocked()) {
        checkoutHarnessPrint("EDIT REFUSED");
    } else {
        const auto lines = bloc.cart().items.size();
        bloc.add(CartListAddSkuItemEvent{checkoutHarnessLine(2, "5", "1")});
        checkoutHarnessWait([&] { return bloc.cart().items.size() != lines; }, 20000);
        checkoutHarnessPrint("EDIT ALLOWED");
    }
    bloc.close();
}

TEST(CheckoutCrashHarness, Run) {
    const QString dir = checkoutHarnessArgument("dir");
    const std::string api = checkoutHarnessArgument("api").toStdString();
    if (dir.isEmpty() || api.empty()) GTEST_SKIP() << "runs only as the checkout crash harness";
    const QString account = checkoutHarnessArgument("account");
    const int sales = std::max(1, checkoutHarnessArgument("sales").toInt());
    const bool edit = checkoutHarnessArgument("edit") == QStringLiteral("1");
    const bool offline = checkoutHarnessArgument("offline") == QStringLiteral("1");
    const int daysAhead = checkoutHarnessArgument("day").toInt();
    const int64_t goods = checkoutHarnessArgument("goods").toLongLong();
    checkoutHarnessFaults().diskFullStep = checkoutHarnessArgument("disk-full");
    checkoutHarnessFaults().stallLine = checkoutHarnessArgument("stall").toStdString();
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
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
    // the device's clock, days ahead of the real one when the day has changed
    const auto clock = [daysAhead] {
        return std::chrono::system_clock::now() + std::chrono::hours(24 * daysAhead);
    };

    // what a killed run left is taken up as the dashboard does once the carts are back
    carts->restoreCarts();
    pavu_test::await(carts->whenRestored());
    {
        // the records' sales by number, so that a result shown from its record names its cart
        std::map<std::string, std::string> uuidByNumber;
        const CheckoutRecordStore store(CheckoutRecordStore::defaultFolder());
        for (const auto& key : store.keys(kHarnessStore))
            if (const auto record = store.read(kHarnessStore, key)) uuidByNumber[record->orderNumber] = key;
        CheckoutRecoveryOptions recovery;
        recovery.storeId = kHarnessStore;
        recovery.showResult = [uuidByNumber](std::shared_ptr<PaymentDataSource> source) {
            const std::string number = source->order.form->number.value_or("");
            const auto uuid = uuidByNumber.find(number);
            checkoutHarnessPrint("RESULT " + number + " " + source->amount + " " +
                                 (uuid != uuidByNumber.end() ? uuid->second : std::string("?")));
            return true;
        };
        pavu_test::await(resumeInterruptedCheckouts(std::move(recovery)));
        pavu_test::await(tellDamagedSalesData(
            [](const QString& text) { checkoutHarnessPrint("TOLD " + text.toStdString()); }));
    }

    for (int sale = 0; sale < sales; ++sale) {
        // the carts were read back once at the start; the manager holds them since
        const data_module::CartAggregate* current = nullptr;
        for (const auto& cart : carts->carts())
            if (!cart.items.empty()) current = &cart;
        if (!current) {
            data_module::CartAggregate cart(carts->nextCartId());
            // a goods of its own, as carts differ: a sale of the same lines is this cart's (unless
            // the run sells one goods in every cart, as a shop of one product does)
            cart.items.push_back(checkoutHarnessLine(
                goods != 0 ? goods
                           : std::uniform_int_distribution<int64_t>(1000, 999999)(checkoutHarnessRandom())));
            carts->carts().push_back(cart);
            data_module::CartLocalRepository repository;
            pavu_test::await(repository.upsertCart(cart, kHarnessStore, kHarnessUser));
            current = &carts->carts().back();
        }
        checkoutHarnessPrint("CART " + current->uuid);
        if (edit && sale == 0) checkoutHarnessEditCart(carts, current->id);
        SettlementParameter parameter(current->id, current->items, "", std::nullopt, std::nullopt,
                                      std::nullopt, data_module::localNow(), std::nullopt, std::nullopt,
                                      false, "100");
        bool done = false;
        SettlementPayBlocOptions options;
        options.clock = clock;
        options.loading = [](bool) {};
        options.showMsg = [](const QString& text) {
            checkoutHarnessPrint("TOAST " + text.toStdString());
            checkoutHarnessFreeDisk();  // the cashier was told: the shop makes room
        };
        options.replaceRoute = [&done, uuid = current->uuid](core_module::PageRouteInfo route) {
            const auto args = std::dynamic_pointer_cast<const PaymentResultRouteArgs>(route.args());
            const auto& source = args->source;
            checkoutHarnessPrint("RESULT " + source->order.form->number.value_or("") + " " + source->amount +
                                 " " + uuid);
            done = true;
        };
        options.onlinePayment = [api](data_module::PayOnlineVo vo, std::optional<OnlinePaymentResume> resume,
                                      std::function<QCoro::Task<>(int64_t)> onPaymentId) {
            return checkoutHarnessOnlinePayment(std::move(vo), resume, std::move(onPaymentId), api);
        };
        auto bloc = std::make_unique<SettlementPayBloc>(parameter, options);
        checkoutHarnessWait(
            [&] {
                return done || bloc->state().dataLoadingStatus == core_module::DataLoadingStatus::success;
            },
            20000);
        if (!done && bloc->state().mayAlreadyBePaid) {
            // as a careful cashier: paid only when the cart's own sale is there (a sale of its kept
            // number; a sale of its lines and amount when no number was kept)
            checkoutHarnessWait([&] { return bloc->state().lastSalesRead; }, 20000);
            const auto& unread = bloc->state();
            const auto own = unread.unreadSale.numberKept
                                 ? ownSaleOf(unread.lastSales, unread.unreadSale)
                                 : (unread.lastSales.empty() ? std::nullopt : std::optional<std::size_t>(0));
            if (own) {
                const auto& paid = unread.lastSales[*own];
                checkoutHarnessPrint("SAID PAID " + paid.number + " " + paid.amount + " " + current->uuid);
                const int64_t cartId = current->id;
                bloc->add(SettlementUnreadSaleWasPaid{});
                checkoutHarnessWait(
                    [&] {
                        return std::none_of(carts->carts().begin(), carts->carts().end(),
                                            [cartId](const auto& cart) { return cart.id == cartId; });
                    },
                    20000);
                bloc->close();
                continue;
            }
            checkoutHarnessPrint("SAID NOT PAID");
            bloc->add(SettlementUnreadSaleNotPaid{});
            checkoutHarnessWait([&] { return !bloc->state().mayAlreadyBePaid; }, 20000);
        }
        checkoutHarnessWait([&] { return done; }, bloc->isRecordedDone() ? 20000 : 100);
        for (int attempt = 0; attempt < 5 && !done; ++attempt) {
            if (bloc->aggregate().payments().empty()) {
                service_module::OpenStorePayment method;
                for (const auto& top : bloc->aggregate().paymentMethods()) {
                    if (account.isEmpty() && top.id == 1) method = top;
                    for (const auto& child : top.children)
                        if (!account.isEmpty() && method.id == 0 && data_module::isOnlinePayment(child))
                            method = child;
                }
                checkoutHarnessPrint("METHOD " + std::to_string(method.id));
                method.customerNumber = account.isEmpty() ? std::optional<QString>() : account;
                bloc->add(SettlementPayment{.method = method, .amount = bloc->aggregate().payableAmount()});
                checkoutHarnessWait([] { return false; }, 20);
            }
            bloc->add(SettlementPayCheckout{});
            checkoutHarnessWait([&] { return bloc->isCheckingOut(); }, 200);
            checkoutHarnessWait([&] { return done || !bloc->isCheckingOut(); }, 30000);
            checkoutHarnessFreeDisk();
        }
        bloc->close();
        checkoutHarnessWait([] { return false; }, 50);
    }
    // the upload worker sends what was stored
    auto file = zq_database_kit::Database::open(zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db");
    if (!offline)
        checkoutHarnessWait([&] { return file->rawQuery("SELECT id FROM `order`").empty(); }, 20000);
    data_module::testing::harnessSessionSend(worker, data_module::StopSchedulingSyncDataMessage{},
                                             checkoutHarnessPrint);
    DI::unregister<zq_http_kit::ApiService>();
    apiService.reset();
    worker.stop();
    checkoutHarnessPrint("HARNESS DONE");
}

// ---- the harness killed ----

// The verdict of the sales of one kind of fault: each sale is a cart, counted under the fault of
// the run that first rang it up.
struct CheckoutVerdict {
    int runs = 0;
    int kills = 0;
    int confirmed = 0;     // in the server's order ledger and shown
    int lost = 0;          // shown, or paid online, but not in the ledger (or overwritten by another sale)
    int doubled = 0;       // in the ledger under two numbers
    int chargedTwice = 0;  // more than one paid online payment
    int soldOther = 0;     // shown with another amount than the server keeps
    int shownOnce = 0;     // shown at least once
    int notShown = 0;      // never shown (whether the server has it or not)
};

// What a run that does not end was doing: its threads' stacks (when gdb is there), its last
// output lines and the end of its log.
std::string checkoutHarnessWhereItStood(QProcess& child, const std::vector<std::string>& lines) {
    std::ostringstream out;
    if (const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb")); !gdb.isEmpty()) {
        QProcess stacks;
        stacks.setProcessChannelMode(QProcess::MergedChannels);
        stacks.start(gdb, {"-p", QString::number(child.processId()), "-batch", "-nx", "-ex",
                           "thread apply all bt 40"});
        stacks.waitForFinished(60000);
        out << "-- stacks\n" << stacks.readAll().toStdString();
    }
    out << "-- last output lines\n";
    for (std::size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i)
        out << lines[i] << "\n";
    const QByteArray log = child.readAllStandardError();
    out << "-- end of its log\n" << log.right(16000).toStdString() << "\n";
    return out.str();
}

class CheckoutCrashTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
    }
    void TearDown() override {
        releaseStore();
        server.stop();
    }

    using KillWhen = std::function<bool(const std::vector<std::string>&)>;

    struct Run {
        std::string account;  // the online customer number; cash when empty
        int sales = 1;
        KillWhen killWhen;      // the harness is killed (SIGKILL) once it holds
        int killAfterMs = -1;   // or this long after its start
        QStringList arguments;  // more "--checkout-harness-..." arguments
        int lockStoreMs = 0;    // another process holds the store database this long once the cart is rung up
    };

    std::vector<std::string> runHarness(const std::string& account, int sales, const KillWhen& killWhen = {},
                                        int killAfterMs = -1) {
        return runHarness(
            Run{.account = account, .sales = sales, .killWhen = killWhen, .killAfterMs = killAfterMs});
    }

    // Runs the harness as `run` says. Answers the output lines.
    std::vector<std::string> runHarness(const Run& run) {
        QProcess child;
        auto environment = pavu_test::childTestEnvironment();
        environment.insert(data_module::UploadOrderWorker::kSaveTimeoutSetting, "2000");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments{"--gtest_filter=CheckoutCrashHarness.Run",
                              "--checkout-harness-dir=" + dir.path(),
                              "--checkout-harness-api=" + QString::fromStdString(server.baseUrl()),
                              "--checkout-harness-account=" + QString::fromStdString(run.account),
                              "--checkout-harness-sales=" + QString::number(run.sales),
                              "--checkout-harness-day=" + QString::number(day)};
        arguments += run.arguments;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        EXPECT_TRUE(child.waitForStarted());
        QElapsedTimer sinceStart;
        sinceStart.start();
        QElapsedTimer lockedFor;
        bool killed = false;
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
            if (run.lockStoreMs > 0 && !storeLock && !lockedFor.isValid() &&
                std::any_of(lines.begin(), lines.end(),
                            [](const auto& l) { return l.starts_with("CART "); })) {
                lockStore();
                lockedFor.start();
            }
            if (storeLock && lockedFor.elapsed() >= run.lockStoreMs) releaseStore();
            const bool timeUp = run.killAfterMs >= 0 && sinceStart.elapsed() >= run.killAfterMs;
            if ((run.killWhen && run.killWhen(lines)) || timeUp) {
                child.kill();
                child.waitForFinished();
                killed = true;
                break;
            }
            if (sinceStart.elapsed() > kHarnessRunCapMs) {
                ADD_FAILURE() << "the harness did not end; where it stood:\n"
                              << checkoutHarnessWhereItStood(child, lines);
                child.kill();
                child.waitForFinished();
                break;
            }
        }
        child.waitForFinished();
        releaseStore();
        lines.push_back("-- run ended");
        server.releaseHeld();
        // what the run had sent, a killed run's last request too, is answered before the next run
        // looks at the server: a loaded machine may read it long after the kill
        EXPECT_TRUE(server.waitUntilIdle(kHarnessIdleWaitMs)) << "the server still serves the ended run";
        server.clearFaults();
        for (const auto& line : lines) {
            if (line.starts_with("RESULT ")) results.push_back(line);
            this->lines.push_back(line);
        }
        runs.push_back({kind, killed, lines});
        return lines;
    }

    void storeTwoSalesOfflineAndDamageTheOrderPage(bool interior);

    // Another process's write transaction on the store database (the counter lives there).
    void lockStore() {
        storeLock =
            zq_database_kit::Database::open(std::filesystem::path(dir.path().toStdString()) / "store.db");
        storeLock->execute("BEGIN IMMEDIATE");
    }
    void releaseStore() {
        if (!storeLock) return;
        storeLock->execute("ROLLBACK");
        storeLock.reset();
    }

    static bool hasLine(const std::vector<std::string>& lines, const std::string& whole) {
        return std::find(lines.begin(), lines.end(), whole) != lines.end();
    }
    static bool hasPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.starts_with(prefix); });
    }

    Json onlineLedger() const {
        httplib::Client client(server.origin());
        const auto answer = client.Get("/__dev/onlinePayments");
        return answer ? Json::parse(answer->body)["info"] : Json::array();
    }

    // Every cart rung up against the server's order ledger and the payment platform's ledger, by
    // the fault of the run that first rang it up ("?" for what no cart explains).
    std::map<std::string, CheckoutVerdict> verdicts() const {
        std::map<std::string, CheckoutVerdict> table;
        for (const auto& run : runs) {
            ++table[run.kind].runs;
            table[run.kind].kills += run.killed;
        }
        std::map<std::string, std::string> kindOfCart;
        std::map<std::string, std::set<std::string>> numbersOfCart;
        std::map<std::string, std::string> shownAmount;  // by number
        std::map<std::string, int> shownTimes;           // by number
        for (const auto& run : runs) {
            for (const auto& line : run.lines) {
                if (line.starts_with("CART ") && line != "CART DELETED")
                    kindOfCart.try_emplace(line.substr(5), run.kind);
                // a sale the cashier found paid beside its unreadable record counts as shown
                const bool saidPaid = line.starts_with("SAID PAID ");
                if (!line.starts_with("RESULT ") && !saidPaid) continue;
                std::istringstream words(line.substr(saidPaid ? 10 : 7));
                std::string number, amount, uuid;
                words >> number >> amount >> uuid;
                numbersOfCart[uuid].insert(number);
                shownAmount[number] = amount;
                ++shownTimes[number];
            }
        }
        std::map<std::string, devserver::LedgerOrder> ledger;
        for (const auto& order : server.orderLedger()) ledger[order.number] = order;
        std::map<std::string, int> paidOf;  // paid online payments by the sale's number
        std::set<std::string> paidNumbers;
        for (const auto& entry : onlineLedger()) {
            int paid = 0;
            for (const auto& status : entry["statusHistory"]) paid += status == 301;
            if (paid == 0) continue;
            paidOf[entry["businessNumber"].get<std::string>()] += paid;
            paidNumbers.insert(entry["businessNumber"].get<std::string>());
        }
        std::set<std::string> explained;
        for (const auto& [uuid, kind] : kindOfCart) {
            auto& verdict = table[kind];
            const auto& numbers = numbersOfCart[uuid];
            if (numbers.empty()) {
                ++verdict.notShown;
                continue;
            }
            ++verdict.shownOnce;
            int inLedger = 0;
            int paid = 0;
            bool overwritten = false;
            bool other = false;
            for (const auto& number : numbers) {
                explained.insert(number);
                paid += paidOf[number];
                const auto found = ledger.find(number);
                if (found == ledger.end()) continue;
                ++inLedger;
                for (const auto& id : found->second.paymentRequestIds)
                    overwritten |= id != found->second.paymentRequestIds.front();
                const auto body = Json::parse(found->second.body);
                const auto kept = body["form"].value("actual", std::string("0"));
                other |= std::stod(kept) != std::stod(shownAmount[number]);
            }
            if (inLedger == 0 || overwritten) ++verdict.lost;
            if (inLedger > 1) ++verdict.doubled;
            if (inLedger > 0 && !overwritten) ++verdict.confirmed;
            if (paid > 1) ++verdict.chargedTwice;
            if (other) ++verdict.soldOther;
        }
        // a sale on the server, or a paid payment, that no shown cart explains
        for (const auto& [number, order] : ledger)
            if (!explained.contains(number)) ++table["?"].notShown;
        for (const auto& number : paidNumbers)
            if (!ledger.contains(number)) ++table["?"].lost;
        return table;
    }

    static void printVerdicts(const std::map<std::string, CheckoutVerdict>& table) {
        std::printf("%-40s %5s %5s %9s %4s %7s %13s %10s %10s %9s\n", "fault", "runs", "kills", "confirmed",
                    "lost", "doubled", "charged twice", "sold other", "shown once", "not shown");
        for (const auto& [kind, v] : table)
            std::printf("%-40s %5d %5d %9d %4d %7d %13d %10d %10d %9d\n", kind.c_str(), v.runs, v.kills,
                        v.confirmed, v.lost, v.doubled, v.chargedTwice, v.soldOther, v.shownOnce, v.notShown);
        std::fflush(stdout);
    }

    // 0 lost, 0 doubled, 0 charged twice, every sale shown and sold as the server keeps it.
    void expectSoundVerdicts() {
        const auto table = verdicts();
        for (const auto& [kind, v] : table) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(v.lost, 0);
            EXPECT_EQ(v.doubled, 0);
            EXPECT_EQ(v.chargedTwice, 0);
            EXPECT_EQ(v.soldOther, 0);
            EXPECT_EQ(v.notShown, 0);
        }
        if (!::testing::Test::HasFailure()) return;
        printVerdicts(table);
        for (const auto& line : lines) std::cout << "  | " << line << "\n";
        for (const auto& order : server.orderLedger()) std::cout << "  ledger " << order.body << "\n";
        std::cout << std::flush;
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
        std::string left;
        for (const auto& record : records) left += " " + record.filename().string();
        EXPECT_TRUE(records.empty()) << "a record file is left:" << left;
        ASSERT_FALSE(appDb.empty());
        EXPECT_TRUE(zq_database_kit::Database::open(appDb)->rawQuery("SELECT uuid FROM cart").empty());
        expectSoundVerdicts();
    }

    struct RunLog {
        std::string kind;
        bool killed = false;
        std::vector<std::string> lines;
    };

    QTemporaryDir dir;
    devserver::DevServer server;
    std::shared_ptr<zq_database_kit::Database> storeLock;
    int day = 0;                 // the device clock's days ahead of today, for every run
    std::string kind = "plain";  // the fault of the runs that follow, for the verdicts
    std::vector<RunLog> runs;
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

TEST_F(CheckoutCrashTest, KilledAfterThePaymentWasCreatedAndBeforeItsAnswerTheNextRunDoesNotCreateItAgain) {
    // the platform creates the payment (paid at once for this account); its answer never reaches the run
    server.addFault({.path = "/api/pos/posPayment/online/save", .holdAfterMs = 3000, .times = 1});
    const auto first = runHarness(kHarnessPaidAccount, 1, [this](const std::vector<std::string>&) {
        const auto seen = server.requests();
        return std::any_of(seen.begin(), seen.end(),
                           [](const auto& r) { return r.path == "/api/pos/posPayment/online/save"; });
    });
    EXPECT_FALSE(hasPrefix(first, "ONLINE ID "));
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

TEST_F(CheckoutCrashTest, EachDurableStepMeetingAFullDiskStopsTheSaleWithTheMessageAndTheRetrySellsItOnce) {
    struct Case {
        const char* step;
        const char* account;
        const char* toast;  // what the cashier is told
    };
    const std::string full = "TOAST The sale could not be saved: the disk is full";
    const Case kCases[] = {
        {"counter", "", full.c_str()},
        {"record number", "", full.c_str()},
        {"record paying", "", full.c_str()},
        {"record id", kHarnessPaidAccount, full.c_str()},  // the outcome's write meets the full disk too
        {"record outcome", kHarnessPaidAccount, full.c_str()},
        {"record sending", "", full.c_str()},
        {"insert", "", full.c_str()},
        {"record sent", "", full.c_str()},
    };
    int sales = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.step);
        kind = std::string("disk full at ") + c.step;
        const auto run = runHarness(Run{
            .account = c.account, .arguments = {QStringLiteral("--checkout-harness-disk-full=") + c.step}});
        ++sales;
        ASSERT_TRUE(hasLine(run, "DISK FULL"));
        EXPECT_TRUE(hasLine(run, c.toast)) << "the cashier is told why the sale stopped";
        ASSERT_TRUE(hasLine(run, "HARNESS DONE"));
        EXPECT_TRUE(hasPrefix(run, "RESULT ")) << "the retry sells the sale";
        expectEverySaleOnce(sales, false);
    }
}

TEST_F(CheckoutCrashTest, ACounterOnALockedStoreDatabaseStopsTheSaleUntilTheLockIsGone) {
    kind = "store database locked";
    const auto run = runHarness(Run{.lockStoreMs = 8000});
    EXPECT_TRUE(hasLine(run, "TOAST The sale could not be saved: the database is busy, try again"));
    ASSERT_TRUE(hasLine(run, "HARNESS DONE"));
    ASSERT_EQ(results.size(), 1u);
    expectEverySaleOnce(1, false);
}

TEST_F(CheckoutCrashTest, TheNextDaysSalesNeverReuseTheLastDaysNumbers) {
    // offline: the last day's sales are still in the order table when the new day's are stored
    ASSERT_TRUE(server.setNetworkAway(true));
    const QStringList offline{QStringLiteral("--checkout-harness-offline=1")};
    kind = "day 0";
    ASSERT_TRUE(hasLine(runHarness(Run{.sales = 2, .arguments = offline}), "HARNESS DONE"));
    kind = "day change";
    day = 1;
    ASSERT_TRUE(hasLine(runHarness(Run{.sales = 2, .arguments = offline}), "HARNESS DONE"));
    ASSERT_TRUE(server.setNetworkAway(false));
    const auto last = runHarness(Run{});
    ASSERT_TRUE(hasLine(last, "HARNESS DONE"));
    std::set<std::string> numbers;
    for (const auto& result : results) numbers.insert(result.substr(7, result.find(' ', 7) - 7));
    EXPECT_EQ(numbers.size(), 5u);
    EXPECT_EQ(server.orderLedger().size(), 5u);
    expectEverySaleOnce(5, false);
}

// A file of the run's folder, found by its name; empty when there is none.
std::filesystem::path checkoutHarnessFile(const QTemporaryDir& dir, const std::string& name) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path().toStdString()))
        if (entry.path().filename() == name) return entry.path();
    return {};
}

// The file's header overwritten.
void checkoutHarnessDamageHeader(const std::filesystem::path& path) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file << std::string(100, '\xff');
}

// Every page of the file past the first gets a page type no b-tree has.
void checkoutHarnessDamagePages(const std::filesystem::path& path) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    const auto size = std::filesystem::file_size(path);
    for (std::size_t at = 4096; at + 8 <= size; at += 4096) {
        file.seekp(static_cast<std::streamoff>(at));
        file << std::string(8, '\xff');
    }
}

// 32 bytes overwritten at the start of the order table's root page, or of the first interior page
// of its tree (the root, when the tree has two levels); nothing when the tree has no such page.
void checkoutHarnessDamageOrderPage(const std::filesystem::path& path, bool interior) {
    uint32_t page = 0;
    {
        auto db = zq_database_kit::Database::open(path);
        page = static_cast<uint32_t>(db->rawQuery("SELECT rootpage FROM sqlite_master WHERE name = 'order'")
                                         .front()
                                         .value("rootpage")
                                         .toInt()
                                         .value_or(0));
    }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    char type = 0;
    file.seekg(static_cast<std::streamoff>(page - 1) * 4096);
    file.get(type);
    if (page == 0 || (interior && type != 0x05)) return;
    file.seekp(static_cast<std::streamoff>(page - 1) * 4096);
    file << std::string(32, '\xff');
}

// Every checkout record of the run's folder and its previous copy damaged: neither reads.
void checkoutHarnessDamageRecords(const QTemporaryDir& dir) {
    std::vector<std::filesystem::path> records;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path().toStdString()))
        if (entry.path().parent_path().filename() == "checkout" && entry.path().extension() != ".prev")
            records.push_back(entry.path());
    for (const auto& record : records) {
        std::ofstream(record, std::ios::trunc) << "{\"orderNumber\": ";
        std::ofstream(record.string() + ".prev", std::ios::trunc) << "{";
    }
}

// Every file of the run's checkout records (each record, its previous copy and its kept number) gets
// 32 bytes overwritten in its middle: none reads.
void checkoutHarnessDamageEveryRecordFile(const QTemporaryDir& dir) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path().toStdString())) {
        if (entry.path().parent_path().filename() != "checkout" || !entry.is_regular_file()) continue;
        const auto size = std::filesystem::file_size(entry.path());
        std::fstream file(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(size / 3));
        file << std::string(std::min<std::size_t>(32, size - size / 3), '\xff');
    }
}

// The checkout records of the run's folder, their previous copies included.
std::vector<std::filesystem::path> checkoutHarnessRecordFiles(const QTemporaryDir& dir) {
    std::vector<std::filesystem::path> records;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path().toStdString()))
        if (entry.path().parent_path().filename() == "checkout") records.push_back(entry.path());
    return records;
}

// Two sales wait offline, then a page of the order table is damaged while the program is down.
// What an earlier run left (a killed checkout, its online payment perhaps unread) is taken up
// first, while the server is there: offline the payment could only be followed to the end of its
// whole window, longer than a run may take.
void CheckoutCrashTest::storeTwoSalesOfflineAndDamageTheOrderPage(bool interior) {
    if (!checkoutHarnessRecordFiles(dir).empty()) runHarness(Run{});
    ASSERT_TRUE(server.setNetworkAway(true));
    const auto stored =
        runHarness(Run{.sales = 2, .arguments = {QStringLiteral("--checkout-harness-offline=1")}});
    ASSERT_TRUE(server.setNetworkAway(false));
    ASSERT_TRUE(hasLine(stored, "HARNESS DONE"));
    if (const auto sales = checkoutHarnessFile(dir, "pos_user_dev.db"); !sales.empty())
        checkoutHarnessDamageOrderPage(sales, interior);
}

// A sale killed while its online payment was being read, then two sales stored offline over a
// damaged page: the killed sale is taken up online first, and every sale is uploaded once.
TEST_F(CheckoutCrashTest, ASaleKilledInItsOnlinePaymentIsTakenUpBeforeSalesAreStoredOffline) {
    server.addFault({.path = "/api/pos/posPayment/online/info", .times = 1, .hold = true});
    kind = "killed while the payment is read";
    runHarness(kHarnessOpenAccount, 1, [this](const std::vector<std::string>& l) {
        return server.heldRequests() == 1 && hasPrefix(l, "ONLINE ID ");
    });
    ASSERT_FALSE(checkoutHarnessRecordFiles(dir).empty());
    kind = "sales database interior page";
    storeTwoSalesOfflineAndDamageTheOrderPage(true);
    ASSERT_TRUE(hasLine(runHarness(Run{}), "HARNESS DONE"));
    expectEverySaleOnce(4, false);
}

// The sales database damaged at its header while two sales wait offline: they are salvaged into
// a fresh file, uploaded once, and selling goes on. (A damaged page of the order table is met by
// the data module's tests, which know the page of each sale.)
TEST_F(CheckoutCrashTest, ASalesDatabaseDamagedAtItsHeaderKeepsItsStoredSalesAndUploadsThemOnce) {
    ASSERT_TRUE(server.setNetworkAway(true));
    kind = "offline";
    ASSERT_TRUE(
        hasLine(runHarness(Run{.sales = 2, .arguments = {QStringLiteral("--checkout-harness-offline=1")}}),
                "HARNESS DONE"));
    ASSERT_TRUE(server.setNetworkAway(false));
    const auto sales = checkoutHarnessFile(dir, "pos_user_dev.db");
    ASSERT_FALSE(sales.empty());
    checkoutHarnessDamageHeader(sales);
    kind = "sales database header";
    ASSERT_TRUE(hasLine(runHarness(Run{}), "HARNESS DONE"));
    EXPECT_EQ(server.orderLedger().size(), 3u);
    expectEverySaleOnce(3, false);
}

// Killed right after the checkout's first record write, or once its sale was sent, with both
// copies of the record damaged: the cart comes back asking whether it was paid. "It was paid" is
// taken only beside a sale of the cart's lines and amount, so the sale never booked is sold once
// and the one sent is not sold again.
TEST_F(CheckoutCrashTest, AnUnreadableRecordAfterAKillNeitherDropsNorDoublesTheSale) {
    for (const char* stall : {"RECORD WRITTEN", "STORED OR SENT", "CART DELETED"}) {
        SCOPED_TRACE(stall);
        kind = std::string("both records damaged after ") + stall;
        const std::string line = stall;
        runHarness(Run{.killWhen = [line](const std::vector<std::string>& l) { return hasLine(l, line); },
                       .arguments = {QStringLiteral("--checkout-harness-stall=") + stall}});
        checkoutHarnessDamageRecords(dir);
        const auto again = runHarness(Run{});
        ASSERT_TRUE(hasLine(again, "HARNESS DONE"));
        // once the cart went with its delivered sale nothing is asked: the record goes and the
        // run sells a new cart
        const std::string_view moment = stall;
        EXPECT_TRUE(std::any_of(again.begin(), again.end(), [moment](const std::string& l) {
            if (moment == "CART DELETED") return l.starts_with("RESULT ");
            return moment == "RECORD WRITTEN" ? l == "SAID NOT PAID" : l.starts_with("SAID PAID ");
        }));
        EXPECT_FALSE(hasLine(again, "SAID NOT PAID") && moment != "RECORD WRITTEN");
    }
    EXPECT_EQ(server.orderLedger().size(), 4u) << "each sale once";
    std::set<std::string> shown;
    for (const auto& line : lines) {
        const std::size_t at = line.starts_with("RESULT ") ? 7 : line.starts_with("SAID PAID ") ? 10 : 0;
        if (at) shown.insert(line.substr(at, line.find(' ', at) - at));
    }
    EXPECT_EQ(shown.size(), 3u)
        << "every sale shown or said paid but the one whose cart went before its result";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path().toStdString()))
        EXPECT_NE(entry.path().parent_path().filename(), "checkout") << "a record file is left";
}

// Every cart sells the same goods. One sale is booked; the next is killed once its record is
// written, and every file of its record (its number's too) is then damaged. The cart's row still
// names its number: the booked sale of the same lines is another customer's, so the careful cashier
// says "not paid" and the cart is sold once, never closed on a sale that is not its own.
TEST_F(CheckoutCrashTest, EveryFileOfTheRecordDamagedNeverClosesACartOnAnIdenticalSale) {
    const QString sameGoods = QStringLiteral("--checkout-harness-goods=4242");
    kind = "one goods in every cart";
    ASSERT_TRUE(hasLine(runHarness(Run{.arguments = {sameGoods}}), "HARNESS DONE"));
    ASSERT_EQ(server.orderLedger().size(), 1u);
    kind = "every record file damaged after a kill";
    runHarness(Run{.killWhen = [](const std::vector<std::string>& l) { return hasLine(l, "RECORD WRITTEN"); },
                   .arguments = {sameGoods, QStringLiteral("--checkout-harness-stall=RECORD WRITTEN")}});
    ASSERT_GE(checkoutHarnessRecordFiles(dir).size(), 2u) << "the record and its number";
    checkoutHarnessDamageEveryRecordFile(dir);
    const auto again = runHarness(Run{.arguments = {sameGoods}});
    ASSERT_TRUE(hasLine(again, "HARNESS DONE"));
    EXPECT_TRUE(hasLine(again, "SAID NOT PAID")) << "the cashier is asked and finds no sale of its number";
    EXPECT_FALSE(std::any_of(again.begin(), again.end(), [](const std::string& l) {
        return l.starts_with("SAID PAID ");
    })) << "closed on the earlier customer's sale";
    EXPECT_EQ(server.orderLedger().size(), 2u) << "each sale booked once";
    expectEverySaleOnce(2, false);
}

// The order table's root page damaged while two sales wait offline: SQL reaches neither, the rows
// are read from the leaf pages, the cashier is told both were kept, and each is uploaded once.
TEST_F(CheckoutCrashTest, ASalesDatabaseDamagedAtTheOrderTablesRootPageKeepsItsStoredSales) {
    ASSERT_TRUE(server.setNetworkAway(true));
    kind = "offline";
    ASSERT_TRUE(
        hasLine(runHarness(Run{.sales = 2, .arguments = {QStringLiteral("--checkout-harness-offline=1")}}),
                "HARNESS DONE"));
    ASSERT_TRUE(server.setNetworkAway(false));
    const auto sales = checkoutHarnessFile(dir, "pos_user_dev.db");
    ASSERT_FALSE(sales.empty());
    checkoutHarnessDamageOrderPage(sales, false);
    kind = "sales database root page";
    const auto run = runHarness(Run{});
    ASSERT_TRUE(hasLine(run, "HARNESS DONE"));
    EXPECT_TRUE(std::any_of(run.begin(), run.end(), [](const std::string& line) {
        return line.starts_with("TOLD ") && line.find(" 2 unsent sales were kept") != std::string::npos &&
               line.find("; 0 could not be read") != std::string::npos;
    }));
    EXPECT_EQ(server.orderLedger().size(), 3u);
    expectEverySaleOnce(3, false);
}

// The store database damaged past its header, or made anew after the day's sales were uploaded:
// the till goes on selling and no number is handed out twice (the ledger keys sales by number).
TEST_F(CheckoutCrashTest, AFaultyOrResetStoreDatabaseNeitherBlocksTheTillNorReusesANumber) {
    kind = "before";
    ASSERT_TRUE(hasLine(runHarness(Run{.sales = 2}), "HARNESS DONE"));
    const auto store = std::filesystem::path(dir.path().toStdString()) / "store.db";
    ASSERT_TRUE(std::filesystem::exists(store));
    checkoutHarnessDamagePages(store);
    kind = "store database damaged";
    ASSERT_TRUE(hasLine(runHarness(Run{.sales = 2}), "HARNESS DONE"));
    std::filesystem::remove(store);
    kind = "store database reset";
    ASSERT_TRUE(hasLine(runHarness(Run{.sales = 2}), "HARNESS DONE"));
    std::set<std::string> numbers;
    for (const auto& result : results) numbers.insert(result.substr(7, result.find(' ', 7) - 7));
    EXPECT_EQ(numbers.size(), 6u);
    EXPECT_EQ(server.orderLedger().size(), 6u);
    expectEverySaleOnce(6, false);
}

// A company's rule without the date: its counter starts again each day, but the numbers used are
// kept in the sales database, so the days after the first, online and offline, count on.
TEST_F(CheckoutCrashTest, ARuleWithoutTheDateCountsOnAcrossDaysOnlineAndOffline) {
    const QStringList offline{QStringLiteral("--checkout-harness-offline=1")};
    kind = "the seed's rule";
    ASSERT_TRUE(hasLine(runHarness(Run{}), "HARNESS DONE"));
    {
        // the company's stored rule, as the rule pull keeps it
        auto enterprise = zq_database_kit::Database::open(std::filesystem::path(dir.path().toStdString()) /
                                                          "enterprise.db");
        enterprise->execute("DELETE FROM orderNumber");
        enterprise->insert(
            "orderNumber",
            {{"company_id", "1870"},
             {"meta", R"({"saleOrderRule":{"list":{"nums":1,"text":"PD","digit":5,"state":true},)"
                      R"("time":{"text":"PS","format":"ymd","digit":5,"state":false}}})"}});
    }
    kind = "rule without the date";
    ASSERT_TRUE(hasLine(runHarness(Run{.sales = 2}), "HARNESS DONE"));
    kind = "rule without the date, next day";
    day = 1;
    ASSERT_TRUE(hasLine(runHarness(Run{.sales = 2}), "HARNESS DONE"));
    kind = "rule without the date, offline";
    day = 2;
    ASSERT_TRUE(server.setNetworkAway(true));
    ASSERT_TRUE(hasLine(runHarness(Run{.sales = 2, .arguments = offline}), "HARNESS DONE"));
    ASSERT_TRUE(server.setNetworkAway(false));
    ASSERT_TRUE(hasLine(runHarness(Run{}), "HARNESS DONE"));
    std::set<std::string> numbers;
    int dateless = 0;
    for (const auto& result : results) {
        const auto number = result.substr(7, result.find(' ', 7) - 7);
        numbers.insert(number);
        dateless += number.starts_with("PD");
    }
    EXPECT_EQ(numbers.size(), 8u);
    EXPECT_EQ(dateless, 7) << "the sales after the first ran under the rule without the date";
    EXPECT_EQ(server.orderLedger().size(), 8u);
    expectEverySaleOnce(8, false);
}

TEST_F(CheckoutCrashTest, ACartEditedAfterAKillIsRefusedAndTheSaleSellsWhatWasConfirmed) {
    struct Case {
        const char* killedAt;
        const char* account;
    };
    const Case kCases[] = {
        {"ONLINE PAID", kHarnessPaidAccount},  // paid, nothing sent yet
        {"COMMITTED", ""},                     // the body on the disk, not stored yet
        {"DELIVERED", ""},                     // stored, not recorded as such
    };
    int sales = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.killedAt);
        kind = std::string("edited after a kill at ") + c.killedAt;
        const std::string line = c.killedAt;
        runHarness(Run{.account = c.account,
                       .killWhen = [line](const std::vector<std::string>& l) { return hasLine(l, line); },
                       .arguments = {QStringLiteral("--checkout-harness-stall=") + c.killedAt}});
        const auto second =
            runHarness(Run{.account = c.account, .arguments = {QStringLiteral("--checkout-harness-edit=1")}});
        ++sales;
        EXPECT_TRUE(hasLine(second, "EDIT REFUSED"));
        ASSERT_TRUE(hasLine(second, "HARNESS DONE"));
        expectEverySaleOnce(sales, false);
    }
}

TEST_F(CheckoutCrashTest, ASaleKilledBetweenItsCartsDeleteAndItsResultIsShownAfterTheRestart) {
    kind = "killed between cart delete and result";
    const auto first =
        runHarness(Run{.killWhen = [](const auto& l) { return hasLine(l, "CART DELETED"); },
                       .arguments = {QStringLiteral("--checkout-harness-stall=CART DELETED")}});
    EXPECT_FALSE(hasPrefix(first, "RESULT "));
    const auto cart = std::find_if(first.begin(), first.end(), [](const auto& l) {
        return l.starts_with("CART ") && l != "CART DELETED";
    });
    ASSERT_NE(cart, first.end());
    kind = "plain";
    const auto second = runHarness(Run{});
    ASSERT_TRUE(hasLine(second, "HARNESS DONE"));
    // the killed sale's result first, from its record, then one new sale
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ends_with(" 100 " + cart->substr(5))) << results[0];
    expectEverySaleOnce(2, false);
}

// Random kills and the faults a shop meets over many runs, online and cash sales, then a verdict
// table per fault. PAVU_SOAK_ROUNDS sets the number of rounds (48 by default, a few dozen kills;
// scripts/soak runs thousands); the faults take turns, so that every one is met. Run alone with
//   ctest -L soak
TEST_F(CheckoutCrashTest, DISABLED_SoakOfRandomKills) {
    const int rounds = pavu_test::soakRounds(48);
    std::mt19937 random(std::random_device{}());
    // a run starts up in a few hundred milliseconds and sells a sale in about as long
    std::uniform_int_distribution<int> moment(150, 1500);
    std::bernoulli_distribution coin(0.5);
    const std::vector<const char*> steps = {"counter",   "record number",  "record paying",
                                            "record id", "record outcome", "record sending",
                                            "insert",    "record sent"};
    const std::vector<const char*> stalls = {"RECORD WRITTEN", "ONLINE PAID",    "COMMITTED",
                                             "DELIVERED",      "STORED OR SENT", "CART DELETED"};
    const std::vector<std::string> kinds = {"random kill",
                                            "counter failure",
                                            "disk full",
                                            "store database locked",
                                            "day change",
                                            "edited after a kill",
                                            "kill at a step",
                                            "sales database damaged",
                                            "sales database root page",
                                            "sales database interior page",
                                            "both records damaged after a kill",
                                            "store database damaged",
                                            "store database reset"};
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const std::string account = coin(random) ? kHarnessPaidAccount : "";
        kind = kinds[static_cast<std::size_t>(round) % kinds.size()];
        Run run{.account = account, .sales = 2};
        // the fault's run is killed too, at a random moment, every other time
        if (coin(random)) run.killAfterMs = moment(random);
        if (kind == "random kill") {
            run.killAfterMs = moment(random);
        } else if (kind == "counter failure") {
            run.arguments = {QStringLiteral("--checkout-harness-disk-full=counter")};
        } else if (kind == "disk full") {
            const char* step = steps[std::uniform_int_distribution<std::size_t>(0, steps.size() - 1)(random)];
            run.arguments = {QStringLiteral("--checkout-harness-disk-full=") + step};
        } else if (kind == "store database locked") {
            run.lockStoreMs = 8000;
            run.killAfterMs = coin(random) ? 4000 : -1;  // while the lock is held, or not at all
        } else if (kind == "day change") {
            ++day;
        } else if (kind == "sales database damaged") {
            if (const auto sales = checkoutHarnessFile(dir, "pos_user_dev.db"); !sales.empty())
                checkoutHarnessDamageHeader(sales);
        } else if (kind == "both records damaged after a kill") {
            // killed before anything was created or once the sale was delivered, its record and the
            // record's copy then damaged (an online payment paid before its sale was stored is named
            // by the lost record only: the cashier finds it on the payment platform; a result whose
            // cart already went cannot be shown again, as the test of unreadable records shows)
            static const std::vector<const char*> moments = {"RECORD WRITTEN", "DELIVERED", "STORED OR SENT"};
            const std::string line =
                moments[std::uniform_int_distribution<std::size_t>(0, moments.size() - 1)(random)];
            runHarness(Run{
                .account = account,
                .killWhen = [line](const std::vector<std::string>& l) { return hasLine(l, line); },
                .arguments = {QStringLiteral("--checkout-harness-stall=") + QString::fromStdString(line)}});
            checkoutHarnessDamageRecords(dir);
            run.killAfterMs = -1;
        } else if (kind == "sales database root page" || kind == "sales database interior page") {
            storeTwoSalesOfflineAndDamageTheOrderPage(kind == "sales database interior page");
        } else if (kind == "store database damaged" || kind == "store database reset") {
            const auto store = std::filesystem::path(dir.path().toStdString()) / "store.db";
            if (std::filesystem::exists(store)) {
                if (kind == "store database reset")
                    std::filesystem::remove(store);
                else
                    checkoutHarnessDamagePages(store);
            }
        } else if (kind == "edited after a kill") {
            runHarness(Run{.account = account, .sales = 1, .killAfterMs = moment(random)});
            run.killAfterMs = -1;
            run.arguments = {QStringLiteral("--checkout-harness-edit=1")};
        } else {
            const std::string line =
                stalls[std::uniform_int_distribution<std::size_t>(0, stalls.size() - 1)(random)];
            run.killAfterMs = -1;
            run.killWhen = [line](const std::vector<std::string>& l) { return hasLine(l, line); };
            run.arguments = {QStringLiteral("--checkout-harness-stall=") + QString::fromStdString(line)};
        }
        runHarness(run);
    }
    kind = "final run";
    const auto last = runHarness(kHarnessPaidAccount, 1);
    if (const auto trace = qEnvironmentVariable("PAVU_CHECKOUT_SOAK_TRACE"); !trace.isEmpty()) {
        std::ofstream out(trace.toStdString());
        for (const auto& line : lines) out << line << "\n";
    }
    ASSERT_TRUE(hasLine(last, "HARNESS DONE"));
    printVerdicts(verdicts());
    expectEverySaleOnce(1, false);
    std::cout << "soak: " << results.size() << " results shown, " << server.orderLedger().size()
              << " in the order ledger" << std::endl;
}

}  // namespace
}  // namespace pos_module
