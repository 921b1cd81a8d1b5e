// The crash harness: the real sync context (its own thread, real database files in a folder
// given on the command line, the sync client pointed at a dev server) driven with the messages
// the application sends, its log lines printed on the output. It runs as this test program:
//   data_module_test --gtest_filter=SyncCrashHarness.Run --harness-dir=<folder> --harness-api=<base url>
// and ends after the first cycle of the worker manager (or gives up after --harness-seconds=N,
// default 60, a guard against a hang). Output lines: "HARNESS READY", "LOG <line>", "ERROR <line>",
// then "HARNESS DONE" or "HARNESS GAVE UP after N s".
// The tests below run it as a child process and kill it with SIGKILL at random moments.

#include "core_base/src/base/event_hub.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "data_module/test/harness_session.h"
#include "data_module/test/sync_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/child_test_process.h"
#include "tests/support/soak_rounds.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>

namespace data_module {
namespace {

using json::Json;

constexpr int64_t kHarnessStoreId = 7;
constexpr const char* kHarnessGoodsPath = "/api/pos/posPull/storeGoodsOfflineRecordV3";
constexpr const char* kHarnessMemberPath = "/api/user/posMember/incrPullMemberV2";

// The value of "--name=value" among the program's arguments, or empty.
QString harnessArgument(const QString& name) {
    const QString prefix = "--" + name + "=";
    for (const auto& argument : QCoreApplication::arguments())
        if (argument.startsWith(prefix)) return argument.mid(prefix.size());
    return {};
}

void harnessPrint(const std::string& line) {
    std::cout << line << std::endl;  // flushed: the parent may kill the process at any moment
}

template <class M>
bool harnessSend(SyncWorker& worker, M message) {
    return testing::harnessSessionSend(worker, std::move(message),
                                       [](const std::string& line) { harnessPrint(line); });
}

TEST(SyncCrashHarness, Run) {
    const QString dir = harnessArgument("harness-dir");
    const QString api = harnessArgument("harness-api");
    if (dir.isEmpty() || api.isEmpty()) GTEST_SKIP() << "runs only as the crash harness";
    const int seconds =
        harnessArgument("harness-seconds").isEmpty() ? 60 : harnessArgument("harness-seconds").toInt();
    qputenv("XDG_DATA_HOME", dir.toUtf8());
    qputenv("PAVU_API_BASE_URL", api.toUtf8());
    initDataJsonConvert();

    bool cycleDone = false;
    auto lines = core_module::EventHub::on<LoggerMessage>().listen(
        [](const LoggerMessage& e) { harnessPrint("LOG " + e.message); });
    auto errors = core_module::EventHub::on<LoggerErrorMessage>().listen(
        [](const LoggerErrorMessage& e) { harnessPrint("ERROR " + e.message); });
    auto progress = core_module::EventHub::on<SyncDataProgressMessage>().listen(
        [&cycleDone](const SyncDataProgressMessage& e) { cycleDone = cycleDone || e.progress >= 1.0; });

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &syncMessageHandlers}};
    pavu_test::await(worker.start());
    // the order of the application's start-up and store choice
    testing::openHarnessSession(worker, dir, kHarnessStoreId,
                                [](const std::string& line) { harnessPrint(line); });
    harnessPrint("HARNESS READY");
    harnessSend(worker, StartSchedulingSyncDataMessage{});

    const bool done = testing::waitUntil([&] { return cycleDone; }, seconds * 1000);
    harnessSend(worker, StopSchedulingSyncDataMessage{});
    worker.stop();
    lines.cancel();
    errors.cancel();
    progress.cancel();
    // a cycle cut short by the guard is no finished one: the parent's checks must say so
    harnessPrint(done ? "HARNESS DONE" : "HARNESS GAVE UP after " + std::to_string(seconds) + " s");
}

// ---- the harness killed at random moments ----

std::string harnessEnvelope(const Json& info) {
    return Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// `count` goods made from the seed's, each with its own ids, in pages of 100.
std::vector<Json> generatedGoodsPages(int count, const std::string& serverTime) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "store_goods_offline_record_v3.json");
    const Json seed = Json::parse(in);
    std::vector<Json> pages;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) pages.push_back(Json{{"serverTime", serverTime}, {"offlineData", Json::array()}});
        Json goods = seed["offlineData"][i % seed["offlineData"].size()];
        goods["spuData"]["id"] = 200000 + i;
        goods["spuData"]["goodsId"] = 600000 + i;
        goods["spuData"]["name"] = "Generated goods " + std::to_string(i);
        pages.back()["offlineData"].push_back(std::move(goods));
    }
    return pages;
}

