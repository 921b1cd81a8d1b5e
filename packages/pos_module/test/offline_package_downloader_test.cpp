// The offline package download against tools/devserver, the real download service and the real
// sync worker, with the retry step shortened.
#include "pos_module/src/manager/offline_package/offline_package_downloader.h"
#include "pos_module/src/manager/offline_package/offline_package_download_manager.h"

#include "core_module/src/download/download.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/offline_package_stand_in.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_http_kit/src/api_service.h"

#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pos_module {
namespace {

namespace fs = std::filesystem;
using devserver::OfflinePackageStandIn;
using pavu_test::await;
using pavu_test::spinUntil;

// These two numbers recur as literals in the expected file names, "enterprise_12.db" and
// "store_311.db", so a change here has to be made there too.
constexpr int64_t kDownloadEnterpriseId = 12;
constexpr int64_t kDownloadStoreId = 311;

// Turns a status into a word that can be compared. A failure gives the name of its type, and a
// cancelled download comes out this way as "cancel". A further alternative in the variant would
// need its own line, or std::get would throw for it.
std::string statusText(const DownloadOfflinePackageStatus& status) {
    if (std::holds_alternative<DownloadOfflinePackageLoading>(status)) return "loading";
    if (std::holds_alternative<DownloadOfflinePackageProgress>(status)) return "progress";
    if (std::holds_alternative<DownloadOfflinePackageSuccessful>(status)) return "successful";
    return failureTypeName(std::get<DownloadOfflinePackageFailure>(status).failureType);
}

// Maps each file's relative path to its bytes, so two snapshots are equal only if no file was
// added, removed or changed. A missing folder gives an empty map, the same as an empty one,
// because the error code ends the loop instead of an exception. Folders without files do not show.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        contents[fs::relative(it->path(), folder).string()] = bytes.str();
    }
    return contents;
}

// Every status of one downloader, with the moment its streams ended.
struct StatusLog {
    std::vector<DownloadOfflinePackageStatus> statuses;
    bool closed = false;
    core_module::StreamSubscription subscription;

    // The callbacks hold this object's address, so a log must stay where it is while it listens.
    // It has to be attached before the download starts to have the first status.
    void listen(const OfflinePackageDownloader& downloader) {
        subscription = downloader.statusStream().listen(
            [this](const DownloadOfflinePackageStatus& s) { statuses.push_back(s); }, {},
            [this] { closed = true; });
    }
    // Ends the subscription first, so no later status is written into a destroyed log.
    ~StatusLog() { subscription.cancel(); }
    bool final() const { return !statuses.empty() && isFinalStatus(statuses.back()); }
    std::string last() const { return statuses.empty() ? "<none>" : statusText(statuses.back()); }
};

