// The order upload killed at scripted and random moments. The harness is the real sync context
// (its own thread, real database files in a folder given on the command line, the sync client
// pointed at a dev server) that stores the given orders through OrderInsertOrderMessage and then
// runs one cycle of the member and order uploads:
//   data_module_test --gtest_filter=UploadCrashHarness.Run --upload-harness-dir=<folder>
//       --upload-harness-api=<base url> --upload-harness-orders=<number,number,...>
// Output lines, each flushed: "STORED <number>" (the store answered true), "ANSWERED <number>"
// (the server accepted it), "DELETED <number>" (its row is gone), "HARNESS DONE".
// Sent and stored-by-the-server are seen by the parent in its in-process dev server.

#include "core_base/src/base/event_hub.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "data_module/src/sync_worker/worker/upload_member_worker.h"
#include "data_module/src/sync_worker/worker/upload_order_worker.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"
#include "data_module/src/vo/orders_vo.h"
#include "data_module/test/harness_session.h"
#include "data_module/test/sync_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/child_test_process.h"
#include "tests/support/soak_rounds.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace data_module {
namespace {

using json::Json;

constexpr int64_t kCrashStoreId = 7;
constexpr const char* kCrashSavePath = "/api/pos/posOrder/order/save";

QString uploadHarnessArgument(const QString& name) {
    const QString prefix = "--upload-harness-" + name + "=";
    for (const auto& argument : QCoreApplication::arguments())
        if (argument.startsWith(prefix)) return argument.mid(prefix.size());
    return {};
}

void uploadHarnessPrint(const std::string& line) {
    std::cout << line << std::endl;  // flushed: the parent may kill the process at any moment
}

// A sale made while offline, the same for parent and harness.
Json crashOrderBody(const std::string& number) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "local_order_body.json");
    Json order = Json::parse(in);
    auto& form = order["form"];
    form["id"] = nullptr;
    form["number"] = number;
    form["subNumber"] = "R-" + number;
    form["paymentRequestId"] = "12-" + number;  // each sale its own
    form["retailerId"] = kCrashStoreId;
    form["serverTime"] = nullptr;
    form["uploadAt"] = nullptr;
    form["customer"] = nullptr;
    form["customerId"] = nullptr;
    return order;
}

MessageHandlerMap uploadHarnessHandlers() {
    MessageHandlerMap map = syncMessageHandlers();
    StartSchedulingSyncDataHandler::Params params;
    params.workers = [] {
        return std::vector<std::shared_ptr<AbsWorker>>{std::make_shared<UploadMemberWorker>(),
                                                       std::make_shared<UploadOrderWorker>()};
    };
    map.add(std::make_shared<StartSchedulingSyncDataHandler>(params));
    return map;
}

template <class M>
bool uploadHarnessSend(SyncWorker& worker, M message) {
    return testing::harnessSessionSend(worker, std::move(message),
                                       [](const std::string& line) { uploadHarnessPrint(line); });
}

TEST(UploadCrashHarness, Run) {
    const QString dir = uploadHarnessArgument("dir");
    const QString api = uploadHarnessArgument("api");
    if (dir.isEmpty() || api.isEmpty()) GTEST_SKIP() << "runs only as the upload crash harness";
    qputenv("XDG_DATA_HOME", dir.toUtf8());
    qputenv("PAVU_API_BASE_URL", api.toUtf8());
    initDataJsonConvert();

    bool cycleDone = false;
    std::set<std::string> answered;
    auto lines = core_module::EventHub::on<LoggerMessage>().listen([&answered](const LoggerMessage& e) {
        static const std::string accepted = "订单数据上传成功: ";
        if (!e.message.starts_with(accepted)) return;
        const Json order = Json::parse(e.message.substr(accepted.size()), nullptr, false);
        if (order.is_discarded()) return;
        const std::string number = order["form"].value("number", "");
        uploadHarnessPrint("ANSWERED " + number);
        answered.insert(number);
    });
    auto progress = core_module::EventHub::on<SyncDataProgressMessage>().listen(
        [&cycleDone](const SyncDataProgressMessage& e) { cycleDone = cycleDone || e.progress >= 1.0; });

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &uploadHarnessHandlers}};
    pavu_test::await(worker.start());
    testing::openHarnessSession(worker, dir, kCrashStoreId,
                                [](const std::string& line) { uploadHarnessPrint(line); });

    for (const auto& number : uploadHarnessArgument("orders").split(',', Qt::SkipEmptyParts)) {
        OrderInsertOrderMessage message;
        message.storeId = kCrashStoreId;
        message.order = JsonMap(crashOrderBody(number.toStdString()));
        auto stored = pavu_test::await(worker.sendMessage<bool>(std::move(message)));
        if (stored.isRight() && stored.right() == true) uploadHarnessPrint("STORED " + number.toStdString());
    }
    uploadHarnessSend(worker, StartSchedulingSyncDataMessage{});

    // a second connection sees each accepted row go
    auto file = zq_database_kit::Database::open(zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db");
    std::set<std::string> deleted;
    const auto allDeleted = [&] {
        for (const auto& number : answered) {
            if (deleted.contains(number)) continue;
            if (!file->rawQuery("SELECT id FROM `order` WHERE order_no = ?", {number}).empty()) return false;
            deleted.insert(number);
            uploadHarnessPrint("DELETED " + number);
        }
        return true;
    };
    testing::waitUntil([&] { return allDeleted() && cycleDone; }, 30000);
    uploadHarnessSend(worker, StopSchedulingSyncDataMessage{});
    worker.stop();
    lines.cancel();
    progress.cancel();
    uploadHarnessPrint("HARNESS DONE");
}

