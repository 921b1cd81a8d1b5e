/*
 * Follows a picked file from the desktop to its stored address and, for a member photo, on to the
 * member's row. The first group runs BaseUploadFile and MemberHeadWorker against a local dev
 * server, with a sync bridge that records the changes it is given or refuses them. UploadCatcher
 * takes the server's place where the multipart content itself is checked. The last test joins the
 * editor page, the file sync manager, the worker bridge, the sync thread and the database.
 * Services are found through DI, so a test swaps one by registering another before the upload
 * starts.
 */
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "data_module/src/db/upload_file_store_db.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_page.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "pos_module/src/screen/member/page/member_editor_page.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tallo_win/src/sync_bridge.h"
#include "tallo_win/src/sync_worker_bridge.h"
#include "tallo_win/src/upload/base_upload_file.h"
#include "tallo_win/src/upload/member_head_worker.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <mutex>
#include <thread>

using core_module::DI;
using namespace tallo_win;
using core_module::PavuUploadFile;

namespace {

// The seeded dev server and UploadCatcher both answer with this address, so it is the expected
// upload result as well as the head expected in the member change.
constexpr const char* kStoredPath = "https://files.example/member/9f3a.png";

// Answers the member change with an error text, as a worker whose database write failed.
class RefusingSyncBridge : public ImmediateSyncBridge {
public:
    // A Result that holds text means failure, an empty one success. The change is recorded before
    // it is refused, so a test can tell a refused change from one that was never sent.
    QCoro::Task<Result> modifyMemberHead(int64_t memberId, QString head) override {
        sent.push_back(QStringLiteral("member %1 %2").arg(memberId).arg(head));
        co_return QStringLiteral("database is locked");
    }
};

// The upload endpoint as a small site of the test's own, keeping the multipart parts it got
// (the dev server keeps no multipart content).
class UploadCatcher {
public:
    struct Part {
        std::string name, filename, content;
    };
    UploadCatcher() {
        server_.Post("/api/file/file/uploadRandomName", [this](const httplib::Request& req,
                                                               httplib::Response& res) {
            // Requests are handled on the server's threads while the test thread may call parts(),
            // so both sides take the lock.
            std::lock_guard lock(mutex_);
            // req.files is keyed by field name, so parts are kept in name order and not in order
            // of arrival.
            for (const auto& [name, file] : req.files) parts_.push_back({name, file.filename, file.content});
            res.set_content(std::string(R"({"code":"1","message":"ok","info":{"fileName":"x","filePath":")") +
                                kStoredPath + R"("}})",
                            "application/json");
        });
        // one request per connection: an idle kept connection would hold stop()
        server_.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so port_ is settled when the constructor
        // returns and baseUrl() can be used straight away.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // stop() has to come first: join() waits for listen_after_bind() to return. Both run before
    // the members are destroyed, so no handler is left to touch the mutex or the list.
    ~UploadCatcher() {
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }
    // Returns a copy made under the lock, so the caller can go through it while further requests
    // arrive.
    std::vector<Part> parts() const {
        std::lock_guard lock(mutex_);
        return parts_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Part> parts_;
};

// A later call replaces the service for lookups that follow, which lets a test move from the dev
// server to a catcher midway.
void useApiAt(const std::string& baseUrl) {
    DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
        baseUrl, std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
}

void expectOneFilePart(const UploadCatcher& catcher, const std::string& filename,
                       const std::string& content) {
    const auto parts = catcher.parts();
    // A fatal check in a helper ends only the helper, not the calling test. It is needed here
    // because parts[0] is read next.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].filename, filename);
    EXPECT_EQ(parts[0].content, content);
}

