// The download dialog as the dashboard opens it: a dialog route of the application router over
// the dashboard, following the bloc; Retry, Cancel, and its removal after a success. Then the
// whole road from a folder without databases, through dev servers and the real sync worker.
#include "pos_module/src/screen/download_offline_package/download_offline_package_page.h"

#include "pos_module/test/download_offline_package_fixture.h"

#include "core_module/src/download/download.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_controls.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_desktop_layout.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_desk_layout.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_route.h"
#include "tests/support/test_paths.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_download_kit/test/support/file_server.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProgressBar>

#include <minizip/zip.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

namespace pos_module::testing {
namespace {

// The result starts as failure so that an empty one can only have been written by the closing
// dialog. `done` is set after it, so once `done` is true the result is final.
struct OfflineDialogOpened {
    bool done = false;
    std::optional<DownloadOfflinePackageResult> result = DownloadOfflinePackageResult::failure;
};

// Writes through the pointer when the dialog closes, long after the call has returned, so the
// struct has to outlive the task. The tests declare it before the task for that reason.
QCoro::Task<> openOfflineDialog(OfflinePackageInfo info, OfflineDialogOpened* into) {
    auto opening = openDownloadOfflinePackagePage(std::move(info));
    into->result = co_await std::move(opening);
    into->done = true;
}

// Fires the tap on the gesture detector directly, without mouse events or a position. The cast is
// unchecked, so only a ButtonBox may be passed; the assertion covers null alone.
void offlineTap(QWidget* button) {
    ASSERT_TRUE(button);
    static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap();
}

class DownloadOfflinePackagePageTest : public DownloadOfflinePackageFixture {
protected:
    // Pages released with deleteLater() remain children of the window until their deferred delete
    // is delivered. Delivering it first keeps a closed dialog from being found; the visibility
    // test passes over those that are hidden.
    DownloadOfflinePackagePage* dialog() const {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* page : window.findChildren<DownloadOfflinePackagePage*>())
            if (page->isVisible()) return page;
        return nullptr;
    }
    // Asks the router's stack and not the widgets, so a test can tell a route that is still open
    // from a page that is merely still there.
    bool dialogRouteOpen() const {
        for (const auto& route : router->stack())
            if (route->settings().name == QLatin1String(kDownloadOfflinePackageRouteName)) return true;
        return false;
    }
    // Only works out the paths. The tests using it create no database files in these folders, so
    // both databases count as missing.
    OfflinePackageInfo missingStore() const {
        return localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders);
    }
    // Feeds a status to the bloc as an event, without a real download, and lets the queued work
    // run, so the layout already shows it when this returns.
    void report(const std::shared_ptr<DownloadOfflinePackageBloc>& bloc,
                DownloadOfflinePackageStatus status) {
        bloc->add(DownloadOfflineUpdateStatus{std::move(status), missingStore()});
        ASSERT_TRUE(spinPastQueued());
    }
};

