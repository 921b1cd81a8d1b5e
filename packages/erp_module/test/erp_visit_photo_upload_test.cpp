#include "erp_module/test/erp_api_fixture.h"

#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "data_module/src/db/upload_file_database.h"
#include "data_module/src/db/upload_file_store_db.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/visit/image_sync_worker/visit_image_sync_worker.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/visit_image_stand_in.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace erp_module::test {
namespace {

using VisitUploadAnswer = devserver::VisitImageStandIn::Answer;

// The upload step over a real upload database and upload folder (in a temporary data folder),
// the visit workers in a file-sync manager and tools/devserver's photo endpoint.
class VisitPhotoUploadTest : public ErpApiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dataHome.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        ErpApiTest::SetUp();
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder}));
        store = data_module::openUploadFileStore(config_module::Flavor::dev);
        registerVisitImageSyncWorkers(manager);
        QObject::connect(&manager, &core_module::FileSyncManager::runFinished,
                         [this](int successes, int failures) { runs.emplace_back(successes, failures); });
    }
    void TearDown() override {
        if (manager.isInitialized()) pavu_test::await(manager.dispose());
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // A photo of `size` bytes in the upload folder, under its plain name.
    static std::string photo(const QString& name, int size = 64 * 1024) {
        QFile file(core_module::UploadFolders::uploadBaseFolder() + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'p'));
        return name.toStdString();
    }
    static bool photoExists(const std::string& name) {
        return QFile::exists(core_module::UploadFolders::uploadBaseFolder() + QString::fromStdString(name));
    }
    static core_module::PavuUploadFile row(std::string path, int type, std::string ext) {
        core_module::PavuUploadFile file;
        file.path = std::move(path);
        file.type = type;
        file.ext = std::move(ext);
        return file;
    }
    // The counts of the next run not looked at yet (a run may end inside init).
    std::pair<int, int> runOnce() {
        const std::size_t next = seenRuns++;
        EXPECT_TRUE(pavu_test::spinUntil([&] { return runs.size() > next; }));
        return runs.size() > next ? runs[next] : std::make_pair(-1, -1);
    }
    std::size_t rowCount(const char* where = "") {
        return store->database()
            ->connection()
            ->rawQuery(std::string("SELECT id FROM upload_file ") + where)
            .size();
    }
    std::vector<devserver::VisitImageUpload> uploads() { return server.visitImages().uploads(); }
    bool warned(const QString& part) const {
        for (const auto& record : recorder->records)
            if (record.level == QLatin1String("warn") && record.message.contains(part)) return true;
        return false;
    }

    QTemporaryDir dataHome;
    QByteArray savedDataHome;
    std::shared_ptr<data_module::UploadFileStoreDb> store;
    core_module::FileSyncManager manager;
    std::vector<std::pair<int, int>> runs;
    std::size_t seenRuns = 0;
    std::shared_ptr<zq_logger_kit::RecordingLogger> recorder =
        std::make_shared<zq_logger_kit::RecordingLogger>();
};

TEST_F(VisitPhotoUploadTest, APhotoStreamsAsImgPngWithItsSubTaskAndNameIntactAndIsDeletedOnceDone) {
    const std::string name =
        photo(QStringLiteral("-watermark-1766200000000 shelf & co #2.png"), 3 * 1024 * 1024);
    store->insertAll({row(name, 1, "7350")});
    manager.init(store);
    EXPECT_EQ(runOnce(), std::make_pair(1, 0));
    const auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subTaskId, "7350");
    EXPECT_EQ(sent[0].localPath, name);  // spaces, "&" and "#" arrive as they are
    EXPECT_EQ(sent[0].fileName, "img.png");
    EXPECT_EQ(sent[0].contentType, "image/png");
    EXPECT_EQ(sent[0].size, 3u * 1024 * 1024);
    EXPECT_EQ(rowCount("WHERE done_flag = 1"), 1u);
    EXPECT_FALSE(photoExists(name));
}

TEST_F(VisitPhotoUploadTest, EveryVisitKindHasItsWorkerTypeThreeIncluded) {
    std::set<int> types;
    for (const auto& worker : manager.workers()) types.insert(worker->type());
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 6}));
    store->insertAll({row(photo(QStringLiteral("-watermark-3.png")), 3, "7353")});
    manager.init(store);
    EXPECT_EQ(runOnce(), std::make_pair(1, 0));
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads()[0].subTaskId, "7353");
}