// `count` members made from the seed's, each with its own id and phone, in pages of 100.
std::vector<Json> generatedMemberPages(int count, const std::string& serverTime) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "incr_pull_member_v2.json");
    const Json seed = Json::parse(in);
    std::vector<Json> pages;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) pages.push_back(Json{{"serverTime", serverTime}, {"offlineData", Json::array()}});
        Json member = seed["offlineData"][i % seed["offlineData"].size()];
        member["id"] = 800000 + i;
        member["phone"] = "07" + std::to_string(20000000 + i);
        pages.back()["offlineData"].push_back(std::move(member));
    }
    return pages;
}

class SyncCrashTest : public ::testing::Test {
public:
    void SetUp() override {
        initDataJsonConvert();
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
    }
    void TearDown() override { server.stop(); }

    // The goods pages (slow when asked), then an empty page; every other pull answers empty at once.
    void serveGoods(const std::vector<Json>& pages, int delayMs) {
        servePages(kHarnessGoodsPath, pages, delayMs);
    }

    // The pages of one pull (slow when asked), then empty pages; every other pull answers empty at once.
    void servePages(const std::string& pagedPath, const std::vector<Json>& pages, int delayMs) {
        server.clearFaults();
        const Json empty{{"serverTime", "2024-03-05 12:00:00"}, {"offlineData", Json::array()}};
        for (const auto& page : pages)
            server.addFault(
                {.path = pagedPath, .delayMs = delayMs, .body = harnessEnvelope(page), .times = 1});
        for (const char* path : {kHarnessGoodsPath, "/api/pos/posPull/offlinePriceAndPublishRecordV3",
                                 "/api/pos/posPull/getPosInvSerialStockV2", kHarnessMemberPath})
            server.addFault({.path = path, .body = harnessEnvelope(empty)});
    }

    // Runs the harness; with `killWhen`, kills it (SIGKILL) once the predicate holds for the
    // output so far or the deadline passes. Answers the output lines.
    std::vector<std::string> runHarness(
        const std::function<bool(const std::vector<std::string>&)>& killWhen = {}, int killAfterMs = -1) {
        QProcess child;
        child.setProcessEnvironment(pavu_test::childTestEnvironment());
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SyncCrashHarness.Run", "--harness-dir=" + dir.path(),
                     "--harness-api=" + QString::fromStdString(server.baseUrl())});
        EXPECT_TRUE(child.waitForStarted());
        std::vector<std::string> lines;
        QByteArray pending;
        QElapsedTimer sinceReady;
        bool ready = false;
        while (child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(5);
            pending += child.readAllStandardOutput();
            int end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.push_back(pending.left(end).toStdString());
                pending.remove(0, end + 1);
                if (lines.back() == "HARNESS READY") {
                    ready = true;
                    sinceReady.start();
                }
            }
            const bool timeUp = ready && killAfterMs >= 0 && sinceReady.elapsed() >= killAfterMs;
            if ((killWhen && killWhen(lines)) || timeUp) {
                child.kill();
                child.waitForFinished();
                break;
            }
        }
        child.waitForFinished();
        if (!killWhen && killAfterMs < 0) {  // a run left alone ends its cycle
            EXPECT_TRUE(hasLine(lines, "HARNESS DONE")) << (lines.empty() ? "no output" : lines.back());
        }
        return lines;
    }

    struct GoodsState {
        int64_t goods = 0;
        std::optional<std::string> cursor;
        std::string integrity;
    };
    GoodsState goodsState() {
        auto db =
            zq_database_kit::Database::open(std::filesystem::path(dir.path().toStdString()) / "store.db");
        GoodsState state;
        state.integrity = *db->rawQuery("PRAGMA integrity_check")[0].begin()->second.toText();
        state.goods = *db->rawQuery("SELECT COUNT(*) AS n FROM goods")[0].value("n").toInt();
        const auto rows =
            db->rawQuery("SELECT good_time FROM sync_time WHERE store_id = ?", {kHarnessStoreId});
        if (!rows.empty()) state.cursor = rows[0].value("good_time").toText();
        return state;
    }

    void removeStore() {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(dir.path().toStdString()) /
                                    (std::string("store.db") + suffix));
    }

    struct MemberState {
        int64_t members = 0;
        std::optional<std::string> cursor;
        std::string integrity;
    };
    MemberState memberState() {
        auto db = zq_database_kit::Database::open(std::filesystem::path(dir.path().toStdString()) /
                                                  "enterprise.db");
        MemberState state;
        state.integrity = *db->rawQuery("PRAGMA integrity_check")[0].begin()->second.toText();
        state.members = *db->rawQuery("SELECT COUNT(*) AS n FROM member")[0].value("n").toInt();
        const auto rows = db->rawQuery("SELECT member_time FROM sync_time WHERE company_id = '1870'");
        if (!rows.empty()) state.cursor = rows[0].value("member_time").toText();
        return state;
    }

    static bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.find(part) != std::string::npos; });
    }

    QTemporaryDir dir;
    devserver::DevServer server;
};