// The dev server with the upload endpoint in a seed of its own, and ApiService on it in DI.
class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the server is built on the folder.
        std::ofstream(seed.filePath("routes.json").toStdString())
            << R"([{"method": "POST", "path": "/api/file/file/uploadRandomName",
                    "info": {"fileName": "9f3a.png", "filePath": ")"
            << kStoredPath << R"("}}])";
        server = std::make_unique<devserver::DevServer>(seed.path().toStdString());
        // The address is read only after a successful start; 0 means the server did not start.
        ASSERT_NE(server->start(), 0);
        useApiAt(server->baseUrl());
    }
    void TearDown() override {
        // DI is emptied first, so no registered ApiService still points at a server that has
        // stopped.
        DI::reset();
        server->stop();
    }

    // The fault stays in force until clearFaults() or the end of the test, as each test gets a
    // server of its own.
    void failUploads() { server->addFault({.path = "/api/file/file/uploadRandomName", .status = 500}); }

    QTemporaryDir seed;
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(UploadTest, PickerUploadSendsTheLastSegmentAndYieldsTheStoredPath) {
    auto uploader = BaseUploadFile::forUserModule();
    const auto path =
        pavu_test::await(uploader.upload(QStringLiteral("/home/pos/pictures/a.png"), "PNGDATA"));
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, kStoredPath);
    // Fatal, because requests()[0] is read next.
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].path, "/api/file/file/uploadRandomName");

    UploadCatcher catcher;
    // The uploader was built before this swap, yet its next upload must reach the catcher: it may
    // not hold on to the ApiService of its first upload.
    useApiAt(catcher.baseUrl());
    // The length is given because of the NUL inside: 3 + 1 + 4 = 8 bytes. Without it the array
    // would end after "PNG", and a cut at the NUL on the way to the server would go unnoticed.
    const QByteArray bytes("PNG\0DATA", 8);
    EXPECT_TRUE(pavu_test::await(uploader.upload(QStringLiteral("/home/pos/pictures/a.png"), bytes)));
    expectOneFilePart(catcher, "a.png", bytes.toStdString());

    // Covers a bare name, a path cut to its last segment, and an empty input that stays empty. The
    // user and ERP variants have separate columns, though they agree on these inputs.
    const struct {
        const char* given;
        const char* user;
        const char* erp;
    } names[] = {{"a.png", "a.png", "a.png"}, {"dir/sub/b.jpg", "b.jpg", "b.jpg"}, {"", "", ""}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.given);
        EXPECT_EQ(BaseUploadFile::forUserModule().fileNameOf(n.given), n.user);
        EXPECT_EQ(BaseUploadFile::forErpModule().fileNameOf(n.given), n.erp);
    }
}

TEST_F(UploadTest, AFailedPickerUploadShowsItsMessageAndYieldsNothing) {
    failUploads();
    auto uploader = BaseUploadFile::forErpModule();
    EXPECT_FALSE(pavu_test::await(uploader.upload(QStringLiteral("a.png"), "PNGDATA")));
    // The empty result carries no reason, so the toast is what tells the user about the failure.
    EXPECT_NE(core_module::detail::currentToast(), nullptr);
}

