// A full pull of 100,000 goods, and one of 100,000 serial numbers, from tools/devserver into an
// empty store database. The dev server runs as its own process with its pages prepared in
// memory; this process is pinned to the highest core it was started on (taskset), the server to
// the others. Reported per case: records per second end to end, the share of fetching and decoding
// the pages (the same pages asked for and decoded without writing) and the peak resident memory
// of this process over the case. The anchor pulls the same pages into a store file of the same
// schema with a plain Qt request, an nlohmann parse and one prepared SQLite statement per page,
// each page in its own transaction as the project writes it.
// Changes measured here (the pull's page transactions, thread CPU over the pull, pinned):
// - the pairs built with their texts' buffers reused and seen pairs compared as integers: 6.26 s
//   to 6.17 s.
// - the answer's depth check skipping strings by memchr: 0.19 s to 0.13 s per 1,000 pages of the
//   seed's goods (a pull reads 1,000 pages).
// - each page's goods written as they were decoded, each meta text made once (the text limit's
//   check made it, and the batch write again from a copy of every goods): 6.17 s to 5.74 s; the
//   pull's rate against the anchor's, medians of 5 in turns: 0.90x and 0.92x against 0.90x and 0.86x.
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/goods_pull_api.h"
#include "data_module/src/api/serial_pull_api.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/worker/goods_serial_worker.h"
#include "data_module/src/sync_worker/worker/goods_worker.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"

#include "bench/support/peak_memory.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace data_module;

constexpr int kPullRecords = 100000;
constexpr int kPullStore = 7;

// The cores this process was started on, split into the highest (the measured side) and the
// others (the server; the same core when there is one).
struct BenchCores {
    cpu_set_t own;
    cpu_set_t server;
};

const BenchCores& benchCores() {
    static const BenchCores cores = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        sched_getaffinity(0, sizeof(allowed), &allowed);
        BenchCores split;
        CPU_ZERO(&split.own);
        split.server = allowed;
        for (int core = CPU_SETSIZE - 1; core >= 0; --core) {
            if (!CPU_ISSET(core, &allowed)) continue;
            CPU_SET(core, &split.own);
            if (CPU_COUNT(&allowed) > 1) CPU_CLR(core, &split.server);
            break;
        }
        return split;
    }();
    return cores;
}

void pinTo(pid_t pid, const cpu_set_t& cores) {
    sched_setaffinity(pid, sizeof(cores), &cores);
}

// The resident high-water mark since the last reset (VmHWM), so each case reports its own peak.
double peakResidentMiB() {
    return static_cast<double>(pavu_bench::peakResidentKb()) / 1024.0;
}

void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The dev server program serving the generated goods and serials, on the second core.
class PullServer {
public:
    PullServer() {
        process_.setProgram(QStringLiteral(PAVU_DEVSERVER_PROGRAM));
        process_.setArguments({"--port", "0", "--goods", QString::number(kPullRecords), "--serials",
                               QString::number(kPullRecords)});
        process_.start();
        process_.waitForStarted(10000);
        pinTo(static_cast<pid_t>(process_.processId()), benchCores().server);
        while (process_.state() == QProcess::Running && !process_.canReadLine())
            process_.waitForReadyRead(60000);
        const QString line =
            QString::fromUtf8(process_.readLine()).trimmed();  // "devserver listening on <origin>"
        origin_ = line.section(' ', -1).toStdString();
    }
    ~PullServer() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    std::string baseUrl() const { return origin_ + "/api"; }
    bool ok() const { return origin_.rfind("http://", 0) == 0; }

private:
    QProcess process_;
    std::string origin_;
};

PullServer& pullServer() {
    static PullServer server;
    return server;
}

// Empty store and enterprise files and a client of the dev server, for one case.
class PullRig {
public:
    PullRig() {
        initDataJsonConvert();
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            pullServer().baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        store_ = std::make_shared<StoreDatabase>();
        store_->openAt(std::filesystem::path(dir_.path().toStdString()) / "store_7.db");
        enterprise_ = std::make_shared<EnterpriseDatabase>();
        enterprise_->openAt(std::filesystem::path(dir_.path().toStdString()) / "enterprise_12.db");
    }
    ~PullRig() {
        store_.reset();
        enterprise_.reset();
        core_module::DI::unregister<zq_http_kit::ApiService>();
    }