// ---- the harness killed ----

class UploadCrashTest : public ::testing::Test {
public:
    void SetUp() override {
        initDataJsonConvert();
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
    }
    void TearDown() override { server.stop(); }

    using KillWhen = std::function<bool(const std::vector<std::string>&)>;

    // Runs the harness storing `orders`; with `killWhen`, kills it (SIGKILL) once the predicate
    // holds or `killAfterMs` from its start has passed. Answers the output lines.
    std::vector<std::string> runHarness(const std::vector<std::string>& orders, bool networkAway,
                                        const KillWhen& killWhen = {}, int killAfterMs = -1) {
        QString list;
        for (const auto& number : orders) list += QString::fromStdString(number) + ",";
        // away: the dev server stops listening, so every connection is refused
        if (networkAway) {
            EXPECT_TRUE(server.setNetworkAway(true));
        }
        const QString api = QString::fromStdString(server.baseUrl());
        QProcess child;
        auto environment = pavu_test::childTestEnvironment();
        environment.insert(UploadOrderWorker::kSaveTimeoutSetting, "2000");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=UploadCrashHarness.Run", "--upload-harness-dir=" + dir.path(),
                     "--upload-harness-api=" + api, "--upload-harness-orders=" + list});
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
                killed = true;
                break;
            }
        }
        child.waitForFinished();
        noteUnfinishedAcceptances();
        if (networkAway) {
            EXPECT_TRUE(server.setNetworkAway(false));
        }
        return lines;
    }

    // After a kill: orders the server holds whose rows are still here were killed between
    // acceptance and delete, and may be posted once more.
    void noteUnfinishedAcceptances() {
        if (!killed) return;
        killed = false;
        ASSERT_TRUE(server.waitUntilIdle());  // what the killed run had sent whole is stored by now
        const auto rows = pendingRows();
        for (const auto& order : server.orderLedger())
            if (rows.contains(order.number)) ++mayRepeat[order.number];
    }

    std::set<std::string> pendingRows() {
        std::set<std::string> rows;
        // the harness's application support folder lies under its XDG_DATA_HOME
        std::filesystem::path path;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path().toStdString()))
            if (entry.path().filename() == "pos_user_dev.db") path = entry.path();
        if (path.empty()) return rows;
        auto db = zq_database_kit::Database::open(path);
        // a run killed while it opened the database may leave the file without its tables
        if (db->rawQuery("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'order'").empty())
            return rows;
        for (const auto& row : db->rawQuery("SELECT order_no FROM `order`"))
            rows.insert(row.value("order_no").toText().value_or(""));
        return rows;
    }

    static std::set<std::string> numbersOf(const std::vector<std::string>& lines, const std::string& step) {
        std::set<std::string> numbers;
        for (const auto& line : lines)
            if (line.starts_with(step + " ")) numbers.insert(line.substr(step.size() + 1));
        return numbers;
    }
    static bool hasLine(const std::vector<std::string>& lines, const std::string& whole) {
        return std::find(lines.begin(), lines.end(), whole) != lines.end();
    }

    // The run with the network back ends with every stored order on the server exactly once, as
    // it was stored, and an empty order table.
    void expectEverythingUploadedOnce(const std::set<std::string>& stored) {
        const auto lines = runHarness({}, /*networkAway=*/false);
        ASSERT_TRUE(hasLine(lines, "HARNESS DONE"));
        EXPECT_TRUE(pendingRows().empty());
        std::map<std::string, devserver::LedgerOrder> ledger;
        for (const auto& order : server.orderLedger()) ledger[order.number] = order;
        for (const auto& number : stored) {
            SCOPED_TRACE(number);
            ASSERT_TRUE(ledger.contains(number));
            Json sent = Json::parse(ledger[number].body);
            EXPECT_FALSE(sent["form"]["uploadAt"].is_null());
            sent["form"]["uploadAt"] = nullptr;
            auto read = OrdersVo::fromJson(crashOrderBody(number));
            ASSERT_TRUE(read.isRight());
            EXPECT_EQ(sent, read.right().toJson());
        }
        for (const auto& [number, order] : ledger) {
            SCOPED_TRACE(number);
            // one more post for each kill that fell between its acceptance and its delete
            const int repeats = mayRepeat.contains(number) ? mayRepeat.at(number) : 0;
            if (repeats == 0) {
                EXPECT_EQ(order.posts, 1);
            } else {
                EXPECT_LE(order.posts, 1 + repeats);
            }
        }
    }

    static std::vector<std::string> numbered(const std::string& prefix, int count) {
        std::vector<std::string> numbers;
        for (int i = 1; i <= count; ++i) numbers.push_back(prefix + std::to_string(i));
        return numbers;
    }

    QTemporaryDir dir;
    devserver::DevServer server;
    bool killed = false;
    std::map<std::string, int> mayRepeat;  // kills between acceptance and delete, by order
};