// Runs the downloader against a local server, with every folder inside one temporary directory. A
// test sets the server's script, takes params(), adjusts them if needed and lets run() carry one
// download to its end; the cancel and manager tests drive the steps themselves because they have
// to act halfway.
class OfflinePackageDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // The base address is asked for only after the server has started.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        zq_download_kit::FileDownloader::Options o;
        // The support and tmp folders are the ones that params(), enterpriseFolder() and
        // temporaryFolder() point to, so the names have to stay the same in all of them.
        o.recordsFolder = dir.filePath("records");
        o.documentsFolder = dir.filePath("docs");
        o.temporaryFolder = dir.filePath("tmp");
        o.applicationSupportFolder = dir.filePath("support");
        // The file downloader's own pause between attempts, separate from the retryStep in
        // params(), which spaces the create and query requests.
        o.retryDelay = std::chrono::milliseconds(10);
        downloader = std::make_unique<zq_download_kit::FileDownloader>(o);
        download = std::make_unique<core_module::Download>(*downloader);
        download->registerCallbacks();
        await(worker.start());
    }
    void TearDown() override {
        // The worker and the API client go before the server, so the side that asks is taken down
        // ahead of the side that answers.
        worker.stop();
        api.reset();
        server.stop();
    }

    OfflinePackageDownloadParams params() {
        // The worker is a member of the fixture, so its shared pointer gets a deleter that does
        // nothing; the default one would delete a member. The retry callback writes to waits
        // through this, so a downloader must not outlive the fixture. With a step of 2 ms the
        // waits are 0, 2, 4 and so on.
        return OfflinePackageDownloadParams{
            .api = api,
            .worker =
                std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}),
            .download = download.get(),
            .folders = {.applicationSupport = dir.filePath("support"), .flavor = config_module::Flavor::dev},
            .retryStep = std::chrono::milliseconds(2),
            .onRetryScheduled = [this](std::chrono::milliseconds wait) { waits.push_back(wait); },
        };
    }
    std::shared_ptr<OfflinePackageDownloader> makeDownloader(OfflinePackageDownloadParams p) {
        return std::make_shared<OfflinePackageDownloader>(kDownloadEnterpriseId, true, false,
                                                          kDownloadStoreId, std::move(p));
    }
    // Runs one download to its final status.
    std::vector<std::string> run(OfflinePackageStandIn::Script script, OfflinePackageDownloadParams p) {
        // The script has to be in place before start(), and so does the log, or the opening
        // "loading" could be missed.
        server.offlinePackages().setScript(std::move(script));
        auto d = makeDownloader(std::move(p));
        StatusLog log;
        log.listen(*d);
        d->start();
        // An expectation and not an assertion, because gtest's fatal assertions only work in
        // functions that return void.
        EXPECT_TRUE(spinUntil([&] { return log.final(); }, 20000)) << log.last();
        // Delivers what is still queued, so a stray status after the final one would end up in the
        // log and change the last text.
        pavu_test::drainPostedEvents();
        std::vector<std::string> texts;
        for (const auto& s : log.statuses) texts.push_back(statusText(s));
        // The texts drop the progress values, so the full statuses are kept for the test that
        // checks the fractions.
        lastStatuses = log.statuses;
        return texts;
    }
    // The path is made of the flavor and the enterprise: support/database_dev/12 for the dev
    // flavor set in params().
    fs::path enterpriseFolder() const {
        return fs::path(dir.filePath("support").toStdString()) / "database_dev" /
               std::to_string(kDownloadEnterpriseId);
    }
    fs::path temporaryFolder() const { return fs::path(dir.filePath("tmp").toStdString()); }

    // Members are destroyed from the last to the first, so the order matters: download refers to
    // *downloader and has to go before it, and the temporary directory is removed after everything
    // that uses it.
    QTemporaryDir dir;
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::unique_ptr<zq_download_kit::FileDownloader> downloader;
    std::unique_ptr<core_module::Download> download;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    // Filled by the callback of params() and not emptied by run(), so a test with several runs has
    // to clear it between them.
    std::vector<std::chrono::milliseconds> waits;
    std::vector<DownloadOfflinePackageStatus> lastStatuses;
};