    bool run(const std::shared_ptr<AbsWorker>& worker) {
        WorkerManagerContext context;
        context.storeDatabase = store_;
        context.enterpriseDatabase = enterprise_;
        context.storeId = kPullStore;
        context.companyId = "1870";
        context.companyName = "Pavu Retail";
        context.userId = 31;
        auto manager = WorkerManager::create(context, {worker});
        return pavu_test::await(worker->run(manager, false));
    }

    int64_t rows(const std::string& table) {
        const auto found = store_->connection()->rawQuery("SELECT COUNT(*) AS n FROM " + table);
        return found.empty() ? -1 : found[0].value("n").toInt().value_or(-1);
    }

private:
    QTemporaryDir dir_;
    std::shared_ptr<StoreDatabase> store_;
    std::shared_ptr<EnterpriseDatabase> enterprise_;
};

// The body of a goods page as the worker sends it on a first pull.
zq_http_kit::Json goodsPageBody(const zq_http_kit::Json& lastMaxId) {
    return zq_http_kit::Json{{"page", nullptr},
                             {"size", 100},
                             {"pageType", 1},
                             {"storeId", kPullStore},
                             {"lastUpdateTime", nullptr},
                             {"lastMaxId", lastMaxId},
                             {"forceRefresh", false}};
}

// Every page asked for and decoded, nothing written: the fetching share of a pull.
QCoro::Task<int64_t> fetchAllGoods(zq_http_kit::ApiService& api) {
    int64_t count = 0;
    zq_http_kit::Json lastMaxId = nullptr;
    for (;;) {
        auto answer = co_await pullGoodsPage(api, goodsPageBody(lastMaxId));
        if (answer.isLeft() || !answer.right() || !answer.right()->offlineData) co_return -1;
        const auto& goods = *answer.right()->offlineData;
        if (goods.empty()) co_return count;
        count += static_cast<int64_t>(goods.size());
        lastMaxId = *goods.back().spuData->id;
    }
}

QCoro::Task<int64_t> fetchAllSerials(zq_http_kit::ApiService& api) {
    int64_t count = 0;
    zq_http_kit::Json lastMaxId = nullptr;
    for (;;) {
        zq_http_kit::Json body{{"retailStoreId", kPullStore},
                               {"lastMaxId", lastMaxId},
                               {"lastUpdateTime", nullptr},
                               {"pageSize", 100},
                               {"forceRefresh", false}};
        auto answer = co_await getPosInvSerialStock(api, body);
        if (answer.isLeft() || !answer.right() || !answer.right()->offlineData) co_return -1;
        const auto& serials = *answer.right()->offlineData;
        if (serials.empty()) co_return count;
        count += static_cast<int64_t>(serials.size());
        lastMaxId = *serials.back().id;
    }
}

template <class Worker>
void fullPull(benchmark::State& state, const char* table,
              QCoro::Task<int64_t> (*fetchAll)(zq_http_kit::ApiService&)) {
    if (!pullServer().ok()) {
        state.SkipWithError("the dev server program did not start");
        return;
    }
    pinTo(0, benchCores().own);
    resetPeakResident();
    double pullSeconds = 0, fetchSeconds = 0;
    for (auto _ : state) {
        PullRig rig;
        QElapsedTimer timer;
        timer.start();
        const bool ok = rig.run(std::make_shared<Worker>());
        pullSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(pullSeconds);
        if (!ok || rig.rows(table) != kPullRecords) {
            state.SkipWithError("the pull did not store every record");
            return;
        }
        timer.restart();
        const int64_t fetched = pavu_test::await(fetchAll(*core_module::DI::get<zq_http_kit::ApiService>()));
        fetchSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (fetched != kPullRecords) state.SkipWithError("fetching alone did not see every record");
    }
    state.SetItemsProcessed(kPullRecords);
    state.counters["fetch_decode_share"] = fetchSeconds / pullSeconds;
    state.counters["peak_MiB"] = peakResidentMiB();
}