TEST_F(UploadCrashTest, AKillRightAfterAStoreWasAnsweredLosesNoSale) {
    const auto orders = numbered("AFTER-STORE-", 5);
    const auto lines = runHarness(orders, /*networkAway=*/true, [](const std::vector<std::string>& l) {
        return hasLine(l, "STORED AFTER-STORE-3");
    });
    const auto stored = numbersOf(lines, "STORED");
    ASSERT_TRUE(stored.contains("AFTER-STORE-3"));
    const auto rows = pendingRows();
    for (const auto& number : stored) EXPECT_TRUE(rows.contains(number)) << number;
    expectEverythingUploadedOnce(stored);
}

TEST_F(UploadCrashTest, AKillWithASaveInFlightSendsItOnceLater) {
    const auto orders = numbered("IN-FLIGHT-", 4);
    const auto stored = numbersOf(runHarness(orders, /*networkAway=*/true), "STORED");
    ASSERT_EQ(stored.size(), 4u);
    // the server holds the posts and never stores them: the harness dies while they travel
    server.addFault({.path = kCrashSavePath, .delayMs = 1500, .drop = true});
    runHarness({}, /*networkAway=*/false, [this](const std::vector<std::string>&) {
        int saves = 0;
        for (const auto& request : server.requests()) saves += request.path == kCrashSavePath;
        return saves >= 3;
    });
    EXPECT_TRUE(server.orderLedger().empty());
    server.clearFaults();
    expectEverythingUploadedOnce(stored);
    EXPECT_TRUE(mayRepeat.empty());
}

TEST_F(UploadCrashTest, AKillAfterTheServerStoredButBeforeItsReplySendsThatOrderOnceMore) {
    const auto orders = numbered("NO-REPLY-", 3);
    const auto stored = numbersOf(runHarness(orders, /*networkAway=*/true), "STORED");
    ASSERT_EQ(stored.size(), 3u);
    server.addFault({.path = kCrashSavePath, .holdAfterMs = 5000});
    runHarness({}, /*networkAway=*/false,
               [this](const std::vector<std::string>&) { return !server.orderLedger().empty(); });
    EXPECT_FALSE(mayRepeat.empty());
    server.clearFaults();
    expectEverythingUploadedOnce(stored);
    int repeated = 0;
    for (const auto& order : server.orderLedger()) repeated += order.posts == 2;
    EXPECT_GE(repeated, 1);  // the ledger made the second post no second sale
}

TEST_F(UploadCrashTest, AKillDuringTheDeleteLosesNothingAndRepeatsAtMostThatOrder) {
    const auto orders = numbered("DELETE-", 4);
    const auto stored = numbersOf(runHarness(orders, /*networkAway=*/true), "STORED");
    ASSERT_EQ(stored.size(), 4u);
    const auto lines = runHarness({}, /*networkAway=*/false, [](const std::vector<std::string>& l) {
        return std::any_of(l.begin(), l.end(),
                           [](const auto& line) { return line.starts_with("ANSWERED "); });
    });
    EXPECT_FALSE(numbersOf(lines, "ANSWERED").empty());
    expectEverythingUploadedOnce(stored);
}

// Kills at random moments: starting up, storing, sending, deleting. The default run makes 40;
// scripts/soak makes thousands.
TEST_F(UploadCrashTest, DISABLED_SoakOfRandomKills) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(0, 900);
    std::bernoulli_distribution away(0.25);
    std::uniform_int_distribution<int> hold(0, 2);
    std::set<std::string> stored;
    const int rounds = pavu_test::soakRounds(40);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        server.clearFaults();
        // some replies come late, after the order was stored: kills then fall between the two
        if (hold(random) == 0) server.addFault({.path = kCrashSavePath, .holdAfterMs = 150});
        const auto orders = numbered("SOAK-" + std::to_string(round) + "-", 2);
        const auto lines = runHarness(orders, away(random), {}, moment(random));
        for (const auto& number : numbersOf(lines, "STORED")) stored.insert(number);
    }
    server.clearFaults();
    expectEverythingUploadedOnce(stored);
    // the moments the kills fell on, for whoever reads the soak's output
    int answered = 0;
    for (const auto& order : server.orderLedger()) answered += order.posts;
    std::cout << "soak: " << stored.size() << " orders stored, " << answered << " posts accepted, "
              << mayRepeat.size() << " orders killed between acceptance and delete" << std::endl;
}

}  // namespace
}  // namespace data_module