TEST_F(OfflinePackageDownloaderTest, AGoodRunReportsProgressAndLeavesRealDatabasesInTheEnterpriseFolder) {
    // three ranges of 1 MiB: the download reports fractions on the way
    const auto statuses = run({.minimumStoreBytes = 2 * 1024 * 1024 + 1, .chunkDelayMs = 1}, params());
    // Needed before index 1 is read below.
    ASSERT_GE(statuses.size(), 4u);
    EXPECT_EQ(statuses.front(), "loading");
    EXPECT_EQ(statuses.back(), "successful");
    ASSERT_TRUE(std::holds_alternative<DownloadOfflinePackageProgress>(lastStatuses[1]));
    // The fixed step of 0.1 comes after "loading" and before the fractions of the transfer.
    EXPECT_EQ(std::get<DownloadOfflinePackageProgress>(lastStatuses[1]).progress, 0.1);
    std::vector<double> fractions;
    // Leaves out "loading", the 0.1 and the final status: of six statuses it reads 2, 3 and 4.
    // Writing i + 1 on the left avoids a subtraction from an unsigned size.
    for (size_t i = 2; i + 1 < lastStatuses.size(); ++i) {
        ASSERT_TRUE(std::holds_alternative<DownloadOfflinePackageProgress>(lastStatuses[i])) << i;
        fractions.push_back(std::get<DownloadOfflinePackageProgress>(lastStatuses[i]).progress);
    }
    ASSERT_GE(fractions.size(), 2u);
    // Equal neighbours are allowed, a step back is not. A first fraction below 1.0 shows that
    // progress was reported during the transfer and not only at its end.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_LT(fractions.front(), 1.0);
    EXPECT_EQ(fractions.back(), 1.0);

    for (const auto* name : {"enterprise_12.db", "store_311.db"}) {
        SCOPED_TRACE(name);
        const auto db = zq_database_kit::Database::open(enterpriseFolder() / name);
        // An empty database would list no table, so this proves real content and not just a file
        // of the right name.
        EXPECT_FALSE(db->rawQuery("SELECT name FROM sqlite_master WHERE type = 'table'").empty());
    }
    // the zip and the unpack folder are gone
    EXPECT_TRUE(fs::is_empty(temporaryFolder()));
    EXPECT_EQ(server.offlinePackages().counts().creates, 1);
    EXPECT_EQ(server.offlinePackages().counts().queries, 1);

    const auto info = localPackageInfo(kDownloadEnterpriseId, kDownloadStoreId, params().folders);
    EXPECT_TRUE(info.enterpriseDbExists);
    EXPECT_TRUE(info.storeDbExists);
}

TEST_F(OfflinePackageDownloaderTest, UnreadyUrlsAreAskedAgainAfterGrowingWaits) {
    // Four answers without URLs and a fifth with them make five queries and four waits, each wait
    // being its index times 2 ms. The package is created once: asking again does not order a new
    // one.
    const auto statuses = run({.emptyUrlQueries = 4}, params());
    EXPECT_EQ(statuses.back(), "successful");
    using std::chrono::milliseconds;
    // 0, 5, 10 and 15 seconds at full scale
    EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(0), milliseconds(2), milliseconds(4),
                                                milliseconds(6)}));
    EXPECT_EQ(server.offlinePackages().counts().queries, 5);
    EXPECT_EQ(server.offlinePackages().counts().creates, 1);
}