// The first half feeds statuses and reads the widgets; the second checks that success closes the
// dialog without a tap and without a result.
TEST_F(DownloadOfflinePackagePageTest, TheDialogFollowsTheBlocAndGoesByItselfAfterASuccess) {
    auto bloc = makeBloc();
    OfflineDialogOpened opened;
    auto opening = openOfflineDialog(missingStore(), &opened);
    ASSERT_TRUE(spinUntil([&] { return dialog() != nullptr; }));
    EXPECT_TRUE(window.findChild<core_module::DialogRoute*>());
    auto* layout = dialog()->layout();
    EXPECT_LE(layout->findChild<QWidget*>(QStringLiteral("downloadOfflinePackageBox"))->width(), 600);

    struct Step {
        DownloadOfflinePackageStatus status;
        const char* percent;
        int bar;
    };
    // The label cuts the percentage down and the bar counts in thousandths: 0.999 becomes 99% and
    // 999, not 100%, so the label does not claim completion early. Loading has no number of its
    // own and is shown as 1%, with the bar at 10.
    const Step kSteps[] = {
        {DownloadOfflinePackageLoading{}, "1%", 10},
        {DownloadOfflinePackageProgress{0.1}, "10%", 100},
        {DownloadOfflinePackageProgress{0.999}, "99%", 999},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.percent);
        report(bloc, step.status);
        EXPECT_TRUE(layout->progressView()->isVisible());
        EXPECT_FALSE(layout->failureView()->isVisible());
        EXPECT_EQ(layout->percentText(), QString::fromLatin1(step.percent));
        EXPECT_EQ(layout->progressBar()->value(), step.bar);
    }

    // removed a moment after the success, without a tap
    bloc->add(DownloadOfflineUpdateStatus{DownloadOfflinePackageSuccessful{}, missingStore()});
    ASSERT_TRUE(spinUntil([&] { return opened.done; }));
    // Removing the route by name completes the dialog with no value. Since the field started as
    // failure, an empty result shows that the completion really wrote it.
    EXPECT_FALSE(opened.result);
    EXPECT_FALSE(dialogRouteOpen());
    EXPECT_EQ(dialog(), nullptr);
    // The navigator's line is searched for among all records, because the sink also collects the
    // lines of the bloc and others. The source attribute makes sure that it came from the
    // navigator.
    bool logged = false;
    for (const auto& record : sink->records)
        logged = logged ||
                 (record.message == QStringLiteral("removeByName DownloadOfflinePackageRoute") &&
                  record.attributes.value(QStringLiteral("logger_source")) == QStringLiteral("navigator"));
    EXPECT_TRUE(logged);
}

// Both buttons start a new check; they differ in what happens to the dialog. Retry keeps it open
// and returns to the progress view, while Cancel closes it with failure as the check goes on.
TEST_F(DownloadOfflinePackagePageTest, RetryChecksAgainAndCancelClosesWithFailureWhileTheCheckGoesOn) {
    auto bloc = makeBloc();
    OfflineDialogOpened opened;
    auto opening = openOfflineDialog(missingStore(), &opened);
    ASSERT_TRUE(spinUntil([&] { return dialog() != nullptr; }));
    auto* layout = dialog()->layout();

    report(bloc, DownloadOfflinePackageFailure{DownloadOfflineFailureType::verificationFailed});
    EXPECT_TRUE(layout->failureView()->isVisible());
    EXPECT_FALSE(layout->progressView()->isVisible());
    EXPECT_EQ(layout->retryButton()->accessibleName(), QStringLiteral("Retry"));
    EXPECT_EQ(layout->cancelButton()->accessibleName(), QStringLiteral("Cancel"));
    EXPECT_EQ(layout->retryButton()->size(), QSize(106, 36));

    // Retry: the check runs again, the store file is missing, so a download starts
    offlineTap(layout->retryButton());
    // The dev server refuses the package task and the next attempt is an hour away, so the started
    // download stays at exactly one while this waits.
    ASSERT_TRUE(
        spinUntil([&] { return downloads.running().size() == 1u && layout->progressView()->isVisible(); }));
    EXPECT_EQ(layout->percentText(), QStringLiteral("1%"));
    // Empties running(), so that the single download awaited after Cancel can only come from the
    // check that Cancel leaves behind.
    downloads.cancelAll();

    // Cancel: the dialog closes with failure and the check goes on behind it
    report(bloc, DownloadOfflinePackageFailure{DownloadOfflineFailureType::packageUnavailable});
    offlineTap(layout->cancelButton());
    ASSERT_TRUE(spinUntil([&] { return opened.done; }));
    // Cancel hands failure back to whoever opened the dialog, whereas a success completes it with
    // no value at all.
    EXPECT_EQ(opened.result, DownloadOfflinePackageResult::failure);
    EXPECT_FALSE(dialogRouteOpen());
    ASSERT_TRUE(spinUntil([&] { return downloads.running().size() == 1u; }));
    // Lets late events reach the bloc before its state is read. Loading, in place of the failure
    // reported just before the tap, shows that the new check reached the bloc although the dialog
    // was gone.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(bloc->state(), DownloadOfflinePackageState{DownloadOfflinePackageLoading{}});
}