TEST_F(UploadTest, MemberPhotoIsRecordedOnTheMemberBeforeSuccessIsReported) {
    QTemporaryDir folder;
    QFile photo(folder.filePath("head.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("JPEGDATA");
    // Closing flushes the buffered bytes; the worker opens the file by its path and would
    // otherwise find it empty.
    photo.close();
    // ext carries the member id as text: "12" comes back as "member 12 ..." in the recorded
    // change.
    const PavuUploadFile queued{
        .path = photo.fileName().toStdString(), .type = MemberHeadWorker::kType, .ext = "12"};

    // sent shows how far the worker got: a change is expected only after an upload that went
    // through, and success also needs the bridge to accept that change. Each case has its own
    // bridge, so its list starts empty.
    struct Case {
        const char* name;
        std::shared_ptr<ImmediateSyncBridge> bridge;
        bool uploadFails;
        PavuUploadFile file;
        bool success;
        std::vector<QString> sent;
    };
    const QString change = QStringLiteral("member 12 ") + kStoredPath;
    PavuUploadFile missing = queued;
    missing.path = folder.filePath("gone.jpg").toStdString();
    PavuUploadFile noMember = queued;
    noMember.ext = "";
    const Case cases[] = {
        {"recorded", std::make_shared<ImmediateSyncBridge>(), false, queued, true, {change}},
        {"worker refuses the change", std::make_shared<RefusingSyncBridge>(), false, queued, false, {change}},
        {"upload fails", std::make_shared<ImmediateSyncBridge>(), true, queued, false, {}},
        {"file gone", std::make_shared<ImmediateSyncBridge>(), false, missing, false, {}},
        {"no member id", std::make_shared<ImmediateSyncBridge>(), false, noMember, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by all cases. Without this, the fault set for "upload fails" would
        // also be in force for the two cases after it and hide their own reason to fail.
        server->clearFaults();
        if (c.uploadFails) failUploads();
        // Registered before the worker is created, so this case's worker finds this case's bridge.
        DI::registerSingleton<SyncBridge>(c.bridge);
        MemberHeadWorker worker;
        EXPECT_EQ(pavu_test::await(worker.upload(c.file)), c.success);
        EXPECT_EQ(c.bridge->sent, c.sent);
    }
    // The cases above check outcomes only; this upload checks that the bytes on disk arrive
    // unchanged under the photo's bare file name.
    UploadCatcher catcher;
    useApiAt(catcher.baseUrl());
    DI::registerSingleton<SyncBridge>(std::make_shared<ImmediateSyncBridge>());
    MemberHeadWorker worker;
    ASSERT_TRUE(pavu_test::await(worker.upload(queued)));
    expectOneFilePart(catcher, "head.jpg", "JPEGDATA");
}

}  // namespace

namespace {

// A picture picked in the member editor page and saved goes up through the real file sync: the
// real sync thread over an enterprise file, the upload-file database of the dev flavour, the
// shell's bridge and workers, and the dev server.
class MemberPictureUploadTest : public pos_module::testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        // Static, so the texts are loaded once and kept for later tests in the same process.
        static const auto texts = pos_module::testing::loadTexts("en");
        (void)texts;
        // A fatal failure inside the base SetUp only returns from that function; the wrapper makes
        // this one stop as well.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<pos_module::PosSession>(session);
        // One country is enough for the test, which waits until the editor's list is no longer
        // empty.
        users->countries = {{404, QStringLiteral("Kenya"), QStringLiteral("KE"), QStringLiteral("254")}};
        DI::registerSingleton<service_module::UserOpenService>(users);
        useApiAt(server.baseUrl());
        DI::registerSingleton<SyncBridge>(std::make_shared<SyncWorkerBridge>(worker));
        openStoreDatabases();
        writeCompany(pos_module::testing::kFixtureCompanyId, 0);
    }
    void TearDown() override {
        // The file sync is ended first, while the bridge, the ApiService and the server that a run
        // may still use are in place. The base fixture goes last, since the bridge works on its
        // sync worker.
        pavu_test::await(core_module::FileSyncManager::instance().dispose());
        DI::unregister<SyncBridge>();
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<pos_module::PosSession>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }
    // Opens the enterprise file anew, so the rows are what has been written to the database and
    // not a state held by the page.
    std::vector<zq_database_kit::DbRow> memberRows() const {
        return zq_database_kit::Database::open(enterprisePath())
            ->rawQuery("SELECT * FROM member ORDER BY id");
    }

    devserver::DevServer server;
    std::shared_ptr<pos_module::testing::FixtureSession> session =
        std::make_shared<pos_module::testing::FixtureSession>();
    std::shared_ptr<pos_module::testing::UserOpenServiceStub> users =
        std::make_shared<pos_module::testing::UserOpenServiceStub>();
};

// The desktop picker's stand-in: hands over the prepared picture instead of asking.
class PreparedPicturePicker : public core_module::PosFilePicker {
public:
    explicit PreparedPicturePicker(QString path) : path_(std::move(path)) {}
    QCoro::Task<std::optional<QVariantList>> pick() override { co_return QVariantList{path_}; }

private:
    QString path_;
};

TEST_F(MemberPictureUploadTest, APicturePickedInTheEditorGoesUpAndBecomesTheStoredMembersHead) {
    // as the dashboard starts it, with the shell's workers; the timer stays out of the way
    pos_module::setPosFileSyncWorkers(&posFileSyncWorkers);
    auto& sync = core_module::FileSyncManager::instance();
    pos_module::startPosFileSync(sync, data_module::openUploadFileStore(config_module::Flavor::dev),
                                 std::chrono::hours(1));
    ASSERT_EQ(sync.workers().size(), 1u);
    EXPECT_EQ(sync.workers()[0]->type(), MemberHeadWorker::kType);
    // Lets a run begun at start-up finish, so that the counter connected further down sees only
    // later ones.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !sync.isRunning(); }));

    // Declared before the window, so it outlives the page whose callback writes to it.
    std::optional<pos_module::MemberEditorResult> saved;
    QWidget window;
    window.resize(420, 860);
    // The window is the parent and deletes the page.
    auto* page = new pos_module::MemberEditorPage(
        {.onDone = [&](std::optional<pos_module::MemberEditorResult> result) { saved = result; }}, &window);
    page->resize(window.size());
    window.show();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !page->shownState().countryList.empty(); }));

    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    const QString picture = dir.filePath(QStringLiteral("picked_head.jpg"));
    ASSERT_TRUE(image.save(picture, "JPG"));
    auto controller = page->bloc()->pictureController();
    // Must be set before pickFile(), which would otherwise go to the picker already in place.
    controller->setPicker(std::make_shared<PreparedPicturePicker>(picture));
    pavu_test::await(controller->pickFile());
    ASSERT_EQ(controller->files().size(), 1u);
    page->nameChange(QStringLiteral("Picture Person"));
    page->phoneChange(QStringLiteral("0711222333"));
    // The edit reaches the bloc's state with a delay; submitting sooner could save the member
    // without the phone number.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->bloc()->state().member.phone == "0711222333"; }));
    // The wait after the save needs this count as well as isRunning(), because the manager is also
    // idle before the run begins.
    int runs = 0;
    // The window is the context object, so the connection ends with it. The manager is shared and
    // would otherwise go on calling a lambda whose captured counter is gone.
    QObject::connect(&sync, &core_module::FileSyncManager::runFinished, &window, [&](int, int) { ++runs; });
    page->submit();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return saved.has_value(); }));
    ASSERT_TRUE(saved->member.dbID);

    // the save asked for a run; once it is over the member's row holds the uploaded address
    ASSERT_TRUE(pavu_test::spinUntil([&] { return runs > 0 && !sync.isRunning(); }, 30000));
    const auto rows = memberRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("id").toInt(), *saved->member.dbID);
    const auto head = rows[0].value("head").toText().value_or("");
    // This server is not seeded with kStoredPath, so only the start and the extension of the
    // address are checked.
    EXPECT_TRUE(QString::fromStdString(head).startsWith(QStringLiteral("/upload/"))) << head;
    EXPECT_TRUE(QString::fromStdString(head).endsWith(QStringLiteral(".jpg"))) << head;
    // The head change also writes publish_status, with 0.
    EXPECT_EQ(rows[0].value("publish_status").toInt(), 0);
    int uploads = 0;
    for (const auto& request : server.requests())
        uploads += request.path == "/api/file/file/uploadRandomName";
    EXPECT_EQ(uploads, 1);
    // An entry still pending here would mean that the run ended without settling the upload.
    EXPECT_TRUE(DI::get<core_module::UploadFileStore>()->queryPending().empty());
}

}  // namespace