TEST_F(VisitPhotoUploadTest, ADropCodeRemovesTheRowAndItsPhoto) {
    for (const char* code : {"122000040", "120000032", "120000038"}) {
        SCOPED_TRACE(code);
        server.visitImages().clear();
        server.visitImages().setAnswer(VisitUploadAnswer::dropped);
        server.visitImages().setDropCode(code);
        const std::string name = photo(QStringLiteral("-watermark-%1.png").arg(code));
        store->insertAll({row(name, 2, "7352")});
        manager.init(store);
        EXPECT_EQ(runOnce(), std::make_pair(1, 0));
        EXPECT_EQ(uploads().size(), 1u);  // never tried again
        EXPECT_EQ(rowCount(), 0u);
        EXPECT_FALSE(photoExists(name));
        pavu_test::await(manager.dispose());
        registerVisitImageSyncWorkers(manager);
        store = data_module::openUploadFileStore(config_module::Flavor::dev);
    }
}

TEST_F(VisitPhotoUploadTest, AnyOtherFailureKeepsTheRowAndPhotoForTheSecondRoundAndTheNextPass) {
    for (const VisitUploadAnswer answer : {VisitUploadAnswer::refused, VisitUploadAnswer::httpError}) {
        SCOPED_TRACE(static_cast<int>(answer));
        server.visitImages().clear();
        server.visitImages().setAnswer(answer);
        const std::string name = photo(QStringLiteral("-watermark-%1.png").arg(static_cast<int>(answer)));
        store->insertAll({row(name, 4, "7354")});
        manager.init(store);
        EXPECT_EQ(runOnce(), std::make_pair(0, 2));  // both rounds of the pass tried it
        EXPECT_EQ(uploads().size(), 2u);
        EXPECT_EQ(store->queryPending().size(), 1u);
        EXPECT_TRUE(photoExists(name));

        server.visitImages().setAnswer(VisitUploadAnswer::success);
        manager.syncNow();
        EXPECT_EQ(runOnce(), std::make_pair(1, 0));
        EXPECT_EQ(uploads().size(), 3u);
        EXPECT_TRUE(store->queryPending().empty());
        EXPECT_FALSE(photoExists(name));
        pavu_test::await(manager.dispose());
        registerVisitImageSyncWorkers(manager);
        store = data_module::openUploadFileStore(config_module::Flavor::dev);
    }
}

TEST_F(VisitPhotoUploadTest, ARemovedFileIsDroppedLoggedAndNotCountedAsSentAndAnUnsentPhotoStays) {
    const std::string gone = photo(QStringLiteral("-watermark-gone.png"));
    const std::string kept = photo(QStringLiteral("-watermark-kept.png"));
    QFile::remove(core_module::UploadFolders::uploadBaseFolder() + QString::fromStdString(gone));
    store->insertAll({row(gone, 1, "7355"), row(kept, 7, "7356")});  // no worker has type 7
    manager.init(store);
    EXPECT_EQ(runOnce(), std::make_pair(0, 1));
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(rowCount(), 1u);
    EXPECT_TRUE(warned(QString::fromStdString(gone)));
    EXPECT_TRUE(photoExists(kept));
}

TEST_F(VisitPhotoUploadTest, TheStepItselfAnswersFalseForAMissingOrForeignFileAndReadsNothing) {
    QTemporaryDir outside;
    const QString foreign = outside.path() + QStringLiteral("/secret.txt");
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a photo");
    file.close();
    // plain names in the upload folder that are no regular file: a link is not followed
    const QString folder = core_module::UploadFolders::uploadBaseFolder();
    ASSERT_TRUE(QFile::link(foreign, folder + QStringLiteral("-watermark-link.png")));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("-watermark-folder.png")));
    manager.init(store);
    runOnce();
    const auto ids =
        store->insertAll({row("-watermark-missing.png", 1, "7357"), row("../../x", 1, "7358"),
                          row(foreign.toStdString(), 6, "7359"), row("-watermark-link.png", 1, "7360"),
                          row("-watermark-folder.png", 1, "7361")});
    VisitImageSyncWorker worker(1);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto file = store->queryPending().front();
        EXPECT_FALSE(pavu_test::await(worker.upload(file))) << file.path;
    }
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(rowCount(), 0u);  // each was dropped
    for (const char* subTask : {"7357", "7358", "7359", "7360", "7361"})
        EXPECT_TRUE(warned(QString::fromLatin1(subTask))) << subTask;
    EXPECT_TRUE(QFile::exists(foreign));
}

TEST_F(VisitPhotoUploadTest, RowsMadeFromASavedSubTaskReachTheServer) {
    const std::string name = photo(QStringLiteral("-watermark-1766200000000.png"));
    SubTaskSaveTemp saved;
    saved.img = name + ",https://cdn.example/2026-12-20-a1b2-c3d4.png";
    const auto rows = toUploadFiles(VisitTaskImagePathUtil::getVisitImages("", 57, saved.toJsonText(), 2));
    store->insertAll(rows);
    manager.init(store);
    EXPECT_EQ(runOnce(), std::make_pair(1, 0));
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads()[0].subTaskId, "57");
    EXPECT_EQ(uploads()[0].localPath, name);
}

}  // namespace
}  // namespace erp_module::test