TEST_F(DownloadOfflinePackagePageTest, TheRouteNeedsItsArgumentsButThePageReadsOnlyTheBloc) {
    // A route built from its name alone carries no arguments, and building its page throws instead
    // of showing a dialog with no store to work for.
    EXPECT_THROW(buildDownloadOfflinePackageRoutePage(
                     core_module::PageRouteInfo(QString::fromLatin1(kDownloadOfflinePackageRouteName))),
                 core_module::MissingOrInvalidParameterError);
    const auto* declaration = router->declarationOf(QString::fromLatin1(kDownloadOfflinePackageRouteName));
    ASSERT_TRUE(declaration);
    EXPECT_EQ(declaration->kind, core_module::RouteKind::dialog);
    // without a dashboard the dialog still opens, showing a loading state
    std::unique_ptr<QWidget> page(buildDownloadOfflinePackageRoutePage(
        downloadOfflinePackageRoute(DownloadOfflinePackageRouteArgs(missingStore()))));
    // Nothing registered a dashboard entry in DI here, so the page has no bloc to follow. It is
    // built without the router, and the unique_ptr deletes it.
    auto* layout = static_cast<DownloadOfflinePackagePage*>(page.get())->layout();
    EXPECT_EQ(layout->percentText(), QStringLiteral("1%"));
    offlineTap(layout->retryButton());  // nothing to ask: no bloc
}

// Pictures of the two views over the desktop dashboard for people to look at; written to
// $PAVU_SCREENSHOT_DIR, or to "screenshots" in the build folder.
TEST_F(DownloadOfflinePackagePageTest, RendersTheProgressAndTheFailureViewOverTheDashboard) {
    service_module::OpenUserPermission cashier;
    cashier.posCashierSee = true;
    cashier.posOrdersSee = true;
    cashier.posMemberView = true;
    // The user stub and the session get the same permission, so the dashboard hears one answer
    // whichever of the two it asks.
    userStub->granted = cashier;
    PosDashboardSession session;
    session.store = {kOfflineStoreA, QStringLiteral("Main Street")};
    session.stores = {session.store};
    session.permission = [cashier] { return cashier; };
    session.userName = [] { return QStringLiteral("Ana Cashier"); };
    session.mail = [] { return QStringLiteral("ana@example.com"); };
    session.headImg = [] { return QString(); };
    session.phone = [] { return QString(); };
    session.loginMethod = []() -> QCoro::Task<std::optional<int>> { co_return 1; };
    auto dashboardBloc = std::make_shared<PosDashboardBloc>(std::move(session));
    auto appBloc = std::make_shared<core_module::AppBloc>(core_module::LanguageMode::en, QColor());
    // Filled in when the router builds the page through the factory below, not when the factory is
    // assigned; until then the wait further down sees null.
    PosDashboardDesktopLayout* dashboard = nullptr;
    dashboardFactory() = [&] {
        PosDashboardDesktopLayoutOptions options;
        options.bloc = dashboardBloc;
        options.navigator = navigator;
        options.appBloc = appBloc;
        options.user = userStub;
        options.connection = checkerHolder.get();
        options.tabPage = [](const PosDeskTabItem& item) { return new QLabel(item.title); };
        dashboard = new PosDashboardDesktopLayout(std::move(options));
        return dashboard;
    };
    // The router view is a plain child of the window without a layout, so it does not follow the
    // window's size and is resized by hand.
    window.resize(1280, 800);
    view->resize(window.size());
    // SetUp() has already pushed the dashboard route with the plain label. The factory is read
    // only when a page is built, so the route has to be replaced after the factory is set.
    router->replace(core_module::PageRouteInfo(QStringLiteral("PosDashboardRoute")));
    // Waits for the tab items as well as for the widget, since a picture taken before they arrive
    // would show a dashboard without its tabs.
    ASSERT_TRUE(spinUntil(
        [&] { return dashboard && dashboard->isVisible() && !dashboardBloc->state().tabItems.empty(); }));

    auto bloc = makeBloc();
    OfflineDialogOpened opened;
    auto opening = openOfflineDialog(missingStore(), &opened);
    ASSERT_TRUE(spinUntil([&] { return dialog() != nullptr; }));
    const QString folder = qEnvironmentVariableIsSet("PAVU_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("PAVU_SCREENSHOT_DIR")
                               : QString::fromStdString((pavu_test::binaryDir() / "screenshots").string());
    ASSERT_TRUE(QDir().mkpath(folder));
    // The queued work runs first so that the picture shows the status just reported. A failed
    // assertion leaves only this lambda, so the other picture is still attempted.
    const auto picture = [&](const char* name) {
        ASSERT_TRUE(spinPastQueued());
        const QImage shot = window.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QString::fromLatin1(name))));
    };
    report(bloc, DownloadOfflinePackageProgress{0.42});
    picture("download_offline_package_progress.png");
    report(bloc, DownloadOfflinePackageFailure{DownloadOfflineFailureType::downloadFailed});
    picture("download_offline_package_failure.png");
    // These two blocs are not in `blocs`, which is the list TearDown() closes, so the test closes
    // them itself.
    dashboardBloc->close();
    appBloc->close();
}

}  // namespace
}  // namespace pos_module::testing

