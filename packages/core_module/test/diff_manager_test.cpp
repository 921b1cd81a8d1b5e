#include "core_module/src/diff/diff_manager.h"

#include "core_module/src/diff/diff.h"
#include "engine/engine.h"
#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "engine/method_result.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_download_kit/test/support/file_server.h"
#include "zq_download_kit/test/support/wait.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

namespace core_module {
namespace {

using zq_download_kit::FileDownloader;
using zq_download_kit::testing::FileServer;
using zq_download_kit::testing::waitUntil;

QWidget* startEmptyApp(const engine::AppEntryContext*) {
    return new QWidget;
}

std::string text(const engine::EncodableMap& map, const char* key) {
    const auto found = map.find(engine::EncodableValue(key));
    if (found == map.end()) return "<absent>";
    if (const auto* s = std::get_if<std::string>(&found->second)) return *s;
    if (found->second.IsInteger()) return "int " + std::to_string(found->second.LongValue());
    return "<other>";
}

// The runner's side of the patch channel, recording what reaches it.
class DiffManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.Run());
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
        server.setFile("/patch87.bin", patch);
        QDir(dir.path()).mkpath("install/data");
        engine::MethodChannel(engine.messenger(), Diff::kChannel)
            .SetMethodCallHandler(
                [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
                    if (call.method_name() == "versionCode")
                        return result->Success(engine::EncodableValue(runnerVersion));
                    if (call.method_name() == "applyPatch") {
                        const auto& args = std::get<engine::EncodableMap>(*call.arguments());
                        applied.push_back(text(args, "patchFile") + "|" + text(args, "versionCode") + "|" +
                                          text(args, "newMd5"));
                        return result->Success();
                    }
                    result->NotImplemented();
                });
        FileDownloader::Options o;
        o.recordsFolder = dir.filePath("records");
        o.temporaryFolder = dir.filePath("tmp");
        o.applicationSupportFolder = dir.filePath("support");
        o.documentsFolder = dir.filePath("docs");
        downloader = std::make_unique<FileDownloader>(o);
        download = std::make_unique<Download>(*downloader);
        download->registerCallbacks();
        diff = std::make_unique<Diff>(engine.app_messenger());
    }

    // A new run of the application: the manager's memory starts empty, the downloader's records stay.
    std::unique_ptr<DiffManager> newRun() {
        return std::make_unique<DiffManager>(*download, *diff, dir.filePath("install"));
    }

    void offer(DiffManager& manager, const QString& patchMd5, int versionCode = 87) {
        manager.download(kNewMd5, server.url("/patch87.bin"), patchMd5, versionCode);
        ASSERT_TRUE(waitUntil([&] { return !manager.busy(); }));
    }

    // Lets queued status updates and channel messages arrive: a call on the patch channel is
    // answered after every message sent on it before.
    void settle() {
        ASSERT_TRUE(waitUntil([&] {
            const auto records = downloader->allTaskRecords();
            return std::all_of(records.begin(), records.end(),
                               [](const auto& r) { return zq_download_kit::isFinalState(r.status); });
        }));
        pavu_test::drainPostedEvents();
        ASSERT_TRUE(pavu_test::await(diff->versionCode()).isRight());
    }

    static constexpr const char* kNewMd5 = "0123456789abcdef0123456789abcdef";
    const std::string patch = "BSDIFF-ish patch bytes";
    const QString patchMd5 =
        QCryptographicHash::hash(QByteArray::fromStdString(patch), QCryptographicHash::Md5).toHex();

    engine::Engine engine{engine::EngineProject{"/nonexistent", {}}, &startEmptyApp};
    QTemporaryDir dir;
    FileServer server;
    std::unique_ptr<FileDownloader> downloader;
    std::unique_ptr<Download> download;
    std::unique_ptr<Diff> diff;
    int runnerVersion = 86;
    std::vector<std::string> applied;
};

TEST_F(DiffManagerTest, VerifiedPatchIsSentOncePerRunAndNeverForAnInstalledVersion) {
    auto manager = newRun();
    offer(*manager, patchMd5);
    ASSERT_TRUE(waitUntil([&] { return !applied.empty(); }));
    const QString file = dir.filePath("tmp") + QDir::separator() + "patch87.bin";
    EXPECT_EQ(applied, std::vector<std::string>{file.toStdString() + "|int 87|" + kNewMd5});

    // The next check is answered from the finished record at once: nothing is sent again.
    offer(*manager, patchMd5);
    settle();
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(server.getCount(), 1);

    // Next run, after the tool wrote data87: the runner reports 87 and the offer is not above it.
    runnerVersion = 87;
    manager = newRun();
    offer(*manager, patchMd5);
    settle();
    EXPECT_EQ(applied.size(), 1u);

    // The folder is there but not in use (the runner still reports 86): not patched again either.
    runnerVersion = 86;
    QDir(dir.path()).mkpath("install/data87");
    manager = newRun();
    offer(*manager, patchMd5);
    settle();
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(server.getCount(), 1);
}

TEST_F(DiffManagerTest, PatchWithAnotherDigestIsDroppedAndFetchedAgainLater) {
    auto manager = newRun();
    offer(*manager, patchMd5.toUpper());  // the same digest in capitals is another text
    settle();
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(downloader->allTaskRecords().empty());
    EXPECT_FALSE(manager->patchStarted());

    offer(*manager, patchMd5);
    ASSERT_TRUE(waitUntil([&] { return applied.size() == 1; }));
    EXPECT_EQ(server.getCount(), 2);
}

TEST_F(DiffManagerTest, ChecksInQuickSuccessionStartOneDownload) {
    auto manager = newRun();
    manager->download(kNewMd5, server.url("/patch87.bin"), patchMd5, 87);
    manager->download(kNewMd5, server.url("/patch87.bin"), patchMd5, 87);
    EXPECT_TRUE(manager->busy());
    ASSERT_TRUE(waitUntil([&] { return applied.size() == 1; }));
    settle();
    EXPECT_EQ(server.getCount(), 1);
    EXPECT_EQ(downloader->allTaskRecords().size(), 1u);
}

TEST_F(DiffManagerTest, VersionCodeOfTheRunner) {
    runnerVersion = 90;
    auto code = pavu_test::await(diff->versionCode());
    ASSERT_TRUE(code.isRight());
    EXPECT_EQ(code.right(), std::optional<int>(90));
    EXPECT_EQ(QCoro::waitFor(newRun()->installedVersionCode()), 90);

    // Nothing answers on the channel: the call fails and the build number stands.
    engine::MethodChannel(engine.messenger(), Diff::kChannel).SetMethodCallHandler(nullptr);
    EXPECT_TRUE(pavu_test::await(diff->versionCode()).isLeft());
    EXPECT_EQ(QCoro::waitFor(newRun()->installedVersionCode()), 1);
}

}  // namespace
}  // namespace core_module