TEST_F(SyncCrashTest, TheHarnessRunsACycleAndPrintsThePullsLogLines) {
    serveGoods(generatedGoodsPages(250, "2024-03-05 10:00:00"), 0);
    const auto lines = runHarness();
    ASSERT_TRUE(hasLine(lines, "HARNESS DONE"));
    // one run's lines share the label and its five-digit number
    std::string prefix;
    for (const auto& line : lines)
        if (line.starts_with("LOG 商品同步随机数: ")) {
            prefix = line.substr(0, std::string("LOG 商品同步随机数: ").size() + 5);
            break;
        }
    ASSERT_FALSE(prefix.empty());
    std::vector<std::string> goodsLines;
    for (const auto& line : lines)
        if (line.starts_with(prefix)) goodsLines.push_back(line.substr(prefix.size()));
    // the start, a line per written page, the newest time and the cursor's line
    ASSERT_EQ(goodsLines.size(), 6u);
    EXPECT_EQ(goodsLines[0], " 开始请求商品同步接口 lastUpdateTime: null storeId: 7");
    EXPECT_TRUE(goodsLines[1].starts_with(
        " 商品数据写入成功 storeId: 7, 商品数量: 100 logs: 商品名称: Generated goods 0 "
        "商品goodsId: 600000 状态："));
    EXPECT_TRUE(goodsLines[3].starts_with(" 商品数据写入成功 storeId: 7, 商品数量: 50 logs: "));
    EXPECT_EQ(goodsLines[4], " 商品最新同步时间 updateTime: 2024-03-05 10:00:00");
    EXPECT_EQ(goodsLines[5],
              " 商品数据和时间戳更新成功 storeId: 7, updateTime: 2024-03-05 10:00:00, 商品数量: 250");
    EXPECT_TRUE(hasLine(lines, " 上下架同步结束，数据为空"));
    EXPECT_TRUE(hasLine(lines, " 序列号同步结束，数据为空"));
    EXPECT_TRUE(hasLine(lines, " 会员同步结束，数据为空"));
    const auto state = goodsState();
    EXPECT_EQ(state.goods, 250);
    EXPECT_EQ(state.cursor, "2024-03-05 10:00:00");
}

TEST_F(SyncCrashTest, PublishStatusAndSerialRunsLogTheirOutcome) {
    const Json publish{
        {"serverTime", "2024-03-05 11:00:00"},
        {"offlineData", Json::array({Json{{"id", 1}, {"goodsId", 3000}, {"publishStatus", 1}},
                                     Json{{"id", 2}, {"goodsId", 3001}, {"publishStatus", 2}}})}};
    servePages("/api/pos/posPull/offlinePriceAndPublishRecordV3", {publish}, 0);
    auto lines = runHarness();
    EXPECT_TRUE(hasLine(lines, " 开始请求上下架同步 lastUpdateTime: null storeId: 7"));
    // nothing stored locally: both skipped, the cursor moves all the same
    EXPECT_TRUE(
        hasLine(lines, " 上下架写入成功 storeId: 7，写入 0 条，本地无商品跳过 2 条 goodIds: 3000,3001"));
    EXPECT_TRUE(hasLine(lines, " 上下架与时间戳更新成功 storeId: 7"));

    const Json serials{{"serverTime", "2024-03-05 10:15:00"},
                       {"offlineData", Json::array({Json{{"id", 5},
                                                         {"goodsId", 3301},
                                                         {"goodSpecificsInfoId", 8801},
                                                         {"number", "SN-1"},
                                                         {"state", 1}},
                                                    Json{{"id", 6},
                                                         {"goodsId", 3301},
                                                         {"goodSpecificsInfoId", 8801},
                                                         {"number", "SN-2"},
                                                         {"state", 0}}})}};
    servePages("/api/pos/posPull/getPosInvSerialStockV2", {serials}, 0);
    lines = runHarness();
    EXPECT_TRUE(hasLine(lines, " 开始同步序列号离线数据: null"));
    EXPECT_TRUE(
        hasLine(lines, " 序列号数据写入成功 storeId: 7, 序列号数量: 2, logs: 序列号: SN-1 状态: 已上架"));
    EXPECT_TRUE(hasLine(lines, "序列号: SN-2 状态: 已下架"));
    EXPECT_TRUE(hasLine(
        lines, " 序列号数据和时间戳更新成功 storeId: 7, updateTime: 2024-03-05 10:15:00, 序列号数量: 2"));
}