// The whole road of a store's databases, from a folder without them: the check, the server's
// package task and address (a dev server with a seed of its own), the zip of real database files
// served in ranges by the download kit's file server, the unpack in the real sync worker, the connection, the
// event and the dialog going away; and the failures a person sees in the dialog.
namespace pos_module::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, without an error. Binary mode keeps the
// bytes as they are, which the checksum and the zip content depend on.
std::string offlineFlowRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void offlineFlowWrite(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Gives lower-case hex, the form in which the test server announces a package's checksum.
std::string offlineFlowMd5(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

// A real zip of the entries, as bytes.
std::string offlineFlowZip(const fs::path& scratch,
                           const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::create_directories(scratch.parent_path());
    // The archive is written to a file on disk and read back afterwards. If it cannot be created
    // the function returns an empty string, which a caller can test for.
    zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return {};
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        // The entry name is stored just as given, including any "../" in it; the test with
        // packages leaving their folder relies on this.
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        // An entry without content is still opened and closed, so it appears in the archive with
        // length zero.
        if (!content.empty()) zipWriteInFileInZip(zip, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the archive's directory at the end of the file, so the bytes may be read only
    // after this.
    zipClose(zip, nullptr);
    const std::string bytes = offlineFlowRead(scratch);
    // The scratch file goes again, so it does not turn up in everythingElse() and the next archive
    // can use the same path.
    fs::remove(scratch);
    return bytes;
}

// Both pointers are written when the dialog closes, so the caller's variables have to live until
// then. `result` is written before `done`, which makes `done` the one to wait for.
QCoro::Task<> offlineFlowOpenDialog(OfflinePackageInfo info, bool* done,
                                    std::optional<DownloadOfflinePackageResult>* result) {
    auto opening = openDownloadOfflinePackagePage(std::move(info));
    *result = co_await std::move(opening);
    *done = true;
}

// Every file under a folder, by path relative to it.
std::vector<std::string> offlineFlowFiles(const fs::path& folder) {
    std::vector<std::string> files;
    // With an error code in place of exceptions, a folder that does not exist simply gives an
    // empty list. Directories are listed along with files, so a folder that was newly made or
    // removed also changes the result.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        files.push_back(fs::relative(it->path(), folder).generic_string());
    // The order of directory iteration is unspecified; sorting makes two listings comparable with
    // ==.
    std::sort(files.begin(), files.end());
    return files;
}

// Adds a second dev server that accepts the package task, a file server for the zip and a download
// manager with a real downloader. The base fixture's server still answers the reachability probe,
// while its own `downloads` stays idle here.
class DownloadOfflinePackageFlowTest : public DownloadOfflinePackageFixture {
protected:
    void TearDown() override {
        if (HasFailure())
            for (const auto& record : sink->records) std::cerr << record.message.toStdString() << "\n";
        // The base closes the blocs first, and they hold a plain pointer to flowDownloads, a
        // member of this class and therefore destroyed before the base's members. The servers stop
        // only after that, so a closing bloc still finds them.
        DownloadOfflinePackageFixture::TearDown();
        if (packageApi) packageApi->stop();
        files.stop();
    }

    // The enterprise's and the store's database files as the server packs them: made by the sync
    // worker in a staging folder, never where the till keeps its own.
    std::vector<std::pair<std::string, std::string>> databaseEntries(bool withEnterprise) {
        const fs::path staging = fs::path(dir.filePath(QStringLiteral("staging")).toStdString());
        fs::create_directories(staging);
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (staging / "enterprise_7.db").string();
        init.storeDbPath = (staging / "store_12.db").string();
        tell(std::move(init));
        // Closed before the files are read, so the worker no longer has them open when their bytes
        // are copied and the folder is deleted.
        tell(data_module::CloseStoreDbMessage{});
        std::vector<std::pair<std::string, std::string>> entries;
        if (withEnterprise)
            entries.emplace_back("enterprise_7.db", offlineFlowRead(staging / "enterprise_7.db"));
        // The store's entry goes last; the checksum test takes entries.back() as the store
        // database.
        entries.emplace_back("store_12.db", offlineFlowRead(staging / "store_12.db"));
        fs::remove_all(staging);
        return entries;
    }

    // The package's file on the file server, and the API server whose task answers `packageId`
    // and whose query gives the file's address and `md5`.
    void servePackage(const std::string& zip, const std::string& md5,
                      const std::string& packageId = "pkg-1") {
        // The file server starts once and keeps its address, while this function may run several
        // times in one test. Later calls only replace the file it serves.
        if (!filesStarted) {
            ASSERT_GT(files.start(), 0);
            filesStarted = true;
        }
        files.setFile("/package.zip", zip);
        const fs::path seed = fs::path(dir.filePath(QStringLiteral("seed")).toStdString());
        fs::create_directories(seed);
        // A second call finds these files already in the seed folder, hence the overwrite option;
        // without it the copy would throw.
        for (const char* kept : {"member_order_coupons.json", "online_payment_scripts.json"})
            fs::copy_file(devserver::DevServer::defaultSeedDir() / kept, seed / kept,
                          fs::copy_options::overwrite_existing);
        // The two answers belong together: the task returns the package id, and the query
        // describes the package under that same id. `md5` is passed on as given and need not match
        // the zip, which is how a test announces a wrong checksum.
        nlohmann::json routes = nlohmann::json::array();
        routes.push_back({{"method", "POST"},
                          {"path", "/api/pos/posOfflineSyncTask/createTask"},
                          {"info", {{"packageId", packageId}, {"packageStatus", "1"}}}});
        routes.push_back({{"method", "POST"},
                          {"path", "/api/pos/posOfflineSyncTask/queryByPackageId"},
                          {"info",
                           {{"packageId", packageId},
                            {"downloadUrl", files.url("/package.zip").toStdString()},
                            {"fileMd5", md5},
                            {"enterpriseId", kOfflineEnterprise},
                            {"storeId", kOfflineStoreA}}}});
        offlineFlowWrite(seed / "routes.json", routes.dump());
        // The seed folder is complete before the server is made from it. Each call makes a new
        // server, so the API service and the download manager below are rebuilt to follow its
        // address.
        packageApi = std::make_unique<devserver::DevServer>(seed);
        ASSERT_GT(packageApi->start(), 0);
        // The downloader does not depend on the API server, so it is built once, its callbacks are
        // registered once, and it is kept for later calls.
        if (!fileDownload) {
            // the download service of the test, its folders in the temporary folder
            zq_download_kit::FileDownloader::Options options;
            options.recordsFolder = dir.filePath(QStringLiteral("downloads/records"));
            options.documentsFolder = dir.filePath(QStringLiteral("downloads/documents"));
            options.temporaryFolder = dir.filePath(QStringLiteral("downloads/tmp"));
            options.applicationSupportFolder = dir.filePath(QStringLiteral("downloads/support"));
            options.retryDelay = std::chrono::milliseconds(20);
            fileDownloader = std::make_unique<zq_download_kit::FileDownloader>(options);
            fileDownload = std::make_unique<core_module::Download>(*fileDownloader);
            fileDownload->registerCallbacks();
        }
        packageApiService = std::make_shared<zq_http_kit::ApiService>(
            packageApi->baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        // Replaces and destroys the previous manager, so a bloc made with it has to be closed
        // before this function is called again. The step of one millisecond lets repeated attempts
        // follow at once, in contrast to the hour in the base fixture.
        flowDownloads = std::make_unique<OfflinePackageDownloadManager>(
            OfflinePackageDownloadParams{.api = packageApiService,
                                         .worker = workerHandle,
                                         .download = fileDownload.get(),
                                         .folders = folders,
                                         .retryStep = std::chrono::milliseconds(1)});
    }

    // The counterpart of makeBloc() that uses the manager with the real downloader and also
    // records each status. It needs servePackage() to have run, since flowDownloads is null before
    // that.
    std::shared_ptr<DownloadOfflinePackageBloc> makeFlowBloc() {
        using core_module::DI;
        auto bloc = std::make_shared<DownloadOfflinePackageBloc>(DownloadOfflinePackageBloc::Params{
            .connectivity = checkerHolder.get(), .downloads = flowDownloads.get(), .folders = folders});
        if (DI::isRegistered<DashboardOfflinePackage>()) DI::unregister<DashboardOfflinePackage>();
        DI::registerSingleton<DashboardOfflinePackage>(
            std::make_shared<DownloadOfflinePackageDashboardSide>(bloc));
        blocs.push_back(bloc);
        // Starts a fresh record for each bloc; otherwise failed() could be satisfied by the last
        // status of an earlier case.
        statesSeen.clear();
        stateSubscription = bloc->stream().listen(
            [this](const DownloadOfflinePackageState& s) { statesSeen.push_back(s.status); });
        return bloc;
    }

    DownloadOfflinePackagePage* dialog() const {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* page : window.findChildren<DownloadOfflinePackagePage*>())
            if (page->isVisible()) return page;
        return nullptr;
    }
    bool dialogRouteOpen() const {
        for (const auto& route : router->stack())
            if (route->settings().name == QLatin1String(kDownloadOfflinePackageRouteName)) return true;
        return false;
    }
    // Gives the body of the first task request, or nothing if none was sent. Later requests, such
    // as those after a Retry, are not looked at.
    std::optional<nlohmann::json> createTaskBody() const {
        for (const auto& request : packageApi->requests())
            if (request.path == "/api/pos/posOfflineSyncTask/createTask")
                return nlohmann::json::parse(request.body);
        return std::nullopt;
    }
    // Looks at the latest status only, so it turns false again when a Retry moves the bloc on, and
    // is false before the first status.
    bool failed() const {
        return !statesSeen.empty() &&
               std::holds_alternative<DownloadOfflinePackageFailure>(statesSeen.back());
    }
    // What lies beside the application-support folder and the temporary folder's offline files.
    std::vector<std::string> everythingElse() const {
        // Paths are relative to the temporary folder and dropped by how they begin. With
        // outside/keep.txt in place, the list holds "outside" and "outside/keep.txt", while
        // anything under support, home, seed or downloads is left out because a normal run writes
        // there.
        auto all = offlineFlowFiles(fs::path(dir.path().toStdString()));
        std::erase_if(all, [](const std::string& p) {
            return p.rfind("support", 0) == 0 || p.rfind("home", 0) == 0 || p.rfind("seed", 0) == 0 ||
                   p.rfind("downloads", 0) == 0;
        });
        return all;
    }

    zq_download_kit::testing::FileServer files;
    bool filesStarted = false;
    // The order matters here too: fileDownload is built on *fileDownloader, and flowDownloads
    // holds a pointer to fileDownload, so each is destroyed before the one it uses.
    std::unique_ptr<zq_download_kit::FileDownloader> fileDownloader;
    std::unique_ptr<core_module::Download> fileDownload;
    std::unique_ptr<devserver::DevServer> packageApi;
    std::shared_ptr<zq_http_kit::ApiService> packageApiService;
    std::unique_ptr<OfflinePackageDownloadManager> flowDownloads;
    std::vector<DownloadOfflinePackageStatus> statesSeen;
    core_module::StreamSubscription stateSubscription;
};

// Follows one package from the missing files to the open connection, then checks each station
// afterwards: the statuses, the request, the files on disk, the connection and the event.
TEST_F(DownloadOfflinePackageFlowTest,
       FromAnEmptyFolderTheDatabasesAreDownloadedUnpackedConnectedAndAnnouncedOnce) {
    const std::string zip =
        offlineFlowZip(fs::path(dir.filePath("scratch.zip").toStdString()), databaseEntries(true));
    ASSERT_FALSE(zip.empty());
    servePackage(zip, offlineFlowMd5(zip));
    auto bloc = makeFlowBloc();
    const auto before = localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders);
    // The entries were made in the staging folder, so even though the worker has just created
    // databases, the till's own folder must still be empty.
    ASSERT_FALSE(before.enterpriseDbExists || before.storeDbExists);

    // as the dashboard does it: the check, then the dialog for what is missing
    bloc->add(DownloadOfflineCheckDB{});
    bool done = false;
    std::optional<DownloadOfflinePackageResult> result = DownloadOfflinePackageResult::failure;
    auto opening = offlineFlowOpenDialog(before, &done, &result);
    ASSERT_TRUE(spinUntil([&] { return done; }, 60000)) << "the dialog never went";
    EXPECT_FALSE(result);
    EXPECT_FALSE(dialogRouteOpen());
    // The event is awaited separately, since the dialog's closing does not say whether it has been
    // delivered yet.
    ASSERT_TRUE(spinUntil([&] { return connectedEvents.count() == 1; }));

    ASSERT_FALSE(statesSeen.empty());
    EXPECT_EQ(statesSeen.front(), DownloadOfflinePackageStatus(DownloadOfflinePackageLoading{}));
    EXPECT_EQ(statesSeen.back(), DownloadOfflinePackageStatus(DownloadOfflinePackageSuccessful{}));
    // Finds the first progress status wherever it stands, because the number of statuses before
    // and after it depends on how the download proceeds.
    const auto firstProgress = std::find_if(statesSeen.begin(), statesSeen.end(), [](const auto& s) {
        return std::holds_alternative<DownloadOfflinePackageProgress>(s);
    });
    ASSERT_NE(firstProgress, statesSeen.end());
    EXPECT_DOUBLE_EQ(std::get<DownloadOfflinePackageProgress>(*firstProgress).progress, 0.1);

    const auto body = createTaskBody();
    ASSERT_TRUE(body);
    // Both kinds are requested because neither file exists. A JSON array compares in order, so the
    // store has to come first.
    EXPECT_EQ((*body)["dbType"], nlohmann::json::array({"store", "enterprise"}));
    EXPECT_EQ((*body)["storeId"], kOfflineStoreA);
    EXPECT_EQ((*body)["forceRefresh"], false);

    const auto after = localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders);
    EXPECT_TRUE(after.enterpriseDbExists && after.storeDbExists);
    // The path is the application-support folder, then database_ with the flavor dev, then
    // enterprise 7.
    EXPECT_EQ(fs::path(after.storeDbPath.toStdString()).parent_path(),
              fs::path(dir.filePath("support").toStdString()) / "database_dev" / "7");
    EXPECT_TRUE(storeDatabaseConnected());
    EXPECT_TRUE(bloc_lines().contains(QStringLiteral("是否需要检查升级数据库[false]")));
    // Gives a second event time to arrive before the count is read again; the wait above would
    // have been content with the first of two.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(connectedEvents.count(), 1);
}

TEST_F(DownloadOfflinePackageFlowTest, AWrongChecksumShowsTheFailureAndRetrySucceedsWithAGoodPackage) {
    const auto entries = databaseEntries(true);
    const std::string good = offlineFlowZip(fs::path(dir.filePath("scratch.zip").toStdString()), entries);
    // Also a valid zip with a real store database in it, so the checksum is what tells it apart
    // from the announced package.
    const std::string other = offlineFlowZip(fs::path(dir.filePath("scratch.zip").toStdString()),
                                             {entries.back(), {"note.txt", "not the package announced"}});
    // the file served first is not the one whose checksum the server announces
    servePackage(other, offlineFlowMd5(good));
    auto bloc = makeFlowBloc();
    bloc->add(DownloadOfflineCheckDB{});
    bool done = false;
    std::optional<DownloadOfflinePackageResult> result;
    auto opening =
        offlineFlowOpenDialog(localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders), &done, &result);
    ASSERT_TRUE(spinUntil([&] { return failed(); }, 60000));
    EXPECT_EQ(statesSeen.back(), DownloadOfflinePackageStatus(DownloadOfflinePackageFailure{
                                     DownloadOfflineFailureType::verificationFailed}));
    // The bloc's status comes before the widgets have followed it, so the visible failure view is
    // waited for on its own. The Retry button is tapped on that view further down.
    ASSERT_TRUE(
        spinUntil([&] { return dialog() != nullptr && dialog()->layout()->failureView()->isVisible(); }));
    // After a checksum failure no store database may be in place; otherwise the next check would
    // find a file and take the store as present.
    EXPECT_FALSE(localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders).storeDbExists);
    EXPECT_EQ(connectedEvents.count(), 0);

    // the right file is there now
    files.setFile("/package.zip", good);
    static_cast<core_module::detail::ButtonBox*>(dialog()->layout()->retryButton())->gestureDetector()->tap();
    // Only the served file has changed; the package id and the announced checksum are the same.
    // Retry can therefore succeed only by fetching the file again.
    ASSERT_TRUE(spinUntil([&] { return done; }, 60000));
    EXPECT_FALSE(result);
    ASSERT_TRUE(spinUntil([&] { return connectedEvents.count() == 1; }));
    EXPECT_TRUE(storeDatabaseConnected());
}

