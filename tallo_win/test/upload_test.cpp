#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "tallo_win/src/sync_bridge.h"
#include "tallo_win/src/upload/base_upload_file.h"
#include "tallo_win/src/upload/member_head_worker.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <mutex>
#include <thread>

using core_module::DI;
using namespace tallo_win;
using core_module::PavuUploadFile;

namespace {

constexpr const char* kStoredPath = "https://files.example/member/9f3a.png";

// Answers the member change with an error text, as a worker whose database write failed.
class RefusingSyncBridge : public ImmediateSyncBridge {
public:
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
            std::lock_guard lock(mutex_);
            for (const auto& [name, file] : req.files) parts_.push_back({name, file.filename, file.content});
            res.set_content(std::string(R"({"code":"1","message":"ok","info":{"fileName":"x","filePath":")") +
                                kStoredPath + R"("}})",
                            "application/json");
        });
        // one request per connection: an idle kept connection would hold stop()
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~UploadCatcher() {
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }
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

void useApiAt(const std::string& baseUrl) {
    DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
        baseUrl, std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
}

void expectOneFilePart(const UploadCatcher& catcher, const std::string& filename,
                       const std::string& content) {
    const auto parts = catcher.parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].filename, filename);
    EXPECT_EQ(parts[0].content, content);
}

// The dev server with the upload endpoint in a seed of its own, and ApiService on it in DI.
class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(seed.filePath("routes.json").toStdString())
            << R"([{"method": "POST", "path": "/api/file/file/uploadRandomName",
                    "info": {"fileName": "9f3a.png", "filePath": ")"
            << kStoredPath << R"("}}])";
        server = std::make_unique<devserver::DevServer>(seed.path().toStdString());
        ASSERT_NE(server->start(), 0);
        useApiAt(server->baseUrl());
    }
    void TearDown() override {
        DI::reset();
        server->stop();
    }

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
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].path, "/api/file/file/uploadRandomName");

    UploadCatcher catcher;
    useApiAt(catcher.baseUrl());
    const QByteArray bytes("PNG\0DATA", 8);
    EXPECT_TRUE(pavu_test::await(uploader.upload(QStringLiteral("/home/pos/pictures/a.png"), bytes)));
    expectOneFilePart(catcher, "a.png", bytes.toStdString());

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
    EXPECT_NE(core_module::detail::currentToast(), nullptr);
}

TEST_F(UploadTest, MemberPhotoIsRecordedOnTheMemberBeforeSuccessIsReported) {
    QTemporaryDir folder;
    QFile photo(folder.filePath("head.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("JPEGDATA");
    photo.close();
    const PavuUploadFile queued{
        .path = photo.fileName().toStdString(), .type = MemberHeadWorker::kType, .ext = "12"};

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
        server->clearFaults();
        if (c.uploadFails) failUploads();
        DI::registerSingleton<SyncBridge>(c.bridge);
        MemberHeadWorker worker;
        EXPECT_EQ(pavu_test::await(worker.upload(c.file)), c.success);
        EXPECT_EQ(c.bridge->sent, c.sent);
    }
    UploadCatcher catcher;
    useApiAt(catcher.baseUrl());
    DI::registerSingleton<SyncBridge>(std::make_shared<ImmediateSyncBridge>());
    MemberHeadWorker worker;
    ASSERT_TRUE(pavu_test::await(worker.upload(queued)));
    expectOneFilePart(catcher, "head.jpg", "JPEGDATA");
}

}  // namespace