// Killed while paging or while writing, the store holds either the old cursor and the run's
// pages written so far (whole pages), or the new cursor and all of them; the next run completes.
// The default run makes 4 rounds; scripts/soak makes thousands.
TEST_F(SyncCrashTest, DISABLED_SoakOfKilledGoodsPulls) {
    const auto pages = generatedGoodsPages(3000, "2024-03-05 10:00:00");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(50, 2500);
    const int rounds = pavu_test::soakRounds(4);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        removeStore();  // each round starts from an empty store, after the last one was checked
        serveGoods(pages, 15);
        if (round % 2 == 0) {
            runHarness({}, moment(random));  // a random moment, mostly while paging
        } else {
            // right after the newest line: the write transaction is running
            runHarness([](const std::vector<std::string>& lines) {
                return hasLine(lines, " 商品最新同步时间 updateTime: ");
            });
        }
        const auto state = goodsState();
        EXPECT_EQ(state.integrity, "ok");
        if (state.cursor) {
            EXPECT_EQ(state.cursor, "2024-03-05 10:00:00");
            EXPECT_EQ(state.goods, 3000);
        } else {
            EXPECT_EQ(state.goods % 100, 0);  // each page is one transaction
            EXPECT_LE(state.goods, 3000);
        }
    }
    // the next run after a kill completes
    serveGoods(pages, 15);
    runHarness({}, moment(random) / 4);
    serveGoods(pages, 0);
    const auto lines = runHarness();
    EXPECT_TRUE(hasLine(lines, "商品数据和时间戳更新成功"));
    const auto state = goodsState();
    EXPECT_EQ(state.integrity, "ok");
    EXPECT_EQ(state.goods, 3000);
    EXPECT_EQ(state.cursor, "2024-03-05 10:00:00");
}

// The member upsert opens its own transaction: killed at random moments, the cursor is still
// never stored without every member of the run. The default run makes 4 rounds; scripts/soak
// makes thousands.
TEST_F(SyncCrashTest, DISABLED_SoakOfKilledMemberPulls) {
    const auto pages = generatedMemberPages(2000, "2024-03-05 10:20:00");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(50, 2500);
    const int rounds = pavu_test::soakRounds(4);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(dir.path().toStdString()) /
                                    (std::string("enterprise.db") + suffix));
        servePages(kHarnessMemberPath, pages, 15);
        if (round % 2 == 0) {
            runHarness({}, moment(random));
        } else {
            runHarness([](const std::vector<std::string>& lines) {
                return hasLine(lines, " 会员最新同步时间 updateTime: ");
            });
        }
        const auto state = memberState();
        EXPECT_EQ(state.integrity, "ok");
        if (state.cursor) {
            EXPECT_EQ(state.cursor, "2024-03-05 10:20:00");
            EXPECT_EQ(state.members, 2000);
        } else {
            EXPECT_EQ(state.members % 100, 0);  // each page is one transaction
            EXPECT_LE(state.members, 2000);
        }
    }
    // the next run starts from what the last kill left: a kill that came late (a busy machine
    // reads the newest line late) finds the whole run stored and its cursor
    const auto left = memberState();
    servePages(kHarnessMemberPath, pages, 0);
    const auto lines = runHarness();
    EXPECT_TRUE(hasLine(
        lines, " 会员数据和时间戳更新成功 companyId: 1870, updateTime: 2024-03-05 10:20:00, 会员数量: 2000"));
    EXPECT_TRUE(hasLine(lines, " 开始同步会员数据: lastUpdateTime: " + left.cursor.value_or("null") +
                                   ", lastMaxId: null storeId: 7"));
    const auto state = memberState();
    EXPECT_EQ(state.members, 2000);
    EXPECT_EQ(state.cursor, "2024-03-05 10:20:00");
}

}  // namespace
}  // namespace data_module