// A package that tries to write outside its folders ends in the failure view, and nothing outside
// the application-support and temporary folders is written, emptied or deleted.
TEST_F(DownloadOfflinePackageFlowTest, APackageLeavingItsFolderEndsInTheFailureView) {
    // A neighbour of the support folder inside the temporary one, so a path that climbs out could
    // really reach it. The file in it shows whether the folder was emptied or overwritten.
    const fs::path outside = fs::path(dir.filePath("outside").toStdString());
    offlineFlowWrite(outside / "keep.txt", "kept");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::string packageId;
    };
    // Counted from support/database_dev/7, three steps up reach the temporary folder, so the first
    // entry name would end in outside/evil.txt. The second case has a harmless archive and puts
    // the climb in the package id. Both are announced with their true checksum, so the failure is
    // not a checksum mismatch.
    const Case kCases[] = {
        {"an entry climbing out", {{"store_12.db", "x"}, {"../../../outside/evil.txt", "evil"}}, "pkg-1"},
        {"a package id climbing out", {{"store_12.db", "x"}}, "../../outside"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string zip =
            offlineFlowZip(fs::path(dir.filePath("scratch.zip").toStdString()), c.entries);
        if (packageApi) packageApi->stop();
        servePackage(zip, offlineFlowMd5(zip), c.packageId);
        // Taken after the archive, the seed and the server are set up, so that any difference
        // found later comes from handling the package.
        const auto before = everythingElse();
        auto bloc = makeFlowBloc();
        bloc->add(DownloadOfflineCheckDB{});
        ASSERT_TRUE(spinUntil([&] { return failed(); }, 60000));
        // Compares names only, so the content of keep.txt is checked separately on the next line.
        EXPECT_EQ(everythingElse(), before);
        EXPECT_EQ(offlineFlowRead(outside / "keep.txt"), "kept");
        EXPECT_FALSE(fs::exists(outside / "evil.txt"));
        EXPECT_EQ(connectedEvents.count(), 0);
        // Closed within the loop because the next servePackage() destroys the download manager
        // this bloc points to.
        await(bloc->closeAfterDisconnect());
    }
}

}  // namespace
}  // namespace pos_module::testing