// Measured (Release, loaded 15-core machine): a peak of 49.1 MiB while the pull wrote through the
// searches' page cache of 24 MiB, which kept the pages written; 25.5 MiB with SQLite's default cache
// during the pull.
// Of its 0.87-0.90x the anchor's rate (pinned, medians of 3 in turns): this process's CPU time is
// the anchor's (9.4 s against 9.2: the same parse and insert; entity decoding and meta text 0.8 s
// against the anchor's dump 0.8 s), but it also writes the pairs index (0.8 s) and the searched
// rows, a quarter more pages to the file (266k writes against 209k, at the same 4 syncs a page),
// and waits for them: 3.6 s off the core against 2.7 s.
void BM_PullGoods100k(benchmark::State& state) {
    fullPull<GoodsWorker>(state, "goods", fetchAllGoods);
}
BENCHMARK(BM_PullGoods100k)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void BM_PullSerials100k(benchmark::State& state) {
    fullPull<GoodsSerialWorker>(state, "serial", fetchAllSerials);
}
BENCHMARK(BM_PullSerials100k)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// --- the plain anchor ---

// The goods columns of the store's table, bound in this order.
constexpr const char* kAnchorColumns =
    "`store_id`,`good_id`,`sales`,`stock`,`stock_sort_applicable`,`publish_status`,`spu_code`,`sku_code`,"
    "`product_name`,`bar_code`,`first_category_id`,`second_category_id`,`activity_type`,`meta`";
constexpr int kAnchorColumnCount = 14;