TEST_F(OfflinePackageDownloaderTest, AServerThatNeverDeliversEndsWithPackageUnavailable) {
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        OfflinePackageStandIn::Script script;
        const char* expected;
        int creates;
        int queries;
        std::vector<milliseconds> waits;
    };
    // The two steps have separate limits. Creation is tried 6 times, the first attempt and 5
    // retries with waits of 0 to 8 ms, and no query follows a creation that never worked. A query
    // is tried 11 times, the first and 10 retries up to 18 ms. Two failed creations stay under the
    // limit, so the third attempt succeeds and one query is enough.
    const Case cases[] = {
        {"creation failing every time",
         {.failedCreates = -1},
         "packageUnavailable",
         6,
         0,
         {milliseconds(0), milliseconds(2), milliseconds(4), milliseconds(6), milliseconds(8)}},
        {"a package never ready",
         {.emptyUrlQueries = 1000},
         "packageUnavailable",
         1,
         11,
         {milliseconds(0), milliseconds(2), milliseconds(4), milliseconds(6), milliseconds(8),
          milliseconds(10), milliseconds(12), milliseconds(14), milliseconds(16), milliseconds(18)}},
        {"creation failing twice",
         {.failedCreates = 2},
         "successful",
         3,
         1,
         {milliseconds(0), milliseconds(2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server counts over its whole life, so each case compares the difference to its own
        // start.
        const auto before = server.offlinePackages().counts();
        waits.clear();
        const auto statuses = run(c.script, params());
        EXPECT_EQ(statuses.back(), c.expected);
        EXPECT_EQ(server.offlinePackages().counts().creates - before.creates, c.creates);
        EXPECT_EQ(server.offlinePackages().counts().queries - before.queries, c.queries);
        EXPECT_EQ(waits, c.waits);
    }
}

TEST_F(OfflinePackageDownloaderTest, BadDownloadsAndBadPackagesEndWithTheirFailure) {
    struct Case {
        const char* name;
        OfflinePackageStandIn::Script script;
        // Set when the transport is to fail; the other cases get a delivered but bad package
        // through the script. The "*" is only a placeholder that the loop replaces with the
        // package's address. The dropping fault names GET, so a HEAD request is still answered.
        std::optional<devserver::Fault> fault;
        const char* expected;
    };
    const Case cases[] = {
        {"the package is not found", {}, devserver::Fault{.path = "*", .status = 404}, "downloadFailed"},
        {"the transfer drops",
         {},
         devserver::Fault{.method = "GET", .path = "*", .drop = true},
         "downloadFailed"},
        {"wrong digest",
         {.package = OfflinePackageStandIn::Package::wrongMd5},
         std::nullopt,
         "verificationFailed"},
        {"damaged archive",
         {.package = OfflinePackageStandIn::Package::damaged},
         std::nullopt,
         "unzipFailed"},
        {"entry leaving the folder",
         {.package = OfflinePackageStandIn::Package::escapingEntry},
         std::nullopt,
         "unzipFailed"},
    };
    // what a store already had stays as it was
    fs::create_directories(enterpriseFolder());
    // Plain text instead of a database: any replacement or partial write changes the bytes and
    // shows in the comparison with the snapshot.
    std::ofstream(enterpriseFolder() / "store_311.db") << "the store's own data";
    std::ofstream(enterpriseFolder() / "enterprise_12.db") << "the enterprise's own data";
    const auto before = folderContents(enterpriseFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults stay on the server until they are cleared, so the one of the case before goes
        // first.
        server.clearFaults();
        if (c.fault) {
            // only the package's own address fails: the task requests go through
            auto fault = *c.fault;
            // Package addresses are numbered by creation. The fault is added before the run
            // creates its package, so the number is worked out ahead: with no creation so far the
            // address is package-1.zip, after one it is package-2.zip.
            const int next = server.offlinePackages().counts().creates + 1;
            fault.path = "/offline/package-" + std::to_string(next) + ".zip";
            server.addFault(fault);
        }
        const auto statuses = run(c.script, params());
        EXPECT_EQ(statuses.back(), c.expected);
        EXPECT_EQ(folderContents(enterpriseFolder()), before);
        EXPECT_FALSE(fs::exists(temporaryFolder() / "x"));
        // nothing of the failed package stays to be taken up by the retry
        EXPECT_EQ(folderContents(temporaryFolder()), (std::map<std::string, std::string>{}));
    }
}

TEST_F(OfflinePackageDownloaderTest, APackageLargerThanTheMaximumIsRefusedUnreadAndARetryThenWorks) {
    auto limited = params();
    // Set on this copy alone; the second run below takes fresh parameters without the limit.
    limited.maxPackageBytes = 1000;  // the package's databases are larger
    const auto before = server.offlinePackages().counts().downloads;
    EXPECT_EQ(run({}, limited).back(), "downloadFailed");
    // The counter includes HEAD requests. One more and not two means the size was enough to refuse
    // the package before its body was asked for.
    EXPECT_EQ(server.offlinePackages().counts().downloads, before + 1);  // the HEAD alone
    EXPECT_EQ(folderContents(temporaryFolder()), (std::map<std::string, std::string>{}));
    EXPECT_FALSE(fs::exists(enterpriseFolder() / "store_311.db"));

    // Same server, folders and ids as the refused run, so its leftovers would be in the way here
    // if there were any.
    EXPECT_EQ(run({}, params()).back(), "successful");
    EXPECT_TRUE(fs::exists(enterpriseFolder() / "store_311.db"));
}

TEST_F(OfflinePackageDownloaderTest, APackageIdThatIsNoPlainNameTouchesNoFile) {
    // A step up with a slash, one with a backslash and a subfolder: in each the id is more than a
    // single folder name.
    for (const char* prefix : {"../", "..\\", "a/"}) {
        SCOPED_TRACE(prefix);
        const auto before = server.offlinePackages().counts();
        const auto statuses = run({.packageIdPrefix = prefix}, params());
        EXPECT_EQ(statuses.back(), "createDirFailed");
        // An unchanged count shows that the id is refused before the package is requested at all,
        // not after a download.
        EXPECT_EQ(server.offlinePackages().counts().downloads, before.downloads);
        // Either outcome passes: the folder was never made, or it is there and empty.
        EXPECT_FALSE(fs::exists(temporaryFolder()) && !fs::is_empty(temporaryFolder()));
        EXPECT_FALSE(fs::exists(enterpriseFolder()));
    }
}

TEST_F(OfflinePackageDownloaderTest, ACancelWhileARetryWaitsEndsItAndAsksNothingMore) {
    auto p = params();
    // The wait is the retry's index times the step, so the first retry still runs at once (0 x 1
    // h) and only the next one hangs. That gives the test a steady point at which to cancel.
    p.retryStep = std::chrono::hours(1);  // the second query would wait an hour
    // The steps of run() are repeated by hand, since run() would wait for an end that this script
    // does not reach in time.
    server.offlinePackages().setScript({.emptyUrlQueries = 1000});
    auto d = makeDownloader(std::move(p));
    StatusLog log;
    log.listen(*d);
    d->start();
    // the first retry waits 0: the second query is answered, the next waits its step
    ASSERT_TRUE(spinUntil([&] { return d->queryRetries() == 1 && d->isRetryPending(); }));
    const auto asked = server.offlinePackages().counts();
    d->cancel();
    // The pending retry is gone as soon as cancel() returns, while the final status may need the
    // event loop and is waited for.
    EXPECT_FALSE(d->isRetryPending());
    ASSERT_TRUE(spinUntil([&] { return log.final(); }));
    EXPECT_EQ(log.last(), "cancel");
    EXPECT_EQ(d->queryRetries(), 1);

    // a whole later download runs while the cancelled one asks nothing more
    const auto later = run({}, params());
    EXPECT_EQ(later.back(), "successful");
    // The later download accounts for exactly one query and one creation, so any request from the
    // cancelled one in the meantime would push the counts higher.
    EXPECT_EQ(server.offlinePackages().counts().queries, asked.queries + 1);
    EXPECT_EQ(server.offlinePackages().counts().creates, asked.creates + 1);
    EXPECT_EQ(d->queryRetries(), 1);
}

TEST_F(OfflinePackageDownloaderTest, TheManagerForgetsEndedDownloadsAndCancelAllClearsTaskRecords) {
    auto p = params();
    p.retryStep = std::chrono::hours(1);
    OfflinePackageDownloadManager manager(p);

    // a finished download leaves its task records behind
    server.offlinePackages().setScript({});
    auto done = manager.download(kDownloadEnterpriseId, true, false, kDownloadStoreId);
    StatusLog doneLog;
    doneLog.listen(*done);
    // The manager lists a download as soon as it hands it out, and drops it once it has ended.
    ASSERT_EQ(manager.running().size(), 1u);
    ASSERT_TRUE(spinUntil([&] { return doneLog.final(); }, 60000)) << doneLog.last();
    EXPECT_EQ(doneLog.last(), "successful");
    EXPECT_TRUE(manager.running().empty());
    ASSERT_TRUE(spinUntil([&] { return doneLog.closed; }));
    const auto count = doneLog.statuses.size();
    // The stream has closed by now, so the count taken before must still hold after the queue is
    // drained.
    done->cancel();  // a status after the end goes nowhere
    pavu_test::drainPostedEvents();
    EXPECT_EQ(doneLog.statuses.size(), count);
    // Records have to exist at this point, or the check for none after cancelAll() would prove
    // nothing.
    EXPECT_FALSE(downloader->allTaskRecords().empty());

    // two waiting downloads: each ends with cancel, and the records are cleared
    server.offlinePackages().setScript({.emptyUrlQueries = 1000});
    auto first = manager.download(kDownloadEnterpriseId, true, false, kDownloadStoreId);
    // Same enterprise and store as the first but with the two flags swapped; both downloads run
    // side by side.
    auto second = manager.download(kDownloadEnterpriseId, false, true, kDownloadStoreId);
    StatusLog firstLog;
    StatusLog secondLog;
    firstLog.listen(*first);
    secondLog.listen(*second);
    // Each has used its immediate retry, so both now head into a wait of an hour that only a
    // cancel can end.
    ASSERT_TRUE(spinUntil([&] { return first->queryRetries() == 1 && second->queryRetries() == 1; }));
    manager.cancelAll();
    // The list and the task records are already empty when cancelAll() returns, without a turn of
    // the event loop. The streams close later and are waited for.
    EXPECT_TRUE(manager.running().empty());
    EXPECT_TRUE(downloader->allTaskRecords().empty());
    ASSERT_TRUE(spinUntil([&] { return firstLog.closed && secondLog.closed; }));
    EXPECT_EQ(firstLog.last(), "cancel");
    EXPECT_EQ(secondLog.last(), "cancel");
    EXPECT_TRUE(first->isCancelled());
    EXPECT_FALSE(first->isRetryPending());
}

TEST(LocalPackageInfoTest, FindsTheDatabasesOfTheFlavorAndEnterprise) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const OfflinePackageFolders folders{.applicationSupport = dir.path(),
                                        .flavor = config_module::Flavor::prod};
    const fs::path folder = fs::path(dir.path().toStdString()) / "database_prod" / "7";

    // Nothing has been created yet. The paths are filled in all the same, so a caller learns where
    // the databases belong even when they are missing.
    auto missing = localPackageInfo(7, 12, folders);
    EXPECT_FALSE(missing.enterpriseDbExists);
    EXPECT_FALSE(missing.storeDbExists);
    EXPECT_EQ(missing.enterpriseDbPath.toStdString(), (folder / "enterprise_7.db").string());
    EXPECT_EQ(missing.storeDbPath.toStdString(), (folder / "store_12.db").string());
    EXPECT_EQ(missing.enterpriseId, 7);
    EXPECT_EQ(missing.storeId, 12);

    fs::create_directories(folder);
    // A few letters of text are enough, so the lookup goes by the file's presence and not by its
    // content. The two files are reported independently of each other.
    std::ofstream(folder / "store_12.db") << "store";
    auto storeOnly = localPackageInfo(7, 12, folders);
    EXPECT_FALSE(storeOnly.enterpriseDbExists);
    EXPECT_TRUE(storeOnly.storeDbExists);

    std::ofstream(folder / "enterprise_7.db") << "enterprise";
    auto both = localPackageInfo(7, 12, folders);
    EXPECT_TRUE(both.enterpriseDbExists);
    EXPECT_TRUE(both.storeDbExists);
    // another flavor's folder is another store's
    EXPECT_FALSE(
        localPackageInfo(7, 12, {.applicationSupport = dir.path(), .flavor = config_module::Flavor::uat})
            .storeDbExists);
}

}  // namespace
}  // namespace pos_module