void anchorBindText(sqlite3_stmt* statement, int index, const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

void anchorBindInt(sqlite3_stmt* statement, int index, const nlohmann::json& value) {
    if (value.is_number_integer()) {
        sqlite3_bind_int64(statement, index, value.get<int64_t>());
    } else {
        sqlite3_bind_null(statement, index);
    }
}

std::string anchorJoined(const nlohmann::json& skus, const char* key) {
    std::string joined;
    for (std::size_t i = 0; i < skus.size(); ++i) {
        if (i) joined += ',';
        const auto found = skus[i].find(key);
        if (found != skus[i].end() && found->is_string()) joined += found->get_ref<const std::string&>();
    }
    return joined;
}

// Binds one goods' columns from its JSON, its text as the stored meta.
void anchorBindGoods(sqlite3_stmt* statement, int first, const nlohmann::json& goods) {
    static const nlohmann::json none;
    const auto& spu = goods.contains("spuData") ? goods["spuData"] : none;
    const auto field = [&spu](const char* key) -> const nlohmann::json& {
        if (!spu.is_object()) return none;
        const auto found = spu.find(key);
        return found == spu.end() ? none : *found;
    };
    const auto& skus = goods.contains("skuData") && goods["skuData"].is_array() ? goods["skuData"] : none;
    bool published = false, allMadeToOrder = true;
    for (const auto& sku : skus.is_array() ? skus : nlohmann::json::array()) {
        if (sku.value("publishStatus", 0) != 1) continue;
        published = true;
        if (sku.value("productionMethod", std::string()) != "MADE_TO_ORDER") allMadeToOrder = false;
    }
    int64_t activity = 0;
    const char* flags[] = {"isBundle", "isAddOn", "isGiftPurchase", "isPriceDrop", "isPresale"};
    for (int bit = 0; bit < 5; ++bit)
        if (field(flags[bit]).is_boolean() && field(flags[bit]).get<bool>()) activity |= int64_t{1} << bit;
    const auto& sales = field("sales");
    sqlite3_bind_int64(statement, first, kPullStore);
    anchorBindInt(statement, first + 1, field("goodsId"));
    sqlite3_bind_double(
        statement, first + 2,
        sales.is_string() ? std::strtod(sales.get_ref<const std::string&>().c_str(), nullptr) : 0.0);
    sqlite3_bind_double(statement, first + 3, 0.0);
    sqlite3_bind_int(statement, first + 4, published && allMadeToOrder ? 0 : 1);
    anchorBindInt(statement, first + 5, field("publishStatus"));
    anchorBindText(statement, first + 6, field("spuCode"));
    const std::string skuCodes = skus.is_array() ? anchorJoined(skus, "skuCode") : std::string();
    const std::string barcodes = skus.is_array() ? anchorJoined(skus, "barcode") : std::string();
    sqlite3_bind_text(statement, first + 7, skuCodes.data(), static_cast<int>(skuCodes.size()),
                      SQLITE_TRANSIENT);
    anchorBindText(statement, first + 8, field("name"));
    sqlite3_bind_text(statement, first + 9, barcodes.data(), static_cast<int>(barcodes.size()),
                      SQLITE_TRANSIENT);
    anchorBindInt(statement, first + 10, field("firstCategoryId"));
    anchorBindInt(statement, first + 11, field("secondCategoryId"));
    sqlite3_bind_int64(statement, first + 12, activity);
    const std::string meta = goods.dump();
    sqlite3_bind_text(statement, first + 13, meta.data(), static_cast<int>(meta.size()), SQLITE_TRANSIENT);
}

// A store file of the store's schema opened through plain SQLite, with one prepared statement
// per page length (the full pages share one).
class AnchorStore {
public:
    explicit AnchorStore(const std::filesystem::path& path) {
        {
            StoreDatabase schema;  // the store's tables, indexes and triggers
            schema.openAt(path);
            schema.close();
        }
        sqlite3_open(path.string().c_str(), &db_);
    }
    ~AnchorStore() {
        for (auto& [rows, statement] : inserts_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    AnchorStore(const AnchorStore&) = delete;
    AnchorStore& operator=(const AnchorStore&) = delete;

    void writePage(const nlohmann::json& goods) {
        sqlite3_stmt* insert = insertOf(goods.size());
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (std::size_t i = 0; i < goods.size(); ++i)
            anchorBindGoods(insert, static_cast<int>(i) * kAnchorColumnCount + 1, goods[i]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    void writeCursor(const std::string& time) {
        const std::string sql = "INSERT INTO sync_time (store_id, good_time) VALUES (" +
                                std::to_string(kPullStore) + ", '" + time + "')";
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    int64_t rows() {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM goods", -1, &count, nullptr);
        const int64_t n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
        sqlite3_finalize(count);
        return n;
    }

private:
    sqlite3_stmt* insertOf(std::size_t rows) {
        auto& statement = inserts_[rows];
        if (statement) return statement;
        std::string group = "(";
        for (int c = 0; c < kAnchorColumnCount; ++c) group += c ? ",?" : "?";
        group += ")";
        std::string sql = std::string("INSERT OR REPLACE INTO goods (") + kAnchorColumns + ") VALUES ";
        for (std::size_t i = 0; i < rows; ++i) sql += (i ? "," : "") + group;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        return statement;
    }

    sqlite3* db_ = nullptr;
    std::map<std::size_t, sqlite3_stmt*> inserts_;
};

// The pages asked for with a plain request each, waited for in a local event loop.
nlohmann::json anchorPage(QNetworkAccessManager& network, const QUrl& url, const nlohmann::json& lastMaxId) {
    const zq_http_kit::Json last = lastMaxId.is_number_integer() ? zq_http_kit::Json(lastMaxId.get<int64_t>())
                                                                 : zq_http_kit::Json(nullptr);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = network.post(request, QByteArray::fromStdString(goodsPageBody(last).dump()));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    return nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

void BM_AnchorPullGoods100k(benchmark::State& state) {
    if (!pullServer().ok()) {
        state.SkipWithError("the dev server program did not start");
        return;
    }
    pinTo(0, benchCores().own);
    resetPeakResident();
    const QUrl url(QString::fromStdString(pullServer().baseUrl() + "/pos/posPull/storeGoodsOfflineRecordV3"));
    double seconds = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        AnchorStore store(std::filesystem::path(dir.path().toStdString()) / "store_7.db");
        QNetworkAccessManager network;
        QElapsedTimer timer;
        timer.start();
        nlohmann::json lastMaxId = nullptr;
        std::string newest;
        for (;;) {
            const auto page = anchorPage(network, url, lastMaxId);
            const auto& info = page["info"];
            const auto& goods = info["offlineData"];
            if (!goods.is_array() || goods.empty()) break;
            newest = info.value("serverTime", std::string());
            store.writePage(goods);
            lastMaxId = goods.back()["spuData"]["id"];
        }
        store.writeCursor(newest);
        seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (store.rows() != kPullRecords) state.SkipWithError("the anchor did not store every record");
    }
    state.SetItemsProcessed(kPullRecords);
    state.counters["peak_MiB"] = peakResidentMiB();
}
BENCHMARK(BM_AnchorPullGoods100k)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
